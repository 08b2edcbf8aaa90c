#pragma once

#include "controls/buttons/picture.h"
#include "controls/buttons/property_bag.h"

#include <QPointF>
#include <QSize>
#include <QWidget>

#include <cstdint>

class QMouseEvent;

namespace controls {

using ColorNumber = std::uint32_t;

// The button-face system colour as a colour number: system-colour flag and system colour 15.
inline constexpr ColorNumber kButtonFaceColor = 0x8000000Fu;

// Mouse button bits and Shift/Ctrl/Alt bits of the controls' mouse and key events.
enum MouseButtonBit { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftBit { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// Pointer shapes of MousePointer.
inline constexpr int kDefaultPointer = 0;
inline constexpr int kCustomPointer = 99;

// What the picture controls share: a child window whose size is kept in twips, a pointer shape
// with a custom pointer icon, saved properties by key, a change notice to the host and mouse
// arguments in the form the hosts expect.
//
// A host creates a control and then either calls initProperties() (a newly placed control) or
// readProperties() (one restored from the host's layout); writeProperties() saves it.
class UserControl : public QWidget
{
    Q_OBJECT

public:
    explicit UserControl(QWidget *parent = nullptr);

    // Size in twips; the window takes it in pixels with the screen's twips per pixel.
    QSize sizeTwips() const { return m_sizeTwips; }
    void resizeTwips(int width, int height);
    int widthTwips() const { return m_sizeTwips.width(); }
    int heightTwips() const { return m_sizeTwips.height(); }

    // The control's own enabled state, whatever its host's state is.
    bool enabledState() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // The control's window handle (0 until the platform has given its window one).
    WId hwnd() const { return effectiveWinId(); }

    Picture mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const Picture &icon);
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    virtual void initProperties() = 0;
    virtual void readProperties(const PropertyBag &bag) = 0;
    virtual void writeProperties(PropertyBag &bag) const = 0;

    // Button, Shift and the pointer position in twips of a mouse event, as the events carry them.
    static int buttonBits(Qt::MouseButtons buttons);
    static int shiftBits(Qt::KeyboardModifiers modifiers);
    static QPointF positionTwips(const QPointF &pixels);
    // A colour number as a colour; system colours (high bit set) come from the palette.
    static QColor resolveColor(ColorNumber number, const QPalette &palette);

signals:
    // A saved property changed through its public setter; the host saves its layout again.
    void propertyChanged(const QString &name);

protected:
    // Restoring sets the pointer shape without a notice.
    void applyMousePointer(int pointer);
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCursor();

    QSize m_sizeTwips;
    Picture m_mouseIcon;
    int m_mousePointer = kDefaultPointer;
};

} // namespace controls
