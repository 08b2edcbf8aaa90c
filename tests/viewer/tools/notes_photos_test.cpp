// Camera photos in the notebook: inserted, pasted, dropped, saved and opened again whole.
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/photos.h"
#include "tests/viewer/tools/notes_test_support.h"

#include <QMimeData>
#include <QTextList>

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;
using namespace notestest;

namespace {

class NotebookPhotos : public NotebookTest
{
protected:
    void click(const char *key) { notebook().button(QLatin1String(key))->trigger(); }
    void menu(const char *name) { notebook().menuItem(QLatin1String(name))->trigger(); }

    // The pictures of the box's text, as shown.
    QList<QImage> shownPictures() { return phototest::shownPictures(*box().document()); }

    // A student's notes: a few hundred paragraphs of Greek text.
    static QString notes(int paragraphs)
    {
        QStringList lines;
        for (int i = 1; i <= paragraphs; ++i)
            lines << QStringLiteral("Παράγραφος %1: ο ναός του Απόλλωνα στην αρχαία Κόρινθο, «σημειώσεις» "
                                    "με τόνους ΐ ΰ και διαλυτικά.")
                         .arg(i);
        return lines.join(QLatin1Char('\n'));
    }

    void caretAtParagraph(int number) { caretAt(box().document()->findBlockByNumber(number).position()); }

    // The messages shown, one a line, readable in a failure.
    static std::string shownTexts()
    {
        QStringList texts;
        for (const platform::Message &message : MessageService::shown())
            texts << message.text;
        return texts.join(QLatin1Char('\n')).toStdString();
    }
    static size_t shownCount() { return MessageService::shown().size(); }
};

// The review's photos: 12, 24 and 48 megapixels, as phones and cameras make them. The notebook took
// 12 seconds to save two of the smallest, wrote them as PNG past what it opens, and called the
// largest damaged.
TEST_F(NotebookPhotos, PhotosOfTwelveTwentyFourAndFortyEightMegapixelsAreSavedAndOpenAgainWhole)
{
    const QSize sizes[] = { { 4000, 3000 }, { 6000, 4000 }, { 8000, 6000 } };
    QList<QByteArray> jpegs;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        jpegs << phototest::photoJpeg(sizes[i], quint32(i + 1));
        files << path(QStringLiteral("photo-%1.jpg").arg(i + 1));
        ASSERT_TRUE(writeFile(files.last(), jpegs.last()));
    }
    setText(notes(300));
    // At the top, in the middle and at the end.
    for (const auto &[paragraph, file] :
        { std::pair { 0, files[0] }, { 150, files[1] }, { 300, files[2] } }) {
        if (paragraph < 300)
            caretAtParagraph(paragraph);
        else
            caretAt(box().document()->characterCount() - 1);
        DialogService::scriptFileNames({ file });
        menu("mnuInsPicture");
        ASSERT_EQ(shownTexts(), "") << file.toStdString();
    }
    const QString text = box().toPlainText();
    ASSERT_EQ(text.count(QChar::ObjectReplacementCharacter), 3);

    const QString saved = path(QStringLiteral("Σημειωματάριο.rtf"));
    DialogService::scriptFileNames({ saved });
    click("SaveAs");
    ASSERT_EQ(shownTexts(), "");
    const QByteArray file = readFile(saved);
    // Each photo is the JPEG it was, in hex: the file is about twice their size.
    EXPECT_EQ(phototest::jpegPictures(file), jpegs);
    EXPECT_LT(file.size(), 2.1 * (jpegs[0].size() + jpegs[1].size() + jpegs[2].size()) + 100000);

    MessageService::scriptAnswers({ MessageAnswer::No });
    notebook().unload();
    notebook().show();
    DialogService::scriptFileNames({ saved });
    click("Open");
    EXPECT_EQ(shownTexts(), "");
    EXPECT_EQ(box().toPlainText(), text);
    const QList<QImage> pictures = shownPictures();
    ASSERT_EQ(pictures.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pictures[i].size(), sizes[i]);
    // Saved again, the file is the same: each photo is still the JPEG it was, not encoded anew.
    click("Save");
    EXPECT_EQ(readFile(saved), file);
}

TEST_F(NotebookPhotos, APictureBeyondTheBoundsIsSaidWhenPastedOrDroppedAndNotPutIn)
{
    setText(notes(20));
    caretAtParagraph(10);
    const QString before = box().toPlainText();
    // 50.4 million pixels: past the 50 million a text takes.
    QImage huge(7100, 7100, QImage::Format_RGB32);
    huge.fill(Qt::darkCyan);
    const QString tooLarge = QStringLiteral("Η εικόνα είναι πολύ μεγάλη (7100 x 7100 εικονοστοιχεία)");

    QApplication::clipboard()->setImage(huge);
    menu("mnuPaste");
    ASSERT_EQ(shownCount(), 1u);
    EXPECT_TRUE(lastMessage().text.startsWith(tooLarge)) << lastMessage().text.toStdString();
    EXPECT_EQ(box().toPlainText(), before);

    QMimeData dragged;
    dragged.setImageData(huge);
    drop(dragged, Qt::CopyAction);
    ASSERT_EQ(shownCount(), 2u);
    EXPECT_TRUE(lastMessage().text.startsWith(tooLarge));
    EXPECT_EQ(box().toPlainText(), before);

    // A photo dropped with its JPEG keeps it.
    const QByteArray jpeg = phototest::photoJpeg(QSize(640, 480));
    QMimeData photo;
    photo.setImageData(QImage::fromData(jpeg));
    photo.setData(QStringLiteral("image/jpeg"), jpeg);
    drop(photo, Qt::CopyAction);
    EXPECT_EQ(shownCount(), 2u);
    EXPECT_EQ(phototest::jpegPictures(platform::writeRtf(*box().document())), QList<QByteArray>({ jpeg }));
}

// A file another program wrote, with a photo, a picture too large to show and a metafile: what
// cannot be shown is said, and a save over the file asks before the pictures are lost from it.
TEST_F(NotebookPhotos, AFileWhosePicturesCannotBeShownIsSaidAndNotSavedOverUnasked)
{
    const QByteArray jpeg = phototest::photoJpeg(QSize(1600, 1200));
    const QByteArray hugePng = phototest::hugePng();
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\froman\\fcharset161 Times New Roman;}}"
          "{\\stylesheet{\\s0 Normal;}}{\\info{\\author \\'d3\\'f4\\'ef}}\\pard\\plain\\f0\\fs24 ";
    QString text;
    for (int i = 1; i <= 200; ++i) {
        rtf += "\\'d0\\'e1\\'f1\\'dc\\'e3\\'f1\\'e1\\'f6\\'ef\\'f2 " + QByteArray::number(i) + "\\par\r\n";
        text += QStringLiteral("Παράγραφος %1\n").arg(i);
        if (i == 50) {
            rtf += "{\\*\\shppict{\\pict\\jpegblip\\picw1600\\pich1200\\picwgoal9000\\pichgoal6750\r\n"
                + jpeg.toHex()
                + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal9000\\pichgoal6750 0100090000}}\\par\r\n";
            text += QStringLiteral("\uFFFC\n");
        } else if (i == 100) {
            rtf += "{\\pict\\pngblip\\picwgoal3000\\pichgoal3000\r\n" + hugePng.toHex() + "}\\par\r\n";
            text += QStringLiteral("\uFFFC\n");
        } else if (i == 150) {
            rtf += "{\\pict\\wmetafile8\\picw200\\pich100\\picwgoal3000\\pichgoal1500 0100090000}\\par\r\n";
            text += QStringLiteral("\uFFFC\n");
        }
    }
    rtf += "}";
    text.chop(1);
    const QString file = path(QStringLiteral("ergasia.rtf"));
    ASSERT_TRUE(writeFile(file, rtf));

    DialogService::scriptFileNames({ file });
    click("Open");
    ASSERT_EQ(shownCount(), 1u);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("Πολύ μεγάλες: 1")));
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("σε μορφή που δεν διαβάζεται: 1.")));
    EXPECT_EQ(box().toPlainText(), text);
    ASSERT_EQ(shownPictures().size(), 3);
    EXPECT_EQ(shownPictures()[0].size(), QSize(1600, 1200));

    // The student adds a line; Save asks first, and No leaves the file as it was.
    caretAt(box().document()->characterCount() - 1);
    box().textCursor().insertText(QStringLiteral("\nΤέλος"));
    const QString question = QStringLiteral("Το αρχείο «ergasia.rtf» έχει εικόνες που δεν μπορούσαν να "
                                            "εμφανιστούν όταν άνοιξε.");
    MessageService::clearShown();
    MessageService::scriptAnswers({ MessageAnswer::No });
    click("Save");
    ASSERT_EQ(shownCount(), 1u);
    EXPECT_TRUE(lastMessage().text.startsWith(question)) << lastMessage().text.toStdString();
    EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(lastMessage().defaultButton, 2);
    EXPECT_EQ(readFile(file), rtf);
    EXPECT_TRUE(notebook().TextChanged());

    // Another file asks nothing and leaves this one alone.
    const QString copy = path(QStringLiteral("copy.rtf"));
    MessageService::clearShown();
    DialogService::scriptFileNames({ copy });
    click("SaveAs");
    EXPECT_EQ(shownTexts(), "");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(readFile(file), rtf);

    // Yes over the file writes it: the photo as it was, grey frames for the others.
    DialogService::scriptFileNames({ file });
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    click("SaveAs");
    ASSERT_EQ(shownCount(), 1u);
    EXPECT_TRUE(lastMessage().text.startsWith(question));
    EXPECT_EQ(phototest::jpegPictures(readFile(file)), QList<QByteArray>({ jpeg }));
    MessageService::clearShown();
    click("Save");
    EXPECT_EQ(shownTexts(), "");

    DialogService::scriptFileNames({ file });
    click("Open");
    EXPECT_EQ(shownTexts(), "");
    EXPECT_EQ(box().toPlainText(), text + QStringLiteral("\nΤέλος"));
}

class NotebookPhotosInOffice : public NotebookPhotos
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            GTEST_SKIP() << "soffice or pdfimages (poppler-utils) is not installed";
    }
};

// A word processor shows the notebook's photo, and numbers each of its lists from 1 in its style
// (it numbered them from 0, all lists as one).
TEST_F(NotebookPhotosInOffice, AWordProcessorShowsThePhotoAndNumbersEachListFromOne)
{
    const QString photo = path(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(writeFile(photo, phototest::photoJpeg(QSize(1600, 1200))));
    setText(QStringLiteral("Εισαγωγή\nένα\nδύο\nτρία\nΕνδιάμεσο\nάλφα\nβήτα\nΦωτογραφία: \nΤέλος"));
    QTextDocument &document = *box().document();
    const auto listOn = [&document](int first, int last, QTextListFormat::Style style) {
        QTextCursor cursor(document.findBlockByNumber(first));
        QTextListFormat format;
        format.setStyle(style);
        QTextList *list = cursor.createList(format);
        for (int block = first + 1; block <= last; ++block)
            list->add(document.findBlockByNumber(block));
    };
    listOn(1, 3, QTextListFormat::ListDecimal);
    listOn(5, 6, QTextListFormat::ListLowerAlpha);
    caretAt(document.findBlockByNumber(8).position() - 1);
    DialogService::scriptFileNames({ photo });
    menu("mnuInsPicture");
    const QString saved = path(QStringLiteral("notes.rtf"));
    DialogService::scriptFileNames({ saved });
    click("SaveAs");
    ASSERT_EQ(shownTexts(), "");

    const QString text = docxtest::convertWithOffice(
        saved, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), folder);
    ASSERT_FALSE(text.isEmpty());
    QStringList lines;
    for (const QString &line :
        QString::fromUtf8(readFile(text)).remove(QChar(0xFEFF)).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(),
        "Εισαγωγή|1. ένα|2. δύο|3. τρία|Ενδιάμεσο|a. άλφα|b. βήτα|Φωτογραφία:|Τέλος");

    const QString pdf
        = docxtest::convertWithOffice(saved, QStringLiteral("pdf"), QStringLiteral("pdf"), folder);
    ASSERT_FALSE(pdf.isEmpty());
    // The header, its rule, then one line for each picture: page, number, type, width, height.
    const QStringList rows = testpdf::imageListing(pdf);
    ASSERT_EQ(rows.size(), 3) << rows.join(QLatin1Char('\n')).toStdString();
    const QStringList columns = rows.last().simplified().split(QLatin1Char(' '));
    EXPECT_EQ(columns.mid(3, 2), QStringList({ QStringLiteral("1600"), QStringLiteral("1200") }));
}

} // namespace
