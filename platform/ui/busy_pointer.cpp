/*
 * Pushes at most one hourglass onto Qt's override cursor stack, since a request that matches the
 * flag returns before touching it.
 */
#include "platform/ui/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {
bool busyNow = false;
}

void ScreenPointer::setBusy(bool busy)
{
    if (busy == busyNow)
        return;
    busyNow = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool ScreenPointer::isBusy()
{
    return busyNow;
}

} // namespace platform
