#pragma once

#include <Qt>

class QWidget;

namespace platform {

// The frame of a dialog of fixed size, as the programs' dialogs and message boxes have it: a title
// and a close box, no system menu, no minimise or maximise button and no sizing border. The
// window-manager hints follow from these flags (_MOTIF_WM_HINTS allows moving and closing only) and
// from the fixed size (the same minimum and maximum in WM_NORMAL_HINTS, which takes maximising and
// sizing away under every window manager). A tool window stays a tool window.
Qt::WindowFlags fixedDialogFlags(Qt::WindowFlags flags);

// Gives a top-level window the fixed dialog's frame and fixes its size: at its layout's size when it
// has a layout, else at its current size. Call it while the window is hidden.
void setFixedDialogFrame(QWidget &window);

// True for a top-level dialog of fixed size (the same minimum and maximum size).
bool isFixedSizeDialog(const QWidget &window);

} // namespace platform
