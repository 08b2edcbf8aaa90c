#include "viewer/editing/notebook_text_box.h"

#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_result.h"
#include "platform/rtf/rtf_writer.h"
#include "viewer/editing/notebook_text.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

namespace {

QByteArray richTextOf(const QMimeData *source)
{
    for (const QString &format : NotesBox::richTextFormats()) {
        if (source->hasFormat(format))
            return source->data(format);
    }
    return QByteArray();
}

bool offersPicture(const QMimeData *source)
{
    return source && source->hasImage();
}

} // namespace

NotesBox::NotesBox(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("notes"));
    setAcceptRichText(true);
}

const QStringList &NotesBox::richTextFormats()
{
    static const QStringList formats { QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
        QStringLiteral("text/richtext") };
    return formats;
}

bool NotesBox::canInsertFromMimeData(const QMimeData *source) const
{
    return offersPicture(source) || !richTextOf(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

void NotesBox::insertFromMimeData(const QMimeData *source)
{
    if (!source)
        return;
    const QByteArray rich = richTextOf(source);
    QTextCursor cursor = textCursor();
    if (!rich.isEmpty()) {
        cursor.beginEditBlock();
        const int start = cursor.selectionStart();
        platform::insertRtf(rich, cursor);
        platform::rtf::markHangingBullets(*document(), start, cursor.position());
        cursor.endEditBlock();
    } else if (offersPicture(source) && !source->hasText() && !source->hasHtml()) {
        const QImage picture = qvariant_cast<QImage>(source->imageData());
        if (picture.isNull())
            return;
        cursor.beginEditBlock();
        NotebookText::insertPicture(cursor, picture);
        cursor.endEditBlock();
    } else {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *NotesBox::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    if (data && cursor.hasSelection())
        data->setData(richTextFormats().first(), platform::writeRtf(cursor));
    return data;
}

void NotesBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (offersPicture(event->mimeData()) && event->proposedAction() != Qt::IgnoreAction)
        event->acceptProposedAction();
    else
        event->ignore();
}

void NotesBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (offersPicture(event->mimeData()) && event->proposedAction() != Qt::IgnoreAction)
        event->acceptProposedAction();
    else
        event->ignore();
}

void NotesBox::dropEvent(QDropEvent *event)
{
    if (event->dropAction() == Qt::IgnoreAction || !offersPicture(event->mimeData())) {
        event->ignore();
        return;
    }
    const QImage picture = qvariant_cast<QImage>(event->mimeData()->imageData());
    if (picture.isNull()) {
        event->ignore();
        return;
    }
    setFocus();
    // At the insertion point, not where the pointer let go.
    QTextCursor cursor = textCursor();
    NotebookText::insertPicture(cursor, picture);
    setTextCursor(cursor);
    event->acceptProposedAction();
    emit pictureDropped();
}

void NotesBox::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    platform::rtf::paintHangingBullets(painter, *document(), QRectF(event->rect().translated(scrolled)),
        1.0 / platform::rtf::kTwipsPerUnit, palette().color(QPalette::Text));
}
