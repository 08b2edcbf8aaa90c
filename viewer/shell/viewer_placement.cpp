/*
 * Moves an opened viewer back inside its workspace, working in client-area coordinates whose
 * origin is the top left corner.
 */
#include "viewer/shell/viewer_placement.h"

#include "platform/ui/form.h"
#include "platform/ui/mdi_windows.h"
#include "viewer/shell/viewer_contract.h"

#include <QMdiArea>

QRect placeInsideArea(const QRect &window, const QSize &area)
{
    return platform::placeInsideRect(window, QRect(QPoint(0, 0), area));
}

void keepViewerInsideWorkspace(ResourceViewer &viewer)
{
    QMdiArea *area = viewer.mdiArea();
    if (!area || !viewer.subWindow() || !viewer.isLoaded())
        return;
    const QRect outer = viewer.outerGeometry();
    const QRect placed = placeInsideArea(outer, platform::clientAreaSize(area));
    // A viewer that already fits is left alone, so placeOpenedWindow and its overrides run only
    // for a real change.
    if (placed != outer)
        viewer.placeOpenedWindow(placed);
}
