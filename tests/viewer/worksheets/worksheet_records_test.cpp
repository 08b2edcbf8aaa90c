// The records of the 35 worksheets, checked as a table: every record against the rules that the
// engine relies on and against its own template, and the figures of each worksheet.

#include "platform/docx/docx_document.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace worksheets;

namespace {

// All the tests read the same standard catalogue by reference, so pointers from find() can be used
// without copying the records.
const WorksheetCatalogue &catalogue()
{
    return WorksheetCatalogue::standard();
}

TEST(WorksheetRecords, OneRecordForEachOfThe35Activities)
{
    // Comparing whole vectors checks the order as well as the content: a missing, repeated or
    // misplaced number fails, because the list has to be exactly 1 to 35 ascending.
    std::vector<int> expected(35);
    for (int i = 0; i < 35; ++i)
        expected[size_t(i)] = i + 1;
    EXPECT_EQ(catalogue().numbers(), expected);
}

TEST(WorksheetRecords, EveryRecordIsWellFormed)
{
    for (int number : catalogue().numbers()) {
        // The result of find() is dereferenced directly because the number has just come from the
        // catalogue's own list.
        const WorksheetDefinition &d = *catalogue().find(number);
        SCOPED_TRACE(qPrintable(d.windowName()));
        EXPECT_TRUE(d.caption == QStringLiteral("Εργασία") || d.caption == QStringLiteral("Εργασίες"));
        EXPECT_GT(d.width, 0);
        EXPECT_GT(d.collapsedHeight, 0);
        // A loadHeight of 0 passes as not set. Any other value may not be below the collapsed
        // height; worksheet 3, for instance, loads at 1575 and collapses to 1425.
        EXPECT_TRUE(d.loadHeight == 0 || d.loadHeight >= d.collapsedHeight);
        // The two shapes keep their open height in different places. A single panel uses the
        // record's expandedHeight and leaves the panel's openHeight at 0; a tabbed worksheet
        // leaves expandedHeight at 0 and gives each panel its own. A record that fills in both
        // fails here.
        if (d.shape == WorksheetShape::SinglePanel) {
            ASSERT_EQ(d.panels.size(), 1u);
            EXPECT_GT(d.expandedHeight, d.collapsedHeight);
            EXPECT_FALSE(d.title.isEmpty());
            EXPECT_EQ(d.panels[0].openHeight, 0);
        } else {
            EXPECT_GE(d.panels.size(), 1u);
            EXPECT_LE(d.panels.size(), 5u);
            EXPECT_EQ(d.expandedHeight, 0);
            for (size_t p = 0; p < d.panels.size(); ++p) {
                const WorksheetPanel &panel = d.panels[p];
                SCOPED_TRACE(p);
                EXPECT_FALSE(panel.tabCaption.isEmpty());
                // open = collapsed + panel + 30, as listed and as the engine computes it.
                EXPECT_EQ(panel.openHeight, d.collapsedHeight + panel.height + 30);
                // The engine works the height out for itself, so this catches a difference between
                // its formula and the record. For worksheet 2 the first panel must be 2940 high:
                // 1380 + 2940 + 30 = 4350.
                EXPECT_EQ(WorksheetEngine(d).openHeight(int(p)), panel.openHeight);
            }
        }

        // Every box index 0..n-1 once, on exactly one panel.
        std::multiset<int> indexes;
        // The indexes of all panels go into one multiset, because boxes are numbered through the
        // whole worksheet and not afresh in each panel. A multiset keeps repeats, so an index used
        // on two panels shows up as a count of 2.
        for (const WorksheetPanel &panel : d.panels) {
            for (const WorksheetBox &box : panel.boxes) {
                indexes.insert(box.index);
                EXPECT_GT(box.width, 0) << box.index;
                EXPECT_GT(box.height, 0) << box.index;
                // A box lies inside its panel.
                EXPECT_LE(box.left + box.width, panel.width + 15) << box.index;
                // Both edge checks allow 15 units over the panel's size, so a box in a panel 2940
                // high may end as low as 2955.
                EXPECT_LE(box.top + box.height, panel.height + 15) << box.index;
            }
            // The focus box is the lowest-numbered unlocked box of the panel.
            EXPECT_EQ(panel.focusBox, WorksheetEngine::focusBoxOf(panel));
        }
        // The total and the counts below work together. If there are exactly boxCount entries and
        // each index from 0 to boxCount - 1 occurs once, no entry is left over for an index
        // outside that range.
        ASSERT_EQ(int(indexes.size()), d.boxCount);
        for (int i = 0; i < d.boxCount; ++i)
            EXPECT_EQ(indexes.count(i), 1u) << "txt(" << i << ")";

        EXPECT_GE(d.firstExportedBox, 0);
        // The upper limit is at least 1, so that the value 0 is still accepted for a worksheet
        // without boxes.
        EXPECT_LT(d.firstExportedBox, std::max(1, d.boxCount));
        for (int box : d.selectAllOnFocus)
            EXPECT_TRUE(box >= 0 && box < d.boxCount) << box;

        for (const WorksheetPanel &panel : d.panels) {
            for (const WorksheetLink &link : panel.links) {
                EXPECT_FALSE(link.control.isEmpty());
                EXPECT_FALSE(link.caption.isEmpty());
                // The kind of link decides which fields must be filled. A glossary link needs the
                // term to look up, while the other kind needs a picture, a caption for the board
                // and a size above zero.
                if (link.kind == WorksheetLinkKind::Glossary) {
                    EXPECT_FALSE(link.term.isEmpty()) << qPrintable(link.control);
                } else {
                    EXPECT_FALSE(link.pictureFile.isEmpty());
                    // The picture must be given as a bare file name; a record that includes a
                    // folder path is rejected.
                    EXPECT_FALSE(link.pictureFile.contains(QLatin1Char('/')));
                    EXPECT_FALSE(link.boardCaption.isEmpty());
                    EXPECT_GT(link.width, 0);
                    EXPECT_GT(link.height, 0);
                }
            }
        }
    }
}

// The templates that the build wrote beside the programs: each box has its bookmark at the start
// of a table cell, with the date, the name and the worksheet's marker.
TEST(WorksheetRecords, EveryBoxHasItsBookmarkInTheShippedTemplate)
{
    // The folder comes from a macro that the build defines, and it has to expand to a string
    // literal for QStringLiteral to accept it.
    const QDir folder(QStringLiteral(ORMELINA_WORKSHEET_TEMPLATES_DIR));
    for (int number : catalogue().numbers()) {
        const WorksheetDefinition &d = *catalogue().find(number);
        SCOPED_TRACE(qPrintable(d.templateFileName()));
        platform::DocxDocument document;
        platform::DocxError error;
        // An assertion here ends the whole test at the first template that does not open, because
        // every later check reads from the document. The error text is added to the failure
        // message.
        ASSERT_TRUE(document.open(folder.filePath(d.templateFileName()), &error))
            << qPrintable(error.message);
        EXPECT_TRUE(document.hasBookmark(d.key()));
        EXPECT_TRUE(document.hasBookmark(QStringLiteral("Date")));
        EXPECT_TRUE(document.hasBookmark(QStringLiteral("Name")));
        // Boxes and bookmarks are paired by number alone through bookmarkFor, so renumbering boxes
        // in a record means changing its template too.
        for (int box = 0; box < d.boxCount; ++box) {
            const QString bookmark = WorksheetDefinition::bookmarkFor(box);
            EXPECT_TRUE(document.cellText(bookmark, &error).has_value())
                << qPrintable(bookmark) << ": " << qPrintable(error.message);
        }
        // The first number past the last box must have no bookmark. Worksheet 1 has 20 boxes, so
        // those for 0 to 19 must exist and the one for 20 must not, which exposes a template with
        // one box more than its record.
        EXPECT_FALSE(document.hasBookmark(WorksheetDefinition::bookmarkFor(d.boxCount)));
        // No other worksheet's marker.
        for (int other : catalogue().numbers()) {
            // The worksheet's own number is skipped, as its marker was required above. A marker
            // from another worksheet would point to a template copied without changing it.
            if (other != number) {
                EXPECT_FALSE(document.hasBookmark(QStringLiteral("orml%1").arg(other))) << other;
            }
        }
    }
}

// The figures of the worksheets 1, 2, 4 to 6, 8 to 11, 15, 17, 18, 22, 24, 25, 28, 32 and 33.
struct Figures
{
    int number;
    bool tabbed;
    int width;
    int collapsed;
    // Tabbed rows hold 0 here, which matches the rule that such records leave expandedHeight
    // unset.
    int expanded; // single panel
    // Empty for a single panel, whose one height is in expanded. For tabbed rows the length also
    // gives the expected number of panels.
    std::vector<int> openHeights; // tabbed, per panel
    // Needs one entry per panel for both shapes, because the test indexes it by panel without
    // comparing its length.
    std::vector<int> focusBoxes; // per panel, -1 none
    int boxes;
    bool hourglass;
    bool clearsAfterImport;
    // Only this point is listed, since the import position is derived from it: 390 to the right at
    // the same top. For worksheet 1, { 30, 60 } gives (420, 60).
    QPoint word;
    const char *caption;
};

// Neither the caption nor the number of panels tells the shape: worksheet 28 is tabbed although it
// has one panel and the singular caption. A focus of -1 marks a panel without a box to write in,
// such as the first one of worksheet 8, whose only box is on the second.
const Figures kFigures[] = {
    { 1, false, 8940, 975, 6000, {}, { 0 }, 20, true, false, { 30, 60 }, "Εργασία" },
    { 2, true, 5280, 1380, 0, { 4350, 2955, 6825 }, { 0, -1, 1 }, 3, true, true, { 30, 90 }, "Εργασίες" },
    { 4, true, 4740, 1470, 0, { 6780, 4080, 5025 }, { 0, 3, 4 }, 6, false, true, { 30, 60 }, "Εργασίες" },
    { 5, true, 4740, 1455, 0, { 7455, 4020, 4965 }, { 0, 3, 4 }, 5, false, true, { 30, 30 }, "Εργασίες" },
    { 6, true, 4725, 1140, 0, { 6045, 4470 }, { 0, 5 }, 6, false, true, { 30, 30 }, "Εργασίες" },
    { 8, true, 4740, 1170, 0, { 3150, 4245 }, { -1, 0 }, 1, false, true, { 30, 30 }, "Εργασίες" },
    { 9, true, 4740, 1635, 0, { 7650, 4695, 6855, 4110 }, { 0, -1, 5, -1 }, 9, false, true, { 30, 30 },
        "Εργασίες" },
    { 10, true, 5835, 1155, 0, { 5610, 7095 }, { 0, 2 }, 4, true, true, { 30, 30 }, "Εργασίες" },
    { 11, true, 5625, 1200, 0, { 6780, 6585 }, { 0, 12 }, 18, true, true, { 30, 30 }, "Εργασίες" },
    { 15, false, 4860, 795, 6105, {}, { 0 }, 2, true, false, { 30, 30 }, "Εργασία" },
    { 17, true, 5655, 1260, 0, { 5430, 5895 }, { 0, 6 }, 9, true, true, { 30, 30 }, "Εργασίες" },
    { 18, true, 5715, 1455, 0, { 7215, 5760, 4470 }, { 0, 5, 8 }, 9, true, true, { 30, 90 }, "Εργασίες" },
    { 22, false, 6330, 825, 6645, {}, { 0 }, 2, true, false, { 60, 30 }, "Εργασία" },
    { 24, true, 4725, 1215, 0, { 4800, 2445 }, { 0, -1 }, 1, true, true, { 30, 30 }, "Εργασίες" },
    { 25, true, 7185, 1530, 0, { 5280, 4335, 4050 }, { 0, 6, 7 }, 8, true, true, { 60, 90 }, "Εργασίες" },
    { 28, true, 6300, 945, 0, { 6390 }, { 0 }, 6, true, true, { 30, 60 }, "Εργασία" },
    { 32, true, 5865, 1425, 0, { 3975, 4470, 4425 }, { 0, 1, 2 }, 3, false, false, { 30, 60 }, "Εργασίες" },
    { 33, true, 6900, 1170, 0, { 6120, 2265 }, { 0, -1 }, 4, true, true, { 30, 30 }, "Εργασίες" },
};

TEST(WorksheetRecords, FiguresOfEachWorksheet)
{
    for (const Figures &f : kFigures) {
        SCOPED_TRACE(f.number);
        const WorksheetDefinition *d = catalogue().find(f.number);
        // A missing record ends the test here, before the pointer is used.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->shape == WorksheetShape::Tabbed, f.tabbed);
        EXPECT_EQ(d->caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(d->width, f.width);
        EXPECT_EQ(d->collapsedHeight, f.collapsed);
        // None of the worksheets in this table has a separate load height, so the expected value
        // is fixed instead of being a column. The same goes for firstExportedBox, panelColour and
        // panelRefresh below.
        EXPECT_EQ(d->loadHeight, 0);
        EXPECT_EQ(d->expandedHeight, f.expanded);
        EXPECT_EQ(d->boxCount, f.boxes);
        EXPECT_EQ(d->hourglassDuringExport, f.hourglass);
        EXPECT_EQ(d->clearChangedAfterImport, f.clearsAfterImport);
        EXPECT_EQ(d->firstExportedBox, 0);
        EXPECT_EQ(QPoint(d->wordLeft, d->wordTop), f.word);
        EXPECT_EQ(QPoint(d->importLeft, d->importTop), f.word + QPoint(390, 0));
        // A single-panel row has an empty openHeights, so its expected count of 1 is written out.
        // The assertion also protects the indexing in the loop that follows.
        ASSERT_EQ(d->panels.size(), f.tabbed ? f.openHeights.size() : 1u);
        for (size_t p = 0; p < d->panels.size(); ++p) {
            if (f.tabbed) {
                EXPECT_EQ(d->panels[p].openHeight, f.openHeights[p]) << "panel " << p;
            }
            EXPECT_EQ(d->panels[p].focusBox, f.focusBoxes[p]) << "panel " << p;
        }
        // Worksheet 25 is the one exception in this table: its boxes 0, 1 and 2 select their whole
        // text on focus, and for the others the list must be empty.
        EXPECT_EQ(d->selectAllOnFocus, f.number == 25 ? std::vector<int>({ 0, 1, 2 }) : std::vector<int>());
        EXPECT_EQ(d->panelColour, WorksheetPanelColour::Standard);
        EXPECT_FALSE(d->panelRefresh);
    }
}

TEST(WorksheetRecords, LinksOfEachWorksheet)
{
    struct Expected
    {
        int number;
        const char *control;
        WorksheetLinkKind kind;
        // Compared for glossary links only. The DrawingBoard row for worksheet 9 has to put
        // something here, so its Places has no effect on the result, and neither has its empty
        // term.
        GlossarySection section;
        const char *term;
        const char *caption;
    };
    const Expected expected[] = {
        { 9, "Command1", WorksheetLinkKind::DrawingBoard, GlossarySection::Places, "", "Διάγραμμα" },
        { 11, "lblSfigga", WorksheetLinkKind::Glossary, GlossarySection::Places, "Σφίγγα", "σφίγγα," },
        { 11, "lblAnthemio", WorksheetLinkKind::Glossary, GlossarySection::Places, "Ανθέμιο", "ανθέμιο," },
        { 18, "Label1", WorksheetLinkKind::Glossary, GlossarySection::Notions, "Δίγλωσσος", "δίγλωσσου" },
        { 23, "Label32", WorksheetLinkKind::Glossary, GlossarySection::Places, "Κυκλώπεια τείχη",
            "κυκλώπεια τείχη " },
    };
    for (const Expected &e : expected) {
        // The link is looked for on every panel, as the table does not say which one holds it. The
        // name of the control is the key, and if it occurred twice the last match would be the one
        // checked.
        const WorksheetLink *found = nullptr;
        for (const WorksheetPanel &panel : catalogue().find(e.number)->panels) {
            for (const WorksheetLink &link : panel.links) {
                if (link.control == QString::fromUtf8(e.control))
                    found = &link;
            }
        }
        ASSERT_NE(found, nullptr) << e.control;
        EXPECT_EQ(found->kind, e.kind);
        // Captions are compared exactly, with their commas and spaces. The trailing space in the
        // caption for worksheet 23 is therefore part of the expected value and must not be
        // trimmed.
        EXPECT_EQ(found->caption, QString::fromUtf8(e.caption));
        if (e.kind == WorksheetLinkKind::Glossary) {
            EXPECT_EQ(found->section, e.section);
            EXPECT_EQ(found->term, QString::fromUtf8(e.term));
        } else {
            // The picture and the board caption are written out here because the table has just
            // one drawing board row. A second one would need its own columns for them.
            EXPECT_EQ(found->pictureFile, QStringLiteral("P000074.bmp"));
            EXPECT_EQ(found->boardCaption, QStringLiteral("Σκίτσο"));
        }
    }
    // The other worksheets of this set have no links.
    for (int number : { 1, 2, 4, 5, 6, 8, 10, 15, 17, 22, 24, 25, 28, 32, 33 }) {
        for (const WorksheetPanel &panel : catalogue().find(number)->panels)
            EXPECT_TRUE(panel.links.empty()) << number;
    }
}

// Where a worksheet numbers the boxes of a grid, its record follows that numbering.
TEST(WorksheetRecords, GridNumbering)
{
    // Finds a box by its index field, whichever panel it is on and wherever it stands in the list.
    // The pointer leads into the catalogue's record, and an index that no panel has gives nullptr.
    const auto boxAt = [](int number, int index) -> const WorksheetBox * {
        for (const WorksheetPanel &panel : catalogue().find(number)->panels) {
            for (const WorksheetBox &box : panel.boxes) {
                if (box.index == index)
                    return &box;
            }
        }
        return nullptr;
    };
    // Worksheet 1: source s, row r is box 5(s - 1) + r; columns at 1005, 2940, 4875, 6795.
    const int columns[] = { 1005, 2940, 4875, 6795 };
    // The tops of the five rows, 360 apart, are the same for all four sources.
    const int rows[] = { 3060, 3420, 3780, 4140, 4500 };
    for (int s = 1; s <= 4; ++s) {
        for (int r = 0; r < 5; ++r) {
            // Sources count from 1 and rows from 0. Source 2, row 3 is box 5 * 1 + 3 = 8, expected
            // at left 2940 and top 4140.
            const WorksheetBox *box = boxAt(1, 5 * (s - 1) + r);
            ASSERT_NE(box, nullptr);
            // Only box 0, at s = 1 and r = 0, may be multi-line; the other 19 boxes must be
            // single-line.
            EXPECT_EQ(QPoint(box->left, box->top), QPoint(columns[s - 1], rows[r])) << s << "," << r;
            // Single-line, except the first, which is multi-line without a scroll bar.
            EXPECT_EQ(box->multiLine, s == 1 && r == 0);
            EXPECT_FALSE(box->scrollBar);
        }
    }
    // Worksheet 11: box r the animal motif of vase r + 1 (left column), 6 + r its plant motif.
    for (int r = 0; r < 6; ++r) {
        // Three runs of six make up the 18 boxes: 0 to 5 and 6 to 11 are the two columns of the
        // grid, and 12 to 17 start at the box that takes the focus on the second tab.
        EXPECT_EQ(boxAt(11, r)->left, 960);
        EXPECT_EQ(boxAt(11, 6 + r)->left, 3120);
        EXPECT_EQ(boxAt(11, 12 + r)->left, 900);
    }
    // Boxes 8 and 2 belong to the same row, r = 2, yet their tops differ by 30. The two columns
    // are not quite level there, so one top cannot be derived from the other.
    EXPECT_EQ(boxAt(11, 8)->top, 3000);
    EXPECT_EQ(boxAt(11, 2)->top, 2970);
    // Worksheet 17 reverses the columns: plant motifs on the left.
    for (int r = 0; r < 3; ++r) {
        // The positions are the same 900 and 3120 style of two columns, but with three rows, so
        // the right-hand box of row r is 3 + r and not 6 + r as in worksheet 11.
        EXPECT_EQ(boxAt(17, r)->left, 900);
        EXPECT_EQ(boxAt(17, 3 + r)->left, 3120);
    }
    // Worksheet 6: the fifth row, source VI, is box 4.
    EXPECT_EQ(boxAt(6, 4)->documentLabel, QStringLiteral("πηγή VI"));
    // Worksheet 9 and 10: the single-line title boxes.
    EXPECT_FALSE(boxAt(9, 0)->multiLine);
    // Boxes 0 and 2 are titles and box 1 between them is a multi-line text, so the single-line
    // setting follows the box's role and not a run of indexes.
    EXPECT_FALSE(boxAt(9, 2)->multiLine);
    EXPECT_TRUE(boxAt(9, 1)->multiLine);
    EXPECT_FALSE(boxAt(10, 2)->multiLine);
    // On worksheet 10 the title in box 2 also differs from the text in box 3 by its bold font, at
    // the same size.
    EXPECT_EQ(boxAt(10, 2)->font, WorksheetFont::Bold975);
    EXPECT_EQ(boxAt(10, 3)->font, WorksheetFont::Regular975);
}

} // namespace
