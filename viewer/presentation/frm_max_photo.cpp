/*
 * Scales one picture file onto an off-screen canvas the size of the window, and repaints the
 * window by copying that canvas. The opener stores the picture and the background colour first,
 * then loads and shows the window; the show and activation events do the drawing and put back the
 * pointer that the opener set to busy. Resizing rebuilds the canvas, and a key or mouse press
 * unloads the window, which drops the images.
 */
#include "viewer/presentation/frm_max_photo.h"

#include "platform/ui/busy_pointer.h"
#include "viewer/shell/viewer_contract.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The window's colour as laid out; the openers set black before showing it.
const QColor kDesignBackColor(0, 128, 128);

} // namespace

QRect fullPictureDestination(const QSize &client, const QSize &picture)
{
    if (client.isEmpty() || picture.isEmpty())
        return QRect();
    const double widthRatio = double(client.width()) / picture.width();
    const double heightRatio = double(client.height()) / picture.height();
    // The smaller ratio makes both sides fit. A 400x400 picture in a 1024x768 client has ratios
    // 2.56 and 1.92; 1.92 * 0.975 is 1.872, so each side becomes 748 and the place is (138, 10).
    float scale = float(heightRatio < widthRatio ? heightRatio : widthRatio);
    scale = float(double(scale) * 0.975);
    const int width = int(std::trunc(picture.width() * double(scale)));
    const int height = int(std::trunc(picture.height() * double(scale)));
    const int left = int(std::trunc((client.width() - width) / 2.0));
    const int top = int(std::trunc((client.height() - height) / 2.0));
    return QRect(left, top, width, height);
}

frmMaxPhoto::frmMaxPhoto()
    : m_backColor(kDesignBackColor)
{
    setObjectName(QStringLiteral("frmMaxPhoto"));
    // No title bar or buttons, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Ορμελίνα"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before painting, so paintEvent has to cover the whole
    // window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

frmMaxPhoto::~frmMaxPhoto() = default;

void frmMaxPhoto::setThePicture(const QString &path)
{
    m_picture = loadContentPicture(path);
}

void frmMaxPhoto::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    clearCanvas();
}

void frmMaxPhoto::clearCanvas()
{
    // An invalid rectangle records that nothing is drawn on the fresh canvas; resizeEvent relies
    // on this.
    m_drawnAt = QRect();
    if (!isLoaded()) {
        m_canvas = QImage();
        return;
    }
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(m_backColor);
    update();
}

void frmMaxPhoto::paintPicture()
{
    if (!isLoaded() || m_picture.isNull())
        return;
    const QRect destination = fullPictureDestination(size(), m_picture.size());
    // A very flat picture can truncate to no height: 2000x1 in a 1024-pixel-wide client scales by
    // about 0.499, giving height 0.
    if (destination.isEmpty())
        return;
    // A plain stretching copy: no smoothing.
    QPainter painter(&m_canvas);
    painter.drawImage(destination, m_picture);
    m_drawnAt = destination;
    update();
}

void frmMaxPhoto::drawPicture()
{
    if (isLoaded() && m_canvas.size() != size())
        clearCanvas();
    paintPicture();
    platform::ScreenPointer::setBusy(false);
}

void frmMaxPhoto::onLoad()
{
    clearCanvas();
}

void frmMaxPhoto::onUnload()
{
    m_picture = QImage();
    m_canvas = QImage();
    m_drawnAt = QRect();
    m_backColor = kDesignBackColor;
}

bool frmMaxPhoto::event(QEvent *event)
{
    const bool handled = platform::Form::event(event);
    if (event->type() == QEvent::WindowActivate && isLoaded())
        drawPicture();
    return handled;
}

void frmMaxPhoto::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // Drawn at once as well, so that the pointer comes back even where the window is never
    // reported active.
    drawPicture();
}

void frmMaxPhoto::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    if (!isLoaded() || m_canvas.size() == size())
        return;
    // Maximising may follow the first drawing; the picture then goes to its place in the new size.
    const bool drawn = m_drawnAt.isValid();
    // clearCanvas resets m_drawnAt, so whether a picture was drawn has to be read before this
    // call.
    clearCanvas();
    if (drawn)
        paintPicture();
}

void frmMaxPhoto::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    if (m_canvas.isNull())
        painter.fillRect(rect(), m_backColor);
    else
        painter.drawImage(0, 0, m_canvas);
}

void frmMaxPhoto::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    unload();
}

void frmMaxPhoto::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    unload();
}

void openFullPicture(const QString &path, const QColor &backColor)
{
    platform::ScreenPointer::setBusy(true);
    frmMaxPhoto &window = platform::Form::shared<frmMaxPhoto>();
    window.setThePicture(path);
    // This follows setThePicture because on a loaded window it also wipes the previous picture,
    // which may have covered a larger area than the new one.
    window.setBackColor(backColor);
    window.load();
    // Read before showing. A window that is already visible and active may get no show or
    // activation event, so the direct call below draws the new picture and releases the busy
    // pointer.
    const bool wasShown = window.isVisible();
    window.showMaximized();
    window.activateWindow();
    if (wasShown)
        window.drawPicture();
}
