#pragma once

#include "platform/ui/form.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// Where the full-screen view draws a picture of size `picture` in a client area of size `client`
// (pixels): scaled, proportions kept, to 97.5 % of the size that just fits, and centred. The scale
// is the smaller of the two ratios, kept in single precision as is its 97.5 %; the size and the
// place are truncated to whole pixels. An empty rectangle when either size is empty.
QRect fullPictureDestination(const QSize &client, const QSize &picture);

// The full-screen picture: one picture as large as the screen allows, on a black background. One
// instance in the program (Form::shared<frmMaxPhoto>()); any click or key closes it. The picture is
// drawn into the window's own image each time the window is shown or becomes active, and the
// window repaints from that image.
class frmMaxPhoto : public platform::Form
{
    Q_OBJECT
public:
    frmMaxPhoto();
    ~frmMaxPhoto() override;

    // `ThePicture`: loads the picture from the file (bounded; a missing or unreadable file gives
    // none). It does not load or show the window.
    void setThePicture(const QString &path);
    const QImage &picture() const { return m_picture; }

    // The background colour; setting it clears the window's image to that colour.
    void setBackColor(const QColor &colour);
    QColor backColor() const { return m_backColor; }

    // Draws the picture into the window's image at fullPictureDestination() of the client area,
    // then puts the default pointer back. Without a picture only the pointer is restored.
    void drawPicture();
    // The window's image (what it shows), and where the picture was last drawn.
    const QImage &canvas() const { return m_canvas; }
    QRect drawnAt() const { return m_drawnAt; }

protected:
    void onLoad() override;
    void onUnload() override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void clearCanvas();
    void paintPicture();

    QImage m_picture;
    QImage m_canvas;
    QColor m_backColor;
    QRect m_drawnAt;
};

// Opens the full-screen view on a picture file, as the viewers do: the hourglass, the picture, the
// background colour (the main viewer's viewers give black), then the window shown maximised without
// owner. The window puts the default pointer back once it has drawn.
void openFullPicture(const QString &path, const QColor &backColor = Qt::black);
