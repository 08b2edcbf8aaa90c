/*
 * Checks the popup pickers for colours, line widths, fill styles and stamps, first through their
 * shared logic on plain rectangles, then as real windows fed with mouse events. A move sets the
 * hovered cell and says whether to take or release the mouse capture; a press selects a cell and
 * reports it; the release then closes the window, except for stamps, which close on the press.
 * Cells are numbered from 1, and 0 means none. Painting turns an unset selection into cell 1, so
 * the window tests let a picker paint before they read its selection.
 */
#include "viewer/tools/picker_border_width.h"
#include "viewer/tools/picker_colors.h"
#include "viewer/tools/picker_fill_style.h"
#include "viewer/tools/picker_logic.h"
#include "viewer/tools/picker_paste_picture.h"

#include "platform/ui/geometry.h"
#include "viewer/tools/drawing_engine.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// The 40 palette cells, 20 x 20 pixels, eight to a row.
PickerLogic paletteLogic()
{
    std::vector<PickerCell> cells;
    // k counts from 0, cells from 1: k = 26 lies in column 2 of row 3, so cell 27 has its top left
    // corner at (40, 60).
    for (int k = 0; k < 40; ++k)
        cells.push_back({ 20 * (k % 8), 20 * (k / 8), 20 * (k % 8) + 20, 20 * (k / 8) + 20 });
    return PickerLogic(cells);
}

QPoint centreOf(const PickerCell &cell)
{
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// Eight columns by five rows of 20 pixels, so the cells fill the client area without a margin.
const QSize kPaletteClient(160, 100);

// Shows a picker and lets it paint, as the owner's showing does.
void showPicker(PickerWindow &picker)
{
    picker.show();
    QCoreApplication::processEvents(); // the window is exposed and paints
    // repaint() paints at once and does not wait for a later event, so the selection is settled
    // when this returns.
    picker.repaint();
}

} // namespace

TEST(PickerLogic, PaletteCellsTileTheClientArea)
{
    const PickerLogic logic = paletteLogic();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int hit = logic.cellAt({ x, y });
            // Cells include their left and top edges but not the right and bottom ones, so no
            // pixel belongs to two cells: x = 19 is still cell 1, x = 20 is cell 2. The point (45,
            // 65) gives 3 * 8 + 2 + 1 = 27.
            ASSERT_EQ(hit, (y / 20) * 8 + x / 20 + 1) << x << "," << y;
        }
    }
    EXPECT_EQ(logic.cellAt({ 160, 0 }), 0);
    EXPECT_EQ(logic.cellAt({ 0, 100 }), 0);
    EXPECT_EQ(logic.cellAt({ -1, 5 }), 0);
}

TEST(PickerLogic, NothingPresetCountsAsTheFirstCellAndThePaintStoresIt)
{
    PickerLogic logic = paletteLogic();
    EXPECT_EQ(logic.selection(), 0);
    // The unset selection stays 0 and merely counts as 1 until markSelection() stores it, so the
    // two getters differ before the first paint.
    EXPECT_EQ(logic.effectiveSelection(), 1);
    logic.markSelection();
    EXPECT_EQ(logic.selection(), 1);

    PickerLogic preset = paletteLogic();
    // Only 1 to 40 are cells here. The two calls that follow must leave 17 in place and not reset
    // or clamp it.
    preset.setSelection(17);
    preset.setSelection(41); // not a cell: ignored
    preset.setSelection(-1);
    preset.markSelection();
    EXPECT_EQ(preset.selection(), 17);
}

TEST(PickerLogic, HoverMarksOtherCellsButNeverTheSelection)
{
    PickerLogic logic = paletteLogic();
    logic.setSelection(10);
    logic.markSelection();

    // The second argument says whether the window already holds the capture. With false, a move
    // inside asks for it; with true, as in the next move, it must not be asked for again.
    PickerLogic::MoveResult move = logic.mouseMove(centreOf(logic.cell(10)), false, kPaletteClient);
    EXPECT_TRUE(move.takeCapture);
    EXPECT_EQ(logic.hovered(), 10);
    EXPECT_EQ(logic.raisedCell(), 0); // on the selected cell: no raised edge

    move = logic.mouseMove(centreOf(logic.cell(11)), true, kPaletteClient);
    EXPECT_FALSE(move.takeCapture);
    EXPECT_EQ(logic.hovered(), 11);
    EXPECT_EQ(logic.raisedCell(), 11);
    // Hovering moves only the raised edge; the selection changes with a press.
    EXPECT_EQ(logic.selection(), 10);

    logic.mouseMove(centreOf(logic.cell(12)), true, kPaletteClient);
    EXPECT_EQ(logic.raisedCell(), 12);

    // Moving within the hovered cell changes nothing.
    move = logic.mouseMove(centreOf(logic.cell(12)) + QPoint(3, 3), true, kPaletteClient);
    EXPECT_FALSE(move.changed);
}

TEST(PickerLogic, LeavingRemovesTheRaisedEdgeAndReleasesTheCapture)
{
    // Leaves once from an ordinary cell and once from the selected cell 1, which had no raised
    // edge to remove. The capture must be released in both cases.
    for (const int from : { 5, 1 }) {
        SCOPED_TRACE(from);
        PickerLogic logic = paletteLogic();
        logic.markSelection(); // cell 1 selected
        logic.mouseMove(centreOf(logic.cell(from)), false, kPaletteClient);
        const PickerLogic::MoveResult left = logic.mouseMove({ 161, 50 }, true, kPaletteClient);
        EXPECT_TRUE(left.releaseCapture);
        EXPECT_FALSE(left.takeCapture);
        EXPECT_EQ(logic.hovered(), 0);
        EXPECT_EQ(logic.raisedCell(), 0);
        EXPECT_EQ(logic.selection(), 1);
    }
    // On the right edge itself the pointer has not left yet.
    PickerLogic logic = paletteLogic();
    // The limits for leaving include the client size itself, so (160, 100) is still inside
    // although no cell covers it. That is one pixel more than cellAt() accepts; -1 is outside at
    // once.
    EXPECT_FALSE(logic.mouseMove({ 160, 100 }, true, kPaletteClient).releaseCapture);
    EXPECT_TRUE(logic.mouseMove({ 5, -1 }, true, kPaletteClient).releaseCapture);
}

TEST(PickerLogic, PressSelectsTheCellAndThenMovesChangeNothing)
{
    PickerLogic logic = paletteLogic();
    logic.markSelection();
    logic.mouseMove(centreOf(logic.cell(20)), false, kPaletteClient);
    const PickerLogic::PressResult press = logic.mousePress(centreOf(logic.cell(20)));
    // The press asks for a repaint but not for closing; closing waits for mouseRelease() to return
    // true. The raised edge goes because cell 20 is now the selection.
    EXPECT_TRUE(press.repaint);
    EXPECT_FALSE(press.close);
    EXPECT_EQ(press.reported, 20);
    EXPECT_EQ(logic.selection(), 20);
    EXPECT_EQ(logic.raisedCell(), 0);
    EXPECT_TRUE(logic.mouseRelease());

    // Once pressed, the logic ignores moves: the hovered cell stays 20 and no capture is
    // requested, even though the pointer is over cell 30.
    const PickerLogic::MoveResult after = logic.mouseMove(centreOf(logic.cell(30)), false, kPaletteClient);
    EXPECT_FALSE(after.changed);
    EXPECT_FALSE(after.takeCapture);
    EXPECT_EQ(logic.hovered(), 20);
}

TEST(PickerLogic, AReleaseWithoutPressDoesNotClose)
{
    PickerLogic logic = paletteLogic();
    // Only a press arms the closing, so a button that was pressed elsewhere and let go over the
    // picker leaves it open.
    EXPECT_FALSE(logic.mouseRelease());
}

TEST(PickerLogic, PressOutsideEveryCellKeepsTheSelectionAndStillReports)
{
    // The line-width cells leave a margin on the left.
    std::vector<PickerCell> cells;
    // Cell 3 spans y 37 to 53, so a press at y = 40 is on its row and misses only sideways: x = 0
    // is left of 2, and x = 69 is right of 68.
    for (int i = 1; i <= 10; ++i)
        cells.push_back({ 2, 16 * i - 11, 68, 16 * i + 5 });
    PickerLogic nothing(cells);
    PickerLogic::PressResult press = nothing.mousePress({ 0, 40 });
    EXPECT_FALSE(press.repaint);
    // A miss reports the effective selection, which is cell 1 when nothing was preset, and needs
    // no repaint because the marks stay as they were.
    EXPECT_EQ(press.reported, 1);

    PickerLogic preset(cells);
    preset.setSelection(6);
    press = preset.mousePress({ 69, 40 });
    EXPECT_EQ(press.reported, 6);
    // A press that hit no cell still arms the closing.
    EXPECT_TRUE(preset.mouseRelease());
}

TEST(PickerLogic, FillStyleSwatchesTakePressesThreePixelsAroundButNotHover)
{
    std::vector<PickerCell> cells;
    // Swatch 1 spans y 5 to 20 and swatch 2 starts at 25. Grown by 3 they reach 2 to 23 and 22 to
    // 43, so they overlap at y = 22, where the first one wins.
    for (int i = 1; i <= 7; ++i)
        cells.push_back({ 5, 20 * i - 15, 37, 20 * i });
    PickerBehaviour behaviour;
    behaviour.pressGrow = 3;
    behaviour.edgeGrow = 3;

    const struct
    {
        QPoint point;
        int pressed; // the swatch a press there chooses (0: none)
    } cases[] = {
        { { 2, 10 }, 1 }, // three pixels left of swatch 1
        { { 1, 10 }, 0 },
        { { 39, 10 }, 1 }, // right edge 37, grown to 40
        { { 40, 10 }, 0 },
        { { 20, 22 }, 1 }, // in the gap, within 3 pixels of swatch 1's bottom (20)
        { { 20, 23 }, 2 }, // swatch 2 grown starts at 22; the first in order wins only where both reach
        { { 20, 2 }, 1 },
        { { 20, 1 }, 0 },
    };
    for (const auto &c : cases) {
        PickerLogic logic(cells, behaviour);
        // Preset to a swatch that no case presses, so a reported 4 can only mean a miss.
        logic.setSelection(4);
        EXPECT_EQ(logic.mousePress(c.point).reported, c.pressed == 0 ? 4 : c.pressed)
            << c.point.x() << "," << c.point.y();
    }

    PickerLogic logic(cells, behaviour);
    logic.markSelection();
    // A press at y = 21 would choose swatch 1, but hovering uses the cells as they are, and the
    // swatch ends at 20.
    logic.mouseMove({ 20, 21 }, false, QSize(47, 150)); // in the gap below swatch 1
    EXPECT_EQ(logic.hovered(), 0);
    EXPECT_EQ(logic.raisedCell(), 0);
}

TEST(PickerLogic, TheStampPickerClosesOnItsPress)
{
    PickerBehaviour behaviour;
    behaviour.closesOnPress = true;
    PickerLogic logic({ { 8, 3, 30, 27 } }, behaviour);
    // With closesOnPress the press result itself asks for closing, so the window need not wait for
    // a release.
    EXPECT_TRUE(logic.mousePress({ 10, 10 }).close);
}

TEST(PickerPosition, OpensUnderTheButtonAndStaysOnTheScreensRight)
{
    // QRect::right() is one less than left plus width, so a limit taken from it would push the
    // case that ends exactly at 800 to 639. The same holds for the y of 74, which is 50 + 24 and
    // not QRect::bottom().
    const QRect screen(0, 0, 800, 600);
    const struct
    {
        QRect toolbar;
        int buttonLeft;
        int width;
        QPoint expected;
    } cases[] = {
        { QRect(100, 50, 500, 24), 40, 160, QPoint(140, 74) },
        { QRect(100, 50, 500, 24), 540, 160, QPoint(640, 74) }, // ends exactly at the edge
        { QRect(100, 50, 500, 24), 560, 160, QPoint(640, 74) }, // shifted left
        { QRect(100, 590, 500, 24), 0, 47, QPoint(100, 614) }, // nothing clamped at the bottom
    };
    // The left edge is toolbar left plus button left. For 560 that is 660, and 660 + 160 passes
    // 800, so the picker moves back to 640. The height is not checked at all: 614 lies below a
    // screen of 600.
    for (const auto &c : cases)
        EXPECT_EQ(pickerPosition(c.toolbar, c.buttonLeft, c.width, screen), c.expected);
    // A screen that does not start at 0: its right edge is 800 + 400 = 1200, so 960 + 100 fits.
    // Comparing with the width of 400 alone would shift the picker wrongly.
    EXPECT_EQ(pickerPosition(QRect(900, 0, 100, 20), 60, 100, QRect(800, 0, 400, 300)), QPoint(960, 20));
}

TEST(ColourPalette, HoldsTheFortyColoursOfTheTable)
{
    EXPECT_EQ(frmColors::cellColor(1), platform::rgb(0, 0, 0));
    EXPECT_EQ(frmColors::cellColor(2), platform::rgb(153, 51, 0));
    EXPECT_EQ(frmColors::cellColor(7), platform::rgb(51, 51, 103));
    EXPECT_EQ(frmColors::cellColor(16), platform::rgb(128, 128, 128));
    EXPECT_EQ(frmColors::cellColor(22), platform::rgb(51, 102, 255));
    EXPECT_EQ(frmColors::cellColor(27), platform::rgb(255, 255, 0));
    EXPECT_EQ(frmColors::cellColor(32), platform::rgb(192, 192, 192));
    EXPECT_EQ(frmColors::cellColor(33), platform::rgb(255, 153, 204));
    EXPECT_EQ(frmColors::cellColor(40), platform::rgb(255, 255, 255));
    // The set drops duplicates, so a colour entered twice would bring the count below 40.
    std::set<platform::ColorNumber> distinct;
    for (int k = 1; k <= 40; ++k)
        distinct.insert(frmColors::cellColor(k));
    EXPECT_EQ(distinct.size(), 40u);
}

TEST(ColourPalette, ShowsItsSwatchesTenPixelsInsideAFrame)
{
    frmColors palette;
    palette.load();
    EXPECT_EQ(palette.size(), QSize(160, 100));
    // grab() renders the widget without showing it. Cell 27 is neither selected nor hovered here,
    // so its plain look is what gets sampled.
    const QImage shown = palette.grab().toImage();
    // Cell 27 (row 4, column 3) at (40, 60): frame at 44..55, colour at 45..54, ring outside.
    EXPECT_EQ(shown.pixelColor(49, 69), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(44, 64), palette.palette().color(QPalette::ButtonText));
    EXPECT_EQ(shown.pixelColor(42, 69), palette.palette().color(QPalette::Button));
}

TEST(ColourPalette, APressReportsTheCellsColourAndTheReleaseCloses)
{
    const struct
    {
        int cell;
        // Any mouse button chooses. The cases also include cell 1, which is already selected when
        // the picker opens and must be reported all the same.
        Qt::MouseButton button;
    } cases[]
        = { { 27, Qt::LeftButton }, { 6, Qt::RightButton }, { 40, Qt::MiddleButton }, { 1, Qt::LeftButton } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        frmColors palette;
        showPicker(palette);
        EXPECT_EQ(palette.SelectedIndex(), 1);
        int indexSeen = -1;
        // Reads the index while the signal is being delivered, which fixes the order: select,
        // report, and close only on the release. A handler may therefore ask the picker for its
        // selection.
        QObject::connect(
            &palette, &frmColors::NewColor, &palette, [&] { indexSeen = palette.SelectedIndex(); });
        QSignalSpy colours(&palette, &frmColors::NewColor);
        const QPoint point = centreOf(palette.logic().cell(c.cell));
        QTest::mousePress(&palette, c.button, Qt::NoModifier, point);
        ASSERT_EQ(colours.size(), 1);
        EXPECT_EQ(colours.at(0).at(0).value<platform::ColorNumber>(), frmColors::cellColor(c.cell));
        EXPECT_EQ(indexSeen, c.cell); // already the selection when the event comes
        EXPECT_TRUE(palette.isLoaded()); // the owner's handler runs while it is shown
        QTest::mouseRelease(&palette, c.button, Qt::NoModifier, point);
        EXPECT_FALSE(palette.isLoaded());
        EXPECT_EQ(palette.SelectedIndex(), c.cell); // the instance keeps its selection
    }
}

TEST(ColourPalette, ShownAgainItMarksTheCellChosenBeforeAndTracksThePointerAgain)
{
    frmColors palette;
    showPicker(palette);
    QTest::mousePress(&palette, Qt::LeftButton, Qt::NoModifier, centreOf(palette.logic().cell(9)));
    QTest::mouseRelease(&palette, Qt::LeftButton, Qt::NoModifier, centreOf(palette.logic().cell(9)));
    ASSERT_FALSE(palette.isLoaded());

    showPicker(palette);
    EXPECT_EQ(palette.SelectedIndex(), 9);
    // The pressed state has to be reset for the new showing. If it stayed set, the logic would go
    // on ignoring moves and the cell under the pointer would get no raised edge.
    EXPECT_FALSE(palette.logic().pressed());
    QTest::mouseMove(&palette, centreOf(palette.logic().cell(3)));
    EXPECT_EQ(palette.logic().raisedCell(), 3);
    palette.unload();
}

TEST(ColourPalette, HoldsTheCaptureWhileThePointerIsOverIt)
{
    frmColors palette;
    showPicker(palette);
    // The event is sent straight to the widget, as is the one below, so a position beyond its 160
    // pixels also arrives there, as it would under a capture.
    QMouseEvent inside(
        QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &inside);
    EXPECT_EQ(QWidget::mouseGrabber(), &palette);
    QMouseEvent outside(
        QEvent::MouseMove, QPointF(200, 30), QPointF(200, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &outside);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(palette.logic().raisedCell(), 0);
    palette.unload();
}

TEST(ColourPalette, AnotherActiveWindowClosesItWithoutAnEvent)
{
    frmColors palette;
    palette.setSelectedIndex(12);
    showPicker(palette);
    QSignalSpy colours(&palette, &frmColors::NewColor);
    // Closing because another window became active is no choice, so nothing may be emitted, not
    // even the preset cell 12. The close box further down is held to the same rule.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&palette, &deactivate);
    EXPECT_FALSE(palette.isLoaded());
    EXPECT_EQ(colours.size(), 0);

    showPicker(palette);
    palette.close(); // the close box
    EXPECT_FALSE(palette.isLoaded());
    EXPECT_EQ(colours.size(), 0);
}

TEST(LineWidthPicker, PresetLoadsAndMarksAndAPressReportsTheWidth)
{
    frmBorderWidth picker;
    // Writing the preset already loads the picker, before it is shown. Width 0 has no cell of its
    // own and ends up marking cell 1.
    picker.setSelectedDrawWidth(0);
    EXPECT_TRUE(picker.isLoaded());
    showPicker(picker);
    EXPECT_EQ(picker.logic().selection(), 1); // 0 marks width 1

    QSignalSpy widths(&picker, &frmBorderWidth::NewBorderWidth);
    const QPoint fifth = centreOf(picker.logic().cell(5));
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, fifth);
    ASSERT_EQ(widths.size(), 1);
    // The cell number is the width itself, so the fifth cell reports 5.
    EXPECT_EQ(widths.at(0).at(0).toInt(), 5);
    EXPECT_TRUE(picker.isLoaded());
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, fifth);
    EXPECT_FALSE(picker.isLoaded());

    frmBorderWidth preset;
    preset.setSelectedDrawWidth(7);
    showPicker(preset);
    EXPECT_EQ(preset.logic().selection(), 7);
    preset.unload();
}

TEST(LineWidthPicker, BarsLieAcrossTheirCells)
{
    frmBorderWidth picker;
    picker.load();
    for (int width = 1; width <= 10; ++width) {
        const PickerCell &cell = picker.logic().cell(width);
        EXPECT_EQ(cell.bottom - cell.top, 16);
        // Each cell begins where the one above ends, so there are no gaps between widths: ten
        // cells of 16 pixels from 5 reach 165.
        if (width > 1) {
            EXPECT_EQ(cell.top, picker.logic().cell(width - 1).bottom);
        }
    }
    EXPECT_EQ(picker.logic().cell(1).top, 5);
    EXPECT_EQ(picker.logic().cell(10).bottom, 165);
}

TEST(FillStylePicker, PresetOfAStyleWithoutSwatchKeepsTheSelection)
{
    const struct
    {
        int preset;
        int selection;
    } cases[] = { { 1, 1 }, { 99, 1 }, { 0, 1 }, { 2, 2 }, { 4, 4 }, { 7, 7 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preset);
        frmFillStyle picker;
        picker.load();
        picker.setSelectedFillStyle(c.preset);
        showPicker(picker);
        EXPECT_EQ(picker.logic().selection(), c.selection);
        // The style written and the marked swatch are kept separately: 99 reads back as 99
        // although swatch 1 is the one marked.
        EXPECT_EQ(picker.SelectedFillStyle(), c.preset);
        picker.unload();
    }
}

TEST(FillStylePicker, ReportsTheStyleOfTheSwatchAndNotThePreset)
{
    frmFillStyle picker;
    picker.load();
    // Presets a style other than the one pressed, so that the reported value can be told from the
    // preset.
    picker.setSelectedFillStyle(kFillCross);
    showPicker(picker);
    QSignalSpy styles(&picker, &frmFillStyle::NewFillStyle);
    // Three pixels left of swatch 3 (vertical lines).
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 50));
    ASSERT_EQ(styles.size(), 1);
    EXPECT_EQ(styles.at(0).at(0).toInt(), kFillVertical);
    EXPECT_EQ(picker.SelectedFillStyle(), kFillCross); // a press does not change what was written
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 50));
    EXPECT_FALSE(picker.isLoaded());
}

TEST(FillStylePicker, ShowsSolidGreyAndTheSixHatches)
{
    frmFillStyle picker;
    picker.load();
    EXPECT_EQ(picker.size(), QSize(47, 150));
    const QImage shown = picker.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 12), QColor(128, 128, 128));
    for (int cell = 2; cell <= 7; ++cell) {
        SCOPED_TRACE(cell);
        // Leaves out the outermost pixel on each side, so a border cannot supply the black that is
        // being counted.
        const QRect swatch = picker.logic().cell(cell).rect().adjusted(1, 1, -1, -1);
        int black = 0;
        int other = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
            for (int x = swatch.left(); x <= swatch.right(); ++x)
                (shown.pixelColor(x, y) == QColor(Qt::black) ? black : other)++;
        }
        // A hatch needs both lines and background: an empty swatch would have no black and a
        // filled one nothing else.
        EXPECT_GT(black, 0);
        EXPECT_GT(other, 0);
    }
}

TEST(StampPicker, APressReportsTheStampsPictureAndClosesAtOnce)
{
    // Declared outside the block so that it lives on after the picker is destroyed, which is what
    // the last checks rely on.
    Picture kept;
    {
        frmPastePicture picker;
        showPicker(picker);
        EXPECT_EQ(picker.SelRectangle(), 1);
        QSignalSpy pictures(&picker, &frmPastePicture::NewBitmap);
        int cellSeen = 0;
        QObject::connect(&picker, &frmPastePicture::NewBitmap, &picker, [&](const Picture &picture) {
            cellSeen = picker.SelRectangle();
            kept = picture;
        });
        QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, centreOf(picker.logic().cell(2)));
        EXPECT_EQ(pictures.size(), 1);
        EXPECT_EQ(cellSeen, 2);
        // The signal hands out the very picture object of the cell and not a redrawn copy.
        EXPECT_TRUE(kept.isSameObject(picker.cellPicture(2)));
        EXPECT_FALSE(picker.isLoaded());
    }
    // The picture outlives the picker for whoever holds it.
    ASSERT_TRUE(kept.hasImage());
    EXPECT_EQ(kept.size(), QSize(15, 15));
}

TEST(StampPicker, AGapPressReportsThePresetStamp)
{
    frmPastePicture picker;
    picker.setSelRectangle(3);
    showPicker(picker);
    QSignalSpy pictures(&picker, &frmPastePicture::NewBitmap);
    // A miss reports the preset stamp 3 and closes the picker just as a hit does, so a press in a
    // gap does not cancel.
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30)); // between cells 1 and 2
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures.at(0).at(0).value<Picture>().isSameObject(picker.cellPicture(3)));
    EXPECT_FALSE(picker.isLoaded());
}

TEST(StampPicker, TheFourStampsAreRedOnWhite)
{
    // The pictures can be read without loading or showing the picker.
    frmPastePicture picker;
    const QSize sizes[] = { { 15, 15 }, { 15, 15 }, { 17, 17 }, { 14, 15 } };
    for (int cell = 1; cell <= 4; ++cell) {
        SCOPED_TRACE(cell);
        const QImage image = picker.cellPicture(cell).image();
        EXPECT_EQ(image.size(), sizes[cell - 1]);
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Exactly two colours are allowed, so smoothed edges with shades of pink would
                // fail here.
                ASSERT_TRUE(colour == QColor(255, 0, 0) || colour == QColor(255, 255, 255));
                red += colour == QColor(255, 0, 0);
            }
        }
        // A blank white stamp would pass the colour check above; the minimum of red pixels rules
        // it out.
        EXPECT_GT(red, 20);
    }
}
