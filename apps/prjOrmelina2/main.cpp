#include "platform/files/atomic_save.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/greek_interface.h"
#include "platform/ui/message_service.h"
#include "platform/ui/program_options.h"
#include "presentation_viewer/activity_document.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "presentation_viewer/presentation_windows.h"
#include "resources/icons/program_icons.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "prjOrmelina2",
            "Ορμελίνα: παρουσίαση της βάσης περιεχομένου που επέλεξε τελευταία η Διαχείριση (Admin)."))
        return *exitCode;
    QApplication app(argc, argv);
    platform::startGreekInterface(programicons::icon(programicons::Program::Presentation));
    // What saves killed part-way left in the programs' own files goes.
    platform::removeStaleTemporaries(platform::RegistryStore::defaultPath());
    // So do the copies of activity documents that earlier runs handed to the word processor.
    presentation::ActivityDocument::removeEarlierCopies();
    // Desktops match the windows to the installed entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(programicons::iconName(programicons::Program::Presentation));
    QApplication::setApplicationName(QStringLiteral("Ορμελίνα"));
    platform::MessageService::setDefaultTitle(QStringLiteral("Ορμελίνα"));
    // The program ends through its first window's Exit, the activity window's "exit" or the failure
    // box; one window is shown before the other unloads, so none is ever the last to close.
    QApplication::setQuitOnLastWindowClosed(false);
    presentation::registerPresentationWindows();
    presentation::registerToolWindows();
    presentation::Main();
    return app.exec();
}
