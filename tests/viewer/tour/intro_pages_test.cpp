// The introduction: the title page ending the start music, the timetable of the pages left alone,
// the automatic advance and the manual steps that switch it off, the three buttons on every page,
// the narrations, and pages whose narration or picture is missing.

#include "platform/ui/busy_pointer.h"
#include "resources/tour/tour_pictures.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/frm_eisag.h"
#include "viewer/tour/image_button.h"
#include "viewer/tour/intro_script.h"
#include "viewer/tour/picture_box.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

using platform::FakeMediaPlayer;
using platform::Form;
using namespace tourtest;

namespace {

class Introduction : public TourTest
{
protected:
    // The one introduction page on screen; null when none is (and fails when several are).
    IntroPage *pageOnScreen()
    {
        IntroPage *found = nullptr;
        for (Form *form : Form::loadedForms()) {
            if (auto *page = qobject_cast<IntroPage *>(form)) {
                EXPECT_EQ(found, nullptr) << "two pages at once";
                found = page;
            }
        }
        if (found) {
            EXPECT_TRUE(found->isVisible());
        }
        return found;
    }

    FakeMediaPlayer *narrationOf(IntroPage &page)
    {
        return qobject_cast<FakeMediaPlayer *>(page.MediaPlayer1());
    }

    QString narrationPath(int page) const
    {
        return programFolder + QStringLiteral("/Ormelina/Sounds/E%1.wav").arg(page);
    }

    // Enters the introduction as the student does, from the theme chooser.
    IntroPage &enterFromChooser()
    {
        Form1 &chooser = Form::shared<Form1>();
        chooser.show();
        click(chooser.region(Form1::Introduction));
        IntroPage *page = pageOnScreen();
        EXPECT_NE(page, nullptr);
        return page ? *page : introPage(0);
    }

    bool chooserOnScreen() const
    {
        const Form1 *chooser = Form::sharedIfCreated<Form1>();
        return chooser && chooser->isLoaded() && chooser->isVisible();
    }
};

TEST_F(Introduction, TheTitlePageEndsTheStartMusicAndSwitchesTheAdvanceOn)
{
    frmMusic &music = Form::shared<frmMusic>();
    music.load();
    auto *musicPlayer = qobject_cast<FakeMediaPlayer *>(music.MediaPlayer1());
    ASSERT_NE(musicPlayer, nullptr);

    IntroPage &page = enterFromChooser();
    EXPECT_EQ(page.page(), 0);
    EXPECT_FALSE(music.isLoaded());
    EXPECT_EQ(musicPlayer->calls().last(), QStringLiteral("stop"));
    EXPECT_TRUE(intro::IntroAutoAdvance);
    EXPECT_FALSE(Form::shared<Form1>().isLoaded());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_TRUE(page.Timer1()->isActive());
    EXPECT_EQ(page.Timer1()->interval(), 2000);
    // The title page is silent and has no picture holder.
    EXPECT_EQ(page.MediaPlayer1(), nullptr);
    EXPECT_EQ(page.Image1(), nullptr);
}

TEST_F(Introduction, OnlyAWindowNamedExactlyFrmMusicIsTheMusic)
{
    struct Row
    {
        const char *what;
        const char *name;
        bool unloaded;
    };
    const Row rows[] = {
        { "the music window", "frmMusic", true },
        { "another spelling", "FRMMUSIC", false },
        { "a longer name", "frmMusic2", false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Form window;
        window.setObjectName(QString::fromLatin1(row.name));
        window.load();
        introPage(0).show();
        EXPECT_EQ(window.isLoaded(), !row.unloaded);
        introPage(0).unload();
        window.unload();
    }
    // With no music window loaded at all the page loads as usual.
    introPage(0).show();
    EXPECT_TRUE(introPage(0).isVisible());
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Introduction, EveryPageIsABorderless800By600ScreenWithItsThreeButtons)
{
    for (int n = 0; n < intro::kPageCount; ++n) {
        SCOPED_TRACE(testing::Message() << "page " << n);
        IntroPage &page = introPage(n);
        page.show();
        EXPECT_EQ(page.objectName(), QStringLiteral("frmEisag%1").arg(n));
        EXPECT_EQ(page.size(), QSize(800, 600));
        EXPECT_TRUE(page.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(page.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // no task-bar entry
        const struct
        {
            ImageButton *button;
            int left;
            const char *toolTip;
            const char *bitmap;
        } buttons[] = {
            { page.imgPrev(), 9960, "Προηγούμενη οθόνη", "EISAGPREVUP" },
            { page.imgExit(), 10560, "Έξοδος από την εισαγωγή", "EISAGEXITUP" },
            { page.imgNext(), 11160, "Επόμενη οθόνη", "EISAGNEXTUP" },
        };
        for (const auto &b : buttons) {
            ASSERT_NE(b.button, nullptr);
            EXPECT_EQ(b.button->geometry(), platform::Geometry::twipsToPixels(QRect(b.left, 8400, 525, 435)));
            EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.toolTip));
            EXPECT_TRUE(showsTourPicture(b.button->pixmap(), QString::fromLatin1(b.bitmap)));
            EXPECT_EQ(b.button->cursor().shape(), Qt::BitmapCursor); // the hand
        }
        page.unload();
    }
    // The page covers 800 x 600 pixels whatever the screen's twips per pixel.
    platform::ScopedTwipsPerPixel large(12, 12);
    introPage(4).show();
    EXPECT_EQ(introPage(4).size(), QSize(800, 600));
}

// Left alone from the title page, the show runs through every page and returns to the chooser
// after 210 seconds; each page's pictures come on its ticks.
TEST_F(Introduction, LeftAloneTheShowKeepsItsTimetable)
{
    struct Row
    {
        int elapsed; // ms since the title page loaded
        int page; // the page on screen afterwards; -1 the theme chooser
        const char *picture; // what its Image1 shows afterwards ("" empty, nullptr no Image1)
        QPoint at; // where its Image1 stands (twips)
    };
    const Row rows[] = {
        { 2000, 1, "", { 0, 1710 } },
        { 15500, 1, "SEL1A", { 0, 1130 } },
        { 29000, 2, "", { 0, 1710 } },
        { 41500, 2, "SEL2A", { 0, 1995 } },
        { 54000, 3, "", { 0, 1710 } },
        { 69500, 3, "SEL3A", { 0, 1710 } },
        { 85000, 3, "SEL3B", { 0, 1710 } },
        { 100500, 3, "SEL3C", { 0, 1710 } },
        { 116000, 4, "", { 0, 1785 } },
        { 131500, 4, "SEL4A", { 0, 1785 } },
        { 147000, 5, "", { 0, 1680 } },
        { 166500, 5, "SEL5A", { 0, 960 } },
        { 186000, 6, nullptr, {} },
        { 206000, 7, nullptr, {} },
        { 210000, -1, nullptr, {} },
    };
    enterFromChooser();
    int elapsed = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "at " << row.elapsed << " ms");
        IntroPage *page = pageOnScreen();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Timer1()->isActive());
        elapsed += page->Timer1()->interval();
        fire(page->Timer1());
        EXPECT_EQ(elapsed, row.elapsed);
        if (row.page < 0) {
            EXPECT_EQ(pageOnScreen(), nullptr);
            EXPECT_TRUE(chooserOnScreen());
            continue;
        }
        IntroPage *now = pageOnScreen();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->page(), row.page);
        if (!row.picture) {
            EXPECT_EQ(now->Image1(), nullptr);
            continue;
        }
        ASSERT_NE(now->Image1(), nullptr);
        const QString picture = QString::fromLatin1(row.picture);
        if (picture.isEmpty()) {
            EXPECT_FALSE(now->Image1()->hasPicture());
        } else {
            EXPECT_TRUE(showsTourPicture(now->Image1()->picture(), picture));
            // Without stretching: the holder takes the picture's size.
            EXPECT_EQ(now->Image1()->size(), tour::picture(picture).size());
        }
        EXPECT_EQ(QPoint(now->Image1()->leftTwips(), now->Image1()->topTwips()), row.at);
    }
    EXPECT_TRUE(intro::IntroAutoAdvance);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Introduction, EachPagePlaysItsNarrationUntilItIsLeft)
{
    enterFromChooser();
    fire(introPage(0).Timer1());
    FakeMediaPlayer *first = narrationOf(introPage(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->calls(), QStringList { QStringLiteral("open ") + narrationPath(1) });
    EXPECT_EQ(first->playState(), platform::MediaPlayer::Playing);

    // Leaving mid-narration stops it; the next page starts its own.
    click(introPage(1).imgNext());
    EXPECT_EQ(first->calls().last(), QStringLiteral("stop"));
    FakeMediaPlayer *second = narrationOf(introPage(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->calls(), QStringList { QStringLiteral("open ") + narrationPath(2) });

    // A page that stops its timer lets its narration play on.
    fire(introPage(2).Timer1());
    fire(introPage(2).Timer1());
    EXPECT_FALSE(introPage(2).Timer1()->isActive());
    EXPECT_EQ(second->playState(), platform::MediaPlayer::Playing);
    EXPECT_FALSE(second->calls().contains(QStringLiteral("stop")));
}

TEST_F(Introduction, NextOnTheTitlePageKeepsTheShowRunningByItself)
{
    IntroPage &title = enterFromChooser();
    click(title.imgNext());
    EXPECT_TRUE(intro::IntroAutoAdvance);
    IntroPage &page1 = introPage(1);
    fire(page1.Timer1());
    fire(page1.Timer1());
    ASSERT_NE(pageOnScreen(), nullptr);
    EXPECT_EQ(pageOnScreen()->page(), 2);
}

TEST_F(Introduction, AManualStepSwitchesTheAdvanceOffAndThePageThenStays)
{
    enterFromChooser();
    fire(introPage(0).Timer1());
    click(introPage(1).imgNext());
    EXPECT_FALSE(intro::IntroAutoAdvance);

    IntroPage &page2 = introPage(2);
    fire(page2.Timer1()); // 12.5 s
    EXPECT_TRUE(showsTourPicture(page2.Image1()->picture(), QStringLiteral("SEL2A")));
    fire(page2.Timer1()); // 25 s: the last tick stops the timer
    EXPECT_FALSE(page2.Timer1()->isActive());
    EXPECT_EQ(pageOnScreen(), &page2);
    EXPECT_TRUE(showsTourPicture(page2.Image1()->picture(), QStringLiteral("SEL2A")));

    // The pages after it still show their pictures, then stop as well.
    click(page2.imgNext());
    IntroPage &page3 = introPage(3);
    for (const char *picture : { "SEL3A", "SEL3B", "SEL3C" }) {
        fire(page3.Timer1());
        EXPECT_TRUE(showsTourPicture(page3.Image1()->picture(), QString::fromLatin1(picture)));
    }
    fire(page3.Timer1());
    EXPECT_FALSE(page3.Timer1()->isActive());
    EXPECT_EQ(pageOnScreen(), &page3);
}

TEST_F(Introduction, PreviousFromPageOneRestartsTheShowFromTheTitlePage)
{
    enterFromChooser();
    fire(introPage(0).Timer1());
    click(introPage(1).imgNext());
    click(introPage(2).imgPrev());
    ASSERT_FALSE(intro::IntroAutoAdvance);

    click(introPage(1).imgPrev());
    IntroPage &title = introPage(0);
    EXPECT_EQ(pageOnScreen(), &title);
    EXPECT_TRUE(intro::IntroAutoAdvance);
    fire(title.Timer1()); // 2 s
    EXPECT_EQ(pageOnScreen(), &introPage(1));
    fire(introPage(1).Timer1());
    fire(introPage(1).Timer1());
    EXPECT_EQ(pageOnScreen(), &introPage(2));
}

TEST_F(Introduction, PageSixWithTheAdvanceOffStopsAtItsOnlyTick)
{
    intro::IntroAutoAdvance = false;
    IntroPage &page6 = introPage(6);
    page6.show();
    EXPECT_EQ(page6.Timer1()->interval(), 20000);
    fire(page6.Timer1());
    EXPECT_FALSE(page6.Timer1()->isActive());
    EXPECT_EQ(pageOnScreen(), &page6);
}

TEST_F(Introduction, APageTimerKeepsRealTimeToTheMillisecond)
{
    // Coarse timers may fire up to a twentieth of their interval early or late (a second on the
    // twenty seconds of page six); the show's timetable needs them precise.
    IntroPage &page6 = introPage(6);
    QElapsedTimer clock;
    clock.start();
    page6.show(); // starts the timer
    const qint64 shown = clock.elapsed();
    EXPECT_EQ(page6.Timer1()->timerType(), Qt::PreciseTimer);
    QTest::qWait(100);
    // The clock is read on both sides of the timer, so a busy machine that stops this thread
    // between two readings widens the span instead of breaking it.
    const qint64 before = clock.elapsed();
    const int remaining = page6.Timer1()->remainingTime();
    const qint64 after = clock.elapsed();
    // Started while the page was being shown: within a few milliseconds of that span.
    EXPECT_GE(remaining, 20000 - after - 3);
    EXPECT_LE(remaining, 20000 - (before - shown) + 3);
    page6.unload();
}

TEST_F(Introduction, PageSevenReturnsToTheChooserAfterFourSecondsEitherWay)
{
    for (bool advance : { true, false }) {
        SCOPED_TRACE(advance ? "advance on" : "advance off");
        intro::IntroAutoAdvance = advance;
        IntroPage &page7 = introPage(7);
        page7.show();
        EXPECT_EQ(page7.Timer1()->interval(), 4000);
        fire(page7.Timer1());
        EXPECT_FALSE(page7.isLoaded());
        EXPECT_FALSE(page7.Timer1()->isActive());
        EXPECT_TRUE(chooserOnScreen());
        EXPECT_EQ(intro::IntroAutoAdvance, advance);
        Form::shared<Form1>().unload();
    }
}

// Every button of every page, with the advance on and off before the click.
TEST_F(Introduction, TheButtonsOfEveryPageLeadWhereTheyShould)
{
    enum Button { Prev, Exit, Next };
    enum Advance { Unchanged, Off, On };
    struct Row
    {
        int page;
        Button button;
        int target; // -1 the theme chooser
        Advance advance;
    };
    std::vector<Row> rows = {
        { 0, Prev, -1, Unchanged },
        { 0, Exit, -1, Unchanged },
        { 0, Next, 1, Unchanged },
        { 1, Prev, 0, On }, // the title page's load switches it on again
        { 7, Prev, 6, Off },
        { 7, Exit, -1, Unchanged },
        { 7, Next, -1, Unchanged },
    };
    for (int n = 1; n <= 6; ++n) {
        if (n > 1)
            rows.push_back({ n, Prev, n - 1, Off });
        rows.push_back({ n, Exit, -1, Unchanged });
        rows.push_back({ n, Next, n + 1, Off });
    }
    const char *names[] = { "imgPrev", "imgExit", "imgNext" };
    for (const Row &row : rows) {
        for (bool before : { true, false }) {
            SCOPED_TRACE(testing::Message()
                << names[row.button] << " on page " << row.page << ", advance " << (before ? "on" : "off"));
            IntroPage &page = introPage(row.page);
            page.show();
            intro::IntroAutoAdvance = before;
            ImageButton *button = row.button == Prev ? page.imgPrev()
                : row.button == Exit                 ? page.imgExit()
                                                     : page.imgNext();
            click(button);

            EXPECT_FALSE(page.isLoaded());
            EXPECT_FALSE(page.Timer1()->isActive());
            if (row.target < 0) {
                EXPECT_EQ(pageOnScreen(), nullptr);
                EXPECT_TRUE(chooserOnScreen());
            } else {
                IntroPage *now = pageOnScreen();
                ASSERT_NE(now, nullptr);
                EXPECT_EQ(now->page(), row.target);
            }
            const bool expected = row.advance == Unchanged ? before : row.advance == On;
            EXPECT_EQ(intro::IntroAutoAdvance, expected);
            for (Form *form : Form::loadedForms())
                form->unload();
        }
    }
}

TEST_F(Introduction, AButtonShowsItsPressedBitmapWhileHeldAndOnlyTheLeftOneNavigates)
{
    IntroPage &page = introPage(3);
    page.show();
    const struct
    {
        ImageButton *button;
        const char *bitmap;
    } buttons[] = { { page.imgPrev(), "EISAGPREV" }, { page.imgExit(), "EISAGEXIT" },
        { page.imgNext(), "EISAGNEXT" } };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.bitmap);
        const QString name = QString::fromLatin1(b.bitmap);
        for (Qt::MouseButton mouse : { Qt::RightButton, Qt::MiddleButton }) {
            press(b.button, mouse);
            EXPECT_TRUE(showsTourPicture(b.button->pixmap(), name + QStringLiteral("DN")));
            release(b.button, mouse);
            EXPECT_TRUE(showsTourPicture(b.button->pixmap(), name + QStringLiteral("UP")));
            EXPECT_EQ(pageOnScreen(), &page);
        }
        // A left press shows the pressed bitmap too; releasing away from the button is no click.
        press(b.button, Qt::LeftButton);
        EXPECT_TRUE(showsTourPicture(b.button->pixmap(), name + QStringLiteral("DN")));
        release(b.button, Qt::LeftButton, QPoint(-20, -20));
        EXPECT_TRUE(showsTourPicture(b.button->pixmap(), name + QStringLiteral("UP")));
        EXPECT_EQ(pageOnScreen(), &page);
    }
}

TEST_F(Introduction, EveryVisitOfAPageStartsAsLaidOut)
{
    IntroPage &page5 = introPage(5);
    page5.show();
    fire(page5.Timer1());
    ASSERT_TRUE(page5.Image1()->hasPicture());
    ASSERT_EQ(page5.Image1()->topTwips(), 960);
    click(page5.imgNext());
    click(introPage(6).imgPrev());

    EXPECT_EQ(pageOnScreen(), &page5);
    EXPECT_FALSE(page5.Image1()->hasPicture());
    EXPECT_EQ(QPoint(page5.Image1()->leftTwips(), page5.Image1()->topTwips()), QPoint(0, 1680));
    EXPECT_EQ(page5.TimerTicks(), 0);
    EXPECT_TRUE(page5.Timer1()->isActive());
}

TEST_F(Introduction, APageWithoutItsNarrationGoesOnSilently)
{
    ASSERT_TRUE(QFile::remove(narrationPath(3)));
    intro::IntroAutoAdvance = true;
    IntroPage &page3 = introPage(3);
    page3.show();
    EXPECT_TRUE(narrationOf(page3)->calls().isEmpty());
    for (int tick = 0; tick < 3; ++tick)
        fire(page3.Timer1());
    EXPECT_TRUE(showsTourPicture(page3.Image1()->picture(), QStringLiteral("SEL3C")));
    fire(page3.Timer1());
    EXPECT_EQ(pageOnScreen(), &introPage(4));

    // A narration that cannot be played: the page goes on as well, and no message interrupts it.
    IntroPage &page4 = introPage(4);
    narrationOf(page4)->fail(QStringLiteral("Το αρχείο δεν είναι ήχος."));
    EXPECT_TRUE(page4.Timer1()->isActive());
    fire(page4.Timer1());
    EXPECT_TRUE(showsTourPicture(page4.Image1()->picture(), QStringLiteral("SEL4A")));
    fire(page4.Timer1());
    EXPECT_EQ(pageOnScreen(), &introPage(5));
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_EQ(programEnd.calls(), 0);
}

TEST_F(Introduction, APageWithoutAPictureGoesOnWithoutIt)
{
    tour::ScopedMissingPictures missing(
        { QStringLiteral("SEL3B"), QStringLiteral("frmEisag3"), QStringLiteral("EISAGNEXTUP") });
    intro::IntroAutoAdvance = true;
    IntroPage &page3 = introPage(3);
    page3.show();
    EXPECT_FALSE(page3.grab().isNull()); // drawn without its background
    fire(page3.Timer1());
    EXPECT_TRUE(showsTourPicture(page3.Image1()->picture(), QStringLiteral("SEL3A")));
    fire(page3.Timer1());
    EXPECT_FALSE(page3.Image1()->hasPicture());
    fire(page3.Timer1());
    EXPECT_TRUE(showsTourPicture(page3.Image1()->picture(), QStringLiteral("SEL3C")));
    // A button without its bitmap still works.
    click(page3.imgNext());
    EXPECT_EQ(pageOnScreen(), &introPage(4));
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_EQ(programEnd.calls(), 0);
}

} // namespace
