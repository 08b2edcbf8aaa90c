#include "platform/ui/printing.h"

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

using namespace platform;

namespace {

std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Lines "line001end" to the count given, one to a paragraph.
QTextDocument *numberedLines(QTextDocument &document, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line%1end").arg(i, 3, 10, QLatin1Char('0'));
    document.setPlainText(lines.join(QLatin1Char('\n')));
    return &document;
}

// The number in each page's first "lineNNNend".
QList<int> firstLineNumbers(const QStringList &pages)
{
    QList<int> numbers;
    for (const QString &page : pages)
        numbers << page.mid(page.indexOf(QStringLiteral("line")) + 4, 3).toInt();
    return numbers;
}

// A4 less an inch on every side, in points.
constexpr double kTextWidthPoints = 595.276 - 144;
constexpr double kTextHeightPoints = 841.89 - 144;

} // namespace

TEST(Printing, TwoLineDocumentPrintsBothLines)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = testenv::freshDir(QStringLiteral("print")) + QStringLiteral("/notes.pdf");
    auto printer = pdfPrinter(pdf);
    QTextDocument document;
    document.setPlainText(QStringLiteral("Η πρώτη γραμμή των σημειώσεων\nSecond line of the notes"));
    ASSERT_TRUE(printRichText(*printer, document));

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
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line%1end").arg(i, 3, 10, QLatin1Char('0'));
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    ASSERT_TRUE(printRichText(*printer, document));

    const QStringList pages = testpdf::pageTexts(pdf);
    EXPECT_GE(pages.size(), 3);
    const QString all = pages.join(QLatin1Char('\n'));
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
    EXPECT_EQ(printedLineWidthTwips(*printer, 1440, 1440), 12240 - 2880);
    EXPECT_EQ(printedLineWidthTwips(*printer, 720, 0), 12240 - 720);
}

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
        EXPECT_GT(QFile(pdf).size(), 0);
    }
    auto printer = pdfPrinter(folder + QStringLiteral("/none.pdf"));
    EXPECT_FALSE(printPictureFitted(*printer, QImage())) << "a board without a picture prints nothing";
}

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
            for (int w = 0; w < 90; ++w)
                paragraph << QStringLiteral("w%1").arg(
                    words.size() + paragraph.size() + 1, 4, 10, QLatin1Char('0'));
            words << paragraph;
            paragraphs << paragraph.join(QLatin1Char(' '));
        }
        QTextDocument document;
        document.setPlainText(paragraphs.join(QLatin1Char('\n')));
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
        ASSERT_TRUE(printRichText(*pdfPrinter(pdf), document));
        EXPECT_GE(testpdf::pageCount(pdf), 3);
        const QString text = testpdf::pageTexts(pdf).join(QLatin1Char('\n'));
        qsizetype previous = -1;
        for (const QString &word : words) {
            EXPECT_EQ(text.count(word), 1) << word.toStdString();
            const qsizetype at = text.indexOf(word);
            EXPECT_GT(at, previous) << word.toStdString();
            previous = at;
        }
    }
}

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
        ASSERT_TRUE(printRichText(*pdfPrinter(pdf), document));
        const QList<QSizeF> sizes = testpdf::pictureSizes(pdf);
        ASSERT_EQ(sizes.size(), 1);
        const QSizeF printed = sizes.front();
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
        EXPECT_TRUE(testpdf::pageTexts(pdf).join(QString()).contains(QStringLiteral("Μετά")));
        // The document itself is as it was.
        QTextCursor picturePlace(&document);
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
        if (page > 1) {
            QTextBlockFormat newPage;
            newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(newPage);
        }
        cursor.insertText(QStringLiteral("Σελίδα %1").arg(page));
    }
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    const QString whole = folder + QStringLiteral("/whole.pdf");
    ASSERT_TRUE(printRichText(*pdfPrinter(whole), document));
    const QStringList pages = testpdf::pageTexts(whole);
    ASSERT_EQ(pages.size(), 6);

    const struct
    {
        int from;
        int to;
        QList<int> expected; // pages, counted from 1
    } cases[] = {
        { 3, 3, { 3 } }, { 2, 4, { 2, 3, 4 } }, { 5, 9, { 5, 6 } }, // past the end: to the last page
        { 7, 9, {} }, // none of the document: nothing printed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.from).arg(c.to).toStdString());
        const QString pdf = folder + QStringLiteral("/pages%1-%2.pdf").arg(c.from).arg(c.to);
        auto printer = pdfPrinter(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(c.from, c.to);
        ASSERT_TRUE(printRichText(*printer, document));
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        EXPECT_EQ(testpdf::pageCount(pdf), c.expected.size());
        QStringList expected;
        for (const int page : c.expected)
            expected << pages[page - 1];
        EXPECT_EQ(testpdf::pageTexts(pdf), expected);
        EXPECT_TRUE(testpdf::pageTexts(pdf).join(QString()).contains(
            QStringLiteral("Σελίδα %1").arg(c.expected.front())));
    }
}

TEST(Printing, CopiesInOneJobComeWholeOrPageByPageAsTheyAreCollated)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTextDocument document;
    numberedLines(document, 70); // two pages
    const struct
    {
        bool collate;
        int from;
        int to;
        QList<int> expected; // the document's pages, counted from 1, in the order printed
    } cases[] = {
        { true, 0, 0, { 1, 2, 1, 2, 1, 2 } },
        { false, 0, 0, { 1, 1, 1, 2, 2, 2 } },
        { true, 2, 2, { 2, 2, 2 } },
        { false, 2, 2, { 2, 2, 2 } },
    };
    const QString folder = testenv::freshDir(QStringLiteral("print"));
    const QString whole = folder + QStringLiteral("/whole.pdf");
    ASSERT_TRUE(printRichText(*pdfPrinter(whole), document));
    const QList<int> starts = firstLineNumbers(testpdf::pageTexts(whole));
    ASSERT_EQ(starts.size(), 2);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++n);
        const QString pdf = folder + QStringLiteral("/copies%1.pdf").arg(n);
        auto printer = pdfPrinter(pdf);
        printer->setCollateCopies(c.collate);
        if (c.from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(c.from, c.to);
        }
        ASSERT_TRUE(
            printRichText(*printer, document, QMargins(kInchTwips, kInchTwips, kInchTwips, kInchTwips), 3));
        QList<int> expected;
        for (const int page : c.expected)
            expected << starts[page - 1];
        EXPECT_EQ(testpdf::pageCount(pdf), expected.size());
        EXPECT_EQ(firstLineNumbers(testpdf::pageTexts(pdf)), expected);
    }
}
