#include "platform/ui/printing.h"

#include "platform/rtf/hanging_bullets.h"
#include "platform/rtf/rtf_result.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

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

} // namespace

bool printRichText(QPrinter &printer, const QTextDocument &document, const QMargins &marginsTwips)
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
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    scaleIndentsToDevice(*copy, resolution * rtf::kTwipsPerUnit / kInchTwips);
    // Bullets stand at their paragraphs' first-line indent, as word processors print them.
    rtf::markHangingBullets(*copy);
    copy->setPageSize(body.size());

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int pages = copy->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        const QRectF pageArea(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(pageArea);
        // A line that only touches the page's edge belongs to the neighbouring page; drawn here as
        // well it would be hidden by the clip but still be in the page's text.
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = pageArea.adjusted(0, 1, 0, -1);
        copy->documentLayout()->draw(&painter, context);
        rtf::paintHangingBullets(painter, *copy, context.clip, resolution / double(kInchTwips));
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
