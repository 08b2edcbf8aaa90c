// The resource search's index against the plain statement: on a generated database, every
// combination of filters under both type rules lists the same resources in the same order as the
// statement ordered by type, Book, Caption and ResourceID with the Greek collation; the author and
// museum lists are those that the database gives.

#include "platform/database/database.h"
#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/search/resource_search_index.h"
#include "viewer/shell/mod_global.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <random>

namespace {

using gstest::Resource;

// Puts the same question to the database and to the index and brings both answers into one form, a
// list of resource ids, so that content and order can be compared in one step.
class ResourceSearchIndexTest : public gstest::GlossarySearchTest
{
protected:
    // The expected answer. The search's own statement gets the full sort order appended;
    // ResourceID comes last so that rows equal in type, Book and Caption still have exactly one
    // valid order.
    std::vector<int> statementIds(const ResourceSearchFilters &filters, SearchTypeRule rule)
    {
        const SearchStatement statement = resourceSearchStatement(filters, rule);
        std::vector<int> ids;
        const auto failed = modGlobal::ContentDatabase->forEachRow(statement.sql
                + QStringLiteral(" ORDER BY Resources.ResTypeID, Resources.Book COLLATE GREEK, "
                                 "Resources.Caption COLLATE GREEK, Resources.ResourceID"),
            statement.parameters, [&](const platform::QueryRow &row) { ids.push_back(int(row.integer(0))); });
        EXPECT_FALSE(failed);
        return ids;
    }

    // The index answers with positions in its own order, and each is turned into its resource id
    // before the comparison.
    static std::vector<int> indexIds(
        const ResourceSearchIndex &index, const ResourceSearchFilters &filters, SearchTypeRule rule)
    {
        std::vector<int> ids;
        for (int position : index.find(filters, rule))
            ids.push_back(index.resourceId(position));
        return ids;
    }

    static QStringList texts(const QList<SearchFilterEntry> &entries)
    {
        QStringList list;
        for (const SearchFilterEntry &entry : entries)
            list << entry.text;
        return list;
    }

    // Reading the database and building the index are two steps: the source is read first and then
    // moved into the build. A failed read is reported here and gives null, so callers assert on
    // the result.
    std::shared_ptr<const ResourceSearchIndex> buildIndex()
    {
        auto source = ResourceSearchSource::read(*modGlobal::ContentDatabase);
        EXPECT_TRUE(source.has_value());
        return source ? ResourceSearchIndex::build(std::move(*source)) : nullptr;
    }
};

TEST_F(ResourceSearchIndexTest, EveryFilterCombinationListsWhatTheStatementListsInItsOrder)
{
    // Texts that tie once folded (case, accents, final sigma), a missing text, and characters on
    // both sides of the surrogates, whose order the collation takes by code point.
    const QVariant bookTexts[] = { QStringLiteral("Αμφορέας"), QStringLiteral("ΑΜΦΟΡΕΑΣ"),
        QStringLiteral("αμφορεας"), QStringLiteral("Ἀμφορεύς"), QStringLiteral("Inscriptiones Graecae II"),
        QStringLiteral("inscriptiones graecae ii"), QStringLiteral("Ζεύς"), QStringLiteral("ζευσ"),
        QStringLiteral("β"), QStringLiteral("Β 2"), QString::fromUcs4(U"\U0001F3FA αγγείο"),
        QString::fromUtf16(u"\uE000 αγγείο"), QString::fromUtf16(u"\uFFFD"), QVariant() };
    // Null stands here twice, so about a quarter of the rows have no author and as many no museum.
    // Two names also occur in capitals without accents and must match the same filter as their
    // other spelling.
    const QVariant people[] = { QStringLiteral("Παυσανίας"), QStringLiteral("ΠΑΥΣΑΝΙΑΣ"),
        QStringLiteral("Ο' Ηρόδοτος"), QStringLiteral("Εθνικό Μουσείο"), QStringLiteral("ΕΘΝΙΚΟ ΜΟΥΣΕΙΟ"),
        QStringLiteral("Μουσείο 100%"), QVariant(), QVariant() };
    const int places[] = { 1, addPlace(QStringLiteral("Αθήνα")), addPlace(QStringLiteral("Σπάρτη")) };
    const int periods[] = { 1, addPeriod(QStringLiteral("Κλασική")) };
    const int types[] = { 1, 2, 5, 6 };

    // A fixed seed gives the same rows on every run with the same standard library, so a failing
    // combination can be reproduced.
    std::mt19937 random(20240613);
    const auto pick = [&random](const auto &values) {
        // Both bounds of the distribution are inclusive, hence the size minus one.
        return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(random)];
    };
    QList<int> ids;
    for (int i = 0; i < 160; ++i) {
        Resource resource;
        resource.type = pick(types);
        resource.book = pick(bookTexts);
        resource.caption = pick(bookTexts);
        resource.author = pick(people);
        resource.museum = pick(people);
        resource.place = pick(places);
        resource.time = pick(periods);
        ids << addResource(resource);
    }
    QList<int> first, second;
    for (int i = 0; i < ids.size(); ++i) {
        // The two keywords overlap on purpose. Row 0 gets both, row 1 only the second, row 3 only
        // the first and row 2 neither; of the 160 rows 54 have the first and 64 the second. A
        // third keyword is attached to no row.
        if (i % 3 == 0)
            first << ids[i];
        if (i % 5 < 2)
            second << ids[i];
    }
    const int keywords[] = { 0, addKeyword(QStringLiteral("Πόλεμος"), first),
        addKeyword(QStringLiteral("Ειρήνη"), second), addKeyword(QStringLiteral("Κενή"), {}) };

    const auto index = buildIndex();
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), ids.size());

    // Filter values: unset, values that occur (written in other case and accents as well), and
    // values that do not.
    const int placeFilters[] = { 0, places[1], 9999 };
    const int periodFilters[] = { 0, periods[1] };
    // Type 3 is given to no row and must find nothing. Type 1 is where the two rules can part,
    // since one of them lets mixed resources in as well.
    const int typeFilters[] = { 0, 1, 2, 5, 6, 3 };
    // The apostrophe would end a plain SQL text literal, so this name also tests how the value
    // gets into the statement.
    const QString authorFilters[] = { QString(), QStringLiteral("παυσανιας"), QStringLiteral("Ο' Ηρόδοτος"),
        QStringLiteral("Πλούταρχος") };
    const QString museumFilters[]
        = { QString(), QStringLiteral("Εθνικό μουσείο"), QStringLiteral("Μουσείο 1000") };
    int compared = 0;
    int nonEmpty = 0;
    for (SearchTypeRule rule : { SearchTypeRule::PictorialIncludesMixed, SearchTypeRule::Exact })
        for (int place : placeFilters)
            for (int time : periodFilters)
                for (int keyword : keywords)
                    for (int type : typeFilters)
                        for (const QString &author : authorFilters)
                            for (const QString &museum : museumFilters) {
                                // The members are filled by position, so the order here has to
                                // follow the order in which the struct declares them.
                                const ResourceSearchFilters filters { place, time, keyword, type, author,
                                    museum };
                                const std::vector<int> expected = statementIds(filters, rule);
                                // Stops at the first difference and prints the whole combination,
                                // instead of repeating one fault over thousands of rounds.
                                ASSERT_EQ(indexIds(*index, filters, rule), expected)
                                    << "place " << place << ", period " << time << ", keyword " << keyword
                                    << ", type " << type << ", author " << qPrintable(author) << ", museum "
                                    << qPrintable(museum) << ", rule " << int(rule);
                                ++compared;
                                nonEmpty += expected.empty() ? 0 : 1;
                            }
    // The product is 3456 combinations, one factor for each loop from the rule inwards. A value
    // added to a filter array must be added here too. The next check then asks for more than 432
    // answers with at least one row.
    EXPECT_EQ(compared, 2 * 3 * 2 * 4 * 6 * 4 * 3);
    EXPECT_GT(nonEmpty, compared / 8); // the database answers enough combinations to tell

    // The rows carry their texts (a missing one empty) and are found by their id.
    for (int position = 0; position < index->size(); ++position) {
        const int id = index->resourceId(position);
        // positionOf must be the inverse of resourceId for each row; for an id that is not in the
        // index it gives -1, as checked after the loop.
        EXPECT_EQ(index->positionOf(id), position);
        auto row = modGlobal::ContentDatabase->openRecordset(
            QStringLiteral("SELECT ResTypeID, Book, Caption FROM Resources WHERE ResourceID = ?"), { id },
            platform::RecordsetType::Snapshot);
        ASSERT_TRUE(row && !row->eof());
        EXPECT_EQ(index->type(position), row->value(QStringLiteral("ResTypeID")).toInt());
        // A Null read from the database turns into empty text here, which is how the index holds a
        // missing Book or Caption.
        EXPECT_EQ(index->book(position), row->value(QStringLiteral("Book")).toString());
        EXPECT_EQ(index->caption(position), row->value(QStringLiteral("Caption")).toString());
    }
    EXPECT_EQ(index->positionOf(9999), -1);

    // The author and museum lists are what the database lists, value for value.
    for (SearchFilterList list : { SearchFilterList::Author, SearchFilterList::Museum }) {
        auto read = readSearchFilterEntries(*modGlobal::ContentDatabase, list, SearchTypeRule::Exact);
        ASSERT_TRUE(read.has_value());
        // The entries are sorted in a step of their own after the read. Without it the comparison
        // with the index's lists, which is sensitive to order, could fail on equal contents.
        sortSearchFilterEntries(*read);
        EXPECT_EQ(
            texts(list == SearchFilterList::Author ? index->authors() : index->museums()), texts(*read));
    }
}

TEST_F(ResourceSearchIndexTest, AnEmptyDatabaseFindsNothingAndAnUnreadableOneIsNoIndex)
{
    // A database without resources still yields an index, one that finds nothing. Null is kept for
    // a database that could not be read.
    const auto empty = buildIndex();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->find({}, SearchTypeRule::Exact).empty());
    EXPECT_TRUE(empty->authors().isEmpty());

    ResourceSearchIndexBuild build;
    addResource({ 2, QStringLiteral("Α") });
    build.start(modGlobal::ContentDatabase.get());
    // The build remembers which connection it was started for, so its index can be matched to the
    // open database.
    EXPECT_EQ(build.connectionSerial(), modGlobal::ContentDatabase->serial());
    ASSERT_TRUE(build.index());
    EXPECT_EQ(build.index()->size(), 1);

    // The object stays but its connection is closed, so the read fails and fills in the error.
    // Starting the build on it must drop the index of the earlier start, not leave it standing.
    // Starting with no database at all gives null too, with serial 0.
    modGlobal::ContentDatabase->close();
    platform::DbError error;
    EXPECT_FALSE(ResourceSearchSource::read(*modGlobal::ContentDatabase, &error).has_value());
    EXPECT_NE(error.number, 0);
    build.start(modGlobal::ContentDatabase.get());
    EXPECT_EQ(build.index(), nullptr);
    build.start(nullptr);
    EXPECT_EQ(build.index(), nullptr);
    EXPECT_EQ(build.connectionSerial(), 0u);
}

// A program that opens its database again for each search window: the index built from the file is
// taken again while the file is the same and unchanged, and built anew after any write to it, one
// that keeps the file's size included, and for another file in its place.
TEST_F(ResourceSearchIndexTest, AnIndexIsTakenAgainOnlyForTheSameUnchangedFile)
{
    const int first = addResource({ 1, {}, QStringLiteral("Κούρος") });
    const QString path = modGlobal::ContentDatabase->name();
    const auto reopen = [&path] {
        // The old connection has to be gone before the file is opened again, because both open it
        // exclusively.
        modGlobal::ContentDatabase.reset();
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Exclusive);
        ASSERT_TRUE(modGlobal::ContentDatabase);
    };
    ResourceSearchIndexBuild build;
    build.start(modGlobal::ContentDatabase.get());
    const auto built = build.index();
    ASSERT_TRUE(built);
    // The build gives up its index before the file is opened again. The next start must still come
    // back with the very same object, which the comparison of pointers shows, although the
    // connection is a new one.
    build.clear();

    reopen();
    build.start(modGlobal::ContentDatabase.get());
    EXPECT_EQ(build.connectionSerial(), modGlobal::ContentDatabase->serial());
    EXPECT_EQ(build.index(), built);

    struct Change
    {
        const char *what;
        std::function<void()> make;
        QString caption;
        int size;
    };
    // The changes build on one another: the second adds to the file that the first left, and the
    // third copies the result, so its size stays 2.
    const std::vector<Change> changes {
        { "a caption of the same length",
            [&] {
                // Κούρος and Κρόνος both have six letters of two bytes each in UTF-8. The text
                // keeps its length, so the file's size alone cannot reveal this write.
                exec(QStringLiteral("UPDATE Resources SET Caption = 'Κρόνος' WHERE ResourceID = ?"),
                    { first });
            },
            QStringLiteral("Κρόνος"), 1 },
        { "a row added",
            [&] {
                // With equal type and no Book the Caption decides, and Αμφορέας sorts before
                // Κρόνος. The new row therefore becomes position 0, which is the one checked
                // below.
                addResource({ 1, {}, QStringLiteral("Αμφορέας") });
            },
            QStringLiteral("Αμφορέας"), 2 },
        { "a copy of the file in its place",
            [&] {
                // The connection is closed first so that the file can be copied and removed. The
                // copy has the same contents, so only the file itself is different, and that must
                // be enough for a new index.
                modGlobal::ContentDatabase.reset();
                const QString copy = path + QStringLiteral(".copy");
                ASSERT_TRUE(QFile::copy(path, copy));
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QFile::rename(copy, path));
            },
            QStringLiteral("Αμφορέας"), 2 },
    };
    auto previous = built;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        reopen();
        build.start(modGlobal::ContentDatabase.get());
        const auto index = build.index();
        ASSERT_TRUE(index);
        // previous still holds the earlier index, so its memory cannot have been used again and
        // different pointers really mean a new index.
        EXPECT_NE(index, previous);
        ASSERT_EQ(index->size(), change.size);
        EXPECT_EQ(index->caption(0), change.caption);
        previous = index;
    }
    // Unchanged since: taken again.
    reopen();
    // Nothing was written since the last build. A new connection to the same file is no reason to
    // build again.
    build.start(modGlobal::ContentDatabase.get());
    EXPECT_EQ(build.index(), previous);
}

} // namespace
