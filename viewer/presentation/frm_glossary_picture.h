#pragma once

#include "platform/ui/form.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;

// Where the glossary picture pop-up opens, in twips: its top edge level with the bottom of the
// photo button, centred under it, then moved back onto the screen (its bottom kept 450 twips above
// the screen's bottom edge, and never beyond the left or top edge). `glossaryTopLeft` is the
// glossary window's outer top-left, `button` the photo button in the window, `screen` the screen's
// size.
QPoint glossaryPicturePosition(
    const QPoint &glossaryTopLeft, const QRect &button, const QSize &popup, const QSize &screen);

// The size the pop-up shows a picture at: its own size, or, for a picture larger than `room` (the
// screen's work area less the window's frame), the largest size with its proportions that fits
// there. It never grows.
QSize glossaryPictureShownSize(const QSize &picture, const QSize &room);

// The glossary picture pop-up `frmFoto`: the picture of the entry that the glossary window shows,
// at its own size, just below the window's photo button. A picture larger than the screen's work area
// is shown smaller, so that the whole window, its frame and close box stay on the screen. It goes away at a
// click on the picture or as soon as another window becomes active. One instance, Form::shared<frmFoto>();
// while it is shown, modGlobal::OpenWindowFlags[2] is true.
class frmFoto : public platform::Form
{
    Q_OBJECT
public:
    frmFoto();

    // Opens the pop-up with the picture file under the glossary window's photo button (`button` in
    // the glossary window's own pixels), owned by the glossary window. A file that is missing or
    // is no readable picture opens nothing: the student is told, and false is returned.
    bool ShowPicture(const QString &path, QWidget *glossary, const QRect &button);
    // Opens the pop-up with the picture file in the middle of its owner (of the screen without
    // one). A file that is missing or is no readable picture opens nothing: the student is told the
    // error number and its description, and false is returned.
    bool ShowPictureCentred(const QString &path, QWidget *owner);

    QLabel *Image1() const { return m_image; }

signals:
    // The student clicked the picture; the pop-up has closed.
    void pictureClicked();

protected:
    void onUnload() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Loads the window owned by `owner` and shows the picture at its own size, or smaller to fit the
    // room (glossaryPictureShownSize); the size it is shown at.
    QSize takePicture(const QImage &picture, QWidget *owner, const QSize &room);
    // The frame that the window system puts around the pop-up: its own once shown, else its owner's.
    QMargins expectedFrame(const QWidget *owner) const;
    // Shows the pop-up with its frame's top-left at `topLeft`, moved as far as it needs to stand wholly
    // inside the work area.
    void showInside(const QPoint &topLeft, const QRect &workArea, const QMargins &frame);

    QLabel *m_image = nullptr;
};
