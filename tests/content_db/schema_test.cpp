#include "content_db/content_schema.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QMap>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
using platform::RecordsetType;
namespace dberr = platform::dberr;

namespace {

// The schema as it must be, written out independently of the code that builds it.
// A column is "Name Kind [auto] [req]": Kind L (Long), T (Text, 255), M (Memo).
struct ExpectedTable
{
    QString name;
    // The order counts: columns are compared by position with the order in which the table
    // declares them.
    QStringList columns;
    // The fields stand in key order, which may differ from column order. RelEuretirioResource
    // declares ResourceID first, but its key begins with EuretirioID.
    QStringList key;
    QStringList indexes; // "Index(Field)" in creation order, the key excluded
};

// The list is built at the first call and then shared by reference. Its order is the creation
// order of the tables, which one test compares directly.
const std::vector<ExpectedTable> &expectedTables()
{
    // ResTypes is the one table with a single-field key that is not automatic: its numbers are
    // fixed, so the key is marked as required instead. The link tables have a key of two fields,
    // each with an index of its own as well.
    static const std::vector<ExpectedTable> tables {
        { "Themes", { "ThemeID L auto", "Theme T" }, { "ThemeID" }, {} },
        { "Keywords", { "KeywordID L auto", "Keyword T req" }, { "KeywordID" }, {} },
        { "Scenarios", { "ScenarioID L auto", "ThemeID L", "Scenario T" }, { "ScenarioID" },
            { "Scenarios_ThemeID(ThemeID)" } },
        { "RelScenarioActivity", { "ScenarioID L req", "ActivityID L req" }, { "ScenarioID", "ActivityID" },
            { "RelScenarioActivity_ScenarioID(ScenarioID)", "RelScenarioActivity_ActivityID(ActivityID)" } },
        { "Activities", { "ActivityID L auto", "Activity T", "Actions M", "ActionsDocument T" },
            { "ActivityID" }, {} },
        { "RelActivityResource", { "ActivityID L req", "ResourceID L req", "AA L" },
            { "ActivityID", "ResourceID" },
            { "RelActivityResource_ActivityID(ActivityID)", "RelActivityResource_ResourceID(ResourceID)" } },
        { "RelKeywordResource", { "KeywordID L req", "ResourceID L req" }, { "KeywordID", "ResourceID" },
            { "RelKeywordResource_KeywordID(KeywordID)", "RelKeywordResource_ResourceID(ResourceID)" } },
        { "EuretirioTypes", { "EuretirioTypeID L auto", "EuretirioType T req" }, { "EuretirioTypeID" }, {} },
        { "Places", { "PlaceID L auto", "Place T req" }, { "PlaceID" }, {} },
        { "Chronologicals", { "ChronologicalID L auto", "Chronological T req" }, { "ChronologicalID" }, {} },
        { "ResTypes", { "ResTypeID L req", "ResType T req" }, { "ResTypeID" }, {} },
        { "FotoKind", { "FotoKindID L auto", "FotoKind T req" }, { "FotoKindID" }, {} },
        { "RelEuretirioResource", { "ResourceID L req", "EuretirioID L req", "ExactPhrase T" },
            { "EuretirioID", "ResourceID" },
            { "RelEuretirioResource_ResourceID(ResourceID)",
                "RelEuretirioResource_EuretirioID(EuretirioID)" } },
        { "RelCommentResource", { "CommentID L req", "ResourceID L req", "ExactPhrase T" },
            { "CommentID", "ResourceID" },
            { "RelCommentResource_CommentID(CommentID)", "RelCommentResource_ResourceID(ResourceID)" } },
        { "Resources",
            { "ResourceID L auto", "ResTypeID L req", "PlaceID L req", "ChronologicalID L req", "Author T",
                "Book T", "TextRTF M", "TextPath T", "PicturePath T", "Caption T", "Lezanda M", "Kind L",
                "Museum T" },
            { "ResourceID" },
            { "Resources_ResTypeID(ResTypeID)", "Resources_PlaceID(PlaceID)",
                "Resources_ChronologicalID(ChronologicalID)", "Resources_Kind(Kind)" } },
        { "Euretirio",
            { "EuretirioID L auto", "EuretirioTypeID L", "Oros T", "Epexigisi M", "Picture T", "Video T",
                "Sound T" },
            { "EuretirioID" }, { "Euretirio_EuretirioTypeID(EuretirioTypeID)" } },
        { "Comments", { "CommentID L auto", "Comment M", "Picture T" }, { "CommentID" }, {} },
    };
    return tables;
}

// One relation from the referenced side (table and field) to the referring side (foreignTable and
// foreignField). The foreign key itself is declared in foreignTable.
struct ExpectedRelation
{
    QString name;
    QString table;
    QString field;
    QString foreignTable;
    QString foreignField;
    // The tests read the values like this: 0 is enforced without cascades, 256 cascades key
    // changes only, 4352 cascades key changes and deletes, and 2 is not enforced, so the database
    // holds no foreign key for it.
    int attributes;
};

// The order matters, because the list is compared index by index with ContentSchema::relations().
// The field names of the two sides need not agree: ResourceKind links FotoKindID to Kind.
const std::vector<ExpectedRelation> &expectedRelations()
{
    static const std::vector<ExpectedRelation> relations {
        { "ThemesScenarios", "Themes", "ThemeID", "Scenarios", "ThemeID", 256 },
        { "ScenariosActivities", "Scenarios", "ScenarioID", "RelScenarioActivity", "ScenarioID", 4352 },
        { "ActivitiesScenarios", "Activities", "ActivityID", "RelScenarioActivity", "ActivityID", 4352 },
        { "ActivityResource", "Activities", "ActivityID", "RelActivityResource", "ActivityID", 4352 },
        { "ResourceActivity", "Resources", "ResourceID", "RelActivityResource", "ResourceID", 4352 },
        { "KeywordsResource", "Keywords", "KeywordID", "RelKeywordResource", "KeywordID", 4352 },
        { "ResourceKeyword", "Resources", "ResourceID", "RelKeywordResource", "ResourceID", 4352 },
        { "ResourcePlace", "Places", "PlaceID", "Resources", "PlaceID", 0 },
        { "ResourceChronological", "Chronologicals", "ChronologicalID", "Resources", "ChronologicalID", 0 },
        { "ResourceResTypes", "ResTypes", "ResTypeID", "Resources", "ResTypeID", 0 },
        { "ResourceKind", "FotoKind", "FotoKindID", "Resources", "Kind", 0 },
        { "ResourceEuretirio", "Resources", "ResourceID", "RelEuretirioResource", "ResourceID", 4352 },
        { "EuretirioResource", "Euretirio", "EuretirioID", "RelEuretirioResource", "EuretirioID", 4352 },
        { "ResourceComment", "Resources", "ResourceID", "RelCommentResource", "ResourceID", 4352 },
        { "CommentResource", "Comments", "CommentID", "RelCommentResource", "CommentID", 4352 },
        { "RelEuretirioTypes", "EuretirioTypes", "EuretirioTypeID", "Euretirio", "EuretirioTypeID", 2 },
    };
    return relations;
}

class ContentDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::ScopedMessageRecorder recorder;
        path = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/ormelina1.sqlite");
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests may use db
        // without checking it for null.
        ASSERT_TRUE(CreateContentDatabase(path));
        DbError error;
        // The database is opened anew after its creation, so the tests see what is in the file.
        db = Database::open(path, OpenMode::Shared, &error);
        ASSERT_TRUE(db) << error.description.toStdString();
    }

    // Returns each row as a list of values in the order of the selected fields. A query that fails
    // is recorded as a test failure and gives no rows, so the caller carries on and has to cope
    // with an empty result.
    std::vector<QVariantList> rows(const QString &sql, const QVariantList &parameters = {})
    {
        std::vector<QVariantList> result;
        DbError error;
        auto records = db->openRecordset(sql, parameters, RecordsetType::Snapshot, &error);
        EXPECT_TRUE(records) << sql.toStdString() << ": " << error.description.toStdString();
        if (!records)
            return result;
        for (; !records->eof(); records->moveNext()) {
            QVariantList row;
            for (const QString &field : records->fieldNames())
                row << records->value(field);
            result.push_back(row);
        }
        return result;
    }
    // Takes the first field of the first row. With no row the result is an invalid QVariant, which
    // toInt() turns into 0 and toString() into an empty string; if the query itself failed, rows()
    // has already reported it.
    QVariant scalar(const QString &sql, const QVariantList &parameters = {})
    {
        const auto result = rows(sql, parameters);
        return result.empty() ? QVariant() : result.front().front();
    }
    // Gives one entry for each expected table, so two results can be compared as whole maps. The
    // table name is put into the text because SQL parameters can stand for values but not for
    // identifiers.
    QMap<QString, int> counts()
    {
        QMap<QString, int> result;
        for (const ExpectedTable &table : expectedTables())
            result[table.name]
                = scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.name)).toInt();
        return result;
    }
    // Returns 0 for success, which lets accepted and refused statements be checked in the same
    // way.
    int errorOf(const QString &sql, const QVariantList &parameters = {})
    {
        const auto error = db->execute(sql, parameters);
        return error ? error->number : 0;
    }

    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(ContentDatabase, HasTheSeventeenTablesInCreationOrder)
{
    QStringList expected;
    for (const ExpectedTable &table : expectedTables())
        expected << table.name;
    QStringList actual;
    // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out.
    // The rows of sqlite_master are taken by rowid to get the order of creation.
    for (const QVariantList &row : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name <> 'sqlite_sequence' ORDER BY rowid")))
        actual << row.front().toString();
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(ContentSchema::tableNames(), expected);
}

TEST_F(ContentDatabase, FieldsKeysAndIndexesAreAsDesigned)
{
    for (const ExpectedTable &table : expectedTables()) {
        SCOPED_TRACE(table.name.toStdString());
        const auto info = rows(
            QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid"),
            { table.name });
        // This must be an ASSERT, because the loop below indexes info by the position of the
        // expected column.
        ASSERT_EQ(info.size(), size_t(table.columns.size()));
        bool hasAutonumber = false;
        // Sized in advance because the key fields are filled in by their place in the key, not in
        // the order they are met.
        QStringList key(table.key.size());
        for (qsizetype i = 0; i < table.columns.size(); ++i) {
            // For example "ThemeID L auto" splits into the name, the kind and one flag. The flags
            // are searched for by word, so a column may have none.
            const QStringList spec = table.columns.at(i).split(QLatin1Char(' '));
            const QVariantList &column = info.at(size_t(i));
            SCOPED_TRACE(spec.front().toStdString());
            EXPECT_EQ(column.at(0).toString(), spec.at(0));
            const QString type = column.at(1).toString();
            // SQLite gives integer affinity to a type name that contains INT, so the exact name is
            // left open here. Only the automatic keys below must be exactly INTEGER.
            if (spec.at(1) == QLatin1String("L"))
                EXPECT_TRUE(type.contains(QLatin1String("INT"))) << type.toStdString();
            else
                EXPECT_EQ(type, QStringLiteral("TEXT"));
            const bool autonumber = spec.contains(QLatin1String("auto"));
            hasAutonumber = hasAutonumber || autonumber;
            // The not-null flag is not examined for an automatic key. Such a column is the row id,
            // which is never Null: inserting Null there makes SQLite choose a number.
            if (autonumber)
                EXPECT_EQ(type, QStringLiteral("INTEGER")); // the row id, which numbers itself
            else
                EXPECT_EQ(column.at(2).toInt() == 1, spec.contains(QLatin1String("req")));
            if (column.at(3).toInt() > 0)
                key[column.at(3).toInt() - 1] = column.at(0).toString();
        }
        EXPECT_EQ(key, table.key);
        const QString sql
            = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), { table.name })
                  .toString();
        EXPECT_EQ(sql.contains(QLatin1String("AUTOINCREMENT")), hasAutonumber);
        // No collation is declared, so that any tool can read the file.
        EXPECT_FALSE(sql.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive));

        QStringList indexes;
        // An index that SQLite makes by itself for a primary key has no SQL text, so the condition
        // on sql keeps only those created by a statement.
        for (const QVariantList &index :
            rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                "AND sql IS NOT NULL ORDER BY rowid"),
                { table.name })) {
            const QString name = index.front().toString();
            QStringList fields;
            for (const QVariantList &field :
                rows(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), { name }))
                fields << field.front().toString();
            // Brings the index into the notation of the expected list, such as
            // Scenarios_ThemeID(ThemeID).
            indexes << name + QLatin1Char('(') + fields.join(QLatin1Char(',')) + QLatin1Char(')');
            // None of these indexes may be unique. A unique one on Scenarios.ThemeID, for
            // instance, would allow a theme only one scenario.
            EXPECT_EQ(scalar(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"),
                          { table.name, name })
                          .toInt(),
                0);
        }
        EXPECT_EQ(indexes, table.indexes);
    }
}

TEST_F(ContentDatabase, RelationsAreForeignKeysWithTheirBehaviour)
{
    // Counts the relations that must exist as foreign keys, to be set against the number found in
    // the file at the end. That is 15 of the 16, since one is not enforced.
    int enforced = 0;
    for (const ExpectedRelation &relation : expectedRelations()) {
        SCOPED_TRACE(relation.name.toStdString());
        // The question goes to the referring table: "table" and "to" name the referenced side and
        // "from" the local field. For ResourceKind this asks Resources for a key from Kind to
        // FotoKind.FotoKindID.
        const auto keys = rows(QStringLiteral("SELECT on_update, on_delete FROM pragma_foreign_key_list(?) "
                                              "WHERE \"table\" = ? AND \"from\" = ? AND \"to\" = ?"),
            { relation.foreignTable, relation.table, relation.foreignField, relation.field });
        const QString sql = scalar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), { relation.foreignTable })
                                .toString();
        // A relation that is not enforced must leave no trace in the table, neither a foreign key
        // nor its name in the SQL.
        if (relation.attributes == 2) {
            EXPECT_TRUE(keys.empty());
            EXPECT_FALSE(sql.contains(relation.name));
            continue;
        }
        ++enforced;
        // Must stop the test on a mismatch, since front() is not allowed on an empty result.
        ASSERT_EQ(keys.size(), 1u);
        const QString onUpdate = keys.front().at(0).toString();
        const QString onDelete = keys.front().at(1).toString();
        // Both 256 and 4352 cascade a key change, so only 0 is told apart here. A delete cascades
        // for 4352 alone, which is why the next check is written the other way round.
        EXPECT_EQ(
            onUpdate, relation.attributes == 0 ? QStringLiteral("NO ACTION") : QStringLiteral("CASCADE"));
        EXPECT_EQ(
            onDelete, relation.attributes == 4352 ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION"));
        EXPECT_TRUE(sql.contains(QStringLiteral("CONSTRAINT \"%1\"").arg(relation.name)));
    }
    // The loop above finds missing or wrong keys but not superfluous ones. Comparing the totals
    // over all tables catches a foreign key that no expected relation describes. Each key has one
    // field and so yields one row.
    int foreignKeys = 0;
    for (const ExpectedTable &table : expectedTables())
        foreignKeys
            += scalar(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?)"), { table.name })
                   .toInt();
    EXPECT_EQ(foreignKeys, enforced);

    // The sizes must agree before the two lists are read side by side.
    ASSERT_EQ(ContentSchema::relations().size(), expectedRelations().size());
    for (size_t i = 0; i < expectedRelations().size(); ++i) {
        EXPECT_EQ(ContentSchema::relations()[i].name, expectedRelations()[i].name);
        EXPECT_EQ(ContentSchema::relations()[i].attributes, expectedRelations()[i].attributes);
    }
}

TEST_F(ContentDatabase, HoldsTheFourSourceTypesAndNoOtherRow)
{
    // The numbers have a gap: 3 and 4 are not in use. A refusal case further down relies on 3
    // being an unknown type.
    const auto types = rows(QStringLiteral("SELECT ResTypeID, ResType FROM ResTypes ORDER BY rowid"));
    const std::vector<QVariantList> expected { { 1, QStringLiteral("Εικονική") },
        { 2, QStringLiteral("Γραπτή") }, { 5, QStringLiteral("Χάρτης") }, { 6, QStringLiteral("Μεικτή") } };
    EXPECT_EQ(types, expected);
    for (auto [table, count] : counts().asKeyValueRange())
        EXPECT_EQ(count, table == QLatin1String("ResTypes") ? 4 : 0) << table.toStdString();
}

TEST_F(ContentDatabase, ComparesGreekTextIgnoringCaseAndAccents)
{
    ASSERT_EQ(
        errorOf(QStringLiteral("INSERT INTO Places (Place) VALUES (?)"), { QStringLiteral("Αγορά") }), 0);
    // The columns declare no collation, so the query has to name GREEK itself. SQLite collations
    // belong to the connection and not to the file, so this also shows that Database provides it.
    // Αγορά and ΑΓΟΡΑ differ in both case and accent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Places WHERE Place = ? COLLATE GREEK"),
                  { QStringLiteral("ΑΓΟΡΑ") })
                  .toInt(),
        1);
    // LIKE does not use collations, and SQLite's built-in version folds the case of ASCII letters
    // only. The match of γορα with the stored γορά therefore depends on the connection having a
    // LIKE of its own.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM Places WHERE Place LIKE ?"), { QStringLiteral("%γορα%") })
            .toInt(),
        1);
}

TEST_F(ContentDatabase, AutonumberKeysAreKnownWhenARowIsStarted)
{
    auto themes = db->openRecordset(QStringLiteral("SELECT * FROM Themes"));
    ASSERT_TRUE(themes);
    for (int expected = 1; expected <= 2; ++expected) {
        // These calls return an error when they fail, so a false value means success.
        ASSERT_FALSE(themes->addNew());
        // The key is read before update() has stored the row, so that code can already use the
        // number for linked rows.
        const QVariant key = themes->value(QStringLiteral("ThemeID"));
        EXPECT_EQ(key.toInt(), expected);
        ASSERT_FALSE(themes->setValue(QStringLiteral("Theme"), QStringLiteral("Κόρινθος")));
        ASSERT_FALSE(themes->update());
        // Going back to the stored row proves that it received the number announced earlier. The
        // second round must then give 2.
        ASSERT_FALSE(themes->setBookmark(themes->lastModified()));
        EXPECT_EQ(themes->value(QStringLiteral("ThemeID")), key);
    }
}

// --- the rules on a database with rows ---

class SeededContent : public ContentDatabase
{
protected:
    void SetUp() override
    {
        ContentDatabase::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the statements below would run with db possibly null.
        if (HasFatalFailure())
            return;
        // The order is needed because foreign keys are checked on insertion: rows that are
        // referred to come before the rows that name them. ResTypes gets none here, since creation
        // has already filled it. The links overlap on purpose: activity 2 belongs to both
        // scenarios and source 2 to both activities, so a delete that takes too much shows in the
        // counts. Source 2 has neither caption nor picture kind.
        const char *statements[] = {
            "INSERT INTO Themes (ThemeID, Theme) VALUES (1, 'Κόρινθος'), (2, 'Αθήνα')",
            "INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (1, 1, 'Το λιμάνι'), (2, 2, 'Η "
            "αγορά')",
            "INSERT INTO Activities (ActivityID, Activity) VALUES (1, 'Πρώτη'), (2, 'Δεύτερη')",
            "INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (1, 1), (1, 2), (2, 2)",
            "INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')",
            "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Κλασική εποχή')",
            "INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (1, 'Αγγεία')",
            "INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (1, 'Πρόσωπα')",
            "INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, Caption, Kind) "
            "VALUES (1, 1, 1, 1, 'Αμφορέας', 1), (2, 2, 1, 1, NULL, NULL)",
            "INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (1, 1), (1, 2), (2, 2)",
            "INSERT INTO Keywords (KeywordID, Keyword) VALUES (1, 'Ναός'), (2, 'Θέατρο')",
            "INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (1, 1), (2, 2)",
            "INSERT INTO Euretirio (EuretirioID, EuretirioTypeID, Oros) VALUES (1, 1, 'Περίανδρος'), (2, 1, "
            "'Κύψελος')",
            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) VALUES (1, 1, "
            "'Περίανδρο'), "
            "(2, 2, 'Κύψελο')",
            "INSERT INTO Comments (CommentID, Comment) VALUES (1, 'Σχόλιο'), (2, 'Άλλο σχόλιο')",
            "INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) VALUES (1, 1, 'λιμάνι'), "
            "(2, 2, 'αγορά')",
        };
        for (const char *sql : statements) {
            // The statements hold Greek text as UTF-8 bytes, hence the explicit conversion.
            const auto error = db->execute(QString::fromUtf8(sql));
            ASSERT_FALSE(error) << sql << ": " << error->description.toStdString();
        }
        // Taken after the last insertion, so it includes the four rows of ResTypes.
        baseline = counts();
    }
    QMap<QString, int> baseline;
};

struct CascadeCase
{
    // Also serves as the last part of the test's name, so it must be unique in the suite and
    // consist of letters, digits or underscores.
    const char *name;
    const char *sql;
    QMap<QString, int> changed; // the tables whose row count changes, with the new count
};

// The test framework finds this function through the type's namespace. Without it a parameter
// would be printed as raw bytes in the output.
void PrintTo(const CascadeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each case is a test of its own with a newly seeded database, so no deletion affects another
// case.
class Cascades : public SeededContent, public ::testing::WithParamInterface<CascadeCase>
{
};

TEST_P(Cascades, DeleteTakesExactlyTheLinkedRows)
{
    ASSERT_EQ(errorOf(QString::fromUtf8(GetParam().sql)), 0);
    // Starts from the full baseline and replaces only the listed counts. A table that a case does
    // not mention must therefore keep all its rows.
    QMap<QString, int> expected = baseline;
    for (auto [table, count] : GetParam().changed.asKeyValueRange())
        expected[table] = count;
    EXPECT_EQ(counts(), expected);
}

// The counts are what remains. Deleting activity 2 takes its links to scenarios 1 and 2, so
// RelScenarioActivity goes from 3 to 1, and its single link to a source, so RelActivityResource
// goes from 3 to 2; the scenarios and sources themselves stay. The glossary category can go
// although both terms name it, because that relation is not enforced. Source type 5 can go only
// because no source uses it.
INSTANTIATE_TEST_SUITE_P(Deletes, Cascades,
    ::testing::Values(CascadeCase { "Source", "DELETE FROM Resources WHERE ResourceID = 1",
                          { { "Resources", 1 }, { "RelActivityResource", 2 }, { "RelKeywordResource", 1 },
                              { "RelEuretirioResource", 1 }, { "RelCommentResource", 1 } } },
        CascadeCase { "Scenario", "DELETE FROM Scenarios WHERE ScenarioID = 1",
            { { "Scenarios", 1 }, { "RelScenarioActivity", 1 } } },
        CascadeCase { "Activity", "DELETE FROM Activities WHERE ActivityID = 2",
            { { "Activities", 1 }, { "RelScenarioActivity", 1 }, { "RelActivityResource", 2 } } },
        CascadeCase { "Keyword", "DELETE FROM Keywords WHERE KeywordID = 1",
            { { "Keywords", 1 }, { "RelKeywordResource", 1 } } },
        CascadeCase { "GlossaryTerm", "DELETE FROM Euretirio WHERE EuretirioID = 1",
            { { "Euretirio", 1 }, { "RelEuretirioResource", 1 } } },
        CascadeCase { "Comment", "DELETE FROM Comments WHERE CommentID = 1",
            { { "Comments", 1 }, { "RelCommentResource", 1 } } },
        CascadeCase { "GlossaryCategoryInUse", "DELETE FROM EuretirioTypes WHERE EuretirioTypeID = 1",
            { { "EuretirioTypes", 0 } } },
        CascadeCase {
            "UnusedSourceType", "DELETE FROM ResTypes WHERE ResTypeID = 5", { { "ResTypes", 3 } } }),
    [](const auto &info) { return std::string(info.param.name); });

// One statement that must be refused, with the error number it must give.
struct RefusalCase
{
    const char *name;
    const char *sql;
    int number;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refusals : public SeededContent, public ::testing::WithParamInterface<RefusalCase>
{
};

// The number is checked with EXPECT, so the row counts are compared even if the statement was
// refused for another reason or not at all.
TEST_P(Refusals, AreReportedAndChangeNothing)
{
    EXPECT_EQ(errorOf(QString::fromUtf8(GetParam().sql)), GetParam().number);
    EXPECT_EQ(counts(), baseline);
}

// Three groups recur: naming a missing row gives RelatedRecordRequired, removing or renumbering a
// row still in use gives RelatedRecordsExist, and repeating a key gives DuplicateKey. A field left
// out is reported as FieldRequired, not as a missing relation. The phrase is not part of the key,
// so a second phrase for the same term and source is refused. A theme in use is refused because
// its relation cascades key changes but not deletes. A place can be neither deleted nor renumbered
// while a source names it.
INSTANTIATE_TEST_SUITE_P(Rows, Refusals,
    ::testing::Values(RefusalCase { "SourceWithUnknownPlace",
                          "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID) VALUES (1, 99, 1)",
                          dberr::RelatedRecordRequired },
        RefusalCase { "SourceWithUnknownPeriod",
            "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID) VALUES (1, 1, 99)",
            dberr::RelatedRecordRequired },
        RefusalCase { "SourceWithUnknownType",
            "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID) VALUES (3, 1, 1)",
            dberr::RelatedRecordRequired },
        RefusalCase { "SourceWithUnknownKind",
            "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind) VALUES (1, 1, 1, 99)",
            dberr::RelatedRecordRequired },
        RefusalCase { "SourceMovedToUnknownPlace", "UPDATE Resources SET PlaceID = 99 WHERE ResourceID = 1",
            dberr::RelatedRecordRequired },
        RefusalCase { "SourceWithoutPlace",
            "INSERT INTO Resources (ResTypeID, ChronologicalID) VALUES (1, 1)", dberr::FieldRequired },
        RefusalCase { "LinkToMissingSource",
            "INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (1, 99)",
            dberr::RelatedRecordRequired },
        RefusalCase { "LinkToMissingActivity",
            "INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (1, 99)",
            dberr::RelatedRecordRequired },
        RefusalCase { "LinkToMissingTerm",
            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID) VALUES (1, 99)",
            dberr::RelatedRecordRequired },
        RefusalCase { "LinkToMissingComment",
            "INSERT INTO RelCommentResource (CommentID, ResourceID) VALUES (99, 1)",
            dberr::RelatedRecordRequired },
        RefusalCase { "LinkToMissingKeyword",
            "INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (99, 1)",
            dberr::RelatedRecordRequired },
        RefusalCase { "RepeatedActivitySource",
            "INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (1, 1)", dberr::DuplicateKey },
        RefusalCase { "RepeatedScenarioActivity",
            "INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (2, 2)", dberr::DuplicateKey },
        RefusalCase { "RepeatedKeyword",
            "INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (1, 1)", dberr::DuplicateKey },
        RefusalCase { "RepeatedGlossaryPhrase",
            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) VALUES (1, 1, 'άλλη')",
            dberr::DuplicateKey },
        RefusalCase { "RepeatedCommentPhrase",
            "INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) VALUES (1, 1, 'άλλη')",
            dberr::DuplicateKey },
        RefusalCase { "ThemeInUse", "DELETE FROM Themes WHERE ThemeID = 1", dberr::RelatedRecordsExist },
        RefusalCase { "PlaceInUse", "DELETE FROM Places WHERE PlaceID = 1", dberr::RelatedRecordsExist },
        RefusalCase { "PeriodInUse", "DELETE FROM Chronologicals WHERE ChronologicalID = 1",
            dberr::RelatedRecordsExist },
        RefusalCase {
            "PictureKindInUse", "DELETE FROM FotoKind WHERE FotoKindID = 1", dberr::RelatedRecordsExist },
        RefusalCase {
            "SourceTypeInUse", "DELETE FROM ResTypes WHERE ResTypeID = 2", dberr::RelatedRecordsExist },
        RefusalCase { "PlaceKeyChangeInUse", "UPDATE Places SET PlaceID = 7 WHERE PlaceID = 1",
            dberr::RelatedRecordsExist },
        RefusalCase { "SourceTypeWithoutNumber",
            "INSERT INTO ResTypes (ResTypeID, ResType) VALUES (NULL, 'Άλλη')", dberr::FieldRequired },
        RefusalCase { "RepeatedSourceType", "INSERT INTO ResTypes (ResTypeID, ResType) VALUES (1, 'Άλλη')",
            dberr::DuplicateKey }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SeededContent, NullPictureKindAndUnknownGlossaryCategoryAreAccepted)
{
    // Null in a foreign key field refers to nothing, so it passes even though the relation to
    // FotoKind is enforced.
    EXPECT_EQ(errorOf(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind) "
                                     "VALUES (2, 1, 1, NULL)")),
        0);
    // No category has the number 99, nor 42 below. Both are accepted because the relation between
    // terms and categories is not enforced.
    EXPECT_EQ(
        errorOf(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros) VALUES (99, 'Βακχιάδες')")), 0);
    EXPECT_EQ(errorOf(QStringLiteral("UPDATE Euretirio SET EuretirioTypeID = 42 WHERE EuretirioID = 1")), 0);
}

TEST_F(SeededContent, DeletedGlossaryCategoryLeavesTheTermsNamingIt)
{
    ASSERT_EQ(errorOf(QStringLiteral("DELETE FROM EuretirioTypes WHERE EuretirioTypeID = 1")), 0);
    // Both terms keep the number 1 after the category has gone: the delete neither removes them
    // nor sets the field to Null. Code that looks up a term's category must be ready to find none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Euretirio WHERE EuretirioTypeID = 1")).toInt(), 2);
}

TEST_F(SeededContent, ThemeGoesOnceItsScenariosNoLongerNameIt)
{
    EXPECT_EQ(errorOf(QStringLiteral("DELETE FROM Themes WHERE ThemeID = 1")), dberr::RelatedRecordsExist);
    // Clearing the field is what releases the theme. The relation does not do this by itself, so
    // the scenarios have to be changed before the delete.
    ASSERT_EQ(errorOf(QStringLiteral("UPDATE Scenarios SET ThemeID = NULL WHERE ThemeID = 1")), 0);
    EXPECT_EQ(errorOf(QStringLiteral("DELETE FROM Themes WHERE ThemeID = 1")), 0);
    // Both scenarios are still there, one of them now without a theme.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Scenarios")).toInt(), 2);
}

TEST_F(SeededContent, KeyChangesCascadeWhereTheRelationSaysSo)
{
    struct Case
    {
        const char *sql;
        std::vector<std::pair<const char *, int>> checks; // a count query and its expected result
    };
    // The cases run in turn on one database, each giving key 1 of a different table a new number
    // that is not yet in use. Activity 1 has one link to a scenario, (1, 1), and two to sources,
    // (1, 1) and (1, 2), so after the change to 30 the counts must be 1 and 2. Source 1 appears
    // once in each of its four link tables.
    const Case cases[] = {
        { "UPDATE Themes SET ThemeID = 10 WHERE ThemeID = 1",
            { { "SELECT count(*) FROM Scenarios WHERE ThemeID = 10", 1 } } },
        { "UPDATE Activities SET ActivityID = 30 WHERE ActivityID = 1",
            { { "SELECT count(*) FROM RelScenarioActivity WHERE ActivityID = 30", 1 },
                { "SELECT count(*) FROM RelActivityResource WHERE ActivityID = 30", 2 } } },
        { "UPDATE Resources SET ResourceID = 20 WHERE ResourceID = 1",
            { { "SELECT count(*) FROM RelActivityResource WHERE ResourceID = 20", 1 },
                { "SELECT count(*) FROM RelKeywordResource WHERE ResourceID = 20", 1 },
                { "SELECT count(*) FROM RelEuretirioResource WHERE ResourceID = 20", 1 },
                { "SELECT count(*) FROM RelCommentResource WHERE ResourceID = 20", 1 } } },
        { "UPDATE Scenarios SET ScenarioID = 40 WHERE ScenarioID = 1",
            { { "SELECT count(*) FROM RelScenarioActivity WHERE ScenarioID = 40", 2 } } },
        { "UPDATE Keywords SET KeywordID = 50 WHERE KeywordID = 1",
            { { "SELECT count(*) FROM RelKeywordResource WHERE KeywordID = 50", 1 } } },
        { "UPDATE Euretirio SET EuretirioID = 60 WHERE EuretirioID = 1",
            { { "SELECT count(*) FROM RelEuretirioResource WHERE EuretirioID = 60", 1 } } },
        { "UPDATE Comments SET CommentID = 70 WHERE CommentID = 1",
            { { "SELECT count(*) FROM RelCommentResource WHERE CommentID = 70", 1 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_EQ(errorOf(QString::fromUtf8(c.sql)), 0);
        for (const auto &[query, count] : c.checks)
            EXPECT_EQ(scalar(QString::fromUtf8(query)).toInt(), count) << query;
    }
    // Changing keys moves the links along but must neither add nor remove a row.
    EXPECT_EQ(counts(), baseline);
}

// Every field of every table, by the field's kind: no zero-length strings anywhere, at most 255
// characters in Text, Null wherever the field is not required.
TEST_F(SeededContent, FieldRulesHoldForEveryField)
{
    for (const ExpectedTable &table : expectedTables()) {
        for (const QString &column : table.columns) {
            const QStringList spec = column.split(QLatin1Char(' '));
            const QString field = spec.at(0);
            const QString kind = spec.at(1);
            // Automatic keys number themselves and have no rule of their own to try here.
            if (spec.contains(QLatin1String("auto")))
                continue;
            const bool required = spec.contains(QLatin1String("req"));
            const QString qualified = table.name + QLatin1Char('.') + field;
            SCOPED_TRACE(qualified.toStdString());
            // Changes only the row with the lowest row id. The table must hold a row, otherwise
            // the statement would touch nothing and report success for a value that ought to be
            // refused. The seeded rows and the four source types see to that for each table.
            const QString update
                = QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = (SELECT min(rowid) FROM \"%1\")")
                      .arg(table.name, field);
            // Tries one value and returns the error number, or 0 if it was stored. In passing it
            // checks that the message names the field as Table.Field, for instance Places.Place.
            const auto refusal = [&](const QVariant &value) {
                const auto error = db->execute(update, { value });
                if (!error)
                    return 0;
                EXPECT_TRUE(error->description.contains(qualified)) << error->description.toStdString();
                return error->number;
            };
            // Applies to Text and Memo alike. A zero-length string has an error of its own and is
            // not treated as Null, not even in a field where Null is allowed.
            if (kind != QLatin1String("L")) {
                EXPECT_EQ(refusal(QStringLiteral("")), dberr::ZeroLengthString);
            }
            if (kind == QLatin1String("T")) {
                // The limit counts characters and not bytes: 255 Greek letters take 510 bytes in
                // UTF-8 and must still fit, while one more is refused. The accepted value stays in
                // the row, which does no harm because the later checks do not read the old
                // content.
                EXPECT_EQ(refusal(QString(256, QChar(0x3B1))), dberr::FieldTooSmall);
                EXPECT_EQ(refusal(QString(255, QChar(0x3C9))), 0);
            }
            if (kind == QLatin1String("M")) {
                // A Memo has no limit of 255; this value is far beyond it.
                EXPECT_EQ(refusal(QString(70000, QChar(0x3B5))), 0);
            }
            // Comes last because an accepted Null replaces the value. For the two-field keys the
            // required flag matters in particular, since SQLite by itself would allow Null in such
            // a key unless the field is declared NOT NULL.
            if (required)
                EXPECT_EQ(refusal(QVariant()), dberr::FieldRequired);
            else
                EXPECT_EQ(refusal(QVariant()), 0);
        }
    }
}

} // namespace
