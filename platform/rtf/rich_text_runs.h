#pragma once

#include <QColor>
#include <QList>

#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace platform {

// What the hot-word code reads of a text: the colour and boldness of each character, by position
// in QTextDocument::toPlainText() (a paragraph break counts one, and takes the format of the
// paragraph mark).

// The colour a character shows in: black when the format names none ("no colour").
QColor textColour(const QTextCharFormat &format);

// One stretch of characters of one colour and boldness.
struct RichTextRun
{
    int start = 0;
    int length = 0;
    QColor colour;
    bool bold = false;

    bool operator==(const RichTextRun &) const = default;
};

// The runs of the whole text in order; together they cover every position of the plain text.
QList<RichTextRun> richTextRuns(const QTextDocument &document);

// The colour of the character at a position; black outside the text.
QColor characterColour(const QTextDocument &document, int position);

// The one colour of the characters [start, start + length), or nothing when they differ or the
// span is empty or reaches outside the text.
std::optional<QColor> spanColour(const QTextDocument &document, int start, int length);

} // namespace platform
