#pragma once

#include "platform/rtf/rtf_result.h"

#include <QByteArray>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace platform {

// Reads rich text (RTF) into a QTextDocument, the way the rich-edit box of the programs shows it:
// fonts with their character sets (Greek code page 1253 by default), \u escapes, colours ("no
// colour" reads as black), bold, italic, underline, strike-through, sizes, alignment, indents,
// spacing, tab stops, bulleted and numbered paragraphs, and PNG, JPEG and DIB pictures.
//
// Every visible character is one character of the document, and so is every line break and
// paragraph break and every picture (U+FFFC; one that cannot be shown becomes a grey placeholder
// of its size, which the result counts and says); bullets and list numbers are not characters. A
// picture keeps the bytes it was read from (rtf::kPictureBytesProperty), so that it is written
// back as it came. So a position in
// QTextDocument::toPlainText() is a cursor position and the position that hit-testing gives. The
// text's last paragraph mark ends its last paragraph and makes no empty one after it.
//
// Every character gets its font, size, weight, slant, underline, strike-through and colour set
// outright (12 points and black where the text names none). The document is left unmodified and
// without undo history.
//
// Input that does not start with "{\rtf" is read as plain text (UTF-8 when it is valid UTF-8 or
// starts with its byte-order mark, UTF-16 when it starts with its byte-order mark, otherwise code
// page 1253). Damaged input never crashes or hangs: the result names the fault and
// the document keeps what was read before it.
RtfResult readRtf(const QByteArray &rtf, QTextDocument &document, const RtfLimits &limits = {});

// The same for rich text kept as a string (a memo field). Rich text is 7-bit; should the string
// hold characters beyond ASCII, they are taken as the characters they are (as \uN with the usual
// one fallback character).
RtfResult readRtf(QStringView rtf, QTextDocument &document, const RtfLimits &limits = {});

// Inserts rich text at the cursor (replacing its selection) as one undo step; the cursor ends
// behind the inserted text. Paragraph formats apply to the paragraphs that the text ends; the
// last, unfinished paragraph joins the one at the cursor. Its pictures count against the limits
// together with those the document has.
RtfResult insertRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfLimits &limits = {});

// Whether readRtf reads the bytes as what they are: rich text, or text (with a byte-order mark, or
// with no control characters but those of text files). A word-processor document, a picture or
// UTF-16 without its byte-order mark is not; read anyway, it would show its bytes as letters.
bool readsAsText(const QByteArray &bytes);

} // namespace platform
