// The first window as the user works it: its look, the tick boxes and rows of its lists, Go and
// Exit.

#include "controls/buttons/btn.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_artwork.h"
#include "tests/presentation_viewer/presentation_support.h"

#include <QLabel>
#include <QTest>

namespace prtest {
namespace {

using presentation::frmNewFirst;
using presentation::modGlobal;
using presentation::PickerListView;

// Works the window with real mouse and key events on one small set of data. Scenarios 11 and 13
// share a name on purpose, so a mix-up by name shows; 11 has two activities, 13 has one and 12 has
// none. Only activity 102 has resources, two texts, so the activity window's count tells which
// activity was opened.
class FirstWindowTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(11, 1, QStringLiteral("Η πόλη"));
        addScenario(12, 1, QStringLiteral("Οι αποικίες"));
        addScenario(13, 1, QStringLiteral("Η πόλη"));
        addActivity(101, QStringLiteral("Ο δίολκος"), { 11 });
        addActivity(102, QStringLiteral("Τα νομίσματα"), { 11 });
        addActivity(131, QStringLiteral("Ο λιμένας"), { 13 });
        addTexts(102, 2);
    }

    // Returns the shared instance, the same object that comes back when the activity window
    // closes.
    frmNewFirst &show()
    {
        frmNewFirst &window = platform::Form::shared<frmNewFirst>();
        window.show();
        return window;
    }

    // Takes rows from 1, while the list's items count from 0. The point lies a quarter of the
    // width right of the centre, three quarters of the way across, to hit the row and not its tick
    // box.
    static void clickRow(PickerListView *list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(rect.width() / 4, 0));
    }
    // The list itself says where the box is, and tickBoxRect already counts rows from 1, so
    // nothing is subtracted here.
    static void clickBox(PickerListView *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->tickBoxRect(row).center());
    }
    // Entry 0 belongs to row 1; the length is checked together with the ticks when the lists are
    // compared.
    static QList<bool> ticks(PickerListView *list)
    {
        QList<bool> all;
        for (int i = 0; i < list->count(); ++i)
            all << (list->item(i)->checkState() == Qt::Checked);
        return all;
    }
};

TEST_F(FirstWindowTest, ShowsTheDatabasesNameAndItsThemesOnAFramelessScreen)
{
    frmNewFirst &window = show();
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // Qt's window types share bits, so the type is masked out and compared as a whole; testing the
    // Tool bits alone would also match other types.
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window.Label4()->text(), QStringLiteral("Παρουσίαση Βάσης: Η βάση της τάξης"));
    EXPECT_EQ(window.Label4()->pos(), QPoint(200, 24));
    EXPECT_EQ(window.List2()->geometry(), QRect(128, 88, 558, 77));
    EXPECT_EQ(window.List2()->count(), 1);
    // The first theme is current from the start but not ticked, and a current row alone loads no
    // scenarios.
    EXPECT_EQ(window.List2()->currentRow(), 0);
    EXPECT_EQ(ticks(window.List2()), QList<bool> { false });
    EXPECT_EQ(window.List1()->count(), 0);
    EXPECT_FALSE(window.cmdGo()->isEnabled());
    EXPECT_EQ(window.cmdGo()->toolTip(), QStringLiteral("Εμπρός"));
    EXPECT_EQ(window.cmdExit()->toolTip(), QStringLiteral("Επιστροφή"));
    // The background picture covers the window where nothing stands over it.
    const QImage shown = window.grab().toImage();
    const QImage background = presentation::artwork::background().toImage();
    // Three points near the edges, where no control stands, are compared with the same points of
    // the picture.
    for (const QPoint at : { QPoint(5, 5), QPoint(790, 590), QPoint(400, 590) })
        EXPECT_EQ(shown.pixelColor(at), background.pixelColor(at)) << at.x() << "," << at.y();
}

TEST_F(FirstWindowTest, ATickBoxTicksWithoutMovingTheSelection)
{
    frmNewFirst &window = show();
    clickRow(window.List2(), 1);
    ASSERT_EQ(window.List1()->count(), 3);
    clickRow(window.List1(), 1);
    // These are the activities of scenario 11; their arrival is what enables Go.
    EXPECT_EQ(window.lvwActivities()->count(), 2);
    EXPECT_TRUE(window.cmdGo()->isEnabled());
    // A widget gets the focus only in an active window, and a test run may not be able to activate
    // one, so the focus is required only if it did.
    EXPECT_TRUE(window.lvwActivities()->hasFocus() || !window.isActiveWindow());

    // The third scenario bears the first one's name: its box is ticked, the first stays selected
    // and chosen.
    clickBox(window.List1(), 3);
    EXPECT_EQ(window.List1()->currentRow(), 0);
    EXPECT_EQ(ticks(window.List1()), (QList<bool> { true, false, true }));
    // The rules count rows from 1 and the list widget from 0, so row 1 here is the same scenario
    // as current row 0 above.
    EXPECT_EQ(window.rules().chosenScenarioRow(), 1);
    // 101 is the first activity of scenario 11. Looking the scenario up by its name could have
    // given 131, from the ticked scenario 13.
    EXPECT_EQ(window.rules().activityToShow(), 101);
}

TEST_F(FirstWindowTest, TheTickBoxesAreLightAndShowTheirTicks)
{
    // The lists lay a texture over their colour; the boxes are drawn in that colour, so an empty
    // box is light and a ticked one shows a dark tick in it.
    frmNewFirst &window = show();
    clickRow(window.List2(), 1);
    ASSERT_EQ(window.List1()->count(), 3);
    // Ticks one row among three, so that the loop meets ticked and empty boxes in the same list.
    clickBox(window.List1(), 2);
    for (PickerListView *list : { window.List2(), window.List1() }) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QImage shown = list->viewport()->grab().toImage();
        for (int row = 1; row <= list->count(); ++row) {
            SCOPED_TRACE(row);
            const bool ticked = list->item(row - 1)->checkState() == Qt::Checked;
            // Three pixels are cut from each side, to keep the box's frame out of the count.
            const QRect inside = list->tickBoxRect(row).adjusted(3, 3, -3, -3);
            int light = 0;
            int dark = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const int lightness = shown.pixelColor(x, y).lightness();
                    // A true comparison adds 1. Values from 110 to 180 count as neither light nor
                    // dark, which leaves room for the soft edges of the tick.
                    light += lightness > 180;
                    dark += lightness < 110;
                }
            }
            const int all = inside.width() * inside.height();
            // A ticked box has to stay mostly light as well: of 81 inner pixels, for example, more
            // than 27 must be light.
            EXPECT_GT(light, all / 3);
            // One dark pixel is enough for a tick, and an empty box may not have a single one.
            EXPECT_EQ(dark > 0, ticked);
        }
    }
}

TEST_F(FirstWindowTest, TheSpaceKeyTicksTheCurrentRow)
{
    frmNewFirst &window = show();
    window.List2()->setFocus();
    QTest::keyClick(window.List2(), Qt::Key_Space);
    EXPECT_EQ(ticks(window.List2()), QList<bool> { true });
    // The key does more than set the tick: it loads the theme's scenarios, just as a click on the
    // row does.
    EXPECT_EQ(window.List1()->count(), 3);
}

TEST_F(FirstWindowTest, GoOpensTheActivityWindowAndItsClosingBringsTheWindowBackAfresh)
{
    frmNewFirst &window = show();
    clickRow(window.List2(), 1);
    clickRow(window.List1(), 1);
    // Picks the second activity, as the first is the one already chosen and would not show that
    // the click counted.
    clickRow(window.lvwActivities(), 2);
    QTest::mouseClick(window.cmdGo(), Qt::LeftButton);

    presentation::MDIForm1 &activity = presentation::MDIForm1::instance();
    EXPECT_TRUE(activity.isVisible());
    // Going on unloads the first window, but the shared object remains, so the reference can be
    // used again below.
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(modGlobal::CurrentScenario, 11);
    EXPECT_EQ(modGlobal::CurrentActivity, 102);
    EXPECT_EQ(activity.selectedActivity(), 102);
    EXPECT_EQ(activity.ResourceCount(), 2);

    activity.ButtonClick(QStringLiteral("first"));
    EXPECT_FALSE(activity.isLoaded());
    ASSERT_TRUE(window.isVisible());
    // The window returns in its starting state: the earlier theme, scenario and activity are all
    // forgotten.
    EXPECT_EQ(ticks(window.List2()), QList<bool> { false });
    EXPECT_EQ(window.List1()->count(), 0);
    EXPECT_EQ(window.lvwActivities()->count(), 0);
    EXPECT_FALSE(window.cmdGo()->isEnabled());
    // Going back to the first window must not count as ending the program.
    EXPECT_EQ(ends.calls(), 0);
}

TEST_F(FirstWindowTest, ExitEndsTheProgramAndADisabledGoDoesNothing)
{
    frmNewFirst &window = show();
    QTest::mouseClick(window.cmdGo(), Qt::LeftButton);
    // The lookup creates nothing, so a null result shows that the click on the disabled button
    // never reached the activity window.
    EXPECT_FALSE(platform::Form::sharedIfCreated<presentation::MDIForm1>());
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(window.cmdExit(), Qt::LeftButton);
    EXPECT_FALSE(window.isLoaded());
    // Exit has to end the program exactly once, besides unloading the window.
    EXPECT_EQ(ends.calls(), 1);
}

} // namespace
} // namespace prtest
