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
#include <utility>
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

// The size of a picture made smaller for print (QSizeF, in the printer's units), in its format.
constexpr int kPrintedSizeProperty = QTextFormat::UserProperty + 0x5053;

// The pictures of the print copy: one made smaller at the size worked out for it to a fraction of a
// dot, where Qt's own handler rounds a picture's size to whole pixels of the screen (a thin picture
// would lose its proportions); drawn, and any other sized, by Qt's own handler.
class PrintedPictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PrintedPictures(QTextObjectInterface &own, QObject *parent)
        : QObject(parent)
        , m_own(own)
    {
    }

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override
    {
        const QVariant printed = format.property(kPrintedSizeProperty);
        return printed.isValid() ? printed.toSizeF() : m_own.intrinsicSize(document, position, format);
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
        const QTextFormat &format) override
    {
        m_own.drawObject(painter, rect, document, position, format);
    }

private:
    QTextObjectInterface &m_own;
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
// never grows. Wants the document laid out whole for the printer.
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
        // The width of the picture's line: the page less the paragraph's indents on that line (a line
        // that a picture overflows reports the picture's width as its own).
        const QTextBlock block = document.findBlock(run.position);
        const QTextLine line = block.layout()
            ? block.layout()->lineForTextPosition(run.position - block.position())
            : QTextLine();
        const double width = line.isValid()
            ? std::min(page.width(), page.width() - line.x() - block.blockFormat().rightMargin())
            : page.width();
        // The picture stands on the baseline: the line is as tall as the picture and the font's descent.
        const QFontMetricsF metrics(run.format.font(), device);
        const double height = page.height() - metrics.descent() - std::max(0.0, metrics.leading()) - 1;
        const QSizeF printed = handler->intrinsicSize(&document, run.position, run.format);
        if (printed.isEmpty() || width <= 0 || height <= 0)
            continue;
        const double byWidth = width / printed.width();
        const double byHeight = height / printed.height();
        if (std::min(byWidth, byHeight) >= 1.0)
            continue;
        // The side that meets the page as long as the page allows, the other in the picture's
        // proportions, as the screen shows them.
        const QSizeF natural = run.naturalSize;
        QSizeF smaller = byWidth <= byHeight
            ? QSizeF(std::floor(width), std::floor(width) * natural.height() / natural.width())
            : QSizeF(std::floor(height) * natural.width() / natural.height(), std::floor(height));
        QTextImageFormat format = run.format;
        format.setProperty(kPrintedSizeProperty, smaller);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

// A picture that does not fit after the text before it goes on to the next line, but Qt still makes
// the line it left as tall as the picture, with that text in the middle of the gap. A line break
// before such a picture keeps the text's line as tall as its text. Wants the copy laid out whole.
void breakBeforeWrappedPictures(QTextDocument &document)
{
    std::vector<std::pair<int, QTextCharFormat>> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() < 2)
            continue;
        const QString text = block.text();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            for (int i = 0; i < fragment.length(); ++i) {
                const int inBlock = fragment.position() - block.position() + i;
                const QTextLine line = layout->lineForTextPosition(inBlock);
                if (!line.isValid() || line.lineNumber() == 0 || line.textStart() != inBlock
                    || text.at(inBlock - 1) == QChar::LineSeparator)
                    continue;
                // In the type of the character before it, so that its line keeps its height.
                QTextCursor before(&document);
                before.setPosition(block.position() + inBlock);
                QTextCharFormat type = before.charFormat();
                type.clearProperty(QTextFormat::ObjectType);
                breaks.emplace_back(block.position() + inBlock, type);
            }
        }
    }
    if (breaks.empty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.insertText(QString(QChar::LineSeparator), it->second);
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

RichTextPrinting printRichText(
    QPrinter &printer, const QTextDocument &document, const QMargins &marginsTwips, int copies)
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
        return {};

    // Laid out anew for the printer's resolution, so that fonts keep their point sizes.
    std::unique_ptr<QTextDocument> copy(document.clone());
    const std::vector<PictureRun> pictures = pictureRuns(*copy);
    if (QTextObjectInterface *own = copy->documentLayout()->handlerForObject(QTextFormat::ImageObject)) {
        copy->documentLayout()->registerHandler(
            QTextFormat::ImageObject, new PrintedPictures(*own, copy->documentLayout()));
    }
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    scaleIndentsToDevice(*copy, resolution * rtf::kTwipsPerUnit / kInchTwips);
    // Bullets stand at their paragraphs' first-line indent, as word processors print them.
    rtf::markHangingBullets(*copy);
    copy->setPageSize(body.size());
    if (!pictures.empty()) {
        // Qt lays a document out lazily and follows an edit only as far as its unfinished layout
        // reaches: the copy is laid out whole before its lines are measured and it changes. Laid out
        // whole, it follows each edit to its end.
        copy->pageCount();
        fitPicturesToPage(*copy, pictures, body.size());
        breakBeforeWrappedPictures(*copy);
    }

    // The pages asked for, in the order asked for, each copy whole or each page as many times as
    // there are copies.
    const int pageCount = copy->pageCount();
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(1, printer.fromPage());
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage());
    }
    if (first > last)
        return { PrintOutcome::RangeBeyondDocument, pageCount };
    std::vector<int> order;
    for (int page = first; page <= last; ++page)
        order.push_back(page - 1);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(order.begin(), order.end());
    std::vector<int> pages;
    const int times = std::max(1, copies);
    if (printer.collateCopies()) {
        for (int round = 0; round < times; ++round)
            pages.insert(pages.end(), order.begin(), order.end());
    } else {
        for (const int page : order)
            pages.insert(pages.end(), times, page);
    }

    RichTextPrinting result { PrintOutcome::PrinterFailed, pageCount };
    QPainter painter;
    if (!painter.begin(&printer))
        return result;
    bool firstPage = true;
    for (const int page : pages) {
        if (!firstPage && !printer.newPage()) {
            painter.end();
            return result;
        }
        firstPage = false;
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        painter.setClipRect(QRectF(0, page * body.height(), body.width(), body.height()));
        drawPage(painter, *copy, body.size(), page, resolution / double(kInchTwips));
        painter.restore();
    }
    if (painter.end())
        result.outcome = PrintOutcome::Printed;
    return result;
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

#include "printing.moc"
