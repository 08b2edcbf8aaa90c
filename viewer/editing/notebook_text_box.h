#pragma once

#include <QTextEdit>

// The notebook's rich-text box `notes`. Besides plain and HTML text it pastes rich text (RTF) and
// pictures from the clipboard, copies its selection as rich text as well, and takes only pictures
// when something is dropped on it: a dropped picture goes in at the insertion point. It draws the
// bullets of paragraphs whose first line hangs (see platform/rtf/hanging_bullets.h).
class NotesBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit NotesBox(QWidget *parent = nullptr);

    // The clipboard formats of rich text.
    static const QStringList &richTextFormats();

signals:
    // A picture was dropped and inserted.
    void pictureDropped();

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Bullets of hanging paragraphs stand at the first line's indent, as word processors show them.
    void paintEvent(QPaintEvent *event) override;
};
