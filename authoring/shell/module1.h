#pragma once

#include "platform/database/database.h"
#include "platform/ui/mdi_windows.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Form;
}

// What a link operation did. A pair that is linked already is refused (the caller tells the author);
// a row that a relation refuses (an id with no row behind it) is skipped without an error.
struct LinkResult
{
    enum class Status {
        Linked,
        AlreadyLinked,
        Skipped, // refused by a relation: nothing was written
        Failed, // the statement could not run: see error
    };
    Status status = Status::Failed;
    std::optional<platform::DbError> error;
};

// The shared state of the authoring program, one instance for the whole run: the open content
// database and its folder, the ids chosen in the structure windows, the answers of the small choice
// dialogs and the hot phrase being defined. Windows read and write the values directly; nothing here
// resets them, except the start window when it opens a database. Ids are 32-bit throughout.
class Module1
{
public:
    // Name typed into the new-theme or new-scenario dialog.
    static inline QString NewItemText;
    static inline qint32 SelectedThemeID = 0;
    static inline qint32 SelectedScenarioID = 0;
    // Name typed into the new-activity dialog.
    static inline QString NewActivityText;
    static inline qint32 SelectedActivityID = 0;
    // The source to show in a source editor; the structure window sets it back to 0 after use.
    static inline qint32 SelectedResourceID = 0;
    // The new-activity dialog's recordset over Activities.
    static inline std::optional<platform::Recordset> ActivitiesRecordset;
    // The open content database, shared by every authoring window. Opened by the start window;
    // closed (not released) when the main window closes, until the next database is opened.
    static inline std::unique_ptr<platform::Database> ContentDatabase;
    // Answers of the structure window's choice dialog.
    static inline bool DeleteWholeActivity = false;
    static inline bool InsertTextSource = false;
    static inline bool InsertImageSource = false;
    static inline bool InsertMapSource = false;
    // The activity to which a source editor in link mode links its source.
    static inline qint32 LinkTargetActivityID = 0;
    static inline bool ChoiceCancelled = false;
    // Which editor opened the keyword window: 3 text, 0 picture, 1 map, 2 none.
    static inline qint32 KeywordCaller = 0;
    // The source whose keywords the keyword window marks and rewrites; 0 when none (and once that
    // window closes).
    static inline qint32 KeywordResourceID = 0;
    // The text source of the hot phrase being defined; -1 after a refused phrase or a cancelled
    // comment, 0 after the glossary link is made.
    static inline qint32 HotwordResourceID = 0;
    // The source whose hot phrases the hot-phrase list shows; -1 once that window closes.
    static inline qint32 HotwordListResourceID = 0;
    // 3 none chosen, 0 glossary phrase, 1 comment.
    static inline qint32 HotwordKind = 0;
    static inline qint32 HotwordSelStart = 0;
    // The folder of the open database, without a trailing separator.
    static inline QString DatabaseFolder;
    // The open database's file name with its extension.
    static inline QString DatabaseFileName;
    // The structure tree's node selected when an insertion started.
    static inline QString SelectedNodeKey;
    // True unless the open database lies in the built-in database's folder: only then are a
    // deleted record's media and document files deleted too.
    static inline bool IsUserDatabase = false;

    // Centres a child window of the main window in the main window's client area and shows it
    // modeless (see platform::centreInClientArea): a minimised or maximised one is only restored.
    static platform::CentreResult CenterForm(platform::Form &form);

    // --- The data operations on the open database. Names are stored as given (a zero-length
    // name as Null); phrases are stored without leading and trailing blanks. Rows that a relation
    // refuses are skipped without an error: a move to a missing theme changes nothing.

    // The operations that report failures to their caller.
    static std::optional<platform::DbError> MoveScenarioToTheme(qint32 scenarioId, qint32 themeId);
    // Nothing changes when the new scenario holds the activity already.
    static std::optional<platform::DbError> MoveActivityToScenario(
        qint32 activityId, qint32 newScenarioId, qint32 oldScenarioId);
    // Nothing is inserted when the scenario holds the activity already.
    static std::optional<platform::DbError> CopyActivityToScenario(qint32 activityId, qint32 scenarioId);
    // Deletes the activity; its scenario and source links go with it, the sources stay.
    static std::optional<platform::DbError> DeleteActivity(qint32 activityId);
    // Deletes every activity linked to the scenario (from every scenario that holds it), then the
    // scenario, in one transaction: a failure changes nothing.
    static std::optional<platform::DbError> DeleteScenario(qint32 scenarioId);
    // Deletes every scenario of the theme as DeleteScenario does, then the theme, in one transaction.
    static std::optional<platform::DbError> DeleteTheme(qint32 themeId);
    // Deletes every activity the scenario holds (from every scenario that holds it) through
    // `database`, inside a transaction that the caller holds: the step that the structure window and
    // the scenario editor share.
    static std::optional<platform::DbError> DeleteScenarioActivities(
        platform::Database &database, qint32 scenarioId);
    static std::optional<platform::DbError> RenameTheme(qint32 themeId, const QString &name);
    static std::optional<platform::DbError> RenameScenario(qint32 scenarioId, const QString &name);
    static std::optional<platform::DbError> RenameActivity(qint32 activityId, const QString &name);
    static LinkResult LinkGlossaryHotword(qint32 glossaryId, qint32 resourceId, const QString &phrase);
    static LinkResult LinkCommentHotword(qint32 commentId, qint32 resourceId, const QString &phrase);

    // The operations that leave quietly: their failures are not reported to the author.
    // Links the source with an empty position, then has the structure window refill its list (also
    // when the pair was linked already), through the refill set below.
    static LinkResult LinkResourceToActivity(qint32 activityId, qint32 resourceId);
    static void UnlinkResourceFromActivity(qint32 activityId, qint32 resourceId);
    static void UnlinkActivityFromScenario(qint32 activityId, qint32 scenarioId);

    // The structure window sets here how it refills its list for the node selected in its tree; it
    // finds out itself whether a node is selected. With none set, linking refills nothing.
    static void setListRefill(std::function<void()> refill);

    // The folder of the program, where the presentation viewer is: the running executable's
    // folder unless set (tests set it; an empty folder goes back).
    static QString programFolder();
    static void setProgramFolder(const QString &folder);
    // The presentation viewer, "prjOrmelina2" in the program folder.
    static QString presentationProgram();

    // For tests: closes the database and sets every value back to its start.
    static void reset();
};
