// The documents we write, opened by a real office suite. These run only where its command-line program
// (soffice) is installed and are skipped elsewhere.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_rich_text_writer.h"
#include "platform/docx/docx_template_builder.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString kTextFilter = QStringLiteral("txt:Text (encoded):UTF8");

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class OfficeSuite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (docxtest::officeProgram().isEmpty())
            GTEST_SKIP() << "soffice is not installed";
        dir = testenv::freshDir(QStringLiteral("office"));
    }

    QString dir;
};

TEST_F(OfficeSuite, OpensTheRichTextExportWithItsText)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Σημειώσεις για την Κόρινθο"), bold);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral("πρώτο σημείο & <δεύτερο>"));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), picture);
    QTextImageFormat image;
    image.setName(QStringLiteral("p"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral("τέλος"));

    const QString input = dir + QStringLiteral("/notes.docx");
    DocxError error;
    ASSERT_TRUE(saveRichTextAsDocx(document, input, &error)) << error.message.toStdString();
    const QString output = docxtest::convertWithOffice(input, kTextFilter, QStringLiteral("txt"), dir);
    ASSERT_FALSE(output.isEmpty());
    const QString text = readText(output);
    EXPECT_TRUE(text.contains(QStringLiteral("Σημειώσεις για την Κόρινθο"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("πρώτο σημείο & <δεύτερο>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("τέλος"))) << text.toStdString();
}

TEST_F(OfficeSuite, LaysOutEveryPictureOfTheExportInsideItsPage)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::vector<docxtest::NotebookPicture> pictures = docxtest::notebookPictures();
    constexpr int kParagraphsBetween = 25;
    QTextDocument document;
    docxtest::fillNotebook(document, pictures, kParagraphsBetween);
    const QString input = dir + QStringLiteral("/pictures.docx");
    DocxError error;
    ASSERT_TRUE(saveRichTextAsDocx(document, input, &error)) << error.message.toStdString();
    const QString pdf = docxtest::convertWithOffice(input, QStringLiteral("pdf"), QStringLiteral("pdf"), dir);
    ASSERT_FALSE(pdf.isEmpty());

    // Each picture drawn whole, inside the text area of A4 with one-inch margins (in points), where a
    // picture drawn at its pixels would pass the paper's edge. The sizes read back are as exact as
    // the whole pixels per inch that pdfimages gives: within 1 %.
    const QSizeF textArea(9026 / 20.0 * 1.01, 13958 / 20.0 * 1.01);
    const QList<QSizeF> drawn = testpdf::pictureSizes(pdf);
    ASSERT_EQ(drawn.size(), qsizetype(pictures.size()));
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(pictures[size_t(i)].what);
        EXPECT_LE(drawn[i].width(), textArea.width());
        EXPECT_LE(drawn[i].height(), textArea.height());
        const double ratio = double(pictures[size_t(i)].pixels.width()) / pictures[size_t(i)].pixels.height();
        EXPECT_NEAR(drawn[i].width() / drawn[i].height(), ratio, ratio * 0.02);
    }
    // A picture taller than its page would be cut at the page's foot; every picture here fits, and no
    // page is left blank for a picture that does not.
    const QStringList pages = testpdf::pageTexts(pdf);
    ASSERT_GT(pages.size(), 1);
    EXPECT_EQ(testpdf::pageCount(pdf), pages.size());
    const QString text = pages.join(QString());
    const int paragraphs = int(pictures.size()) * (kParagraphsBetween + 1) + kParagraphsBetween;
    for (int n = 1; n <= paragraphs; ++n)
        EXPECT_EQ(text.count(QStringLiteral("Παράγραφος %1.").arg(n)), 1) << n;
}

TEST_F(OfficeSuite, ADocumentItSavesAgainStillGivesBackEveryAnswer)
{
    DocxTable table;
    const QStringList given = { QStringLiteral("  λέξη  "), QStringLiteral("πρώτη γραμμή\nδεύτερη γραμμή"),
        QStringLiteral("<Τ & Κ> \"α\" 'β'"), QStringLiteral("α\tβ") };
    for (int i = 0; i < given.size(); ++i)
        table.rows.push_back({ { QStringLiteral("Ερώτημα %1").arg(i + 1), {} },
            { QString(), QStringLiteral("B%1").arg(i + 1) } });
    DocxTemplateBuilder builder;
    builder.addTitle(QStringLiteral("Εργασίες"), QStringLiteral("orml12"))
        .addTable(table)
        .addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"))
        .addField(QStringLiteral("Όνομα: "), QStringLiteral("Name"));
    DocxDocument document;
    ASSERT_TRUE(document.openBytes(*builder.build()));
    for (int i = 0; i < given.size(); ++i)
        ASSERT_TRUE(document.insertText(QStringLiteral("B%1").arg(i + 1), given[i]));
    ASSERT_TRUE(document.insertText(QStringLiteral("Date"), QStringLiteral("5/3/2001")));
    const QString exported = dir + QStringLiteral("/orml12.docx");
    ASSERT_TRUE(document.save(exported));

    // The student's copy, as the office suite saves it.
    const QString studentDir = testenv::freshDir(QStringLiteral("student"));
    const QString saved = docxtest::convertWithOffice(
        exported, QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("docx"), studentDir);
    ASSERT_FALSE(saved.isEmpty());
    DocxDocument readBack;
    DocxError error;
    ASSERT_TRUE(readBack.open(saved, &error)) << error.message.toStdString();
    EXPECT_TRUE(readBack.hasBookmark(QStringLiteral("orml12")));
    for (int i = 0; i < given.size(); ++i)
        EXPECT_EQ(readBack.cellText(QStringLiteral("B%1").arg(i + 1)), given[i]) << i;
    EXPECT_EQ(readBack.bookmarkText(QStringLiteral("Date")), QStringLiteral("5/3/2001"));

    const QString text
        = readText(docxtest::convertWithOffice(exported, kTextFilter, QStringLiteral("txt"), dir));
    EXPECT_TRUE(text.contains(QStringLiteral("Ημερομηνία: 5/3/2001"))) << text.toStdString();
}

} // namespace
