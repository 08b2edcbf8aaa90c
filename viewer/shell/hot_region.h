#pragma once

#include <QLabel>

class QMouseEvent;

// A hot region of a picture screen: a transparent picture control laid over text drawn in the
// screen's background, showing the screen's pointer, and one of an indexed array of such regions,
// so that one handler serves them all. The screen sets and clears its highlight picture.
class HotRegion : public QLabel
{
    Q_OBJECT
public:
    // `twips` is the region's place and size within the screen, in twips. Its object name is the
    // array's name followed by the index ("img0").
    HotRegion(const QString &arrayName, int index, const QRect &twips, QWidget *parent);

    int index() const { return m_index; }

signals:
    // The pointer moved over the region (no button needed).
    void mouseMoved(int index);
    // A left press and release over the region.
    void clicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_pressed = false;
};
