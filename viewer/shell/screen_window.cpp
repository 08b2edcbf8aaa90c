/*
 * Gives a window its borderless look, size and place, and makes the picture buttons that stand on
 * it. sizeToScreen() has to come before centreOnScreen(), which reads the window's current size.
 * Measures are worked out in twips and turned into pixels at the end.
 */
#include "viewer/shell/screen_window.h"

#include "controls/buttons/btn.h"
#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace screenwindow {

using platform::Geometry;

void makeScreen(QWidget &window, TaskBar taskBar)
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (taskBar == TaskBar::Hidden)
        flags = Qt::Tool | Qt::FramelessWindowHint;
    // Qt hides a visible window when its flags change, so this belongs before show().
    window.setWindowFlags(flags);
    window.setWindowTitle(QStringLiteral("Ορμελίνα"));
}

void sizeToScreen(QWidget &window)
{
    const int widthTwips = Geometry::roundHalfEven(800 * Geometry::twipsPerPixelX());
    const int heightTwips = Geometry::roundHalfEven(600 * Geometry::twipsPerPixelY());
    window.setFixedSize(Geometry::twipsToPixelsX(widthTwips), Geometry::twipsToPixelsY(heightTwips));
}

void centreOnScreen(QWidget &window)
{
    // A window without a screen uses the primary one; with neither, it stays where it is.
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size();
    const int left = Geometry::wholeDivide(
        Geometry::pixelsToTwipsX(area.width()) - Geometry::pixelsToTwipsX(size.width()), 2);
    const int top = Geometry::wholeDivide(
        Geometry::pixelsToTwipsY(area.height()) - Geometry::pixelsToTwipsY(size.height()), 2);
    // The screen's own corner is added because a second monitor need not start at 0, 0.
    window.move(area.left() + Geometry::twipsToPixelsX(left), area.top() + Geometry::twipsToPixelsY(top));
}

controls::Btn *makeButton(QWidget &screen, const QString &objectName, const QString &pictureName,
    const QPoint &topLeftTwips, const QString &toolTip)
{
    auto *button = new controls::Btn(&screen);
    button->setObjectName(objectName);
    button->initProperties();
    button->setPicture(controls::Picture(ormelina::picture(pictureName).toImage()));
    button->setDownPicture(
        controls::Picture(ormelina::picture(pictureName + QStringLiteral("DN")).toImage()));
    button->resizeTwips(660, 510);
    button->move(Geometry::twipsToPixels(topLeftTwips));
    button->setToolTip(toolTip);
    return button;
}

} // namespace screenwindow
