#pragma once

#include <QList>
#include <QPair>
#include <QRectF>
#include <QStringList>

class QPainter;

// Simple maps of the lands around Corinth and Athens, drawn from rough coastlines in degrees of
// longitude and latitude, and schematic plans of the cities.
namespace demo {

QStringList mapRegionNames();

// Draws the region into the area; `marks` adds the towns of the Synoecism ("towns") or the three
// regions of the trittyes ("trittyes") on the maps of Attica, and nothing else ("none").
void drawMap(QPainter &painter, const QRectF &area, const QString &region, const QString &marks);

// The names written on a geographical map drawn into the area with its marks, and the box each
// takes; empty for a plan.
QList<QPair<QString, QRectF>> mapLabelBoxes(const QRectF &area, const QString &region, const QString &marks);

} // namespace demo
