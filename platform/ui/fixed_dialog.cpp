/*
 * Works out the flags of a fixed-size dialog frame, applies them with a size lock, and recognises
 * windows locked that way; a second application leaves the flags alone.
 */
#include "platform/ui/fixed_dialog.h"

#include <QLayout>
#include <QWidget>

namespace platform {

Qt::WindowFlags fixedDialogFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags type = (flags & Qt::WindowType_Mask) == Qt::Tool ? Qt::Tool : Qt::Dialog;
    return type | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | (flags & Qt::WindowStaysOnTopHint);
}

void setFixedDialogFrame(QWidget &window)
{
    const Qt::WindowFlags flags = fixedDialogFlags(window.windowFlags());
    if (window.windowFlags() != flags)
        window.setWindowFlags(flags);
    // A layout keeps the window at its size hint, so it follows later content changes; without one
    // the current size is frozen.
    if (QLayout *layout = window.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else
        window.setFixedSize(window.size());
}

bool isFixedSizeDialog(const QWidget &window)
{
    const Qt::WindowFlags type = window.windowFlags() & Qt::WindowType_Mask;
    // A tool window is not counted, nor one whose equal limits have no area.
    return window.isWindow() && (type == Qt::Dialog || type == Qt::Sheet)
        && !window.windowFlags().testFlag(Qt::FramelessWindowHint) && !window.minimumSize().isEmpty()
        && window.minimumSize() == window.maximumSize();
}

} // namespace platform
