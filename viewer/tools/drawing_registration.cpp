/*
 * Gives the shell two sources of boards: one shared instance for the toolbar key, and a factory
 * making new ones.
 */
#include "viewer/tools/drawing_registration.h"

#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/viewer_contract.h"
#include "viewer/tools/frm_drawing.h"

void registerDrawingBoard()
{
    MDIForm1::setToolWindow(QStringLiteral("drawing"), [] { return &platform::Form::shared<frmDrawing>(); });
    ViewerFactories::setCreator(kMapResource, [] { return std::make_unique<frmDrawing>(); });
}
