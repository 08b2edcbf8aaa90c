#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

namespace platform {

// Writes rich text (RTF) for what readRtf reads: 7-bit text in code page 1253, Greek as \'xx and
// characters beyond 1253 as \uN?, a font table (character set 161), a colour table whose first
// entry is "no colour", character and paragraph formats, bulleted and numbered paragraphs, and
// pictures as PNG. readRtf gives back the same text and formats.
QByteArray writeRtf(const QTextDocument &document);

// The cursor's selection, for the clipboard and for inserting elsewhere: a selection that ends
// after a paragraph mark reads back ending with that paragraph break. No selection writes an empty
// text.
QByteArray writeRtf(const QTextCursor &selection);

} // namespace platform
