/*
 * Moves the bullets of hanging paragraphs from where Qt draws them to the first-line indent.
 * markHangingBullets writes or clears a paragraph property that silences Qt's bullet, and
 * paintHangingBullets later draws the bullets of the paragraphs that carry it. The mark lives in
 * the document's own block formats and does not follow later changes of list or indent, so the
 * marking has to run again after them.
 */
#include "platform/rtf/hanging_bullets.h"

#include "platform/rtf/rtf_result.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>

namespace platform::rtf {

namespace {

// Qt reads a list style set on a paragraph before its list's; "undefined" draws no bullet.
bool isMarked(const QTextBlockFormat &format)
{
    // An absent property also reads as 0, the value of ListStyleUndefined; without the hasProperty
    // test every unmarked paragraph would seem marked.
    return format.hasProperty(QTextFormat::ListStyle)
        && format.intProperty(QTextFormat::ListStyle) == QTextListFormat::ListStyleUndefined;
}

} // namespace

bool hangsBullet(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return false;
    // The style comes from the list and not from the paragraph, so marking a paragraph does not
    // change the answer here.
    const QTextListFormat::Style style = list->format().style();
    if (style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle
        && style != QTextListFormat::ListSquare)
        return false;
    return block.blockFormat().intProperty(kListFirstLineIndentProperty) < 0;
}

void markHangingBullets(QTextDocument &document, int from, int to)
{
    QTextBlock block = document.findBlock(std::max(from, 0));
    // A position past the end finds no block; the loop then runs to the end of the document.
    const QTextBlock last = to < 0 ? document.lastBlock() : document.findBlock(to);
    for (; block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const bool hangs = hangsBullet(block);
        // Formats are written only where the mark is wrong, so a second pass over an unchanged
        // text makes no edits.
        if (hangs != isMarked(format)) {
            if (hangs)
                format.setProperty(QTextFormat::ListStyle, int(QTextListFormat::ListStyleUndefined));
            else
                format.clearProperty(QTextFormat::ListStyle);
            QTextCursor(block).setBlockFormat(format);
        }
        if (last.isValid() && block == last)
            break;
    }
}

void paintHangingBullets(QPainter &painter, const QTextDocument &document, const QRectF &clip,
    double unitsPerTwip, const QColor &textColour)
{
    static const QString bullet(QChar(0x2022));
    const QAbstractTextDocumentLayout *documentLayout = document.documentLayout();
    // From the paragraph before the clip's top, so that a bullet reaching into it is drawn too.
    const int top = documentLayout->hitTest(QPointF(0, clip.top()), Qt::FuzzyHit);
    QTextBlock block = document.findBlock(std::max(top, 0));
    // One paragraph further back, for the bullet that reaches into the clip.
    if (block.previous().isValid())
        block = block.previous();
    for (; block.isValid(); block = block.next()) {
        const QRectF area = documentLayout->blockBoundingRect(block);
        if (area.top() > clip.bottom())
            break;
        // Both tests are needed: a paragraph marked earlier may have lost its list or its hanging
        // indent since, and one not marked still has Qt's bullet.
        if (area.bottom() < clip.top() || !isMarked(block.blockFormat()) || !hangsBullet(block))
            continue;
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        const QTextLine first = layout->lineAt(0);
        // The indent is negative, so its opposite is the distance to the left of the text: -360
        // twips at 1/15 unit each put the bullet 24 units before the first line. The height is the
        // line's baseline, where drawText places text given a point.
        const int hang = -block.blockFormat().intProperty(kListFirstLineIndentProperty);
        const QPointF origin(layout->position().x() + first.x() - hang * unitsPerTwip,
            layout->position().y() + first.y() + first.ascent());

        // In the font of the paragraph's first character, as word processors draw it.
        const QTextCharFormat format = QTextCursor(block).charFormat();
        QFont font = format.font();
        // Fits the font to the resolution of the device painted on.
        if (painter.device())
            font = QFont(font, painter.device());
        painter.save();
        painter.setFont(font);
        const QBrush foreground = format.foreground();
        painter.setPen(foreground.style() == Qt::NoBrush ? textColour : foreground.color());
        painter.drawText(origin, bullet);
        painter.restore();
    }
}

} // namespace platform::rtf
