#pragma once

#include "platform/database/database.h"
#include "platform/database/db_error.h"

#include <QString>

#include <memory>

namespace platform {
class Form;
}

// The presentation viewer: it shows the content database that the authoring program chose last.
// Its names follow the main viewer's (modGlobal, MDIForm1, ...) and live in a namespace of their
// own.
namespace presentation {

// What every window of the presentation viewer shares, one instance for the life of the process.
class modGlobal
{
public:
    // The chosen database: its description as the author typed it, and the full path of its file.
    static inline QString DatabaseDescription;
    static inline QString DatabasePath;
    // The open content database; every query of the viewer goes through it.
    static inline std::unique_ptr<platform::Database> ContentDatabase;
    // The folder of the database file, without a trailing separator: every media path is built under
    // it.
    static inline QString DatabaseFolder;
    // The scenario being presented and the activity on screen.
    static inline qint32 CurrentScenario = 0;
    static inline qint32 CurrentActivity = 0;

    // Places a child window of the activity window in the middle of its client area and shows it.
    // A minimised or maximised window is set back to its normal state instead, neither moved nor
    // shown.
    static void CenterInMDI(platform::Form &window);

    // A file that a database field names, in a sub-folder of the database's folder, each component
    // found without regard to letter case; empty when the name is not a bare file name.
    static QString mediaPath(const QString &subFolder, const QString &fileName);

    // The folder of the program: the running executable's unless set (tests set it).
    static QString programFolder();
    static void setProgramFolder(const QString &folder);
    // The outside conferencing program, Network/conference in the program folder.
    static QString conferenceProgram();

    // The failure box of the start: "Λάθος # ", the number, a line break and the description.
    static void showFailure(const platform::DbError &error);

    // For tests: closes the database and sets every value back to its start.
    static void reset();
};

// The start procedure: reads the chosen database from the registry, opens it (shared, never
// created), takes its folder and shows the first window. Any failure, the first window's loading
// included, shows the failure box and ends the program; in tests, where endProgram() returns, it
// returns right after.
void Main();

} // namespace presentation
