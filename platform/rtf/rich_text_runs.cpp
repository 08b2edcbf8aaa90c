/*
 * Reads colour and boldness out of a document by position in its plain text, without changing it.
 * Qt keeps the characters of a paragraph in fragments and the format of its closing mark in the
 * block, so each lookup handles the two apart. richTextRuns joins what forEachStretch hands it,
 * while characterColour and spanColour start at the block they need. All leave out the document's
 * last mark, which characterCount() includes.
 */
#include "platform/rtf/rich_text_runs.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

namespace platform {

namespace {

// A format that names no weight counts as not bold.
bool isBold(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
}

// Calls visit(start, length, format) for each stretch of the plain text, paragraph marks included
// (except the document's last, which is not part of its text), in order.
template <typename Visit> void forEachStretch(const QTextDocument &document, Visit visit)
{
    const int textLength = document.characterCount() - 1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!visit(fragment.position(), fragment.length(), fragment.charFormat()))
                return;
        }
        // A block's length includes its mark. For "ab", a break and "cd", the marks are at 2 and 5
        // and textLength is 5, so the second is left out. An empty paragraph has no fragments and
        // gives its mark alone.
        const int mark = block.position() + block.length() - 1;
        if (mark < textLength && !visit(mark, 1, block.charFormat()))
            return;
    }
}

} // namespace

QColor textColour(const QTextCharFormat &format)
{
    const QBrush brush = format.foreground();
    if (brush.style() == Qt::NoBrush)
        return QColor(Qt::black);
    // Going through rgb() drops transparency and the colour's original notation, so that equal
    // shades compare equal.
    return QColor(brush.color().rgb());
}

QList<RichTextRun> richTextRuns(const QTextDocument &document)
{
    QList<RichTextRun> runs;
    forEachStretch(document, [&runs](int start, int length, const QTextCharFormat &format) {
        const QColor colour = textColour(format);
        const bool bold = isBold(format);
        // Fragments that differ in something else, such as italics, are joined: a red "ab" and its
        // red mark make one run of length 3.
        if (!runs.isEmpty() && runs.back().colour == colour && runs.back().bold == bold
            && runs.back().start + runs.back().length == start) {
            runs.back().length += length;
        } else {
            runs.append(RichTextRun { start, length, colour, bold });
        }
        return true;
    });
    return runs;
}

QColor characterColour(const QTextDocument &document, int position)
{
    if (position < 0 || position >= document.characterCount() - 1)
        return QColor(Qt::black);
    const QTextBlock block = document.findBlock(position);
    // Tested before the fragments, as none of them holds the mark.
    if (position == block.position() + block.length() - 1)
        return textColour(block.charFormat());
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return textColour(fragment.charFormat());
    }
    return QColor(Qt::black);
}

std::optional<QColor> spanColour(const QTextDocument &document, int start, int length)
{
    const int end = start + length;
    if (length <= 0 || start < 0 || end > document.characterCount() - 1)
        return std::nullopt;
    std::optional<QColor> colour;
    bool mixed = false;
    QTextBlock block = document.findBlock(start);
    for (; block.isValid() && block.position() < end && !mixed; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd() && !mixed; ++it) {
            const QTextFragment fragment = it.fragment();
            // Only fragments that overlap [start, end) count; one that ends exactly at start does
            // not.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const QColor here = textColour(fragment.charFormat());
            // Comparing with the colour just before is enough, since both loops stop at the first
            // difference.
            mixed = colour && *colour != here;
            colour = here;
        }
        const int mark = block.position() + block.length() - 1;
        if (mark >= start && mark < end && !mixed) {
            const QColor here = textColour(block.charFormat());
            mixed = colour && *colour != here;
            colour = here;
        }
    }
    if (mixed)
        return std::nullopt;
    return colour;
}

} // namespace platform
