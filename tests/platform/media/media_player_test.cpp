/*
 * Checks the behaviour that players share behind the MediaPlayer interface, first on a fake whose
 * end of stream and failures the test triggers by hand, then on the player built on Qt Multimedia.
 * In both, setting a file starts it unless auto start is off, and a failure is reported once until
 * Play is pressed or another file is set. The Qt tests reach into the player for its QVideoSink
 * and QMediaPlayer and feed them frames and errors directly, so those results do not hang on a
 * decoder. The factory test shows how a scope object switches between the two kinds.
 */
#include "platform/media/fake_media_player.h"
#include "platform/media/media_player.h"
#include "platform/media/qt_media_player.h"
#include "platform/media/sound_panel.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(FakeMediaPlayer, SettingTheFileStartsPlayingUnlessAutoStartIsOff)
{
    FakeMediaPlayer player;
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_TRUE(player.autoStart()) << "the control starts by itself unless told otherwise";
    player.setFileName(QStringLiteral("/o/Sounds/Coti2.wav"));
    // Compared with the bare number, so renumbering the play states would fail here.
    EXPECT_EQ(player.playState(), 2);

    FakeMediaPlayer quiet;
    // Has to come before setFileName, because setting the file is what starts playback.
    quiet.setAutoStart(false);
    quiet.play();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped) << "nothing to play without a file";
    quiet.setFileName(QStringLiteral("/o/Videos/3.avi"));
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped);
    quiet.play();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Playing);
    quiet.stop();
    EXPECT_EQ(quiet.playState(), MediaPlayer::Stopped);
    // The log holds requests, not effects: the first "play" is there although there was nothing to
    // play. Setting a file is logged as "open" with its path, and setAutoStart leaves no entry.
    EXPECT_EQ(quiet.calls(), (QStringList { "play", "open /o/Videos/3.avi", "play", "stop" }));
}

TEST(FakeMediaPlayer, EndOfStreamAndErrorAreReportedOnceWhenTheTestSays)
{
    FakeMediaPlayer player;
    QSignalSpy ended(&player, &MediaPlayer::endOfStream);
    // This count goes to 1 at the first fail(), stays there for the repeated one, reaches 2 when
    // Play is pressed on the failed file, and 3 when the next file fails.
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

    // The back end reports one failure several times over: it is said once.
    player.fail(QStringLiteral("Internal data stream error"));
    EXPECT_EQ(failed.count(), 1);
    // The first description stays; the later, vaguer one does not replace it.
    EXPECT_EQ(player.errorDescription(), QStringLiteral("Cannot play the file"));

    // Play on the failed file says it again and stays stopped.
    player.play();
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player.errorDescription(), QStringLiteral("Cannot play the file"));

    player.setFileName(QStringLiteral("/o/Videos/1.avi"));
    EXPECT_TRUE(player.errorDescription().isEmpty()) << "a new file forgets the old error";
    player.play();
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    EXPECT_EQ(failed.count(), 2);
    player.fail(QStringLiteral("Cannot play the file"));
    EXPECT_EQ(failed.count(), 3) << "the new file's failure is news";
}

TEST(FakeMediaPlayer, PositionAndAutoSize)
{
    FakeMediaPlayer player;
    // Differs from the video's size in both directions, so an unwanted resize cannot go unnoticed.
    player.resize(100, 80);
    QSignalSpy sized(&player, &MediaPlayer::autoSized);
    player.setVideoSize(QSize(320, 240));
    EXPECT_EQ(player.size(), QSize(100, 80)) << "auto size is off";
    player.setAutoSize(true);
    player.setVideoSize(QSize(320, 240));
    EXPECT_EQ(player.size(), QSize(320, 240));
    // One signal over the whole sequence, though the video size was given twice: the call made
    // with auto size off adds none.
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).toSize(), QSize(320, 240));

    player.setFileName(QStringLiteral("/o/Sounds/a.wav"));
    player.setCurrentPosition(0);
    EXPECT_EQ(player.currentPosition(), 0.0);
    // A position of 0 could also be that of a player nobody has moved, so the log is what proves
    // the call arrived.
    EXPECT_EQ(player.calls().last(), QStringLiteral("position 0"));
}

TEST(MediaPlayerFactory, GivesFakesInTestsAndQtMultimediaOtherwise)
{
    QWidget window;
    {
        // While this object lives the factory hands out fakes and the object lists them in order
        // of creation. The closing brace ends that, which is why the real player is created after
        // the block.
        ScopedFakeMediaPlayers fakes;
        MediaPlayer *music = MediaPlayerFactory::create(&window);
        MediaPlayer *video = MediaPlayerFactory::create(&window);
        ASSERT_EQ(fakes.players().size(), 2);
        EXPECT_EQ(fakes.players().first().data(), music);
        EXPECT_EQ(fakes.last(), video);
        EXPECT_EQ(music->parentWidget(), &window);
        // The list watches its players without owning them: a player deleted by hand leaves a null
        // entry in its place, not a dangling pointer. The other one is left to its parent window.
        delete music;
        EXPECT_TRUE(fakes.players().first().isNull());
    }
    // Created without a parent, so the unique_ptr has to own it.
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
    // Keeps the player from starting on a path that does not exist; what is checked is that the
    // name is kept as given and the state does not move.
    player.setAutoStart(false);
    player.setFileName(QStringLiteral("/nowhere/Coti2.wav"));
    EXPECT_EQ(player.fileName(), QStringLiteral("/nowhere/Coti2.wav"));
    EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
    player.stop();
}

namespace {

// A short silent PCM sound (8 kHz, 8 bits, mono).
bool writeSilentWave(const QString &path)
{
    // At 8000 samples a second this lasts a tenth of a second. A sample is one byte, so the same
    // number serves as the size of the data chunk.
    constexpr quint32 samples = 800;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // RIFF files are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData puts down the bare bytes; the stream operator would add a length in front of
    // them.
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus 800 samples gives 836.
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk length 16, format 1 (PCM), one channel, 8000 samples a second, 8000 bytes a
    // second, 1 byte per frame, 8 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    // 8-bit PCM is unsigned, so silence is the midpoint 0x80; zero bytes would be the lowest
    // level.
    out.writeRawData(QByteArray(int(samples), char(0x80)).constData(), int(samples));
    // The stream remembers a failed write in its status, so one check at the end covers them all.
    return out.status() == QDataStream::Ok;
}

// The widgets under the top window (itself included) that have a window of the platform's own.
QStringList nativeWidgets(const QWidget &top)
{
    QStringList native;
    // findChildren leaves out the widget it is called on, so the top is put in by hand.
    QList<const QWidget *> widgets { &top };
    for (const QWidget *child : top.findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *widget : widgets) {
        // internalWinId() just reads the id, where winId() would create a native window and spoil
        // the result. A shown top-level window has an id anyway, so for windows the attribute
        // alone decides.
        if (widget->testAttribute(Qt::WA_NativeWindow) || (!widget->isWindow() && widget->internalWinId()))
            native << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(':')
                    + widget->objectName();
    }
    return native;
}

} // namespace

// A player among the child windows of a workspace draws into the workspace: were it to make a
// window of its own, every child window would become one too and the workspace would draw stale
// frames and doubled windows.
TEST(QtMediaPlayer, PlayingInAWorkspaceMakesNoChildWindowNative)
{
    QTemporaryDir folder;
    const QString sound = folder.filePath(QStringLiteral("S0000001.wav"));
    ASSERT_TRUE(writeSilentWave(sound));

    QMdiArea area;
    area.resize(800, 600);
    for (int i = 0; i < 3; ++i) {
        auto *child = new QWidget;
        child->setObjectName(QStringLiteral("child%1").arg(i));
        child->resize(200, 120);
        area.addSubWindow(child);
    }
    area.show();
    QApplication::processEvents();
    // Taken after the area is shown and events have run, because the platform's windows come into
    // being on show. The window count next to it catches a player that opens a separate window.
    const QStringList before = nativeWidgets(area);
    const int topWindows = int(QGuiApplication::allWindows().size());

    // Both sizing modes are tried in the same area, so the second player joins a workspace that
    // still holds the first. The area owns them through addSubWindow.
    for (bool sized : { false, true }) {
        auto *player = new QtMediaPlayer;
        player->setAutoSize(sized);
        player->resize(286, 226);
        area.addSubWindow(player)->show();
        QApplication::processEvents();
        player->setFileName(sound);
        player->play();
        QApplication::processEvents();
        EXPECT_EQ(nativeWidgets(area).join(QStringLiteral(", ")).toStdString(),
            before.join(QStringLiteral(", ")).toStdString())
            << "auto size " << sized;
        EXPECT_EQ(int(QGuiApplication::allWindows().size()), topWindows) << "auto size " << sized;
        player->stop();
    }
}

// The frames of a video are drawn where the player sits, and auto size takes the video's size.
TEST(QtMediaPlayer, DrawsTheVideoFramesItIsGiven)
{
    QtMediaPlayer player;
    player.setAutoSize(true);
    player.resize(50, 40);
    player.show();
    QSignalSpy sized(&player, &MediaPlayer::autoSized);
    // The sink through which the player receives its frames; handing it one directly needs no
    // media file.
    auto *sink = player.findChild<QVideoSink *>();
    ASSERT_NE(sink, nullptr);

    QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 48; ++y) {
        // Rows are stepped by bytesPerLine, since a row may be padded beyond its 64 x 4 = 256
        // bytes of pixels.
        uchar *line = frame.bits(0) + y * frame.bytesPerLine(0);
        for (int x = 0; x < 64; ++x) {
            // Red on the left and blue on the right, written in the format's order of blue, green,
            // red, alpha. A mirrored picture or swapped channels would fail the colour checks
            // below.
            const bool left = x < 32;
            line[4 * x + 0] = left ? 0 : 255; // blue
            line[4 * x + 1] = 0;
            line[4 * x + 2] = left ? 255 : 0; // red
            line[4 * x + 3] = 255;
        }
    }
    // The pixels are written while the frame is mapped, and it is unmapped before the sink gets
    // it.
    frame.unmap();
    sink->setVideoFrame(frame);
    QApplication::processEvents();

    EXPECT_EQ(player.size(), QSize(64, 48));
    EXPECT_EQ(sized.count(), 1);
    const QImage shot = player.grab().toImage();
    // Both samples lie at mid-height and 24 pixels or more from the border at x = 32, where
    // smoothing could mix the colours.
    EXPECT_EQ(shot.pixelColor(8, 24), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(56, 24), QColor(Qt::blue));
}

// Qt Multimedia reports a damaged file twice ("Could not determine type of stream.", then "Internal
// data stream error.") and stays in its playing state: the player says it once and stops, so that a
// sound's face shows it stopped.
TEST(QtMediaPlayer, ADamagedFileIsReportedOnceAndStopsThePlayer)
{
    QTemporaryDir folder;
    // The sound is well formed; the failures counted here are the ones emitted by hand below.
    const QString sound = folder.filePath(QStringLiteral("S0000001.wav"));
    ASSERT_TRUE(writeSilentWave(sound));
    QtMediaPlayer player;
    SoundPanel panel(player);
    auto *backEnd = player.findChild<QMediaPlayer *>();
    ASSERT_NE(backEnd, nullptr);
    QSignalSpy failed(&player, &MediaPlayer::error);

    // The second round sets the same file again and must behave like the first: setting a file
    // clears the earlier failure even when the name has not changed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player.setFileName(sound);
        ASSERT_EQ(player.playState(), MediaPlayer::Playing);
        // What the back end's own thread reports for a file it cannot read.
        emit backEnd->errorOccurred(
            QMediaPlayer::ResourceError, QStringLiteral("Could not determine type of stream."));
        emit backEnd->errorOccurred(
            QMediaPlayer::ResourceError, QStringLiteral("Internal data stream error."));
        EXPECT_EQ(failed.count(), 1) << "once per file set";
        // The player gives its own Greek text, not the English one that came with the signal.
        EXPECT_EQ(player.errorDescription(),
            QStringLiteral("Το αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί."));
        EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        // The tool tip names what the button would do next, so "Αναπαραγωγή" (play) means the
        // panel shows the sound as stopped.
        EXPECT_EQ(panel.findChild<QToolButton *>(QStringLiteral("playPauseButton"))->toolTip(),
            QStringLiteral("Αναπαραγωγή"));

        // The listener presses Play on the failed sound: the failure is said again, and the face
        // shows it stopped, not a pause button at 0:00 / 0:00.
        panel.findChild<QToolButton *>(QStringLiteral("playPauseButton"))->click();
        EXPECT_EQ(failed.count(), 2);
        EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        // The back end's state is checked beside the player's own, as the two could disagree.
        EXPECT_EQ(backEnd->playbackState(), QMediaPlayer::StoppedState);
        EXPECT_EQ(panel.findChild<QToolButton *>(QStringLiteral("playPauseButton"))->toolTip(),
            QStringLiteral("Αναπαραγωγή"));
        // Empties the spy so that the next round counts from zero.
        failed.clear();
    }
}
