// The presentation viewer's pop-up pickers: the palette preset by colour, its hover edges and its
// one event per press; the stamp picker that marks its first stamp and closes at the release.

#include "presentation_viewer/presentation_tools.h"
#include "viewer/tools/picker_colors.h"
#include "viewer/tools/picker_fill_style.h"
#include "viewer/tools/picker_paste_picture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPoint centreOf(const PickerCell &cell)
{
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

void showPicker(PickerWindow &picker)
{
    picker.show();
    QCoreApplication::processEvents();
    picker.repaint();
}

void moveTo(QWidget &window, const QPoint &point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), window.mapToGlobal(QPointF(point)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

// The edge that the window shows around a cell: the colour of its top-left corner pixel, which the
// sunken edge draws in the shadow colour and the raised one in the light colour.
QRgb edgeCorner(QWidget &window, const PickerCell &cell)
{
    const QImage shown = window.grab().toImage();
    return shown.pixel(cell.left, cell.top);
}

TEST(PresentationPalette, APresetColourMarksItsFirstCellAndAnUnknownOneTheFirst)
{
    const struct
    {
        int red, green, blue;
        int cell;
    } cases[] = {
        { 0, 0, 0, 1 },
        { 255, 255, 0, 27 },
        { 51, 51, 103, 7 },
        { 51, 51, 102, 1 }, // not in the table
        { 1, 2, 3, 1 },
        { 255, 255, 255, 40 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        frmColors palette(presentation::pickerStyle());
        palette.setSelectedColor(platform::rgb(c.red, c.green, c.blue));
        showPicker(palette);
        EXPECT_EQ(palette.SelectedIndex(), c.cell);
        EXPECT_EQ(palette.SelectedColor(), frmColors::cellColor(c.cell));
        EXPECT_EQ(
            edgeCorner(palette, palette.logic().cell(c.cell)), palette.palette().color(QPalette::Dark).rgb());
        palette.unload();
    }

    // A colour of no cell keeps the mark there was.
    frmColors palette(presentation::pickerStyle());
    palette.setSelectedColor(platform::rgb(255, 0, 0));
    palette.setSelectedColor(platform::rgb(9, 9, 9));
    EXPECT_EQ(palette.SelectedIndex(), 17);
}

TEST(PresentationPalette, HoverRaisesEachCellInTurnButNeverTheMarkedOneAndLeavingRemovesIt)
{
    frmColors palette(presentation::pickerStyle());
    palette.setSelectedColor(platform::rgb(255, 255, 0));
    showPicker(palette);
    const QRgb light = palette.palette().color(QPalette::Light).rgb();
    const QRgb shadow = palette.palette().color(QPalette::Dark).rgb();
    const QRgb plain = edgeCorner(palette, palette.logic().cell(2));
    ASSERT_NE(plain, light);
    ASSERT_NE(plain, shadow);

    for (int cell : { 1, 2, 10, 26 }) {
        SCOPED_TRACE(cell);
        moveTo(palette, centreOf(palette.logic().cell(cell)));
        EXPECT_EQ(edgeCorner(palette, palette.logic().cell(cell)), light);
    }
    // The edge of the cell left behind is gone.
    EXPECT_EQ(edgeCorner(palette, palette.logic().cell(2)), plain);
    moveTo(palette, centreOf(palette.logic().cell(27)));
    EXPECT_EQ(edgeCorner(palette, palette.logic().cell(27)), shadow);
    EXPECT_EQ(edgeCorner(palette, palette.logic().cell(26)), plain);

    moveTo(palette, centreOf(palette.logic().cell(26)));
    EXPECT_EQ(QWidget::mouseGrabber(), &palette);
    // Beyond the window's outer size the pointer has left.
    moveTo(palette, QPoint(palette.frameGeometry().width() + 1, 10));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(edgeCorner(palette, palette.logic().cell(26)), plain);
    palette.unload();
}

TEST(PresentationPalette, APressRaisesOneEventAndTheReleaseClosesEvenOffTheWindow)
{
    for (bool offTheWindow : { false, true }) {
        SCOPED_TRACE(offTheWindow);
        frmColors palette(presentation::pickerStyle());
        showPicker(palette);
        QSignalSpy colours(&palette, &frmColors::NewColor);
        const QPoint cell = centreOf(palette.logic().cell(12));
        QTest::mousePress(&palette, Qt::LeftButton, Qt::NoModifier, cell);
        if (offTheWindow)
            QTest::mouseMove(&palette, QPoint(400, 300));
        QTest::mouseRelease(&palette, Qt::LeftButton, Qt::NoModifier, offTheWindow ? QPoint(400, 300) : cell);
        ASSERT_EQ(colours.size(), 1);
        EXPECT_EQ(colours.at(0).at(0).value<platform::ColorNumber>(), frmColors::cellColor(12));
        EXPECT_FALSE(palette.isLoaded());
    }
}

TEST(PresentationStampPicker, MarksTheTriangleAndClosesOnlyAtTheRelease)
{
    frmPastePicture picker(presentation::pickerStyle());
    picker.setSelRectangle(3); // whatever was preset, the load marks the first stamp
    showPicker(picker);
    EXPECT_EQ(picker.SelRectangle(), 1);

    QSignalSpy pictures(&picker, &frmPastePicture::NewBitmap);
    const QPoint star = centreOf(picker.logic().cell(2));
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, star);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures.at(0).at(0).value<Picture>().isSameObject(picker.cellPicture(2)));
    EXPECT_TRUE(picker.isLoaded());
    EXPECT_EQ(picker.SelRectangle(), 2);
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, star);
    EXPECT_FALSE(picker.isLoaded());
    EXPECT_EQ(pictures.size(), 1);
}

TEST(PresentationStampPicker, SelectedBitmapMarksTheCellOfThatVeryPicture)
{
    frmPastePicture picker(presentation::pickerStyle());
    showPicker(picker);
    picker.setSelectedBitmap(picker.cellPicture(4));
    EXPECT_EQ(picker.SelRectangle(), 4);
    // An equal picture that is another object marks nothing.
    picker.setSelectedBitmap(Picture(picker.cellPicture(2).image()));
    EXPECT_EQ(picker.SelRectangle(), 4);
    picker.unload();
}

TEST(PresentationFillStylePicker, TheTopSwatchIsSolidGrey)
{
    frmFillStyle picker;
    showPicker(picker);
    const QImage shown = picker.grab().toImage();
    EXPECT_EQ(shown.pixel(5 + 16, 5 + 7), qRgb(128, 128, 128));
    picker.unload();
}

} // namespace
