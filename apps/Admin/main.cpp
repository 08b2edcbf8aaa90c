#include "authoring/glossary/source_windows.h"
#include "authoring/shell/admin_start.h"
#include "authoring/shell/structure_windows.h"
#include "content_db/placed_files.h"
#include "platform/files/atomic_save.h"
#include "platform/files/paths.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/greek_interface.h"
#include "platform/ui/message_service.h"
#include "platform/ui/program_options.h"
#include "resources/icons/program_icons.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "Admin",
            "Ορμελίνα: πρόγραμμα διαχείρισης των βάσεων περιεχομένου (δημιουργία, καταχώριση, επεξεργασία "
            "και παρουσίαση βάσεων)."))
        return *exitCode;
    QApplication app(argc, argv);
    platform::startGreekInterface(programicons::icon(programicons::Program::Authoring));
    // What saves killed part-way left in the programs' own files and folders goes.
    platform::removeStaleTemporaries(platform::RegistryStore::defaultPath());
    platform::removeStaleTemporariesIn(platform::authoringFolder());
    // What they left of the files the catalogue's databases name is settled as each database says.
    contentfiles::settleCatalogue();
    // Desktops match the windows to the installed entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(programicons::iconName(programicons::Program::Authoring));
    QApplication::setApplicationName(QStringLiteral("Admin"));
    // A message box that brings no title of its own bears the program's name.
    platform::MessageService::setDefaultTitle(QStringLiteral("Admin"));
    registerSourceWindows();
    registerStructureWindows();
    startAdmin();
    return app.exec();
}
