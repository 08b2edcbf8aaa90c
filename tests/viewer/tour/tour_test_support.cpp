/*
 * Prepares and clears the surroundings of a tour test, and gives the tests their input and
 * comparison helpers. SetUp creates the program folder before pointing modGlobal at it and
 * registering the screens; TearDown clears this process-wide state so that it does not reach the
 * next test. Input is synthetic: timers are fired by hand, and mouse events go straight to a
 * widget or through its window. Shown pictures are compared pixel by pixel with the resources.
 */
#include "tests/viewer/tour/tour_test_support.h"

#include "platform/ui/busy_pointer.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "resources/tour/tour_pictures.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/tour_screens.h"
#include "viewer/tour/intro_script.h"
#include "viewer/tour/tour_registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tourtest {

void TourTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    const QString sounds = programFolder + QStringLiteral("/Ormelina/Sounds");
    QDir().mkpath(sounds);
    for (int i = 1; i <= 7; ++i) {
        // E1.wav to E7.wav hold four bytes each: they exist but carry no sound, which is enough
        // with fake players.
        QFile narration(sounds + QStringLiteral("/E%1.wav").arg(i));
        ASSERT_TRUE(narration.open(QIODevice::WriteOnly));
        narration.write("RIFF");
    }
    modGlobal::setProgramFolder(programFolder);
    registerTourScreens();
    intro::IntroAutoAdvance = false;
}

void TourTest::TearDown()
{
    // The forms go first, while the providers and the program folder are still set.
    platform::Form::destroySharedForms();
    for (TourScreen screen :
        { TourScreen::Introduction, TourScreen::MuseumExterior, TourScreen::EntranceHall })
        TourScreens::setProvider(screen, {});
    intro::IntroAutoAdvance = false;
    platform::ScreenPointer::setBusy(false);
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
}

std::vector<QString> TourTest::messageTexts()
{
    std::vector<QString> texts;
    for (const platform::Message &message : platform::MessageService::shown())
        texts.push_back(message.text);
    return texts;
}

void fire(QTimer *timer)
{
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(timer, nullptr);
    // Invoking the signal by name emits it whether or not the timer is running, and directly
    // connected slots have finished when this returns.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

namespace {

QPoint middleOr(QWidget *widget, QPoint at)
{
    // (-1, -1) means that no place was given, so that point itself cannot be asked for.
    return at == QPoint(-1, -1) ? widget->rect().center() : at;
}

void send(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // As Qt reports it, the buttons held include the one just pressed but no longer the one just
    // released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void press(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    send(widget, QEvent::MouseButtonPress, button, middleOr(widget, at));
}

void release(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    send(widget, QEvent::MouseButtonRelease, button, middleOr(widget, at));
}

void click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void clickThroughWindow(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QWidget *top = widget->window();
    // A window has no handle until its native window is created, so it has to be shown or created
    // before this is called.
    ASSERT_NE(top->windowHandle(), nullptr);
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

bool showsTourPicture(const QPixmap &shown, const QString &name)
{
    const QPixmap expected = tour::picture(name);
    // Two null pictures would compare equal, so without the null checks a misspelt name would
    // match an empty pixmap.
    return !shown.isNull() && !expected.isNull() && shown.toImage() == expected.toImage();
}

bool showsProgramPicture(const QPixmap &shown, const QString &name)
{
    const QPixmap expected = ormelina::picture(name);
    return !shown.isNull() && !expected.isNull() && shown.toImage() == expected.toImage();
}

QStringList loadedNames()
{
    QStringList names;
    for (const platform::Form *form : platform::Form::loadedForms())
        names << form->objectName();
    return names;
}

} // namespace tourtest
