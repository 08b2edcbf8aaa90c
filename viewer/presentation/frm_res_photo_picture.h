#pragma once

#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QPoint>
#include <QSize>

#include <functional>

class QMimeData;
class QTextEdit;

namespace platform {
class Form;
}

// Dragging a resource's picture out of a viewer. The data offered is the picture as a bitmap and
// the only effect allowed is copy, so a drop never takes the picture away from the viewer; the
// drawing board accepts it. Tests replace the system's drag loop with a handler.
class PictureDrag
{
public:
    // The data of a drag of this picture: the bitmap alone.
    static QMimeData *mimeFor(const QImage &picture);
    // The effects a picture drag allows.
    static Qt::DropActions allowedActions() { return Qt::CopyAction; }

    // Runs the drag from `source`; the drag takes the data. Returns the effect the target chose.
    static Qt::DropAction run(QWidget *source, QMimeData *data, Qt::DropActions allowed);

    using Handler
        = std::function<Qt::DropAction(QWidget *source, const QMimeData &data, Qt::DropActions allowed)>;
    static void setHandler(Handler handler);
};

// Takes the drags of a test: each runs the handler in place of the system's drag loop.
class ScopedPictureDragHandler
{
public:
    explicit ScopedPictureDragHandler(PictureDrag::Handler handler)
    {
        PictureDrag::setHandler(std::move(handler));
    }
    ~ScopedPictureDragHandler() { PictureDrag::setHandler(nullptr); }
    ScopedPictureDragHandler(const ScopedPictureDragHandler &) = delete;
    ScopedPictureDragHandler &operator=(const ScopedPictureDragHandler &) = delete;
};

// The picture of the picture and mixed viewers: shown at its natural size (one screen pixel per
// picture pixel, never stretched). A double-click asks for the full-screen view; moving the mouse
// with the left button held drags the picture out as a bitmap, copy only.
class ViewerPicture : public QLabel
{
    Q_OBJECT
public:
    explicit ViewerPicture(QWidget *parent = nullptr);

    // Shows the picture and takes its size; a null picture empties the control, which then keeps
    // `emptySize`.
    void setPicture(const QImage &picture, const QSize &emptySize);
    const QImage &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QPoint m_pressAt;
    bool m_pressed = false;
};

// What the viewers share of their layout.
namespace viewerlayout {

// The window frame around a viewer's client area: its sub-window's frame when it is an MDI child,
// its frame when it is a shown top-level window, nothing otherwise.
QMargins frameMargins(const platform::Form &form);

// Sets the outer size (frame included) of a viewer, its client area becoming the size less the
// frame.
void setOuterSize(platform::Form &form, const QSize &outer);

// Keeps a legend under its picture while the client area (of the given height) has room for both;
// in a shorter client area the legend stays whole at the foot, over the picture's lower part.
void keepLegendInView(QWidget &legend, const QWidget &picture, int clientHeight);

// Lays out a legend's whole text as the viewers do: a left indent (in twips) on every paragraph,
// left-aligned when asked, and the caret at 0 with nothing selected.
void indentWholeText(QTextEdit &box, int leftIndentTwips, bool alignLeft);

} // namespace viewerlayout
