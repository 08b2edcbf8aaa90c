#include "platform/files/atomic_save.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/greek_interface.h"
#include "platform/ui/message_service.h"
#include "platform/ui/program_options.h"
#include "resources/icons/program_icons.h"
#include "viewer/presentation/presentation_viewers.h"
#include "viewer/shell/start_up.h"
#include "viewer/tools/drawing_registration.h"
#include "viewer/tools/frm_notes.h"
#include "viewer/tour/tour_registration.h"
#include "viewer/worksheets/worksheet_registration.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "ormelina",
            "Ορμελίνα: εκπαιδευτικό πρόγραμμα για τον αρχαίο ελληνικό κόσμο (κύριο πρόγραμμα προβολής)."))
        return *exitCode;
    QApplication app(argc, argv);
    platform::startGreekInterface(programicons::icon(programicons::Program::Viewer));
    // What saves killed part-way left in the programs' own files goes.
    platform::removeStaleTemporaries(platform::RegistryStore::defaultPath());
    // Desktops match the windows to the installed entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(programicons::iconName(programicons::Program::Viewer));
    QApplication::setApplicationName(QStringLiteral("Ορμελίνα"));
    platform::MessageService::setDefaultTitle(QStringLiteral("Ορμελίνα"));
    // The program ends when its last shown window closes; the music window is never shown, so it
    // cannot keep an invisible program running. Screens show the next screen before they unload.
    QApplication::setQuitOnLastWindowClosed(true);
    registerPresentationViewers();
    registerDrawingBoard();
    registerNotebook();
    registerTourScreens();
    worksheets::registerWorksheets();
    Main();
    return app.exec();
}
