#pragma once

#include "platform/ui/form.h"

#include <QPixmap>

class QTimer;

// The splash screen: the title picture, after 6 seconds the credits picture in the same window,
// and after 6 more seconds, or at the first click, the start menu.
class Tramessa : public platform::Form
{
    Q_OBJECT
public:
    Tramessa();

    // The picture on show: the title picture, then the credits picture.
    const QPixmap &picture() const { return m_picture; }
    QTimer *Timer1() const { return m_timer; }

protected:
    void onLoad() override;
    void onUnload() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void timerTick();
    void showStartMenu();

    QTimer *m_timer;
    QPixmap m_picture;
    bool m_titlePhase = true;
    bool m_pressed = false;
};
