// The glossary's reading and searching without its window: tab arrangements, section lists, entry
// look-ups by id and by term, and the two searches of the term list.

#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/glossary_artwork.h"
#include "viewer/presentation/glossary_book.h"
#include "viewer/shell/mod_global.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <vector>

#include <gtest/gtest.h>

namespace {

using gstest::Entry;

class GlossaryBookTest : public gstest::GlossarySearchTest
{
protected:
    GlossaryBook book() const { return GlossaryBook(modGlobal::ContentDatabase.get()); }

    QStringList termsOf(GlossarySection section)
    {
        QStringList terms;
        const auto items = book().sectionItems(section);
        EXPECT_TRUE(items.has_value());
        if (items) {
            for (const GlossaryListItem &item : *items)
                terms << item.term;
        }
        return terms;
    }
};

struct ArrangementCase
{
    GlossarySection section;
    std::array<bool, 4> left;
    std::array<bool, 4> right;
    const char *picture;
};

TEST(GlossaryTabs, EachSectionEnablesExactlyTheTabsItsPictureDraws)
{
    const ArrangementCase cases[] = {
        { GlossarySection::TitlePage, { false, false, false, false }, { true, true, true, true }, "" },
        { GlossarySection::Notions, { true, false, false, false }, { false, true, true, true }, "EYR_2" },
        { GlossarySection::People, { true, true, false, false }, { false, false, true, true }, "EYR_3" },
        { GlossarySection::Places, { true, true, true, false }, { false, false, false, true }, "EYR_4" },
        { GlossarySection::Alphabetical, { true, true, true, true }, { false, false, false, false },
            "EYR_5" },
    };
    for (const ArrangementCase &c : cases) {
        SCOPED_TRACE(int(c.section));
        const GlossaryTabArrangement arrangement = glossaryTabArrangement(c.section);
        EXPECT_EQ(arrangement.left, c.left);
        EXPECT_EQ(arrangement.right, c.right);
        EXPECT_EQ(glossarySectionPicture(c.section), QString::fromLatin1(c.picture));
    }
}

TEST(GlossaryTabs, ItemKeyAndTagCarryTheId)
{
    EXPECT_EQ(glossaryItemKey(17), QStringLiteral("17 EuretirioID"));
    EXPECT_EQ(glossaryItemTag(17), QStringLiteral("L17"));
    EXPECT_EQ(glossaryIdFromTag(QStringLiteral("L17")), 17);
    EXPECT_FALSE(glossaryIdFromTag(QStringLiteral("17")).has_value());
    EXPECT_FALSE(glossaryIdFromTag(QStringLiteral("Lx")).has_value());
    EXPECT_FALSE(glossaryIdFromTag(QString()).has_value());
}

struct PrefixCase
{
    const char *typed;
    int expected;
};

TEST(GlossaryListSearch, TypeAheadFindsTheFirstTermBeginningWithTheText)
{
    const QStringList terms { QStringLiteral("Αγορά"), QStringLiteral("Αθηνά"), QStringLiteral("Αθήνα"),
        QStringLiteral("ΔΙΟΛΚΟΣ"), QStringLiteral("Κύψελος"), QStringLiteral("Περίανδρος") };
    const PrefixCase cases[] = {
        { "α", 0 }, // lower case finds the capitalised term
        { "αθ", 1 }, // the first of two in list order
        { "ΑΘΗΝΑ", 1 }, // capitals without accents match either accent
        { "αθήνα", 1 }, // accents do not count: the first in list order wins
        { "διολκ", 3 },
        { "κυψελοσ", 4 }, // medial sigma typed for the final one
        { "κυψελος", 4 },
        { "πε", 5 },
        { "ω", -1 },
        { "", -1 },
    };
    for (const PrefixCase &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(findTermByPrefix(terms, QString::fromUtf8(c.typed)), c.expected);
    }
}

TEST(GlossaryListSearch, HotWordTermMatchesAsAWholeWordAtTheStart)
{
    const QStringList terms { QStringLiteral("Σόλωνας"), QStringLiteral("Σόλων ο νομοθέτης"),
        QStringLiteral("Σόλων"), QStringLiteral("Κλεισθένης") };
    const PrefixCase cases[] = {
        { "Σόλων", 1 }, // "Σόλωνας" is a longer word; the term followed by a blank is a whole word
        { "σολων", 1 },
        { "Σόλωνας", 0 },
        { "Κλεισθένης", 3 },
        { "Κλεισθ", -1 },
        { "Πεισίστρατος", -1 },
        { "", -1 },
    };
    for (const PrefixCase &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(findTermByWholeWord(terms, QString::fromUtf8(c.typed)), c.expected);
    }
}

TEST_F(GlossaryBookTest, SectionsListTheirOwnTypeAndTheAlphabeticalListsEveryEntry)
{
    addEntry({ 1, QStringLiteral("Περίανδρος") });
    addEntry({ 2, QStringLiteral("Ακροκόρινθος") });
    addEntry({ 3, QStringLiteral("Τυραννίδα") });
    addEntry({ 4, QStringLiteral("Άλλο είδος") }); // a type of no section
    addEntry({ 1, QStringLiteral("Κύψελος") });

    EXPECT_EQ(termsOf(GlossarySection::People),
        (QStringList { QStringLiteral("Κύψελος"), QStringLiteral("Περίανδρος") }));
    EXPECT_EQ(termsOf(GlossarySection::Places), QStringList { QStringLiteral("Ακροκόρινθος") });
    EXPECT_EQ(termsOf(GlossarySection::Notions), QStringList { QStringLiteral("Τυραννίδα") });
    EXPECT_EQ(termsOf(GlossarySection::Alphabetical),
        (QStringList { QStringLiteral("Ακροκόρινθος"), QStringLiteral("Άλλο είδος"),
            QStringLiteral("Κύψελος"), QStringLiteral("Περίανδρος"), QStringLiteral("Τυραννίδα") }));
}

TEST_F(GlossaryBookTest, AnEmptySectionIsAnEmptyList)
{
    addEntry({ 1, QStringLiteral("Περίανδρος") });
    const auto places = book().sectionItems(GlossarySection::Places);
    ASSERT_TRUE(places.has_value());
    EXPECT_TRUE(places->empty());
}

TEST_F(GlossaryBookTest, EqualTermsKeepTheOrderOfTheTableAndANullTermListsAsEmpty)
{
    const int first = addEntry({ 3, QStringLiteral("Δήμος") });
    addEntry({ 3, QStringLiteral("Άρχων") });
    const int second = addEntry({ 3, QStringLiteral("ΔΗΜΟΣ") });
    const int nameless = addEntry({ 3, QVariant() });

    const auto items = book().sectionItems(GlossarySection::Notions);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0].id, nameless);
    EXPECT_EQ((*items)[0].term, QString());
    EXPECT_EQ((*items)[2].id, first);
    EXPECT_EQ((*items)[3].id, second);
}

TEST_F(GlossaryBookTest, AnEntryIsReadWithNullsAsEmptyText)
{
    const int id
        = addEntry({ 2, QStringLiteral("Κόρινθος"), QVariant(), QVariant(), QStringLiteral("k.wav") });
    const auto entry = book().entryById(id);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->type, 2);
    EXPECT_EQ(entry->term, QStringLiteral("Κόρινθος"));
    EXPECT_TRUE(entry->explanation.isEmpty());
    EXPECT_TRUE(entry->picture.isEmpty());
    EXPECT_EQ(entry->sound, QStringLiteral("k.wav"));
    EXPECT_TRUE(entry->video.isEmpty());
    EXPECT_FALSE(book().entryById(id + 100).has_value());
}

TEST_F(GlossaryBookTest, TermsWithQuotesAndPatternCharactersAreLookedUpAsTheyStand)
{
    // Each term has a decoy that a pattern or a broken quote would also find.
    struct Pair
    {
        QString term;
        QString decoy;
    };
    const Pair pairs[] = {
        { QStringLiteral("Ο λόγος τ' Αθηναίου"), QStringLiteral("Ο λόγος τ Αθηναίου") },
        { QStringLiteral("100% καθαρό"), QStringLiteral("100x καθαρό") },
        { QStringLiteral("α_β"), QStringLiteral("αxβ") },
        { QStringLiteral("x' OR '1'='1"), QStringLiteral("ψ") },
    };
    for (const Pair &pair : pairs) {
        SCOPED_TRACE(qPrintable(pair.term));
        addEntry({ 3, pair.decoy, QStringLiteral("decoy") });
        addEntry({ 3, pair.term, QStringLiteral("found") });
        const auto entry = book().entryByTerm(pair.term);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->term, pair.term);
        EXPECT_EQ(entry->explanation, QStringLiteral("found"));
    }
}

TEST_F(GlossaryBookTest, ATermIsLookedUpExactlySoThatAccentsTellEntriesApart)
{
    addEntry({ 3, QStringLiteral("Αθηνά"), QStringLiteral("η θεά") });
    addEntry({ 2, QStringLiteral("Αθήνα"), QStringLiteral("η πόλη") });
    addEntry({ 2, QStringLiteral("Αθήνα"), QStringLiteral("δεύτερη") });
    EXPECT_EQ(book().entryByTerm(QStringLiteral("Αθήνα"))->explanation, QStringLiteral("η πόλη"));
    EXPECT_EQ(book().entryByTerm(QStringLiteral("Αθηνά"))->explanation, QStringLiteral("η θεά"));
    EXPECT_FALSE(book().entryByTerm(QStringLiteral("ΑΘΗΝΑ")).has_value());
}

TEST_F(GlossaryBookTest, AClosedDatabaseIsAFailureNotAnEmptySection)
{
    modGlobal::ContentDatabase->close();
    platform::DbError error;
    EXPECT_FALSE(book().sectionItems(GlossarySection::Notions, &error).has_value());
    EXPECT_NE(error.number, 0);
    EXPECT_FALSE(GlossaryBook(nullptr).sectionItems(GlossarySection::Notions).has_value());
}

TEST(GlossaryTabs, EachCaptionFitsAlongBothOfItsTabsAtOneReadableSize)
{
    const QFont font = glossaryTabFont();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
    // Readable: capitals at least 7 pixels high, as the lists' text is.
    EXPECT_GE(font.pixelSize(), 12);
    const QFontMetricsF metrics(font);
    EXPECT_GE(metrics.capHeight(), 7);
    const QStringList captions { QStringLiteral("Έννοιες"), QStringLiteral("Βιογραφικά"),
        QStringLiteral("Πραγματολογικά"), QStringLiteral("Αλφαβητικό") };
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(glossaryTabCaption(tab), captions.at(tab));
        for (const bool leftEdge : { false, true }) {
            SCOPED_TRACE(
                testing::Message() << qPrintable(captions.at(tab)) << (leftEdge ? " left" : " right"));
            const QStringList rows = glossaryTabCaptionRows(tab, leftEdge);
            ASSERT_FALSE(rows.isEmpty());
            ASSERT_LE(rows.size(), 2);
            // The rows read as the caption, a broken one with a hyphen at its break.
            QString joined = rows.join(QString());
            if (rows.size() == 2) {
                EXPECT_TRUE(rows.first().endsWith(QLatin1Char('-')));
                joined = rows.first().chopped(1) + rows.last();
            }
            EXPECT_EQ(joined, captions.at(tab));
            for (const QString &row : rows)
                EXPECT_LE(metrics.horizontalAdvance(row), glossaryTabCaptionRoom(tab, leftEdge));
            EXPECT_LE(
                glossaryTabCaptionBreadth(tab, leftEdge, font), glossaryTabCaptionBreadthRoom(tab, leftEdge));
            // The tab as drawn stands over its hit area, a little broader.
            const QRect area = glossaryTabAreaTwips(tab, leftEdge);
            const QRect shape = glossaryTabShape(tab, leftEdge);
            EXPECT_EQ(shape.center().x(), (area.left() + area.width() / 2) / 15);
            EXPECT_EQ(shape.height(), area.height() / 15);
        }
    }
}

} // namespace

namespace {

// The columns (a caption drawn along a tab on the book's edge runs down the tab, its rows side by
// side) where the caption's light letters show inside the tab's outline, counted from the shape's
// left edge.
std::vector<bool> captionColumns(const QImage &book, const QRect &shape)
{
    std::vector<bool> columns(size_t(shape.width()), false);
    // The tab's outline and its rounded ends are left out.
    for (int y = shape.top() + 6; y <= shape.bottom() - 6; ++y) {
        for (int x = shape.left() + 1; x <= shape.right() - 1; ++x) {
            // The tabs are dark; the letters are cream: anything as light as a third of a letter.
            if (qGreen(book.pixel(x, y)) > 120)
                columns[size_t(x - shape.left())] = true;
        }
    }
    return columns;
}

} // namespace

// The caption broken onto two rows ("Πραγματο-" / "λογικά") shows both rows apart, with clear
// space between them, and the accent of the second row inside the tab, clear of its outline; the
// captions on one row stand clear of the outline as well.
TEST(GlossaryTabs, ACaptionsRowsStandApartInsideTheTab)
{
    const struct
    {
        const char *picture;
        int tab;
        bool leftEdge;
        int rows;
    } cases[] = {
        { "EYR_2", 2, false, 2 },
        { "EYR_4", 2, true, 2 },
        { "EYR_2", 1, false, 1 },
        { "EYR_4", 1, true, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " tab " << c.tab);
        ASSERT_EQ(glossaryTabCaptionRows(c.tab, c.leftEdge).size(), c.rows);
        const QImage book = glossaryPicture(QString::fromLatin1(c.picture)).toImage();
        ASSERT_FALSE(book.isNull());
        const QRect shape = glossaryTabShape(c.tab, c.leftEdge);
        ASSERT_TRUE(book.rect().contains(shape));
        const std::vector<bool> columns = captionColumns(book, shape);
        // Nothing of the caption in the column next to the outline on either side.
        EXPECT_FALSE(columns.at(1)) << "a letter touches the tab's edge";
        EXPECT_FALSE(columns.at(columns.size() - 2)) << "a letter touches the tab's edge";
        // Runs of columns with letters: one per row.
        int runs = 0;
        for (size_t x = 1; x < columns.size(); ++x) {
            if (columns.at(x) && !columns.at(x - 1))
                ++runs;
        }
        EXPECT_EQ(runs, c.rows) << "rows that touch read as one";
    }
}
