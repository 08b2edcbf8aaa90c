// The start screens: the splash with its two pictures, the start menu with its highlighted regions
// and its three ways on, and the hidden music window.

#include "controls/buttons/btn.h"
#include "platform/media/fake_media_player.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/end_program.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "tests/viewer/shell/start_support.h"
#include "viewer/shell/form0.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/tramessa.h"

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::Form;
using platform::MessageAnswer;
using platform::MessageService;

namespace {

// Compares the pixels, since a pixmap has no equality of its own. The null check matters because
// two null images are equal: a screen with no picture would otherwise match a name that has none.
bool samePicture(const QPixmap &shown, const QString &name)
{
    return !shown.isNull() && shown.toImage() == ormelina::picture(name).toImage();
}

// Timers are fired by the test, never waited for.
void fire(QTimer *timer)
{
    ASSERT_NE(timer, nullptr);
    // Emits the signal by name, and the direct connection runs the handlers before this returns,
    // so the test can check the outcome on the next line. The timer's own state is not touched; if
    // it stops, the form has stopped it.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// The pointer moving over a widget, no button held.
void moveOver(QWidget *widget, QPoint at = QPoint(5, 5))
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent directly to the widget, so neither the real pointer nor the widget's mouse tracking
    // plays a part.
    QCoreApplication::sendEvent(widget, &move);
}

// Gives the screens a program folder and replaces boxes, program end, launches and media players
// with recorders that the tests read afterwards. Tests drive the shared forms by simulated clicks,
// moves and timer ticks, so nothing waits for real time and no outside program is needed.
class StartScreens : public ::testing::Test
{
protected:
    void SetUp() override { programFolder = starttest::makeProgramFolder(QStringLiteral("screens")); }
    void TearDown() override
    {
        // The recorders are members and outlive this call, so what the forms do while being
        // destroyed still reaches them and not the real services.
        Form::destroySharedForms();
        modGlobal::reset();
        modGlobal::setProgramFolder(QString());
    }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedLaunchRecorder launches;
    platform::ScopedFakeMediaPlayers players;
    QString programFolder;
};

// --- splash

TEST_F(StartScreens, SplashShowsTitleThenCreditsThenTheStartMenu)
{
    auto &splash = Form::shared<Tramessa>();
    splash.show();
    EXPECT_EQ(splash.size(), QSize(800, 600));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(samePicture(splash.picture(), QStringLiteral("Tramessa")));
    ASSERT_TRUE(splash.Timer1()->isActive());
    // One interval serves both pictures: the first tick at 6000 ms brings the credits, the second
    // at 12000 ms the menu.
    EXPECT_EQ(splash.Timer1()->interval(), 6000);

    fire(splash.Timer1()); // 6 s
    EXPECT_TRUE(samePicture(splash.picture(), QStringLiteral("SYNERGATES")));
    EXPECT_TRUE(splash.isVisible());
    // sharedIfCreated() is used because shared() would create the start menu merely by asking
    // about it.
    EXPECT_FALSE(Form::sharedIfCreated<Form0>() && Form::sharedIfCreated<Form0>()->isVisible());

    fire(splash.Timer1()); // 12 s
    EXPECT_FALSE(splash.isLoaded());
    // The form object still exists after unloading, so a timer left running could open the menu a
    // second time.
    EXPECT_FALSE(splash.Timer1()->isActive());
    EXPECT_TRUE(Form::shared<Form0>().isVisible());
}

TEST_F(StartScreens, AClickOnTheSplashShowsTheStartMenuAtOnce)
{
    for (int ticksBefore : { 0, 1 }) { // in the title phase, in the credits phase
        SCOPED_TRACE(ticksBefore);
        // Each round needs a new splash; the first round has closed its own and left the start
        // menu loaded.
        Form::destroySharedForms();
        auto &splash = Form::shared<Tramessa>();
        splash.show();
        for (int i = 0; i < ticksBefore; ++i)
            fire(splash.Timer1());

        QTest::mouseClick(&splash, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));

        EXPECT_FALSE(splash.isLoaded());
        EXPECT_FALSE(splash.Timer1()->isActive()); // it does not fire again
        EXPECT_TRUE(Form::shared<Form0>().isVisible());
        // The start menu is shown before the splash goes, so the program always has a window.
        EXPECT_EQ(Form::loadedForms(), QList<Form *>({ &Form::shared<Form0>() }));
    }
}

TEST_F(StartScreens, ASplashShownAgainStartsWithTheTitle)
{
    auto &splash = Form::shared<Tramessa>();
    splash.show();
    fire(splash.Timer1());
    // Unloaded in the middle of the credits, when one tick has already been counted.
    splash.unload();
    splash.show();
    EXPECT_TRUE(samePicture(splash.picture(), QStringLiteral("Tramessa")));
    // Had the old count survived, this would be the second tick and would close the splash.
    fire(splash.Timer1());
    EXPECT_TRUE(splash.isLoaded()); // the first tick only changes the picture
}

// --- start menu

class StartMenu : public StartScreens
{
protected:
    void SetUp() override
    {
        StartScreens::SetUp();
        // The pointer stays good until the TearDown of the base class destroys the shared forms.
        menu = &Form::shared<Form0>();
        menu->show();
    }
    // The picture each region shows, by name ("BASI1") or "?" when it shows none of its own.
    QStringList regionPictures() const
    {
        QStringList names;
        // For each region the plain picture comes first and the highlighted one second. A region
        // showing the other region's picture matches neither and gives "?".
        const QStringList candidates[] = { { "BASI1", "BASIZOOM" }, { "BUTTHEM", "BUTTHEMZOOM" } };
        for (int i = 0; i < 2; ++i) {
            QString found = QStringLiteral("?");
            for (const QString &name : candidates[i]) {
                if (samePicture(menu->img(i)->pixmap(), name))
                    found = name;
            }
            names << found;
        }
        return names;
    }

    Form0 *menu = nullptr;
};

TEST_F(StartMenu, RegionsAndExitButtonSitWhereTheLayoutPutsThem)
{
    EXPECT_EQ(menu->size(), QSize(800, 600));
    // This region ends at 44 + 198 = 242 and the next begins at 247, so a strip of 5 pixels of
    // background lies between them.
    EXPECT_EQ(menu->img(0)->geometry(), QRect(554, 44, 238, 198));
    EXPECT_EQ(menu->img(1)->geometry(), QRect(554, 247, 238, 200));
    EXPECT_EQ(menu->cmdexit()->geometry(), QRect(728, 544, 44, 34));
    EXPECT_EQ(menu->cmdexit()->toolTip(), QStringLiteral("Έξοδος"));
    EXPECT_EQ(regionPictures(), QStringList({ "BASI1", "BUTTHEM" }));
}

TEST_F(StartMenu, HoverHighlightsOneRegionAtATime)
{
    // Each step: where the pointer moves (0, 1 or -1 for the background) and what the regions show.
    const struct
    {
        int over;
        // Repeated steps show that a second move over the same place keeps the state, both with a
        // highlight and without one.
        QStringList pictures;
    } steps[] = {
        { 0, { "BASIZOOM", "BUTTHEM" } },
        { 1, { "BASI1", "BUTTHEMZOOM" } }, // straight from one region to the other
        { 1, { "BASI1", "BUTTHEMZOOM" } },
        { -1, { "BASI1", "BUTTHEM" } },
        { -1, { "BASI1", "BUTTHEM" } },
        { 1, { "BASI1", "BUTTHEMZOOM" } },
        { 0, { "BASIZOOM", "BUTTHEM" } },
    };
    int number = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(++number);
        // The cast gives both branches of the conditional a common type. The point (100, 500) lies
        // left of both regions, which begin at x = 554, and clear of the exit button.
        moveOver(step.over < 0 ? static_cast<QWidget *>(menu) : menu->img(step.over),
            step.over < 0 ? QPoint(100, 500) : QPoint(5, 5));
        EXPECT_EQ(regionPictures(), step.pictures);
    }
}

TEST_F(StartMenu, MovingOverTheHighlightedRegionAgainChangesNothing)
{
    moveOver(menu->img(0));
    // The cache key tells whether it is still the same pixmap: an equal picture loaded anew would
    // have another key, which a comparison of pixels could not reveal.
    const qint64 shown = menu->img(0)->pixmap().cacheKey();
    moveOver(menu->img(0), QPoint(50, 50));
    EXPECT_EQ(menu->img(0)->pixmap().cacheKey(), shown);
}

TEST_F(StartMenu, ShownAgainItHighlightsNothing)
{
    moveOver(menu->img(1));
    menu->unload();
    menu->show();
    EXPECT_EQ(regionPictures(), QStringList({ "BASI1", "BUTTHEM" }));
    // The first move after the reload highlights, so the menu did forget the old highlight.
    moveOver(menu->img(1));
    // If region 1 were still remembered as highlighted, this move would count as a repeat and
    // leave "BUTTHEM" in place.
    EXPECT_EQ(regionPictures(), QStringList({ "BASI1", "BUTTHEMZOOM" }));
}

TEST_F(StartMenu, TheAuthoringChoiceStartsAdminAndEndsTheViewer)
{
    starttest::writeFile(programFolder + QStringLiteral("/Admin"), "#!/bin/sh\n");
    // A file just written is not normally executable, so the owner's right to run it is added.
    QFile(programFolder + QStringLiteral("/Admin"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Without a position, the click lands in the middle of the region.
    QTest::mouseClick(menu->img(0), Qt::LeftButton);

    ASSERT_EQ(platform::Launcher::calls().size(), 1u);
    const platform::LaunchCall &call = platform::Launcher::calls().front();
    EXPECT_EQ(call.kind, platform::LaunchKind::Program);
    EXPECT_EQ(call.target, programFolder + QStringLiteral("/Admin"));
    EXPECT_TRUE(call.arguments.isEmpty());
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_FALSE(menu->isLoaded());
    // The busy pointer belongs to the whole application, so it has to be given back before the
    // menu goes.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(ends.calls(), 1);
}

TEST_F(StartMenu, AnAuthoringProgramThatDoesNotStartIsReportedAndTheViewerStillEnds)
{
    // No Admin in the program folder.
    QTest::mouseClick(menu->img(0), Qt::LeftButton);

    ASSERT_EQ(platform::Launcher::calls().size(), 1u);
    // A launch that fails is recorded as well, so the attempt can be told from no attempt at all.
    EXPECT_FALSE(platform::Launcher::calls().front().succeeded);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &box = MessageService::shown().front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Λάθος #53\n"))) << box.text.toStdString();
    // The text must be longer than the heading alone, so an empty description would fail here.
    EXPECT_GT(box.text.size(), QStringLiteral("Λάθος #53\n").size()); // a description follows
    EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(box.icon, platform::MessageIcon::None);
    EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
    EXPECT_FALSE(menu->isLoaded());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(ends.calls(), 1);
}

TEST_F(StartMenu, TheThemesChoiceShowsTheThemeChooser)
{
    QTest::mouseClick(menu->img(1), Qt::LeftButton);

    EXPECT_TRUE(Form::shared<Form1>().isVisible());
    EXPECT_FALSE(menu->isLoaded());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    // The theme chooser takes over from the menu, so unloading the menu here must not end the
    // program as the other region does.
    EXPECT_EQ(ends.calls(), 0);
    EXPECT_TRUE(platform::Launcher::calls().empty());
}

TEST_F(StartMenu, ExitEndsOnlyOnYes)
{
    const struct
    {
        MessageAnswer answer;
        bool ends;
    } cases[]
        = { { MessageAnswer::Yes, true }, { MessageAnswer::No, false }, { MessageAnswer::Cancel, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The first case, Yes, has unloaded the menu, so it is shown again; after No it is still
        // open.
        menu->show();
        // Sets a highlight before the question, so that the check after No or Cancel has something
        // to lose.
        moveOver(menu->img(0));
        MessageService::clearShown();
        MessageService::scriptAnswers({ c.answer });
        const int endsBefore = ends.calls();

        QTest::mouseClick(menu->cmdexit(), Qt::LeftButton);

        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown().front().text, QStringLiteral("Θέλετε να βγείτε από το πρόγραμμα;"));
        EXPECT_EQ(ends.calls(), endsBefore + (c.ends ? 1 : 0));
        // Yes must unload the menu as well as end the program; the interceptor lets the test go on
        // and see both.
        EXPECT_EQ(menu->isLoaded(), !c.ends);
        if (!c.ends) {
            // The menu stays exactly as it was, highlight included.
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(regionPictures(), QStringList({ "BASIZOOM", "BUTTHEM" }));
        }
    }
}

// --- background music

TEST_F(StartScreens, TheMusicPlaysOnceAndItsWindowGoesAtTheEnd)
{
    auto &music = Form::shared<frmMusic>();
    // load() without show() is what keeps the window hidden while the music plays.
    music.load();
    EXPECT_FALSE(music.isVisible());
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), &music);
    platform::FakeMediaPlayer *player = players.last();
    ASSERT_NE(player, nullptr);
    // The whole list is compared: opening the file is the only call, and no separate "play"
    // follows it.
    EXPECT_EQ(player->calls(),
        QStringList({ QStringLiteral("open ") + programFolder + "/Ormelina/Sounds/Coti2.wav" }));

    // Reports the end of the piece, and the form must unload itself in response.
    player->finish();

    EXPECT_FALSE(music.isLoaded());
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);
    // Never repeated.
    EXPECT_FALSE(player->calls().contains(QStringLiteral("play")));
    EXPECT_EQ(player->calls().filter(QStringLiteral("open ")).size(), 1);
}

TEST_F(StartScreens, UnloadingTheMusicWindowEndsTheMusic)
{
    auto &music = Form::shared<frmMusic>();
    music.load();
    platform::FakeMediaPlayer *player = players.last();
    ASSERT_NE(player, nullptr);

    // What the introduction, the video screen and the "Sound" command do.
    Form *loaded = Form::findLoaded(QStringLiteral("frmMusic"));
    ASSERT_NE(loaded, nullptr);
    // Unloads through the form found by name, without needing to know its class.
    loaded->unload();

    EXPECT_NE(player->playState(), platform::MediaPlayer::Playing);
    // "stop" must be the last call, so nothing starts the player again during unloading.
    EXPECT_EQ(player->calls().last(), QStringLiteral("stop"));
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);
}

TEST_F(StartScreens, UnplayableMusicSaysNothingAndTheWindowStaysUntilUnloaded)
{
    QFile::remove(programFolder + QStringLiteral("/Ormelina/Sounds/Coti2.wav"));
    auto &music = Form::shared<frmMusic>();
    music.load();
    // The fake player has to be told to fail; removing the file only makes the folder agree with
    // that.
    players.last()->fail(QStringLiteral("Cannot open the file"));

    EXPECT_TRUE(MessageService::shown().empty());
    // A failure, unlike the end of the piece, does not unload the window, so a search by name
    // still finds it.
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), &music);
    EXPECT_FALSE(music.isVisible());
}

} // namespace
