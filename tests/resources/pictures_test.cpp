/*
 * Checks the pictures built into the program against lists written out here. The hot regions,
 * given in twips, supply both the expected sizes of the highlights and the places where they are
 * laid over their backgrounds. The expected list drives the loading test and the test that no
 * picture is extra or missing, so a picture added or removed has to be changed here as well. The
 * remaining tests compare pixels, to see that overlays fit their screens and that the different
 * looks of a button or tile can be told apart.
 */
#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// With opaque false the alpha channel is simply not checked; it does not demand that there is one.
struct Expected
{
    QString name;
    QSize size;
    bool opaque; // a 24-bit picture without an alpha channel
};

// A hot region laid over a screen's background, in twips as the layouts give it.
struct Region
{
    QString highlight;
    QString background;
    int left, top, width, height;
};

// A design pixel is 15 twips, so 4650 gives 310, and 2005, which is 133.67, gives 134.
int twipsToDesignPixels(int twips)
{
    return platform::Geometry::roundHalfEven(twips / 15.0);
}

// Position and size are rounded separately. THEMA2 becomes left 310, top 134, width 307 and height
// 67, and its highlight must have exactly that size.
QRect pixels(const Region &r)
{
    return { twipsToDesignPixels(r.left), twipsToDesignPixels(r.top), twipsToDesignPixels(r.width),
        twipsToDesignPixels(r.height) };
}

QList<Region> hotRegions()
{
    QList<Region> regions = {
        { "THEMA1", "Form1", 4650, 855, 2850, 840 },
        { "THEMA2", "Form1", 4650, 2005, 4605, 1005 },
        { "THEMA3", "Form1", 4650, 3480, 4380, 1050 },
        { "THEMA4", "Form1", 4650, 5025, 4245, 1065 },
        { "THEMA5", "Form1", 315, 7800, 1350, 1005 },
    };
    // Each row is top, width and height; the left edge is the same for the whole screen. The row's
    // place gives the number in the name, so the order matters: the first row is KOR1, at 34, 159
    // with a size of 322 by 30 pixels.
    const QList<QList<int>> corinth = { { 2385, 4830, 450 }, { 2835, 6330, 435 }, { 3930, 5550, 435 },
        { 4365, 6000, 435 }, { 4800, 4695, 450 }, { 5250, 3600, 450 }, { 6225, 7005, 420 },
        { 6645, 4680, 435 }, { 7080, 4005, 435 }, { 7515, 6945, 450 } };
    for (int i = 0; i < corinth.size(); ++i)
        regions << Region { QStringLiteral("KOR%1").arg(i + 1), "frmKorinthos", 510, corinth[i][0],
            corinth[i][1], corinth[i][2] };
    // Thirteen rows for TEX1 to TEX13, in the same form.
    const QList<QList<int>> art = { { 1965, 5490, 450 }, { 2415, 4125, 420 }, { 2835, 5400, 435 },
        { 3270, 5115, 450 }, { 3720, 6555, 435 }, { 4155, 4770, 465 }, { 5355, 7395, 465 },
        { 5820, 4260, 450 }, { 6270, 7590, 420 }, { 6690, 7455, 420 }, { 7110, 7935, 420 },
        { 7530, 8130, 435 }, { 7965, 6420, 465 } };
    for (int i = 0; i < art.size(); ++i)
        regions << Region { QStringLiteral("TEX%1").arg(i + 1), "frmTexni", 555, art[i][0], art[i][1],
            art[i][2] };
    // Twelve rows for ATHINA1 to ATHINA12. A top that is no multiple of 15, such as 2030, is
    // rounded: 135.33 gives 135.
    const QList<QList<int>> athens
        = { { 1605, 2385, 420 }, { 2030, 2940, 480 }, { 3015, 3045, 420 }, { 3435, 2130, 450 },
              { 3885, 5700, 405 }, { 4290, 6750, 435 }, { 5265, 2565, 465 }, { 5730, 4230, 435 },
              { 6165, 3585, 510 }, { 7185, 3930, 435 }, { 7620, 4095, 435 }, { 8055, 7710, 405 } };
    for (int i = 0; i < athens.size(); ++i)
        regions << Region { QStringLiteral("ATHINA%1").arg(i + 1), "frmAthina", 555, athens[i][0],
            athens[i][1], athens[i][2] };
    const QList<int> clipTops = { 1920, 2340, 2760, 3180, 3600, 4560, 4980, 5400, 5820, 6240 };
    // The first clip's region is 435 twips high and the others 420, that is 29 pixels against 28.
    for (int i = 0; i < clipTops.size(); ++i)
        regions << Region { QStringLiteral("VIDEO%1").arg(i + 1), "frmVideo", 6000, clipTops[i], 5580,
            i == 0 ? 435 : 420 };
    return regions;
}

QList<Expected> expectedPictures()
{
    QList<Expected> list;
    const QSize screen(800, 600);
    for (const char *name : { "Tramessa", "SYNERGATES", "Form0", "Form1", "frmKorinthos", "frmAthina",
             "frmTexni", "frmVideo", "frmAbout", "frmDikaiomata" })
        list << Expected { name, screen, true };
    for (int scenario : { 1, 2, 3, 4, 5, 7, 8, 9, 10 })
        list << Expected { QStringLiteral("BGR_%1").arg(scenario), screen, true };
    list << Expected { "BASI1", { 238, 198 }, true } << Expected { "BASIZOOM", { 238, 198 }, true }
         << Expected { "BUTTHEM", { 238, 200 }, true } << Expected { "BUTTHEMZOOM", { 238, 200 }, true };
    // The size comes from the region, so a changed region asks for a redrawn highlight.
    for (const Region &region : hotRegions())
        list << Expected { region.highlight, pixels(region).size(), true };
    // Each of the seven sets has three pictures: the bare name, the name with 1 and the name with
    // 2.
    for (const char *set : { "AGEIA", "NOMISMA", "EPIGRAFI", "NAOS", "AGALMA", "KEIMENO", "XARTIS" })
        for (const char *look : { "", "1", "2" })
            list << Expected { QString::fromLatin1(set) + QString::fromLatin1(look), { 50, 47 }, true };
    for (const char *name : { "BTNBACK", "BTNBACKDN", "BTNEXIT", "BTNEXITDN", "BTNGOPLAIN", "BTNGOPLAINDN" })
        list << Expected { name, { 44, 34 }, true };
    for (const char *name : { "BTNGO", "BTNGODN", "BTNGODIS" })
        list << Expected { name, { 35, 29 }, true };
    for (const char *name : { "NODETH", "NODESC", "NODEAC" })
        list << Expected { name, { 16, 16 }, false };
    list << Expected { "HAND", { 32, 32 }, false };
    // The glossary book's title-page drawings, laid over the book's pages.
    list << Expected { "EYR_COVER", { 533, 400 }, false };
    return list;
}

// An unknown name gives a null image, whose size is 0 by 0.
QImage image(const QString &name)
{
    return ormelina::picture(name).toImage();
}

// Pixels dark enough to be drawn text or outline.
int darkPixels(const QImage &picture)
{
    // Grey values run from 0 for black to 255 for white, and anything below 110 counts as drawn.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 110)
                ++count;
    return count;
}

double meanLightness(const QImage &picture)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += qGray(picture.pixel(x, y));
    // The picture must not be empty. For an empty one this is 0 divided by 0, which is not a
    // number and makes the greater-than check fail.
    return sum / (picture.width() * picture.height());
}

} // namespace

TEST(OrmelinaPictures, EveryNamedPictureLoadsWithItsSize)
{
    for (const Expected &expected : expectedPictures()) {
        SCOPED_TRACE(expected.name.toStdString());
        const QPixmap pixmap = ormelina::picture(expected.name);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), expected.size);
        if (expected.opaque) {
            // The picture is read again from its path, because a pixmap may hold its pixels in
            // another format than the file and so say nothing sure about the file's alpha channel.
            EXPECT_FALSE(QImage(ormelina::picturePath(expected.name)).hasAlphaChannel());
        }
    }
}

TEST(OrmelinaPictures, ResourcesHoldExactlyTheListedPictures)
{
    QSet<QString> expected;
    for (const Expected &picture : expectedPictures())
        expected.insert(picture.name);
    const QStringList names = ormelina::pictureNames();
    const QSet<QString> actual(names.begin(), names.end());
    // The difference is taken in both directions, so a failure shows whether the names are extra
    // or missing.
    EXPECT_EQ(actual - expected, QSet<QString>()) << "pictures nobody asked for";
    EXPECT_EQ(expected - actual, QSet<QString>()) << "pictures missing";
}

TEST(OrmelinaPictures, NamesAreFoundWithoutRegardToCase)
{
    const struct
    {
        const char *asked;
        const char *stored;
    } cases[] = { { "bgr_3", "BGR_3" }, { "Ageia2", "AGEIA2" }, { "FRMATHINA", "frmAthina" },
        { "tramessa", "Tramessa" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_TRUE(ormelina::hasPicture(c.asked));
        // The path has to carry the stored spelling and not the one asked for, because resource
        // paths distinguish upper and lower case.
        EXPECT_EQ(ormelina::picturePath(c.asked), QStringLiteral(":/ormelina/%1.png").arg(c.stored));
        EXPECT_FALSE(ormelina::picture(c.asked).isNull());
    }
}

TEST(OrmelinaPictures, UnknownNamesGiveNothing)
{
    // There is no background for scenario 6; the workspace then keeps its plain colour.
    for (const char *name : { "BGR_6", "BGR_", "", "KOR11", "AGEIA3", "../BGR_1", "BGR_1.png" }) {
        // The names cover a gap in the numbering, a bare prefix, an empty name, a number past the
        // end, a look that does not exist, a path and a name with its extension. Each must be
        // taken as a whole name and not as part of a path.
        SCOPED_TRACE(name);
        EXPECT_FALSE(ormelina::hasPicture(name));
        EXPECT_TRUE(ormelina::picturePath(name).isEmpty());
        EXPECT_TRUE(ormelina::picture(name).isNull());
    }
}

TEST(OrmelinaPictures, HandPointerHasItsHotSpotOnTheFingertip)
{
    const QCursor hand = ormelina::cursor(QStringLiteral("HAND"));
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.hotSpot(), QPoint(12, 6));
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
    // The hot spot lies inside the drawn finger, and the pointer is transparent around the hand.
    const QImage picture = hand.pixmap().toImage();
    // The hot spot has to be nearly opaque, above 200 of 255, so that the point which clicks is
    // one the user can see.
    EXPECT_GT(qAlpha(picture.pixel(12, 6)), 200);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(31, 0)), 0);

    EXPECT_EQ(ormelina::cursor(QStringLiteral("hand")).hotSpot(), QPoint(12, 6));
    EXPECT_EQ(ormelina::cursor(QStringLiteral("NOSUCHPOINTER")).shape(), Qt::ArrowCursor);
    // AGEIA is a real picture but not a pointer, so having a picture is not enough: the name still
    // gives the plain arrow.
    EXPECT_EQ(ormelina::cursor(QStringLiteral("AGEIA")).shape(), Qt::ArrowCursor);
}

TEST(OrmelinaPictures, HighlightsSitOverTheTextOfTheirRegion)
{
    for (const Region &region : hotRegions()) {
        SCOPED_TRACE(region.highlight.toStdString());
        const QRect rect = pixels(region);
        const QImage background = image(region.background);
        // Copying a region that reaches past the picture would fill the rest with blank pixels,
        // and the comparisons below would then judge those.
        ASSERT_TRUE(QRect(0, 0, 800, 600).contains(rect));
        // Both images are brought to one format, since images in different formats do not compare
        // as equal even when they look the same.
        const QImage under = background.copy(rect).convertToFormat(QImage::Format_RGB32);
        const QImage highlight = image(region.highlight).convertToFormat(QImage::Format_RGB32);
        // The background carries the choice as drawn text, and the highlight marks it.
        EXPECT_GT(darkPixels(under), 20);
        EXPECT_GT(darkPixels(highlight), 20);
        EXPECT_NE(under, highlight);
        // Outside the marker the highlight continues the background seamlessly.
        EXPECT_EQ(under.pixel(under.width() - 1, 0), highlight.pixel(highlight.width() - 1, 0));
    }
}

TEST(OrmelinaPictures, StartMenuTilesMatchTheBackgroundAndGrowOnHover)
{
    const struct
    {
        const char *normal;
        const char *hover;
        int left, top, width, height;
    } tiles[] = { { "BASI1", "BASIZOOM", 8310, 660, 3570, 2970 },
        { "BUTTHEM", "BUTTHEMZOOM", 8310, 3700, 3570, 3000 } };
    // The menu is converted once, to the same format as the tiles it is compared with.
    const QImage menu = image(QStringLiteral("Form0")).convertToFormat(QImage::Format_RGB32);
    for (const auto &tile : tiles) {
        SCOPED_TRACE(tile.normal);
        // BASI1 comes to left 554, top 44 and 238 by 198 pixels. BUTTHEM's top of 3700 twips is
        // 246.67 and rounds to 247.
        const QRect rect(twipsToDesignPixels(tile.left), twipsToDesignPixels(tile.top),
            twipsToDesignPixels(tile.width), twipsToDesignPixels(tile.height));
        const QImage normal = image(tile.normal).convertToFormat(QImage::Format_RGB32);
        // Putting the normal picture back over its region leaves no seam.
        EXPECT_EQ(menu.copy(rect), normal);
        EXPECT_NE(image(tile.hover).convertToFormat(QImage::Format_RGB32), normal);
    }
}

TEST(OrmelinaPictures, ResourceTilesShowThreeLooks)
{
    for (const char *set : { "AGEIA", "NOMISMA", "EPIGRAFI", "NAOS", "AGALMA", "KEIMENO", "XARTIS" }) {
        SCOPED_TRACE(set);
        const QString name = QString::fromLatin1(set);
        const QImage normal = image(name);
        const QImage open = image(name + QLatin1Char('1'));
        const QImage visited = image(name + QLatin1Char('2'));
        // Open is a pale, washed-out copy; visited shows the object another way.
        EXPECT_GT(meanLightness(open), meanLightness(normal) + 20);
        EXPECT_NE(
            visited.convertToFormat(QImage::Format_RGB32), normal.convertToFormat(QImage::Format_RGB32));
        // Visited must differ from both other looks, or the student could not tell a visited tile
        // from an open one.
        EXPECT_NE(visited.convertToFormat(QImage::Format_RGB32), open.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(OrmelinaPictures, PressedAndDisabledButtonsLookDifferent)
{
    // BTNGO comes twice because it has both a pressed and a disabled look. Those two are not
    // compared with each other.
    const QList<QPair<QString, QString>> pairs = { { "BTNBACK", "BTNBACKDN" }, { "BTNEXIT", "BTNEXITDN" },
        { "BTNGO", "BTNGODN" }, { "BTNGO", "BTNGODIS" }, { "BTNGOPLAIN", "BTNGOPLAINDN" } };
    for (const auto &[face, other] : pairs) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_NE(image(face).convertToFormat(QImage::Format_RGB32),
            image(other).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(OrmelinaPictures, WorkspaceBackgroundsDifferPerScenario)
{
    QList<QImage> seen;
    for (int scenario : { 1, 2, 3, 4, 5, 7, 8, 9, 10 }) {
        SCOPED_TRACE(scenario);
        const QImage background
            = image(QStringLiteral("BGR_%1").arg(scenario)).convertToFormat(QImage::Format_RGB32);
        // Each background is compared with all the earlier ones, so the nine pictures make 36
        // pairs and no two may be the same.
        for (const QImage &other : seen)
            EXPECT_NE(background, other);
        seen << background;
    }
}
