#include "platform/media/fake_media_player.h"
#include "platform/media/media_player.h"
#include "platform/media/qt_media_player.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(FakeMediaPlayer, SettingTheFileStartsPlayingUnlessAutoStartIsOff)
{
    FakeMediaPlayer player;
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_TRUE(player.autoStart()) << "the control starts by itself unless told otherwise";
    player.setFileName(QStringLiteral("/o/Sounds/Coti2.wav"));
    EXPECT_EQ(player.playState(), 2);

    FakeMediaPlayer quiet;
    quiet.setAutoStart(false);
    quiet.play();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped) << "nothing to play without a file";
    quiet.setFileName(QStringLiteral("/o/Videos/3.avi"));
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped);
    quiet.play();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Playing);
    quiet.stop();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(quiet.calls(), (QStringList { "play", "open /o/Videos/3.avi", "play", "stop" }));
}

TEST(FakeMediaPlayer, EndOfStreamAndErrorAreReportedOnceWhenTheTestSays)
{
    FakeMediaPlayer player;
    QSignalSpy ended(&player, &MediaPlayer::endOfStream);
    QSignalSpy failed(&player, &MediaPlayer::error);

    player.setFileName(QStringLiteral("/o/Sounds/a.wav"));
    EXPECT_EQ(ended.count(), 0);
    player.finish();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);

    player.setFileName(QStringLiteral("/o/Videos/broken.avi"));
    player.fail(QStringLiteral("Cannot play the file"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(player.errorDescription(), QStringLiteral("Cannot play the file"));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);

    player.setFileName(QStringLiteral("/o/Videos/1.avi"));
    EXPECT_TRUE(player.errorDescription().isEmpty()) << "a new file forgets the old error";
}

TEST(FakeMediaPlayer, PositionAndAutoSize)
{
    FakeMediaPlayer player;
    player.resize(100, 80);
    QSignalSpy sized(&player, &MediaPlayer::autoSized);
    player.setVideoSize(QSize(320, 240));
    EXPECT_EQ(player.size(), QSize(100, 80)) << "auto size is off";
    player.setAutoSize(true);
    player.setVideoSize(QSize(320, 240));
    EXPECT_EQ(player.size(), QSize(320, 240));
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).toSize(), QSize(320, 240));

    player.setFileName(QStringLiteral("/o/Sounds/a.wav"));
    player.setCurrentPosition(0);
    EXPECT_EQ(player.currentPosition(), 0.0);
    EXPECT_EQ(player.calls().last(), QStringLiteral("position 0"));
}

TEST(MediaPlayerFactory, GivesFakesInTestsAndQtMultimediaOtherwise)
{
    QWidget window;
    {
        ScopedFakeMediaPlayers fakes;
        MediaPlayer *music = MediaPlayerFactory::create(&window);
        MediaPlayer *video = MediaPlayerFactory::create(&window);
        ASSERT_EQ(fakes.players().size(), 2);
        EXPECT_EQ(fakes.players().first().data(), music);
        EXPECT_EQ(fakes.last(), video);
        EXPECT_EQ(music->parentWidget(), &window);
        delete music;
        EXPECT_TRUE(fakes.players().first().isNull());
    }
    std::unique_ptr<MediaPlayer> real(MediaPlayerFactory::create(nullptr));
    EXPECT_NE(dynamic_cast<QtMediaPlayer *>(real.get()), nullptr);
}

TEST(QtMediaPlayer, StartsStoppedWithoutAnError)
{
    QtMediaPlayer player;
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_TRUE(player.errorDescription().isEmpty());
    player.play(); // no file yet: nothing happens
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    player.setAutoStart(false);
    player.setFileName(QStringLiteral("/nowhere/Coti2.wav"));
    EXPECT_EQ(player.fileName(), QStringLiteral("/nowhere/Coti2.wav"));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    player.stop();
}
