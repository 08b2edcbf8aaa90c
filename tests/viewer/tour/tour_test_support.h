#pragma once

#include "platform/media/fake_media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

class QTimer;
class QWidget;

// What the tests of the introduction and the museum share: a program folder of their own with the
// seven narrations in its content folder, the tour's screens registered with the viewer's screens,
// fake players, recorded message boxes and 15 twips per pixel; everything put back afterwards.
namespace tourtest {

class TourTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The messages shown since the test began.
    static std::vector<QString> messageTexts();

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor programEnd;
    platform::ScopedFakeMediaPlayers players;
    QString programFolder;
};

// Timers are fired by the test, never waited for.
void fire(QTimer *timer);
// A mouse button going down, and up, over the widget (at its middle unless given).
void press(QWidget *widget, Qt::MouseButton button, QPoint at = QPoint(-1, -1));
void release(QWidget *widget, Qt::MouseButton button, QPoint at = QPoint(-1, -1));
// A left-button press and release over the widget.
void click(QWidget *widget);
// A left-button click that the platform delivers to the window under the widget's middle, as the
// user's click is, so that a window blocked by a modal one does not receive it.
void clickThroughWindow(QWidget *widget);

// True when the pixmap is exactly the named picture of the tour's resources.
bool showsTourPicture(const QPixmap &shown, const QString &name);
bool showsProgramPicture(const QPixmap &shown, const QString &name);

// The names of the loaded windows, in their order.
QStringList loadedNames();

} // namespace tourtest
