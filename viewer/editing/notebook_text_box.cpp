/*
 * Brings rich text and pictures into the notes box, adds RTF to what it copies, and paints hanging
 * bullets over its text. A paste tries rich text first, then a picture that comes without text or
 * HTML, then Qt's own handling. Drops don't go through the paste path, but both share
 * insertOfferedPicture, which reports a refusal through a reason string. Both ways edit through a
 * copy of the box's cursor and hand it back with setTextCursor on success.
 */
#include "viewer/editing/notebook_text_box.h"

#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_result.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"
#include "viewer/editing/notebook_editor.h"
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
    // The first format present wins, even when its data turns out empty. An empty result tells the
    // callers that there is no rich text.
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

// The picture that the data offers; with the JPEG it is when the data has one, which is then kept.
QImage offeredPicture(const QMimeData *source, QByteArray &original)
{
    const QString jpeg = QStringLiteral("image/jpeg");
    if (source->hasFormat(jpeg)) {
        const QByteArray bytes = source->data(jpeg);
        const QImage picture = platform::readPictureData(bytes);
        // JPEG bytes that cannot be read leave `original` empty and fall through to the decoded
        // image below.
        if (!picture.isNull()) {
            original = bytes;
            return picture;
        }
    }
    return qvariant_cast<QImage>(source->imageData());
}

void warn(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
}

// Inserts the picture that the data offers at the cursor. False when there is none, or when it
// cannot go in: then why says so.
bool insertOfferedPicture(const QMimeData *source, QTextCursor &cursor, QString &why)
{
    QByteArray original;
    const QImage picture = offeredPicture(source, original);
    // The null test comes first, so data without a usable picture leaves `why` empty; the callers
    // then stay silent instead of showing an empty message.
    return !picture.isNull() && NotebookText::insertPicture(cursor, picture, original, &why);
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
    // Order matters: richTextOf reads the formats in this order, and createMimeDataFromSelection
    // writes under the first one.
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
        // One edit block makes the insertion and the bullet marking a single undo step.
        cursor.beginEditBlock();
        // Taken before the insertion moves the cursor. If the paste starts at 10 and leaves the
        // cursor at 40, markHangingBullets gets the range 10 to 40.
        const int start = cursor.selectionStart();
        const platform::RtfResult result = platform::insertRtf(rich, cursor);
        platform::rtf::markHangingBullets(*document(), start, cursor.position());
        cursor.endEditBlock();
        if (result.droppedPictures() > 0)
            warn(result.pictureMessage);
    } else if (offersPicture(source) && !source->hasText() && !source->hasHtml()) {
        // Data that also carries text or HTML goes to Qt below instead, so copied text that comes
        // with a picture of itself is pasted as text.
        QString why;
        cursor.beginEditBlock();
        const bool inserted = insertOfferedPicture(source, cursor, why);
        // Closed on failure too, and before a message can open, so no edit block stays open while
        // the message shows.
        cursor.endEditBlock();
        if (!inserted) {
            if (!why.isEmpty())
                warn(why);
            return;
        }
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
    // QTextEdit's own handler is not called, so dragged text is refused here.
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
    // This handler decides alone as well: the base class would insert dropped text.
    if (event->dropAction() == Qt::IgnoreAction || !offersPicture(event->mimeData())) {
        event->ignore();
        return;
    }
    // At the insertion point, not where the pointer let go.
    QTextCursor cursor = textCursor();
    QString why;
    if (!insertOfferedPicture(event->mimeData(), cursor, why)) {
        event->ignore();
        if (!why.isEmpty())
            warn(why);
        return;
    }
    setFocus();
    setTextCursor(cursor);
    event->acceptProposedAction();
    // Emitted last, when the picture is in and the box has its new cursor.
    emit pictureDropped();
}

void NotesBox::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // Bullets are placed in document coordinates, while the painter works in the viewport's.
    // Scrolled down by 100, viewport y 20 is document y 120: the painter moves by -100 and the
    // exposed rectangle by +100.
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    platform::rtf::paintHangingBullets(painter, *document(), QRectF(event->rect().translated(scrolled)),
        1.0 / platform::rtf::kTwipsPerUnit, palette().color(QPalette::Text));
}
