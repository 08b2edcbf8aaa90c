/*
 * Keeps a control's size and pointer shape in step with its window, and converts Qt's mouse,
 * keyboard and colour values to and from the numeric forms used by hosts. The twip size and the
 * pixel size of the widget follow each other through resizeTwips() and resizeEvent(). Pointer
 * changes end in updateCursor(), which works the cursor out afresh from the stored shape and icon.
 * The conversion helpers are static and keep no state.
 */
#include "controls/buttons/user_control.h"

#include "platform/ui/geometry.h"

#include <QCursor>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>

namespace controls {

using platform::Geometry;

UserControl::UserControl(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before a paint event, so a derived control must paint its
    // whole area or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void UserControl::resizeTwips(int width, int height)
{
    // Stored before resize(), which may call resizeEvent() at once: the comparison there must
    // already see the new size. At 15 twips per pixel, 1000 twips lies between 66 and 67 pixels,
    // so the pixel size could not give it back.
    m_sizeTwips = QSize(width, height);
    resize(Geometry::twipsToPixels(m_sizeTwips));
}

void UserControl::resizeEvent(QResizeEvent *event)
{
    // A host that sizes the window in pixels (a layout, docking) changes the size in twips; a size
    // set in twips keeps its exact value.
    if (event->size() != Geometry::twipsToPixels(m_sizeTwips))
        m_sizeTwips = Geometry::pixelsToTwips(event->size());
    QWidget::resizeEvent(event);
}

void UserControl::setMouseIcon(const Picture &icon)
{
    // The icon is kept whatever the current shape is, and shows once the shape is kCustomPointer.
    m_mouseIcon = icon;
    updateCursor();
    emit propertyChanged(QStringLiteral("MouseIcon"));
}

void UserControl::setMousePointer(int pointer)
{
    applyMousePointer(pointer);
    emit propertyChanged(QStringLiteral("MousePointer"));
}

void UserControl::applyMousePointer(int pointer)
{
    // The shape is kept in 16 bits.
    m_mousePointer = static_cast<std::int16_t>(pointer);
    updateCursor();
}

void UserControl::updateCursor()
{
    switch (m_mousePointer) {
    case 1:
        setCursor(Qt::ArrowCursor);
        break;
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 3:
        setCursor(Qt::IBeamCursor);
        break;
    case 5:
    case 15:
        setCursor(Qt::SizeAllCursor);
        break;
    case 6:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    case 10:
        setCursor(Qt::UpArrowCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    case 12:
        setCursor(Qt::ForbiddenCursor);
        break;
    case 13:
        setCursor(Qt::BusyCursor);
        break;
    case 14:
        setCursor(Qt::WhatsThisCursor);
        break;
    case kCustomPointer:
        // Without a bitmap the widget falls back to its parent's cursor, as for 0 and unlisted
        // shapes. No hot spot is passed, so Qt uses the pixmap's centre.
        if (m_mouseIcon.hasBitmap())
            setCursor(QCursor(QPixmap::fromImage(m_mouseIcon.image())));
        else
            unsetCursor();
        break;
    default:
        unsetCursor();
        break;
    }
}

// The bits add up, so left and right together give 3; other buttons are ignored.
int UserControl::buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= kLeftButton;
    if (buttons & Qt::RightButton)
        bits |= kRightButton;
    if (buttons & Qt::MiddleButton)
        bits |= kMiddleButton;
    return bits;
}

int UserControl::shiftBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        bits |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        bits |= kAltMask;
    return bits;
}

QPointF UserControl::positionTwips(const QPointF &pixels)
{
    return { pixels.x() * Geometry::twipsPerPixelX(), pixels.y() * Geometry::twipsPerPixelY() };
}

QColor UserControl::resolveColor(ColorNumber number, const QPalette &palette)
{
    if (!(number & 0x80000000u))
        return platform::colorFromNumber(number);
    // Only the low byte picks the role: 0x8000000F gives 15, which the default case answers with
    // the button colour.
    switch (number & 0xFFu) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    default: // 15, button face, and the rest
        return palette.color(QPalette::Button);
    }
}

} // namespace controls
