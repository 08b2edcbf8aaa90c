/*
 * Holds the state shared by the authoring windows and the database changes they have in common:
 * moving, copying, renaming, linking and deleting themes, scenarios and activities. Most changes
 * pass through run() or link(), which use the one open `ContentDatabase`; run() returns the error,
 * while link() sorts the outcome into a LinkResult. Deletions work from the top down, a theme
 * through its scenarios and a scenario through its activities, inside one transaction.
 * DeleteScenarioActivities() takes its connection as a parameter, so a caller can include it in a
 * transaction of its own.
 */
#include "authoring/shell/module1.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/ormeli_main.h"
#include "platform/files/paths.h"
#include "platform/ui/form.h"

#include <QVariant>

namespace {

using platform::DbError;

// The function object is created on first use and returned by reference, so setListRefill() and
// reset() change the same one that LinkResourceToActivity() calls.
std::function<void()> &listRefill()
{
    static std::function<void()> refill;
    return refill;
}

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

// Only blanks are the outer space of a phrase.
QString trimmedPhrase(const QString &phrase)
{
    // The two ends move inwards past blanks: " a b " has start 1 and end 4, which gives "a b".
    // Tabs and inner blanks stay. A phrase of blanks alone becomes empty, which textValue() then
    // turns into Null.
    qsizetype start = 0;
    qsizetype end = phrase.size();
    while (start < end && phrase.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && phrase.at(end - 1) == QLatin1Char(' '))
        --end;
    return phrase.mid(start, end - start);
}

// A text field never holds a zero-length string: the empty text is stored as Null.
QVariant textValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

std::optional<DbError> run(const QString &sql, const QVariantList &parameters)
{
    return AdminEngine::execute(Module1::ContentDatabase.get(), sql, parameters).error;
}

LinkResult link(const QString &sql, const QVariantList &parameters)
{
    const AdminEngine::ActionResult result
        = AdminEngine::execute(Module1::ContentDatabase.get(), sql, parameters);
    LinkResult outcome;
    // An error is looked at before a refusal. A refusal for a duplicate key means the link already
    // exists and is kept apart from other refusals, which count as skipped.
    if (result.error) {
        outcome.status = LinkResult::Status::Failed;
        outcome.error = result.error;
    } else if (result.refusedBy == platform::dberr::DuplicateKey) {
        outcome.status = LinkResult::Status::AlreadyLinked;
    } else if (result.refusedBy != 0) {
        outcome.status = LinkResult::Status::Skipped;
    } else {
        outcome.status = LinkResult::Status::Linked;
    }
    return outcome;
}

// The ids of a one-column query, in the order read.
std::optional<DbError> readIds(
    platform::Database &database, const QString &sql, qint32 id, QList<qint32> &ids)
{
    DbError error;
    std::optional<platform::Recordset> rows
        = database.openRecordset(sql, { id }, platform::RecordsetType::Snapshot, &error);
    if (!rows)
        return error;
    // All ids are gathered before the caller deletes anything, so the deletions do not disturb the
    // reading. They are appended, so `ids` should arrive empty.
    for (; !rows->eof(); rows->moveNext())
        ids << rows->value(rows->fieldNames().front()).toInt();
    return std::nullopt;
}

// The steps of DeleteScenario, inside a transaction that the caller holds.
std::optional<DbError> deleteScenarioSteps(platform::Database &database, qint32 scenarioId)
{
    // The activities are found through the scenario's rows in RelScenarioActivity, so they have to
    // go while the scenario and those rows still exist.
    if (auto error = Module1::DeleteScenarioActivities(database, scenarioId))
        return error;
    return AdminEngine::execute(
        &database, QStringLiteral("DELETE FROM Scenarios WHERE ScenarioID = ?"), { scenarioId })
        .error;
}

} // namespace

platform::CentreResult Module1::CenterForm(platform::Form &form)
{
    return platform::centreInClientArea(form, platform::Form::shared<OrmeliMain>().clientArea());
}

std::optional<DbError> Module1::MoveScenarioToTheme(qint32 scenarioId, qint32 themeId)
{
    return run(
        QStringLiteral("UPDATE Scenarios SET ThemeID = ? WHERE ScenarioID = ?"), { themeId, scenarioId });
}

std::optional<DbError> Module1::MoveActivityToScenario(
    qint32 activityId, qint32 newScenarioId, qint32 oldScenarioId)
{
    return run(QStringLiteral(
                   "UPDATE RelScenarioActivity SET ScenarioID = ? WHERE ActivityID = ? AND ScenarioID = ?"),
        { newScenarioId, activityId, oldScenarioId });
}

std::optional<DbError> Module1::CopyActivityToScenario(qint32 activityId, qint32 scenarioId)
{
    // Only a link row is added. Both scenarios then share the one activity, so renaming or
    // deleting it affects both.
    return run(QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
        { scenarioId, activityId });
}

std::optional<DbError> Module1::DeleteActivity(qint32 activityId)
{
    return run(QStringLiteral("DELETE FROM Activities WHERE ActivityID = ?"), { activityId });
}

// Starts no transaction itself. A failure part way returns with some activities already deleted,
// so it has to run inside a transaction that the caller rolls back.
std::optional<DbError> Module1::DeleteScenarioActivities(platform::Database &database, qint32 scenarioId)
{
    QList<qint32> activities;
    if (auto error
        = readIds(database, QStringLiteral("SELECT ActivityID FROM RelScenarioActivity WHERE ScenarioID = ?"),
            scenarioId, activities))
        return error;
    for (qint32 activity : activities) {
        if (auto error = AdminEngine::execute(
                &database, QStringLiteral("DELETE FROM Activities WHERE ActivityID = ?"), { activity })
                             .error)
            return error;
    }
    return std::nullopt;
}

std::optional<DbError> Module1::DeleteScenario(qint32 scenarioId)
{
    platform::Database *database = ContentDatabase.get();
    return AdminEngine::inTransaction(
        database, [database, scenarioId] { return deleteScenarioSteps(*database, scenarioId); });
}

std::optional<DbError> Module1::DeleteTheme(qint32 themeId)
{
    platform::Database *database = ContentDatabase.get();
    // The scenarios go through deleteScenarioSteps() and not DeleteScenario(), which would start a
    // transaction inside this one. A theme with scenarios 4 and 6 loses the activities of 4, then
    // 4, then the same for 6, and itself last. The first error ends the work and is returned to
    // the transaction.
    return AdminEngine::inTransaction(database, [database, themeId]() -> std::optional<DbError> {
        QList<qint32> scenarios;
        if (auto error = readIds(*database,
                QStringLiteral("SELECT Scenarios.ScenarioID FROM Themes INNER JOIN Scenarios "
                               "ON Themes.ThemeID = Scenarios.ThemeID WHERE Themes.ThemeID = ?"),
                themeId, scenarios))
            return error;
        for (qint32 scenario : scenarios) {
            if (auto error = deleteScenarioSteps(*database, scenario))
                return error;
        }
        // run() uses `ContentDatabase`, the connection this transaction is on, so the theme's
        // deletion is part of it.
        return run(QStringLiteral("DELETE FROM Themes WHERE ThemeID = ?"), { themeId });
    });
}

std::optional<DbError> Module1::RenameTheme(qint32 themeId, const QString &name)
{
    // An empty name is stored as Null, as in the other two renames.
    return run(QStringLiteral("UPDATE Themes SET Theme = ? WHERE ThemeID = ?"), { textValue(name), themeId });
}

std::optional<DbError> Module1::RenameScenario(qint32 scenarioId, const QString &name)
{
    return run(QStringLiteral("UPDATE Scenarios SET Scenario = ? WHERE ScenarioID = ?"),
        { textValue(name), scenarioId });
}

std::optional<DbError> Module1::RenameActivity(qint32 activityId, const QString &name)
{
    return run(QStringLiteral("UPDATE Activities SET Activity = ? WHERE ActivityID = ?"),
        { textValue(name), activityId });
}

LinkResult Module1::LinkGlossaryHotword(qint32 glossaryId, qint32 resourceId, const QString &phrase)
{
    // The values follow the order of the columns in the statement, with the resource first, and
    // not the order of this method's parameters.
    return link(QStringLiteral("INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) "
                               "VALUES (?, ?, ?)"),
        { resourceId, glossaryId, textValue(trimmedPhrase(phrase)) });
}

LinkResult Module1::LinkCommentHotword(qint32 commentId, qint32 resourceId, const QString &phrase)
{
    return link(QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                               "VALUES (?, ?, ?)"),
        { commentId, resourceId, textValue(trimmedPhrase(phrase)) });
}

LinkResult Module1::LinkResourceToActivity(qint32 activityId, qint32 resourceId)
{
    // The null variant stores AA as Null, so a new link has no value there.
    const LinkResult result = link(
        QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
        { activityId, resourceId, QVariant() });
    // An existing link also counts as success and refreshes the list. Failed and skipped links
    // return without touching it.
    if (result.status != LinkResult::Status::Linked && result.status != LinkResult::Status::AlreadyLinked)
        return result;
    // Calling an empty std::function throws, so the refill is tested first; none is set until
    // setListRefill() is called, or after reset().
    if (listRefill())
        listRefill()();
    return result;
}

void Module1::UnlinkResourceFromActivity(qint32 activityId, qint32 resourceId)
{
    run(QStringLiteral("DELETE FROM RelActivityResource WHERE ActivityID = ? AND ResourceID = ?"),
        { activityId, resourceId });
}

void Module1::UnlinkActivityFromScenario(qint32 activityId, qint32 scenarioId)
{
    run(QStringLiteral("DELETE FROM RelScenarioActivity WHERE ActivityID = ? AND ScenarioID = ?"),
        { activityId, scenarioId });
}

void Module1::setListRefill(std::function<void()> refill)
{
    listRefill() = std::move(refill);
}

QString Module1::programFolder()
{
    // A folder given to setProgramFolder() takes precedence. Setting an empty one brings the
    // platform's own folder back.
    return programFolderOverride().isEmpty() ? platform::programFolder() : programFolderOverride();
}

void Module1::setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString Module1::presentationProgram()
{
    return platform::joinPath(programFolder(), QStringLiteral("prjOrmelina2"));
}

void Module1::reset()
{
    // The recordset is released before the database connection. The folder set through
    // setProgramFolder() is not touched here and outlives a reset.
    ActivitiesRecordset.reset();
    ContentDatabase.reset();
    NewItemText.clear();
    NewActivityText.clear();
    SelectedThemeID = SelectedScenarioID = SelectedActivityID = SelectedResourceID = 0;
    DeleteWholeActivity = InsertTextSource = InsertImageSource = InsertMapSource = false;
    LinkTargetActivityID = 0;
    ChoiceCancelled = false;
    KeywordCaller = KeywordResourceID = HotwordResourceID = HotwordListResourceID = HotwordKind
        = HotwordSelStart = 0;
    DatabaseFolder.clear();
    DatabaseFileName.clear();
    SelectedNodeKey.clear();
    IsUserDatabase = false;
    // Assigning a null pointer empties the function, so later links no longer call into a window
    // that may be gone.
    listRefill() = nullptr;
}
