#pragma once

#include <QString>

class QPoint;
class QWidget;

namespace controls {
class Btn;
}

// The full-screen screens of the main viewer (splash, start menu, theme screens, information
// screens): borderless, no control box, 800 x 600 pixels, centred on the screen, the program's name
// seen only in the task bar.
namespace screenwindow {

enum class TaskBar { Shown, Hidden };

// Borderless window with the caption "Ορμελίνα"; a hidden task-bar entry makes it a tool window.
void makeScreen(QWidget &window, TaskBar taskBar = TaskBar::Shown);
// 800 x 600 pixels: 800 and 600 times the screen's twips per pixel, shown in pixels.
void sizeToScreen(QWidget &window);
// Left = (screen width - window width) \ 2 and top likewise, worked out in twips with whole-number
// division, as the screens place themselves.
void centreOnScreen(QWidget &window);

// A 660 x 510 twips picture button of a screen at `topLeftTwips`, its face the named picture and
// its pressed picture that name followed by "DN" ("BTNEXIT", "BTNEXITDN"). No tooltip when empty.
controls::Btn *makeButton(QWidget &screen, const QString &objectName, const QString &pictureName,
    const QPoint &topLeftTwips, const QString &toolTip);

} // namespace screenwindow
