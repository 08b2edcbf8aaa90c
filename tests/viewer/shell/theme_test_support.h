#pragma once

#include "platform/media/media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/mod_global.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// What the tests of the theme screens, the mail launcher and the media windows share.
namespace themetest {

// True when the label shows exactly the named picture of the program's resources.
inline bool showsPicture(const QPixmap &shown, const QString &name)
{
    const QPixmap expected = ormelina::picture(name);
    return !shown.isNull() && !expected.isNull() && shown.toImage() == expected.toImage();
}

// The pointer moving over a widget, no button held.
inline void moveOver(QWidget *widget, QPoint at = QPoint(2, 2))
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Every test starts with no window, scripted message boxes, an intercepted program end, fake
// players and 15 twips per pixel, and leaves the shared state as it found it.
class ScreensTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        platform::Form::destroySharedForms();
        modGlobal::reset();
        modGlobal::setProgramFolder(QString());
    }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor programEnd;
    platform::ScopedLaunchRecorder launches;
    platform::ScopedFakeMediaPlayers players;
};

} // namespace themetest
