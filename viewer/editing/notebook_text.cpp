/*
 * Reads and changes the formats of a text box's selection through Qt's text cursors. The selection
 * readers gather values into an Agreement, which yields nothing when they differ; the writers
 * merge a format holding just the changed properties, or rewrite paragraph by paragraph inside one
 * edit block, so that one undo takes it all back. Qt keeps a left margin and a first line relative
 * to it, so paragraphIndents and writeIndents convert both ways. List paragraphs keep that
 * first-line offset in kListFirstLineIndentProperty, and code that changes list membership must
 * move it across.
 */
#include "viewer/editing/notebook_text.h"

#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_pictures.h"
#include "platform/rtf/rtf_result.h"
#include "platform/ui/geometry.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace NotebookText {

namespace {

using platform::rtf::kListFirstLineIndentProperty;
using platform::rtf::kTwipsPerUnit;

int toTwips(double units)
{
    return int(std::lround(units * kTwipsPerUnit));
}

double toUnits(int twips)
{
    return twips / kTwipsPerUnit;
}

bool hasStyle(const QTextCharFormat &format, CharacterStyle style)
{
    switch (style) {
    case CharacterStyle::Bold:
        // Semi-bold and heavier weights read as bold, although setSelectionStyle writes Bold or
        // Normal.
        return format.fontWeight() >= QFont::DemiBold;
    case CharacterStyle::Italic:
        return format.fontItalic();
    case CharacterStyle::Underline:
        return format.fontUnderline();
    }
    return false;
}

// One value when all agree, none when they differ (or when there are none).
class Agreement
{
public:
    // Values are kept as int so that one class serves both flags and alignment numbers. Once
    // mixed, it stays mixed.
    template <typename T> void add(const T &value)
    {
        if (!m_seen) {
            m_value = int(value);
            m_seen = true;
        } else if (m_value != int(value)) {
            m_mixed = true;
        }
    }
    bool seen() const { return m_seen; }
    std::optional<int> value() const
    {
        if (!m_seen || m_mixed)
            return std::nullopt;
        return m_value;
    }

private:
    int m_value = 0;
    bool m_seen = false;
    bool m_mixed = false;
};

// The block numbers of the selected paragraphs, first to last.
QList<int> selectedBlockNumbers(const QTextDocument &document, const QTextCursor &cursor)
{
    const int first = document.findBlock(cursor.selectionStart()).blockNumber();
    // An end at the very start of a paragraph takes that paragraph in: with "Hello" above "World",
    // a selection from 0 to 6 gives blocks 0 and 1. Without a selection both ends are the caret,
    // which gives its one block.
    const int last = document.findBlock(cursor.selectionEnd()).blockNumber();
    QList<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers << number;
    return numbers;
}

int alignmentOf(const QTextBlockFormat &format)
{
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return kAlignCenter;
    if (alignment & Qt::AlignJustify)
        return kAlignJustify;
    if (alignment & Qt::AlignRight)
        return kAlignRight;
    return kAlignLeft;
}

// The first-line offset of a paragraph in twips (negative when the first line hangs out to the
// left); a bulleted paragraph keeps it beside its format so that the bullet can hang.
int firstLineTwips(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (block.textList())
        return format.intProperty(kListFirstLineIndentProperty);
    return toTwips(format.textIndent());
}

void writeIndents(const QTextBlock &block, const ParagraphIndents &indents)
{
    // Starts from the block's own format because setBlockFormat replaces the whole of it; the copy
    // carries alignment, tab stops and list membership over.
    QTextBlockFormat format = block.blockFormat();
    const int firstLine = -indents.hanging;
    format.setLeftMargin(toUnits(indents.left + indents.hanging));
    format.setRightMargin(toUnits(indents.right));
    // The offset is stored in one place and reset in the other, matching where firstLineTwips
    // looks for it.
    if (block.textList()) {
        format.setTextIndent(0);
        format.setProperty(kListFirstLineIndentProperty, firstLine);
    } else {
        format.setTextIndent(toUnits(firstLine));
        format.clearProperty(kListFirstLineIndentProperty);
    }
    QTextCursor(block).setBlockFormat(format);
}

// The box draws the bullets of hanging paragraphs itself, at the first line's indent.
void markSelectedBullets(QTextDocument &document, const QList<int> &numbers)
{
    if (numbers.isEmpty())
        return;
    platform::rtf::markHangingBullets(document, document.findBlockByNumber(numbers.first()).position(),
        document.findBlockByNumber(numbers.last()).position());
}

// The change alters one field, but the full set is written back, because Qt's left margin depends
// on both left and hanging. Setting left to 0 on a paragraph that hangs by 360 gives a margin of
// 360 and a first line at -360.
template <typename Change> void changeIndents(QTextEdit &box, Change change)
{
    QTextCursor cursor = box.textCursor();
    QTextDocument *document = box.document();
    cursor.beginEditBlock();
    const QList<int> numbers = selectedBlockNumbers(*document, cursor);
    for (const int number : numbers) {
        const QTextBlock block = document->findBlockByNumber(number);
        ParagraphIndents indents = paragraphIndents(block);
        change(indents);
        writeIndents(block, indents);
    }
    markSelectedBullets(*document, numbers);
    cursor.endEditBlock();
}

void addBullet(const QTextBlock &block)
{
    // The bullet stands where the first line started; a paragraph whose lines do not hang gets the
    // gap after the bullet as its hanging indent, so that the text stands clear of the bullet.
    ParagraphIndents indents = paragraphIndents(block);
    if (indents.hanging <= 0)
        indents.hanging = kBulletGapTwips;
    QTextBlockFormat format = block.blockFormat();
    // For a paragraph with no indents, hanging is now 360: the margin becomes 360 twips and the
    // offset -360, so the bullet stands at 0 and the text at 360.
    format.setLeftMargin(toUnits(indents.left + indents.hanging));
    format.setProperty(kListFirstLineIndentProperty, -indents.hanging);
    format.setTextIndent(0);
    QTextCursor cursor(block);
    // Must come before the paragraph joins a list: this format was copied while it had none, so
    // setting it later would take the paragraph out again.
    cursor.setBlockFormat(format);
    // A bulleted list just before or after takes the paragraph in.
    for (const QTextBlock &neighbour : { block.previous(), block.next() }) {
        if (neighbour.isValid() && neighbour.textList()
            && neighbour.textList()->format().style() == QTextListFormat::ListDisc) {
            neighbour.textList()->add(block);
            // Stops at the first fit, previous before next, so a paragraph between two bulleted
            // lists joins the upper one and the lists stay separate.
            return;
        }
    }
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    list.setIndent(0); // the paragraph's own indents place the bullet and the text
    cursor.createList(list);
}

void removeBullet(const QTextBlock &block)
{
    const QTextBlockFormat before = block.blockFormat();
    block.textList()->remove(block);
    // Read again after the removal, since the earlier copy still refers to the list and setting it
    // would put the paragraph back.
    QTextBlockFormat format = block.blockFormat();
    // QTextList::remove adds the list's indent to the block's own, which could shift the text, so
    // the earlier value is restored.
    format.setIndent(before.indent());
    // The offset returns to the text indent while the left margin is untouched, so the lines keep
    // their places without the bullet.
    format.setTextIndent(toUnits(before.intProperty(kListFirstLineIndentProperty)));
    format.clearProperty(kListFirstLineIndentProperty);
    QTextCursor(block).setBlockFormat(format);
}

} // namespace

std::optional<bool> selectionStyle(const QTextEdit &box, CharacterStyle style)
{
    const QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection())
        return hasStyle(box.currentCharFormat(), style);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextDocument *document = box.document();
    Agreement agreement;
    // Goes by characters, unlike the paragraph functions: the end is exclusive, so a selection
    // that stops at the start of a paragraph leaves that paragraph out.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Skips runs that merely touch the selection: with start 5, a fragment at 0 of length
            // 5 has no selected character.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            agreement.add(hasStyle(fragment.charFormat(), style));
        }
    }
    // Only paragraph marks selected: the format there.
    if (!agreement.seen())
        return hasStyle(cursor.charFormat(), style);
    if (const std::optional<int> value = agreement.value())
        return *value != 0;
    return std::nullopt;
}

void setSelectionStyle(QTextEdit &box, CharacterStyle style, bool on)
{
    QTextCharFormat format;
    switch (style) {
    case CharacterStyle::Bold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case CharacterStyle::Italic:
        format.setFontItalic(on);
        break;
    case CharacterStyle::Underline:
        format.setFontUnderline(on);
        break;
    }
    box.mergeCurrentCharFormat(format);
}

std::optional<int> selectionAlignment(const QTextEdit &box)
{
    Agreement agreement;
    for (const int number : selectedBlockNumbers(*box.document(), box.textCursor()))
        agreement.add(alignmentOf(box.document()->findBlockByNumber(number).blockFormat()));
    return agreement.value();
}

void setSelectionAlignment(QTextEdit &box, int alignment)
{
    QTextBlockFormat format;
    switch (alignment) {
    case kAlignLeft:
        format.setAlignment(Qt::AlignLeft);
        break;
    case kAlignRight:
        format.setAlignment(Qt::AlignRight);
        break;
    case kAlignCenter:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case kAlignJustify:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        return;
    }
    box.textCursor().mergeBlockFormat(format);
}

std::optional<bool> selectionBulleted(const QTextEdit &box)
{
    // Membership of a list of any style counts here, numbered ones included, whereas addBullet
    // joins disc lists alone.
    Agreement agreement;
    for (const int number : selectedBlockNumbers(*box.document(), box.textCursor()))
        agreement.add(box.document()->findBlockByNumber(number).textList() != nullptr);
    if (const std::optional<int> value = agreement.value())
        return *value != 0;
    return std::nullopt;
}

void setSelectionBullets(QTextEdit &box, bool on)
{
    QTextCursor cursor = box.textCursor();
    QTextDocument *document = box.document();
    cursor.beginEditBlock();
    const QList<int> numbers = selectedBlockNumbers(*document, cursor);
    // Going from top to bottom matters: the first paragraph may start a new list, and the next one
    // then finds it as its previous neighbour and joins it instead of starting its own.
    for (const int number : numbers) {
        const QTextBlock block = document->findBlockByNumber(number);
        if (on && !block.textList())
            addBullet(block);
        else if (!on && block.textList())
            removeBullet(block);
    }
    markSelectedBullets(*document, numbers);
    cursor.endEditBlock();
}

ParagraphIndents paragraphIndents(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const int firstLine = firstLineTwips(block);
    ParagraphIndents indents;
    // A left margin of 1080 twips with a first line at -360 reads as left 720 and hanging 360;
    // writeIndents turns these back into 1080 and -360.
    indents.left = toTwips(format.leftMargin()) + firstLine;
    indents.hanging = -firstLine;
    indents.right = toTwips(format.rightMargin());
    return indents;
}

void setSelectionLeftIndent(QTextEdit &box, int twips)
{
    changeIndents(box, [twips](ParagraphIndents &indents) { indents.left = twips; });
}

void setSelectionHangingIndent(QTextEdit &box, int twips)
{
    // The first line stays put: with left 720, raising hanging from 360 to 500 moves the margin
    // from 1080 to 1220.
    changeIndents(box, [twips](ParagraphIndents &indents) { indents.hanging = twips; });
}

void setSelectionRightIndent(QTextEdit &box, int twips)
{
    changeIndents(box, [twips](ParagraphIndents &indents) { indents.right = twips; });
}

void setSelectionTabStops(QTextEdit &box, const QList<int> &twips)
{
    QList<QTextOption::Tab> tabs;
    for (const int position : twips)
        tabs << QTextOption::Tab(toUnits(position), QTextOption::LeftTab);
    QTextBlockFormat format;
    // The stops form one property, so the merge replaces the old list whole rather than adding to
    // it.
    format.setTabPositions(tabs);
    box.textCursor().mergeBlockFormat(format);
}

QList<int> tabStops(const QTextBlock &block)
{
    QList<int> positions;
    // Positions alone are returned, so a right or centred stop becomes a left one if the list is
    // passed to setSelectionTabStops.
    for (const QTextOption::Tab &tab : block.blockFormat().tabPositions())
        positions << toTwips(tab.position);
    return positions;
}

QString selectedPlainText(const QTextCursor &cursor)
{
    return cursor.selection().toPlainText().remove(QChar::ObjectReplacementCharacter);
}

int lineOfCharacter(QTextEdit &box, int position)
{
    QTextDocument *document = box.document();
    // characterCount includes the final paragraph mark, so the upper bound is the last valid
    // position, 0 for an empty text.
    const QTextBlock block = document->findBlock(std::clamp(position, 0, document->characterCount() - 1));
    if (!block.isValid())
        return 0;
    // Lays out the text up to this paragraph, so that its lines are known.
    document->documentLayout()->blockBoundingRect(block);
    int line = 0;
    for (QTextBlock before = document->begin(); before.isValid() && before != block; before = before.next())
        line += before.layout() ? std::max(1, before.layout()->lineCount()) : 1;
    if (const QTextLayout *layout = block.layout()) {
        const QTextLine inBlock = layout->lineForTextPosition(position - block.position());
        // lineNumber counts from 0 within the paragraph: after one paragraph of three lines, a
        // character on the second line gives 3 + 1 = 4. An offset outside the laid-out lines
        // leaves the result at the paragraph's first line.
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

bool insertPicture(QTextCursor &cursor, const QImage &picture, const QByteArray &original, QString *why)
{
    // This failure leaves why untouched, so a caller cannot count on a reason whenever the result
    // is false.
    if (!cursor.document())
        return false;
    const std::optional<platform::rtf::RichTextPicture> inserted
        = platform::rtf::pictureForText(*cursor.document(), picture, original, why);
    if (!inserted)
        return false;
    platform::rtf::insertPicture(cursor, *inserted);
    return true;
}

void applyFontChoice(QTextEdit &box, const QFont &font, const QColor &colour)
{
    QTextCharFormat format;
    // A font sized in pixels reports -1 here, and the text then keeps its size. Halves go to the
    // even number: 10.5 gives 10 and 11.5 gives 12.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(platform::Geometry::roundHalfEven(font.pointSizeF()));
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontStrikeOut(font.strikeOut());
    format.setFontUnderline(font.underline());
    // An invalid colour sets no foreground, so the merge keeps the text's present colour.
    if (colour.isValid())
        format.setForeground(colour);
    format.setFontFamilies(QStringList { font.family() });
    box.mergeCurrentCharFormat(format);
}

} // namespace NotebookText
