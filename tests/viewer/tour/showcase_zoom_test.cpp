// The showcases and the zoom window: each exhibit's region and bitmap, the zoom window fitted to
// the picture and centred on the screen, the showcase blocked while it is open and usable again
// afterwards, and an exhibit whose bitmap is missing.

#include "controls/buttons/btn.h"
#include "resources/tour/museum_layout.h"
#include "resources/tour/tour_pictures.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/museum_walk.h"
#include "viewer/tour/picture_box.h"
#include "viewer/tour/showcases.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

using platform::Form;
using platform::Geometry;
using namespace tourtest;

namespace {

class Showcases : public TourTest
{
protected:
    // What the zoom window looked like each time it was open.
    struct Seen
    {
        QSize inner;
        QRect outer;
        QPixmap picture;
        bool showcaseShown = false;
        QString title;
        QString systemTitle; // the title its system window gets
    };

    // Opens exhibit i of the showcase and records the zoom window while it is open; the window is
    // then closed as by its close box.
    Seen openExhibit(ShowcaseScreen &showcase, int index)
    {
        Seen seen;
        platform::ScopedModalHandler handler([&](Form &window) {
            auto &zoom = static_cast<frmMuseumFinito &>(window);
            seen.inner = zoom.size();
            seen.outer = zoom.outerGeometry();
            seen.picture = zoom.picture();
            seen.showcaseShown = showcase.isVisible() && showcase.isLoaded();
            seen.title = zoom.windowTitle();
            seen.systemTitle = zoom.windowHandle() ? zoom.windowHandle()->title() : QStringLiteral("?");
            ++opened;
        });
        click(showcase.Image1(index));
        return seen;
    }

    static QRect centredOnScreen(const QSize &outer)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize screenTwips = Geometry::pixelsToTwips(screen.size());
        const QSize outerTwips = Geometry::pixelsToTwips(outer);
        const QPoint twips(
            (screenTwips.width() - outerTwips.width()) / 2, (screenTwips.height() - outerTwips.height()) / 2);
        return QRect(screen.topLeft() + Geometry::twipsToPixels(twips), outer);
    }

    int opened = 0;
};

TEST_F(Showcases, EachShowcaseHasItsExhibitsWithTheirBitmaps)
{
    struct Row
    {
        museumlayout::Showcase showcase;
        const char *window;
        int count;
        const char *last; // the bitmap of the largest index
    };
    const Row rows[] = {
        { museumlayout::KorAgia, "frmKorAgia", 7, "KOR_AGIA_6" },
        { museumlayout::AthAgia, "frmAthAgia", 8, "ATH_AGIA_7" },
        { museumlayout::KorNomismata, "frmKorNomismata", 6, "KOR_NOM_5" },
        { museumlayout::AthNomismata, "frmAthNomismata", 15, "ATH_NOM_14" },
        { museumlayout::KorGlipta, "frmKorGlipta", 3, "KOR_GLIP_2" },
        { museumlayout::AthGlipta, "frmAthGlipta", 3, "ATH_GLIP_2" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.window);
        ShowcaseScreen &showcase = showcaseScreen(row.showcase);
        EXPECT_EQ(showcase.objectName(), QString::fromLatin1(row.window));
        EXPECT_EQ(showcase.regionCount(), row.count);
        EXPECT_NE(showcase.Image1(row.count - 1), nullptr);
        EXPECT_EQ(showcase.Image1(row.count), nullptr);
        EXPECT_EQ(showcase.exhibitBitmap(row.count - 1), QString::fromLatin1(row.last));
        for (int i = 0; i < row.count; ++i) {
            const QPixmap bitmap = tour::picture(showcase.exhibitBitmap(i));
            ASSERT_FALSE(bitmap.isNull()) << showcase.exhibitBitmap(i).toStdString();
            const museumlayout::PixelSize size
                = museumlayout::kShowcases[row.showcase].bitmaps[std::size_t(i)];
            EXPECT_EQ(bitmap.size(), QSize(size.width, size.height)) << i;
            EXPECT_FALSE(bitmap.hasAlphaChannel()) << i;
        }
    }
}

TEST_F(Showcases, TheRegionsLieWhereTheLayoutPutsThem)
{
    struct Row
    {
        museumlayout::Showcase showcase;
        int index;
        QRect twips;
    };
    const Row rows[] = {
        { museumlayout::KorAgia, 0, { 690, 4530, 2685, 1095 } },
        { museumlayout::KorAgia, 6, { 9900, 4200, 1065, 1485 } },
        { museumlayout::AthAgia, 3, { 5490, 3000, 1095, 2535 } },
        { museumlayout::KorNomismata, 5, { 9060, 4470, 915, 675 } },
        { museumlayout::AthNomismata, 0, { 1650, 4140, 885, 555 } },
        { museumlayout::AthNomismata, 5, { 7140, 4170, 885, 555 } },
        { museumlayout::AthNomismata, 6, { 8220, 4170, 885, 555 } },
        { museumlayout::AthNomismata, 7, { 9180, 4140, 885, 555 } },
        { museumlayout::AthNomismata, 8, { 1590, 5070, 885, 555 } },
        { museumlayout::AthNomismata, 14, { 9360, 5070, 885, 555 } },
        { museumlayout::KorGlipta, 1, { 4140, 4380, 3795, 4005 } },
        { museumlayout::AthGlipta, 2, { 9060, 3480, 1515, 4995 } },
    };
    for (const Row &row : rows) {
        ShowcaseScreen &showcase = showcaseScreen(row.showcase);
        SCOPED_TRACE(testing::Message() << showcase.objectName().toStdString() << "(" << row.index << ")");
        showcase.show();
        HotRegion *region = showcase.Image1(row.index);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->parentWidget(), showcase.Picture1());
        EXPECT_EQ(region->geometry(), Geometry::twipsToPixels(row.twips));
        showcase.unload();
    }
}

// The zoom window's inner area is exactly the exhibit's bitmap, and the window stands in the middle
// of the screen, whatever the screen's twips per pixel.
TEST_F(Showcases, TheZoomWindowFitsThePictureAndStandsInTheMiddle)
{
    struct Row
    {
        museumlayout::Showcase showcase;
        int index;
        const char *bitmap;
        QSize inner;
    };
    const Row rows[] = {
        { museumlayout::AthAgia, 6, "ATH_AGIA_6", { 500, 400 } },
        { museumlayout::AthAgia, 1, "ATH_AGIA_1", { 325, 500 } },
        { museumlayout::KorAgia, 0, "KOR_AGIA_0", { 500, 400 } },
        { museumlayout::AthNomismata, 14, "ATH_NOM_14", { 539, 350 } },
        { museumlayout::KorGlipta, 2, "KOR_GLIP_2", { 325, 500 } },
    };
    for (double tpp : { 15.0, 12.0 }) {
        platform::ScopedTwipsPerPixel scale(tpp, tpp);
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << row.bitmap << " at " << tpp << " twips per pixel");
            ShowcaseScreen &showcase = showcaseScreen(row.showcase);
            showcase.show();
            const Seen seen = openExhibit(showcase, row.index);
            EXPECT_EQ(seen.inner, row.inner);
            EXPECT_EQ(seen.outer, centredOnScreen(seen.outer.size()));
            EXPECT_TRUE(showsTourPicture(seen.picture, QString::fromLatin1(row.bitmap)));
            EXPECT_TRUE(seen.showcaseShown); // the showcase waits underneath
            EXPECT_TRUE(seen.title.isEmpty());
            // Not empty, which would show the program's name, yet blank.
            EXPECT_FALSE(seen.systemTitle.isEmpty());
            EXPECT_TRUE(seen.systemTitle.trimmed().isEmpty()) << seen.systemTitle.toStdString();
            // Closed with its close box, the zoom window is gone and the showcase is still there.
            EXPECT_FALSE(Form::shared<frmMuseumFinito>().isLoaded());
            EXPECT_TRUE(showcase.isVisible());
            showcase.unload();
        }
    }
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Showcases, TheZoomWindowIsASmallFixedDialogWithACloseBox)
{
    ShowcaseScreen &showcase = showcaseScreen(museumlayout::KorNomismata);
    showcase.show();
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *owner = nullptr;
    {
        platform::ScopedModalHandler handler([&](Form &window) {
            flags = window.windowFlags();
            modality = window.windowModality();
            owner = window.parentWidget();
        });
        click(showcase.Image1(3));
    }
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(owner, &showcase);
}

TEST_F(Showcases, WhileTheZoomWindowIsOpenTheShowcaseTakesNoInput)
{
    ShowcaseScreen &showcase = showcaseScreen(museumlayout::AthNomismata);
    showcase.show();
    int nested = 0;
    {
        platform::ScopedModalHandler handler([&](Form &) {
            ++nested;
            if (nested > 1)
                return; // a second zoom window opened over the first
            // The student clicks another coin and the back and exit buttons, as the platform
            // delivers clicks: none of them reaches the blocked showcase.
            clickThroughWindow(showcase.Image1(2));
            clickThroughWindow(showcase.btnBack());
            clickThroughWindow(showcase.btnExit());
            EXPECT_TRUE(showcase.isLoaded());
        });
        click(showcase.Image1(0));
    }
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(loadedNames(), QStringList { QStringLiteral("frmAthNomismata") });

    // Once the zoom window is closed, the same clicks work again.
    {
        bool reopened = false;
        platform::ScopedModalHandler handler([&](Form &window) {
            reopened = true;
            EXPECT_TRUE(showsTourPicture(
                static_cast<frmMuseumFinito &>(window).picture(), QStringLiteral("ATH_NOM_2")));
        });
        clickThroughWindow(showcase.Image1(2));
        EXPECT_TRUE(reopened);
    }
    clickThroughWindow(showcase.btnBack());
    EXPECT_EQ(loadedNames(), QStringList { QStringLiteral("frmNomismata") });
}

TEST_F(Showcases, EachOpeningShowsTheNewExhibit)
{
    ShowcaseScreen &showcase = showcaseScreen(museumlayout::AthAgia);
    showcase.show();
    const Seen wide = openExhibit(showcase, 0);
    const Seen tall = openExhibit(showcase, 7);
    EXPECT_EQ(wide.inner, QSize(500, 400));
    EXPECT_EQ(tall.inner, QSize(325, 500));
    EXPECT_TRUE(showsTourPicture(tall.picture, QStringLiteral("ATH_AGIA_7")));
    EXPECT_EQ(opened, 2);
}

TEST_F(Showcases, AnExhibitWithoutItsBitmapOpensTheZoomWindowAsLaidOut)
{
    tour::ScopedMissingPictures missing({ QStringLiteral("KOR_AGIA_3") });
    ShowcaseScreen &showcase = showcaseScreen(museumlayout::KorAgia);
    showcase.show();
    const Seen seen = openExhibit(showcase, 3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(seen.picture.isNull());
    EXPECT_EQ(seen.outer.size(), Geometry::twipsToPixels(QSize(1440, 1200)));
    EXPECT_EQ(seen.outer, centredOnScreen(seen.outer.size()));
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_TRUE(showcase.isVisible());

    // After it the next exhibit fits as usual.
    EXPECT_EQ(openExhibit(showcase, 4).inner, QSize(325, 500));
}

TEST(ZoomPlacement, ThePictureInTwipsPlusTheFrameAndTheMiddleOfTheScreen)
{
    // 500 x 400 pixels are 13229 x 10583 HIMETRIC at 15 twips per pixel.
    const QSizeF size = zoomSize(QSize(13229, 10583), QSize(90, 375));
    EXPECT_NEAR(size.width(), 7499.9 + 90, 0.1);
    EXPECT_NEAR(size.height(), 5999.8 + 375, 0.1);
    EXPECT_EQ(zoomPlace(QSize(12000, 9000), QSize(7590, 6375)), QPoint(2205, 1312));
    // A window larger than the screen goes above and left of it, halved towards zero.
    EXPECT_EQ(zoomPlace(QSize(12000, 9000), QSize(12015, 9001)), QPoint(-7, 0));
}

} // namespace
