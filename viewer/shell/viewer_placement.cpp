#include "viewer/shell/viewer_placement.h"

#include "platform/ui/form.h"
#include "viewer/shell/viewer_contract.h"

#include <QMdiArea>

#include <algorithm>

namespace {

// One axis: the start and the length that keep [start, start + length) inside [0, room).
std::pair<int, int> fitAxis(int start, int length, int room)
{
    if (length > room)
        return { 0, room };
    return { std::clamp(start, 0, room - length), length };
}

} // namespace

QRect placeInsideArea(const QRect &window, const QSize &area)
{
    if (!area.isValid() || area.isEmpty())
        return window;
    const auto [left, width] = fitAxis(window.left(), window.width(), area.width());
    const auto [top, height] = fitAxis(window.top(), window.height(), area.height());
    return QRect(left, top, width, height);
}

void keepViewerInsideWorkspace(ResourceViewer &viewer)
{
    QMdiArea *area = viewer.mdiArea();
    if (!area || !viewer.subWindow() || !viewer.isLoaded())
        return;
    const QRect outer = viewer.outerGeometry();
    const QRect placed = placeInsideArea(outer, platform::clientAreaSize(area));
    if (placed != outer)
        viewer.placeOpenedWindow(placed);
}
