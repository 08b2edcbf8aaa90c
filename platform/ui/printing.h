#pragma once

#include <QMargins>
#include <QRectF>
#include <QSizeF>

class QImage;
class QPrinter;
class QTextDocument;

namespace platform {

// One inch, the margin of printed text on every side, in twips.
inline constexpr int kInchTwips = 1440;

// What became of a document sent to the printer.
enum class PrintOutcome {
    Printed,
    // The printer's page range starts past the document's last page: nothing was printed.
    RangeBeyondDocument,
    // The printer could not start or finish the job.
    PrinterFailed,
};

// What printRichText did.
struct RichTextPrinting
{
    PrintOutcome outcome = PrintOutcome::PrinterFailed;
    // The pages the whole document takes on the printer's paper.
    int documentPages = 0;
};

// Prints the document as one print job, page after page, inside the margins (twips, measured
// from the paper's edges). A page never splits a line, and each line is on one page only. A picture
// wider than its printed line or taller than a page prints smaller, its proportions kept (the
// document itself stays as it is). Only the pages of the printer's page range when one is chosen,
// the last first when the printer's page order says so; `copies` times over in the one job, each
// copy whole when the printer collates copies, else each page that many times in a row.
RichTextPrinting printRichText(QPrinter &printer, const QTextDocument &document,
    const QMargins &marginsTwips = QMargins(kInchTwips, kInchTwips, kInchTwips, kInchTwips), int copies = 1);

// The width of a printed line in twips: the paper's width less both margins. A text box that
// breaks its lines at this width breaks them as they will print.
int printedLineWidthTwips(const QPrinter &printer, int leftMarginTwips, int rightMarginTwips);

// Where a picture of the given size prints on a printable area of the given size: at the area's
// top-left corner, as large as fits with its proportions kept (the full width when the picture is
// at least as wide, for its height, as the area; else the full height).
QRectF fittedPictureRect(const QSizeF &picture, const QSizeF &printableArea);

// Prints a picture on one page: landscape when it is wider than tall, else portrait, fitted to the
// printable area at its top-left corner. False when the picture is empty or the printer cannot
// start the job.
bool printPictureFitted(QPrinter &printer, const QImage &picture);

} // namespace platform
