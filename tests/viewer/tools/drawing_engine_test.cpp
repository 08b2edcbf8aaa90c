/*
 * Checks the drawing engine without a widget: presses, moves and releases are given as picture
 * pixels and the result is read back pixel by pixel. A gesture runs from the press, which keeps
 * the present picture for undo, through moves that may draw or stretch a rubber band, to the
 * release, which commits a new picture. The tests therefore read the committed picture after the
 * release, and workingImage for the surface itself. The flood fill, the text conversion and the
 * surface's size rules are also tested on their own, without the fixture.
 */
#include "viewer/tools/drawing_engine.h"

#include "platform/ui/geometry.h"
#include "tests/viewer/tools/drawing_test_support.h"
#include "viewer/tools/drawing_artwork.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace drawingtest;

namespace {

// Gives each test an engine with a white picture of 80 x 60 pixels and a fixed scale of 15 twips
// to the pixel.
class DrawingEngineTest : public ::testing::Test
{
protected:
    DrawingEngineTest()
        : m_twips(15, 15)
    {
        m_engine.setPicture(Picture(filled(80, 60)));
    }

    // A press, moves and a release, as the mouse does on the surface.
    void drag(const QPoint &from, std::initializer_list<QPoint> moves, const QPoint &to)
    {
        // The release point is not sent as a move. A test that wants the shape to end there has to
        // pass the same point as the last move too.
        m_engine.press(from);
        for (const QPoint &point : moves)
            m_engine.move(point);
        m_engine.release(to);
    }

    // Reads the committed picture, not the surface being drawn on. Tests that compare before and
    // after keep a QImage copy, since a release replaces the picture.
    const QImage &image() const { return m_engine.picture().image(); }

    // Declared before the engine, so the scale is set before the engine is built and outlives it.
    platform::ScopedTwipsPerPixel m_twips;
    DrawingEngine m_engine;
};

} // namespace

TEST_F(DrawingEngineTest, PenDrawsEachMoveAndNothingWithoutOne)
{
    m_engine.setCurrentTool(DrawingTool::Pen);
    m_engine.attributes().lineColor = Qt::red;
    drag({ 10, 10 }, { { 30, 10 }, { 30, 40 } }, { 30, 40 });
    EXPECT_TRUE(isColour(image(), 20, 10, Qt::red));
    EXPECT_TRUE(isColour(image(), 30, 25, Qt::red));
    EXPECT_TRUE(isColour(image(), 20, 30, Qt::white)); // not the closing side of a triangle

    const QImage before = image();
    drag({ 50, 50 }, {}, { 50, 50 });
    EXPECT_EQ(countDifferences(before, image()), 0);
}

TEST_F(DrawingEngineTest, PenWidthMakesThickerLines)
{
    m_engine.setCurrentTool(DrawingTool::Pen);
    m_engine.attributes().lineWidth = 7;
    drag({ 10, 30 }, { { 70, 30 } }, { 70, 30 });
    // A width of 7 centred on row 30 covers rows 27 to 33.
    EXPECT_TRUE(isColour(image(), 40, 27, Qt::black));
    EXPECT_TRUE(isColour(image(), 40, 33, Qt::black));
    EXPECT_TRUE(isColour(image(), 40, 36, Qt::white));
}

TEST_F(DrawingEngineTest, LineFollowsTheRubberBandAndEndsAtTheLastMove)
{
    m_engine.setCurrentTool(DrawingTool::Line);
    m_engine.press({ 5, 5 });
    m_engine.move({ 60, 5 });
    m_engine.move({ 60, 50 });
    // While the band follows the mouse the picture is not touched.
    EXPECT_TRUE(m_engine.line1().visible);
    EXPECT_EQ(m_engine.line1().end, QPoint(60, 50));
    // The band is held in line1 and not in the pixels; were it drawn into the surface, black would
    // show here.
    EXPECT_EQ(countColour(m_engine.workingImage(), m_engine.workingImage().rect(), Qt::black), 0);

    // Released somewhere else on purpose: the line has to end at (60, 50), the last move.
    m_engine.release({ 10, 55 });
    EXPECT_FALSE(m_engine.line1().visible);
    EXPECT_TRUE(isColour(image(), 5, 5, Qt::black));
    EXPECT_TRUE(isColour(image(), 60, 50, Qt::black));
    // The middle of the line is (32.5, 27.5), so rounding may put the pixel on either side.
    EXPECT_TRUE(isColour(image(), 33, 28, Qt::black) || isColour(image(), 32, 27, Qt::black));
    EXPECT_EQ(countColour(image(), QRect(0, 52, 80, 8), Qt::black), 0); // not to the release point
}

TEST_F(DrawingEngineTest, PressAndReleaseWithoutMoveDrawNoLineOrShape)
{
    for (const DrawingTool tool : { DrawingTool::Line, DrawingTool::Rectangle, DrawingTool::FilledRectangle,
             DrawingTool::Ellipse, DrawingTool::FilledEllipse }) {
        SCOPED_TRACE(int(tool));
        m_engine.setCurrentTool(tool);
        const QImage before = image();
        drag({ 40, 30 }, {}, { 70, 50 });
        EXPECT_EQ(countDifferences(before, image()), 0);
    }
}

// An outlined shape borrows the fill style: the press sets it to transparent and the release puts
// the chosen style back. Without the second step the next filled shape would come out empty.
TEST_F(DrawingEngineTest, OutlinedRectangleKeepsItsInsideAndTheFillStyle)
{
    m_engine.setCurrentTool(DrawingTool::Rectangle);
    m_engine.attributes().fillStyle = kFillCross;
    m_engine.attributes().fillColor = Qt::blue;
    m_engine.press({ 10, 10 });
    EXPECT_EQ(m_engine.attributes().fillStyle, kFillTransparent);
    EXPECT_TRUE(m_engine.shape1().visible);
    EXPECT_FALSE(m_engine.shape1().oval);
    m_engine.move({ 50, 40 });
    m_engine.release({ 50, 40 });

    EXPECT_EQ(m_engine.attributes().fillStyle, kFillCross);
    EXPECT_FALSE(m_engine.shape1().visible);
    // The outline covers 10..49 by 10..39; the right and bottom bounds are not part of it.
    EXPECT_TRUE(isColour(image(), 10, 10, Qt::black));
    EXPECT_TRUE(isColour(image(), 49, 39, Qt::black));
    EXPECT_TRUE(isColour(image(), 50, 40, Qt::white));
    // Inside the one-pixel outline lie columns 11 to 48 and rows 11 to 38, which is 38 x 28.
    EXPECT_EQ(countColour(image(), QRect(11, 11, 38, 28), Qt::white), 38 * 28);
}

TEST_F(DrawingEngineTest, FilledRectangleTakesTheFillColour)
{
    m_engine.setCurrentTool(DrawingTool::FilledRectangle);
    m_engine.attributes().lineColor = Qt::red;
    m_engine.attributes().fillColor = Qt::green;
    drag({ 10, 10 }, { { 50, 40 } }, { 50, 40 });
    EXPECT_TRUE(isColour(image(), 10, 20, Qt::red));
    EXPECT_EQ(countColour(image(), QRect(11, 11, 38, 28), Qt::green), 38 * 28);
}

TEST_F(DrawingEngineTest, EllipsesOutlinedAndFilled)
{
    m_engine.setCurrentTool(DrawingTool::Ellipse);
    m_engine.attributes().fillColor = Qt::green;
    // These bounds cover 10..50 by 10..40, odd both ways, so the centre is exactly the pixel (30,
    // 25) and the outline's left end lies on row 25.
    drag({ 10, 10 }, { { 51, 41 } }, { 51, 41 });
    EXPECT_TRUE(isColour(image(), 30, 25, Qt::white)); // the centre stays
    EXPECT_TRUE(isColour(image(), 10, 25, Qt::black)); // the left end of the outline
    EXPECT_TRUE(isColour(image(), 11, 11, Qt::white)); // a corner of the bounds is outside

    m_engine.setPicture(Picture(filled(80, 60)));
    m_engine.setCurrentTool(DrawingTool::FilledEllipse);
    drag({ 10, 10 }, { { 51, 41 } }, { 51, 41 });
    EXPECT_TRUE(isColour(image(), 30, 25, Qt::green));
    EXPECT_TRUE(isColour(image(), 11, 11, Qt::white));
}

TEST_F(DrawingEngineTest, DraggingUpAndLeftGivesTheSameShape)
{
    for (const DrawingTool tool : { DrawingTool::Rectangle, DrawingTool::FilledRectangle,
             DrawingTool::Ellipse, DrawingTool::FilledEllipse }) {
        SCOPED_TRACE(int(tool));
        m_engine.setCurrentTool(tool);
        m_engine.setPicture(Picture(filled(80, 60)));
        drag({ 10, 12 }, { { 30, 30 }, { 60, 45 } }, { 60, 45 });
        const QImage forward = image();
        m_engine.setPicture(Picture(filled(80, 60)));
        drag({ 60, 45 }, { { 30, 30 }, { 10, 12 } }, { 10, 12 });
        EXPECT_EQ(countDifferences(forward, image()), 0);
        // Two blank pictures would also be equal, so this makes sure that something was drawn.
        EXPECT_GT(countColour(forward, forward.rect(), Qt::black), 0);
    }
}

TEST_F(DrawingEngineTest, OutlinedEllipseUnderAHatchStaysEmptyAndTheNextFilledOneIsHatched)
{
    m_engine.attributes().fillStyle = kFillHorizontal;
    m_engine.attributes().fillColor = Qt::blue;
    m_engine.setCurrentTool(DrawingTool::Ellipse);
    drag({ 0, 0 }, { { 40, 40 } }, { 40, 40 });
    EXPECT_EQ(countColour(image(), image().rect(), Qt::blue), 0);

    m_engine.setCurrentTool(DrawingTool::FilledEllipse);
    // The ellipse is centred on (60, 35) and the sampled 20 x 30 pixels lie wholly inside it, so
    // white found there is gaps in the hatch and not the ground around the ellipse.
    drag({ 40, 10 }, { { 80, 60 } }, { 80, 60 });
    // Horizontal hatch lines: blue rows with white rows between them inside the ellipse.
    EXPECT_GT(countColour(image(), QRect(50, 20, 20, 30), Qt::blue), 0);
    EXPECT_GT(countColour(image(), QRect(50, 20, 20, 30), Qt::white), 0);
}

TEST_F(DrawingEngineTest, StampIsCentredCoversWhatIsUnderItAndEndsThePress)
{
    m_engine.setPicture(Picture(filled(80, 60, Qt::black)));
    const QImage stamp = DrawingArtwork::stamp(DrawingArtwork::Stamp::Triangle); // 15 x 15
    m_engine.setStampPicture(Picture(stamp));
    m_engine.setCurrentTool(DrawingTool::Stamp);
    m_engine.press({ 40, 30 });
    EXPECT_FALSE(m_engine.mouseIsDown());
    m_engine.move({ 60, 50 }); // moves do nothing until the next press
    m_engine.release({ 60, 50 });

    const QImage &result = image();
    // A stamp of 15 x 15 reaches 7 pixels to each side of its centre, so at (40, 30) it covers
    // 33..47 by 23..37. Its pixels must all replace the black ground, background included.
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(result.pixel(33 + x, 23 + y), stamp.pixel(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(isColour(result, 32, 30, Qt::black));
    EXPECT_TRUE(isColour(result, 48, 30, Qt::black));
}

TEST_F(DrawingEngineTest, StampNearTheEdgeIsClipped)
{
    m_engine.setStampPicture(Picture(DrawingArtwork::stamp(DrawingArtwork::Stamp::Rhombus)));
    m_engine.setCurrentTool(DrawingTool::Stamp);
    // The centre is on the bottom left corner pixel, so much of the stamp falls outside; the
    // picture must not grow, and the part inside must still be drawn.
    drag({ 0, 59 }, {}, { 0, 59 });
    EXPECT_EQ(image().size(), QSize(80, 60));
    EXPECT_TRUE(isColour(image(), 0, 59, QColor(255, 0, 0)));
}

TEST_F(DrawingEngineTest, EveryPressTakesTheUndoPictureAndEveryReleaseCommitsANewOne)
{
    const Picture opened = m_engine.picture();
    // The arrow draws nothing, yet the press and the release still renew the backup and the
    // picture. isSameObject compares identity, so equal pixels do not make the two pictures the
    // same.
    m_engine.setCurrentTool(DrawingTool::Arrow);
    drag({ 5, 5 }, {}, { 5, 5 });
    EXPECT_TRUE(m_engine.backupPicture().isSameObject(opened));
    EXPECT_FALSE(m_engine.picture().isSameObject(opened));
    EXPECT_EQ(countDifferences(opened.image(), image()), 0);
}

TEST_F(DrawingEngineTest, UndoSwapsWithTheBackupSoThatASecondUndoRedoes)
{
    const Picture opened = m_engine.picture();
    m_engine.setCurrentTool(DrawingTool::FilledRectangle);
    drag({ 10, 10 }, { { 30, 30 } }, { 30, 30 });
    const Picture drawn = m_engine.picture();

    // After the drag the picture is drawn and the backup is opened. One undo exchanges them and
    // the next exchanges them back, so only one step can be taken back.
    m_engine.undo();
    EXPECT_TRUE(m_engine.picture().isSameObject(opened));
    EXPECT_TRUE(isColour(m_engine.workingImage(), 20, 20, Qt::white));
    m_engine.undo();
    EXPECT_TRUE(m_engine.picture().isSameObject(drawn));
    EXPECT_TRUE(isColour(m_engine.workingImage(), 20, 20, Qt::black));
}

TEST_F(DrawingEngineTest, UndoWithoutBackupEmptiesTheSurfaceAndTheNextBringsThePictureBack)
{
    const Picture opened = m_engine.picture();
    // An empty backup takes part in the swap like another picture: the surface goes blank and the
    // opened picture waits in the backup.
    m_engine.setBackupPicture(Picture());
    m_engine.undo();
    EXPECT_TRUE(m_engine.picture().isEmpty());
    EXPECT_FALSE(m_engine.hasPicture());
    // The surface keeps its size, blank in the background colour.
    EXPECT_EQ(m_engine.surfaceSize(), QSize(80, 60));
    m_engine.undo();
    EXPECT_TRUE(m_engine.picture().isSameObject(opened));
}

TEST_F(DrawingEngineTest, TextIsWrittenAtThePressPointAndOnlyWhenTheDialogGaveSome)
{
    m_engine.setPicture(Picture(filled(200, 80)));
    m_engine.attributes().lineColor = Qt::blue;
    m_engine.attributes().font = QFont(QStringLiteral("DejaVu Sans"), 12);
    m_engine.setCurrentTool(DrawingTool::Text);

    // The engine gets its text through a callback, asked once in this gesture; an empty answer
    // writes nothing.
    int asked = 0;
    m_engine.setTextRequest([&asked] {
        ++asked;
        return QString();
    });
    drag({ 20, 10 }, { { 150, 70 } }, { 150, 70 });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boundsOfOther(image(), Qt::white), QRect());

    m_engine.setTextRequest([] { return QStringLiteral("ΑΒΓ abc"); });
    drag({ 20, 10 }, { { 150, 70 } }, { 150, 70 });
    const QRect written = boundsOfOther(image(), Qt::white);
    ASSERT_FALSE(written.isNull());
    // Glyphs start at or a little past the press point, so the limits leave some room to the right
    // and below. The drag's end at (150, 70) has no influence.
    EXPECT_GE(written.left(), 20);
    EXPECT_GE(written.top(), 10);
    EXPECT_LT(written.left(), 30);
    EXPECT_LT(written.bottom(), 40);
    EXPECT_GT(countColour(image(), written, Qt::blue), 0);
}

TEST(SingleByteText, KeepsWhatTheGreekCodePageHoldsAndMarksTheRest)
{
    // A character outside the code page becomes one question mark. The emoji takes two QChars as a
    // surrogate pair and still gives one mark, so the replacement must go by characters and not by
    // QChars.
    const struct
    {
        QString given;
        QString written;
    } cases[] = {
        { QStringLiteral("Γράψτε εδώ"), QStringLiteral("Γράψτε εδώ") },
        { QStringLiteral("abc 123 €"), QStringLiteral("abc 123 €") },
        { QStringLiteral("日本"), QStringLiteral("??") },
        { QStringLiteral("a\U0001F600b"), QStringLiteral("a?b") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(singleByteText(c.given), c.written) << c.given.toStdString();
}

TEST(FloodFill, FillsTheAreaOfTheStartColourUpToAnotherColour)
{
    QImage image = filled(40, 30);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawRect(10, 5, 20, 15); // outline 10..30 by 5..20
    }
    const qint64 area = floodFillSurface(image, { 20, 10 }, QBrush(Qt::red));
    // The return value counts the filled pixels: columns 11 to 29 and rows 6 to 19 lie inside the
    // outline, 19 x 14 = 266.
    EXPECT_EQ(area, 19 * 14);
    EXPECT_EQ(countColour(image, QRect(11, 6, 19, 14), Qt::red), 19 * 14);
    EXPECT_EQ(countColour(image, image.rect(), Qt::red), 19 * 14);
    EXPECT_TRUE(isColour(image, 10, 10, Qt::black));
    EXPECT_TRUE(isColour(image, 5, 5, Qt::white));
}

TEST(FloodFill, DoesNotLeakThroughACornerOnlyGap)
{
    // A diagonal line separates the two halves; its pixels touch only at their corners.
    QImage image = filled(20, 20);
    for (int i = 0; i < 20; ++i)
        image.setPixel(i, 19 - i, QColor(Qt::black).rgb());
    floodFillSurface(image, { 0, 0 }, QBrush(Qt::red));
    EXPECT_TRUE(isColour(image, 0, 0, Qt::red));
    EXPECT_TRUE(isColour(image, 19, 19, Qt::white));
    // Off the diagonal 400 - 20 = 380 pixels are left, 190 on each side. A fill that also stepped
    // diagonally would slip between the line's pixels and colour both halves.
    EXPECT_EQ(countColour(image, image.rect(), Qt::red), 190);
}

TEST(FloodFill, FillsUpToThePictureEdge)
{
    QImage image = filled(30, 20);
    for (int y = 0; y < 20; ++y)
        image.setPixel(15, y, QColor(Qt::black).rgb());
    // Starts in the very last pixel, so the fill has to stop at the right and bottom edges as well
    // as at column 15.
    floodFillSurface(image, { 29, 19 }, QBrush(Qt::blue));
    EXPECT_EQ(countColour(image, QRect(16, 0, 14, 20), Qt::blue), 14 * 20);
    EXPECT_EQ(countColour(image, QRect(0, 0, 15, 20), Qt::white), 15 * 20);
}

TEST(FloodFill, InTheAreaOwnColourChangesNothingAndEnds)
{
    QImage image = filled(50, 40, Qt::green);
    image.setPixel(3, 3, QColor(Qt::black).rgb());
    const QImage before = image;
    // With the area's own colour a filled pixel looks like an unfilled one, so a fill that goes by
    // colour alone might not end. The count is still the whole area, 2000 - 1 for the black pixel.
    EXPECT_EQ(floodFillSurface(image, { 10, 10 }, QBrush(Qt::green)), 50 * 40 - 1);
    EXPECT_EQ(countDifferences(before, image), 0);
    EXPECT_EQ(floodFillSurface(image, { 10, 10 }, QBrush(Qt::green, Qt::CrossPattern)), 50 * 40 - 1);
    EXPECT_EQ(countDifferences(before, image), 0);
}

TEST(FloodFill, StartOutsideThePictureOrWithoutBrushDoesNothing)
{
    QImage image = filled(10, 10);
    const QImage before = image;
    EXPECT_EQ(floodFillSurface(image, { 10, 0 }, QBrush(Qt::red)), 0);
    EXPECT_EQ(floodFillSurface(image, { -1, 5 }, QBrush(Qt::red)), 0);
    EXPECT_EQ(floodFillSurface(image, { 5, 5 }, fillBrush(Qt::red, kFillTransparent)), 0);
    EXPECT_EQ(countDifferences(before, image), 0);
    QImage none;
    EXPECT_EQ(floodFillSurface(none, { 0, 0 }, QBrush(Qt::red)), 0);
}

TEST(FloodFill, HatchedBrushesColourTheirLinesInTheAreaAlignedAsOtherHatchedDrawing)
{
    for (int style = kFillHorizontal; style <= kFillDiagonalCross; ++style) {
        SCOPED_TRACE(style);
        // A white area inside a black frame, and what the hatch looks like over the whole picture.
        QImage image = filled(37, 29);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.drawRect(3, 2, 30, 24);
        }
        QImage hatched = filled(37, 29);
        {
            QPainter painter(&hatched);
            // The reference hatch covers the whole picture. Comparing pixel by pixel demands that
            // the fill's hatch lines up with it and does not shift with the filled area or the
            // start point.
            painter.fillRect(hatched.rect(), fillBrush(Qt::red, style));
        }
        const QImage before = image;
        floodFillSurface(image, { 10, 10 }, fillBrush(Qt::red, style));

        int lines = 0;
        int gaps = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The frame runs along 3..33 by 2..26, so the area inside is 4..32 by 3..25.
                const bool inside = x > 3 && x < 33 && y > 2 && y < 26;
                const QRgb expected = inside ? hatched.pixel(x, y) : before.pixel(x, y);
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
                if (inside)
                    (expected == QColor(Qt::red).rgb() ? lines : gaps)++;
            }
        }
        // Without both counts a reference that was all red or all white would pass unnoticed.
        EXPECT_GT(lines, 0);
        EXPECT_GT(gaps, 0); // the gaps keep the area's colour
    }
}

TEST(FloodFill, SolidFillThroughTheEngineUsesTheFillColourAtThePressPoint)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    DrawingEngine engine;
    QImage picture = filled(20, 20);
    // The black pixel sits at the release point: were the fill to start there, this pixel would
    // turn yellow and the other 399 would not.
    picture.setPixel(0, 0, QColor(Qt::black).rgb());
    engine.setPicture(Picture(picture));
    engine.attributes().fillColor = Qt::yellow;
    engine.setCurrentTool(DrawingTool::FloodFill);
    engine.press({ 10, 10 });
    engine.move({ 0, 0 }); // nothing on moves
    engine.release({ 0, 0 });
    EXPECT_EQ(countColour(engine.picture().image(), engine.picture().image().rect(), Qt::yellow), 399);
    EXPECT_TRUE(isColour(engine.picture().image(), 0, 0, Qt::black));
}

TEST(DrawingSurface, PictureSetsTheSizeAndNoPictureLeavesABlankSurface)
{
    DrawingEngine engine;
    engine.setBlankSurfaceSize({ 30, 20 });
    EXPECT_EQ(engine.surfaceSize(), QSize(30, 20));
    EXPECT_EQ(countColour(engine.workingImage(), engine.workingImage().rect(), Qt::white), 600);

    engine.setPicture(Picture(filled(100, 50, Qt::red)));
    EXPECT_EQ(engine.surfaceSize(), QSize(100, 50));
    engine.setBlankSurfaceSize({ 10, 10 }); // a surface with a picture keeps its size
    EXPECT_EQ(engine.surfaceSize(), QSize(100, 50));

    // A picture object without image counts as none.
    engine.setPicture(Picture(QImage()));
    EXPECT_FALSE(engine.hasPicture());
    // The surface keeps the last picture's 100 x 50 = 5000 pixels, but the red is gone.
    EXPECT_EQ(countColour(engine.workingImage(), engine.workingImage().rect(), Qt::white), 5000);
}

TEST(DrawingSurface, AnOpenersPictureWithTransparencyIsShownOverWhite)
{
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    transparent.setPixel(1, 1, qRgba(255, 0, 0, 255));
    DrawingEngine engine;
    engine.setPicture(Picture(transparent));
    EXPECT_TRUE(isColour(engine.workingImage(), 0, 0, Qt::white));
    EXPECT_TRUE(isColour(engine.workingImage(), 1, 1, Qt::red));
}

TEST(DrawingSurface, ResetToolsGivesTheLoadDefaults)
{
    DrawingEngine engine;
    // The values checked below are first moved off their defaults, so that the checks can only
    // pass through the reset. The undo picture is dropped as well.
    engine.setCurrentTool(DrawingTool::Text);
    engine.attributes().lineColor = Qt::red;
    engine.attributes().lineWidth = 8;
    engine.attributes().fillColor = Qt::blue;
    engine.attributes().fillStyle = kFillCross;
    engine.setBackupPicture(Picture(filled(2, 2)));
    engine.resetTools();
    EXPECT_EQ(engine.currentTool(), DrawingTool::Arrow);
    EXPECT_EQ(engine.attributes().lineColor, QColor(Qt::black));
    EXPECT_EQ(engine.attributes().lineWidth, 1);
    EXPECT_EQ(engine.attributes().fillColor, QColor(Qt::black));
    EXPECT_EQ(engine.attributes().fillStyle, kFillSolid);
    EXPECT_TRUE(engine.backupPicture().isEmpty());
}
