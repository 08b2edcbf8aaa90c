/*
 * Shows a picture at its natural size, lets it be dragged out as a bitmap, and does the frame and
 * legend arithmetic for the viewers around it. A left press records a start point, and a move far
 * enough from it builds the drag data and runs the drag, through either the installed handler or
 * the system's loop. The layout helpers keep no state and work on the widgets passed to them.
 */
#include "viewer/presentation/frm_res_photo_picture.h"

#include "platform/rtf/rtf_result.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QDrag>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace {

// Built on first use and empty until a handler is set; an empty one means the system's drag loop
// runs.
PictureDrag::Handler &dragHandler()
{
    static PictureDrag::Handler handler;
    return handler;
}

} // namespace

QMimeData *PictureDrag::mimeFor(const QImage &picture)
{
    auto *data = new QMimeData;
    data->setImageData(picture);
    return data;
}

Qt::DropAction PictureDrag::run(QWidget *source, QMimeData *data, Qt::DropActions allowed)
{
    if (dragHandler()) {
        // The handler only borrows the data, so it is freed here on return; in the other branch
        // QDrag takes it over. Either way the caller must not use it afterwards.
        std::unique_ptr<QMimeData> owned(data);
        return dragHandler()(source, *owned, allowed);
    }
    // The system's default drag pointers are used.
    QDrag drag(source);
    drag.setMimeData(data);
    return drag.exec(allowed, Qt::CopyAction);
}

void PictureDrag::setHandler(Handler handler)
{
    dragHandler() = std::move(handler);
}

ViewerPicture::ViewerPicture(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
}

void ViewerPicture::setPicture(const QImage &picture, const QSize &emptySize)
{
    m_picture = picture;
    if (picture.isNull()) {
        clear();
        resize(emptySize);
        return;
    }
    setPixmap(QPixmap::fromImage(picture));
    resize(picture.size());
}

void ViewerPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressAt = event->position().toPoint();
    }
    QLabel::mousePressEvent(event);
}

void ViewerPicture::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    // The button state is checked as well as the flag, since a release may have gone to another
    // widget.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) || m_picture.isNull())
        return;
    // A jitter of the hand during a double-click is not a drag.
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag, which blocks until the drop and may swallow the release; a later
    // move would otherwise start a second drag.
    m_pressed = false;
    PictureDrag::run(this, PictureDrag::mimeFor(m_picture), PictureDrag::allowedActions());
}

void ViewerPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // A release over the picture does nothing more.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
}

void ViewerPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

namespace viewerlayout {

QMargins frameMargins(const platform::Form &form)
{
    if (const QWidget *sub = form.subWindow())
        return sub->contentsMargins();
    if (form.isWindow() && form.isVisible()) {
        const QRect frame = form.frameGeometry();
        const QRect inner = form.geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom());
    }
    return QMargins();
}

void setOuterSize(platform::Form &form, const QSize &outer)
{
    const QMargins frame = frameMargins(form);
    // An outer 400 x 300 with margins 8, 31, 8, 8 leaves a client of 384 x 261; a frame larger
    // than the outer size gives 0.
    const QSize client(qMax(0, outer.width() - frame.left() - frame.right()),
        qMax(0, outer.height() - frame.top() - frame.bottom()));
    // The client area is sized at once, so that what follows reads the new size even before the
    // frame has laid itself out.
    form.resize(client);
    if (QWidget *sub = form.subWindow())
        sub->resize(outer);
}

void keepLegendInView(QWidget &legend, const QWidget &picture, int clientHeight)
{
    const int underPicture = picture.y() + picture.height();
    // With a picture ending at 300, a legend 80 high and a client of 350, the top is 270, covering
    // 30 pixels of picture. A client shorter than the legend gives 0, so its start stays visible.
    const int top = qMax(0, qMin(underPicture, clientHeight - legend.height()));
    if (legend.y() != top)
        legend.move(legend.x(), top);
    if (top < underPicture)
        legend.raise();
}

void indentWholeText(QTextEdit &box, int leftIndentTwips, bool alignLeft)
{
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLeftMargin(leftIndentTwips / platform::rtf::kTwipsPerUnit);
    if (alignLeft)
        format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    // Merging changes only the properties set above; the paragraphs' other formatting stays.
    cursor.mergeBlockFormat(format);
    cursor.setPosition(0);
    box.setTextCursor(cursor);
}

} // namespace viewerlayout
