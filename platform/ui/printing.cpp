#include "platform/ui/printing.h"

#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_result.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace {

double twipsToDevice(int twips, int resolution)
{
    return twips * static_cast<double>(resolution) / kInchTwips;
}

// Qt scales fonts, pictures, list indents and paragraph spacing to the printer, but takes the
// paragraphs' side indents and tab stops as they stand, in units of the screen: give them in the
// printer's units.
void scaleIndentsToDevice(QTextDocument &document, double scale)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab &tab : tabs)
            tab.position *= scale;
        format.setTabPositions(tabs);
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(option.tabStopDistance() * scale);
    document.setDefaultTextOption(option);
}

// A picture as the copy holds it before the layout knows the printer: its place and its size in the
// units of the picture's own format.
struct PictureRun
{
    int position;
    int length;
    QTextImageFormat format;
    QSizeF naturalSize;
};

std::vector<PictureRun> pictureRuns(QTextDocument &document)
{
    std::vector<PictureRun> runs;
    QTextObjectInterface *handler = document.documentLayout()->handlerForObject(QTextFormat::ImageObject);
    if (!handler)
        return runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            runs.push_back({ fragment.position(), fragment.length(), format,
                handler->intrinsicSize(&document, fragment.position(), format) });
        }
    }
    return runs;
}

// The screen lets the reader scroll to a picture's far side; paper does not. A picture larger than
// its printed line, or taller than a page, is made smaller for print with its proportions kept; it
// never grows. The document is laid out for the printer.
void fitPicturesToPage(QTextDocument &document, const std::vector<PictureRun> &runs, const QSizeF &page)
{
    QTextObjectInterface *handler = document.documentLayout()->handlerForObject(QTextFormat::ImageObject);
    if (runs.empty() || !handler)
        return;
    QPaintDevice *device = document.documentLayout()->paintDevice();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const PictureRun &run : runs) {
        if (run.naturalSize.isEmpty())
            continue;
        const QTextBlock block = document.findBlock(run.position);
        const QTextLine line = block.layout()
            ? block.layout()->lineForTextPosition(run.position - block.position())
            : QTextLine();
        const double width = line.isValid() ? std::min(line.width(), page.width()) : page.width();
        // The picture stands on the baseline: the line is as tall as the picture and the font's descent.
        const QFontMetricsF metrics(run.format.font(), device);
        const double height = page.height() - metrics.descent() - std::max(0.0, metrics.leading()) - 1;
        const QSizeF printed = handler->intrinsicSize(&document, run.position, run.format);
        if (printed.isEmpty() || width <= 0 || height <= 0)
            continue;
        const double factor = std::min({ 1.0, width / printed.width(), height / printed.height() });
        if (factor >= 1.0)
            continue;
        QTextImageFormat smaller = run.format;
        smaller.setWidth(std::max(1.0, std::floor(run.naturalSize.width() * factor)));
        smaller.setHeight(std::max(1.0, std::floor(run.naturalSize.height() * factor)));
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(smaller);
    }
    cursor.endEditBlock();
}

// The paragraph of the main text flow that starts on an earlier page and goes on into the page
// from `top` down; an invalid block when the page starts with a paragraph of its own.
QTextBlock paragraphGoingOnAt(const QTextDocument &document, double top)
{
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
        if (!layout || layout->lineCount() == 0)
            continue;
        const double y = layout->position().y();
        if (y + layout->lineAt(0).y() >= top)
            break;
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        if (y + last.y() >= top)
            return block;
    }
    return QTextBlock();
}

// Draws one page of a document laid out in pages of the given size, in the layout's coordinates:
// each line on the one page where the layout put it. Qt's own drawing of a clipped paragraph also
// draws the line above the clip, which the clip hides on paper but which stays in the page's text.
void drawPage(
    QPainter &painter, const QTextDocument &document, const QSizeF &pageSize, int page, double unitsPerTwip)
{
    const double top = page * pageSize.height();
    const double bottom = top + pageSize.height();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QAbstractTextDocumentLayout::PaintContext context;

    // A line only touching an edge of the area belongs to the neighbouring page.
    double restTop = top + 1;
    const QTextBlock goingOn = paragraphGoingOnAt(document, top);
    if (goingOn.isValid()) {
        // Its lines on this page, by hand; the layout draws what follows it.
        const QTextLayout *lines = goingOn.layout();
        const QRectF area = layout->blockBoundingRect(goingOn);
        const QBrush background = goingOn.blockFormat().background();
        if (background.style() != Qt::NoBrush) {
            painter.fillRect(
                QRectF(area.left(), top, area.width(), std::min(area.bottom(), bottom) - top), background);
        }
        painter.save();
        painter.setPen(context.palette.color(QPalette::Text));
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double y = lines->position().y() + line.y();
            if (y >= top && y < bottom)
                line.draw(&painter, lines->position());
        }
        painter.restore();
        // Lines of a fixed height stand at the foot of their space and can reach below it.
        restTop = std::max(area.bottom(), lines->boundingRect().translated(lines->position()).bottom()) + 1;
    }
    if (restTop >= bottom - 1)
        return;
    context.clip = QRectF(0, restTop, pageSize.width(), bottom - 1 - restTop);
    layout->draw(&painter, context);
    rtf::paintHangingBullets(painter, document, context.clip, unitsPerTwip);
}

} // namespace

bool printRichText(QPrinter &printer, const QTextDocument &document, const QMargins &marginsTwips, int copies)
{
    // Margins count from the paper's edges, whatever the printer cannot reach.
    printer.setFullPage(true);
    const int resolution = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF body(twipsToDevice(marginsTwips.left(), resolution),
        twipsToDevice(marginsTwips.top(), resolution),
        paper.width() - twipsToDevice(marginsTwips.left() + marginsTwips.right(), resolution),
        paper.height() - twipsToDevice(marginsTwips.top() + marginsTwips.bottom(), resolution));
    if (body.width() <= 0 || body.height() <= 0)
        return false;

    // Laid out anew for the printer's resolution, so that fonts keep their point sizes.
    std::unique_ptr<QTextDocument> copy(document.clone());
    const std::vector<PictureRun> pictures = pictureRuns(*copy);
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    scaleIndentsToDevice(*copy, resolution * rtf::kTwipsPerUnit / kInchTwips);
    // Bullets stand at their paragraphs' first-line indent, as word processors print them.
    rtf::markHangingBullets(*copy);
    copy->setPageSize(body.size());
    fitPicturesToPage(*copy, pictures, body.size());

    // The pages asked for, each copy whole or each page as many times as there are copies.
    const int pageCount = copy->pageCount();
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage());
    }
    if (first > last)
        return true; // nothing of the document is in the range
    std::vector<int> pages;
    const int times = std::max(1, copies);
    if (printer.collateCopies()) {
        for (int round = 0; round < times; ++round)
            for (int page = first; page <= last; ++page)
                pages.push_back(page - 1);
    } else {
        for (int page = first; page <= last; ++page)
            pages.insert(pages.end(), times, page - 1);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool firstPage = true;
    for (const int page : pages) {
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        painter.setClipRect(QRectF(0, page * body.height(), body.width(), body.height()));
        drawPage(painter, *copy, body.size(), page, resolution / double(kInchTwips));
        painter.restore();
    }
    return painter.end();
}

int printedLineWidthTwips(const QPrinter &printer, int leftMarginTwips, int rightMarginTwips)
{
    // In the printer's own units, as the text is laid out for it.
    const double paperTwips
        = printer.paperRect(QPrinter::DevicePixel).width() * kInchTwips / printer.resolution();
    return static_cast<int>(paperTwips + 0.5) - leftMarginTwips - rightMarginTwips;
}

QRectF fittedPictureRect(const QSizeF &picture, const QSizeF &printableArea)
{
    if (picture.isEmpty() || printableArea.isEmpty())
        return QRectF();
    const double ratio = picture.width() / picture.height();
    if (ratio >= printableArea.width() / printableArea.height())
        return QRectF(0, 0, printableArea.width(), printableArea.width() / ratio);
    return QRectF(0, 0, printableArea.height() * ratio, printableArea.height());
}

bool printPictureFitted(QPrinter &printer, const QImage &picture)
{
    if (picture.isNull())
        return false;
    // Chosen before the printable area is measured: the area depends on it.
    printer.setPageOrientation(
        picture.height() < picture.width() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect printable = painter.viewport();
    const QRectF target = fittedPictureRect(picture.size(), printable.size());
    painter.drawImage(target, picture);
    return painter.end();
}

} // namespace platform
