// The museum's screens: their common design (size, picture, bar, buttons), the walk from the theme
// chooser through the exterior, the doorway and the hall to the rooms, the showcases, the library
// and the video screen, and the way back and out from every screen.

#include "controls/buttons/btn.h"
#include "resources/tour/tour_pictures.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/frm_video.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/frm_bibliothiki.h"
#include "viewer/tour/museum_walk.h"
#include "viewer/tour/picture_box.h"
#include "viewer/tour/showcases.h"

#include <QTimer>

#include <functional>

using platform::Form;
using namespace tourtest;

namespace {

using ScreenOf = std::function<MuseumScreen &()>;

// The returned function asks for the shared window only when it is called, so building a table of
// rows creates no windows; each one is fetched when its row's turn comes. T must derive from
// MuseumScreen for the reference to convert.
template <typename T> ScreenOf screen()
{
    return []() -> MuseumScreen & { return Form::shared<T>(); };
}

// The tests steer the shared windows directly: show one, click a region or button, then look at
// which windows are loaded. Because those windows are shared, the loops unload everything after a
// step, or the next row would find leftovers.
class Museum : public TourTest
{
protected:
    // Only this window is loaded, and it is on screen.
    static void expectAlone(const QString &name)
    {
        // Comparing the whole list catches both a missing target and a screen that failed to
        // unload. When the name is not loaded, this line has already reported it, and the
        // condition below merely avoids a null pointer.
        EXPECT_EQ(loadedNames(), QStringList { name });
        if (Form *form = Form::findLoaded(name)) {
            EXPECT_TRUE(form->isVisible());
        }
    }
};

TEST_F(Museum, EveryScreenIsABorderlessFullScreenWithItsPictureAndItsBar)
{
    // One row per screen, holding the values in which the screens differ; whatever they share is
    // checked with constants in the loop. Positions and the bar height are in twips, the picture
    // size in pixels.
    struct Row
    {
        const char *name;
        ScreenOf open;
        QSize picture; // pixels
        int pictureLeft; // twips, after load
        int barHeight; // twips
        platform::ColorNumber bar;
        int backLeft;
        int exitLeft; // -1 none
    };
    const platform::ColorNumber beige = platform::rgb(236, 226, 204);
    // The 1600-pixel pictures are twice as wide as the window and start centred: 1600 pixels are
    // 24000 twips, the window has 12000, and (12000 - 24000) / 2 gives -6000. The 800-pixel
    // pictures start at 0, except the exterior's, which is shifted 45 twips, or 3 pixels, to the
    // left.
    const Row rows[] = {
        { "frmMuseum1", screen<frmMuseum1>(), { 800, 600 }, -45, 550, beige, 5610, -1 },
        { "frmMouseum2", screen<frmMouseum2>(), { 800, 600 }, 0, 555, platform::rgb(208, 206, 182), 5048,
            6173 },
        { "frmProthalamos", screen<frmProthalamos>(), { 1600, 600 }, -6000, 555, beige, 5048, 6173 },
        { "frmAgia", screen<frmAgia>(), { 1600, 600 }, -6000, 555, beige, 5048, 6173 },
        { "frmNomismata", screen<frmNomismata>(), { 1600, 600 }, -6000, 555, beige, 5048, 6173 },
        { "frmGlipta", screen<frmGlipta>(), { 1600, 600 }, -6000, 555, beige, 5048, 6173 },
        { "frmKorAgia", screen<frmKorAgia>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmAthAgia", screen<frmAthAgia>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmKorNomismata", screen<frmKorNomismata>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmAthNomismata", screen<frmAthNomismata>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmKorGlipta", screen<frmKorGlipta>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmAthGlipta", screen<frmAthGlipta>(), { 800, 600 }, 0, 555, beige, 5063, 6188 },
        { "frmBibliothiki", screen<frmBibliothiki>(), { 800, 600 }, 0, 555, platform::rgb(176, 96, 31), 5063,
            6188 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MuseumScreen &s = row.open();
        s.show();
        EXPECT_EQ(s.objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(s.size(), QSize(800, 600)); // 12000 x 9000 twips
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Ορμελίνα"));
        EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(s.windowFlags() & Qt::WindowType_Mask, Qt::Window); // in the task bar
        EXPECT_TRUE(showsTourPicture(s.Picture1()->picture(), QString::fromLatin1(row.name)));
        EXPECT_EQ(s.Picture1()->size(), row.picture);
        EXPECT_EQ(s.Picture1()->leftTwips(), row.pictureLeft);
        EXPECT_EQ(s.Picture1()->topTwips(), 0);

        // The bar sits flush with the bottom edge of the window. For 555 twips at 15 per pixel it
        // is 37 pixels high and starts at y = 563.
        const int barPixels = platform::Geometry::twipsToPixelsY(row.barHeight);
        EXPECT_EQ(s.Picture2()->geometry(), QRect(0, 600 - barPixels, 800, barPixels));
        EXPECT_EQ(s.barColor(), row.bar);
        ASSERT_NE(s.btnBack(), nullptr);
        EXPECT_EQ(
            s.btnBack()->geometry(), platform::Geometry::twipsToPixels(QRect(row.backLeft, 45, 660, 510)));
        EXPECT_EQ(s.btnBack()->toolTip(), QStringLiteral("Επιστροφή"));
        EXPECT_TRUE(showsProgramPicture(
            QPixmap::fromImage(s.btnBack()->picture().image()), QStringLiteral("BTNBACK")));
        // The exterior is the one row without an Exit button, and there the accessor must return
        // null rather than a hidden button.
        if (row.exitLeft < 0) {
            EXPECT_EQ(s.btnExit(), nullptr);
        } else {
            ASSERT_NE(s.btnExit(), nullptr);
            EXPECT_EQ(s.btnExit()->geometry(),
                platform::Geometry::twipsToPixels(QRect(row.exitLeft, 45, 660, 510)));
            EXPECT_EQ(s.btnExit()->toolTip(), QStringLiteral("Έξοδος"));
        }
        // Hot regions lie over the picture and show the hand.
        ASSERT_GT(s.regionCount(), 0);
        // The picture may have other children too, so the cast picks out the hot regions.
        for (QObject *child : s.Picture1()->children()) {
            if (auto *hot = qobject_cast<HotRegion *>(child)) {
                EXPECT_EQ(hot->cursor().shape(), Qt::BitmapCursor);
            }
        }
        s.unload();
    }
}

TEST_F(Museum, TheChooserOpensTheExteriorAndItsBackReturnsThere)
{
    frmMusic &music = Form::shared<frmMusic>();
    // Loaded by hand, so that the list of loaded windows after the click can show whether the
    // music survived it.
    music.load();
    Form1 &chooser = Form::shared<Form1>();
    chooser.show();
    click(chooser.region(Form1::Museum));
    // The museum leaves the start music playing; only the video screen ends it.
    EXPECT_EQ(loadedNames(), (QStringList { QStringLiteral("frmMusic"), QStringLiteral("frmMuseum1") }));
    // Has to go before the next step, because expectAlone() accepts no second window.
    music.unload();

    click(Form::shared<frmMuseum1>().btnBack());
    expectAlone(QStringLiteral("Form1"));
}

// Every hot region of the walk shows its target and unloads the screen.
TEST_F(Museum, TheRegionsLeadFromScreenToScreen)
{
    // The region is looked up by its object name, so these strings must match the names the
    // screens give their regions. Several screens reuse the same names with different targets:
    // imgKorNomismata leads to frmKorAgia from frmAgia, but to frmKorGlipta from frmGlipta.
    struct Row
    {
        ScreenOf from;
        const char *region;
        const char *target;
    };
    const Row rows[] = {
        { screen<frmMuseum1>(), "Image1", "frmMouseum2" },
        { screen<frmMouseum2>(), "Image1", "frmProthalamos" },
        { screen<frmProthalamos>(), "imgEpigrafes", "frmGlipta" },
        { screen<frmProthalamos>(), "imgNomismata", "frmNomismata" },
        { screen<frmProthalamos>(), "imgVideo", "frmVideo" },
        { screen<frmProthalamos>(), "imgBibliothiki", "frmBibliothiki" },
        { screen<frmProthalamos>(), "imgAgeia", "frmAgia" },
        { screen<frmAgia>(), "imgKorNomismata", "frmKorAgia" },
        { screen<frmAgia>(), "imgAthNomismata", "frmAthAgia" },
        { screen<frmNomismata>(), "imgKorNomismata", "frmKorNomismata" },
        { screen<frmNomismata>(), "imgAthNomismata", "frmAthNomismata" },
        { screen<frmGlipta>(), "imgKorNomismata", "frmKorGlipta" },
        { screen<frmGlipta>(), "imgAthNomismata", "frmAthGlipta" },
    };
    for (const Row &row : rows) {
        MuseumScreen &from = row.from();
        SCOPED_TRACE(testing::Message() << from.objectName().toStdString() << "." << row.region);
        from.show();
        HotRegion *hot = from.region(QString::fromLatin1(row.region));
        // Stops at a misspelt or renamed region before the click would use a null pointer.
        ASSERT_NE(hot, nullptr);
        click(hot);
        expectAlone(QString::fromLatin1(row.target));
        // The target is still loaded at this point and would make expectAlone() fail in the next
        // row.
        for (Form *form : Form::loadedForms())
            form->unload();
    }
}

TEST_F(Museum, TheHallsRegionsLieWhereTheLayoutPutsThem)
{
    frmProthalamos &hall = Form::shared<frmProthalamos>();
    hall.show();
    // These positions are relative to the 24000-twip picture, not to the window. With the picture
    // at -6000, imgBibliothiki at 13725 appears at 7725, inside the 12000-twip window, while
    // imgAgeia at 19290 lands at 13290, beyond the right edge until the hall is scrolled.
    const struct
    {
        const char *name;
        QRect twips;
    } regions[] = {
        { "imgEpigrafes", { 2505, 3540, 2010, 3030 } },
        { "imgNomismata", { 7935, 3540, 2025, 2760 } },
        { "imgVideo", { 11190, 4680, 1365, 1620 } },
        { "imgBibliothiki", { 13725, 3540, 2010, 2595 } },
        { "imgAgeia", { 19290, 3405, 1995, 3000 } },
    };
    for (const auto &r : regions) {
        SCOPED_TRACE(r.name);
        HotRegion *hot = hall.region(QString::fromLatin1(r.name));
        ASSERT_NE(hot, nullptr);
        EXPECT_EQ(hot->parentWidget(), hall.Picture1()); // they move with the picture
        EXPECT_EQ(hot->geometry(), platform::Geometry::twipsToPixels(r.twips));
    }
}

// Back goes one level up; Exit always to the theme chooser, from every screen that has it.
TEST_F(Museum, BackAndExitFromEveryScreen)
{
    struct Row
    {
        ScreenOf from;
        const char *back;
    };
    // The expected way back is fixed for each screen and does not depend on how it was reached:
    // each row shows its screen directly, without walking there first.
    const Row rows[] = {
        { screen<frmMuseum1>(), "Form1" },
        { screen<frmMouseum2>(), "frmMuseum1" },
        { screen<frmProthalamos>(), "frmMouseum2" },
        { screen<frmAgia>(), "frmProthalamos" },
        { screen<frmNomismata>(), "frmProthalamos" },
        { screen<frmGlipta>(), "frmProthalamos" },
        { screen<frmKorAgia>(), "frmAgia" },
        { screen<frmAthAgia>(), "frmAgia" },
        { screen<frmKorNomismata>(), "frmNomismata" },
        { screen<frmAthNomismata>(), "frmNomismata" },
        { screen<frmKorGlipta>(), "frmGlipta" },
        { screen<frmAthGlipta>(), "frmGlipta" },
        { screen<frmBibliothiki>(), "frmProthalamos" },
    };
    for (const Row &row : rows) {
        MuseumScreen &from = row.from();
        SCOPED_TRACE(from.objectName().toStdString());
        from.show();
        click(from.btnBack());
        expectAlone(QString::fromLatin1(row.back));
        for (Form *form : Form::loadedForms())
            form->unload();

        // The screen has been unloaded by now, but the shared object still exists and can be asked
        // for its button, then shown again below for the second click.
        if (!from.btnExit())
            continue;
        from.show();
        click(from.btnExit());
        expectAlone(QStringLiteral("Form1"));
        for (Form *form : Form::loadedForms())
            form->unload();
    }
    // Exit leaves the museum for the theme chooser; it must not end the program.
    EXPECT_EQ(programEnd.calls(), 0);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Museum, TheVideoScreenAndBackShowTheHallCentredAgain)
{
    frmMusic &music = Form::shared<frmMusic>();
    music.load();
    frmProthalamos &hall = Form::shared<frmProthalamos>();
    hall.show();
    // The scroll button is held down while the ticks are fired by hand, so the distance does not
    // depend on real time.
    press(hall.cmdRight(), Qt::LeftButton);
    for (int i = 0; i < 10; ++i)
        fire(hall.Timer1());
    release(hall.cmdRight(), Qt::LeftButton);
    // Ten ticks of 45 twips move the picture by 450, from -6000 to -5550. The check is fatal
    // because the rest of the test means nothing unless the hall has really left its centre.
    ASSERT_EQ(hall.Picture1()->leftTwips(), -5550);

    click(hall.region(QStringLiteral("imgVideo")));
    frmVideo &video = Form::shared<frmVideo>();
    EXPECT_TRUE(video.isVisible());
    EXPECT_FALSE(hall.isLoaded());
    EXPECT_FALSE(music.isLoaded()); // the video screen ends the start music

    click(video.btnBack());
    expectAlone(QStringLiteral("frmProthalamos"));
    // The scrolled position of -5550 is not kept: loading the hall again centres it, with both
    // scroll buttons enabled and the timer at rest.
    EXPECT_EQ(hall.Picture1()->leftTwips(), -6000);
    EXPECT_TRUE(hall.cmdLeft()->isEnabled());
    EXPECT_TRUE(hall.cmdRight()->isEnabled());
    EXPECT_FALSE(hall.Timer1()->isActive());
}

TEST_F(Museum, AScreenWithoutItsPictureStillWorks)
{
    // Covers a wide scrolling picture, a button bitmap and an ordinary screen picture in one walk.
    // The pictures stay missing until this object goes out of scope at the end of the test.
    tour::ScopedMissingPictures missing(
        { QStringLiteral("frmProthalamos"), QStringLiteral("CMDLEFT"), QStringLiteral("frmMuseum1") });
    frmMuseum1 &exterior = Form::shared<frmMuseum1>();
    exterior.show();
    EXPECT_FALSE(exterior.Picture1()->hasPicture());
    // The region has to take clicks even though there is no picture beneath it.
    click(exterior.region(QStringLiteral("Image1")));
    click(Form::shared<frmMouseum2>().region(QStringLiteral("Image1")));

    frmProthalamos &hall = Form::shared<frmProthalamos>();
    expectAlone(QStringLiteral("frmProthalamos"));
    EXPECT_FALSE(hall.Picture1()->hasPicture());
    // The holder keeps its laid-out size without a picture. The hall needs that width, since both
    // the centring at -6000 and the scrolling below rest on it.
    EXPECT_EQ(hall.Picture1()->size(), QSize(1600, 600));
    EXPECT_EQ(hall.Picture1()->leftTwips(), -6000);
    press(hall.cmdLeft(), Qt::LeftButton);
    fire(hall.Timer1());
    // A single tick moves the picture 45 twips, from -6000 to -6045. The left button lowers the
    // value, where the right one raises it.
    EXPECT_EQ(hall.Picture1()->leftTwips(), -6045);
    release(hall.cmdLeft(), Qt::LeftButton);
    // Clicked after scrolling, so this also shows that the regions still work once the picture has
    // moved.
    click(hall.region(QStringLiteral("imgBibliothiki")));
    expectAlone(QStringLiteral("frmBibliothiki"));
    EXPECT_TRUE(messageTexts().empty());
}

} // namespace
