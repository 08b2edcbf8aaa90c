/*
 * Checks loading, saving, inserting and opening for edit through real files. Two fixtures are
 * compared in full text and then in colours, lists, margins and pictures, and all fixtures are
 * written and read back, with rtftest::describe as the measure of equality. The remaining tests
 * write small files into fresh folders and check the status, the Greek message and that a refused
 * file leaves the document's text alone. Positions and sizes are in document units, not twips.
 */
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/rtf/document_description.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

QString fixture(const QString &name)
{
    return testenv::fixturesDir() + QStringLiteral("/rtf/") + name;
}

// Opening with WriteOnly empties an existing file, so a test may write the same path again and
// again. The file is closed on return, before the test loads it. The function has to return void
// because ASSERT_TRUE leaves it with a plain return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Greek in code page 1253 as WordPad writes it: fonts with character set 161, the glossary phrase
// red and bold, the comment phrase blue, "no colour" (\cf0) everywhere else.
TEST(RtfFixtures, WordPadGreekInCodePage1253)
{
    QTextDocument document;
    const platform::RtfResult result
        = platform::loadRtfFile(fixture(QStringLiteral("wordpad_greek.rtf")), document);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const QString text = document.toPlainText();
    EXPECT_EQ(text.toStdString(),
        QStringLiteral("Η αρχαία Κόρινθος\n"
                       "Η Κόρινθος ήταν πόλη-κράτος στον Ισθμό. Ο Περίανδρος κυβέρνησε την πόλη\n"
                       "και ο Κόρινθος έγινε πλούσια.\n"
                       "Πρώτη κουκίδα\n"
                       "Δεύτερη κουκίδα: €100\n"
                       "Εσοχή, με é και ★ αστέρι\n"
                       "Όνομα\tΤόπος\t1234\n"
                       "\uFFFC εικόνα")
            .toStdString());

    // The heading is "Κόρινθος" too, but black: the coloured occurrences are the hot words.
    const QList<platform::RichTextRun> runs = platform::richTextRuns(document);
    // Each entry holds the text, colour and weight of a run that is not black. Joined into one
    // string, a mismatch shows the whole list at once.
    QStringList coloured;
    for (const platform::RichTextRun &run : runs) {
        if (run.colour != QColor(Qt::black))
            coloured << QStringLiteral("%1 %2 %3")
                            .arg(text.mid(run.start, run.length), run.colour.name(),
                                run.bold ? QStringLiteral("bold") : QStringLiteral("plain"));
    }
    EXPECT_EQ(coloured.join(QLatin1Char('|')).toStdString(),
        "Κόρινθος #ff0000 bold|Περίανδρος #0000ff plain|Κόρινθος #ff0000 bold");

    const QTextBlock heading = document.begin();
    // The alignment can carry a vertical part as well, so only the horizontal bits are compared.
    EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(rtftest::describeChars(document, heading.begin().fragment().charFormat()).toStdString(),
        "<Arial 14 bold #000000>");
    // Two blocks after the heading comes the first bullet, though it is the fourth line of the
    // text. The two lines in between are one paragraph with a line break in it, which toPlainText
    // also shows as a newline.
    const QTextBlock first = heading.next().next();
    ASSERT_NE(first.textList(), nullptr);
    // Both bullets must belong to the same list object, not to a list each.
    EXPECT_EQ(first.textList(), first.next().textList());
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(first.next().next().textList(), nullptr);
    // The paragraph after the bullets is out of the list and indented by its margin alone. At 15
    // twips to a unit, 96 units are 1440 twips, one inch.
    EXPECT_EQ(first.next().next().blockFormat().leftMargin(), 96);
    const QTextBlock tabs = first.next().next().next();
    // The count is asserted first because at(1) on a shorter list would stop the whole program.
    ASSERT_EQ(tabs.blockFormat().tabPositions().size(), 2);
    EXPECT_EQ(tabs.blockFormat().tabPositions().at(1).type, QTextOption::RightTab);
    EXPECT_EQ(tabs.blockFormat().tabPositions().at(1).position, 384);
    // The metafile cannot be drawn here; its placeholder keeps its 300 twips.
    QTextCursor picture(&document);
    // A cursor's charFormat is that of the character before it, so the cursor has to stand just
    // after the picture.
    picture.setPosition(text.indexOf(QChar::ObjectReplacementCharacter) + 1);
    EXPECT_EQ(picture.charFormat().toImageFormat().width(), 20);
}

// What LibreOffice writes: Greek as \u with '?' fallbacks, Word-style lists, a PNG picture
// beside its metafile copy, and a long header of tables and settings.
TEST(RtfFixtures, LibreOfficeGreek)
{
    QTextDocument document;
    const platform::RtfResult result
        = platform::loadRtfFile(fixture(QStringLiteral("libreoffice_greek.rtf")), document);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const QString text = document.toPlainText();
    EXPECT_EQ(text.toStdString(),
        QStringLiteral("Η αρχαία Κόρινθος\n"
                       "Η Κόρινθος ήταν πόλη-κράτος στον Ισθμό. Ο Περίανδρος κυβέρνησε την πόλη.\n"
                       "Νέα γραμμή με πλάγια και υπογράμμιση.\n"
                       "Πρώτη κουκίδα\n"
                       "Δεύτερη κουκίδα: άλφα, βήτα, γάμμα\n"
                       "Εσοχή αριστερά με σύμβολα € § ° και λατινικά Café.\n"
                       "\uFFFC εικόνα")
            .toStdString());

    // The search starts at 20 to pass over the heading, whose own "Κόρινθος" begins at 9. The
    // occurrence found begins at 20 exactly, and 8 is the length of the word.
    const int glossary = text.indexOf(QStringLiteral("Κόρινθος"), 20);
    EXPECT_EQ(platform::spanColour(document, glossary, 8), QColor(255, 0, 0));
    EXPECT_EQ(
        platform::characterColour(document, text.indexOf(QStringLiteral("Περίανδρος"))), QColor(0, 0, 255));
    EXPECT_EQ(platform::characterColour(document, 0), QColor(0, 0, 0));

    QTextBlock block = document.begin();
    // Two steps lead to the first bullet, as in the other fixture: the second and third lines of
    // the text share one paragraph.
    for (int i = 0; i < 2; ++i)
        block = block.next();
    ASSERT_NE(block.textList(), nullptr);
    EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(block.textList(), block.next().textList());
    EXPECT_EQ(block.next().next().textList(), nullptr);
    EXPECT_EQ(block.next().next().blockFormat().leftMargin(), 96);

    QTextCursor picture(&document);
    picture.setPosition(text.indexOf(QChar::ObjectReplacementCharacter) + 1);
    const QTextImageFormat image = picture.charFormat().toImageFormat();
    // The format gives the size the picture is shown at, 40 by 30, while the stored image checked
    // below has only 4 by 3 pixels.
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 30);
    const QImage pixels = rtftest::resourceImage(document, image.name());
    // The size is asserted before pixels are read, since a position outside the image gives no
    // usable colour.
    ASSERT_EQ(pixels.size(), QSize(4, 3));
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(pixels.pixelColor(1, 0), QColor(0, 0, 255));
}

TEST(RtfFixtures, EveryFixtureSurvivesAWriteAndReadBack)
{
    // The folder is listed at run time, so an .rtf file added to the fixtures is tested without a
    // change here.
    const QDir folder(testenv::fixturesDir() + QStringLiteral("/rtf"));
    for (const QString &name : folder.entryList({ QStringLiteral("*.rtf") }, QDir::Files)) {
        // Names the fixture in a failure message, as the checks in the loop are the same for every
        // file.
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        // A failed ASSERT ends the whole test, so fixtures later in the list are not tried after
        // it.
        ASSERT_TRUE(platform::loadRtfFile(folder.filePath(name), document).ok());
        QTextDocument back;
        ASSERT_TRUE(platform::readRtf(platform::writeRtf(document), back).ok());
        // Descriptions are compared and not RTF bytes, because the same document can be written in
        // RTF in many ways.
        EXPECT_EQ(rtftest::describe(back).toStdString(), rtftest::describe(document).toStdString());
    }
}

TEST(RtfFile, MissingAndUnreadableFilesAreNamed)
{
    const QString folder = testenv::freshDir(QStringLiteral("rtf-files"));
    QTextDocument document;
    // This text has to outlast every failed load below; it is checked after the unreadable file
    // and again after the oversized one.
    QTextCursor(&document).insertText(QStringLiteral("μένει"));

    const QString missing = folder + QStringLiteral("/κανένα.rtf");
    platform::RtfResult result = platform::loadRtfFile(missing, document);
    EXPECT_EQ(result.status, platform::RtfStatus::FileNotFound);
    EXPECT_EQ(result.message, QStringLiteral("Το αρχείο «%1» δεν βρέθηκε.").arg(missing));

    // A folder exists but cannot be read as a file, so it counts as unreadable and not as missing.
    result = platform::loadRtfFile(folder, document);
    EXPECT_EQ(result.status, platform::RtfStatus::FileUnreadable);
    EXPECT_TRUE(result.message.contains(folder));

    const QString locked = folder + QStringLiteral("/locked.rtf");
    writeFile(locked, "{\\rtf1 x}");
    // Takes every permission away, the owner's included. The probe then finds out whether that
    // really stops this user from reading.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly)) { // running as root reads it anyway
        result = platform::loadRtfFile(locked, document);
        EXPECT_EQ(result.status, platform::RtfStatus::FileUnreadable);
        // Only the beginning is compared, since the reason after the colon can differ between
        // systems.
        EXPECT_TRUE(result.message.startsWith(
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: ").arg(locked)));
    }
    EXPECT_EQ(document.toPlainText(), QStringLiteral("μένει"));

    platform::RtfLimits small;
    // The file written below has 15 bytes, well over 4. The byte limit holds for files as it does
    // for RTF handed over in memory.
    small.maxInputBytes = 4;
    const QString big = folder + QStringLiteral("/big.rtf");
    writeFile(big, "{\\rtf1 too big}");
    EXPECT_EQ(platform::loadRtfFile(big, document, small).status, platform::RtfStatus::TooLarge);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("μένει"));
}

// A file takes the memory of what it holds, whatever the limit: a terabyte could not be set aside.
TEST(RtfFile, ReadingTakesWhatTheFileHoldsNotTheLimit)
{
    const QString path = testenv::freshDir(QStringLiteral("rtf-limit")) + QStringLiteral("/small.rtf");
    writeFile(path, "{\\rtf1\\ansi small}");
    platform::RtfLimits roomy;
    // Two to the 40th power, one terabyte. The cast comes before the shift because 40 places are
    // more than a 32-bit int has.
    roomy.maxInputBytes = qsizetype(1) << 40;
    QTextDocument document;
    const platform::RtfResult result = platform::loadRtfFile(path, document, roomy);
    EXPECT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("small"));
}

TEST(RtfFile, SaveThenLoadAndInsert)
{
    const QString folder = testenv::freshDir(QStringLiteral("rtf-save"));
    // The Greek file name is deliberate input too: saving, loading and inserting all have to cope
    // with it.
    const QString path = folder + QStringLiteral("/Σημειωματάριο.rtf");
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("γεια "));
    // A second run in another colour gives the comparison below some formatting to lose, not only
    // text.
    cursor.insertText(QStringLiteral("σου"), red);
    ASSERT_TRUE(platform::saveRtfFile(path, document).ok());

    QTextDocument loaded;
    ASSERT_TRUE(platform::loadRtfFile(path, loaded).ok());
    EXPECT_EQ(rtftest::describe(loaded).toStdString(), rtftest::describe(document).toStdString());

    QTextDocument target;
    QTextCursor at(&target);
    at.insertText(QStringLiteral("[]"));
    // Position 1 lies between the brackets. The result on one line shows that inserting adds no
    // paragraph break before or after the text.
    at.setPosition(1);
    ASSERT_TRUE(platform::insertRtfFile(path, at).ok());
    EXPECT_EQ(target.toPlainText(), QStringLiteral("[γεια σου]"));
    EXPECT_EQ(platform::insertRtfFile(folder + QStringLiteral("/no.rtf"), at).status,
        platform::RtfStatus::FileNotFound);
    // The failed insertion of a missing file has added nothing.
    EXPECT_EQ(target.toPlainText(), QStringLiteral("[γεια σου]"));
}

TEST(RtfFile, FailedSaveKeepsTheOldFile)
{
    const QString folder = testenv::freshDir(QStringLiteral("rtf-save-fail"));
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("νέο"));

    const QString intoMissingFolder = folder + QStringLiteral("/λείπει/a.rtf");
    const platform::RtfResult result = platform::saveRtfFile(intoMissingFolder, document);
    EXPECT_EQ(result.status, platform::RtfStatus::WriteFailed);
    EXPECT_TRUE(result.message.startsWith(
        QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: ").arg(intoMissingFolder)));
    // A failed save leaves no file behind at the path it was given.
    EXPECT_FALSE(QFile::exists(intoMissingFolder));

    const QString existing = folder + QStringLiteral("/old.rtf");
    writeFile(existing, "{\\rtf1 old}");
    // The folder can now be read and entered but takes no new files, while old.rtf itself stays
    // writable. The save is expected to fail here, so it must not fall back to writing over the
    // old file in place.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // Trying to create a file answers the question directly, where the permission bits alone would
    // mislead for root.
    const bool folderWritable = probe.open(QIODevice::WriteOnly); // root writes anyway
    if (!folderWritable) {
        EXPECT_EQ(platform::saveRtfFile(existing, document).status, platform::RtfStatus::WriteFailed);
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("{\\rtf1 old}"));
    }
    // Without write permission the files in the folder could not be deleted, so it is given back
    // at the end.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(RtfFile, TextFilesGoThroughTheSameLoad)
{
    // The extension is in capitals on purpose: the file must load as text all the same.
    const QString path = testenv::freshDir(QStringLiteral("rtf-txt")) + QStringLiteral("/notes.TXT");
    writeFile(path, "\xc7 \xe1\xf1\xf7\xde\r\n\xe4\xe5\xfd\xf4\xe5\xf1\xe7");
    QTextDocument document;
    const platform::RtfResult result = platform::loadRtfFile(path, document);
    EXPECT_TRUE(result.ok());
    // The result tells the caller that the file held plain text and not RTF. The carriage return
    // and line feed in the bytes make a single paragraph break.
    EXPECT_TRUE(result.plainText);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Η αρχή\nδεύτερη"));
}

// A file the user opens to edit is read as what it is: rich text, or text in UTF-8, UTF-16 with its
// byte-order mark, or code page 1253. What is neither (a word-processor document, a picture, UTF-16
// without its mark) is refused with a sentence that names it, and the document keeps its text.
TEST(RtfFile, AFileOpenedToEditIsReadAsWhatItIsOrRefused)
{
    const QString folder = testenv::freshDir(QStringLiteral("rtf-editable"));
    const QString greek = QStringLiteral("Γράμμα στη Ζωή\nδεύτερη γραμμή");
    const auto utf16
        = [&greek](QSysInfo::Endian order, bool mark) { return testenv::utf16Bytes(greek, order, mark); };
    // The start of a word-processor document: a zip archive's first entry.
    const QByteArray docx = QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14)
        + "[Content_Types].xml" + QByteArray(40, '\0');
    // The explicit length of 16, like the 14 above, keeps the zero bytes, at the first of which a
    // QByteArray made from a plain literal would end.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16) + QByteArray(20, '\x01');
    // A few rows hide a rule. The page break vanishes from the text while the tab stays, and a
    // UTF-8 mark is not shown. The RTF row is recognised by its content, as each file here is
    // called opened.txt. The last row keeps 12 bytes, the six letters of "Γράμμα": Greek letters
    // have no zero byte in UTF-16, whereas the space after them would bring one, so zero bytes
    // alone cannot give this file away.
    const struct
    {
        const char *what;
        QByteArray bytes;
        // Also the answer expected from readsAsText for the same bytes. When it is false the text
        // field is not looked at.
        bool read;
        QString text;
    } cases[] = {
        { "UTF-16, little end first", utf16(QSysInfo::LittleEndian, true), true, greek },
        { "UTF-16, big end first", utf16(QSysInfo::BigEndian, true), true, greek },
        { "UTF-8", greek.toUtf8(), true, greek },
        { "UTF-8 with its mark", "\xEF\xBB\xBF" + greek.toUtf8(), true, greek },
        { "code page 1253, with a page break and a tab", "\xc7 \xe1\xf1\xf7\xde\f\t\xe1", true,
            QStringLiteral("Η αρχή\t\u03b1") },
        { "rich text", "{\\rtf1\\ansi \\'e1\\'e2\\par}", true, QStringLiteral("\u03b1\u03b2") },
        { "empty", QByteArray(), true, QString() },
        { "a word-processor document", docx, false, QString() },
        { "a picture", png, false, QString() },
        { "UTF-16 without its mark", utf16(QSysInfo::LittleEndian, false), false, QString() },
        { "Greek letters alone in UTF-16 without its mark", utf16(QSysInfo::BigEndian, false).left(12), false,
            QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + QStringLiteral("/opened.txt");
        writeFile(path, c.bytes);
        QTextDocument document;
        // Old text shows both outcomes: a file that is read replaces it, even an empty one, and a
        // refused file leaves it.
        document.setPlainText(QStringLiteral("kept"));
        const platform::RtfResult result = platform::loadEditableFile(path, document);
        EXPECT_EQ(result.ok(), c.read) << result.message.toStdString();
        // The check on bytes alone must agree with what loading the file does.
        EXPECT_EQ(platform::readsAsText(c.bytes), c.read);
        if (c.read) {
            EXPECT_EQ(document.toPlainText(), c.text);
        } else {
            EXPECT_EQ(result.status, platform::RtfStatus::FileUnreadable);
            EXPECT_EQ(result.message,
                QStringLiteral("Το αρχείο «%1» δεν μπορεί να ανοιχτεί εδώ: δεν είναι κείμενο (.txt) ούτε "
                               "εμπλουτισμένο κείμενο (.rtf).")
                    .arg(path));
            EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
        }
    }
}

TEST(RtfPlainText, ExtractsWhatTheDocumentCounts)
{
    // The bullet in \pntext is left out, \line and \par both give a newline, and the picture
    // counts as one character.
    EXPECT_EQ(platform::rtfToPlainText(R"({\rtf1{\pntext\'b7\tab}\'e1\line\'e2\par{\pict\pngblip 00}})"),
        QStringLiteral("α\nβ\n\uFFFC"));
    // Input that breaks off still gives the text up to the cut, including what follows the last
    // paragraph mark.
    EXPECT_EQ(platform::rtfToPlainText(R"({\rtf1 cut\par her)"), QStringLiteral("cut\nher"));
}

} // namespace
