// Camera photos in the text of a text source: taken from the author's rich-text file, stored in
// the row and the file, and read back whole; pictures that cannot be shown are said and not saved
// over unasked.
#include "authoring/sources/frm_src_text.h"
#include "platform/rtf/rtf_file.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/photos.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTextDocument>

using namespace editortest;

namespace {

class TextSourcePhotos : public EditorTest
{
protected:
    TextSourcePhotos()
    {
        place = rows->addPlace(QStringLiteral("Κόρινθος"));
        period = rows->addPeriod(QStringLiteral("Αρχαϊκή"));
    }

    frmSrcText &editor() { return open<frmSrcText>(QStringLiteral("frmSrcText")); }

    QVariant stored(const QString &fieldName, int id)
    {
        return rows->scalar(
            QStringLiteral("SELECT %1 FROM Resources WHERE ResourceID = ?").arg(fieldName), { id });
    }

    // A text as a word processor writes it: Greek paragraphs in code page 1253 and, after the
    // paragraphs named, the pictures given (their groups as they stand). `text` receives the text
    // as the box shows it.
    static QByteArray wordText(int paragraphs, const std::map<int, QByteArray> &pictures, QString &text)
    {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\froman\\fcharset161 Times New "
                         "Roman;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\author "
                         "\\'d3\\'f5\\'e3}}\\pard\\plain\\f0\\fs24 ";
        text.clear();
        for (int i = 1; i <= paragraphs; ++i) {
            rtf += "\\'c7 \\'e1\\'f1\\'f7\\'e1\\'df\\'e1 \\'ca\\'fc\\'f1\\'e9\\'ed\\'e8\\'ef\\'f2 "
                + QByteArray::number(i) + "\\par\r\n";
            text += QStringLiteral("Η αρχαία Κόρινθος %1\n").arg(i);
            if (const auto picture = pictures.find(i); picture != pictures.end()) {
                rtf += picture->second + "\\par\r\n";
                text += QStringLiteral("\uFFFC\n");
            }
        }
        text.chop(1);
        return rtf + "}";
    }
    static QByteArray jpegGroup(const QByteArray &jpeg, QSize size)
    {
        return "{\\*\\shppict{\\pict\\jpegblip\\picw" + QByteArray::number(size.width()) + "\\pich"
            + QByteArray::number(size.height()) + "\\picwgoal9000\\pichgoal6750\r\n" + jpeg.toHex()
            + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal9000\\pichgoal6750 0100090000}}";
    }

    static QList<QSize> pictureSizes(const QTextDocument &document)
    {
        QList<QSize> sizes;
        for (const QImage &picture : phototest::shownPictures(document))
            sizes << picture.size();
        return sizes;
    }

    std::string shownTexts() const { return messageTexts().join(QLatin1Char('\n')).toStdString(); }

    int place = 0;
    int period = 0;
};

// The review's case: an author's 16 MB file with a 24-megapixel photo became a TextRTF and a file of
// 70 MB, as PNG, that neither Admin nor the viewers could open; a 48-megapixel one was a grey frame.
TEST_F(TextSourcePhotos, ATextWithPhotosOfTwelveTwentyFourAndFortyEightMegapixelsIsStoredAndReadBackWhole)
{
    const QSize sizes[] = { { 4000, 3000 }, { 6000, 4000 }, { 8000, 6000 } };
    QList<QByteArray> jpegs;
    std::map<int, QByteArray> pictures;
    for (int i = 0; i < 3; ++i) {
        jpegs << phototest::photoJpeg(sizes[i], quint32(i + 7));
        pictures[1 + i * 100] = jpegGroup(jpegs.last(), sizes[i]);
    }
    QString text;
    const QByteArray chosen = wordText(250, pictures, text);
    const QString file = testenv::freshDir(QStringLiteral("author")) + QStringLiteral("/Κόρινθος.rtf");
    dbtest::writeFile(file, chosen);

    frmSrcText &window = editor();
    press(window, QStringLiteral("new"));
    window.Combo1()->setCurrentIndex(0);
    window.Combo2()->setCurrentIndex(0);
    window.Text1()->setPlainText(QStringLiteral("Παυσανίας"));
    window.Text2()->setPlainText(QStringLiteral("Ελλάδος περιήγησις"));
    platform::DialogService::scriptFileNames({ file });
    press(window, QStringLiteral("change"));
    ASSERT_EQ(shownTexts(), "");
    ASSERT_EQ(window.rtfText()->toPlainText(), text);
    press(window, QStringLiteral("save"));
    ASSERT_EQ(shownTexts(), "");

    const int id = window.shownResourceId();
    const QString name = stored(QStringLiteral("TextPath"), id).toString();
    const QByteArray saved = dbtest::readFile(fileIn(QStringLiteral("Piges"), name));
    EXPECT_EQ(stored(QStringLiteral("TextRTF"), id).toString().toLatin1(), saved);
    // Each photo as the JPEG it was: the stored text is about the size of the author's.
    EXPECT_EQ(phototest::jpegPictures(saved), jpegs);
    EXPECT_LT(saved.size(), chosen.size() * 1.05);

    // A new source is shown again from what was stored, read as the viewers read it.
    EXPECT_EQ(window.rtfText()->toPlainText(), text);
    EXPECT_EQ(pictureSizes(*window.rtfText()->document()), QList<QSize>(std::begin(sizes), std::end(sizes)));
}

TEST_F(TextSourcePhotos, ASourceWhosePicturesCannotBeShownAsksBeforeASaveWritesOverThem)
{
    const QByteArray jpeg = phototest::photoJpeg(QSize(1600, 1200));
    const QByteArray hugePng = phototest::hugePng();
    QString text;
    const QByteArray rtf = wordText(120,
        { { 10, jpegGroup(jpeg, QSize(1600, 1200)) },
            { 60, "{\\pict\\pngblip\\picwgoal3000\\pichgoal3000\r\n" + hugePng.toHex() + "}" } },
        text);
    contenttest::Resource row;
    row.author = QStringLiteral("Στράβων");
    row.book = QStringLiteral("Γεωγραφικά");
    row.place = place;
    row.time = period;
    row.textPath = QStringLiteral("R0000001.rtf");
    const int id = rows->addResource(row, 1);
    rows->exec(QStringLiteral("UPDATE Resources SET TextRTF = ? WHERE ResourceID = ?"),
        { QString::fromLatin1(rtf), id });
    const QString path = fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"));
    dbtest::writeFile(path, rtf);

    const QString kQuestion = QStringLiteral("Το κείμενο της πηγής έχει εικόνες που δεν μπορούσαν να "
                                             "εμφανιστούν όταν άνοιξε.");
    frmSrcText &window = editor();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("Πολύ μεγάλες: 1")));
    EXPECT_EQ(window.rtfText()->toPlainText(), text);

    // A modification asks before its save writes grey frames over the picture; No writes nothing.
    clearMessages();
    press(window, QStringLiteral("modify"));
    window.Text2()->setPlainText(QStringLiteral("Γεωγραφικά, βιβλίο Η'"));
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(kQuestion)) << lastMessage().text.toStdString();
    EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(lastMessage().defaultButton, 2);
    EXPECT_TRUE(window.isEditing());
    EXPECT_EQ(dbtest::readFile(path), rtf);
    EXPECT_EQ(stored(QStringLiteral("TextRTF"), id).toString().toLatin1(), rtf);
    EXPECT_EQ(stored(QStringLiteral("Book"), id).toString(), QStringLiteral("Γεωγραφικά"));

    clearMessages();
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(kQuestion)) << lastMessage().text.toStdString();
    EXPECT_FALSE(window.isEditing());
    const QByteArray saved = dbtest::readFile(path);
    EXPECT_EQ(stored(QStringLiteral("TextRTF"), id).toString().toLatin1(), saved);
    EXPECT_EQ(phototest::jpegPictures(saved), QList<QByteArray>({ jpeg }));

    // What is stored now opens without a word, and saves without a question.
    clearMessages();
    press(window, QStringLiteral("refresh"));
    press(window, QStringLiteral("modify"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(shownTexts(), "");
    EXPECT_EQ(window.rtfText()->toPlainText(), text);
}

} // namespace
