#include "authoring/glossary/source_windows.h"

#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/admin_res_keys.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/source_search.h"

namespace {

template <typename T> void registerWindow(const char *name)
{
    OrmeliMain::setChildWindow(QString::fromLatin1(name), [] { return &platform::Form::shared<T>(); });
}

// The structure tree reaches an editor as the main window's child, so that it opens inside it.
void registerEditor(authoring::SourceKind kind, const char *name)
{
    const QString windowName = QString::fromLatin1(name);
    authoring::setSourceEditor(kind, [windowName]() -> authoring::SourceEditor * {
        return dynamic_cast<authoring::SourceEditor *>(
            platform::Form::shared<OrmeliMain>().childWindow(windowName));
    });
}

} // namespace

void registerSourceWindows()
{
    registerWindow<frmSrcChronologicals>("frmSrcChronologicals");
    registerWindow<frmSrcPlaces>("frmSrcPlaces");
    registerWindow<frmSrcImageKind>("frmSrcImageKind");
    registerWindow<frmEuretirioTypes>("frmEuretirioTypes");
    registerWindow<frmSrcKeywords>("frmSrcKeywords");
    registerWindow<frmSrcText>("frmSrcText");
    registerWindow<frmSrcImages>("frmSrcImages");
    registerWindow<frmSrcXartes>("frmSrcXartes");
    registerWindow<AdminResKeys>("AdminResKeys");
    frmSearchResources::setHost(&authoringResourceSearch());
    registerWindow<frmSearchResources>("frmSearchResources");
    registerEditor(authoring::SourceKind::Text, "frmSrcText");
    registerEditor(authoring::SourceKind::Picture, "frmSrcImages");
    registerEditor(authoring::SourceKind::Map, "frmSrcXartes");
}
