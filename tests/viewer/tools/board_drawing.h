#pragma once

// A drawing as a student makes it on a map: strokes, lines and shapes of several colours, widths and
// fill styles over a photo's pixels, drawn with the board's tools through the mouse.

#include "tests/viewer/tools/drawing_test_support.h"
#include "viewer/tools/drawing_surface_widget.h"
#include "viewer/tools/frm_drawing.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <initializer_list>

namespace drawingtest {

// Draws with one tool from point to point, the button held down between the first and the last.
inline void drawStroke(frmDrawing &board, const QString &tool, std::initializer_list<QPoint> points)
{
    board.ToolClick(tool);
    QWidget *surface = board.picPhoto();
    const QPoint first = *points.begin();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, first);
    QPoint last = first;
    for (const QPoint &point : points) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), surface->mapToGlobal(QPointF(point)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        last = point;
    }
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, last);
}

// A student's drawing over the whole of the board's picture (at least 400 x 400 pixels).
inline void drawOnMap(frmDrawing &board)
{
    const QSize size = board.picture().size();
    const int w = size.width();
    const int h = size.height();
    DrawingAttributes &attributes = board.engine().attributes();
    attributes.lineColor = Qt::red;
    attributes.lineWidth = 3;
    drawStroke(board, QStringLiteral("Pen"),
        { { w / 10, h / 10 }, { w / 5, h / 8 }, { w / 3, h / 5 }, { w / 2, h / 4 }, { w * 2 / 3, h / 5 } });
    attributes.lineColor = QColor(0, 0, 128);
    attributes.lineWidth = 1;
    drawStroke(board, QStringLiteral("Line"), { { 5, h - 5 }, { w - 5, h / 2 } });
    attributes.lineColor = Qt::black;
    attributes.lineWidth = 5;
    drawStroke(board, QStringLiteral("Rectangle"), { { w / 8, h / 3 }, { w / 2, h * 2 / 3 } });
    attributes.fillColor = Qt::yellow;
    attributes.fillStyle = kFillSolid;
    drawStroke(board, QStringLiteral("FilledRectangle"), { { w * 3 / 5, h / 3 }, { w * 9 / 10, h / 2 } });
    attributes.fillColor = QColor(0, 128, 0);
    attributes.fillStyle = kFillCross;
    attributes.lineWidth = 2;
    drawStroke(board, QStringLiteral("FilledEllipse"), { { w / 4, h * 3 / 4 }, { w * 3 / 4, h * 19 / 20 } });
    attributes.fillColor = Qt::magenta;
    attributes.fillStyle = kFillSolid;
    drawStroke(board, QStringLiteral("FloodFill"), { { w * 3 / 4, h * 2 / 5 } });
}

} // namespace drawingtest
