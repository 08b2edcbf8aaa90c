#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QImage>
#include <QPrinter> // the common dialog hands printers over
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTextEdit;

namespace editorui {
class EditorToolbar;
}

// The modal dialog in which the author writes a new comment for the hot phrase chosen in the text
// source editor, with a picture if wanted. `relate` stores it all or nothing: the Comments row, the
// picture copied into the database's Photos folder as "C" + the comment's id in seven digits + the
// chosen file's extension (C0000007.JPG), and the link row of the phrase (RelCommentResource); then
// it colours the phrase blue in the text editor, which stores it with its next save. A failure keeps
// the dialog open with what the author typed, and says why.
class frmComments : public platform::Form
{
    Q_OBJECT
public:
    frmComments();
    ~frmComments() override;

    // The phrase, without blanks at either end; set by the opener before the dialog is shown.
    QString ExactPhrase;

    QPlainTextEdit *Text1() const { return m_phrase; }
    QTextEdit *Text2() const { return m_explanation; }
    QWidget *Picture1() const { return m_frame; }
    QLabel *Image1() const { return m_image; }
    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }
    platform::CommonDialog CMDlgS;

    // The picture file chosen with `change`; empty when none is chosen.
    const QString &chosenPicture() const { return m_chosenPicture; }
    // The comment written by the last `relate`; 0 before.

protected:
    void onLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void runCommand(const QString &key);
    void changePicture();
    void deletePicture();
    void relate();
    bool SaveComment();
    void FitPicture();
    void layOut();

    editorui::EditorToolbar *m_toolbar = nullptr;
    QPlainTextEdit *m_phrase = nullptr;
    QTextEdit *m_explanation = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QWidget *m_frame = nullptr;
    QLabel *m_image = nullptr;
    QImage m_picture;
    QString m_chosenPicture;
    qint32 m_newCommentId = 0;
};
