/*
 * Shows one picture file in a frameless pop-up, either under the glossary's photo button or
 * centred on an owner window. Both ways read the file first, so a failure leaves the window
 * untouched; then they work out the room on the screen, let takePicture() load and size the
 * window, and end in showInside(), which keeps it within the work area. The window unloads itself
 * on a click or when it loses activation. Positions under the button are reckoned in twips,
 * picture sizes and the work area in pixels.
 */
#include "viewer/presentation/frm_glossary_picture.h"

#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/ui/geometry.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_contract.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace {

using platform::Geometry;

// The pop-up's bottom edge stays this far above the bottom of the screen (the task bar).
constexpr int kBottomMarginTwips = 450;
constexpr int kPopupFlag = 2;
} // namespace

QPoint glossaryPicturePosition(
    const QPoint &glossaryTopLeft, const QRect &button, const QSize &popup, const QSize &screen)
{
    // Top plus height is used because QRect::bottom() lies one unit higher.
    int top = glossaryTopLeft.y() + button.top() + button.height();
    int left = glossaryTopLeft.x() + button.left() + Geometry::wholeDivide(button.width(), 2)
        - Geometry::wholeDivide(popup.width(), 2);
    if (left + popup.width() > screen.width())
        left = screen.width() - popup.width();
    if (left < 0)
        left = 0;
    // With a screen 9000 twips high, a pop-up of 7000 whose top would be 2275 passes the limit of
    // 8550 and moves up to 1550. The test against 0 comes last, so for a pop-up that is too tall
    // the top edge wins over the bottom margin.
    if (top + popup.height() > screen.height() - kBottomMarginTwips)
        top = screen.height() - popup.height() - kBottomMarginTwips;
    if (top < 0)
        top = 0;
    return QPoint(left, top);
}

QSize glossaryPictureShownSize(const QSize &picture, const QSize &room)
{
    // An empty room means that no work area is known; the picture then keeps its own size.
    if (picture.isEmpty() || room.isEmpty()
        || (picture.width() <= room.width() && picture.height() <= room.height()))
        return picture;
    // A picture of 1600 by 600 in a room of 800 by 560 becomes 800 by 300. One of 5000 by 2 would
    // be scaled to a height of 0, so each side is held to at least 1.
    return picture.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

namespace {

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins marginsOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom());
}

} // namespace

frmFoto::frmFoto()
{
    setObjectName(QStringLiteral("frmFoto"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    // The label covers the whole window and receives the clicks, so eventFilter() has to watch it.
    m_image->installEventFilter(this);
}

bool frmFoto::ShowPicture(const QString &path, QWidget *glossary, const QRect &button)
{
    const QImage picture = loadContentPicture(path);
    if (picture.isNull()) {
        platform::MessageService::show(QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
        return false;
    }
    modGlobal::OpenWindowFlags[kPopupFlag] = true;
    QPoint glossaryTopLeft;
    if (glossary)
        glossaryTopLeft = Geometry::pixelsToTwips(glossary->frameGeometry().topLeft());
    QSize screen = Geometry::pixelsToTwips(QSize(800, 600));
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = Geometry::pixelsToTwips(primary->geometry().size());
    const QScreen *screenShown = screenOf(glossary);
    const QRect workArea = screenShown ? screenShown->availableGeometry() : QRect();
    const QMargins frame = expectedFrame(glossary);
    // The picture's bottom keeps its distance above the screen's bottom edge.
    QSize room = workArea.size().shrunkBy(frame);
    // The height is also limited by the bottom margin: at 15 twips per pixel, a screen 600 pixels
    // high leaves 570, less the frame. Without this a tall picture could fit the work area and
    // still be pushed up by the margin.
    room.setHeight(std::min(room.height(),
        Geometry::twipsToPixelsY(screen.height() - kBottomMarginTwips) - frame.top() - frame.bottom()));
    const QSize shown = takePicture(picture, glossary, room);
    const QPoint topLeft = glossaryPicturePosition(
        glossaryTopLeft, Geometry::pixelsToTwips(button), Geometry::pixelsToTwips(shown), screen);
    showInside(Geometry::twipsToPixels(topLeft), workArea, frame);
    return true;
}

QSize frmFoto::takePicture(const QImage &picture, QWidget *owner, const QSize &room)
{
    // The owner is changed only while the pop-up is hidden; a visible one keeps the owner it has.
    if (owner && parentWidget() != owner && !isVisible())
        setOwner(owner);
    load();
    const QSize shown = glossaryPictureShownSize(picture.size(), room);
    // The target size already has the picture's proportions, so the scaling fills it exactly
    // instead of rounding a second time.
    m_image->setPixmap(QPixmap::fromImage(shown == picture.size()
            ? picture
            : picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_image->resize(shown);
    m_image->move(0, 0);
    setFixedSize(shown);
    return shown;
}

QMargins frmFoto::expectedFrame(const QWidget *owner) const
{
    // With the frameless flag that the constructor sets there is nothing to add. The steps below
    // matter for a framed window, which has no measurable frame of its own until it is shown.
    if (windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    if (isVisible())
        return marginsOf(*this);
    const QWidget *window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? marginsOf(*window) : QMargins();
}

void frmFoto::showInside(const QPoint &topLeft, const QRect &workArea, const QMargins &frame)
{
    // Relies on takePicture() having fixed the window's size. For a top-level window move() places
    // the frame's corner, hence the outer rectangle.
    const QRect outer(topLeft, size().grownBy(frame));
    move(platform::placeInsideRect(outer, workArea).topLeft());
    show();
    raise();
    activateWindow();
}

bool frmFoto::ShowPictureCentred(const QString &path, QWidget *owner)
{
    const QImage picture = loadContentPicture(path);
    if (picture.isNull()) {
        // Tells a file that is not there from one that exists but cannot be decoded, so each gets
        // its own error number.
        const bool missing = path.isEmpty() || !QFileInfo(path).isFile();
        const QString name = QFileInfo(path).fileName();
        platform::MessageService::show(missing
                ? platform::failureText(QStringLiteral("Η εικόνα «%1» δεν βρέθηκε").arg(name),
                    platform::kErrorFileNotFound, QString())
                : platform::failureText(QStringLiteral("Η εικόνα «%1» δεν μπορεί να διαβαστεί").arg(name),
                    platform::errnum::InvalidPicture, QString()));
        return false;
    }
    const QScreen *screen = screenOf(owner);
    const QRect workArea = screen ? screen->availableGeometry() : QRect();
    const QMargins frame = expectedFrame(owner);
    const QSize shown = takePicture(picture, owner, workArea.size().shrunkBy(frame));
    QRect area = owner ? owner->frameGeometry() : QRect();
    // Without an owner the work area itself serves as the area to centre on.
    if (area.isEmpty())
        area = workArea;
    QRect outer(QPoint(), shown.grownBy(frame));
    outer.moveCenter(area.center());
    showInside(outer.topLeft(), workArea, frame);
    return true;
}

void frmFoto::onUnload()
{
    // frmIndx reads this flag to decide whether a pop-up has to be closed before it changes its
    // page.
    modGlobal::OpenWindowFlags[kPopupFlag] = false;
}

bool frmFoto::event(QEvent *event)
{
    // The pop-up lives only while it is the active window.
    if (event->type() == QEvent::WindowDeactivate && isLoaded() && isVisible())
        unload();
    return platform::Form::event(event);
}

bool frmFoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease) {
        // Unloads before the signal, so a receiver finds the pop-up already closed. Returning true
        // keeps the release from the label.
        unload();
        emit pictureClicked();
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}
