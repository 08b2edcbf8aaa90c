/*
 * Works out where child windows, dialogs and top-level windows go, and moves, shows or raises
 * them. Arranging acts on the area's QMdiSubWindow frames and passes each result through
 * placeInsideRect, which placeOnScreen uses too. Centring acts on a Form: centreInClientArea lets
 * placeInClientArea load and move it, and shows it only when that reports Centred. Nothing is kept
 * here between calls.
 */
#include "platform/ui/mdi_windows.h"

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace platform {

void arrangeSubWindows(
    QMdiArea *area, WindowArrangement arrangement, const std::function<bool(QMdiSubWindow *)> &include)
{
    if (!area)
        return;
    // The windows are gathered first because each share depends on how many take part; hidden,
    // minimised or excluded ones must not leave gaps.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized() && (!include || include(window)))
            windows << window;
    }
    if (windows.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows.at(i);
        if (window->isMaximized())
            window->showNormal();
        switch (arrangement) {
        case WindowArrangement::SideBySide: {
            // Both edges come from the full width, so rounding leaves no gap between shares: 100
            // pixels for three windows give the edges 0, 33, 66 and 100.
            const int left = client.width() * i / count;
            const int right = client.width() * (i + 1) / count;
            window->setGeometry(left, 0, right - left, client.height());
            break;
        }
        case WindowArrangement::Stacked: {
            const int top = client.height() * i / count;
            const int bottom = client.height() * (i + 1) / count;
            window->setGeometry(0, top, client.width(), bottom - top);
            break;
        }
        case WindowArrangement::Cascade: {
            const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
            // The window's minimum size wins over two thirds: in a client 900 pixels wide the
            // width is 600, or 700 if that is the minimum.
            const QSize size(qMax(client.width() * 2 / 3, window->minimumWidth()),
                qMax(client.height() * 2 / 3, window->minimumHeight()));
            window->setGeometry(QRect(QPoint(i * step, i * step), size));
            // Raising in creation order puts each later window over the earlier ones, whose title
            // bars stay in view above it.
            window->raise();
            break;
        }
        }
        // A window that keeps a size of its own (a fixed-size one, wider or taller than its share)
        // stays wholly in the area, its close box in view.
        window->move(placeInsideRect(window->geometry(), client).topLeft());
    }
}

namespace {

// (client - window) / 2 in twips, as a fraction, then to the nearest pixel.
int centredPixels(int clientPixels, int windowPixels, double twipsPerPixel)
{
    // At 15 twips a pixel, a client of 800 and a window of 300 pixels give (12000 - 4500) / 2 =
    // 3750 twips, so 250 pixels.
    const double twips = (clientPixels * twipsPerPixel - windowPixels * twipsPerPixel) / 2.0;
    return Geometry::roundHalfEven(twips / twipsPerPixel);
}

} // namespace

CentreResult placeInClientArea(Form &window, QMdiArea *area)
{
    // Asking a window for its size loads it.
    window.load();
    if (!window.isLoaded())
        return CentreResult::NotShown;
    // For an MDI child the sub-window around the form carries the minimised or maximised state, so
    // that is the one asked and restored.
    QWidget *frame = window.subWindow() ? window.subWindow() : &window;
    if (frame->isMinimized() || frame->isMaximized()) {
        frame->showNormal();
        return CentreResult::Restored;
    }
    const QSize client = area ? clientAreaSize(area) : QSize();
    const QRect outer = window.outerGeometry();
    QPoint topLeft(centredPixels(client.width(), outer.width(), Geometry::twipsPerPixelX()),
        centredPixels(client.height(), outer.height(), Geometry::twipsPerPixelY()));
    // A child's position counts from the viewport's corner; any other window needs screen
    // coordinates, so the viewport's origin is added.
    const bool child = window.subWindow() && window.mdiArea() == area;
    if (!child && area)
        topLeft += area->viewport()->mapToGlobal(QPoint(0, 0));
    window.setOuterGeometry(QRect(topLeft, outer.size()));
    return CentreResult::Centred;
}

CentreResult centreInClientArea(Form &window, QMdiArea *area)
{
    const CentreResult placed = placeInClientArea(window, area);
    if (placed != CentreResult::Centred)
        return placed;
    window.show();
    // Visibility is read after showing, so a window that hides itself meanwhile is reported as
    // NotShown.
    return window.isVisible() ? CentreResult::Centred : CentreResult::NotShown;
}

void bringToFront(Form &window, QWidget *focus)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window.subWindow())) {
        frame->raise();
        if (QMdiArea *area = window.mdiArea())
            area->setActiveSubWindow(frame);
    } else {
        window.raise();
    }
    window.activateWindow();
    // A widget that is disabled or lies outside the window is passed over like a missing one.
    if (!focus || !focus->isEnabled() || !window.isAncestorOf(focus))
        focus = window.focusWidget() ? window.focusWidget() : &window;
    focus->setFocus(Qt::OtherFocusReason);
}

namespace {

// One axis: the start and the length that keep [start, start + length) inside [low, low + room).
std::pair<int, int> fitAxis(int start, int length, int low, int room)
{
    // This test must come first: std::clamp needs its lower bound not above its upper one. With
    // room 800 from 0, a length of 200 starting at 700 moves to 600.
    if (length > room)
        return { low, room };
    return { std::clamp(start, low, low + room - length), length };
}

} // namespace

QRect placeInsideRect(const QRect &window, const QRect &area)
{
    if (!area.isValid() || area.isEmpty())
        return window;
    const auto [left, width] = fitAxis(window.left(), window.width(), area.left(), area.width());
    const auto [top, height] = fitAxis(window.top(), window.height(), area.top(), area.height());
    return QRect(left, top, width, height);
}

QRect placeOnScreen(const QRect &window)
{
    // A position on no screen, such as one on a monitor since removed, gives null here.
    const QScreen *screen = QGuiApplication::screenAt(window.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? placeInsideRect(window, screen->availableGeometry()) : window;
}

} // namespace platform
