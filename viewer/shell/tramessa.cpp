/*
 * Runs the splash sequence on one repeating timer and a phase flag. Each load starts with the
 * title picture; the first timeout swaps in the credits, and the second, or a click, opens the
 * start menu and unloads this window.
 */
#include "viewer/shell/tramessa.h"

#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/form0.h"
#include "viewer/shell/screen_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

Tramessa::Tramessa()
    : m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Tramessa"));
    screenwindow::makeScreen(*this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(6000);
    connect(m_timer, &QTimer::timeout, this, &Tramessa::timerTick);
}

void Tramessa::onLoad()
{
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);
    m_picture = ormelina::picture(QStringLiteral("Tramessa"));
    m_titlePhase = true;
    m_pressed = false;
    m_timer->start();
    update();
}

void Tramessa::onUnload()
{
    m_timer->stop();
}

void Tramessa::timerTick()
{
    if (m_titlePhase) {
        // The timer keeps running, so the credits get a full interval too: title at 0 s, credits
        // at 6 s, menu at 12 s.
        m_titlePhase = false;
        m_picture = ormelina::picture(QStringLiteral("SYNERGATES"));
        update();
        return;
    }
    showStartMenu();
}

void Tramessa::showStartMenu()
{
    platform::Form::shared<Form0>().show();
    unload();
}

void Tramessa::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
}

void Tramessa::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

void Tramessa::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release counts only after a press on this window since it was loaded.
    if (!m_pressed)
        return;
    m_pressed = false;
    // The timer may have unloaded the window between press and release; the menu is then already
    // open.
    if (isLoaded())
        showStartMenu();
}
