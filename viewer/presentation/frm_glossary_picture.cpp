#include "viewer/presentation/frm_glossary_picture.h"

#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_contract.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

using platform::Geometry;

// The pop-up's bottom edge stays this far above the bottom of the screen (the task bar).
constexpr int kBottomMarginTwips = 450;
constexpr int kPopupFlag = 2;
} // namespace

QPoint glossaryPicturePosition(
    const QPoint &glossaryTopLeft, const QRect &button, const QSize &popup, const QSize &screen)
{
    int top = glossaryTopLeft.y() + button.top() + button.height();
    int left = glossaryTopLeft.x() + button.left() + Geometry::wholeDivide(button.width(), 2)
        - Geometry::wholeDivide(popup.width(), 2);
    if (left + popup.width() > screen.width())
        left = screen.width() - popup.width();
    if (left < 0)
        left = 0;
    if (top + popup.height() > screen.height() - kBottomMarginTwips)
        top = screen.height() - popup.height() - kBottomMarginTwips;
    if (top < 0)
        top = 0;
    return QPoint(left, top);
}

frmFoto::frmFoto()
{
    setObjectName(QStringLiteral("frmFoto"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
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
    takePicture(picture, glossary);

    QPoint glossaryTopLeft;
    if (glossary)
        glossaryTopLeft = Geometry::pixelsToTwips(glossary->frameGeometry().topLeft());
    QSize screen = Geometry::pixelsToTwips(QSize(800, 600));
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = Geometry::pixelsToTwips(primary->geometry().size());
    const QPoint topLeft = glossaryPicturePosition(
        glossaryTopLeft, Geometry::pixelsToTwips(button), Geometry::pixelsToTwips(picture.size()), screen);
    move(Geometry::twipsToPixels(topLeft));
    show();
    raise();
    activateWindow();
    return true;
}

void frmFoto::takePicture(const QImage &picture, QWidget *owner)
{
    if (owner && parentWidget() != owner && !isVisible())
        setOwner(owner);
    load();
    m_image->setPixmap(QPixmap::fromImage(picture));
    m_image->resize(picture.size());
    m_image->move(0, 0);
    setFixedSize(picture.size());
}

bool frmFoto::ShowPictureCentred(const QString &path, QWidget *owner)
{
    const QImage picture = loadContentPicture(path);
    if (picture.isNull()) {
        const bool missing = path.isEmpty() || !QFileInfo(path).isFile();
        const QString name = QFileInfo(path).fileName();
        platform::MessageService::show(missing
                ? platform::failureText(QStringLiteral("Η εικόνα «%1» δεν βρέθηκε").arg(name),
                    platform::kErrorFileNotFound, QString())
                : platform::failureText(QStringLiteral("Η εικόνα «%1» δεν μπορεί να διαβαστεί").arg(name),
                    platform::errnum::InvalidPicture, QString()));
        return false;
    }
    takePicture(picture, owner);
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (area.isEmpty()) {
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            area = primary->geometry();
    }
    QRect frame(QPoint(), picture.size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
    show();
    raise();
    activateWindow();
    return true;
}

void frmFoto::onUnload()
{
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
        unload();
        emit pictureClicked();
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}
