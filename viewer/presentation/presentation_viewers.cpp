/*
 * Registers creators for three resource types, each call building a new viewer, then has the
 * glossary window and the resource search install their own hooks; openRow in the search host
 * reaches the creators through ViewerFactories::create.
 */
#include "viewer/presentation/presentation_viewers.h"

#include "viewer/presentation/frm_indx.h"
#include "viewer/presentation/frm_mixed_resource.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/resource_search_host.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/shell/viewer_contract.h"

void registerPresentationViewers()
{
    ViewerFactories::setCreator(kPictorialResource, [] { return std::make_unique<frmResPhoto>(); });
    ViewerFactories::setCreator(kWrittenResource, [] { return std::make_unique<frmTextResource>(); });
    ViewerFactories::setCreator(kMixedResource, [] { return std::make_unique<frmMixedResource>(); });
    registerGlossaryWindow();
    registerResourceSearch();
}
