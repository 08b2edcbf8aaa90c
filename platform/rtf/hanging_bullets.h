#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QTextBlock;
class QTextDocument;

namespace platform::rtf {

// Word processors show a paragraph's bullet at its first-line indent and start the text at its left
// indent, the hanging indent being the gap between them. Qt draws a list's bullet just before the
// text. A bulleted paragraph whose first line hangs (kListFirstLineIndentProperty below 0) can be
// marked so that Qt leaves its bullet out; paintHangingBullets then draws it where word processors
// do. Documents shown elsewhere keep Qt's bullets: only their owners mark them.

// A paragraph of a bulleted (not numbered) list whose first line hangs.
bool hangsBullet(const QTextBlock &block);
// Marks the paragraphs from the one that holds `from` to the one that holds `to` (-1: the end)
// that hang their bullet, and unmarks the others. Part of the caller's edit block, if any.
void markHangingBullets(QTextDocument &document, int from = 0, int to = -1);
// Draws the bullets of the marked paragraphs that meet the clip, in the document layout's
// coordinates. `unitsPerTwip`: the layout's units in one twip (1/15 on screen).
void paintHangingBullets(QPainter &painter, const QTextDocument &document, const QRectF &clip,
    double unitsPerTwip, const QColor &textColour = Qt::black);

} // namespace platform::rtf
