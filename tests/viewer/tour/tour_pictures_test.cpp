// The tour's pictures as the build draws them: every name the screens ask for is there, in the size
// its place needs, 24-bit where it fills a screen; names are found without regard to case; and the
// registration that connects the tour to the viewer's screens.

#include "resources/tour/tour_pictures.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/shell/tour_screens.h"
#include "viewer/tour/intro_script.h"

using namespace tourtest;

namespace {

// The fixed names stand in the table; the introduction's pages and button faces are generated and
// added to it, so a single loop checks both kinds.
TEST(TourPictures, EveryPictureTheScreensAskForIsThereInItsSize)
{
    struct Row
    {
        const char *name;
        QSize size;
    };
    std::vector<Row> rows = {
        { "SEL1A", { 376, 525 } },
        { "SEL2A", { 309, 467 } },
        { "SEL3A", { 309, 486 } },
        { "SEL3B", { 309, 486 } },
        { "SEL3C", { 309, 486 } },
        { "SEL4A", { 342, 481 } },
        { "SEL5A", { 348, 536 } },
        { "frmMuseum1", { 800, 600 } },
        { "frmMouseum2", { 800, 600 } },
        { "frmProthalamos", { 1600, 600 } },
        { "frmAgia", { 1600, 600 } },
        { "frmNomismata", { 1600, 600 } },
        { "frmGlipta", { 1600, 600 } },
        { "frmKorAgia", { 800, 600 } },
        { "frmAthAgia", { 800, 600 } },
        { "frmKorNomismata", { 800, 600 } },
        { "frmAthNomismata", { 800, 600 } },
        { "frmKorGlipta", { 800, 600 } },
        { "frmAthGlipta", { 800, 600 } },
        { "frmBibliothiki", { 800, 600 } },
        { "CMDLEFT", { 44, 34 } },
        { "CMDLEFTDN", { 44, 34 } },
        { "CMDRIGHT", { 44, 34 } },
        { "CMDRIGHTDN", { 44, 34 } },
    };
    // Row keeps a bare pointer, so these byte arrays own the generated names and must live until
    // the loop over the rows is done. The rows take their pointers once this list has stopped
    // growing.
    std::vector<QByteArray> names;
    for (int page = 0; page < intro::kPageCount; ++page)
        names.push_back(QStringLiteral("frmEisag%1").arg(page).toLatin1());
    for (const char *button : { "EISAGPREV", "EISAGEXIT", "EISAGNEXT" })
        for (const char *state : { "UP", "DN" })
            names.push_back(QByteArray(button) + state);
    // The pages were added first, so an index below kPageCount is a full-screen page; the six
    // names after them, such as EISAGPREVUP, are 35 by 29 button faces.
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.push_back(
            { names[i].constData(), i < std::size_t(intro::kPageCount) ? QSize(800, 600) : QSize(35, 29) });

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QPixmap picture = tour::picture(QString::fromLatin1(row.name));
        // Must come before the alpha check: a null pixmap has no alpha channel either, so a
        // missing picture would pass that one.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), row.size);
        EXPECT_FALSE(picture.hasAlphaChannel());
    }
    // Every picture the introduction's ticks show is among them.
    for (int page = 0; page < intro::kPageCount; ++page) {
        for (const IntroTick &tick : intro::page(page).ticks) {
            if (tick.action == IntroTick::Action::ShowPicture) {
                EXPECT_TRUE(tour::hasPicture(tick.picture)) << tick.picture.toStdString();
            }
        }
    }
    EXPECT_FALSE(tour::picture(QStringLiteral("FINITOICON")).isNull());
}

// Each picture the introduction shows stands against the page's left and bottom edges; where it
// covers the page's meander frame it carries the same band, so the frame runs on unbroken round
// the page whichever picture is shown.
TEST(TourPictures, IntroductionPicturesCarryTheFrameTheyCover)
{
    constexpr int kBand = 16;
    // Page 0 is left out; from page 1 on, each picture is compared with the frmEisag picture of
    // the same number.
    for (int number = 1; number < intro::kPageCount; ++number) {
        const IntroPageScript &script = intro::page(number);
        // Where the image stands before its first tick, in twips: the load place if the page moves
        // it on loading, otherwise its place in the layout.
        QPoint place = script.imageMovedAtLoad ? intro::kImageLoadPlace : script.imageLaidOut;
        const QImage page = tour::picture(QStringLiteral("frmEisag%1").arg(number)).toImage();
        for (const IntroTick &tick : script.ticks) {
            if (tick.action != IntroTick::Action::ShowPicture)
                continue;
            // A move lasts: a later tick that shows a picture without moving it is checked at the
            // place set here.
            if (tick.moves)
                place = tick.moveTo;
            // At 15 twips per pixel, a place of 1500 twips is pixel 100.
            const QPoint topLeft(qRound(place.x() / 15.0), qRound(place.y() / 15.0));
            const QImage picture = tour::picture(tick.picture).toImage();
            SCOPED_TRACE(tick.picture.toStdString());
            ASSERT_EQ(topLeft.x(), 0);
            // With the left edge at 0 and the bottom at 600, a picture's column is also the page's
            // column, and the row looked up below never passes 599.
            ASSERT_EQ(topLeft.y() + picture.height(), 600);
            // Differing pixels are counted so that a broken band gives one failure with its
            // extent, not one for each pixel.
            int differing = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // For a picture 100 pixels high the band is columns 0 to 15 and rows 84 to 99;
                    // the rest may differ from the page.
                    const bool inBand = x < kBand || y >= picture.height() - kBand;
                    if (inBand && picture.pixel(x, y) != page.pixel(x, topLeft.y() + y))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(TourPictures, NamesAreFoundWithoutRegardToCaseAndTestsCanHideThem)
{
    EXPECT_TRUE(tour::hasPicture(QStringLiteral("ath_nom_14")));
    EXPECT_FALSE(tour::hasPicture(QStringLiteral("ATH_NOM_15")));
    // Only case is forgiven: an extra zero in the number makes another name.
    EXPECT_FALSE(tour::hasPicture(QStringLiteral("ATH_NOM_014")));
    EXPECT_TRUE(tour::picture(QStringLiteral("NOSUCHPICTURE")).isNull());
    // QStringList compares with case by default, so the list has to keep the name's own spelling.
    EXPECT_TRUE(tour::pictureNames().contains(QStringLiteral("frmProthalamos")));
    {
        // Hiding lasts as long as this object. The name is given in capitals and asked for in
        // small letters, so hiding disregards case too; after the block the picture must be back.
        tour::ScopedMissingPictures missing({ QStringLiteral("SEL3B") });
        EXPECT_FALSE(tour::hasPicture(QStringLiteral("sel3b")));
        EXPECT_TRUE(tour::picture(QStringLiteral("SEL3B")).isNull());
        EXPECT_TRUE(tour::hasPicture(QStringLiteral("SEL3A")));
    }
    EXPECT_TRUE(tour::hasPicture(QStringLiteral("SEL3B")));
}

// Adds nothing to TourTest but a suite name; the screens asked for below are registered by the
// inherited SetUp.
class Registration : public TourTest
{
};

TEST_F(Registration, TheViewerFindsTheIntroductionTheExteriorAndTheHall)
{
    const struct
    {
        TourScreen screen;
        const char *name;
    } rows[] = { { TourScreen::Introduction, "frmEisag0" }, { TourScreen::MuseumExterior, "frmMuseum1" },
        { TourScreen::EntranceHall, "frmProthalamos" } };
    for (const auto &row : rows) {
        ASSERT_TRUE(TourScreens::isRegistered(row.screen)) << row.name;
        platform::Form *form = TourScreens::screen(row.screen);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), QString::fromLatin1(row.name));
        // One instance each time it is asked for.
        EXPECT_EQ(TourScreens::screen(row.screen), form);
    }
}

} // namespace
