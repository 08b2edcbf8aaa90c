#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace platform {

class Form;

// How the window menus of the programs lay out the child windows of an MDI client area.
enum class WindowArrangement {
    Cascade, // each window two thirds of the area, one title bar lower and further right than the last
    SideBySide, // full height, the width shared out left to right (vertical tiling)
    Stacked, // full width, the height shared out top to bottom (horizontal tiling)
};

// Arranges the shown, not minimised sub-windows of the area in their creation order; a maximised
// one is restored first. A window that cannot take the size of its place (a fixed-size one) keeps
// its size and is moved, where it would reach past the area, to stand wholly inside it. `include`
// leaves out windows that keep their own places (all are included when it is empty).
void arrangeSubWindows(
    QMdiArea *area, WindowArrangement arrangement, const std::function<bool(QMdiSubWindow *)> &include = {});

// What centring a window did.
enum class CentreResult {
    Centred, // moved to the middle and shown
    Restored, // minimised or maximised: set back to its normal state, neither moved nor shown
    NotShown, // it could not be shown (its load unloaded it again)
};

// Loads the window when it is not loaded yet, places its middle at the middle of the area's client
// area and shows it modeless. A window larger than the client area gets a negative left or top: there
// is no clamping. Left and top are (client size - window size) / 2 in twips, brought to whole pixels.
// An MDI child of the area is placed in the area's coordinates; any other window (a dialog of the
// frame) on the screen over the client area. A minimised or maximised window is only restored.
CentreResult centreInClientArea(Form &window, QMdiArea *area);

// The same placing without showing: the window is loaded and moved to the middle of the client area
// (Centred), or, when minimised or maximised, only restored (Restored). A dialog placed this way is
// then shown by its opener, modal or not.
CentreResult placeInClientArea(Form &window, QMdiArea *area);

// Brings a shown window to the front: the top of its MDI area and its active child (or the top of
// the screen), its top-level window active, the focus on `focus` (or, without one, where it was last
// in the window, else on the window). The focus is what holds it there: a main window given back
// its activation by a modal dialog gives the focus back to where it was, and the child that holds
// it comes to the front.
void bringToFront(Form &window, QWidget *focus = nullptr);

// Where a window stands wholly inside an area: one that reaches past the area's right or bottom edge
// moves left or up as far as it needs, never past the left or top edge; only a window larger than
// the area is then made smaller, to the area's size. A window that fits stays where it was put; an
// empty area leaves every window where it is.
QRect placeInsideRect(const QRect &window, const QRect &area);

// The same for a top-level window on the screen: inside the available part of the screen that
// holds the window's middle (the primary screen when none does).
QRect placeOnScreen(const QRect &window);

} // namespace platform
