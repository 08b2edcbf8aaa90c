// The comment pop-up's layout: the text width by length, where text and picture go, the window's
// size, its place kept on the screen, and its shape with the shadow.

#include "viewer/presentation/frm_comment_tip_layout.h"

#include <gtest/gtest.h>

namespace {

// An 800 x 600 pixel screen at 15 twips per pixel.
const QRect kScreen(0, 0, 12000, 9000);

// Text measured as at most `width` pixels wide and 20 pixels per started 100 pixels of its natural
// width of 2 pixels a character.
QSize fakeMeasure(const QString &text, int wrapWidth)
{
    const int natural = int(text.size()) * 2;
    const int lines = (natural + wrapWidth - 1) / wrapWidth;
    return QSize(std::min(natural, wrapWidth), lines * 20);
}

CommentTipLayout layOut(const QString &text, const QSize &picture, int tipLeft = 6000, int tipTop = 3000,
    const CommentTipLayout::MeasureText &measure = fakeMeasure)
{
    CommentTipLayout::Input input;
    input.text = text;
    input.picture = picture;
    input.tipLeft = tipLeft;
    input.tipTop = tipTop;
    input.screen = kScreen;
    return CommentTipLayout::compute(input, measure);
}

TEST(CommentTipLayout, TheTextIsWrappedToAWidthByItsLength)
{
    const struct
    {
        int characters;
        int width;
    } cases[]
        = { { 0, 0 }, { 1, 200 }, { 200, 200 }, { 201, 300 }, { 400, 300 }, { 401, 400 }, { 5000, 400 } };
    for (const auto &c : cases) {
        EXPECT_EQ(CommentTipLayout::TextWidth(c.characters), c.width) << c.characters;
        if (c.characters == 0)
            continue;
        int asked = 0;
        layOut(QString(c.characters, QLatin1Char('x')), QSize(), 6000, 3000, [&](const QString &, int width) {
            asked = width;
            return QSize(10, 10);
        });
        EXPECT_EQ(asked, c.width) << c.characters;
    }
}

TEST(CommentTipLayout, APictureAloneGetsTwelvePixelsOnEverySide)
{
    const CommentTipLayout layout = layOut(QString(), QSize(100, 80));
    EXPECT_FALSE(layout.hasText);
    EXPECT_TRUE(layout.hasPicture);
    EXPECT_EQ(layout.picture, (TipRect { 12, 12, 112, 92 }));
    EXPECT_EQ(layout.width, 124 * 15);
    EXPECT_EQ(layout.height, 104 * 15);
    EXPECT_EQ(layout.bodyPixels(), QSize(124, 104));
    EXPECT_EQ(layout.windowPixels(), QSize(144, 124));
}

TEST(CommentTipLayout, TextAloneIsMeasuredAtItsWidthAndMovedInByTheMargin)
{
    // 150 characters: 300 pixels natural, wrapped to 200 in two lines.
    const CommentTipLayout layout = layOut(QString(150, QLatin1Char('x')), QSize());
    EXPECT_EQ(layout.text, (TipRect { 12, 12, 212, 52 }));
    EXPECT_EQ(layout.content, layout.text);
    EXPECT_EQ(layout.bodyPixels(), QSize(224, 64));
}

TEST(CommentTipLayout, APictureNarrowerThanTheTextIsCentredUnderItAWiderOneStartsAtTheMargin)
{
    const struct
    {
        const char *name;
        QSize measured;
        QSize picture;
        int wrapWidth;
        TipRect picturePlace;
        TipRect content;
    } cases[] = {
        { "Narrower", { 180, 30 }, { 100, 50 }, 200, { 52, 54, 152, 104 }, { 12, 12, 192, 104 } },
        // (181 - 100) / 2 = 40.5 goes to the even 40.
        { "HalfToEven", { 181, 30 }, { 100, 50 }, 200, { 52, 54, 152, 104 }, { 12, 12, 193, 104 } },
        { "HalfToEvenUp", { 183, 30 }, { 100, 50 }, 200, { 54, 54, 154, 104 }, { 12, 12, 195, 104 } },
        { "AsWide", { 100, 30 }, { 100, 50 }, 200, { 12, 54, 112, 104 }, { 12, 12, 112, 104 } },
        // The text is wrapped to the picture's width when that is wider than the text width.
        { "Wider", { 120, 30 }, { 300, 50 }, 300, { 12, 54, 312, 104 }, { 12, 12, 312, 104 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        const CommentTipLayout layout
            = layOut(QStringLiteral("σχόλιο"), c.picture, 6000, 3000, [&](const QString &, int width) {
                  asked = width;
                  return c.measured;
              });
        EXPECT_EQ(asked, c.wrapWidth);
        EXPECT_EQ(layout.text, (TipRect { 12, 12, 12 + c.measured.width(), 42 }));
        EXPECT_EQ(layout.picture, c.picturePlace);
        EXPECT_EQ(layout.content, c.content);
        EXPECT_EQ(layout.bodyPixels(), QSize(c.content.right + 12, c.content.bottom + 12));
    }
}

TEST(CommentTipLayout, NeitherTextNorPictureIsNothingToShow)
{
    EXPECT_TRUE(layOut(QString(), QSize()).empty);
    EXPECT_FALSE(layOut(QStringLiteral("α"), QSize()).empty);
    EXPECT_FALSE(layOut(QString(), QSize(1, 1)).empty);
}

TEST(CommentTipLayout, TheWindowIsCentredOnTheAnchorBelowItAndKeptOnTheScreen)
{
    // A 100 x 80 picture: 1860 x 1560 twips. A 101 x 80 one: 1875 twips wide, halved to 937.
    const struct
    {
        const char *name;
        QSize picture;
        int tipLeft;
        int tipTop;
        int left;
        int top;
    } cases[] = {
        { "Centred", { 100, 80 }, 6000, 3000, 6000 - 930, 3200 },
        { "OddWidthHalvedAsWholeNumbers", { 101, 80 }, 6000, 3000, 6000 - 937, 3200 },
        { "NearTheRightEdge", { 100, 80 }, 11900, 3000, 12000 - 1860, 3200 },
        { "JustInsideTheRightEdge", { 100, 80 }, 12000 - 930, 3000, 12000 - 1860, 3200 },
        { "NearTheLeftEdge", { 100, 80 }, 100, 3000, 0, 3200 },
        { "NearTheBottom", { 100, 80 }, 6000, 8000, 5070, 9000 - 1560 - 450 },
        { "JustAboveTheBottomGap", { 100, 80 }, 6000, 9000 - 450 - 1560 - 200, 5070, 9000 - 450 - 1560 },
        { "TallerThanTheScreen", { 100, 700 }, 6000, 3000, 5070, 0 },
        { "WiderThanTheScreen", { 900, 80 }, 6000, 3000, 0, 3200 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CommentTipLayout layout = layOut(QString(), c.picture, c.tipLeft, c.tipTop);
        EXPECT_EQ(layout.left, c.left);
        EXPECT_EQ(layout.top, c.top);
        EXPECT_EQ(layout.positionPixels(), QPoint(c.left / 15, c.top / 15));
    }
}

TEST(CommentTipLayout, TheOutlineIsTheBodyAndItsShadowCopyAndTheBandIsPaintedOnePixelUpAndLeft)
{
    const CommentTipLayout layout = layOut(QString(), QSize(76, 56)); // a 100 x 80 body
    const QRect body(0, 0, 100, 80);
    EXPECT_EQ(layout.outline(), QRegion(body).united(QRegion(7, 7, 100, 80)));
    EXPECT_EQ(layout.shadowBand(), QRegion(6, 6, 100, 80).subtracted(QRegion(-1, -1, 100, 80)));
    EXPECT_EQ(layout.frame(), QRect(-1, -1, 100, 80));

    // The band covers the body's last column and row below and beside the shadow's start, and
    // leaves the outline's last column and row unpainted.
    const QRegion band = layout.shadowBand();
    EXPECT_TRUE(band.contains(QPoint(99, 10)));
    EXPECT_TRUE(band.contains(QPoint(10, 79)));
    EXPECT_TRUE(band.contains(QPoint(105, 85)));
    EXPECT_FALSE(band.contains(QPoint(98, 10)));
    EXPECT_FALSE(band.contains(QPoint(99, 5)));
    EXPECT_FALSE(band.contains(QPoint(106, 86)));
    EXPECT_TRUE(layout.outline().contains(QPoint(106, 86)));
    EXPECT_FALSE(layout.outline().contains(QPoint(103, 3)));
}

} // namespace
