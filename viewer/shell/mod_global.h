#pragma once

#include "platform/database/database.h"

#include <QString>

#include <array>
#include <memory>

// What every window of the main viewer shares, one instance for the life of the process: the open
// content database, the theme, scenario and activity on screen, the content folder beside the
// program and the exit question. Windows read and write the values directly.
class modGlobal
{
public:
    // Full path of the content database (Ormelina/ormelina.sqlite in the program folder).
    static inline QString DatabasePath;
    // The content database, opened once by Main() and held until the program ends.
    static inline std::unique_ptr<platform::Database> ContentDatabase;
    // 1 Corinth, 2 Athens, 3 art; set by the theme chooser.
    static inline qint32 CurrentTheme = 0;
    // ScenarioID of the activity on screen.
    static inline qint32 CurrentScenario = 0;
    // ActivityID of the activity on screen.
    static inline qint32 CurrentActivity = 0;
    // Which windows are open, for windows that must know without holding them: element 0 the
    // notebook, element 2 the glossary's picture pop-up.
    static inline std::array<bool, 3> OpenWindowFlags {};

    // The exit question: true only when the user answers Yes. A caller that gets true unloads its
    // own window and ends the program at once.
    static bool ConfirmExit();

    // The folder of the program: the running executable's folder unless set (tests set it).
    static QString programFolder();
    // An empty folder goes back to the executable's folder.
    static void setProgramFolder(const QString &folder);

    // The sub-folders of the content folder.
    enum class ContentKind {
        RTFs, // texts of written and mixed resources, the author's books
        Pictures, // pictures of pictorial, mixed and map resources
        Photos, // pictures of glossary entries and comments
        Sounds, // the start music, narrations, glossary sounds
        Videos, // glossary videos and the museum's clips
        DOCs, // worksheet templates
    };
    // The content folder, "Ormelina" in the program folder (found without regard to case).
    static QString contentFolder();
    static QString contentSubFolder(ContentKind kind);
    // Where a file of the content folder is, each component found without regard to case. The
    // name usually comes from a database field: it is used only when it is a bare file name, so
    // anything else (empty, a path, "." or "..") gives an empty result and counts as missing.
    static QString contentFile(ContentKind kind, const QString &fileName);

    // The content database file, Ormelina/ormelina.sqlite.
    static QString databaseFile();
    // The local page of the collections on the internet, ormelina/index.html.
    static QString collectionsPage();
    // The authoring program, beside this one.
    static QString adminProgram();
    // The outside conferencing program, Network/conference.
    static QString conferenceProgram();

    // For tests: closes the database and sets every value back to its start.
    static void reset();

private:
    static QString inProgramFolder(const QString &relativePath);
};
