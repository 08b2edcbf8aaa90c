// The resource search without its window: the statement and its bound values, the change rule of
// the filters, the types' clearing rule, the filter lists, the result rows and their order.

#include "platform/database/database.h"
#include "platform/database/greek_text.h"
#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/search/resource_search.h"
#include "viewer/shell/mod_global.h"

#include <gtest/gtest.h>

namespace {

using gstest::Resource;

// An empty filter set gives the plain listing: nothing to bind and no condition. The keyword table
// is left out too, because joining it without a keyword would tie the listing to the keyword
// links.
TEST(ResourceSearchStatement, WithoutFiltersItHasNoCondition)
{
    const SearchStatement statement = resourceSearchStatement({}, SearchTypeRule::PictorialIncludesMixed);
    EXPECT_FALSE(statement.sql.contains(QLatin1String("WHERE")));
    EXPECT_FALSE(statement.sql.contains(QLatin1String("RelKeywordResource")));
    EXPECT_TRUE(statement.parameters.isEmpty());
}

// All six filters are set at once, so the statement must carry six question marks and six values.
// Both text values hold apostrophes, which makes any value pasted into the text visible.
TEST(ResourceSearchStatement, EveryValueIsBoundAndNeverWrittenIntoTheText)
{
    ResourceSearchFilters filters;
    filters.keyword = 7;
    filters.time = 3;
    filters.place = 4;
    // Type 2 stands for one value only. Type 1 would bind both 1 and 6 under this rule, and the
    // count below would be seven instead of six.
    filters.type = 2;
    filters.author = QStringLiteral("Ο' Ηρόδοτος");
    filters.museum = QStringLiteral("x' OR '1'='1");
    const SearchStatement statement
        = resourceSearchStatement(filters, SearchTypeRule::PictorialIncludesMixed);
    EXPECT_TRUE(statement.sql.contains(QLatin1String("INNER JOIN RelKeywordResource")));
    // This also forbids quoted constants in the statement's own text: a single apostrophe anywhere
    // fails the check, whether or not it came from a filter.
    EXPECT_FALSE(statement.sql.contains(QLatin1Char('\'')));
    EXPECT_EQ(statement.sql.count(QLatin1Char('?')), 6);
    // Values are matched to question marks by position, so this order is part of the contract:
    // keyword, time, place, type, author, museum. Moving a condition in the text without moving
    // its value would compare a column with the wrong filter.
    EXPECT_EQ(statement.parameters,
        (QVariantList { 7, 3, 4, 2, QStringLiteral("Ο' Ηρόδοτος"), QStringLiteral("x' OR '1'='1") }));
}

// The rule widens type 1 alone. With PictorialIncludesMixed it binds 1 and 6, with Exact just 1;
// type 5 binds one value even under the wider rule.
TEST(ResourceSearchStatement, ThePictorialTypeTakesInTheMixedOnlyUnderTheViewersRule)
{
    ResourceSearchFilters filters;
    filters.type = 1;
    EXPECT_EQ(resourceSearchStatement(filters, SearchTypeRule::PictorialIncludesMixed).parameters,
        (QVariantList { 1, 6 }));
    EXPECT_EQ(resourceSearchStatement(filters, SearchTypeRule::Exact).parameters, QVariantList { 1 });
    filters.type = 5;
    EXPECT_EQ(resourceSearchStatement(filters, SearchTypeRule::PictorialIncludesMixed).parameters,
        QVariantList { 5 });
}

// The choose calls answer whether the value differs from the last one their list acted on, and
// they store it in the filters. A caller searches on true and does nothing on false, so picking
// the same entry twice costs one search.
TEST(ResourceSearchCriteria, AListSearchesOnlyWhenItsValueReallyChanges)
{
    ResourceSearchCriteria criteria;
    criteria.reset();
    // The number lists have acted on no value yet: their first value, 0 included, is a change.
    EXPECT_TRUE(criteria.chooseNumber(SearchFilterList::Place, 0));
    EXPECT_FALSE(criteria.chooseNumber(SearchFilterList::Place, 0));
    EXPECT_TRUE(criteria.chooseNumber(SearchFilterList::Place, 3));
    EXPECT_EQ(criteria.filters().place, 3);
    EXPECT_FALSE(criteria.chooseNumber(SearchFilterList::Place, 3));
    EXPECT_TRUE(criteria.chooseNumber(SearchFilterList::Place, 0));
    EXPECT_EQ(criteria.filters().place, 0);
    // The text lists have acted on empty text.
    EXPECT_FALSE(criteria.chooseText(SearchFilterList::Author, QString()));
    EXPECT_TRUE(criteria.chooseText(SearchFilterList::Author, QStringLiteral("Παυσανίας")));
    EXPECT_FALSE(criteria.chooseText(SearchFilterList::Author, QStringLiteral("Παυσανίας")));
    EXPECT_EQ(criteria.filters().author, QStringLiteral("Παυσανίας"));
    // Each list keeps its own last value.
    EXPECT_TRUE(criteria.chooseNumber(SearchFilterList::Time, 3));
    // The author list still holds this very name. A last value shared between the text lists would
    // make this call return false.
    EXPECT_TRUE(criteria.chooseText(SearchFilterList::Museum, QStringLiteral("Παυσανίας")));
    criteria.reset();
    EXPECT_EQ(criteria.filters(), ResourceSearchFilters());
    // Time was already 3 before the reset. That it counts as a change again shows that reset
    // forgets the last values acted on as well as the filters themselves.
    EXPECT_TRUE(criteria.chooseNumber(SearchFilterList::Time, 3));
}

// Type 1 drops the author, type 2 the museum and type 5 both. Type 0, which means no type chosen,
// and the mixed type 6 leave both filters alone.
TEST(ResourceSearchCriteria, EachTypeClearsTheFiltersThatDoNotApplyToIt)
{
    struct Case
    {
        int type;
        bool author;
        bool museum;
    };
    const Case cases[] = { { 0, false, false }, { 1, true, false }, { 2, false, true }, { 5, true, true },
        { 6, false, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const SearchTypeClears clears = filtersClearedByType(c.type);
        EXPECT_EQ(clears.author, c.author);
        EXPECT_EQ(clears.museum, c.museum);
    }
}

// A row of type 2 shows its book, the other types in the table show their caption. The icon
// depends on the type and, for type 2 alone, on the book title as well.
TEST(ResourceSearchRows, TextAndIconFollowTheType)
{
    struct Case
    {
        int type;
        const char *book;
        const char *caption;
        const char *text;
        const char *icon;
    };
    // The inscription icon needs the full phrase "Inscriptiones Graecae", in any mix of case and
    // at any place in the title. "Inscriptiones Graeca" lacks the last letter and stays an
    // ordinary text. Type 3 has no icon, so its key is empty.
    const Case cases[] = {
        { 1, "Βιβλίο", "Αμφορέας", "Αμφορέας", "agio" },
        { 6, "Βιβλίο", "Κούρος", "Κούρος", "agio" },
        { 5, "Βιβλίο", "Χάρτης", "Χάρτης", "xartis" },
        { 2, "Ηρόδοτος", "Επιγραφή", "Ηρόδοτος", "keimeno" },
        { 2, "INSCRIPTIONES graecae IV 1", "", "INSCRIPTIONES graecae IV 1", "epigrafi" },
        { 2, "Συλλογή Inscriptiones Graecae", "", "Συλλογή Inscriptiones Graecae", "epigrafi" },
        { 2, "Inscriptiones Graeca", "", "Inscriptiones Graeca", "keimeno" },
        { 3, "", "Τρίτος", "Τρίτος", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString book = QString::fromUtf8(c.book);
        EXPECT_EQ(resourceRowText(c.type, book, QString::fromUtf8(c.caption)), QString::fromUtf8(c.text));
        EXPECT_EQ(resourceIconKey(c.type, book), QString::fromLatin1(c.icon));
    }
}

// Both helpers work on modGlobal::ContentDatabase, the same connection that the rows added by a
// test go into, and put real statements through the database instead of inspecting their text.
class ResourceSearchQueryTest : public gstest::GlossarySearchTest
{
protected:
    // Returns the ids in the order the database delivered them, so a test can check the sorting
    // and the selection in one comparison. A failed search is recorded as a test failure with the
    // database's message and gives an empty list. EXPECT is used because the fatal ASSERT macros
    // cannot stand in a function that returns a value.
    std::vector<int> search(
        const ResourceSearchFilters &filters, SearchTypeRule rule = SearchTypeRule::PictorialIncludesMixed)
    {
        std::vector<int> ids;
        platform::DbError error;
        const auto rows
            = runResourceSearch(*modGlobal::ContentDatabase, resourceSearchStatement(filters, rule), &error);
        EXPECT_TRUE(rows.has_value()) << qPrintable(error.description);
        if (rows) {
            for (const ResourceSearchRow &row : *rows)
                ids.push_back(row.resourceId);
        }
        return ids;
    }

    // Gives the texts as a combo box would show them.
    QStringList entries(SearchFilterList list, SearchTypeRule rule = SearchTypeRule::PictorialIncludesMixed)
    {
        QStringList texts;
        auto read = readSearchFilterEntries(*modGlobal::ContentDatabase, list, rule);
        EXPECT_TRUE(read.has_value());
        if (read) {
            // The reader delivers only what the database holds. The empty entry, which stands for
            // no filter, is added here before sorting, so the tests also see that it sorts to the
            // front.
            read->append(SearchFilterEntry());
            sortSearchFilterEntries(*read);
            for (const SearchFilterEntry &entry : *read)
                texts << entry.text;
        }
        return texts;
    }
};

// The rows are added in nearly the reverse of the expected order, so insertion order cannot pass
// for sorting. Types run 1, 2, 5, 6. Comparing bare character codes would put "Όστρακο" before
// "αμφορέας" and "ΗΡΟΔΟΤΟΣ" before "άγνωστος", since Greek capitals have lower codes than small
// letters; the expected order ignores case and accents.
TEST_F(ResourceSearchQueryTest, EverythingIsListedByTypeThenBookThenCaptionInGreekOrder)
{
    const int map = addResource({ 5, {}, QStringLiteral("Χάρτης") });
    const int mixed = addResource({ 6, {}, QStringLiteral("Βωμός") });
    const int textB = addResource({ 2, QStringLiteral("ΗΡΟΔΟΤΟΣ") });
    const int textA = addResource({ 2, QStringLiteral("άγνωστος συγγραφέας") });
    const int picture2 = addResource({ 1, {}, QStringLiteral("Όστρακο") });
    const int picture1 = addResource({ 1, {}, QStringLiteral("αμφορέας") });
    // A missing book sorts ahead of the written ones within its type, and must not drop the row
    // from the listing.
    const int nullBook = addResource({ 2, QVariant() });
    EXPECT_EQ(search({}), (std::vector<int> { picture1, picture2, nullBook, textA, textB, map, mixed }));
}

// Three resources cover the combinations: both filters met, only the keyword, only the place.
TEST_F(ResourceSearchQueryTest, KeywordAndPlaceTogetherListOnlyResourcesThatMeetBoth)
{
    const int athens = addPlace(QStringLiteral("Αθήνα"));
    const int inBoth = addResource({ 1, {}, QStringLiteral("Α"), {}, {}, athens });
    const int keywordOnly = addResource({ 1, {}, QStringLiteral("Β") });
    const int placeOnly = addResource({ 1, {}, QStringLiteral("Γ"), {}, {}, athens });
    const int keyword = addKeyword(QStringLiteral("Τυραννίδα"), { inBoth, keywordOnly });
    ResourceSearchFilters filters;
    filters.keyword = keyword;
    EXPECT_EQ(search(filters), (std::vector<int> { inBoth, keywordOnly }));
    filters.place = athens;
    EXPECT_EQ(search(filters), std::vector<int> { inBoth });
    // Zero unsets the filter; it does not look for a keyword numbered 0. The resource without any
    // keyword comes back into the list.
    filters.keyword = 0;
    EXPECT_EQ(search(filters), (std::vector<int> { inBoth, placeOnly }));
}

TEST_F(ResourceSearchQueryTest, ThePictorialTypeFindsMixedResourcesTooInTheViewerOnly)
{
    const int picture = addResource({ 1, {}, QStringLiteral("Α") });
    const int mixed = addResource({ 6, {}, QStringLiteral("Β") });
    addResource({ 2, QStringLiteral("Γ") });
    ResourceSearchFilters filters;
    filters.type = 1;
    EXPECT_EQ(search(filters), (std::vector<int> { picture, mixed }));
    EXPECT_EQ(search(filters, SearchTypeRule::Exact), std::vector<int> { picture });
    // Under the exact rule the mixed type is a choice of its own and brings no pictorial resources
    // with it.
    filters.type = 6;
    EXPECT_EQ(search(filters, SearchTypeRule::Exact), std::vector<int> { mixed });
}

// Each decoy is a name that a careless comparison would also accept: one with the apostrophe
// dropped, and two that match if % or _ act as wildcards, as "Μουσείο 100%" would then match
// "Μουσείο 1000".
TEST_F(ResourceSearchQueryTest, AuthorsAndMuseumsWithQuotesOrPatternCharactersAreFoundAsTheyStand)
{
    struct Case
    {
        QString name;
        QString decoy;
    };
    const Case cases[] = {
        { QStringLiteral("Ο Αθηναίος τ' Αθηνών"), QStringLiteral("Ο Αθηναίος τ Αθηνών") },
        { QStringLiteral("Μουσείο 100%"), QStringLiteral("Μουσείο 1000") },
        { QStringLiteral("Μουσείο_Κορίνθου"), QStringLiteral("Μουσείο Κορίνθου") },
    };
    // Rows of earlier passes stay in the database. They do no harm, because no name or decoy is
    // repeated between the cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        const int byAuthor = addResource({ 2, QStringLiteral("Β"), {}, c.name });
        addResource({ 2, QStringLiteral("Β"), {}, c.decoy });
        const int byMuseum = addResource({ 1, {}, QStringLiteral("Μ"), {}, c.name });
        addResource({ 1, {}, QStringLiteral("Μ"), {}, c.decoy });
        ResourceSearchFilters filters;
        filters.author = c.name;
        EXPECT_EQ(search(filters), std::vector<int> { byAuthor });
        // The author must go before the museum is tried: no single row has both, so the two
        // filters together would find nothing.
        filters.author.clear();
        filters.museum = c.name;
        EXPECT_EQ(search(filters), std::vector<int> { byMuseum });
    }
}

// The author list and the author filter must agree on which spellings are equal. If the list
// merged spellings that the filter kept apart, some resources could not be reached through their
// entry.
TEST_F(ResourceSearchQueryTest, AuthorsDifferingOnlyInCaseOrAccentsAreOneEntryThatFindsThemAll)
{
    const int lower = addResource({ 2, QStringLiteral("Α"), {}, QStringLiteral("Παυσανίας") });
    const int capitals = addResource({ 2, QStringLiteral("Β"), {}, QStringLiteral("ΠΑΥΣΑΝΙΑΣ") });
    addResource({ 2, QStringLiteral("Γ"), {}, QStringLiteral("Πλούταρχος") });
    const QStringList authors = entries(SearchFilterList::Author);
    ASSERT_EQ(authors.size(), 3); // the empty entry and two names
    EXPECT_TRUE(authors[0].isEmpty());
    // Which of the two spellings stands for the pair is left open, so only the folded forms are
    // compared.
    EXPECT_EQ(platform::foldGreek(authors[1]), platform::foldGreek(QStringLiteral("Παυσανίας")));
    EXPECT_EQ(authors[2], QStringLiteral("Πλούταρχος"));

    ResourceSearchFilters filters;
    // A third spelling, without capitals or accent, finds both rows. They come in the order of
    // their books, Α before Β.
    filters.author = QStringLiteral("παυσανιας");
    EXPECT_EQ(search(filters), (std::vector<int> { lower, capitals }));
}

TEST_F(ResourceSearchQueryTest, FilterListsHoldTheirRowsSortedWithTheEmptyEntryFirst)
{
    addPlace(QStringLiteral("Σικυών"));
    addPlace(QStringLiteral("Άργος"));
    addResource(
        { 2, QStringLiteral("Α"), {}, QStringLiteral("Ηρόδοτος"), QStringLiteral("Μουσείο Κορίνθου") });
    // Null author and museum must add no entry of their own; otherwise the lists below would show
    // a second blank line.
    addResource({ 2, QStringLiteral("Β"), {}, QVariant(), QVariant() });
    // The test adds only two places. Κόρινθος, like the one period checked next, is already in the
    // fixture's database.
    EXPECT_EQ(entries(SearchFilterList::Place),
        (QStringList {
            QString(), QStringLiteral("Άργος"), QStringLiteral("Κόρινθος"), QStringLiteral("Σικυών") }));
    EXPECT_EQ(entries(SearchFilterList::Time), (QStringList { QString(), QStringLiteral("Αρχαϊκή") }));
    // With no keywords in the database the list still has its empty entry.
    EXPECT_EQ(entries(SearchFilterList::Keyword), QStringList { QString() });
    EXPECT_EQ(entries(SearchFilterList::Author), (QStringList { QString(), QStringLiteral("Ηρόδοτος") }));
    EXPECT_EQ(
        entries(SearchFilterList::Museum), (QStringList { QString(), QStringLiteral("Μουσείο Κορίνθου") }));

    // The viewer's type list leaves out the mixed type; the authoring program's offers all four.
    auto types = readSearchFilterEntries(
        *modGlobal::ContentDatabase, SearchFilterList::ResType, SearchTypeRule::PictorialIncludesMixed);
    ASSERT_TRUE(types.has_value());
    QList<int> numbers;
    for (const SearchFilterEntry &entry : *types)
        numbers << entry.number;
    // The reader's own order is not checked here, only which types it delivers, so the numbers are
    // sorted first.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int> { 1, 2, 5 }));
    EXPECT_EQ(
        readSearchFilterEntries(*modGlobal::ContentDatabase, SearchFilterList::ResType, SearchTypeRule::Exact)
            ->size(),
        4);
}

// The resource added first means that an empty result would be wrong in any case. Closing the
// connection keeps the object, so the search gets a valid reference to a database that cannot
// answer.
TEST_F(ResourceSearchQueryTest, AFailingSearchIsAFailureNotAnEmptyResult)
{
    addResource({ 2, QStringLiteral("Α") });
    modGlobal::ContentDatabase->close();
    platform::DbError error;
    EXPECT_FALSE(runResourceSearch(
        *modGlobal::ContentDatabase, resourceSearchStatement({}, SearchTypeRule::Exact), &error)
                     .has_value());
    // The caller tells a failure from a search that found nothing by the missing value, and the
    // reason arrives through the error argument.
    EXPECT_NE(error.number, 0);
}

} // namespace
