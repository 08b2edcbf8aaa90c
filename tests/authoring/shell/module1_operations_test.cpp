/*
 * Runs the delete, move, copy, rename and link operations of Module1 against a real content
 * database and checks which rows are left. The fixture opens that database into
 * Module1::ContentDatabase, which the operations share and are never handed as an argument, and
 * commits one known structure to it. Tests call an operation and read the tables back over the
 * same connection, as key lists or single values. Where an operation must leave the structure
 * alone, a State taken before the call is compared with one taken after it. The last two tests
 * also cover a closed database and the hook that refills the structure list.
 */
#include "authoring/shell/module1.h"
#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <functional>

using platform::DbError;
namespace dberr = platform::dberr;

namespace {

// A structure with every id above 32767: two themes, three scenarios, four activities (one shared
// by two scenarios of different themes), a source linked to two activities, and an empty theme.
//   T1 40001: S1 40011 {A1 50001, A2 50002}, S2 40012 {A3 50003}
//   T2 40002: S3 40013 {A2 50002, A4 50004}
//   T3 40003: no scenarios
//   R1 60001 in A1 and A2
class OperationsTest : public ::testing::Test
{
protected:
    // Gives the test an open database with the structure drawn above. The ids are passed in rather
    // than left to the database, so the expected keys in the tests can be written out as literals.
    void SetUp() override
    {
        const QString path = contenttest::createContentDatabase(testenv::freshDir(QStringLiteral("ops")));
        DbError error;
        Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        ASSERT_TRUE(Module1::ContentDatabase) << qPrintable(error.description);
        rows = std::make_unique<contenttest::ContentRows>(*Module1::ContentDatabase);
        // All the rows go in as one transaction, which must be committed before the test body
        // starts. commit() hands back an error when it fails, so ASSERT_FALSE below means that it
        // succeeded.
        platform::Transaction transaction(*Module1::ContentDatabase);
        // Parents go in before what refers to them: themes, then scenarios, then activities, and
        // the links last. A link to a row that is not there yet would point at nothing.
        rows->addTheme(QStringLiteral("Κόρινθος"), 40001);
        rows->addTheme(QStringLiteral("Αθήνα"), 40002);
        rows->addTheme(QStringLiteral("Κενό"), 40003);
        rows->addScenario(40001, QStringLiteral("Σ1"), 40011);
        rows->addScenario(40001, QStringLiteral("Σ2"), 40012);
        rows->addScenario(40002, QStringLiteral("Σ3"), 40013);
        for (int id : { 50001, 50002, 50003, 50004 })
            rows->addActivity(QStringLiteral("Δ%1").arg(id), id);
        rows->linkScenarioActivity(40011, 50001);
        rows->linkScenarioActivity(40011, 50002);
        rows->linkScenarioActivity(40012, 50003);
        // This second link of 50002 makes it the shared activity: scenario 40011 belongs to theme
        // 40001 and scenario 40013 to theme 40002. The deletion cases rely on it.
        rows->linkScenarioActivity(40013, 50002);
        rows->linkScenarioActivity(40013, 50004);
        rows->addPlace(QStringLiteral("Κόρινθος"));
        rows->addPeriod(QStringLiteral("Αρχαϊκή"));
        rows->addResource({}, 60001);
        rows->linkActivityResource(50001, 60001, 1);
        rows->linkActivityResource(50002, 60001, 2);
        ASSERT_FALSE(transaction.commit());
    }
    void TearDown() override
    {
        // The helper was built on the database that Module1 holds, so it goes before Module1 is
        // reset.
        rows.reset();
        Module1::reset();
    }

    // The keys of a table's rows, each row's key fields joined by ':', in key order.
    QStringList keys(const QString &table, const QString &fields)
    {
        // The field list serves as both the selection and the sort order. With "ScenarioID,
        // ActivityID" the first link row becomes "40011:50001", and a fixed order lets whole lists
        // be compared.
        QStringList result;
        auto records = Module1::ContentDatabase->openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(fields, table), {},
            platform::RecordsetType::Snapshot);
        // A table that cannot be read gives one odd entry instead of an empty list, so it cannot
        // pass for a table without rows.
        if (!records)
            return { QStringLiteral("unreadable") };
        for (; !records->eof(); records->moveNext()) {
            QStringList parts;
            for (const QString &field : records->fieldNames())
                parts << records->value(field).toString();
            result << parts.join(QLatin1Char(':'));
        }
        return result;
    }

    // A picture of the structure by keys alone. The case tables fill it by position, so the order
    // of the members must match the braces there and in state(). The defaulted comparison covers
    // all six lists.
    struct State
    {
        QStringList themes, scenarios, activities, scenarioLinks, sourceLinks, resources;
        bool operator==(const State &) const = default;
    };
    // Scenarios are read together with their theme, because a move to another theme changes no
    // scenario id and would otherwise go unseen. Names are not read, so a State does not show a
    // rename.
    State state()
    {
        return { keys(QStringLiteral("Themes"), QStringLiteral("ThemeID")),
            keys(QStringLiteral("Scenarios"), QStringLiteral("ScenarioID, ThemeID")),
            keys(QStringLiteral("Activities"), QStringLiteral("ActivityID")),
            keys(QStringLiteral("RelScenarioActivity"), QStringLiteral("ScenarioID, ActivityID")),
            keys(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID, ResourceID")),
            keys(QStringLiteral("Resources"), QStringLiteral("ResourceID")) };
    }

    // Held by pointer because it can be built only once SetUp has opened the database.
    std::unique_ptr<contenttest::ContentRows> rows;
};

// Checks how far a deletion reaches. Activities go with their scenario even if another scenario
// shares them, while sources stay and lose just their links.
TEST_F(OperationsTest, DeletionsTakeWhatTheRelationsAndTheStructureSay)
{
    const State initial = state();
    // Expected lists taken from initial are those the deletion must not touch. Deleting scenario
    // 40011 takes 50001 and 50002. Since 50002 is also in 40013, the pair 40013:50002 goes as well
    // and 40013:50004 remains. Both source links hung on those two activities, so that list is
    // empty, yet source 60001 stays.
    const struct
    {
        const char *what;
        std::function<std::optional<DbError>()> run;
        State expected;
    } cases[] = {
        { "an activity goes from every scenario, with its source links; the source stays",
            [] { return Module1::DeleteActivity(50002); },
            { initial.themes, initial.scenarios, { "50001", "50003", "50004" },
                { "40011:50001", "40012:50003", "40013:50004" }, { "50001:60001" }, { "60001" } } },
        { "a scenario takes its activities, also those another theme's scenario shares",
            [] { return Module1::DeleteScenario(40011); },
            { initial.themes, { "40012:40001", "40013:40002" }, { "50003", "50004" },
                { "40012:50003", "40013:50004" }, {}, { "60001" } } },
        { "a theme takes its scenarios and all their activities", [] { return Module1::DeleteTheme(40001); },
            { { "40002", "40003" }, { "40013:40002" }, { "50004" }, { "40013:50004" }, {}, { "60001" } } },
        { "a theme without scenarios goes alone", [] { return Module1::DeleteTheme(40003); },
            { { "40001", "40002" }, initial.scenarios, initial.activities, initial.scenarioLinks,
                initial.sourceLinks, initial.resources } },
        { "a scenario without activities goes alone",
            [] {
                // Scenario 40012 holds just activity 50003, so unlinking it first makes the
                // scenario empty. The activity then belongs to no scenario and must survive the
                // deletion. The unlinking runs inside the savepoint too and is undone with the
                // rest.
                Module1::UnlinkActivityFromScenario(50003, 40012);
                return Module1::DeleteScenario(40012);
            },
            { initial.themes, { "40011:40001", "40013:40002" }, initial.activities,
                { "40011:50001", "40011:50002", "40013:50002", "40013:50004" }, initial.sourceLinks,
                initial.resources } },
        { "ids that match nothing change nothing", [] { return Module1::DeleteTheme(99999); }, initial },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The savepoint lets the cases share one fixture, each starting from the initial
        // structure.
        rows->exec(QStringLiteral("SAVEPOINT each_case"));
        const std::optional<DbError> error = c.run();
        EXPECT_FALSE(error) << (error ? qPrintable(error->description) : "");
        EXPECT_EQ(state(), c.expected);
        // ROLLBACK TO undoes the changes but keeps the savepoint itself open. The RELEASE after it
        // closes it; without that, the next case would nest its savepoint inside this one.
        rows->exec(QStringLiteral("ROLLBACK TO each_case"));
        rows->exec(QStringLiteral("RELEASE each_case"));
        // An assertion that stops the test, since the expected states of the later cases mean
        // nothing if the structure was not restored.
        ASSERT_EQ(state(), initial);
    }
}

// Checks that a deletion is all or nothing. RAISE(ABORT) takes back just the statement that failed
// and leaves earlier ones in the same transaction standing, so 50001 and 50002 come back only if
// the operation rolls back its own work.
TEST_F(OperationsTest, AFailureInsideADeletionChangesNothing)
{
    // The engine refuses to delete the third activity of the theme, after two are gone.
    rows->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON main.Activities "
                              "WHEN old.ActivityID = 50003 BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const State before = state();
    // Deleting scenario 40012 meets the trigger at once, as 50003 is its single activity. It runs
    // on the connection where the theme's deletion has just failed, so it also covers a deletion
    // that follows a failed one.
    for (const auto &deletion : std::vector<std::function<std::optional<DbError>()>> {
             [] { return Module1::DeleteTheme(40001); }, [] { return Module1::DeleteScenario(40012); } }) {
        const std::optional<DbError> error = deletion();
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->description.isEmpty());
        EXPECT_EQ(state(), before);
    }
}

// A row refused for a missing parent or a duplicate key counts as skipped: the operation returns
// no error and the tables stay as they were.
TEST_F(OperationsTest, RowsARelationOrAKeyRefusesAreSkippedWithoutAnError)
{
    const State initial = state();
    // MoveActivityToScenario takes the activity, the target scenario and then the source scenario.
    // Moving 50002 from 40011 to 40013 would repeat the pair 40013:50002, so the row is refused,
    // and the old link 40011:50002 must stay.
    const struct
    {
        const char *what;
        std::function<std::optional<DbError>()> run;
    } cases[] = {
        { "a move to a missing theme", [] { return Module1::MoveScenarioToTheme(40011, 99999); } },
        { "a move into a scenario that holds the activity",
            [] { return Module1::MoveActivityToScenario(50002, 40013, 40011); } },
        { "a move to a missing scenario",
            [] { return Module1::MoveActivityToScenario(50001, 99999, 40011); } },
        { "a copy the scenario holds already", [] { return Module1::CopyActivityToScenario(50004, 40013); } },
        { "a copy to a missing scenario", [] { return Module1::CopyActivityToScenario(50004, 99999); } },
    };
    // No savepoint is needed here, because each case is expected to change nothing and is compared
    // with the initial state straight away.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(state(), initial);
    }
    // And the same operations do their work when nothing refuses them.
    EXPECT_FALSE(Module1::MoveScenarioToTheme(40011, 40002));
    EXPECT_FALSE(Module1::MoveActivityToScenario(50001, 40012, 40011));
    EXPECT_FALSE(Module1::CopyActivityToScenario(50004, 40011));
    EXPECT_EQ(keys(QStringLiteral("Scenarios"), QStringLiteral("ScenarioID, ThemeID")),
        (QStringList { "40011:40002", "40012:40001", "40013:40002" }));
    // The move turned 40011:50001 into 40012:50001, and the copy added 40011:50004 while
    // 40013:50004 stayed. Five pairs have become six.
    EXPECT_EQ(keys(QStringLiteral("RelScenarioActivity"), QStringLiteral("ScenarioID, ActivityID")),
        (QStringList {
            "40011:50002", "40011:50004", "40012:50001", "40012:50003", "40013:50002", "40013:50004" }));
}

// Checks the three outcomes of a link on an open database: Linked, AlreadyLinked for a pair that
// exists, and Skipped for a missing row. None of them carries an error.
TEST_F(OperationsTest, LinksReportAPairLinkedAlreadyAndStoreTrimmedPhrasesAndAnEmptyPosition)
{
    const int term = rows->addEntry({ 3, QStringLiteral("ναός") });
    const int comment = rows->addComment(QStringLiteral("Σχόλιο"));
    using Status = LinkResult::Status;
    // The order of the cases matters: each "again" case needs the link that the case before it
    // made, so nothing is rolled back in between.
    const struct
    {
        const char *what;
        std::function<LinkResult()> run;
        Status status;
    } cases[] = {
        { "a source to an activity", [] { return Module1::LinkResourceToActivity(50003, 60001); },
            Status::Linked },
        { "the same again", [] { return Module1::LinkResourceToActivity(50003, 60001); },
            Status::AlreadyLinked },
        { "a missing source", [] { return Module1::LinkResourceToActivity(50003, 99999); }, Status::Skipped },
        { "a glossary phrase",
            [&] { return Module1::LinkGlossaryHotword(term, 60001, QStringLiteral("  ο ναός ")); },
            Status::Linked },
        { "the same term again, another phrase",
            [&] { return Module1::LinkGlossaryHotword(term, 60001, QStringLiteral("ναός")); },
            Status::AlreadyLinked },
        { "a comment phrase",
            [&] { return Module1::LinkCommentHotword(comment, 60001, QStringLiteral(" του Απόλλωνα\t ")); },
            Status::Linked },
        { "the same comment again",
            [&] { return Module1::LinkCommentHotword(comment, 60001, QStringLiteral("x")); },
            Status::AlreadyLinked },
        { "a missing comment", [&] { return Module1::LinkCommentHotword(99999, 60001, QStringLiteral("x")); },
            Status::Skipped },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LinkResult result = c.run();
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.error);
    }
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 50003")), 1);
    EXPECT_TRUE(
        rows->scalar(QStringLiteral("SELECT AA FROM RelActivityResource WHERE ActivityID = 50003")).isNull());
    // The outer blanks of the first phrase are gone. The second call offered "ναός" for the same
    // term and was answered AlreadyLinked, so it must not have replaced the stored phrase.
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT ExactPhrase FROM RelEuretirioResource")).toString(),
        QStringLiteral("ο ναός"));
    // Only blanks are trimmed; a tab is part of the phrase.
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT ExactPhrase FROM RelCommentResource")).toString(),
        QStringLiteral("του Απόλλωνα\t"));

    Module1::UnlinkResourceFromActivity(50003, 60001);
    Module1::UnlinkResourceFromActivity(50003, 60001); // not linked any more: nothing happens
    // Scenario 40013 was the only one holding 50004. Unlinking removes the pair but not the
    // activity, which the last check still finds although no scenario refers to it.
    Module1::UnlinkActivityFromScenario(50004, 40013);
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 50003")), 0);
    EXPECT_EQ(rows->count(QStringLiteral("RelScenarioActivity"), QStringLiteral("ActivityID = 50004")), 0);
    EXPECT_EQ(rows->count(QStringLiteral("Activities"), QStringLiteral("ActivityID = 50004")), 1);
}

// Unlike the link phrases, names are not trimmed: what the caller passes is what the column holds.
TEST_F(OperationsTest, RenamesStoreTheNameAsTyped)
{
    // Leading blanks would show trimming. The apostrophe and the last name would break or extend a
    // statement if the name were pasted into the SQL as text.
    const QString names[] = {
        QStringLiteral("Ο ναός του Απόλλωνα"),
        QStringLiteral("  με κενά μπροστά"),
        QStringLiteral("Τ' αρχαία"),
        QStringLiteral("x'); DELETE FROM Themes; --"),
    };
    for (const QString &name : names) {
        EXPECT_FALSE(Module1::RenameTheme(40001, name));
        EXPECT_FALSE(Module1::RenameScenario(40011, name));
        EXPECT_FALSE(Module1::RenameActivity(50001, name));
        EXPECT_EQ(
            rows->scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 40001")).toString(), name);
        EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Scenario FROM Scenarios WHERE ScenarioID = 40011"))
                      .toString(),
            name);
        EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Activity FROM Activities WHERE ActivityID = 50001"))
                      .toString(),
            name);
    }
    // All three themes are still there, so the DELETE inside the last name was stored as plain
    // text and not run.
    EXPECT_EQ(rows->count(QStringLiteral("Themes")), 3);
    // No zero-length text is stored: an empty name is Null.
    EXPECT_FALSE(Module1::RenameActivity(50001, QString()));
    EXPECT_TRUE(
        rows->scalar(QStringLiteral("SELECT Activity FROM Activities WHERE ActivityID = 50001")).isNull());
    // A name longer than the field reaches the caller.
    const std::optional<DbError> tooLong = Module1::RenameTheme(40001, QString(256, QLatin1Char('a')));
    ASSERT_TRUE(tooLong);
    // The caller gets the error number, which it can tell apart from other failures without
    // reading the description.
    EXPECT_EQ(tooLong->number, dberr::FieldTooSmall);
}

// Splits the operations by how they treat a failure: those in the list hand the error back, while
// linking a source gives just a Failed status and the two unlink calls are run for their lack of
// effect.
TEST_F(OperationsTest, OnAClosedDatabaseTheRaisingOperationsReportAndTheQuietOnesDoNot)
{
    // The database is closed but the object stays in Module1, so the operations meet a closed
    // connection and not a null pointer.
    Module1::ContentDatabase->close();
    const std::function<std::optional<DbError>()> raising[] = {
        [] { return Module1::MoveScenarioToTheme(40011, 40002); },
        [] { return Module1::MoveActivityToScenario(50001, 40012, 40011); },
        [] { return Module1::CopyActivityToScenario(50004, 40011); },
        [] { return Module1::DeleteActivity(50001); },
        [] { return Module1::DeleteScenario(40011); },
        [] { return Module1::DeleteTheme(40001); },
        [] { return Module1::RenameTheme(40001, QStringLiteral("x")); },
        [] { return Module1::RenameScenario(40011, QStringLiteral("x")); },
        [] { return Module1::RenameActivity(50001, QStringLiteral("x")); },
        [] { return Module1::LinkGlossaryHotword(1, 60001, QStringLiteral("x")).error; },
        [] { return Module1::LinkCommentHotword(1, 60001, QStringLiteral("x")).error; },
    };
    for (const auto &operation : raising) {
        const std::optional<DbError> error = operation();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, dberr::ObjectClosed);
    }
    int refills = 0;
    // The hook captures a local variable by reference, so nothing may call it once the test body
    // has ended.
    Module1::setListRefill([&refills] { ++refills; });
    EXPECT_EQ(Module1::LinkResourceToActivity(50003, 60001).status, LinkResult::Status::Failed);
    Module1::UnlinkResourceFromActivity(50001, 60001);
    Module1::UnlinkActivityFromScenario(50001, 40011);
    EXPECT_EQ(refills, 0) << "a failed link refills nothing";
}

// Checks when the hook runs: after a new link and for a pair linked already, but not for a link
// that was skipped.
TEST_F(OperationsTest, LinkingRefillsTheStructureListThroughTheHookOnly)
{
    Module1::LinkResourceToActivity(50003, 60001); // no hook: the link is made, nothing else
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 50003")), 1);
    QStringList refills;
    // The hook records how many links 50004 has at the moment it is called. A call made before the
    // insert would record "0" first. The third link names a missing source and adds no entry,
    // which leaves "1", "1".
    Module1::setListRefill([&] {
        refills << QString::number(
            rows->count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 50004")));
    });
    Module1::LinkResourceToActivity(50004, 60001);
    Module1::LinkResourceToActivity(50004, 60001);
    Module1::LinkResourceToActivity(50004, 99999);
    EXPECT_EQ(refills, (QStringList { "1", "1" })) << "after the insert, also for a pair linked already";
}

} // namespace
