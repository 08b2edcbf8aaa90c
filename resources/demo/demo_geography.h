#pragma once

#include <QStringList>

class QPainter;
class QRectF;

// Simple maps of the lands around Corinth and Athens, drawn from rough coastlines in degrees of
// longitude and latitude, and schematic plans of the cities.
namespace demo {

QStringList mapRegionNames();

// Draws the region into the area; `marks` adds the towns of the Synoecism ("towns") or the three
// regions of the trittyes ("trittyes") on the maps of Attica, and nothing else ("none").
void drawMap(QPainter &painter, const QRectF &area, const QString &region, const QString &marks);

} // namespace demo
