#include "viewer/shell/information_screen.h"

#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/screen_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

InformationScreen::InformationScreen(const QString &name)
{
    setObjectName(name);
    screenwindow::makeScreen(*this, screenwindow::TaskBar::Hidden);
    m_picture = ormelina::picture(name);
    // No controls: every key reaches the window itself.
    setFocusPolicy(Qt::StrongFocus);
}

void InformationScreen::onLoad()
{
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);
    m_pressed = false;
}

void InformationScreen::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    activateWindow();
    setFocus();
}

void InformationScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void InformationScreen::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void InformationScreen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    m_pressed = false;
    unload();
}

void InformationScreen::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    unload();
}

void InformationScreen::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isLoaded() || isActiveWindow())
        return;
    // Only another window of the viewer taking over closes the screen; when the user turns to
    // another program no window of ours is active.
    const QWidget *active = QApplication::activeWindow();
    if (active && active != this)
        unload();
}
