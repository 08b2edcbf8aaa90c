#pragma once

#include "platform/ui/form.h"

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

// The glossary picture pop-up `frmFoto`: the picture of the entry that the glossary window shows,
// at its own size, just below the window's photo button. It goes away at a click on the picture or
// as soon as another window becomes active. One instance, Form::shared<frmFoto>(); while it is
// shown, modGlobal::OpenWindowFlags[2] is true.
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
    // Loads the window owned by `owner` and shows the picture at its own size.
    void takePicture(const QImage &picture, QWidget *owner);

    QLabel *m_image = nullptr;
};
