// The museum's video screen: its ten clip lines, the clip that plays, the player's errors, the
// start music, and the ways back to the entrance hall and the theme chooser.

#include "controls/buttons/btn.h"
#include "platform/media/fake_media_player.h"
#include "tests/support/test_env.h"
#include "tests/viewer/shell/theme_test_support.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/frm_video.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/tour_screens.h"

#include <QTest>

using platform::FakeMediaPlayer;
using platform::Form;
using platform::MediaPlayer;
using platform::MessageService;
using themetest::showsPicture;

namespace {

// One expected line of the screen: its index, its vertical place in twips, the file name it
// carries as its tag, and the name of its highlight picture.
struct ClipLine
{
    int index;
    int top;
    int height;
    const char *tag;
    const char *bitmap;
};

const ClipLine kClipLines[] = {
    { 0, 1920, 435, "1.avi", "VIDEO1" },
    { 1, 2340, 420, "2.avi", "VIDEO2" },
    { 2, 2760, 420, "3.avi", "VIDEO3" },
    { 3, 3180, 420, "4.avi", "VIDEO4" },
    { 4, 3600, 420, "5.avi", "VIDEO5" },
    { 5, 4560, 420, "6.avi", "VIDEO6" },
    { 6, 4980, 420, "7.avi", "VIDEO7" },
    { 7, 5400, 420, "8.avi", "VIDEO8" },
    { 8, 5820, 420, "9.avi", "VIDEO9" },
    { 9, 6240, 420, "10.avi", "VIDEO10" },
};

// The museum's entrance hall, which is not part of the program yet, as it will register itself.
class EntranceHall : public Form
{
public:
    EntranceHall() { setObjectName(QStringLiteral("frmProthalamos")); }
    int loads = 0;

protected:
    // Counts loads, not shows, which lets a test tell a hall loaded afresh from one merely made
    // visible again.
    void onLoad() override { ++loads; }
};

void click(QWidget *widget)
{
    // A fatal assertion in a helper leaves only the helper: a null widget is reported and not
    // clicked, and the calling test goes on.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

class VideoScreen : public themetest::ScreensTest
{
protected:
    void SetUp() override
    {
        // No clip files are written here. The tests compare the paths handed to the fake player,
        // which needs no real medium to report that it plays.
        programFolder = testenv::freshDir(QStringLiteral("video-screen"));
        modGlobal::setProgramFolder(programFolder);
    }

    frmVideo &shownScreen()
    {
        // The form is shared, so each call gives the same object. That is why tests can still ask
        // it for its state after it has unloaded, and show it again.
        frmVideo &screen = Form::shared<frmVideo>();
        screen.show();
        return screen;
    }

    FakeMediaPlayer *playerOf(frmVideo &screen)
    {
        return qobject_cast<FakeMediaPlayer *>(screen.MediaPlayer1());
    }

    QString clipFile(const char *tag) const
    {
        // For the tag "1.avi" this gives the program folder followed by /Ormelina/Videos/1.avi.
        return programFolder + QStringLiteral("/Ormelina/Videos/") + QString::fromLatin1(tag);
    }

    QString programFolder;
};

TEST_F(VideoScreen, ClipLinesLieOverTheirTitlesAndNameTheirFiles)
{
    // The screen is not shown here, so the lines' places and tags must be ready without a show.
    frmVideo &screen = Form::shared<frmVideo>();
    for (const ClipLine &line : kClipLines) {
        SCOPED_TRACE(line.index);
        HotRegion *region = screen.imgVideo(line.index);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->objectName(), QStringLiteral("imgVideo%1").arg(line.index));
        // Left edge and width are the same for all ten lines; only top and height come from the
        // table. Both sides go through the same twips conversion, so rounding can't make them
        // differ.
        EXPECT_EQ(
            region->geometry(), platform::Geometry::twipsToPixels(QRect(6000, line.top, 5580, line.height)));
        EXPECT_EQ(screen.Tag(line.index), QString::fromLatin1(line.tag));
        // The highlight covers its line exactly.
        EXPECT_EQ(ormelina::picture(QString::fromLatin1(line.bitmap)).size(), region->size());
    }
    // Index 10 is one past the last line and must give null.
    EXPECT_EQ(screen.imgVideo(10), nullptr);
}

TEST_F(VideoScreen, LoadsFullScreenWithNoClipAndItsButtonsInTheBottomBar)
{
    frmVideo &screen = shownScreen();
    EXPECT_EQ(screen.size(), QSize(800, 600));
    EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Ορμελίνα"));
    // -1 means that no clip is chosen; 0 would already be the first line.
    EXPECT_EQ(screen.CurrentClip(), -1);
    EXPECT_TRUE(playerOf(screen)->fileName().isEmpty());
    EXPECT_EQ(
        screen.MediaPlayer1()->geometry(), platform::Geometry::twipsToPixels(QRect(1140, 2400, 4455, 3675)));

    // The bar takes the lowest 37 pixels of the 600, from y = 563 down. The buttons are its
    // children, so their positions below are relative to the bar and not to the screen.
    const QRect bar(0, 600 - 37, 800, 37);
    for (const auto &[button, left, tip] : { std::tuple { screen.btnBack(), 5048, "Επιστροφή" },
             std::tuple { screen.btnExit(), 6173, "Έξοδος" } }) {
        SCOPED_TRACE(tip);
        EXPECT_EQ(button->parentWidget()->geometry(), bar);
        EXPECT_EQ(button->geometry(), platform::Geometry::twipsToPixels(QRect(left, 45, 660, 510)));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip));
    }
}

TEST_F(VideoScreen, AClickedLineIsHighlightedAndItsClipPlays)
{
    frmVideo &screen = shownScreen();
    FakeMediaPlayer *player = playerOf(screen);
    for (const ClipLine &line : kClipLines) {
        SCOPED_TRACE(line.index);
        // The player's record grows through the whole loop. Its length before the click lets
        // mid(before) pick out just the calls this click caused.
        const qsizetype before = player->calls().size();
        click(screen.imgVideo(line.index));

        EXPECT_EQ(screen.CurrentClip(), line.index);
        EXPECT_TRUE(showsPicture(screen.imgVideo(line.index)->pixmap(), QString::fromLatin1(line.bitmap)));
        EXPECT_EQ(player->fileName(), clipFile(line.tag));
        EXPECT_EQ(player->playState(), MediaPlayer::Playing);
        // The clip before was playing: it stops, the new one is opened and played.
        const QStringList calls = player->calls().mid(before);
        const QStringList expected = { QStringLiteral("open ") + clipFile(line.tag), QStringLiteral("play") };
        EXPECT_EQ(calls, line.index == 0 ? expected : QStringList { QStringLiteral("stop") } + expected);
        // The highlight is exclusive: choosing a line must also clear the picture of the line
        // chosen before.
        for (int other = 0; other < frmVideo::kClipCount; ++other) {
            if (other != line.index) {
                EXPECT_TRUE(screen.imgVideo(other)->pixmap().isNull()) << other;
            }
        }
    }
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(VideoScreen, ASecondClickOnTheHighlightedLineNeitherRestartsNorStopsTheClip)
{
    frmVideo &screen = shownScreen();
    FakeMediaPlayer *player = playerOf(screen);
    click(screen.imgVideo(3));
    // A copy of the record, taken after the first click. Comparing the whole list shows that later
    // clicks added nothing, not even a stop.
    const QStringList calls = player->calls();

    click(screen.imgVideo(3));
    EXPECT_EQ(player->calls(), calls);
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    EXPECT_EQ(screen.CurrentClip(), 3);
    EXPECT_TRUE(showsPicture(screen.imgVideo(3)->pixmap(), QStringLiteral("VIDEO4")));

    // After the clip has ended, the same line still does nothing: it is the loaded clip.
    player->finish();
    click(screen.imgVideo(3));
    EXPECT_EQ(player->calls(), calls);
}

TEST_F(VideoScreen, AClipThatHasEndedIsNotStoppedAgainWhenAnotherIsChosen)
{
    frmVideo &screen = shownScreen();
    FakeMediaPlayer *player = playerOf(screen);
    click(screen.imgVideo(0));
    // The end of the clip leaves it the chosen one but no longer playing, so the next choice has
    // nothing to stop and its calls begin with open.
    player->finish();
    const qsizetype before = player->calls().size();

    click(screen.imgVideo(9));
    EXPECT_EQ(player->calls().mid(before),
        QStringList({ QStringLiteral("open ") + clipFile("10.avi"), QStringLiteral("play") }));
    EXPECT_TRUE(screen.imgVideo(0)->pixmap().isNull());
}

// A clip the player cannot open (a missing or damaged file) is reported by the player's error; the
// screen stays as it is, its line highlighted.
TEST_F(VideoScreen, APlayerErrorShowsItsDescriptionAndChangesNothing)
{
    frmVideo &screen = shownScreen();
    FakeMediaPlayer *player = playerOf(screen);
    click(screen.imgVideo(5));
    player->fail(QStringLiteral("Could not open resource for reading."));

    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &message = MessageService::shown().front();
    EXPECT_EQ(message.text, QStringLiteral("Could not open resource for reading."));
    EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(message.icon, platform::MessageIcon::None);
    EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.CurrentClip(), 5);
    EXPECT_TRUE(showsPicture(screen.imgVideo(5)->pixmap(), QStringLiteral("VIDEO6")));

    // Another line can still be chosen.
    click(screen.imgVideo(6));
    // The error must not block the screen: the next click moves the choice from 5 to 6 and gives
    // the player the new file.
    EXPECT_EQ(screen.CurrentClip(), 6);
    EXPECT_EQ(player->fileName(), clipFile("7.avi"));
}

// The real player reports one missing file several times over: one box per clip, not one per report.
TEST_F(VideoScreen, AClipsFailureIsShownOnceHoweverOftenThePlayerReportsIt)
{
    frmVideo &screen = shownScreen();
    FakeMediaPlayer *player = playerOf(screen);
    click(screen.imgVideo(2));
    // Four reports for one clip make one message, so the count stays at 1.
    for (int report = 0; report < 4; ++report)
        player->fail(QStringLiteral("GStreamer error"));
    EXPECT_EQ(MessageService::shown().size(), 1u);

    // The next clip's failure is news again.
    click(screen.imgVideo(3));
    player->fail(QStringLiteral("GStreamer error"));
    player->fail(QStringLiteral("GStreamer error"));
    EXPECT_EQ(MessageService::shown().size(), 2u);

    // So is the same clip's after the screen was left and entered again.
    click(screen.btnExit());
    screen.show();
    click(screen.imgVideo(3));
    player->fail(QStringLiteral("GStreamer error"));
    EXPECT_EQ(MessageService::shown().size(), 3u);
}

TEST_F(VideoScreen, EnteringTheScreenEndsTheStartMusic)
{
    frmMusic &music = Form::shared<frmMusic>();
    // The music form is only loaded, not shown. Being found among the loaded forms is what proves
    // that it is there before the video screen comes.
    music.load();
    ASSERT_NE(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);

    shownScreen();
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);
    // The form is unloaded but its shared object is still there, so its player can be asked
    // whether the music really went silent.
    EXPECT_NE(qobject_cast<FakeMediaPlayer *>(music.MediaPlayer1())->playState(), MediaPlayer::Playing);
}

TEST_F(VideoScreen, WhenTheMusicHasEndedEnteringChangesNothingElse)
{
    frmMusic &music = Form::shared<frmMusic>();
    music.load();
    // When its music finishes, the form unloads itself, as the next check confirms. Entering the
    // screen must then cope with music that is already gone.
    qobject_cast<FakeMediaPlayer *>(music.MediaPlayer1())->finish();
    ASSERT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);

    frmVideo &screen = shownScreen();
    EXPECT_TRUE(screen.isVisible());
    // The video screen is the only loaded form: looking for the music to end must not load it
    // again.
    EXPECT_EQ(Form::loadedForms().size(), 1);
}

TEST_F(VideoScreen, ExitReturnsToTheChooserWithoutAQuestionAndStopsTheClip)
{
    frmVideo &screen = shownScreen();
    click(screen.imgVideo(1));
    click(screen.btnExit());

    EXPECT_FALSE(screen.isLoaded());
    EXPECT_NE(playerOf(screen)->playState(), MediaPlayer::Playing);
    // The test never opened the chooser itself, so finding it loaded shows that Exit brought it
    // up.
    Form *chooser = Form::findLoaded(QStringLiteral("Form1"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(MessageService::shown().empty());
    // Exit here leaves the screen, not the program, so the program's end must not be called.
    EXPECT_EQ(programEnd.calls(), 0);
}

TEST_F(VideoScreen, BackShowsTheEntranceHallLoadedAfresh)
{
    EntranceHall hall;
    // Declared after the hall, the registration is destroyed before it, so its lambda never refers
    // to a hall that is gone.
    ScopedTourScreen registered(TourScreen::EntranceHall, [&hall] { return &hall; });
    // The hall showed the video screen and unloaded itself.
    hall.show();
    frmVideo &screen = shownScreen();
    // The first show counted one load. With the hall unloaded here, Back has to load it again,
    // which gives the 2 expected below; a hall still loaded would leave the count at 1.
    hall.unload();

    click(screen.imgVideo(8));
    click(screen.btnBack());
    EXPECT_FALSE(screen.isLoaded());
    EXPECT_NE(playerOf(screen)->playState(), MediaPlayer::Playing);
    EXPECT_TRUE(hall.isVisible());
    EXPECT_EQ(hall.loads, 2);
    // Back and Exit lead to different places: Back must not open the chooser as well.
    EXPECT_EQ(Form::findLoaded(QStringLiteral("Form1")), nullptr);
    EXPECT_TRUE(MessageService::shown().empty());
}

// Until the museum's hall is part of the program, Back has nowhere to go and the screen stays.
TEST_F(VideoScreen, BackWithoutAnEntranceHallKeepsTheScreen)
{
    frmVideo &screen = shownScreen();
    click(screen.btnBack());
    EXPECT_TRUE(screen.isVisible());
}

TEST_F(VideoScreen, ComingBackStartsWithNoClipAndNoHighlight)
{
    frmVideo &screen = shownScreen();
    click(screen.imgVideo(4));
    click(screen.btnExit());
    // Exit opened the chooser; it is unloaded so that the video screen comes back without it.
    Form::shared<Form1>().unload();

    screen.show();
    EXPECT_EQ(screen.CurrentClip(), -1);
    EXPECT_TRUE(playerOf(screen)->fileName().isEmpty());
    for (int i = 0; i < frmVideo::kClipCount; ++i)
        EXPECT_TRUE(screen.imgVideo(i)->pixmap().isNull()) << i;

    // The line of the clip seen last time plays again when clicked.
    click(screen.imgVideo(4));
    EXPECT_EQ(screen.CurrentClip(), 4);
    EXPECT_EQ(playerOf(screen)->fileName(), clipFile("5.avi"));
}

} // namespace
