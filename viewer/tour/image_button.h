#pragma once

#include <QLabel>

class QMouseEvent;

// An image control used as a button: it shows whatever picture its page puts into it and tells the
// page of presses, releases and left-button clicks, with the button as the platform numbers it
// (1 left, 2 right, 4 middle).
class ImageButton : public QLabel
{
    Q_OBJECT
public:
    // `twips` is the control's place and size within its page.
    ImageButton(const QString &name, const QRect &twips, const QString &toolTip, QWidget *parent);

signals:
    void MouseDown(int button);
    void MouseUp(int button);
    // A left press and release over the control, after its MouseUp.
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_clickArmed = false;
};
