// The glossary's player window of the authoring program and the presentation viewer: a new window
// per play, the rewind at the end, the stop on close, the size around the player and the border.

#include "authoring/media_player/frm_media_player.h"
#include "platform/media/fake_media_player.h"
#include "platform/media/sound_panel.h"
#include "platform/ui/message_service.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using glossaryplayer::frmMediaPlayer;
using glossaryplayer::MediaPlayerWindows;
using glossaryplayer::MediaRequest;
using glossaryplayer::PlayerHost;
using platform::FakeMediaPlayer;
using platform::MediaPlayer;

namespace {

// The fixture gives each test a visible frame to open player windows in, fake players that the
// test drives by hand, and a recorder of the messages shown. A test makes its own
// `MediaPlayerWindows`, which as a local goes away before the frame and the fakes do.
class GlossaryPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is shown before a window is opened in it, because Qt reports a child of a
        // hidden parent as not visible and the `isVisible()` checks would then fail.
        frame.resize(900, 700);
        frame.show();
    }

    // Reaches the fake behind the window's `WMM()`. Tests use it both to play the medium's part
    // (`advanceTo`, `finish`, `fail`) and to read which calls the window made, in order.
    static FakeMediaPlayer &playerOf(frmMediaPlayer &window)
    {
        auto *player = qobject_cast<FakeMediaPlayer *>(window.WMM());
        EXPECT_NE(player, nullptr);
        return *player;
    }

    // As an opener plays a medium: a new window in the frame, then shown.
    frmMediaPlayer &play(MediaPlayerWindows &windows, int medium)
    {
        // The reference can still be read after the window is closed, but not past the next play,
        // which lets closed windows go.
        frmMediaPlayer &window = windows.create(request(medium), &frame);
        window.show();
        return window;
    }

    // Both paths are filled whatever the medium, so a test that finds the right file name also
    // shows that the window chose by `medium`: 0 takes the sound, 1 the video, and 2 neither.
    static MediaRequest request(int medium)
    {
        return MediaRequest { medium, QStringLiteral("/content/Sounds/S0000007.wav"),
            QStringLiteral("/content/Videos/V0000007.avi") };
    }

    // These members are built in this order and destroyed in reverse, so the fake players and the
    // recorder are in place before the frame exists and outlast it and the windows inside it.
    platform::ScopedFakeMediaPlayers players;
    platform::ScopedMessageRecorder messages;
    QMdiArea frame;
};

} // namespace

// Two plays of the same sound must give two windows, with no reuse of the first. The video is
// opened last to show that the two kinds are tracked apart.
TEST_F(GlossaryPlayer, EachPlayMakesANewWindowAndEarlierOnesGoOnPlaying)
{
    MediaPlayerWindows windows(PlayerHost::Authoring);
    frmMediaPlayer &first = play(windows, 0);
    frmMediaPlayer &second = play(windows, 0);
    frmMediaPlayer &video = play(windows, 1);
    EXPECT_NE(&first, &second);
    // `soundWindow()` follows the latest sound only: `first` is still open and playing, yet the
    // accessor has moved on to `second`, and opening the video does not disturb it.
    EXPECT_EQ(windows.soundWindow(), &second);
    EXPECT_EQ(windows.videoWindow(), &video);
    EXPECT_TRUE(windows.soundOpened());
    EXPECT_TRUE(windows.videoOpened());
    for (frmMediaPlayer *window : { &first, &second, &video }) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(playerOf(*window).playState(), MediaPlayer::Playing);
    }
    EXPECT_EQ(playerOf(first).fileName(), QStringLiteral("/content/Sounds/S0000007.wav"));
    EXPECT_EQ(playerOf(video).fileName(), QStringLiteral("/content/Videos/V0000007.avi"));
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Ήχος ευρετηρίου"));
    EXPECT_EQ(video.windowTitle(), QStringLiteral("Βίντεο ευρετηρίου"));
    // The window never asks the player to play: the automatic start does.
    EXPECT_FALSE(playerOf(first).calls().contains(QStringLiteral("play")));
    // A sound shows its face, titled with the caption.
    ASSERT_NE(first.soundPanel(), nullptr);
    // Only a sound has a panel, so the video window must answer with null here; callers have to
    // check before they use it.
    EXPECT_EQ(first.soundPanel()->title(), QStringLiteral("Ήχος ευρετηρίου"));
    EXPECT_EQ(video.soundPanel(), nullptr);
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(GlossaryPlayer, AMediumAtItsEndGoesBackToItsStartAndTheWindowStays)
{
    MediaPlayerWindows windows(PlayerHost::Authoring);
    for (int medium : { 0, 1 }) {
        frmMediaPlayer &window = play(windows, medium);
        FakeMediaPlayer &player = playerOf(window);
        // Moving to 12.5 first makes the later check mean something: a position of 0.0 after
        // `finish()` can then only come from a rewind, not from a medium that never moved.
        player.advanceTo(12.5);
        player.finish();
        EXPECT_EQ(player.currentPosition(), 0.0);
        // The rewind must be the last call the player received, so nothing such as a stop or an
        // unload may follow it when a medium ends.
        EXPECT_EQ(player.calls().last(), QStringLiteral("position 0"));
        EXPECT_TRUE(window.isLoaded());
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(GlossaryPlayer, ClosingAWindowStopsItsPlayerAtOnceAndLeavesTheOthers)
{
    MediaPlayerWindows windows(PlayerHost::Presentation);
    frmMediaPlayer &first = play(windows, 1);
    frmMediaPlayer &second = play(windows, 1);
    ASSERT_NE(first.subWindow(), nullptr);
    // Closing goes through the MDI subwindow, as the user's close box does, while the second
    // window below is closed by `unload()`. Both ways must end in a stop.
    first.subWindow()->close();
    EXPECT_FALSE(first.isLoaded());
    // The closed window's player is still read here, which works because the collection keeps a
    // closed window until another one is created.
    EXPECT_EQ(playerOf(first).playState(), MediaPlayer::Stopped);
    EXPECT_EQ(playerOf(first).calls().last(), QStringLiteral("stop"));
    EXPECT_EQ(playerOf(second).playState(), MediaPlayer::Playing);

    // A stopped window stops again when closed; nothing is asked.
    playerOf(second).finish();
    second.unload();
    EXPECT_EQ(playerOf(second).calls().last(), QStringLiteral("stop"));
    EXPECT_TRUE(platform::MessageService::shown().empty());

    // Closed windows are let go with the next play.
    play(windows, 0);
    // Two windows were closed and one was opened since, so 1 shows that both closed ones were
    // dropped; a collection that kept them would count 3.
    EXPECT_EQ(windows.count(), 1);
}

TEST_F(GlossaryPlayer, AVideoWindowFitsItsPlayerInAWhiteBorderOfItsProgram)
{
    struct Case
    {
        PlayerHost host;
        int border;
        bool minimise;
    };
    for (const Case &c :
        { Case { PlayerHost::Authoring, 5, true }, Case { PlayerHost::Presentation, 10, false } }) {
        MediaPlayerWindows windows(c.host);
        frmMediaPlayer &window = play(windows, 1);
        FakeMediaPlayer &player = playerOf(window);
        // The size arrives after the window is shown, so the window has to refit itself around the
        // player at that moment and not only while loading.
        player.setVideoSize(QSize(160, 120));
        EXPECT_EQ(window.videoBorderWidth(), c.border);
        EXPECT_EQ(player.size(), QSize(160, 120));
        EXPECT_EQ(player.pos(), QPoint(c.border, c.border));
        // The border counts on both sides of each direction: with 5 the client is 170 by 130, with
        // 10 it is 180 by 140.
        const QSize client(160 + 2 * c.border, 120 + 2 * c.border);
        EXPECT_EQ(window.display()->size(), client);
        EXPECT_EQ(window.size(), client);
        EXPECT_EQ(window.subWindow()->size(), window.subWindow()->sizeHint());

        // The border is painted white; the fake player draws nothing of its own.
        const QImage shot = window.display()->grab().toImage();
        // The points are the top left corner, the innermost column of the left border beside the
        // video (x = 4 or 9), and the bottom right corner, (169, 129) or (179, 139). A border one
        // pixel too narrow would show at the second.
        for (const QPoint &at :
            { QPoint(0, 0), QPoint(c.border - 1, 60), QPoint(client.width() - 1, client.height() - 1) })
            EXPECT_EQ(shot.pixelColor(at), QColor(Qt::white)) << at.x() << ',' << at.y();

        const Qt::WindowFlags flags = window.subWindow()->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint); // without it there is no close box
    }
}

// A sound's window is the size of its face: the frame's border runs as close under the controls as
// beside them, and the time shows whole inside the window.
TEST_F(GlossaryPlayer, ASoundWindowIsTheSizeOfItsFace)
{
    // Both programs must give the same result here: unlike the video's border, the fit of a
    // sound's window does not depend on the host.
    for (PlayerHost host : { PlayerHost::Authoring, PlayerHost::Presentation }) {
        MediaPlayerWindows windows(host);
        frmMediaPlayer &window = play(windows, 0);
        FakeMediaPlayer &player = playerOf(window);
        // This is 1384 seconds, which the label below must show as 23:04, next to 0:07 for the
        // position.
        player.setDuration(23 * 60 + 4);
        player.advanceTo(7);
        platform::SoundPanel *face = window.soundPanel();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->height(), face->sizeHint().height());
        // The face may be wider than it asks for, but its height must match exactly, or a gap
        // would open under the controls.
        EXPECT_GE(face->width(), face->sizeHint().width());
        EXPECT_EQ(window.size(), face->size());

        QWidget *frame = window.subWindow();
        ASSERT_NE(frame, nullptr);
        const QRect inFrame = window.geometry();
        // `QRect::right()` is the last column inside the window, hence the extra 1. With a frame
        // 310 wide and the window at x = 5, 300 wide, right is 304 and 310 - 1 - 304 leaves 5,
        // equal to the left side.
        EXPECT_EQ(frame->width() - 1 - inFrame.right(), inFrame.left());
        // The bottom is compared with the left edge and not with the top, since the title bar sits
        // above the window.
        EXPECT_EQ(frame->height() - 1 - inFrame.bottom(), inFrame.left());

        const auto *time = face->findChild<QLabel *>(QStringLiteral("timeLabel"));
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), QStringLiteral("0:07 / 23:04"));
        const QRect timeInWindow(time->mapTo(&window, QPoint(0, 0)), time->size());
        EXPECT_TRUE(window.rect().contains(timeInWindow));
        // Being inside the window is not enough: a label narrower than its text would cut it, so
        // the text's drawn width is measured as well.
        EXPECT_GE(time->contentsRect().width(), time->fontMetrics().horizontalAdvance(time->text()));
    }
}

// The player reports a damaged file several times over: both programs say it once, and the sound's
// face shows it stopped.
TEST_F(GlossaryPlayer, ADamagedSoundIsSaidOnceAndItsFaceShowsItStopped)
{
    for (const PlayerHost host : { PlayerHost::Authoring, PlayerHost::Presentation }) {
        SCOPED_TRACE(host == PlayerHost::Authoring ? "authoring" : "presentation");
        // The recorder lives as long as the test, so the first host's messages are cleared before
        // the second host is counted.
        platform::MessageService::clearShown();
        MediaPlayerWindows windows(host);
        frmMediaPlayer &window = play(windows, 0);
        FakeMediaPlayer &player = playerOf(window);
        // The two reports differ in wording on purpose. Only the first may reach the user, which
        // the ending checked below confirms.
        player.fail(QStringLiteral("Το αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί."));
        player.fail(QStringLiteral("Το αρχείο πολυμέσων δεν μπορεί να αναπαραχθεί."));
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        EXPECT_TRUE(platform::MessageService::shown().front().text.endsWith(
            QStringLiteral("δεν βρέθηκε ή δεν μπορεί να διαβαστεί (321).")))
            << platform::MessageService::shown().front().text.toStdString();
        EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        ASSERT_NE(window.soundPanel(), nullptr);
        // The tooltip names what a press would do, so offering to play means that the face shows
        // the sound as stopped.
        EXPECT_EQ(window.soundPanel()->findChild<QWidget *>(QStringLiteral("playPauseButton"))->toolTip(),
            QStringLiteral("Αναπαραγωγή"));
        EXPECT_TRUE(window.isVisible());

        // Play pressed on it says it again; the face stays stopped.
        window.soundPanel()->findChild<QAbstractButton *>(QStringLiteral("playPauseButton"))->click();
        ASSERT_EQ(platform::MessageService::shown().size(), 2u);
        EXPECT_EQ(
            platform::MessageService::shown().back().text, platform::MessageService::shown().front().text);
        EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        EXPECT_EQ(window.soundPanel()->findChild<QWidget *>(QStringLiteral("playPauseButton"))->toolTip(),
            QStringLiteral("Αναπαραγωγή"));
        windows.closeAll();
    }
}

// `PayFile` is kept for whoever sets it; what the window plays comes from its request alone.
TEST_F(GlossaryPlayer, PayFileIsKeptAndPlaysNothing)
{
    frmMediaPlayer window(request(0), PlayerHost::Presentation);
    EXPECT_TRUE(window.PayFile().isEmpty());
    // The property is set before the window is shown, so that loading would have the chance to
    // pick it up if it looked there.
    window.setPayFile(QStringLiteral("/content/Sounds/S0000009.wav"));
    window.show();
    EXPECT_EQ(window.PayFile(), QStringLiteral("/content/Sounds/S0000009.wav"));
    EXPECT_EQ(playerOf(window).fileName(), QStringLiteral("/content/Sounds/S0000007.wav"));
}

TEST_F(GlossaryPlayer, AnotherSelectionGivesAWindowWithoutAFile)
{
    frmMediaPlayer window(request(2), PlayerHost::Authoring);
    window.show();
    EXPECT_TRUE(playerOf(window).fileName().isEmpty());
    // The recorded calls are joined into one text so that an open is found whatever argument was
    // recorded with it.
    EXPECT_FALSE(playerOf(window).calls().join(' ').contains(QStringLiteral("open")));
    EXPECT_EQ(window.soundPanel(), nullptr);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(GlossaryPlayer, AFileThatCannotBePlayedIsSaidByNumberAndDescription)
{
    MediaPlayerWindows windows(PlayerHost::Authoring);
    frmMediaPlayer &window = play(windows, 1);
    playerOf(window).fail(QStringLiteral("Άγνωστη μορφή"));
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    // The file, the reason and the number at the end.
    const QString shown = platform::MessageService::shown().front().text;
    // The reason was given with a capital first letter and must appear with a small one, as it
    // stands in the middle of the sentence after the colon.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Το αρχείο «"))
        && shown.endsWith(QStringLiteral("» δεν παίζεται: άγνωστη μορφή (321).")))
        << shown.toStdString();
    EXPECT_EQ(platform::MessageService::shown().front().icon, platform::MessageIcon::None);
    EXPECT_EQ(platform::MessageService::shown().front().buttons, platform::MessageButtons::Ok);
    EXPECT_TRUE(window.isVisible());
}
