// The main frames' client area: no scroll bar while its windows fit in it; a window that reaches
// past it, below, to the right or above (a window taller than the area, centred), is scrolled to
// its far edges.

#include "platform/ui/main_frame.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class ClientArea : public ::testing::Test
{
protected:
    ClientArea()
    {
        area.resize(600, 400);
        area.show();
    }

    QMdiSubWindow *addWindow(const QRect &geometry)
    {
        QMdiSubWindow *window = area.addSubWindow(new QWidget);
        window->setGeometry(geometry);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // The window's outer place in the area's viewport.
    static QRect seen(const QMdiSubWindow *window) { return window->geometry(); }

    platform::PictureMdiArea area;
};

TEST_F(ClientArea, WindowsThatFitLeaveTheWholeAreaWithoutScrollBars)
{
    addWindow(QRect(10, 10, 300, 200));
    addWindow(QRect(300, 200, 300, 200)); // to the corner exactly
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_EQ(area.viewport()->size(), area.contentsRect().size());
}

TEST_F(ClientArea, AWindowPastAnEdgeIsScrolledToItsFarEdges)
{
    const struct
    {
        const char *what;
        QRect window;
        bool vertical;
        bool horizontal;
    } cases[] = {
        { "taller than the area", QRect(20, 30, 300, 700), true, false },
        { "taller, centred: its top above the area", QRect(20, -150, 300, 700), true, false },
        { "past the right edge", QRect(400, 20, 500, 100), false, true },
    };
    // A window that fits stays throughout, as the frames' resource buttons do.
    const QMdiSubWindow *fitting = addWindow(QRect(10, 10, 100, 80));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QMdiSubWindow *window = addWindow(c.window);
        QScrollBar *bar = c.vertical ? area.verticalScrollBar() : area.horizontalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(area.horizontalScrollBar()->isVisible(), c.horizontal) << "no needless scroll bar";
        EXPECT_EQ(area.verticalScrollBar()->isVisible(), c.vertical) << "no needless scroll bar";
        EXPECT_LT(bar->minimum(), bar->maximum());

        const QRect viewport = area.viewport()->rect();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        if (c.vertical)
            EXPECT_LE(seen(window).bottom(), viewport.bottom()) << "its foot can be brought into view";
        else
            EXPECT_LE(seen(window).right(), viewport.right()) << "its right edge can be brought into view";
        bar->setValue(bar->minimum());
        QApplication::processEvents();
        EXPECT_GE(seen(window).top(), viewport.top()) << "its title bar can be brought into view";
        EXPECT_GE(seen(window).left(), viewport.left());

        area.removeSubWindow(window);
        delete window;
        QApplication::processEvents();
        // Gone with the window, the view back where the other windows stand.
        EXPECT_FALSE(area.verticalScrollBar()->isVisible());
        EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
        EXPECT_EQ(fitting->geometry().topLeft(), QPoint(10, 10));
    }
}

// Pinned again once the window manager's frame is known, the frame's client area gets a little
// smaller: a window placed against its right edge or its foot moves in, with no scroll bar.
TEST_F(ClientArea, MadeSmallerItMovesTheWindowsThatStoodInsideIn)
{
    const QSize viewport = area.viewport()->size();
    QMdiSubWindow *right = addWindow(QRect(viewport.width() - 300, 100, 300, 200));
    QMdiSubWindow *foot = addWindow(QRect(10, viewport.height() - 150, 200, 150));
    QMdiSubWindow *inside = addWindow(QRect(50, 20, 100, 60));
    QMdiSubWindow *past = addWindow(QRect(420, 30, 300, 100));
    const QRect pastBefore = past->geometry();
    area.resize(area.size() - QSize(2, 21));
    QApplication::processEvents();
    EXPECT_EQ(right->geometry(), QRect(viewport.width() - 302, 100, 300, 200));
    EXPECT_EQ(foot->geometry(), QRect(10, viewport.height() - 171, 200, 150));
    EXPECT_EQ(inside->geometry(), QRect(50, 20, 100, 60));
    EXPECT_EQ(past->geometry(), pastBefore) << "a window that reached past stays";
}

// Scrolled to a window that reached past it, the area goes back to its top left when that window
// was the last one.
TEST_F(ClientArea, WithNoWindowLeftTheScrollBarsGo)
{
    for (const QRect &placed : { QRect(20, -150, 300, 700), QRect(20, 30, 300, 700) }) {
        QMdiSubWindow *window = addWindow(placed);
        QScrollBar *bar = area.verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(placed.top() < 0 ? bar->minimum() : bar->maximum());
        QApplication::processEvents();
        ASSERT_NE(bar->value(), 0);
        area.removeSubWindow(window);
        delete window;
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    }
}

} // namespace
