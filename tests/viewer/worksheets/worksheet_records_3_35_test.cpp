// The records of worksheets 3, 7, 12, 13, 14, 16, 19, 20, 21, 23, 26, 27, 29, 30, 31, 34 and 35,
// held against the values their worksheets are described with: sizes and heights, tabs and panels,
// focus boxes, headings and captions, the grids' cells, presets, links, and the bookmarks of the
// templates built from them. Each record is typed once in its own file; the expectations here are
// typed again from the descriptions, so a slip in either shows.

#include "platform/docx/docx_document.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_template.h"

#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace worksheets;

namespace {

// The worksheets under test, in one list. It feeds the parameterised EachWorksheet tests and the
// loops that look at whole records, so a number added here at once needs a row in kWorksheets, one
// row per panel in kPanels, and entries in the tables of exceptions further down wherever its
// record departs from the plain case.
const std::vector<int> kNumbers = { 3, 7, 12, 13, 14, 16, 19, 20, 21, 23, 26, 27, 29, 30, 31, 34, 35 };

// Gives the tests a reference they can use without a null check of their own. A number the
// catalogue does not know ends the running test with an exception, which GoogleTest reports as
// that test's failure. The record is not copied, so pointers taken into its panels and boxes stay
// good after the call.
const WorksheetDefinition &record(int number)
{
    const WorksheetDefinition *found = WorksheetCatalogue::standard().find(number);
    if (!found)
        throw std::runtime_error("no record");
    return *found;
}

// The expectation tables hold plain char literals, which keeps them constant data, and each
// comparison turns them into a QString here. The Greek compares equal only if the literals reach
// the compiler as UTF-8. A null pointer gives a null QString.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// --- the whole worksheet -------------------------------------------------------------------

struct ExpectedWorksheet
{
    int number;
    const char *caption;
    WorksheetShape shape;
    int width;
    // The height the window has in effect when it loads, not the raw field of the record: a record
    // may leave its own loadHeight at 0 to mean the collapsed height. In this table only
    // worksheets 3 and 31 load at another height (1575) than they collapse to (1425).
    int loadHeight;
    int collapsedHeight;
    int expandedHeight; // 0 for the tabbed shape
    int boxes;
    bool hourglass;
    bool clearsChangedAfterImport;
    WorksheetPanelColour panelColour;
    bool panelRefresh;
    // Index of the first box the export takes. It is 0 except for worksheet 29, where it is 2:
    // boxes 0 and 1 there are the locked example, which PresetAndLockedBoxes pins down.
    int firstExportedBox;
    // Left and top of the two controls, in the order the rows give them: 30, 60, 420, 60 puts them
    // at (30, 60) and (420, 60).
    int wordLeft, wordTop, importLeft, importTop;
};

// Short names that keep a table row readable. The Window panel colour has none because a single
// row, worksheet 7, uses it.
constexpr auto Tabbed = WorksheetShape::Tabbed;
constexpr auto Single = WorksheetShape::SinglePanel;
constexpr auto Standard = WorksheetPanelColour::Standard;

// The rows are filled by position, so a field added to or moved in ExpectedWorksheet must be
// changed in the same place in every row; two neighbouring ints swapped by mistake still compile.
// Row 13 reads: 5310 wide, 840 high on loading and collapsed, 5115 expanded, 6 boxes.
const ExpectedWorksheet kWorksheets[] = {
    { 3, "Εργασίες", Tabbed, 4725, 1575, 1425, 0, 6, false, false, Standard, false, 0, 30, 60, 420, 60 },
    { 7, "Εργασίες", Tabbed, 4725, 1155, 1155, 0, 3, false, true, WorksheetPanelColour::Window, false, 0, 30,
        30, 420, 30 },
    { 12, "Εργασίες", Tabbed, 5460, 1635, 1635, 0, 11, true, true, Standard, false, 0, 30, 30, 420, 30 },
    { 13, "Εργασία", Single, 5310, 840, 840, 5115, 6, true, false, Standard, false, 0, 30, 30, 420, 30 },
    { 14, "Εργασία", Single, 4860, 795, 795, 6165, 2, true, false, Standard, false, 0, 30, 30, 420, 30 },
    { 16, "Εργασίες", Tabbed, 7230, 1545, 1545, 0, 12, true, true, Standard, false, 0, 30, 30, 420, 30 },
    { 19, "Εργασίες", Tabbed, 9030, 1530, 1530, 0, 61, true, true, Standard, false, 0, 30, 30, 420, 30 },
    { 20, "Εργασίες", Tabbed, 8595, 1815, 1815, 0, 67, true, true, Standard, true, 0, 30, 30, 420, 30 },
    { 21, "Εργασίες", Tabbed, 9060, 1815, 1815, 0, 58, true, true, Standard, true, 0, 30, 30, 420, 30 },
    { 23, "Εργασίες", Tabbed, 6885, 1815, 1815, 0, 10, true, true, Standard, false, 0, 60, 90, 450, 90 },
    { 26, "Εργασίες", Tabbed, 4725, 1155, 1155, 0, 2, true, true, Standard, false, 0, 30, 30, 420, 30 },
    { 27, "Εργασία", Tabbed, 7725, 930, 930, 0, 7, true, true, Standard, false, 0, 30, 60, 420, 60 },
    { 29, "Εργασίες", Tabbed, 5655, 1170, 1170, 0, 9, true, true, Standard, false, 2, 30, 30, 420, 30 },
    { 30, "Εργασία", Single, 4860, 795, 795, 4260, 1, true, false, Standard, false, 0, 30, 30, 420, 30 },
    { 31, "Εργασίες", Tabbed, 4725, 1575, 1425, 0, 5, false, false, Standard, false, 0, 30, 60, 420, 60 },
    { 34, "Εργασίες", Tabbed, 5730, 1815, 1815, 0, 4, true, true, Standard, true, 0, 30, 30, 420, 30 },
    { 35, "Εργασία", Single, 5985, 1080, 1080, 4950, 2, true, false, Standard, false, 0, 30, 30, 420, 30 },
};

// Asks the catalogue directly instead of going through record(), whose exception would stop at the
// first gap. This way one run names every worksheet that has no record.
TEST(WorksheetRecords, EveryWorksheetHasItsRecord)
{
    for (int number : kNumbers)
        EXPECT_NE(WorksheetCatalogue::standard().find(number), nullptr) << "worksheet " << number;
}

// Walks kWorksheets, not kNumbers: a worksheet's window values are compared only if it has a row
// in that table. The checks are EXPECTs, so one run shows all the values of a record that differ.
TEST(WorksheetRecords, WindowValuesAreThoseOfTheWorksheet)
{
    for (const ExpectedWorksheet &e : kWorksheets) {
        SCOPED_TRACE(testing::Message() << "worksheet " << e.number);
        const WorksheetDefinition &d = record(e.number);
        EXPECT_EQ(d.caption, text(e.caption));
        EXPECT_EQ(d.shape, e.shape);
        EXPECT_EQ(d.width, e.width);
        // Works out the load height the way the table states it. A record with loadHeight 0 and
        // collapsedHeight 840 counts as 840, and one with 1575 and 1425 counts as 1575, so a
        // record may write the equal height out or leave it at 0.
        EXPECT_EQ(d.loadHeight == 0 ? d.collapsedHeight : d.loadHeight, e.loadHeight);
        EXPECT_EQ(d.collapsedHeight, e.collapsedHeight);
        EXPECT_EQ(d.expandedHeight, e.expandedHeight);
        EXPECT_EQ(d.boxCount, e.boxes);
        EXPECT_EQ(d.hourglassDuringExport, e.hourglass);
        EXPECT_EQ(d.clearChangedAfterImport, e.clearsChangedAfterImport);
        EXPECT_EQ(d.panelColour, e.panelColour);
        EXPECT_EQ(d.panelRefresh, e.panelRefresh);
        EXPECT_EQ(d.firstExportedBox, e.firstExportedBox);
        // Has no column in the table because the expectation is the same for all these worksheets:
        // no box is listed for selecting its whole text on focus.
        EXPECT_TRUE(d.selectAllOnFocus.empty());
        EXPECT_EQ(d.wordLeft, e.wordLeft);
        EXPECT_EQ(d.wordTop, e.wordTop);
        EXPECT_EQ(d.importLeft, e.importLeft);
        EXPECT_EQ(d.importTop, e.importTop);
        // The key is built from the number, "orml3" for worksheet 3. The template test below looks
        // for a bookmark of the same name in the document, so the two have to change together.
        EXPECT_EQ(d.key(), QStringLiteral("orml%1").arg(e.number));
    }
}

// --- the panels ------------------------------------------------------------------------------

struct ExpectedPanel
{
    int number;
    int panel;
    // The tab caption (tabbed shape); with `captionIsPrefix` the caption goes on with a name of
    // the record's own choosing.
    const char *tab;
    // Set for three tabs: panel 2 of worksheet 23 and panels 0 and 1 of worksheet 31. For those,
    // `tab` must be the start of the caption and something has to follow it.
    bool captionIsPrefix;
    // For a single panel, which has no tab, these two hold the left and top of the panel itself.
    int tabLeft, tabTop;
    int width, height;
    int openHeight; // 0 for the single panel
    int focusBox; // -1: the panel takes no focus
    int firstBox, lastBox; // lastBox < firstBox: no box
    // The heading at the panel's top; null: it repeats the tab caption.
    const char *heading;
};

// Texts are compared exactly, blanks included, so spacing that looks accidental matters: the
// second tab of worksheet 12 has two blanks after "2." and its heading one, which is why that row
// spells the heading out. The heights can be checked by hand on tabbed rows: for worksheet 3,
// panel 0, the collapsed 1425 plus the panel's 5610 plus 30 gives the open height 7065.
const ExpectedPanel kPanels[] = {
    { 3, 0, "1. πολιτικά αξιώματα και καθήκοντα", false, 825, 90, 4560, 5610, 7065, 0, 0, 2, nullptr },
    { 3, 1, "2. οργάνωση πολιτικής εξουσίας", false, 825, 405, 4560, 4065, 5520, 3, 3, 4, nullptr },
    { 3, 2, "3. μεταβολές στο πολιτικό καθεστώς", false, 825, 735, 4560, 3570, 5025, 5, 5, 5, nullptr },
    { 7, 0, "1. πολιτικές μεταβολές", false, 1102, 90, 4560, 3300, 4485, 0, 0, 0, " 1. πολιτικές μεταβολές" },
    { 7, 1, "2. τυραννικά μέτρα", false, 1102, 465, 4560, 5685, 6870, 1, 1, 2, nullptr },
    { 12, 0, "1. τεχνικές αγγειογραφίας", false, 1350, 60, 5280, 4560, 6225, 0, 0, 2, nullptr },
    { 12, 1, "2.  θεματολογία διακόσμησης", false, 1350, 360, 5280, 5145, 6810, 3, 3, 8,
        "2. θεματολογία διακόσμησης" },
    { 12, 2, "3. εξέλιξη θεματολογίας", false, 1350, 660, 5280, 2040, 3705, 9, 9, 9, nullptr },
    { 12, 3, "4. καινοτομίες", false, 1365, 960, 5280, 2445, 4110, 10, 10, 10, nullptr },
    { 13, 0, nullptr, false, 15, 510, 5175, 4185, 0, 0, 0, 5, "ανατολικές επιδράσεις στην πλαστική" },
    { 14, 0, nullptr, false, 45, 510, 4695, 5235, 0, 0, 0, 1, " πλαστική θεματολογία" },
    { 16, 0, "1. χαρακτηριστικά ναών", false, 1815, 60, 7065, 3555, 5130, 0, 0, 7, nullptr },
    { 16, 1, "2. αρχιτεκτονικά μέλη", false, 1815, 435, 7065, 3285, 4860, 8, 8, 10, nullptr },
    { 16, 2, "3. λειτουργία του χώρου", false, 1815, 825, 7065, 2745, 4320, 11, 11, 11, nullptr },
    { 19, 0, "1. χρονολόγηση αττικού κούρου", false, 1815, 60, 8865, 3960, 5520, 0, 0, 11, nullptr },
    { 19, 1, "2. χαρακτηριστικά του αττικού κούρου", false, 1815, 435, 8865, 4995, 6555, 12, 12, 59,
        "2.  χαρακτηριστικά του αττικού κούρου" },
    { 19, 2, "3. το πρότυπο του αττικού κούρου", false, 1815, 825, 8865, 2055, 3615, 60, 60, 60, nullptr },
    { 20, 0, "1. χρονολόγηση αττικής κόρης", false, 1830, 60, 8415, 4170, 6015, 0, 0, 13, nullptr },
    { 20, 1, "2. χαρακτηριστικά της αττικής κόρης", false, 1830, 420, 8415, 4035, 5880, 14, 14, 55, nullptr },
    { 20, 2, "3. εξέλιξη της αττικής κόρης", false, 1830, 780, 8415, 4920, 6765, 56, 56, 65, nullptr },
    { 20, 3, "4.  ο τύπος της αττικής κόρης", false, 1830, 1140, 8415, 1815, 3660, 66, 66, 66,
        "4. ο τύπος της αττικής κόρης" },
    { 21, 0, "1. χρονολόγηση", false, 1830, 60, 8865, 4440, 6285, 0, 0, 15, nullptr },
    { 21, 1, "2. τύποι ανάγλυφων στηλών", false, 1830, 420, 8865, 3705, 5550, 16, 16, 55, nullptr },
    { 21, 2, "3. ανάγλυφες παραστάσεις", false, 1830, 780, 8895, 2250, 4095, 56, 56, 56, nullptr },
    { 21, 3, "4. μνημειακός χαρακτήρας", false, 1830, 1140, 8865, 2175, 4020, 57, 57, 57, nullptr },
    { 23, 0, "1. πόλοι ανάπτυξης της αρχαϊκής πόλης", false, 900, 45, 6690, 2760, 4605, 0, 0, 2, nullptr },
    { 23, 1, "2. χρήση του βράχου της Ακρόπολης", false, 900, 315, 6690, 2775, 4620, 3, 3, 3, nullptr },
    { 23, 2, "3. ", true, 870, 585, 6690, 4860, 6705, 4, 4, 7, nullptr },
    { 23, 3, "4. θέση και σημασία της Αγοράς", false, 900, 870, 6690, 3105, 4950, 8, 8, 8, nullptr },
    { 23, 4, "5. λειτουργία των κτιρίων της Αγοράς", false, 900, 1140, 6690, 1995, 3840, 9, 9, 9, nullptr },
    { 26, 0, "1.χαρακτήρας κοινωνικών ομάδων", false, 1005, 105, 4560, 3510, 4695, 0, 0, 0,
        "1. χαρακτήρας κοινωνικών ομάδων" },
    { 26, 1, "2.αρχαϊκό καθεστώς", false, 1005, 435, 4560, 2685, 3870, 1, 1, 1, "2. αρχαϊκό καθεστώς" },
    { 27, 0, "πολιτειακή αλλαγή κατά τη διάρκεια του Συνοικισμού", false, 1095, 150, 7545, 5355, 6315, 0, 0,
        6, nullptr },
    { 29, 0, "1. σταδιακή αποδυνάμωση της βασιλείας", false, 975, 105, 5490, 3960, 5160, 2, 0, 7, nullptr },
    { 29, 1, "2. χαρακτήρας του πολιτεύματος", false, 1005, 450, 5490, 2685, 3885, 8, 8, 8, nullptr },
    { 30, 0, nullptr, false, 45, 510, 4695, 3315, 0, 0, 0, 0, "γενίκευση κοινωνικής κρίσης" },
    { 31, 0, "1. μεταρρυθμίσεις ", true, 885, 83, 4560, 4020, 5475, 0, 0, 0, nullptr },
    { 31, 1, "2. μεταρρυθμίσεις ", true, 885, 405, 4560, 5415, 6870, 1, 1, 3, nullptr },
    { 31, 2, "3.αξιολόγηση μεταρρυθμίσεων", false, 885, 728, 4560, 4140, 5595, 4, 4, 4,
        " 3. αξιολόγηση μεταρρυθμίσεων" },
    { 34, 0, "1. αναδιοργάνωση των φυλών", false, 1020, 60, 5505, 1515, 3360, -1, 0, -1, nullptr },
    { 34, 1, "2. ανάμειξη των κοινωνικών τάξεων", false, 1020, 420, 5505, 2250, 4095, 0, 0, 0, nullptr },
    { 34, 2, "3. θεσμικές αλλαγές", false, 1020, 780, 5505, 3480, 5325, 1, 1, 2, nullptr },
    { 34, 3, "4. η ιδιότητα του Αθηναίου πολίτη", false, 1020, 1140, 5505, 2175, 4020, 3, 3, 3, nullptr },
    { 35, 0, nullptr, false, 45, 750, 5835, 3765, 0, 0, 0, 1,
        "Αθήνα και Κόρινθος: δυο διαφορετικές λύσεις στην κοινωνική κρίση " },
};

// The other panel test walks kPanels and so cannot notice a panel that has no row. Comparing the
// number of rows per worksheet with the number of panels in its record closes that gap, in both
// directions: worksheet 23 needs five rows, worksheet 13 one.
TEST(WorksheetRecords, EveryPanelOfEveryWorksheetIsDescribed)
{
    for (int number : kNumbers) {
        const auto described = std::count_if(std::begin(kPanels), std::end(kPanels),
            [number](const ExpectedPanel &e) { return e.number == number; });
        EXPECT_EQ(size_t(described), record(number).panels.size()) << "worksheet " << number;
    }
}

TEST(WorksheetRecords, PanelsHaveTheirTabsSizesHeightsFocusBoxesAndHeadings)
{
    for (const ExpectedPanel &e : kPanels) {
        SCOPED_TRACE(testing::Message() << "worksheet " << e.number << ", panel " << e.panel);
        const WorksheetDefinition &d = record(e.number);
        // Stops before the subscript below would reach past the end of a record that has fewer
        // panels than the table.
        ASSERT_LT(size_t(e.panel), d.panels.size());
        const WorksheetPanel &p = d.panels[size_t(e.panel)];

        // The two shapes keep their position in different fields: a tabbed panel is placed by its
        // tab, a single one by its own left and top. The open height is compared only for tabs
        // here; that it is 0 for a single panel is checked by
        // OpenHeightIsCollapsedHeightPlusPanelPlus30.
        if (d.shape == WorksheetShape::Tabbed) {
            if (e.captionIsPrefix) {
                EXPECT_TRUE(p.tabCaption.startsWith(text(e.tab))) << p.tabCaption.toStdString();
                // The prefix test alone would accept a caption that is nothing but the prefix; the
                // greater length shows that a name follows.
                EXPECT_GT(p.tabCaption.size(), text(e.tab).size()) << "the name is missing";
            } else {
                EXPECT_EQ(p.tabCaption, text(e.tab));
            }
            EXPECT_EQ(p.tabLeft, e.tabLeft);
            EXPECT_EQ(p.tabTop, e.tabTop);
            EXPECT_EQ(p.openHeight, e.openHeight);
        } else {
            EXPECT_EQ(p.left, e.tabLeft);
            EXPECT_EQ(p.top, e.tabTop);
        }
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
        EXPECT_EQ(p.focusBox, e.focusBox);

        // Collects and sorts the indices so that the order in which a record lists its boxes does
        // not matter, only which ones it has. Both a missing and an extra box make the vectors
        // differ.
        std::vector<int> indices;
        for (const WorksheetBox &box : p.boxes)
            indices.push_back(box.index);
        std::sort(indices.begin(), indices.end());
        std::vector<int> expected;
        // With first 0 and last -1, as for the first panel of worksheet 34, the loop does not run
        // and the panel is expected to have no boxes at all.
        for (int i = e.firstBox; i <= e.lastBox; ++i)
            expected.push_back(i);
        EXPECT_EQ(indices, expected);

        // Has to be fatal, since front() on an empty list is undefined. The record must list the
        // panel's heading as its first label, because the checks below take that one without
        // searching.
        ASSERT_FALSE(p.labels.empty());
        const WorksheetLabel &heading = p.labels.front();
        // Without a heading in the row, the record's own tab caption is the expectation. For the
        // tabs known only by their prefix this still holds the heading to the full caption, name
        // included.
        EXPECT_EQ(heading.text, e.heading ? text(e.heading) : p.tabCaption);
        EXPECT_EQ(heading.font, WorksheetFont::Bold975);
    }
}

TEST(WorksheetRecords, SinglePanelTitles)
{
    struct Title
    {
        int number;
        const char *caption;
        int left, top, width;
    };
    // The title and the heading inside the panel are separate texts that differ in their blanks.
    // For worksheet 14 the title begins with the word and the heading with a blank; for worksheet
    // 35 the title has a blank at both ends and the heading only at its end. Copying one to the
    // other breaks a test.
    const Title titles[] = {
        { 13, "ανατολικές επιδράσεις στην πλαστική", 810, 105, 0 },
        { 14, "πλαστική θεματολογία", 1223, 135, 0 },
        { 30, "γενίκευση κοινωνικής κρίσης", 1080, 90, 0 },
        { 35, " Αθήνα και Κόρινθος: δυο διαφορετικές λύσεις στην κοινωνική κρίση ", 900, 135, 4305 },
    };
    for (const Title &e : titles) {
        SCOPED_TRACE(testing::Message() << "worksheet " << e.number);
        const WorksheetDefinition &d = record(e.number);
        EXPECT_EQ(d.title, text(e.caption));
        EXPECT_EQ(d.titleLeft, e.left);
        EXPECT_EQ(d.titleTop, e.top);
        EXPECT_EQ(d.titleWidth, e.width);
        EXPECT_EQ(d.panels.size(), 1u);
    }
}

// --- what holds for every record --------------------------------------------------------------

class EachWorksheet : public testing::TestWithParam<int>
{
protected:
    // Looked up anew for each test and parameter, as GoogleTest builds a fresh fixture object
    // every time. A missing record throws during that construction, so the test body is not
    // entered.
    const WorksheetDefinition &d = record(GetParam());
};

// Recomputes the open height from the record's own numbers, independently of the ones typed in
// kPanels. Panel 1 of worksheet 7: 1155 + 5685 + 30 = 6870. Whoever changes a panel's height or
// the collapsed height must change the open heights with it.
TEST_P(EachWorksheet, OpenHeightIsCollapsedHeightPlusPanelPlus30)
{
    // A single panel has no open height: its title toggles to the expanded height.
    const bool tabbed = d.shape == WorksheetShape::Tabbed;
    for (size_t i = 0; i < d.panels.size(); ++i)
        EXPECT_EQ(d.panels[i].openHeight, tabbed ? d.collapsedHeight + d.panels[i].height + 30 : 0)
            << "panel " << i;
}

// Box indices run through the whole worksheet, not from 0 in each panel, so the count is kept
// across panels while the lowest unlocked box is found panel by panel. A skipped index shows as 0
// and a repeated one as 2.
TEST_P(EachWorksheet, EveryBoxIndexOccursOnceAndTheFocusIsTheLowestUnlockedBox)
{
    std::vector<int> seen(size_t(d.boxCount), 0);
    for (size_t i = 0; i < d.panels.size(); ++i) {
        // Stays -1 when a panel has no box that can be typed in, which is also the record's value
        // for a panel without focus, as in panel 0 of worksheet 34.
        int lowestUnlocked = -1;
        for (const WorksheetBox &box : d.panels[i].boxes) {
            // These two are fatal because the index is used as a subscript into `seen` right
            // after.
            ASSERT_GE(box.index, 0);
            ASSERT_LT(box.index, d.boxCount);
            ++seen[size_t(box.index)];
            // Locked boxes do not count: in panel 0 of worksheet 29 boxes 0 and 1 are locked, so
            // the focus belongs to box 2. The negative check lets the first unlocked box in, and
            // the comparison then keeps the lowest whatever the order of the list.
            if (!box.locked && (lowestUnlocked < 0 || box.index < lowestUnlocked))
                lowestUnlocked = box.index;
        }
        EXPECT_EQ(d.panels[i].focusBox, lowestUnlocked) << "panel " << i;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 1) << "txt(" << i << ")";
}

// Everything is measured in the record's twips, without a window or a font. The tests on real
// widgets cover what depends on the face, such as the height of a wrapped text.
TEST_P(EachWorksheet, PanelsFitTheWindowAndEverythingFitsItsPanel)
{
    for (size_t i = 0; i < d.panels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "panel " << i);
        const WorksheetPanel &p = d.panels[i];
        // An open tab panel stands 45 twips from the window's left edge.
        const int panelLeft = d.shape == WorksheetShape::Tabbed ? 45 : p.left;
        // The right edge may touch the window's but not pass it. Worksheet 21, panel 2: 45 + 8895
        // = 8940, within the 9060 of the window.
        EXPECT_LE(panelLeft + p.width, d.width);
        // A QRect's last column is left + width - 1, so a box that ends exactly at the panel's
        // width still fits, while a label or link that starts there lies outside.
        const QRect area(0, 0, p.width, p.height);
        for (const WorksheetBox &box : p.boxes)
            EXPECT_TRUE(area.contains(QRect(box.left, box.top, box.width, box.height)))
                << "txt(" << box.index << ")";
        for (const WorksheetLabel &label : p.labels) {
            EXPECT_TRUE(area.contains(QPoint(label.left, label.top))) << label.text.toStdString();
            // Only a label with a width of its own has a right edge that can be checked here; for
            // the others the test is limited to the corner where they start.
            if (label.width > 0) {
                EXPECT_LE(label.left + label.width, p.width) << label.text.toStdString();
            }
        }
        for (const WorksheetLink &link : p.links)
            EXPECT_TRUE(area.contains(QPoint(link.left, link.top))) << link.control.toStdString();
        // Both ends are tested as points, so the largest allowed coordinate is the width or height
        // less one.
        for (const WorksheetLine &line : p.lines) {
            EXPECT_TRUE(area.contains(QPoint(line.x1, line.y1)));
            EXPECT_TRUE(area.contains(QPoint(line.x2, line.y2)));
        }
    }
}

// The overlap check treats boxes as QRects, so two that share an edge pass: a box of width 100 at
// 0 covers 0 to 99 and the next may start at 100.
TEST_P(EachWorksheet, BoxesDoNotOverlapAndReadInIndexOrder)
{
    for (size_t i = 0; i < d.panels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "panel " << i);
        // A copy, since the sort below reorders it and the record is const.
        std::vector<WorksheetBox> boxes = d.panels[i].boxes;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(
                    QRect(boxes[a].left, boxes[a].top, boxes[a].width, boxes[a].height)
                        .intersects(QRect(boxes[b].left, boxes[b].top, boxes[b].width, boxes[b].height)))
                    << "txt(" << boxes[a].index << ") and txt(" << boxes[b].index << ")";
        // Rows from the top, the boxes of a row from the left: the order the tables number them.
        std::sort(boxes.begin(), boxes.end(), [](const WorksheetBox &a, const WorksheetBox &b) {
            // Boxes belong to one row only if their tops are exactly equal. If the left box of a
            // row stood a single twip lower than its neighbour, it would sort after it and be
            // reported as out of order.
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        for (size_t k = 1; k < boxes.size(); ++k)
            EXPECT_LT(boxes[k - 1].index, boxes[k].index)
                << "txt(" << boxes[k].index << ") reads out of order";
    }
}

// The set lives outside the panel loop, so a label must be unique in the whole worksheet and not
// only in its panel. A label made of blanks counts as empty, while the comparison for repeats uses
// the text untrimmed.
TEST_P(EachWorksheet, EveryBoxSaysInTheDocumentWhatItHolds)
{
    QSet<QString> labels;
    for (const WorksheetPanel &p : d.panels) {
        for (const WorksheetBox &box : p.boxes) {
            EXPECT_FALSE(box.documentLabel.trimmed().isEmpty()) << "txt(" << box.index << ")";
            EXPECT_FALSE(labels.contains(box.documentLabel)) << box.documentLabel.toStdString();
            labels.insert(box.documentLabel);
        }
    }
}

// Builds the template in memory and opens the resulting bytes again as a document, so the checks
// see what a reader of the file would find and not what the builder meant to write. Both steps are
// fatal on failure because everything after them needs the opened document.
TEST_P(EachWorksheet, TemplateHasTheMarkerDateNameAndOneBookmarkPerBox)
{
    platform::DocxError error;
    const std::optional<QByteArray> bytes = buildWorksheetTemplate(d, &error);
    ASSERT_TRUE(bytes) << error.message.toStdString();
    platform::DocxDocument document;
    ASSERT_TRUE(document.openBytes(*bytes, d.templateFileName(), &error)) << error.message.toStdString();

    EXPECT_TRUE(document.hasBookmark(d.key()));
    EXPECT_TRUE(document.hasBookmark(QStringLiteral("Date")));
    EXPECT_TRUE(document.hasBookmark(QStringLiteral("Name")));
    // Asks for the cell's text and not merely for the bookmark, so a bookmark outside the tables
    // fails too. An empty cell passes, as it still yields a text. The message counts from 1, so
    // box 0 is reported as B1.
    for (int i = 0; i < d.boxCount; ++i)
        EXPECT_TRUE(document.cellText(WorksheetDefinition::bookmarkFor(i))) << "B" << i + 1 << " in no cell";
    // The first index past the end must have no bookmark: with six boxes, indices 0 to 5 are
    // present and 6 is not.
    EXPECT_FALSE(document.hasBookmark(WorksheetDefinition::bookmarkFor(d.boxCount)));

    // A cell holds what the record gives it (worksheet 29's example) and is empty otherwise.
    for (const WorksheetPanel &p : d.panels)
        for (const WorksheetBox &box : p.boxes)
            EXPECT_EQ(
                document.cellText(WorksheetDefinition::bookmarkFor(box.index)).value_or(QStringLiteral("?")),
                box.documentCellText)
                << "txt(" << box.index << ")";
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them distinct,
// so a number may stand in kNumbers only once. The names make it possible to run one record alone,
// for instance with a filter on Worksheet23.
INSTANTIATE_TEST_SUITE_P(Records, EachWorksheet, testing::ValuesIn(kNumbers),
    [](const testing::TestParamInfo<int> &info) { return "Worksheet" + std::to_string(info.param); });

// --- the cells of the tables -----------------------------------------------------------------

const WorksheetBox *findBox(const WorksheetDefinition &d, int index, const WorksheetPanel **panel)
{
    // The box comes back together with its panel, because its headings and row labels have to be
    // looked up among that panel's labels. `panel` is written only on a hit; when null is returned
    // it keeps its old value. Both pointers lead into the record.
    for (const WorksheetPanel &p : d.panels)
        for (const WorksheetBox &box : p.boxes)
            if (box.index == index) {
                *panel = &p;
                return &box;
            }
    return nullptr;
}

// The heading over a box: the nearest label above it that starts within the box's width.
QString columnHeadingOf(const WorksheetPanel &p, const WorksheetBox &box)
{
    // "Nearest" goes by the label's top alone: of the labels that start over the box, the lowest
    // one wins, and of two at the same height the one listed first. The box's left edge counts as
    // over it, its right edge does not. With no candidate the result is an empty string.
    const WorksheetLabel *best = nullptr;
    for (const WorksheetLabel &label : p.labels)
        if (label.top < box.top && label.left >= box.left && label.left < box.left + box.width
            && (!best || label.top > best->top))
            best = &label;
    return best ? best->text : QString();
}

// The label of a box's row: the nearest label to its left whose top lies within the box's height.
QString rowLabelOf(const WorksheetPanel &p, const WorksheetBox &box)
{
    // The same search turned on its side: the candidate furthest to the right wins, and a label
    // level with the box's bottom edge already belongs to the next row.
    const WorksheetLabel *best = nullptr;
    for (const WorksheetLabel &label : p.labels)
        if (label.left < box.left && label.top >= box.top && label.top < box.top + box.height
            && (!best || label.left > best->left))
            best = &label;
    return best ? best->text : QString();
}

TEST(WorksheetRecords, TableCellsStandUnderTheirColumnAndBesideTheirRow)
{
    struct Cell
    {
        int number;
        int box;
        const char *row; // null: not looked at
        const char *column;
    };
    // A sample of cells, chosen mostly at the ends of the tables, where a shifted row or column
    // shows. In worksheet 19 the second table starts at box 12 and has six columns, so box 45 is
    // 33 cells on: five full rows and three more, which is row 6, column 4. Worksheet 20 has seven
    // columns from box 14, worksheet 21 eight from box 16. Line breaks inside a label are part of
    // the comparison.
    const Cell cells[] = {
        { 3, 3, nullptr, " ανώτερη βαθμίδα" },
        { 3, 4, nullptr, "κατώτερη βαθμίδα" },
        { 12, 0, nullptr, "τεχνική του περιγράμματος" },
        { 12, 1, nullptr, "τεχνική του μελανόμορφου ρυθμού" },
        { 12, 3, nullptr, "αγγεία" },
        { 12, 4, nullptr, "είδη διακοσμητικών θεμάτων" },
        { 12, 7, nullptr, "αγγεία" },
        { 12, 8, nullptr, "είδη διακοσμητικών θεμάτων" },
        { 13, 0, nullptr, "έργο" },
        { 13, 1, nullptr, "συρο-φοινικικό πρότυπο" },
        { 13, 4, nullptr, "έργο" },
        { 13, 5, nullptr, "συρο-φοινικικό πρότυπο" },
        { 16, 0, "περιμετρική διάταξη κιόνων", "κάτοψη του ναού του Απόλλωνα στην Κόρινθο" },
        { 16, 1, "περιμετρική διάταξη κιόνων", "κάτοψη του ναού της Αρτέμιδας στην Κέρκυρα" },
        { 16, 3, "ονόματα χώρων", "κάτοψη του ναού της Αρτέμιδας στην Κέρκυρα" },
        { 16, 4, "αριθμός χωρισμάτων", "κάτοψη του ναού του Απόλλωνα στην Κόρινθο" },
        { 16, 7, "θέση αγάλματος θεού", "κάτοψη του ναού της Αρτέμιδας στην Κέρκυρα" },
        { 16, 8, nullptr, "ναός του Απόλλωνα στην Κόρινθο" },
        { 16, 9, nullptr, "ναός της Αρτέμιδας στην Κέρκυρα" },
        { 16, 10, nullptr, "ναός της Ακραίας Ηρας στην Περαχώρα" },
        { 19, 0, nullptr, "χρονολογία" },
        { 19, 11, nullptr, "τίτλος γλυπτού" },
        { 19, 12, "φύλο", "1ος κούρος" },
        { 19, 17, "φύλο", "6ος κούρος" },
        { 19, 30, "Θέση χεριών σε σχέση με το σώμα", "1ος κούρος" },
        { 19, 45, "κόμη-χτένισμα", "4ος κούρος" },
        { 19, 59, "έκφραση προσώπου", "6ος κούρος" },
        { 20, 0, nullptr, "χρονολογία" },
        { 20, 13, nullptr, "τίτλος γλυπτού" },
        { 20, 14, "φύλο", "1η κόρη" },
        { 20, 28, "στάση\nσώματος", "1η κόρη" },
        { 20, 41, "κόμη-\nχτένισμα", "7η κόρη" },
        { 20, 55, "έκφραση προσώπου", "7η κόρη" },
        { 20, 57, "μέγεθος", "αττικές κόρες" },
        { 20, 62, "πτυχές ενδυμασίας", nullptr },
        { 20, 65, "έκφραση προσώπου", "αττικές κόρες" },
        { 21, 0, nullptr, "χρονολογία" },
        { 21, 15, nullptr, "τίτλος επιτύμβιας στήλης" },
        { 21, 16, "τύπος 1", "στήλη 1" },
        { 21, 23, "τύπος 1", "στήλη 8" },
        { 21, 48, "τύπος 5", "στήλη 1" },
        { 21, 55, "τύπος 5", "στήλη 8" },
        { 23, 0, nullptr, "1ος πόλος" },
        { 23, 2, nullptr, "3ος πόλος" },
        { 23, 4, nullptr, "ναοί" },
        { 23, 5, nullptr, "βωμοί" },
        { 23, 6, nullptr, "κρήνες" },
        { 27, 1, "Τίτλος:", nullptr },
        { 27, 2, "Τίτλος:", nullptr },
        { 27, 4, "Χρονική σειρά:", nullptr },
        { 29, 0, "1.", "θεσμός" },
        { 29, 1, "1.", "αιτιολόγηση" },
        { 29, 2, "2.", "θεσμός" },
        { 29, 7, "4.", "αιτιολόγηση" },
        { 31, 1, nullptr, "κοινωνικά" },
        { 31, 2, nullptr, "πολιτικά" },
        { 31, 3, nullptr, "κοινωνικές μεταρρυθμίσεις" },
        { 34, 1, nullptr, "πολιτικά μέτρα" },
        { 34, 2, nullptr, "αλλαγές" },
        { 35, 0, nullptr, "Αθήνα" },
        { 35, 1, nullptr, "Κόρινθος" },
    };
    for (const Cell &e : cells) {
        SCOPED_TRACE(testing::Message() << "worksheet " << e.number << ", txt(" << e.box << ")");
        const WorksheetPanel *panel = nullptr;
        const WorksheetBox *box = findBox(record(e.number), e.box, &panel);
        // Fatal because on a miss both `box` and `panel` are null and are dereferenced below.
        ASSERT_NE(box, nullptr);
        if (e.row) {
            EXPECT_EQ(rowLabelOf(*panel, *box), text(e.row));
        }
        if (e.column) {
            EXPECT_EQ(columnHeadingOf(*panel, *box), text(e.column));
        }
    }
}

TEST(WorksheetRecords, SecondKoreTableComparesTheDelosStatueOnTheLeft)
{
    // The left column is headed by the Delos statue's name; the right by the Attic korai.
    const WorksheetPanel *panel = nullptr;
    // Box 56 is the first cell of a table with two columns and five rows, boxes 56 to 65. The
    // statue's name is not typed here; the test asks only that this heading exists and differs
    // from the one on the right.
    const WorksheetBox *left = findBox(record(20), 56, &panel);
    ASSERT_NE(left, nullptr);
    const QString heading = columnHeadingOf(*panel, *left);
    EXPECT_FALSE(heading.isEmpty());
    EXPECT_NE(heading, QStringLiteral("αττικές κόρες"));
    // The left column holds the even indices 56, 58, 60, 62 and 64, and all of them must find the
    // same heading above them. A label put between the rows of that column would be taken as the
    // nearer heading and fail the test.
    for (int row = 0; row < 5; ++row) {
        const WorksheetBox *cell = findBox(record(20), 56 + 2 * row, &panel);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(columnHeadingOf(*panel, *cell), heading) << "row " << row;
    }
}

// --- boxes that differ from the plain box ------------------------------------------------------

TEST(WorksheetRecords, PresetAndLockedBoxes)
{
    struct Preset
    {
        int number;
        int box;
        const char *text;
        bool locked;
        // Differs from the preset on purpose: the examples of worksheet 29 go into the template
        // without their closing line break, and the presets of worksheet 27 appear in the window
        // only, leaving the cell empty.
        const char *documentCell; // what the template's cell holds
    };
    const Preset presets[] = {
        { 27, 5, "Συνοικισμός-πολιτειακή \nενοποίηση\n", false, "" },
        { 27, 6, "Χωριστές τοπικές εξουσίες\n", false, "" },
        { 29, 0, "Βασιλιάς ισόβιος\n", true, "Βασιλιάς ισόβιος" },
        { 29, 1, "Κληρονομικό δικαίωμα\n", true, "Κληρονομικό δικαίωμα" },
    };
    // Goes through all boxes of all records and not just the listed ones, so a box that gains a
    // preset, a lock or a cell text without a row above fails as well.
    for (int number : kNumbers) {
        const WorksheetDefinition &d = record(number);
        for (const WorksheetPanel &p : d.panels) {
            for (const WorksheetBox &box : p.boxes) {
                SCOPED_TRACE(testing::Message() << "worksheet " << number << ", txt(" << box.index << ")");
                const auto preset = std::find_if(std::begin(presets), std::end(presets),
                    [&](const Preset &e) { return e.number == number && e.box == box.index; });
                if (preset == std::end(presets)) {
                    EXPECT_TRUE(box.presetText.isEmpty());
                    EXPECT_FALSE(box.locked);
                    EXPECT_TRUE(box.documentCellText.isEmpty());
                } else {
                    EXPECT_EQ(box.presetText, text(preset->text));
                    EXPECT_EQ(box.locked, preset->locked);
                    EXPECT_EQ(box.documentCellText, text(preset->documentCell));
                }
            }
        }
    }
}

TEST(WorksheetRecords, ScrollBarsAreMissingOnlyFromTheTableCells)
{
    struct Without
    {
        int number;
        int first, last; // the boxes without a scroll bar
    };
    // The ranges may run over several panels: 0 to 65 in worksheet 20 takes in its first three
    // panels and leaves only box 66, which must have its scroll bar. A worksheet that is not
    // listed must have one on every box.
    const Without tables[] = { { 16, 0, 10 }, { 19, 0, 59 }, { 20, 0, 65 }, { 21, 0, 55 } };
    for (int number : kNumbers) {
        const auto table = std::find_if(
            std::begin(tables), std::end(tables), [number](const Without &e) { return e.number == number; });
        for (const WorksheetPanel &p : record(number).panels) {
            for (const WorksheetBox &box : p.boxes) {
                SCOPED_TRACE(testing::Message() << "worksheet " << number << ", txt(" << box.index << ")");
                EXPECT_TRUE(box.multiLine);
                // The test for a missing table comes first, since the iterator may not be
                // dereferenced at the end of the array.
                const bool inTable
                    = table != std::end(tables) && box.index >= table->first && box.index <= table->last;
                EXPECT_EQ(box.scrollBar, !inTable);
                EXPECT_EQ(box.font, WorksheetFont::Default);
            }
        }
    }
}

// --- labels that look clickable, and the one link --------------------------------------------

TEST(WorksheetRecords, HandPointerOnlyOverTheHeadingsThatShowIt)
{
    struct Hand
    {
        int number;
        int panel;
        std::vector<const char *> labels;
    };
    // The labels stand in the order the record lists them, because the comparison below is between
    // ordered lists. Moving a label within its record means moving it here too.
    const Hand hands[] = {
        { 19, 0, { "1. χρονολόγηση αττικού κούρου", "χρονολογία", "τίτλος γλυπτού" } },
        { 20, 0, { "1. χρονολόγηση αττικής κόρης", "χρονολογία", "τίτλος γλυπτού" } },
        { 21, 0, { "1. χρονολόγηση", "χρονολογία", "τίτλος επιτύμβιας στήλης" } },
        { 34, 2, { "3. θεσμικές αλλαγές", "πολιτικά μέτρα", "αλλαγές" } },
    };
    for (int number : kNumbers) {
        const WorksheetDefinition &d = record(number);
        for (size_t i = 0; i < d.panels.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "worksheet " << number << ", panel " << i);
            // Stays empty for a panel that has no row above, which then must not show the hand
            // over any label.
            QStringList expected;
            for (const Hand &e : hands)
                if (e.number == number && size_t(e.panel) == i)
                    for (const char *label : e.labels)
                        expected << text(label);
            QStringList shown;
            for (const WorksheetLabel &label : d.panels[i].labels)
                if (label.handCursor)
                    shown << label.text;
            EXPECT_EQ(shown, expected);
            for (const WorksheetLabel &label : d.panels[i].labels)
                EXPECT_FALSE(label.bordered) << label.text.toStdString();
        }
    }
}

TEST(WorksheetRecords, OnlyWorksheet23LinksAndItOpensTheGlossaryAtTheCyclopeanWalls)
{
    for (int number : kNumbers) {
        const WorksheetDefinition &d = record(number);
        for (size_t i = 0; i < d.panels.size(); ++i) {
            // Panels count from 0, so this is the second tab of worksheet 23. Every other panel of
            // these records must have no link.
            const bool linked = number == 23 && i == 1;
            EXPECT_EQ(d.panels[i].links.size(), linked ? 1u : 0u)
                << "worksheet " << number << ", panel " << i;
        }
    }
    // The caption shown in the sentence and the term looked up are different texts: the caption is
    // in lower case and ends with a blank, the term has a capital and no blank. The control name
    // is also the one by which the layout test finds this word in the window.
    const WorksheetLink &link = record(23).panels.at(1).links.at(0);
    EXPECT_EQ(link.kind, WorksheetLinkKind::Glossary);
    EXPECT_EQ(link.control, QStringLiteral("Label32"));
    EXPECT_EQ(link.caption, QStringLiteral("κυκλώπεια τείχη "));
    EXPECT_EQ(link.section, GlossarySection::Places);
    EXPECT_EQ(link.term, QStringLiteral("Κυκλώπεια τείχη"));
}

} // namespace
