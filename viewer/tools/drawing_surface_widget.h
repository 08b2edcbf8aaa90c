#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

class DrawingEngine;

// The drawing surface `picPhoto`: shows the engine's working image with the rubber bands over it,
// reports presses, moves and releases of any mouse button in pixels from its top-left corner, and
// takes dropped pictures (a drag that carries no picture is refused).
class DrawingSurfaceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingSurfaceWidget(const DrawingEngine &engine, QWidget *parent = nullptr);

signals:
    void pressed(const QPoint &point);
    void moved(const QPoint &point);
    void released(const QPoint &point);
    void pictureDropped(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    const DrawingEngine &m_engine;
};
