/*
 * Checks how windows are centred in, and arranged over, the client area of an MDI frame. The
 * fixture builds a shown frame filled by a QMdiArea and measures the client area once; the tests
 * then place a child form, an owned dialog or plain subwindows and compare the resulting geometry
 * with that size. Centring loads and shows a window as needed, but a minimised or maximised one is
 * only restored and needs a second call to be centred.
 */
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/mdi_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class ChildForm : public Form
{
public:
    // Counts onLoad() calls, so a test can tell that centring loads a window once and not again on
    // later calls.
    int loads = 0;

protected:
    void onLoad() override { ++loads; }
};

// A frame with an MDI client area of a known size.
class CentringTest : public ::testing::Test
{
protected:
    CentringTest()
    {
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QMdiArea(&frame);
        // Windows are placed partly outside the area below; scroll bars appearing for them would
        // shrink the viewport and make the measured client size wrong.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(area);
        frame.resize(800, 570);
        frame.show();
        // Measured after show(), when the layout has given the area its size; the tests take all
        // their expected positions from this value.
        client = clientAreaSize(area);
    }
    ~CentringTest() override
    {
        // The child goes first, while the area that may hold its subwindow still exists.
        child.unload();
        frame.unload();
    }

    // Declared before the forms, so the fixed ratio is in force when they are built and until they
    // are destroyed.
    ScopedTwipsPerPixel twips { 15, 15 };
    Form frame;
    QMdiArea *area = nullptr;
    QSize client;
    ChildForm child;
};

TEST_F(CentringTest, PlacesTheMiddleOfTheWindowAtTheMiddleOfTheClientArea)
{
    child.setMdiArea(area);
    child.resize(300, 200);
    EXPECT_EQ(centreInClientArea(child, area), CentreResult::Centred);
    EXPECT_EQ(child.loads, 1) << "centring loads the window first";
    ASSERT_TRUE(child.subWindow());
    EXPECT_TRUE(child.isVisible());
    const QRect outer = child.outerGeometry();
    // One pixel of tolerance, because QRect::center() rounds: a span of 300 pixels from 0 has its
    // centre at 149, not 150.
    EXPECT_NEAR(outer.center().x(), client.width() / 2, 1);
    EXPECT_NEAR(outer.center().y(), client.height() / 2, 1);

    // Moved elsewhere and hidden, it comes back to the middle and is shown again.
    child.setOuterGeometry(QRect(QPoint(5, 5), outer.size()));
    child.hide();
    EXPECT_EQ(centreInClientArea(child, area), CentreResult::Centred);
    // Compared exactly, since the same size in the same area must give the same position again.
    EXPECT_EQ(child.outerGeometry(), outer);
    EXPECT_TRUE(child.isVisible());
    EXPECT_EQ(child.loads, 1);
}

TEST_F(CentringTest, AWindowWiderThanTheClientAreaGetsANegativeLeft)
{
    child.setMdiArea(area);
    child.load();
    child.subWindow()->setMinimumSize(0, 0);
    // The position is half the difference of the sizes: -200 / 2 gives a left of -100, and -101 /
    // 2 gives -50.5, which rounding away from zero would turn into -51.
    child.setOuterGeometry(QRect(0, 0, client.width() + 200, client.height() + 101));
    EXPECT_EQ(centreInClientArea(child, area), CentreResult::Centred);
    const QRect outer = child.outerGeometry();
    EXPECT_EQ(outer.left(), -100);
    EXPECT_EQ(outer.top(), -50) << "-50.5 pixels, the half going to the even neighbour";
    // A window too large for the area keeps its size; it is moved, not shrunk.
    EXPECT_EQ(outer.size(), QSize(client.width() + 200, client.height() + 101));
}

TEST_F(CentringTest, AMinimisedOrMaximisedWindowIsOnlyRestored)
{
    child.setMdiArea(area);
    child.resize(300, 200);
    for (const bool maximise : { false, true }) {
        SCOPED_TRACE(maximise ? "maximised" : "minimised");
        child.show();
        QMdiSubWindow *frameOfChild = qobject_cast<QMdiSubWindow *>(child.subWindow());
        ASSERT_TRUE(frameOfChild);
        if (maximise)
            frameOfChild->showMaximized();
        else
            frameOfChild->showMinimized();
        // The result tells the caller that the window left its minimised or maximised state but
        // was not centred by this call.
        EXPECT_EQ(centreInClientArea(child, area), CentreResult::Restored);
        EXPECT_FALSE(frameOfChild->isMinimized());
        EXPECT_FALSE(frameOfChild->isMaximized());
        EXPECT_EQ(centreInClientArea(child, area), CentreResult::Centred) << "the next call centres it";
        EXPECT_NEAR(child.outerGeometry().center().x(), client.width() / 2, 1);
    }
}

TEST_F(CentringTest, ADialogOfTheFrameIsCentredOverTheClientAreaOnTheScreen)
{
    Form dialog;
    dialog.setOwner(&frame);
    dialog.resize(200, 100);
    dialog.load();
    EXPECT_EQ(centreInClientArea(dialog, area), CentreResult::Centred);
    // The dialog has an owner but no MDI area, so its geometry is in screen coordinates and the
    // middle of the client area has to be shifted by the viewport's place on the screen.
    const QPoint origin = area->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_NEAR(dialog.outerGeometry().center().x(), origin.x() + client.width() / 2, 1);
    EXPECT_NEAR(dialog.outerGeometry().center().y(), origin.y() + client.height() / 2, 1);
    dialog.unload();
}

} // namespace

// A fixed-size window wider and taller than its share keeps its size and stands wholly inside the
// area, its close box in view; the others take their shares as before.
TEST_F(CentringTest, ArrangingKeepsAFixedSizeWindowInsideTheArea)
{
    QWidget first;
    QWidget second;
    QWidget fixed;
    QMdiSubWindow *a = area->addSubWindow(&first);
    QMdiSubWindow *b = area->addSubWindow(&second);
    QMdiSubWindow *f = area->addSubWindow(&fixed);
    // Larger than a third of the area in both directions, so neither arrangement below can give it
    // its share.
    f->setFixedSize(600, 400);
    for (QMdiSubWindow *window : { a, b, f })
        window->show();
    const QRect inside(QPoint(0, 0), client);
    const struct
    {
        const char *what;
        WindowArrangement arrangement;
        QRect first;
        QRect fixed;
    } cases[] = {
        { "side by side", WindowArrangement::SideBySide, QRect(0, 0, client.width() / 3, client.height()),
            QRect(client.width() - 600, 0, 600, 400) },
        { "stacked", WindowArrangement::Stacked, QRect(0, 0, client.width(), client.height() / 3),
            QRect(0, client.height() - 400, 600, 400) },
    };
    // In an area 800 wide a share is 266 and the last one begins near 533; a 600 wide window there
    // would end past 1100, so it is moved back to 800 - 600 = 200. Stacking does the same with the
    // height.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        arrangeSubWindows(area, c.arrangement);
        EXPECT_EQ(a->geometry(), c.first);
        EXPECT_EQ(f->geometry(), c.fixed);
        for (QMdiSubWindow *window : { a, b, f })
            EXPECT_TRUE(inside.contains(window->geometry()))
                << window->geometry().x() << "," << window->geometry().y();
    }
    // For the cascade no exact places are checked, just that the fixed window keeps its size and
    // stays inside.
    arrangeSubWindows(area, WindowArrangement::Cascade);
    EXPECT_EQ(f->size(), QSize(600, 400));
    EXPECT_TRUE(inside.contains(f->geometry()));
    for (QMdiSubWindow *window : { a, b, f })
        area->removeSubWindow(window);
}
