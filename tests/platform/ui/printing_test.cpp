/*
 * Prints text documents and pictures to PDF files through a QPrinter, then reads the files back
 * and checks what reached the paper: the words and their order, the page count, and the place and
 * size of pictures. Helpers build the printer and the documents, and numbered words or lines make
 * a loss, a repeat or a swap show up as a wrong count or position. A print has to report success
 * before its file is read. Where a correct page layout can't be written down in advance, the
 * document is first printed plainly and that print becomes the reference. Tests that read a PDF
 * skip themselves when the reading tools are not installed.
 */
#include "platform/ui/printing.h"

#include "tests/support/long_notebook.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

// The caller owns the printer. Callers that write *pdfPrinter(path) inside a statement destroy it
// when that statement ends, before the file is read; those that look at the printer afterwards
// keep it in a variable.
std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // The text area constants below are worked out for this paper, so a test that sets another
    // size must not compare with them.
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// findExecutable searches the PATH and returns an empty string when the program is not there, so
// the test can skip instead of failing.
bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Lines "line001end" to the count given, one to a paragraph.
QTextDocument *numberedLines(QTextDocument &document, int count)
{
    // Padding to three digits (7 becomes "line007end") keeps any line from being part of another
    // and lets firstLineNumbers cut out exactly three characters. This holds up to a count of 999.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line%1end").arg(i, 3, 10, QLatin1Char('0'));
    document.setPlainText(lines.join(QLatin1Char('\n')));
    return &document;
}

// The number in each page's first "lineNNNend".
QList<int> firstLineNumbers(const QStringList &pages)
{
    // Skips the four letters of "line" and reads three digits, so a page that opens with
    // "line051end" gives 51. The result has one number for each page, in page order, and text that
    // is not a number gives 0.
    QList<int> numbers;
    for (const QString &page : pages)
        numbers << page.mid(page.indexOf(QStringLiteral("line")) + 4, 3).toInt();
    return numbers;
}

// A4 less an inch on every side, in points.
constexpr double kTextWidthPoints = 595.276 - 144;
// Two margins of 72 points come off each side: 451.276 points are left across and 697.89 down.
// Both figures count on the margins printRichText uses when it is given none.
constexpr double kTextHeightPoints = 841.89 - 144;

} // namespace

// One Greek and one Latin line, so that text outside ASCII is also shown to come back from the PDF
// as readable characters and not just as drawn shapes.
TEST(Printing, TwoLineDocumentPrintsBothLines)
{
    // GTEST_SKIP returns from the function it stands in, so this check has to be in the test body
    // itself and not in a helper.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = testenv::freshDir(QStringLiteral("print")) + QStringLiteral("/notes.pdf");
    auto printer = pdfPrinter(pdf);
    QTextDocument document;
    document.setPlainText(QStringLiteral("Η πρώτη γραμμή των σημειώσεων\nSecond line of the notes"));
    // An ASSERT, because after a failed print there may be no file for the lines below to read.
    ASSERT_EQ(printRichText(*printer, document).outcome, PrintOutcome::Printed);

    const QStringList pages = testpdf::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Η πρώτη γραμμή των σημειώσεων"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Second line of the notes"))) << pages[0].toStdString();
}

TEST(Printing, LongDocumentLosesAndRepeatsNoLineAcrossPages)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = testenv::freshDir(QStringLiteral("print")) + QStringLiteral("/long.pdf");
    auto printer = pdfPrinter(pdf);
    QStringList lines;
    // 150 lines are enough for at least three pages, which gives two page breaks where a line
    // could be lost or printed twice.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line%1end").arg(i, 3, 10, QLatin1Char('0'));
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    ASSERT_EQ(printRichText(*printer, document).outcome, PrintOutcome::Printed);

    const QStringList pages = testpdf::pageTexts(pdf);
    EXPECT_GE(pages.size(), 3);
    const QString all = pages.join(QLatin1Char('\n'));
    // A count of 0 means a line was lost at a break, and 2 means it was printed on both sides of
    // one.
    for (const QString &line : lines)
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    // Pages follow the text: each page's first line comes after the previous page's last.
    int previous = 0;
    for (const QString &page : pages) {
        const int first = page.mid(page.indexOf(QStringLiteral("line")) + 4, 3).toInt();
        EXPECT_GT(first, previous);
        previous = first;
    }
}

TEST(Printing, PrintedLineWidthIsThePaperLessTheMargins)
{
    auto printer = pdfPrinter(testenv::freshDir(QStringLiteral("print")) + QStringLiteral("/w.pdf"));
    // Letter paper is 8.5 inches wide: 12240 twips.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    // A twip is 1/1440 inch, so two margins of an inch leave 9360 twips, or 6.5 inches. The second
    // call uses unequal margins, one of them zero, and leaves 11520, which shows that each is
    // subtracted for itself.
    EXPECT_EQ(printedLineWidthTwips(*printer, 1440, 1440), 12240 - 2880);
    EXPECT_EQ(printedLineWidthTwips(*printer, 720, 0), 12240 - 720);
}

// The scale is the smaller of the two ratios of area to picture. For 200 x 100 in 1000 x 1000
// these are 5 and 10, so 5 gives 1000 x 500. The result starts at the area's origin and is not
// centred, and a picture with a zero side gives an empty rectangle.
TEST(Printing, PictureFitsTheWidthOrTheHeightKeepingItsProportions)
{
    const struct
    {
        QSizeF picture;
        QSizeF area;
        QRectF expected;
    } cases[] = {
        { { 200, 100 }, { 1000, 1000 }, { 0, 0, 1000, 500 } }, // wider than the area: full width
        { { 100, 200 }, { 1000, 1000 }, { 0, 0, 500, 1000 } }, // taller: full height
        { { 100, 100 }, { 1000, 500 }, { 0, 0, 500, 500 } },
        { { 200, 100 }, { 1000, 500 }, { 0, 0, 1000, 500 } }, // the same ratio: full width
        { { 0, 100 }, { 1000, 500 }, {} }, // no picture, nothing printed
    };
    for (const auto &c : cases)
        EXPECT_EQ(fittedPictureRect(c.picture, c.area), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

// The orientation is read from the printer after printing, so printPictureFitted has to leave its
// choice set on the printer it was given. A square picture counts as portrait.
TEST(Printing, PictureOrientationFollowsItsShape)
{
    const struct
    {
        QSize picture;
        QPageLayout::Orientation expected;
    } cases[] = {
        { { 300, 200 }, QPageLayout::Landscape },
        { { 200, 300 }, QPageLayout::Portrait },
        { { 200, 200 }, QPageLayout::Portrait },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    int n = 0;
    for (const auto &c : cases) {
        const QString pdf = folder + QStringLiteral("/picture%1.pdf").arg(++n);
        auto printer = pdfPrinter(pdf);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(printPictureFitted(*printer, picture));
        EXPECT_EQ(printer->pageLayout().orientation(), c.expected);
        // QFile gives a size of 0 for a file that does not exist, so this one check covers both a
        // missing and an empty PDF.
        EXPECT_GT(QFile(pdf).size(), 0);
    }
    auto printer = pdfPrinter(folder + QStringLiteral("/none.pdf"));
    EXPECT_FALSE(printPictureFitted(*printer, QImage())) << "a board without a picture prints nothing";
}

// Each case changes the height of a line or the space around it, so page breaks fall at different
// places inside the paragraphs. The list case also moves the text sideways to make room for the
// bullets.
TEST(Printing, AParagraphSplitByAPageBreakPrintsEachLineOnceInOrder)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct
    {
        const char *name;
        int points;
        int lineHeightPercent;
        double spaceAround;
        bool bulleted;
    } cases[] = {
        { "larger type", 17, 100, 0, false },
        { "one and a half lines", 12, 150, 0, false },
        { "space around paragraphs", 12, 100, 9, false },
        { "bulleted paragraphs", 17, 100, 0, true },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve paragraphs of several lines: pages break inside paragraphs.
        QStringList paragraphs;
        QStringList words;
        for (int p = 0; p < 12; ++p) {
            QStringList paragraph;
            // The number runs on through the whole document: words holds the finished paragraphs
            // and paragraph the current one. The first word of the second paragraph is 90 + 0 + 1,
            // "w0091", and the last of all is "w1080", so four digits are enough to keep one word
            // from being part of another.
            for (int w = 0; w < 90; ++w)
                paragraph << QStringLiteral("w%1").arg(
                    words.size() + paragraph.size() + 1, 4, 10, QLatin1Char('0'));
            words << paragraph;
            paragraphs << paragraph.join(QLatin1Char(' '));
        }
        QTextDocument document;
        document.setPlainText(paragraphs.join(QLatin1Char('\n')));
        // The selection covers the whole document, so the formats merged below reach all twelve
        // paragraphs. Merging changes the properties that are set and leaves the others alone.
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        QTextCharFormat type;
        type.setFontPointSize(c.points);
        all.mergeCharFormat(type);
        QTextBlockFormat paragraph;
        paragraph.setLineHeight(c.lineHeightPercent, QTextBlockFormat::ProportionalHeight);
        paragraph.setTopMargin(c.spaceAround);
        paragraph.setBottomMargin(c.spaceAround);
        all.mergeBlockFormat(paragraph);
        if (c.bulleted)
            all.createList(QTextListFormat::ListDisc);

        const QString pdf = folder + QStringLiteral("/%1.pdf").arg(QLatin1String(c.name));
        ASSERT_EQ(printRichText(*pdfPrinter(pdf), document).outcome, PrintOutcome::Printed);
        // With fewer pages there would be too few breaks inside paragraphs for the checks below to
        // mean much.
        EXPECT_GE(testpdf::pageCount(pdf), 3);
        const QString text = testpdf::pageTexts(pdf).join(QLatin1Char('\n'));
        // Starts below 0 so that a word at position 0 passes. A missing word is found at -1 and
        // fails here as well as in the count.
        qsizetype previous = -1;
        for (const QString &word : words) {
            EXPECT_EQ(text.count(word), 1) << word.toStdString();
            const qsizetype at = text.indexOf(word);
            EXPECT_GT(at, previous) << word.toStdString();
            previous = at;
        }
    }
}

// The first two pictures are too wide: 1024 pixels are 768 points against 451.276 of line, so the
// first comes out about 132 points high. The third, 300 x 225 points, fits and must not be
// changed. The last would be 1875 points tall and is limited by the page height.
TEST(Printing, APictureLargerThanThePagePrintsWholeAndTheDocumentKeepsItsSize)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct
    {
        QSize picture;
        QSizeF expected; // on paper, in points
    } cases[] = {
        // Pixels of the screen are three quarters of a point.
        { { 1024, 300 }, { kTextWidthPoints, kTextWidthPoints * 300 / 1024 } },
        { { 3000, 1000 }, { kTextWidthPoints, kTextWidthPoints / 3 } },
        { { 400, 300 }, { 300, 225 } }, // fits: as it is, never larger
        { { 500, 2500 }, { 0, 0 } }, // taller than a page: as tall as the text (checked below)
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QTextDocument document;
        // The picture is stored under the same name that the image format carries below; the
        // layout finds the pixels through that name.
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture")), picture);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Πριν"));
        QTextImageFormat format;
        format.setName(QStringLiteral("picture"));
        format.setWidth(c.picture.width());
        format.setHeight(c.picture.height());
        cursor.insertImage(format);
        cursor.insertText(QStringLiteral("Μετά"));

        const QString pdf = folder + QStringLiteral("/picture%1.pdf").arg(++n);
        ASSERT_EQ(printRichText(*pdfPrinter(pdf), document).outcome, PrintOutcome::Printed);
        const QList<QSizeF> sizes = testpdf::pictureSizes(pdf);
        ASSERT_EQ(sizes.size(), 1);
        const QSizeF printed = sizes.front();
        // The 0 x 0 size marks the case limited by height. It must come within 24 points of the
        // full text height, and 500 / 2500 gives the ratio of 0.2.
        if (c.expected.isEmpty()) {
            EXPECT_LE(printed.height(), kTextHeightPoints);
            EXPECT_GT(printed.height(), kTextHeightPoints - 24);
            EXPECT_NEAR(printed.width() / printed.height(), 0.2, 0.005);
        } else {
            // As wide as its line, which leaves the caret a hair's breadth.
            EXPECT_LE(printed.width(), c.expected.width() + 0.5);
            EXPECT_GT(printed.width(), c.expected.width() - 3);
            EXPECT_NEAR(printed.height() / printed.width(), c.expected.height() / c.expected.width(), 0.005);
        }
        // Text after the picture must still be printed, even when the picture has pushed it to
        // another page.
        EXPECT_TRUE(testpdf::pageTexts(pdf).join(QString()).contains(QStringLiteral("Μετά")));
        // The document itself is as it was.
        QTextCursor picturePlace(&document);
        // "Πριν" fills positions 0 to 3 and the picture is a single character at 4. A cursor
        // reports the format of the character before it, hence 5.
        picturePlace.setPosition(5); // just after the picture: the picture's format
        EXPECT_EQ(picturePlace.charFormat().toImageFormat().width(), c.picture.width());
        EXPECT_EQ(picturePlace.charFormat().toImageFormat().height(), c.picture.height());
    }
}

TEST(Printing, APageRangePrintsThosePagesOnly)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Six pages, each a paragraph of its own that starts a page.
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int page = 1; page <= 6; ++page) {
        // A new document already has one empty paragraph, which serves as page 1. Inserting a
        // block for it too would put a blank page in front and make seven.
        if (page > 1) {
            QTextBlockFormat newPage;
            newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(newPage);
        }
        cursor.insertText(QStringLiteral("Σελίδα %1").arg(page));
    }
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    const QString whole = folder + QStringLiteral("/whole.pdf");
    ASSERT_EQ(printRichText(*pdfPrinter(whole), document).outcome, PrintOutcome::Printed);
    // The pages of a full print are the reference for each range below, so a range must give the
    // same text as those pages had in the whole.
    const QStringList pages = testpdf::pageTexts(whole);
    ASSERT_EQ(pages.size(), 6);

    const struct
    {
        int from;
        int to;
        QList<int> expected; // pages, counted from 1
    } cases[] = {
        { 3, 3, { 3 } },
        { 2, 4, { 2, 3, 4 } },
        { 5, 9, { 5, 6 } }, // past the end: to the last page
        { 7, 9, {} }, // none of the document: nothing printed, and said so
        { 7, 7, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
        const QString pdf = folder + QStringLiteral("/pages%1-%2.pdf").arg(c.from).arg(c.to);
        auto printer = pdfPrinter(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        // Both ends are counted from 1 and belong to the range.
        printer->setFromTo(c.from, c.to);
        const RichTextPrinting printing = printRichText(*printer, document);
        // This is the length of the whole document and not the number of pages printed, so it
        // stays 6 for the range 3-3 and even when nothing is printed.
        EXPECT_EQ(printing.documentPages, 6);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(printing.outcome, PrintOutcome::RangeBeyondDocument);
            // A range that lies wholly past the end must not leave an empty PDF behind, so it has
            // to be noticed before the printer starts a file.
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        ASSERT_EQ(printing.outcome, PrintOutcome::Printed);
        EXPECT_EQ(testpdf::pageCount(pdf), c.expected.size());
        QStringList expected;
        for (const int page : c.expected)
            expected << pages[page - 1];
        EXPECT_EQ(testpdf::pageTexts(pdf), expected);
        // The comparison above would also hold if both prints had the same wrong text; this ties
        // the first page of the range to its real content.
        EXPECT_TRUE(testpdf::pageTexts(pdf).join(QString()).contains(
            QStringLiteral("Σελίδα %1").arg(c.expected.front())));
    }
}

TEST(Printing, CopiesInOneJobComeWholeOrPageByPageAsTheyAreCollatedInTheOrderAsked)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTextDocument document;
    numberedLines(document, 150); // three pages
    const struct
    {
        // Collated copies repeat the whole run of pages, 1 2 3 1 2 3, while uncollated ones repeat
        // each page before going on, 1 1 1 2 2 2. A from of 0 stands for the whole document, and a
        // range is cut to the document before its order is turned round: 2 to 9, last page first,
        // gives 3 and then 2.
        bool collate;
        bool lastFirst;
        int from;
        int to;
        QList<int> expected; // the document's pages, counted from 1, in the order printed
    } cases[] = {
        { true, false, 0, 0, { 1, 2, 3, 1, 2, 3, 1, 2, 3 } },
        { false, false, 0, 0, { 1, 1, 1, 2, 2, 2, 3, 3, 3 } },
        { true, false, 2, 2, { 2, 2, 2 } },
        { false, false, 2, 2, { 2, 2, 2 } },
        // "Αντίστροφη σειρά": the last page first, in each copy or page by page.
        { true, true, 0, 0, { 3, 2, 1, 3, 2, 1, 3, 2, 1 } },
        { false, true, 0, 0, { 3, 3, 3, 2, 2, 2, 1, 1, 1 } },
        { true, true, 2, 3, { 3, 2, 3, 2, 3, 2 } },
        { false, true, 2, 9, { 3, 3, 3, 2, 2, 2 } },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    const QString whole = folder + QStringLiteral("/whole.pdf");
    ASSERT_EQ(printRichText(*pdfPrinter(whole), document).outcome, PrintOutcome::Printed);
    // The first line number of a page serves as its name. With three pages there are three
    // numbers, and the order of the copies can be read from them.
    const QList<int> starts = firstLineNumbers(testpdf::pageTexts(whole));
    ASSERT_EQ(starts.size(), 3);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++n);
        const QString pdf = folder + QStringLiteral("/copies%1.pdf").arg(n);
        auto printer = pdfPrinter(pdf);
        printer->setCollateCopies(c.collate);
        printer->setPageOrder(c.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        if (c.from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(c.from, c.to);
        }
        // The margins are written out because the number of copies comes after them. They have to
        // equal the defaults used for the reference print, or the pages would break elsewhere and
        // start with other lines.
        ASSERT_EQ(
            printRichText(*printer, document, QMargins(kInchTwips, kInchTwips, kInchTwips, kInchTwips), 3)
                .outcome,
            PrintOutcome::Printed);
        QList<int> expected;
        for (const int page : c.expected)
            expected << starts[page - 1];
        // Checked as well as the order, so that a blank page between copies shows up as a wrong
        // page count.
        EXPECT_EQ(testpdf::pageCount(pdf), expected.size());
        EXPECT_EQ(firstLineNumbers(testpdf::pageTexts(pdf)), expected);
    }
}

namespace {

// Where a picture goes in a long notebook: before paragraph `paragraph` (from 1) on a line of its
// own, or inside it, after its first words, with text going on after it.
struct Placement
{
    // Several placements may name the same paragraph. List them in rising order of paragraph,
    // because the test compares the first picture in the PDF with the first placement, the second
    // with the second, and so on.
    int paragraph;
    QSize pixels;
    bool inLine = false;
    double leftIndent = 0; // of the picture's paragraph, in the document's units (1/96 inch)
    double spaceAround = 0; // above and below the picture's paragraph, likewise
    bool bulleted = false;
};

// Also the number of paragraphs looked for in the printed text. A placement with a higher number
// would never be inserted.
constexpr int kParagraphs = 300;

// Three hundred paragraphs, with the pictures placed as given.
void writeLongNotebook(QTextDocument &document, const QList<Placement> &placements)
{
    QTextCursor cursor(&document);
    int pictureNumber = 0;
    for (int number = 1; number <= kParagraphs; ++number) {
        // Empty formats are passed so that the margins, the bullet or the image format of the
        // paragraph before do not carry over.
        if (number > 1)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QString text = longnotes::paragraph(number);
        for (const Placement &placement : placements) {
            if (placement.paragraph != number)
                continue;
            // The counter runs through the whole document, giving each picture its own resource
            // name; with a shared name a later picture would replace an earlier one.
            const QString name = QStringLiteral("picture%1").arg(++pictureNumber);
            document.addResource(
                QTextDocument::ImageResource, QUrl(name), longnotes::photo(placement.pixels));
            QTextImageFormat format;
            format.setName(name);
            format.setWidth(placement.pixels.width());
            format.setHeight(placement.pixels.height());
            QTextBlockFormat paragraph;
            paragraph.setLeftMargin(placement.leftIndent);
            paragraph.setTopMargin(placement.spaceAround);
            paragraph.setBottomMargin(placement.spaceAround);
            // The block format goes in before the list is made, because setting it replaces the
            // paragraph's format as a whole.
            cursor.setBlockFormat(paragraph);
            if (placement.bulleted)
                cursor.createList(QTextListFormat::ListDisc);
            if (placement.inLine) {
                // Cuts at the first space from the middle on. The space is kept on both sides, so
                // the words next to the picture stay apart from it. What is left stays in text, so
                // a second picture for this paragraph cuts that rest in half again.
                const qsizetype cut = text.indexOf(QLatin1Char(' '), text.size() / 2);
                cursor.insertText(text.left(cut + 1));
                cursor.insertImage(format);
                text = text.mid(cut);
            } else {
                // The picture gets a paragraph of its own with the indent, space or bullet, and
                // the new plain block then takes the numbered text.
                cursor.insertImage(format);
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            }
        }
        cursor.insertText(text);
    }
}

} // namespace

TEST(Printing, EveryParagraphAfterAPictureMadeSmallerPrintsOnceInOrder)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct
    {
        const char *name;
        QList<Placement> placements;
    } cases[] = {
        { "a 3000 x 2000 photo at the top", { { 1, { 3000, 2000 } } } },
        { "a 1024 x 768 picture at the top", { { 1, { 1024, 768 } } } },
        { "a very tall picture at the top", { { 1, { 600, 6000 } } } },
        { "a picture on its own line at paragraph 120", { { 120, { 1024, 768 } } } },
        { "an 800 x 600 picture on its own line", { { 150, { 800, 600 } } } },
        { "an 800 x 600 picture inside a paragraph", { { 150, { 800, 600 }, true } } },
        { "a photo inside the first paragraph", { { 1, { 3000, 2000 }, true } } },
        { "a picture in an indented paragraph far down", { { 200, { 1024, 768 }, false, 96 } } },
        { "a page-tall picture with space around its paragraph", { { 100, { 500, 4000 }, false, 0, 16 } } },
        { "a photo in a bulleted paragraph", { { 90, { 3000, 2000 }, false, 0, 0, true } } },
        { "two photos inside one paragraph",
            { { 150, { 3000, 2000 }, true }, { 150, { 4000, 3000 }, true } } },
        { "several",
            { { 1, { 4000, 3000 } }, { 60, { 1024, 768 }, true }, { 120, { 600, 6000 } },
                { 180, { 800, 600 }, true }, { 240, { 3000, 400 }, false, 48 }, { 299, { 2000, 3000 }, true },
                { 300, { 1200, 900 } } } },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    // The same text without its pictures, for the number of pages the text alone takes.
    QTextDocument textOnly;
    // No placements: the same 300 paragraphs and page breaks that owe nothing to pictures.
    writeLongNotebook(textOnly, {});
    const QString plain = folder + QStringLiteral("/text.pdf");
    ASSERT_EQ(printRichText(*pdfPrinter(plain), textOnly).outcome, PrintOutcome::Printed);
    const int textPages = testpdf::pageCount(plain);
    ASSERT_GE(textPages, 10);

    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        writeLongNotebook(document, c.placements);
        // The HTML holds the text together with the pictures' names and sizes, so printing that
        // shrinks a picture in the caller's document, and not in a copy, would show as a
        // difference.
        const QString before = document.toHtml();
        const QString pdf = folder + QStringLiteral("/notebook%1.pdf").arg(++n);
        const RichTextPrinting printing = printRichText(*pdfPrinter(pdf), document);
        ASSERT_EQ(printing.outcome, PrintOutcome::Printed);
        EXPECT_EQ(document.toHtml(), before) << "the document itself stays as it is";

        const QStringList pages = testpdf::pageTexts(pdf);
        EXPECT_TRUE(longnotes::holdsEveryParagraphOnceInOrder(pages.join(QLatin1Char('\n')), kParagraphs));
        // Each picture takes at most a page of its own, and can push at most a page's end on.
        const qsizetype pictureCount = c.placements.size();
        // One copy of the whole document is printed, so the reported length and the pages in the
        // file must agree. The case with seven pictures may take up to 14 pages more than the text
        // alone.
        EXPECT_EQ(testpdf::pageCount(pdf), printing.documentPages);
        EXPECT_GE(printing.documentPages, textPages);
        EXPECT_LE(printing.documentPages, textPages + 2 * pictureCount);
        const QList<testpdf::Picture> pictures = testpdf::pictures(pdf);
        ASSERT_EQ(pictures.size(), pictureCount);
        for (int page = 1; page <= pages.size(); ++page) {
            // A page may have no text if a picture fills it, but a page with neither means that a
            // break was made for nothing.
            const bool hasPicture = std::any_of(pictures.begin(), pictures.end(),
                [page](const testpdf::Picture &picture) { return picture.page == page; });
            EXPECT_TRUE(hasPicture || !pages[page - 1].trimmed().isEmpty()) << "page " << page << " is blank";
        }
        // Each picture inside the page's text area, made smaller until it meets the area's right
        // edge or its height, its proportions kept.
        const QRectF area(72, 72, kTextWidthPoints, kTextHeightPoints);
        for (qsizetype i = 0; i < pictureCount; ++i) {
            SCOPED_TRACE(i);
            const Placement &placement = c.placements[i];
            const QRectF printed = pictures[i].box;
            EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(printed))
                << printed.x() << "," << printed.y() << " " << printed.width() << "x" << printed.height();
            // All the pictures in the table are larger than the text area in at least one
            // direction, so each must end up touching a limit. A picture that fits would fail
            // here. The right edge is compared, not the width, because an indented picture has
            // less room.
            EXPECT_TRUE(printed.right() > area.right() - 3 || printed.height() > area.height() - 24);
            if (placement.leftIndent > 0) {
                // The indent is in units of 1/96 inch and the box in points of 1/72, hence the
                // factor 0.75: an indent of 96 puts the picture 72 points in from the margin.
                EXPECT_NEAR(printed.left(), area.left() + placement.leftIndent * 0.75, 0.5);
            }
            const double ratio = double(placement.pixels.width()) / placement.pixels.height();
            // Dividing by the wanted ratio makes the tolerance relative, 0.2 % for wide and tall
            // pictures alike.
            EXPECT_NEAR(printed.width() / printed.height() / ratio, 1.0, 0.002);
        }
    }
}

// None of the pictures fits beside the last words, so each moves to the next line. The third is
// 420 points wide and would fit a line by itself, which covers a picture that moves without being
// made smaller.
TEST(Printing, TheTextLineBeforeAPictureThatGoesOnToTheNextLineStaysUnderTheLineAboveIt)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const struct
    {
        const char *name;
        QSize pixels;
        QString before; // between the text and the picture
    } cases[] = {
        { "a photo after a space", { 3000, 2000 }, QStringLiteral(" ") },
        { "a photo straight after a word", { 3000, 2000 }, QString() },
        { "a picture that fits the page after a space", { 560, 373 }, QStringLiteral(" ") },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        document.addResource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("photo")), longnotes::photo(c.pixels));
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Πρώτη παράγραφος."));
        cursor.insertBlock();
        QStringList words;
        for (int i = 1; i <= 60; ++i)
            words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
        cursor.insertText(words.join(QLatin1Char(' ')) + c.before);
        QTextImageFormat format;
        format.setName(QStringLiteral("photo"));
        format.setWidth(c.pixels.width());
        format.setHeight(c.pixels.height());
        cursor.insertImage(format);
        cursor.insertText(QStringLiteral(" και μετά την εικόνα"));

        const QString pdf = folder + QStringLiteral("/inline%1.pdf").arg(++n);
        ASSERT_EQ(printRichText(*pdfPrinter(pdf), document).outcome, PrintOutcome::Printed);
        // The tops of the text lines above the picture, each once.
        QList<double> tops;
        // A word starts a new line when its top is more than a point below the last one noted, so
        // words side by side count once. The loop stops after w60, the last word before the
        // picture, whose own line has been noted by then.
        for (const testpdf::Word &word : testpdf::words(pdf)) {
            if (word.page == 1 && (tops.isEmpty() || word.box.top() > tops.last() + 1))
                tops << word.box.top();
            if (word.text == QStringLiteral("w60"))
                break;
        }
        ASSERT_GE(tops.size(), 4);
        // Every line under the one above it at the pitch of the first two.
        const double pitch = tops[1] - tops[0];
        for (qsizetype i = 2; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], pitch, 0.5) << "line " << i + 1;
        EXPECT_EQ(testpdf::pictures(pdf).size(), 1);
        // Each word once: those after the picture too.
        QStringList printed;
        for (const testpdf::Word &word : testpdf::words(pdf))
            printed << word.text;
        const QStringList after { QStringLiteral("και"), QStringLiteral("μετά"), QStringLiteral("την"),
            QStringLiteral("εικόνα") };
        // These are whole entries of the word list, not parts of a text, so a word that ran
        // together with its neighbour would count as missing.
        for (const QString &word : words + after)
            EXPECT_EQ(printed.count(word), 1) << word.toStdString();
    }
}

// A thin side leaves little room for rounding. At the full text height of 697.89 points the 100 x
// 4000 strip is about 17.4 points wide, and the 0.2 % allowed below is less than 0.04 points of
// that.
TEST(Printing, AThinPictureKeepsItsProportions)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    // A whole unit less on the thin side would put these out of proportion by 1 to 4 %.
    const QSize cases[] = { { 100, 4000 }, { 40, 4000 }, { 4000, 90 }, { 5000, 70 } };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    int n = 0;
    for (const QSize &pixels : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()).toStdString());
        QTextDocument document;
        document.addResource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("strip")), longnotes::photo(pixels));
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("Η λωρίδα:"));
        cursor.insertBlock();
        QTextImageFormat format;
        format.setName(QStringLiteral("strip"));
        format.setWidth(pixels.width());
        format.setHeight(pixels.height());
        cursor.insertImage(format);

        const QString pdf = folder + QStringLiteral("/strip%1.pdf").arg(++n);
        ASSERT_EQ(printRichText(*pdfPrinter(pdf), document).outcome, PrintOutcome::Printed);
        const QList<QSizeF> sizes = testpdf::pictureSizes(pdf);
        ASSERT_EQ(sizes.size(), 1);
        // The width is made a double first; whole-number division would turn 100 / 4000 into 0.
        const double ratio = double(pixels.width()) / pixels.height();
        EXPECT_NEAR(sizes.front().width() / sizes.front().height() / ratio, 1.0, 0.002);
    }
}
