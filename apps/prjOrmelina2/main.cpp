#include "platform/ui/message_service.h"
#include "platform/ui/program_options.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_windows.h"
#include "viewer/tools/frm_drawing.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "prjOrmelina2",
            "Ορμελίνα: παρουσίαση της βάσης που επέλεξε τελευταία το πρόγραμμα συγγραφής (Admin)."))
        return *exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ορμελίνα"));
    platform::MessageService::setDefaultTitle(QStringLiteral("Ορμελίνα"));
    // The program ends through its first window's Exit, the activity window's "exit" or the
    // failure box; between two windows (one shown before the other unloads) none is closed last.
    QApplication::setQuitOnLastWindowClosed(false);
    presentation::registerPresentationWindows();
    presentation::registerMapViewer([] { return std::make_unique<frmDrawing>(); });
    presentation::Main();
    return app.exec();
}
