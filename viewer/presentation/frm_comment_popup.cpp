/*
 * Shows one comment's text and picture in a frameless window cut to shape by a mask. The setters
 * store the anchor, text and picture; loading then runs onLoad, which sets the colours and calls
 * ShowTip. ShowTip has CommentTipLayout compute the geometry, draws everything once into
 * m_surface, and places and masks the window, so that paintEvent only copies the finished image.
 * Escape, a click or a loss of activation unloads it, with m_active and m_menuOpen deciding
 * whether a loss of activation counts.
 */
#include "viewer/presentation/frm_comment_popup.h"

#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/viewer_contract.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

const QColor kFrameColour(51, 51, 51);
const QColor kShadowColour(128, 128, 128);

// The designed place and size, used only until the first comment is laid out.
constexpr QPoint kDesignedPlaceTwips(105, 105);
constexpr QSize kDesignedSizeTwips(4290, 1935);

// ShowTip divides by this value, so it must never be 0. At 100 dpi, 14.4 twips become 14; a value
// that rounds to 0 becomes 1.
int wholeTwipsPerPixel(double twips)
{
    return std::max(1, platform::Geometry::roundHalfEven(twips));
}

} // namespace

frmToolTips::frmToolTips()
{
    setObjectName(QStringLiteral("frmToolTips"));
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    // Kept as a member because ShowTip measures with it and paintSurface draws with it; two
    // different fonts would make the text overflow or underfill its rectangle.
    m_font = platform::Fonts::font(QStringLiteral("Arial"), 10);
    setFont(m_font);
    setGeometry(QRect(platform::Geometry::twipsToPixels(kDesignedPlaceTwips),
        platform::Geometry::twipsToPixels(kDesignedSizeTwips)));

    m_menu = new QMenu(QStringLiteral("mnuPopUp"), this);
    m_menu->setObjectName(QStringLiteral("mnuPopUp"));
    m_copyText = m_menu->addAction(QStringLiteral("Αντιγραφή κειμένου"));
    m_copyText->setObjectName(QStringLiteral("mnuCopyText"));
    m_copyPicture = m_menu->addAction(QStringLiteral("Αντιγραφή εικόνας"));
    m_copyPicture->setObjectName(QStringLiteral("mnuCopyPicture"));
    connect(m_copyText, &QAction::triggered, this, &frmToolTips::copyText);
    connect(m_copyPicture, &QAction::triggered, this, &frmToolTips::copyPicture);
    // The menu takes no activation from the pop-up, but some platforms report it as if it did.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { m_menuOpen = true; });
    // While m_menuOpen is set, changeEvent does not treat a loss of activation as a reason to
    // close.
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_menuOpen = false; });
}

frmToolTips::~frmToolTips() = default;

// The image's cache key serves as the handle. It identifies the loaded image, not the file, so it
// is no lasting name for a picture.
QString frmToolTips::TipPicture() const
{
    return QString::number(m_picture.isNull() ? 0 : m_picture.cacheKey());
}

void frmToolTips::setTipPicture(const QString &path)
{
    m_picture = path.isEmpty() ? QImage() : loadContentPicture(path);
    // Errors are only recorded here and reported by onLoad. Clearing them first keeps the failure
    // of an earlier picture from being reported for this one.
    m_pictureErrorNumber = 0;
    m_pictureError.clear();
    if (!m_picture.isNull()) {
        // The same pixel format as m_surface, without an alpha channel.
        m_picture = m_picture.convertToFormat(QImage::Format_RGB32);
    } else if (!path.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        // A file that exists but gave no image counts as an invalid picture; otherwise it counts
        // as not found.
        if (QFileInfo(path).isFile()) {
            m_pictureErrorNumber = platform::errnum::InvalidPicture;
            m_pictureError = QStringLiteral("Η εικόνα «%1» δεν μπορεί να διαβαστεί.").arg(name);
        } else {
            m_pictureErrorNumber = platform::kErrorFileNotFound;
            m_pictureError = QStringLiteral("Η εικόνα «%1» δεν βρέθηκε.").arg(name);
        }
    }
}

void frmToolTips::onLoad()
{
    // The object outlives its unloading, so the flags of the previous comment are reset before
    // this one is shown.
    m_active = false;
    m_menuOpen = false;
    QPalette colours = palette();
    // Read at each load, so the pop-up follows the current tooltip colours. It must precede
    // ShowTip, because paintSurface takes its colours from this palette.
    colours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    setPalette(colours);
    setFont(m_font);
    if (m_style.reportPictureErrors && m_pictureErrorNumber != 0)
        platform::MessageService::show(
            platform::failureText(m_pictureError, m_pictureErrorNumber, QString()));
    if (!ShowTip())
        unload(); // nothing to show: the pop-up does not open
}

void frmToolTips::onUnload()
{
    // Hiding an open menu emits aboutToHide, which also clears m_menuOpen.
    m_menu->hide();
    m_active = false;
}

bool frmToolTips::ShowTip()
{
    const int tx = wholeTwipsPerPixel(platform::Geometry::twipsPerPixelX());
    const int ty = wholeTwipsPerPixel(platform::Geometry::twipsPerPixelY());

    // The screen the anchor is on, in twips.
    const QPoint anchorPixels(m_tipLeft / tx, m_tipTop / ty);
    // No screen is found when the anchor lies outside them all; the primary screen is used then,
    // and a nominal 800 by 600 area when there is none.
    QScreen *screen = QGuiApplication::screenAt(anchorPixels);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenPixels = screen ? screen->geometry() : QRect(0, 0, 800, 600);

    CommentTipLayout::Input input;
    input.text = m_tipText;
    input.picture = m_picture.size();
    input.tipLeft = m_tipLeft;
    input.tipTop = m_tipTop;
    // The layout's input is in twips: at 15 twips to the pixel, a screen 1920 pixels wide is
    // passed as 28800.
    input.screen = QRect(
        screenPixels.x() * tx, screenPixels.y() * ty, screenPixels.width() * tx, screenPixels.height() * ty);
    input.twipsPerPixelX = tx;
    input.twipsPerPixelY = ty;
    input.shadowOffset = m_style.shadowOffset;
    input.pictureAtLeftMargin = m_style.pictureAtLeftMargin;
    const QFontMetrics metrics(m_font);
    // The layout calls back to measure the text at a given wrapping width. The starting height of
    // 0 is no limit, since the bounding rectangle grows with the lines. The lambda refers to the
    // local metrics, so it is valid only during this call.
    m_layout = CommentTipLayout::compute(input, [&metrics](const QString &text, int wrapWidth) {
        return metrics.boundingRect(QRect(0, 0, wrapWidth, 0), Qt::AlignHCenter | Qt::TextWordWrap, text)
            .size();
    });

    // The menu offers only what this comment has.
    m_copyPicture->setVisible(m_layout.hasPicture);
    m_copyText->setVisible(m_layout.hasText);
    if (m_layout.empty) {
        // Without a surface, paintEvent draws nothing, so the previous comment cannot reappear.
        m_surface = QImage();
        platform::MessageService::show(QStringLiteral("ΔΕΝ υπάρχει ΟΥΤΕ εικόνα ΟΥΤΕ κείμενο"));
        return false;
    }

    // Painting needs the finished layout, which gives the image its size; the window then takes
    // that same size and the mask cuts it to the outline.
    paintSurface();
    setGeometry(QRect(m_layout.positionPixels(), m_layout.windowPixels()));
    setMask(m_layout.outline());
    update();
    return true;
}

void frmToolTips::paintSurface()
{
    m_surface = QImage(m_layout.windowPixels(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    m_surface.fill(palette().color(QPalette::Window));
    QPainter painter(&m_surface);
    if (m_layout.hasText) {
        painter.setFont(m_font);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(m_layout.text.toQRect(), Qt::AlignLeft | Qt::TextWordWrap, m_tipText);
    }
    if (m_layout.hasPicture)
        painter.drawImage(QPoint(m_layout.picture.left, m_layout.picture.top), m_picture);

    // A one-pixel frame along the edges of the body moved up and left.
    const QRect frame = m_layout.frame();
    // QRect's bottom() and right() are the last row and column inside it: a frame at left 0 with
    // width 100 has right 99. All four strips therefore lie within the frame.
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), kFrameColour);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), kFrameColour);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), kFrameColour);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), kFrameColour);

    // The shadow is drawn last and covers anything that reaches into its bands.
    for (const QRect &band : m_layout.shadowBand())
        painter.fillRect(band, kShadowColour);
}

void frmToolTips::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_surface);
}

void frmToolTips::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        unload();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void frmToolTips::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A release outside (the button was pressed inside and dragged out) does nothing.
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height())
        return;
    if (event->button() == Qt::RightButton) {
        // popup() returns at once, so the pop-up stays loaded behind the menu; any other button
        // falls through to the unload below.
        m_menu->popup(event->globalPosition().toPoint());
        return;
    }
    unload();
}

void frmToolTips::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isLoaded())
        return;
    // A loss of activation closes the pop-up only after it has once been active; otherwise an
    // activation change arriving while it is still opening could close it straight away.
    if (isActiveWindow())
        m_active = true;
    else if (m_active && !m_menuOpen)
        unload();
}

void frmToolTips::copyText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_tipText);
}

void frmToolTips::copyPicture()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Cleared first, so without a picture the clipboard ends up empty rather than keeping its old
    // content.
    clipboard->clear();
    if (!m_picture.isNull())
        clipboard->setImage(m_picture);
}
