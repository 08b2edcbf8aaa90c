#include "viewer/presentation/frm_glossary_picture.h"

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_contract.h"

#include <QEvent>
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
    if (glossary && parentWidget() != glossary && !isVisible())
        setOwner(glossary);
    load();
    m_image->setPixmap(QPixmap::fromImage(picture));
    m_image->resize(picture.size());
    m_image->move(0, 0);
    setFixedSize(picture.size());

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
