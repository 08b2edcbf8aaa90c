#pragma once

#include "platform/rtf/rtf_result.h"

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace platform {

// Writes rich text (RTF) for what readRtf reads: 7-bit text in code page 1253, Greek as \'xx and
// characters beyond 1253 as \uN?, a font table (character set 161), a colour table whose first
// entry is "no colour", character and paragraph formats, bulleted and numbered paragraphs (each
// list numbered from 1, as paragraph numbering and as a list of the list table, so that readers of
// either and word processors that read both show it), and pictures: each with the JPEG, PNG or bitmap bytes
// it was read or inserted with (rtf::kPictureBytesProperty), any other as PNG. readRtf gives back the same
// text and formats.
//
// `written`, when given, receives what the text asks of the reader, for unreadableWhenWritten.
struct RtfWritten
{
    qint64 bytes = 0;
    // Pictures as the reader counts them (each at least 4096 pixels), all together and the largest.
    qint64 picturePixels = 0;
    qint64 pictureBytes = 0;
    qint64 largestPicturePixels = 0;
    qint64 largestPictureBytes = 0;
};
QByteArray writeRtf(const QTextDocument &document, RtfWritten *written = nullptr);

// Why a text so written would not read back whole within the limits (a sentence in Greek that
// starts by saying it was not saved), or an empty string when it would. Insertions keep texts
// within them; this keeps a save from ever writing one that its program cannot open again.
QString unreadableWhenWritten(const RtfWritten &written, const RtfLimits &limits = {});

// The cursor's selection, for the clipboard and for inserting elsewhere: a selection that ends
// after a paragraph mark reads back ending with that paragraph break. No selection writes an empty
// text.
QByteArray writeRtf(const QTextCursor &selection);

} // namespace platform
