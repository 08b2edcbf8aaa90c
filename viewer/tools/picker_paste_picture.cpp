/*
 * Supplies what the shared picker window leaves to the stamp picker: four cells in one column,
 * their pictures, the background and the bounds. Cell numbers start at 1 while the picture array
 * starts at 0, so each lookup subtracts one. The style given at construction settles both when the
 * window closes and whether loading resets the selection to the first stamp.
 */
#include "viewer/tools/picker_paste_picture.h"

#include "platform/ui/geometry.h"
#include "viewer/tools/drawing_artwork.h"

namespace {

std::vector<PickerCell> stampCells()
{
    std::vector<PickerCell> cells;
    // Cells are 22 x 24 pixels with 6 pixels between them: i = 1 gives top 3 and bottom 27, i = 4
    // gives 93 and 117.
    for (int i = 1; i <= 4; ++i)
        cells.push_back({ 8, 30 * i - 27, 30, 30 * i - 3 });
    return cells;
}

PickerBehaviour stampBehaviour(const PickerStyle &style)
{
    PickerBehaviour behaviour;
    behaviour.closesOnPress = !style.stampMarksFirstAndClosesOnRelease;
    return behaviour;
}

} // namespace

frmPastePicture::frmPastePicture(PickerStyle style, QWidget *parent)
    : PickerWindow(stampCells(), stampBehaviour(style), parent)
    , m_style(style)
    , m_pictures { Picture(DrawingArtwork::stamp(DrawingArtwork::Stamp::Triangle)),
        Picture(DrawingArtwork::stamp(DrawingArtwork::Stamp::Star)),
        Picture(DrawingArtwork::stamp(DrawingArtwork::Stamp::Rhombus)),
        Picture(DrawingArtwork::stamp(DrawingArtwork::Stamp::LoopedSquare)) }
{
    setObjectName(QStringLiteral("frmPastePicture"));
}

void frmPastePicture::onLoad()
{
    PickerWindow::onLoad();
    if (m_style.stampMarksFirstAndClosesOnRelease) {
        logic().setSelection(1);
        update();
    }
}

void frmPastePicture::setSelectedBitmap(const Picture &picture)
{
    for (int number = 1; number <= int(m_pictures.size()); ++number) {
        if (m_pictures[std::size_t(number - 1)].isSameObject(picture) && !picture.isEmpty()) {
            logic().setSelection(number);
            update();
            return;
        }
    }
}

const Picture &frmPastePicture::cellPicture(int number) const
{
    // Clamping lets number 0, the selection before the first paint, yield the first picture.
    return m_pictures.at(std::size_t(qBound(1, number, 4) - 1));
}

QImage frmPastePicture::makeBackground() const
{
    return DrawingArtwork::pastePictureBackground();
}

QSize frmPastePicture::clientSize() const
{
    // The layout's client area, 585 x 1920 twips.
    return platform::Geometry::twipsToPixels(QSize(585, 1920));
}

QSize frmPastePicture::leaveBounds() const
{
    return frameGeometry().size();
}

void frmPastePicture::reportCell(int number)
{
    emit NewBitmap(cellPicture(number));
}
