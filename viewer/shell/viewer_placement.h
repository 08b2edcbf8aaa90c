#pragma once

#include <QRect>
#include <QSize>

class ResourceViewer;

// Where the main viewer's openers (the resource buttons and the resource search) let a viewer
// stand: wholly inside the workspace's client area, so that nothing of it, its legend least of all,
// opens below or beside the area. A window that reaches past the bottom or the right edge moves up
// or left as far as it needs, never past the top or the left edge; only a window larger than the
// area is then made smaller, to the area's size. A window that fits stays where it was put.
QRect placeInsideArea(const QRect &window, const QSize &area);

// Applies placeInsideArea to a viewer that has just been shown as a child of its MDI area, through
// the viewer's placeOpenedWindow; a viewer that is not in an area is left alone.
void keepViewerInsideWorkspace(ResourceViewer &viewer);
