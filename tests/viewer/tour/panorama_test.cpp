// Panning the hall and the rooms: one 45-twip step per tick while an arrow is held with the left
// button, the two ends (clamped on the right, one partial step short on the left), the arrows
// switched off and on at the ends, releasing mid-way, other mouse buttons, a failing step, and a
// fresh start on every visit.

#include "controls/buttons/btn.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/museum_walk.h"
#include "viewer/tour/panorama_pan.h"
#include "viewer/tour/picture_box.h"

#include <QTimer>

#include <functional>

using platform::Form;
using namespace tourtest;

namespace {

// --- the step alone

TEST(PanStep, MovesFortyFiveTwipsAndStopsAtEachEnd)
{
    struct Row
    {
        const char *what;
        const char *direction;
        int left;
        PanStep expected;
    };
    // A 24000-twip picture in a 12000-twip window.
    const Row rows[] = {
        { "left from the centre", "Left", -6000, { -6045, true, true, false, 0 } },
        { "left, the last whole step", "Left", -11940, { -11985, true, true, false, 0 } },
        { "left refuses the partial step", "Left", -11985, { -11985, false, true, true, 0 } },
        { "left from the far end", "Left", -12000, { -12000, false, true, true, 0 } },
        { "right from the centre", "Right", -6000, { -5955, true, true, false, 0 } },
        { "right, the last whole step", "Right", -45, { 0, true, true, false, 0 } },
        { "right clamps a partial step", "Right", -30, { 0, true, false, true, 0 } },
        { "right at the end", "Right", 0, { 0, true, false, true, 0 } },
        { "letter case counts: left", "left", -6000, { -5955, true, true, false, 0 } },
        { "no direction pans right", "", -6000, { -5955, true, true, false, 0 } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const PanStep step = panStep(QString::fromLatin1(row.direction), row.left, 24000, 12000);
        EXPECT_EQ(step.pictureLeft, row.expected.pictureLeft);
        EXPECT_EQ(step.cmdLeftEnabled, row.expected.cmdLeftEnabled);
        EXPECT_EQ(step.cmdRightEnabled, row.expected.cmdRightEnabled);
        EXPECT_EQ(step.timerStops, row.expected.timerStops);
        EXPECT_EQ(step.error, 0);
    }
}

TEST(PanStep, ANewPlaceBeyondSixteenBitsFailsWithOverflow)
{
    EXPECT_EQ(panStep(QStringLiteral("Left"), -32768 + 44, 24000, 12000).error, 6);
    EXPECT_EQ(panStep(QStringLiteral("Left"), -32768 + 45, 80000, 12000).error, 0);
    EXPECT_EQ(panStep(QStringLiteral("Right"), 32767 - 44, 24000, 12000).error, 6);
    EXPECT_EQ(centredLeft(12000, 24000), -6000);
    EXPECT_EQ(centredLeft(12000, 12000), 0);
    EXPECT_EQ(centredLeft(12000, 24015), -6007); // the remainder dropped, towards zero
}

// --- the panoramas

using PanoramaOf = std::function<PanoramaScreen &()>;

template <typename T> PanoramaOf panorama()
{
    return []() -> PanoramaScreen & { return Form::shared<T>(); };
}

class Panorama : public TourTest
{
protected:
    // Fires the pan timer until it stops (at most `limit` ticks); returns the number of ticks.
    static int holdUntilStopped(PanoramaScreen &screen, int limit = 1000)
    {
        int ticks = 0;
        while (screen.Timer1()->isActive() && ticks < limit) {
            fire(screen.Timer1());
            ++ticks;
        }
        return ticks;
    }

    const std::vector<PanoramaOf> all { panorama<frmProthalamos>(), panorama<frmAgia>(),
        panorama<frmNomismata>(), panorama<frmGlipta>() };
};

TEST_F(Panorama, EveryPanoramaStartsCentredAndIdleWithBothArrows)
{
    for (const PanoramaOf &open : all) {
        PanoramaScreen &screen = open();
        SCOPED_TRACE(screen.objectName().toStdString());
        screen.show();
        EXPECT_EQ(screen.Picture1()->leftTwips(), -6000);
        EXPECT_EQ(screen.Picture1()->widthTwips(), 24000);
        EXPECT_FALSE(screen.Timer1()->isActive());
        EXPECT_EQ(screen.Timer1()->interval(), 5);
        EXPECT_TRUE(screen.cmdLeft()->isEnabled());
        EXPECT_TRUE(screen.cmdRight()->isEnabled());
        EXPECT_EQ(screen.cmdLeft()->geometry(), platform::Geometry::twipsToPixels(QRect(9810, 45, 660, 510)));
        EXPECT_EQ(
            screen.cmdRight()->geometry(), platform::Geometry::twipsToPixels(QRect(1440, 45, 660, 510)));
        EXPECT_EQ(screen.cmdRight()->toolTip(), QStringLiteral("Αριστερή μετακίνηση"));
        const bool vases = screen.objectName() == QLatin1String("frmAgia");
        EXPECT_EQ(screen.cmdLeft()->toolTip(),
            vases ? QStringLiteral("Δεξιά  μετακίνηση") : QStringLiteral("Δεξιά μετακίνηση"));
        screen.unload();
    }
}

TEST_F(Panorama, HoldingRightMovesThePictureRightUntilItsLeftEdgeIsFlush)
{
    for (const PanoramaOf &open : all) {
        PanoramaScreen &screen = open();
        SCOPED_TRACE(screen.objectName().toStdString());
        screen.show();
        press(screen.cmdRight(), Qt::LeftButton);
        EXPECT_EQ(screen.PanDirection(), QStringLiteral("Right"));
        ASSERT_TRUE(screen.Timer1()->isActive());
        fire(screen.Timer1());
        EXPECT_EQ(screen.Picture1()->leftTwips(), -5955);
        fire(screen.Timer1());
        EXPECT_EQ(screen.Picture1()->leftTwips(), -5910);
        // 6000 = 133 * 45 + 15: 133 whole steps reach -15, the final tick clamps to 0.
        const int ticks = 2 + holdUntilStopped(screen);
        EXPECT_EQ(ticks, 134);
        EXPECT_EQ(screen.Picture1()->leftTwips(), 0);
        EXPECT_FALSE(screen.cmdRight()->isEnabled());
        EXPECT_TRUE(screen.cmdLeft()->isEnabled());
        // The button is still held, but the pan has stopped; the disabled arrow hears nothing.
        press(screen.cmdRight(), Qt::LeftButton);
        EXPECT_FALSE(screen.Timer1()->isActive());
        screen.unload();
    }
}

TEST_F(Panorama, HoldingLeftStopsOnePartialStepShortOfTheRightEnd)
{
    for (const PanoramaOf &open : all) {
        PanoramaScreen &screen = open();
        SCOPED_TRACE(screen.objectName().toStdString());
        screen.show();
        press(screen.cmdLeft(), Qt::LeftButton);
        EXPECT_EQ(screen.PanDirection(), QStringLiteral("Left"));
        fire(screen.Timer1());
        EXPECT_EQ(screen.Picture1()->leftTwips(), -6045);
        const int ticks = 1 + holdUntilStopped(screen);
        EXPECT_EQ(ticks, 134);
        EXPECT_EQ(screen.Picture1()->leftTwips(), -11985); // the last 15 twips stay out of view
        EXPECT_FALSE(screen.cmdLeft()->isEnabled());
        EXPECT_TRUE(screen.cmdRight()->isEnabled());
        screen.unload();
    }
}

TEST_F(Panorama, FromOneEndToTheOtherAndBack)
{
    frmGlipta &room = Form::shared<frmGlipta>();
    room.show();
    press(room.cmdLeft(), Qt::LeftButton);
    holdUntilStopped(room);
    ASSERT_EQ(room.Picture1()->leftTwips(), -11985);

    // The other arrow moves the picture back, which switches the exhausted one on again.
    press(room.cmdRight(), Qt::LeftButton);
    fire(room.Timer1());
    EXPECT_EQ(room.Picture1()->leftTwips(), -11940);
    EXPECT_TRUE(room.cmdLeft()->isEnabled());
    holdUntilStopped(room);
    EXPECT_EQ(room.Picture1()->leftTwips(), 0);
    EXPECT_FALSE(room.cmdRight()->isEnabled());

    press(room.cmdLeft(), Qt::LeftButton);
    EXPECT_EQ(holdUntilStopped(room), 267); // 24000 - 12000 - 15 twips in 45-twip steps, and the last tick
    EXPECT_EQ(room.Picture1()->leftTwips(), -11970);
}

TEST_F(Panorama, ReleasingTheArrowStopsThePanAtOnce)
{
    frmAgia &room = Form::shared<frmAgia>();
    room.show();
    press(room.cmdLeft(), Qt::LeftButton);
    for (int i = 0; i < 20; ++i)
        fire(room.Timer1());
    release(room.cmdLeft(), Qt::LeftButton);
    EXPECT_FALSE(room.Timer1()->isActive());
    EXPECT_EQ(room.Picture1()->leftTwips(), -6900);
    EXPECT_TRUE(room.cmdLeft()->isEnabled());
    EXPECT_TRUE(room.cmdRight()->isEnabled());
}

TEST_F(Panorama, OnlyTheLeftButtonPansOrStopsAPan)
{
    frmNomismata &room = Form::shared<frmNomismata>();
    room.show();
    // The right button shows the pressed picture but does not pan.
    press(room.cmdLeft(), Qt::RightButton);
    EXPECT_EQ(room.cmdLeft()->overlay(), controls::PictureButton::Overlay::Pressed);
    EXPECT_FALSE(room.Timer1()->isActive());
    release(room.cmdLeft(), Qt::RightButton);
    EXPECT_EQ(room.cmdLeft()->overlay(), controls::PictureButton::Overlay::None);

    // Releasing the right button does not stop a pan started with the left one.
    press(room.cmdRight(), Qt::LeftButton);
    press(room.cmdLeft(), Qt::RightButton);
    release(room.cmdLeft(), Qt::RightButton);
    press(room.cmdRight(), Qt::MiddleButton);
    release(room.cmdRight(), Qt::MiddleButton);
    EXPECT_TRUE(room.Timer1()->isActive());
    EXPECT_EQ(room.PanDirection(), QStringLiteral("Right"));
    fire(room.Timer1());
    EXPECT_EQ(room.Picture1()->leftTwips(), -5955);
    release(room.cmdRight(), Qt::LeftButton);
    EXPECT_FALSE(room.Timer1()->isActive());
}

TEST_F(Panorama, TheHotRegionsTravelWithThePicture)
{
    frmProthalamos &hall = Form::shared<frmProthalamos>();
    hall.show();
    QWidget *video = hall.region(QStringLiteral("imgVideo"));
    ASSERT_NE(video, nullptr);
    const QPoint before = video->mapTo(&hall, QPoint(0, 0));
    press(hall.cmdRight(), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        fire(hall.Timer1());
    EXPECT_EQ(video->mapTo(&hall, QPoint(0, 0)), before + QPoint(15, 0)); // 225 twips
}

TEST_F(Panorama, EveryVisitStartsCentredWhateverThePanBefore)
{
    frmProthalamos &hall = Form::shared<frmProthalamos>();
    hall.show();
    press(hall.cmdLeft(), Qt::LeftButton);
    holdUntilStopped(hall);
    ASSERT_FALSE(hall.cmdLeft()->isEnabled());
    press(hall.cmdRight(), Qt::LeftButton);
    fire(hall.Timer1());
    ASSERT_TRUE(hall.Timer1()->isActive());

    // Leaving while the pan runs: the timer ends with the visit.
    click(hall.btnBack());
    EXPECT_FALSE(hall.isLoaded());
    hall.show();
    EXPECT_EQ(hall.Picture1()->leftTwips(), -6000);
    EXPECT_FALSE(hall.Timer1()->isActive());
    EXPECT_TRUE(hall.cmdLeft()->isEnabled());
    EXPECT_TRUE(hall.cmdRight()->isEnabled());
}

// A step that fails stops the timer before its message, so that the message is shown once, not
// again on every tick behind it.
TEST_F(Panorama, AFailingStepStopsTheTimerAndReportsItsNumberOnce)
{
    struct Row
    {
        const char *what;
        bool left;
        int start;
    };
    const Row rows[] = { { "left past -32768", true, -32760 }, { "right past 32767", false, 32750 } };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        platform::MessageService::clearShown();
        frmProthalamos &hall = Form::shared<frmProthalamos>();
        hall.show();
        hall.Picture1()->setLeftTwips(row.start);
        press(row.left ? hall.cmdLeft() : hall.cmdRight(), Qt::LeftButton);
        fire(hall.Timer1());
        EXPECT_FALSE(hall.Timer1()->isActive());
        EXPECT_EQ(hall.Picture1()->leftTwips(), row.start);
        ASSERT_EQ(messageTexts(),
            std::vector<QString> { QStringLiteral("Η περιήγηση της εικόνας σταμάτησε: υπερχείλιση (6).") });
        const platform::Message &shown = platform::MessageService::shown().front();
        EXPECT_EQ(shown.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(shown.icon, platform::MessageIcon::None);
        EXPECT_EQ(shown.title, platform::MessageService::defaultTitle()); // no title of its own
        // The screen stays, and nothing ends the program.
        EXPECT_TRUE(hall.isVisible());
        hall.unload();
    }
    EXPECT_EQ(programEnd.calls(), 0);
}

} // namespace
