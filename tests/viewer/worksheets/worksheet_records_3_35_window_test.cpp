// Worksheets 3, 7, 12, 13, 14, 16, 19, 20, 21, 23, 26, 27, 29, 30, 31, 34 and 35 in their windows,
// driven as the student drives them: every tab opens at its height with the focus in its first
// box, the two worksheets that load taller than they collapse, the title toggles, and the boxes
// that hold a text at load.

#include "tests/viewer/worksheets/worksheet_window_support.h"
#include "viewer/worksheets/frm_ergasia.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

#include <vector>

namespace {

using WorksheetRecordWindow = wstest::WorksheetWindowTest;

// The two vectors run in parallel, one entry per panel in tab order. Only the length of
// openHeights is compared with the definition, so focus must be given the same length by hand. All
// heights are in twips, as heightTwips returns them.
struct TabCase
{
    int number;
    std::vector<int> openHeights; // per panel
    std::vector<int> focus; // per panel; -1: the focus stays where it was
    int collapsedHeight;
};

// Each open height is the collapsed height plus the panel's own height plus 30, so worksheet 3's
// first entry of 7065 stands for a panel of 7065 - 1425 - 30 = 5610. Worksheet 29 starts at box 2
// because its boxes 0 and 1 are read-only.
const TabCase kTabCases[] = {
    { 3, { 7065, 5520, 5025 }, { 0, 3, 5 }, 1425 },
    { 7, { 4485, 6870 }, { 0, 1 }, 1155 },
    { 12, { 6225, 6810, 3705, 4110 }, { 0, 3, 9, 10 }, 1635 },
    { 16, { 5130, 4860, 4320 }, { 0, 8, 11 }, 1545 },
    { 19, { 5520, 6555, 3615 }, { 0, 12, 60 }, 1530 },
    { 20, { 6015, 5880, 6765, 3660 }, { 0, 14, 56, 66 }, 1815 },
    { 21, { 6285, 5550, 4095, 4020 }, { 0, 16, 56, 57 }, 1815 },
    { 23, { 4605, 4620, 6705, 4950, 3840 }, { 0, 3, 4, 8, 9 }, 1815 },
    { 26, { 4695, 3870 }, { 0, 1 }, 1155 },
    { 27, { 6315 }, { 0 }, 930 },
    { 29, { 5160, 3885 }, { 2, 8 }, 1170 },
    { 31, { 5475, 6870, 5595 }, { 0, 1, 4 }, 1425 },
    { 34, { 3360, 4095, 5325, 4020 }, { -1, 0, 1, 3 }, 1815 },
};

// Each tab in turn, straight from the panel before: its height, its focus, its tab alone blue;
// the last tab clicked again collapses the window.
TEST_F(WorksheetRecordWindow, EveryTabOpensAtItsHeightWithTheFocusInItsFirstBox)
{
    for (const TabCase &c : kTabCases) {
        SCOPED_TRACE(testing::Message() << "worksheet " << c.number);
        frmErgasia &worksheet = show(c.number);
        const int panels = int(c.openHeights.size());
        // Stops the test on a mismatch, since the loop below indexes both the tabs and the
        // expected values by this count.
        ASSERT_EQ(int(worksheet.definition().panels.size()), panels);
        for (int panel = 0; panel < panels; ++panel) {
            SCOPED_TRACE(testing::Message() << "panel " << panel);
            // The focus is parked on a control outside the panels before each click. Otherwise a
            // box focused earlier could hide a tab that fails to move it, and the -1 case would
            // have no known place to check.
            worksheet.cmdInport()->setFocus();
            click(worksheet.lbl(panel));
            EXPECT_EQ(worksheet.CurrentPanel(), panel);
            EXPECT_EQ(heightTwips(worksheet), c.openHeights[size_t(panel)]);
            QWidget *focused
                = c.focus[size_t(panel)] >= 0 ? worksheet.txt(c.focus[size_t(panel)]) : worksheet.cmdInport();
            EXPECT_TRUE(focused->hasFocus());
            // Going over every tab, not just the clicked one, also proves that the tab opened
            // before has gone back to black.
            for (int other = 0; other < panels; ++other)
                EXPECT_EQ(worksheet.lbl(other)->palette().color(QPalette::WindowText),
                    other == panel ? QColor(0, 0, 255) : QColor(0, 0, 0))
                    << "tab " << other;
        }
        // The loop leaves the last panel open, so this click closes it rather than opening it.
        // With a single tab, as in worksheet 27, that is tab 0 again.
        click(worksheet.lbl(panels - 1));
        EXPECT_EQ(worksheet.CurrentPanel(), -1);
        EXPECT_EQ(heightTwips(worksheet), c.collapsedHeight);
    }
}

// Worksheets 3 and 31 load 1575 high and collapse to 1425; a panel shown from either height
// stands at the same place.
TEST_F(WorksheetRecordWindow, LoadHeightAboveTheCollapsedHeight)
{
    for (const int number : { 3, 31 }) {
        SCOPED_TRACE(testing::Message() << "worksheet " << number);
        frmErgasia &worksheet = show(number);
        EXPECT_EQ(heightTwips(worksheet), 1575);
        click(worksheet.lbl(0));
        const int firstTop = worksheet.pic(0)->y();
        // Closing the panel brings the window to 1425 instead of back to 1575, so the next panel
        // opens from the other starting height.
        click(worksheet.lbl(0));
        EXPECT_EQ(heightTwips(worksheet), 1425);
        EXPECT_EQ(platform::Geometry::pixelsToTwipsX(worksheet.outerGeometry().width()), 4725);
        click(worksheet.lbl(1));
        // Panel 0 was opened from 1575 and panel 1 from 1425. Equal positions show that the
        // panel's place does not depend on the height the window had before.
        EXPECT_EQ(worksheet.pic(1)->y(), firstTop);
        EXPECT_EQ(heightTwips(worksheet), number == 3 ? 5520 : 6870);
    }
}

TEST_F(WorksheetRecordWindow, TitleTogglesBetweenItsTwoHeightsWithoutMovingTheFocus)
{
    // These windows have one panel and open by the title, Label11, instead of by tabs. Worksheet
    // 35 must stay last, because the check after the loop reads the window from windows.back().
    const struct
    {
        int number;
        int collapsed;
        int expanded;
    } cases[] = { { 13, 840, 5115 }, { 14, 795, 6165 }, { 30, 795, 4260 }, { 35, 1080, 4950 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "worksheet " << c.number);
        frmErgasia &worksheet = show(c.number);
        EXPECT_EQ(heightTwips(worksheet), c.collapsed);
        // With the focus set here first, a title click that took it away or sent it to a box would
        // be noticed.
        worksheet.cmdInport()->setFocus();
        click(worksheet.Label11());
        EXPECT_EQ(heightTwips(worksheet), c.expanded);
        EXPECT_EQ(worksheet.Label11()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_TRUE(worksheet.cmdInport()->hasFocus());
        click(worksheet.Label11());
        EXPECT_EQ(heightTwips(worksheet), c.collapsed);
        EXPECT_EQ(worksheet.Label11()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    // Worksheet 35's panel stands below its two-line title.
    EXPECT_EQ(platform::Geometry::pixelsToTwipsY(windows.back()->pic(0)->y()), 750);
}

TEST_F(WorksheetRecordWindow, PresetBoxesShowTheirTextAndTheExampleRowIsLocked)
{
    frmErgasia &synoecism = show(27);
    EXPECT_EQ(synoecism.boxText(5), QStringLiteral("Συνοικισμός-πολιτειακή \nενοποίηση\n"));
    EXPECT_EQ(synoecism.boxText(6), QStringLiteral("Χωριστές τοπικές εξουσίες\n"));
    EXPECT_FALSE(qobject_cast<QPlainTextEdit *>(synoecism.txt(5))->isReadOnly());
    // Filling in the preset text at load must not count as an edit by the student, even though box
    // 5 is open to typing.
    EXPECT_FALSE(synoecism.TextChanged());

    frmErgasia &kingship = show(29);
    EXPECT_EQ(kingship.boxText(0), QStringLiteral("Βασιλιάς ισόβιος\n"));
    EXPECT_EQ(kingship.boxText(1), QStringLiteral("Κληρονομικό δικαίωμα\n"));
    EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(kingship.txt(0))->isReadOnly());
    EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(kingship.txt(1))->isReadOnly());
    // Box 2 is the first one the student can write in, which agrees with the focus expected for
    // worksheet 29 in kTabCases.
    EXPECT_FALSE(qobject_cast<QPlainTextEdit *>(kingship.txt(2))->isReadOnly());
    EXPECT_FALSE(kingship.TextChanged());
}

TEST_F(WorksheetRecordWindow, Worksheet7PanelsTakeTheWindowColour)
{
    frmErgasia &worksheet = show(7);
    for (int panel = 0; panel < 2; ++panel)
        EXPECT_EQ(worksheet.pic(panel)->palette().color(QPalette::Window), QColor(242, 241, 221)) << panel;
    // Worksheet 12 serves as the contrast: its panel has a different colour, so the first check
    // cannot pass merely because all panels share one.
    frmErgasia &other = show(12);
    EXPECT_EQ(other.pic(0)->palette().color(QPalette::Window), QColor(230, 229, 206));
}

} // namespace
