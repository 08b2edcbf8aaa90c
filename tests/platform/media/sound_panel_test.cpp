// The face a sound shows while it plays: title, play/pause, position bar and time, driven through
// the fake player.

#include "platform/media/fake_media_player.h"
#include "platform/media/sound_panel.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Panel
{
    Panel()
        : panel(player)
    {
        panel.setTitle(QStringLiteral("Περικλής"));
        panel.resize(320, panel.sizeHint().height());
        panel.show();
    }

    QLabel *title() const { return panel.findChild<QLabel *>(QStringLiteral("soundTitle")); }
    QLabel *time() const { return panel.findChild<QLabel *>(QStringLiteral("timeLabel")); }
    QSlider *bar() const { return panel.findChild<QSlider *>(QStringLiteral("positionBar")); }
    QToolButton *playPause() const
    {
        return panel.findChild<QToolButton *>(QStringLiteral("playPauseButton"));
    }

    // Declared before the panel because members are built in this order and the panel's
    // constructor takes the player. Destruction runs the other way, so the panel goes while its
    // player still exists.
    FakeMediaPlayer player;
    SoundPanel panel;
};

} // namespace

TEST(SoundPanel, TimeTextShowsWholeSecondsPlayedAndTheLength)
{
    // Hours appear once a time reaches 3600 seconds: 3723 is 3600 + 2 * 60 + 3, shown as 1:02:03.
    // Each side picks its own form, so 600 of 754.2 stays in minutes. A position below zero shows
    // as 0:00.
    const struct
    {
        double position;
        double duration;
        const char *text;
    } cases[] = {
        { 0, 0, "0:00 / 0:00" },
        { 7.99, 83, "0:07 / 1:23" }, // cut, never ahead of the sound
        { 59.999, 60, "0:59 / 1:00" },
        { 600, 754.2, "10:00 / 12:34" },
        { 3723, 4000, "1:02:03 / 1:06:40" },
        { -2, 5, "0:00 / 0:05" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SoundPanel::timeText(c.position, c.duration), QString::fromUtf8(c.text)) << c.position;
}

TEST(SoundPanel, ShowsTheTitleAndFollowsThePlayer)
{
    Panel p;
    // The accessors give null when no child has the name, so the test stops here before using one.
    ASSERT_TRUE(p.title() && p.time() && p.bar() && p.playPause());
    EXPECT_EQ(p.title()->text(), QStringLiteral("Περικλής"));
    EXPECT_FALSE(p.playPause()->isEnabled()) << "nothing to play yet";
    EXPECT_FALSE(p.bar()->isEnabled()) << "no length yet";
    EXPECT_EQ(p.time()->text(), QStringLiteral("0:00 / 0:00"));

    p.player.setFileName(QStringLiteral("/o/Sounds/E0000012.wav"));
    p.player.setDuration(83);
    // The bar counts in milliseconds, so 7.6 seconds puts it at 7600 of 83000, while the label
    // cuts the same position to 0:07.
    p.player.advanceTo(7.6);
    EXPECT_TRUE(p.playPause()->isEnabled());
    EXPECT_EQ(p.playPause()->toolTip(), QStringLiteral("Παύση"));
    EXPECT_TRUE(p.bar()->isEnabled());
    EXPECT_EQ(p.bar()->maximum(), 83000);
    EXPECT_EQ(p.bar()->value(), 7600);
    EXPECT_EQ(p.time()->text(), QStringLiteral("0:07 / 1:23"));
}

TEST(SoundPanel, PlayPausePausesAndGoesOn)
{
    Panel p;
    p.player.setFileName(QStringLiteral("/o/Sounds/E0000012.wav"));
    // Setting the file name has already left the fake player playing, so the first click pauses
    // and the second resumes. The tool tip names what the next click will do.
    QTest::mouseClick(p.playPause(), Qt::LeftButton);
    EXPECT_EQ(p.player.playState(), MediaPlayer::Paused);
    EXPECT_EQ(p.player.calls().last(), QStringLiteral("pause"));
    EXPECT_EQ(p.playPause()->toolTip(), QStringLiteral("Αναπαραγωγή"));
    QTest::mouseClick(p.playPause(), Qt::LeftButton);
    EXPECT_EQ(p.player.playState(), MediaPlayer::Playing);
    EXPECT_EQ(p.player.calls().last(), QStringLiteral("play"));
    EXPECT_EQ(p.playPause()->toolTip(), QStringLiteral("Παύση"));
}

// The listener moves the sound with the bar; a held thumb is not pulled back by the playing.
TEST(SoundPanel, TheBarMovesTheSound)
{
    Panel p;
    p.player.setFileName(QStringLiteral("/o/Sounds/E0000012.wav"));
    p.player.setDuration(60);
    p.player.advanceTo(10);

    p.bar()->setFocus();
    // One page is five seconds: from 10 the bar goes to 15, and the player is told in seconds, not
    // milliseconds.
    QTest::keyClick(p.bar(), Qt::Key_PageUp);
    EXPECT_EQ(p.player.calls().last(), QStringLiteral("position 15"));
    EXPECT_EQ(p.player.currentPosition(), 15.0);
    EXPECT_EQ(p.time()->text(), QStringLiteral("0:15 / 1:00"));

    p.bar()->setSliderDown(true);
    // Moving the thumb seeks at once, before it is let go.
    p.bar()->setSliderPosition(42000);
    EXPECT_EQ(p.player.calls().last(), QStringLiteral("position 42"));
    // The player now reports 15.5 while the thumb is held at 42. The label follows the player, and
    // only the bar ignores the report.
    p.player.advanceTo(15.5);
    EXPECT_EQ(p.bar()->sliderPosition(), 42000) << "the held thumb stays";
    EXPECT_EQ(p.time()->text(), QStringLiteral("0:15 / 1:00"));
    // Once the thumb is released, the next report from the player moves the bar again.
    p.bar()->setSliderDown(false);
    p.player.advanceTo(43);
    EXPECT_EQ(p.bar()->value(), 43000);
}
