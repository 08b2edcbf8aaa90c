// The glossary's media player window: the file it plays, its size, its end with the medium, an
// early close, a missing file, and the face a sound shows.

#include "platform/media/fake_media_player.h"
#include "platform/media/sound_panel.h"
#include "tests/support/test_env.h"
#include "tests/viewer/shell/theme_test_support.h"
#include "viewer/shell/frm_media_player.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>

#include <memory>

using platform::FakeMediaPlayer;
using platform::Form;
using platform::MessageService;

namespace {

class MediaPlayerWindow : public themetest::ScreensTest
{
protected:
    void SetUp() override
    {
        programFolder = testenv::freshDir(QStringLiteral("media-player"));
        modGlobal::setProgramFolder(programFolder);
        soundFile = makeFile(QStringLiteral("Ormelina/Sounds/E0000012.wav"));
        videoFile = makeFile(QStringLiteral("Ormelina/Videos/E0000012.avi"));
    }

    QString makeFile(const QString &relative)
    {
        const QString path = programFolder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        return path;
    }

    // A window as the glossary makes it: new, its caption the term, the selection read at its load.
    std::unique_ptr<frmMediaPlayer> makeWindow()
    {
        auto window = std::make_unique<frmMediaPlayer>([this] { return selection; });
        window->setWindowTitle(QStringLiteral("Περικλής"));
        return window;
    }

    FakeMediaPlayer *playerOf(frmMediaPlayer &window)
    {
        return qobject_cast<FakeMediaPlayer *>(window.WMM());
    }

    QString programFolder;
    QString soundFile;
    QString videoFile;
    MediaSelection selection { 0, QStringLiteral("E0000012.wav"), QStringLiteral("E0000012.avi") };
    const QSize layoutSize = platform::Geometry::twipsToPixels(QSize(4830, 3915));
    const QSize playerSize = platform::Geometry::twipsToPixels(QSize(4290, 3390));
};

// A sound plays from the load and closes its window when it has played through once.
TEST_F(MediaPlayerWindow, TheSelectedMediumPlaysOnceAndClosesItsWindow)
{
    struct Row
    {
        int mediaSelected;
        bool video;
    };
    for (const Row row : { Row { 0, false }, Row { 1, true } }) {
        SCOPED_TRACE(row.mediaSelected);
        selection.MediaSelected = row.mediaSelected;
        auto window = makeWindow();
        FakeMediaPlayer *player = playerOf(*window);
        ASSERT_NE(player, nullptr);
        bool sawPlaying = false;
        {
            platform::ScopedModalHandler whileShown([&](Form &shown) {
                EXPECT_EQ(&shown, window.get());
                EXPECT_TRUE(player->autoSize());
                EXPECT_EQ(player->fileName(), row.video ? videoFile : soundFile);
                sawPlaying = player->playState() == platform::MediaPlayer::Playing;
                // A video shows in the player; a sound, which has no picture, shows its face.
                if (row.video) {
                    EXPECT_EQ(window->soundPanel(), nullptr);
                    EXPECT_EQ(window->size(), player->size());
                } else {
                    ASSERT_NE(window->soundPanel(), nullptr);
                    EXPECT_TRUE(window->soundPanel()->isVisible());
                    EXPECT_FALSE(player->isVisible());
                    EXPECT_EQ(window->size(), window->soundPanel()->size());
                }
                player->finish();
                EXPECT_FALSE(window->isVisible());
            });
            window->showModal();
        }
        EXPECT_TRUE(sawPlaying);
        EXPECT_FALSE(window->isLoaded());
        EXPECT_EQ(player->calls(),
            QStringList({ QStringLiteral("position 0"), QStringLiteral("open ") + player->fileName() }));
        EXPECT_TRUE(MessageService::shown().empty());
    }
}

// Closing the window while the sound plays stops it; a window whose medium has ended has nothing to
// stop.
TEST_F(MediaPlayerWindow, ClosingEarlyStopsThePlayer)
{
    auto window = makeWindow();
    FakeMediaPlayer *player = playerOf(*window);
    {
        platform::ScopedModalHandler closeAtOnce([](Form &) {});
        window->showModal();
    }
    EXPECT_FALSE(window->isLoaded());
    EXPECT_EQ(player->calls().last(), QStringLiteral("stop"));
    EXPECT_NE(player->playState(), platform::MediaPlayer::Playing);
}

TEST_F(MediaPlayerWindow, TheWindowFitsAroundThePlayerAsAVideoSizesIt)
{
    selection.MediaSelected = 1;
    auto window = makeWindow();
    FakeMediaPlayer *player = playerOf(*window);
    window->show();
    EXPECT_EQ(player->pos(), QPoint(0, 0));
    EXPECT_EQ(window->size(), playerSize);

    player->setVideoSize(QSize(320, 240));
    EXPECT_EQ(player->size(), QSize(320, 240));
    EXPECT_EQ(window->size(), QSize(320, 240));
    window->unload();
}

TEST_F(MediaPlayerWindow, OpensCentredOverTheGlossary)
{
    QWidget glossary;
    glossary.setGeometry(100, 80, 600, 400);
    glossary.show();
    auto window = makeWindow();
    QPoint centre;
    {
        platform::ScopedModalHandler whileShown([&](Form &shown) { centre = shown.geometry().center(); });
        window->showModal(&glossary);
    }
    EXPECT_LE((centre - glossary.frameGeometry().center()).manhattanLength(), 2);
}

// The glossary sets its selection, then makes the window: what counts is the selection at the load.
TEST_F(MediaPlayerWindow, TheSelectionIsReadWhenTheWindowLoads)
{
    selection.MediaSelected = 0;
    auto window = makeWindow();
    selection.MediaSelected = 1;
    window->show();
    EXPECT_EQ(window->WMM()->fileName(), videoFile);
    window->unload();
}

TEST_F(MediaPlayerWindow, ASelectionOfNeitherMediumPlaysNothing)
{
    selection.MediaSelected = 2;
    auto window = makeWindow();
    FakeMediaPlayer *player = playerOf(*window);
    window->show();
    EXPECT_TRUE(player->fileName().isEmpty());
    EXPECT_FALSE(player->calls().join(' ').contains(QStringLiteral("open")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), playerSize);
    EXPECT_TRUE(MessageService::shown().empty());
    window->unload();
}

// A file that is not there (or a name that is no bare file name) is reported with its number and
// description; nothing is played and the window stays, as it was laid out, until it is closed.
TEST_F(MediaPlayerWindow, AMissingFileIsReportedAndTheWindowStays)
{
    struct Row
    {
        const char *what;
        int mediaSelected;
        QString soundPath;
        QString videoPath;
    };
    const Row rows[] = {
        { "missing sound", 0, QStringLiteral("E0000099.wav"), QStringLiteral("E0000012.avi") },
        { "missing video", 1, QStringLiteral("E0000012.wav"), QStringLiteral("E0000099.avi") },
        { "empty name", 0, QString(), QStringLiteral("E0000012.avi") },
        { "a path, not a name", 1, QStringLiteral("E0000012.wav"), QStringLiteral("../Sounds/E0000012.wav") },
        { "a folder", 0, QStringLiteral("."), QString() },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        MessageService::clearShown();
        selection = { row.mediaSelected, row.soundPath, row.videoPath };
        auto window = makeWindow();
        FakeMediaPlayer *player = playerOf(*window);
        window->show();

        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &message = MessageService::shown().front();
        EXPECT_TRUE(message.text.endsWith(QStringLiteral(" δεν βρέθηκε (53)."))
            || message.text.endsWith(QStringLiteral("βίντεο (53).")))
            << message.text.toStdString();
        EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(message.icon, platform::MessageIcon::None);
        EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));

        EXPECT_TRUE(player->fileName().isEmpty());
        EXPECT_NE(player->playState(), platform::MediaPlayer::Playing);
        EXPECT_TRUE(window->isVisible());
        // A sound's window shows its face, with nothing to play; a video's keeps its layout.
        if (row.mediaSelected == 0) {
            ASSERT_NE(window->soundPanel(), nullptr);
            EXPECT_EQ(window->size(), window->soundPanel()->size());
            EXPECT_EQ(window->soundPanel()->title(), QStringLiteral("Περικλής"));
            EXPECT_FALSE(
                window->soundPanel()->findChild<QWidget *>(QStringLiteral("playPauseButton"))->isEnabled());
        } else {
            EXPECT_EQ(window->size(), layoutSize);
        }
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Περικλής"));

        EXPECT_TRUE(window->unload());
        EXPECT_EQ(MessageService::shown().size(), 1u);
    }
}

// A damaged file opens and never plays: the player's failure is said once, with its number and
// description, the face shows the sound stopped, and the window stays until the student closes it.
TEST_F(MediaPlayerWindow, AFileThePlayerCannotPlayIsSaidOnceAndTheFaceShowsItStopped)
{
    for (const int medium : { 0, 1 }) {
        SCOPED_TRACE(medium);
        MessageService::clearShown();
        selection.MediaSelected = medium;
        auto window = makeWindow();
        FakeMediaPlayer *player = playerOf(*window);
        {
            platform::ScopedModalHandler whileShown([&](Form &) {
                player->fail(QStringLiteral("Το αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί."));
                player->fail(QStringLiteral("Το αρχείο πολυμέσων δεν μπορεί να αναπαραχθεί."));
                EXPECT_TRUE(window->isVisible());
                EXPECT_NE(player->playState(), platform::MediaPlayer::Playing);
                if (medium == 0) {
                    ASSERT_NE(window->soundPanel(), nullptr);
                    EXPECT_EQ(window->soundPanel()
                                  ->findChild<QWidget *>(QStringLiteral("playPauseButton"))
                                  ->toolTip(),
                        QStringLiteral("Αναπαραγωγή"));
                }
            });
            window->showModal();
        }
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &message = MessageService::shown().front();
        EXPECT_EQ(
            message.text, QStringLiteral("321\nΤο αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί."));
        EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(message.icon, platform::MessageIcon::None);
        EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
    }
}

// Play pressed on a sound that failed says the failure again and leaves the face stopped.
TEST_F(MediaPlayerWindow, PlayOnAFailedSoundSaysItAgainAndStaysStopped)
{
    auto window = makeWindow();
    FakeMediaPlayer *player = playerOf(*window);
    window->show();
    player->fail(QStringLiteral("Το αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί."));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    ASSERT_NE(window->soundPanel(), nullptr);
    auto *playPause = window->soundPanel()->findChild<QToolButton *>(QStringLiteral("playPauseButton"));
    ASSERT_NE(playPause, nullptr);
    for (int press = 1; press <= 2; ++press) {
        playPause->click();
        ASSERT_EQ(MessageService::shown().size(), size_t(press + 1));
        EXPECT_EQ(MessageService::shown().back().text, MessageService::shown().front().text);
        EXPECT_EQ(player->playState(), platform::MediaPlayer::Stopped);
        EXPECT_EQ(playPause->toolTip(), QStringLiteral("Αναπαραγωγή"));
    }
    EXPECT_TRUE(window->isVisible());
}

// While a sound plays the student sees its title, the play/pause button, the bar and the time,
// not the empty black picture of a video player.
TEST_F(MediaPlayerWindow, ASoundShowsItsTitleControlsAndTimeInsteadOfABlackPicture)
{
    auto window = makeWindow();
    FakeMediaPlayer *player = playerOf(*window);
    window->show();
    platform::SoundPanel *panel = window->soundPanel();
    ASSERT_NE(panel, nullptr);
    player->setDuration(23);
    player->advanceTo(7.2);
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("timeLabel"))->text(), QStringLiteral("0:07 / 0:23"));
    EXPECT_EQ(panel->title(), QStringLiteral("Περικλής"));
    EXPECT_GE(window->width(), 300);
    EXPECT_LE(window->height(), 150) << "a small player, not the video area";

    // What the student sees: mostly the window's light face, hardly any black.
    const QImage seen = window->grab().toImage();
    int dark = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x)
            dark += qGray(seen.pixel(x, y)) < 40 ? 1 : 0;
    }
    EXPECT_LT(dark, seen.width() * seen.height() / 10);
    window->unload();
    EXPECT_EQ(player->calls().last(), QStringLiteral("stop"));
}

// A caption-less window names the sound by its file.
TEST_F(MediaPlayerWindow, ASoundWithoutCaptionIsTitledByItsFile)
{
    auto window = std::make_unique<frmMediaPlayer>([this] { return selection; });
    window->show();
    ASSERT_NE(window->soundPanel(), nullptr);
    EXPECT_EQ(window->soundPanel()->title(), QStringLiteral("E0000012"));
    window->unload();
}

TEST_F(MediaPlayerWindow, FindsTheFileWhateverTheLetterCaseOfItsFolder)
{
    QDir(programFolder).rename(QStringLiteral("Ormelina/Sounds"), QStringLiteral("Ormelina/SOUNDS"));
    auto window = makeWindow();
    window->show();
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(window->WMM()->fileName(), programFolder + QStringLiteral("/Ormelina/SOUNDS/E0000012.wav"));
    window->unload();
}

} // namespace
