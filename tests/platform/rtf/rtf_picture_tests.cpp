/*
 * Checks that pictures pass from a QTextDocument through writeRtf and back through readRtf with
 * the bytes they came with, and that inserting, pasting, reading and saving agree on the limits
 * they are given. The round-trip tests fill a document with insert(), write it, read the result
 * into a second document and look at the bytes, the descriptions or the placeholders found there.
 * Limits are an argument of each call, so a document can be filled under the default limits and
 * then read or saved under tighter ones. The last test leaves pictures aside and checks the
 * numbering of lists in the written text.
 */
#include "platform/rtf/picture_bounds.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_pictures.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/rtf/document_description.h"
#include "tests/support/file_bytes.h"
#include "tests/support/photos.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

using platform::RtfLimits;
using platform::rtf::kPictureBytesProperty;

// The format name selects the encoder of QImageWriter, and the buffer writes straight into the
// local array, so the bytes are those a file of that format would hold.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The pictures of a written text: their kind and their bytes, hex decoded.
struct Blip
{
    QByteArray kind;
    QByteArray bytes;
    bool operator==(const Blip &) const = default;
};

// GoogleTest finds this function through the argument's namespace when a comparison fails. It
// prints the length in place of the data, which would otherwise fill the log with thousands of
// byte values.
void PrintTo(const Blip &blip, std::ostream *os)
{
    *os << blip.kind.toStdString() << " of " << blip.bytes.size() << " bytes";
}

// Finds pictures by the layout the writer gives them: the kind directly after \pict, control words
// without blanks, a space or line break, then lower-case hex up to the closing brace. Data in
// another form, such as \bin, is not found. The result keeps the order of the text, which the
// comparison of whole vectors depends on.
std::vector<Blip> blips(const QByteArray &rtf)
{
    std::vector<Blip> found;
    static const QRegularExpression picture(QStringLiteral(
        "\\{\\\\pict\\\\(pngblip|jpegblip|dibitmap0)[^\\r\\n ]*[\\r\\n ]+([0-9a-f\\r\\n]*)\\}"));
    auto matches = picture.globalMatch(QString::fromLatin1(rtf));
    while (matches.hasNext()) {
        // QByteArray::fromHex skips characters that are not hex digits, so the line breaks inside
        // the captured data need no removal.
        const QRegularExpressionMatch match = matches.next();
        found.push_back({ match.captured(1).toLatin1(), QByteArray::fromHex(match.captured(2).toLatin1()) });
    }
    return found;
}

// Pictures sit in the text as fragments whose character format is an image format, so walking the
// blocks and their fragments gives them in text order. Tests may therefore use the index as the
// picture's place.
std::vector<QTextImageFormat> pictures(const QTextDocument &document)
{
    std::vector<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found.push_back(it.fragment().charFormat().toImageFormat());
        }
    }
    return found;
}

bool isPlaceholder(const QTextImageFormat &format)
{
    return format.name().startsWith(QLatin1String(platform::rtf::kPlaceholderNamePrefix));
}

// A picture as the programs insert it, with its bytes; the test fails when it is refused.
void insert(QTextCursor &cursor, const QImage &image, const QByteArray &original = {})
{
    QString why;
    // The last argument gives default limits. A test with tighter limits can thus still put in a
    // picture that those limits refuse.
    const auto picture = platform::rtf::pictureForText(*cursor.document(), image, original, &why, {});
    // ASSERT_TRUE returns from this helper alone: it keeps the empty result from being
    // dereferenced below, while the calling test runs on with the failure recorded.
    ASSERT_TRUE(picture) << why.toStdString();
    platform::rtf::insertPicture(cursor, *picture);
}

TEST(RtfPictures, EachPictureIsWrittenWithTheBytesItCameWith)
{
    const QImage photo = phototest::photo(QSize(64, 48));
    const QByteArray jpeg = encoded(photo, "jpeg");
    const QByteArray png = encoded(photo, "png"); // compressed as the writer would not
    // A BMP file starts with a file header of 14 bytes, which \dibitmap0 data does not have; the
    // data begins at the info header.
    const QByteArray dib = encoded(photo, "bmp").mid(14);
    // A text another program wrote, with a PNG and a bitmap among its paragraphs.
    const QByteArray outside = "{\\rtf1\\ansi\\ansicpg1253{\\fonttbl{\\f0\\fnil\\fcharset161 Arial;}}\\f0 "
                               "\\'d0\\'f1\\'fe\\'f4\\'e7\\par "
                               "{\\pict\\pngblip\\picw64\\pich48\\picwgoal960\\pichgoal720\r\n"
        + png.toHex() + "}\\par {\\pict\\dibitmap0\\picw64\\pich48 " + dib.toHex()
        + "}\\par \\'f4\\'dd\\'eb\\'ef\\'f2\\par }";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(outside, document).ok());
    // Then a photo from its JPEG file, and a picture that came without a file (pasted).
    QTextCursor cursor(&document);
    // A new cursor stands at position 0, so without this move the two pictures would go in before
    // the text that was read and the expected order would not hold.
    cursor.movePosition(QTextCursor::End);
    insert(cursor, QImage::fromData(jpeg), jpeg);
    cursor.insertText(QStringLiteral(" και "));
    insert(cursor, photo);

    const QByteArray written = platform::writeRtf(document);
    // The first three entries must equal the source bytes. The last picture was given no bytes, so
    // the writer's own PNG encoding is expected for it.
    const std::vector<Blip> expected { { "pngblip", png }, { "dibitmap0", dib }, { "jpegblip", jpeg },
        { "pngblip", platform::rtf::pngData(photo) } };
    EXPECT_EQ(blips(written), expected);

    QTextDocument back;
    const platform::RtfResult read = platform::readRtf(written, back);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.droppedPictures(), 0);
    EXPECT_TRUE(read.pictureMessage.isEmpty());
    EXPECT_EQ(rtftest::describe(back).toStdString(), rtftest::describe(document).toStdString());
    // The bytes have to be attached to the format again after reading, because the second save
    // below takes them from there to give an identical text.
    for (const QTextImageFormat &format : pictures(back))
        EXPECT_FALSE(format.property(kPictureBytesProperty).toByteArray().isEmpty());
    // A second save writes the same bytes: nothing is encoded again.
    EXPECT_EQ(platform::writeRtf(back), written);
}

// What an insertion refuses is what the reader would not show: a text the programs let a picture
// into opens again whole.
TEST(RtfPictures, APictureIsRefusedWhereTheReaderWouldNotShowIt)
{
    const QByteArray first = encoded(phototest::photo(QSize(16, 16), 2), "jpeg"); // counted as 4,096 pixels
    const QImage small = phototest::photo(QSize(64, 48)); // 3,072 pixels, counted as 4,096
    const QByteArray jpeg = encoded(small, "jpeg");
    const QImage large = phototest::photo(QSize(80, 80));
    RtfLimits roomy;
    RtfLimits onePicturePixels = roomy;
    // Lies between the pictures used: 5,000 lets the small ones through, and 80 x 80 is 6,400
    // pixels.
    onePicturePixels.maxPicturePixels = 5000;
    RtfLimits onePictureBytes = roomy;
    // One byte too few for the second picture. The first must be smaller than this, since it is
    // expected to be shown in each case.
    onePictureBytes.maxPictureBytes = jpeg.size() - 1;
    RtfLimits allPixels = roomy;
    // Gives 8,191: the first picture counts 4,096 and leaves 4,095, one short of what the second
    // counts.
    allPixels.maxTotalPicturePixels = 2 * 4096 - 1;
    RtfLimits allBytes = roomy;
    allBytes.maxTotalPictureBytes = first.size() + jpeg.size() - 1;
    // Each row tightens at most one limit, so a refusal can be traced to that limit by its reason.
    // The reason is a fragment of the message; an empty one is contained in any string, so the
    // check below also holds for the accepted row.
    const struct
    {
        const char *name;
        RtfLimits limits;
        QImage second;
        QByteArray original;
        const char *reason; // empty: taken
    } cases[] = {
        { "within every bound", roomy, small, jpeg, "" },
        { "one picture's pixels", onePicturePixels, large, {}, "πολύ μεγάλη (80 x 80 εικονοστοιχεία)" },
        { "one picture's bytes", onePictureBytes, QImage::fromData(jpeg), jpeg, "πολύ μεγάλη (" },
        { "the pixels of all pictures", allPixels, small, jpeg, "δεν χωράει στο κείμενο" },
        { "the bytes of all pictures", allBytes, QImage::fromData(jpeg), jpeg, "δεν χωράει στο κείμενο" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("πρώτη "));
        insert(cursor, QImage::fromData(first), first);
        cursor.insertText(QStringLiteral(" δεύτερη "));
        QString why;
        // Asked before the second picture goes in, because the document passed here supplies the
        // pictures already counted against the totals.
        const auto second = platform::rtf::pictureForText(document, c.second, c.original, &why, c.limits);
        EXPECT_EQ(!second, *c.reason != '\0');
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();

        // The reader with the same bounds drops exactly the picture refused.
        insert(cursor, c.second, c.original);
        // Both pictures are in the written text, since insert() works with default limits. The
        // case's own limits take effect in this read.
        QTextDocument back;
        const platform::RtfResult read = platform::readRtf(platform::writeRtf(document), back, c.limits);
        const std::vector<QTextImageFormat> read2 = pictures(back);
        ASSERT_EQ(read2.size(), 2u);
        EXPECT_FALSE(isPlaceholder(read2[0]));
        EXPECT_EQ(isPlaceholder(read2[1]), !second);
        // A picture over the total limits is counted here too, not just one that is too large by
        // itself.
        EXPECT_EQ(read.picturesTooLarge, second ? 0 : 1);
    }
}

TEST(RtfPictures, PicturesTheReaderCannotShowAreCountedAndSaid)
{
    // The text holds four pictures for the reader: a JPEG that is shown, a huge PNG, a metafile
    // standing alone, and a PNG whose data breaks off into nonsense after its first bytes. The
    // metafile inside \nonshppict is passed over and adds neither a character nor a count.
    const QByteArray jpeg = encoded(phototest::photo(QSize(64, 48)), "jpeg");
    // Word keeps a metafile copy beside a picture, which is not one more; WordPad writes metafiles
    // alone, which cannot be drawn here.
    const QByteArray rtf = "{\\rtf1\\ansi \\'c1\\par {\\*\\shppict{\\pict\\jpegblip " + jpeg.toHex()
        + "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}\\par \\'c2 "
          "{\\pict\\pngblip\\picwgoal1500\\pichgoal1500 "
        + phototest::hugePng().toHex()
        + "}\\par {\\pict\\wmetafile8\\picwgoal300\\pichgoal300 0100090000}{\\pict\\pngblip 89504e47deadbeef}"
          "\\par \\'c3\\par }";
    QTextDocument document;
    const platform::RtfResult read = platform::readRtf(rtf, document);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(document.toPlainText(),
        QStringLiteral("Α\n\uFFFC\nΒ \uFFFC\n\uFFFC\uFFFC\nΓ")); // every picture keeps its place
    EXPECT_EQ(read.picturesTooLarge, 1);
    // The lone metafile and the broken PNG; the huge PNG is counted as too large instead.
    EXPECT_EQ(read.picturesUnreadable, 2);
    EXPECT_TRUE(read.pictureMessage.startsWith(
        QStringLiteral("Το κείμενο έχει εικόνες που δεν μπορούν να εμφανιστούν· στη θέση τους φαίνεται ένα "
                       "γκρίζο πλαίσιο.")));
    EXPECT_TRUE(
        read.pictureMessage.contains(QStringLiteral("Πολύ μεγάλες: 1 (μία εικόνα ως 50 εκατομμύρια")));
    EXPECT_TRUE(read.pictureMessage.contains(QStringLiteral("σε μορφή που δεν διαβάζεται: 2.")));
    const std::vector<QTextImageFormat> shown = pictures(document);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_FALSE(isPlaceholder(shown[0]));
    // The placeholder takes its size from \picwgoal, not from the image data: 1500 twips at 15 to
    // a pixel is 100.
    EXPECT_TRUE(isPlaceholder(shown[1]));
    EXPECT_DOUBLE_EQ(shown[1].width(), 100); // the size the text gave it
}

// Pasted rich text joins the pictures the text has: together they must open again.
TEST(RtfPictures, InsertedRichTextCountsThePicturesTheTextHas)
{
    const QImage photo = phototest::photo(QSize(64, 48));
    const QByteArray jpeg = encoded(photo, "jpeg");
    QTextDocument source;
    QTextCursor sourceCursor(&source);
    insert(sourceCursor, photo, jpeg);
    const QByteArray pasted = platform::writeRtf(source);

    RtfLimits onePictureOnly;
    // Room for one picture but not two: 64 x 48 is 3,072 pixels, counted as 4,096, and two make
    // 8,192 against a limit of 8,191.
    onePictureOnly.maxTotalPicturePixels = 2 * 4096 - 1;
    QTextDocument empty;
    QTextCursor emptyCursor(&empty);
    EXPECT_EQ(platform::insertRtf(pasted, emptyCursor, onePictureOnly).droppedPictures(), 0);

    QTextDocument holding;
    QTextCursor cursor(&holding);
    insert(cursor, photo, jpeg);
    // The same text and limits as for the empty document, so the picture already in this one is
    // what makes the difference.
    const platform::RtfResult read = platform::insertRtf(pasted, cursor, onePictureOnly);
    EXPECT_EQ(read.picturesTooLarge, 1);
    EXPECT_FALSE(read.pictureMessage.isEmpty());
    // The cursor stands after the picture inserted first, so the pasted one has index 1.
    ASSERT_EQ(pictures(holding).size(), 2u);
    EXPECT_TRUE(isPlaceholder(pictures(holding)[1]));
}

TEST(RtfPictures, ASaveThatWouldNotOpenAgainWholeWritesNothing)
{
    const QString file = testenv::freshDir(QStringLiteral("rtf-pictures")) + QStringLiteral("/notes.rtf");
    const QByteArray before = "{\\rtf1\\ansi before\\par}";
    testenv::writeRaw(file, before);
    const QImage photo = phototest::photo(QSize(64, 48));
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int paragraph = 0; paragraph < 200; ++paragraph)
        cursor.insertText(QStringLiteral("Παράγραφος %1 με κείμενο.\n").arg(paragraph));
    insert(cursor, photo, encoded(photo, "jpeg"));
    // Has no source bytes, so its size in the file is known only once the writer has encoded it.
    insert(cursor, photo);
    platform::RtfWritten written;
    // Must come before the limits are set: the length of the text and written.pictureBytes, which
    // this call fills in, are the values they are placed just below.
    const QByteArray rtf = platform::writeRtf(document, &written);

    RtfLimits fileBytes;
    fileBytes.maxInputBytes = rtf.size() - 1;
    RtfLimits onePicture;
    onePicture.maxPicturePixels = 64 * 48 - 1;
    RtfLimits allPictures;
    allPictures.maxTotalPicturePixels = 2 * 4096 - 1;
    RtfLimits allBytes;
    allBytes.maxTotalPictureBytes = written.pictureBytes - 1;
    // One limit is tight in each round and the others keep their defaults, so each has to stop the
    // save by itself.
    for (const RtfLimits &limits : { fileBytes, onePicture, allPictures, allBytes }) {
        const platform::RtfResult saved = platform::saveRtfFile(file, document, limits);
        EXPECT_EQ(saved.status, platform::RtfStatus::TooLarge);
        EXPECT_TRUE(saved.message.startsWith(
            QStringLiteral("Το κείμενο δεν αποθηκεύτηκε, γιατί δεν θα άνοιγε ξανά ολόκληρο: ")))
            << saved.message.toStdString();
        // The old content must still be there, so the check has to come before the file is
        // replaced.
        EXPECT_EQ(testenv::readRaw(file), before);
    }
    // The same document under default limits is saved, which shows that the limits alone caused
    // the refusals, and the file holds exactly what writeRtf returned.
    ASSERT_TRUE(platform::saveRtfFile(file, document).ok());
    EXPECT_EQ(testenv::readRaw(file), rtf);
}

// The reader takes every picture the picture files take, and every text the writer can make of
// them: files of the programs never pass the reader's bounds.
TEST(RtfPictures, TheBoundsOfReaderWriterAndPictureFilesAgree)
{
    const RtfLimits limits;
    EXPECT_EQ(limits.maxPicturePixels, platform::kMaxPicturePixels);
    // If a total were below the limit for one picture, a picture allowed by itself could not be
    // read even when alone in a text.
    EXPECT_GE(limits.maxTotalPicturePixels, limits.maxPicturePixels);
    EXPECT_GE(limits.maxTotalPictureBytes, limits.maxPictureBytes);
    // Hex is two digits a byte and a line break every 64 bytes; a few megabytes are left for text.
    EXPECT_LT(limits.maxTotalPictureBytes * 2 * 66 / 64 + 8 * 1024 * 1024, limits.maxInputBytes);
    // Has to run before the next check, because the allocation limit of QImageReader is one
    // setting for the whole process.
    platform::allowPicturesWithinBounds();
    // The limit is in megabytes and is widened to 64 bits before the multiplication, since 2,048
    // of them would already overflow an int. Eight bytes a pixel is the size of Qt's
    // 16-bit-per-channel formats.
    EXPECT_GE(qint64(QImageReader::allocationLimit()) * 1024 * 1024, platform::kMaxPicturePixels * 8);
}

TEST(RtfWriter, NumberedListsCountFromOne)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const QTextListFormat::Style styles[] = { QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
        QTextListFormat::ListUpperRoman, QTextListFormat::ListDisc };
    for (const QTextListFormat::Style style : styles) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("πριν"));
        cursor.insertBlock();
        QTextListFormat list;
        list.setStyle(style);
        // Puts the current block into a new list; the block inserted after it inherits the
        // membership, which gives two items a list.
        cursor.createList(list);
        cursor.insertText(QStringLiteral("ένα"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("δύο"));
        cursor.insertBlock();
        // An empty block format takes the block out of the list. Otherwise the paragraphs that
        // follow would count as further items.
        cursor.setBlockFormat(QTextBlockFormat());
    }
    const QString rtf = QString::fromLatin1(platform::writeRtf(document));
    // Captures the kind of numbering and the control words up to the next opening brace, where
    // \pnstart1 is looked for.
    static const QRegularExpression group(QStringLiteral("\\{\\\\\\*\\\\pn\\\\pnlvl(body|blt)([^{]*)"));
    int numbered = 0;
    int bulleted = 0;
    for (auto matches = group.globalMatch(rtf); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(1) == QLatin1String("body")) {
            ++numbered;
            EXPECT_TRUE(match.captured(2).contains(QLatin1String("\\pnstart1")))
                << match.captured(0).toStdString();
        } else {
            ++bulleted;
        }
    }
    // Three of the four styles are numbered with two items each, which gives six; the disc list
    // gives the other two.
    EXPECT_EQ(numbered, 6);
    EXPECT_EQ(bulleted, 2);
    // Each list is one of the list table, numbered from 1 in its style, and its paragraphs name it
    // after their paragraph numbering (word processors that read both take the later).
    static const QRegularExpression level(
        QStringLiteral("\\{\\\\list\\\\listtemplateid(\\d+)\\\\listsimple"
                       "\\{\\\\listlevel\\\\levelnfc(\\d+)[^{]*\\\\levelstartat1\\{"));
    QStringList levels;
    for (auto matches = level.globalMatch(rtf); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        levels << match.captured(1) + QLatin1Char(':') + match.captured(2);
    }
    // Pairs of list number and \levelnfc code in the order of the styles above: 0 for decimal, 4
    // for lower-case letters, 1 for upper-case Roman, 23 for bullets. A level that does not start
    // at 1 would not match and would be absent here.
    EXPECT_EQ(levels, QStringList({ "1:0", "2:4", "3:1", "4:23" }));
    // The braces before \ls close the paragraph's own numbering group, so a match also proves the
    // order of the two. With four lists, \ls1 cannot match the start of \ls10.
    for (int list = 1; list <= 4; ++list)
        EXPECT_EQ(rtf.count(QStringLiteral("}}\\ls%1").arg(list)), 2) << list;
    QTextDocument back;
    ASSERT_TRUE(platform::readRtf(rtf.toLatin1(), back).ok());
    EXPECT_EQ(rtftest::describe(back).toStdString(), rtftest::describe(document).toStdString());
}

} // namespace
