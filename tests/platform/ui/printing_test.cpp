#include "platform/ui/printing.h"

#include "tests/support/test_env.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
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

// The text of a PDF file, page by page (pages end with a form feed).
QStringList pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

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

    const QStringList pages = pdfPages(pdf);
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

    const QStringList pages = pdfPages(pdf);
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
