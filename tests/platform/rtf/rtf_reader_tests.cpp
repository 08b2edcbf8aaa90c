/*
 * Feeds short RTF texts to readRtf and insertRtf and checks the document that results: its plain
 * text, character and paragraph formats, lists, pictures and undo state. Plain text is covered by
 * a table of cases run through one parameterised test; the other tests build a document and look
 * at it through formatAt, pictureAt or the shared describe functions. Positions in the plain text
 * are used directly as document positions, which the last test proves to be the same count. Each
 * test has its own document, so the tests do not depend on their order.
 */
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/rtf/document_description.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

namespace {

// Reads into a new document on each call, so nothing carries over between cases. The text is
// returned whether or not the read succeeded; a caller that cares must pass a result and check it.
QString readText(const QByteArray &rtf, platform::RtfResult *result = nullptr)
{
    QTextDocument document;
    const platform::RtfResult read = platform::readRtf(rtf, document);
    if (result)
        *result = read;
    return document.toPlainText();
}

QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    // QTextCursor takes a non-const document. The cast is used for looking only; nothing is
    // changed through this cursor.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat() describes the character before the cursor, so the cursor has to stand one place
    // after the character asked about.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

struct TextCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char *name;
    QByteArray rtf;
    // The text as toPlainText gives it: paragraph and line breaks both appear as a newline, and a
    // no-break space as an ordinary space, which is why one row replaces it in the expected value.
    QString text;
};

const TextCase kTextCases[] = {
    // \u and the characters that stand in for it
    { "UnicodeWithOneFallback", R"({\rtf1 a\u945?b})", QStringLiteral("aαb") },
    { "UnicodeWithTwoFallbacks", R"({\rtf1\uc2 \u945??x})", QStringLiteral("αx") },
    { "UnicodeWithNoFallback", R"({\rtf1\uc0 \u945 x})", QStringLiteral("αx") },
    { "UnicodeFallbackIsAHexByte", R"({\rtf1\uc1\u945\'e1x})", QStringLiteral("αx") },
    { "UnicodeFallbackIsAControlWord", R"({\rtf1\uc1\u945\emdash x})", QStringLiteral("αx") },
    { "UnicodeNegativeValue", R"({\rtf1 \u-3913?})", QStringLiteral("\uF0B7") },
    { "UnicodeSurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", QStringLiteral("😀") },
    { "UnicodeSkipIsScopedToItsGroup", R"({\rtf1{\uc2\u945??}\u946?})", QStringLiteral("αβ") },
    { "UnicodeFallbackEndsAtGroupEnd", R"({\rtf1{\uc3\u945?}b})", QStringLiteral("αb") },
    { "UnicodeNegativeSkipCountIsZero", R"({\rtf1\uc-2\u945 x})", QStringLiteral("αx") },
    { "UnicodeInLibreOfficeStyle", R"({\rtf1\ansi \u919\'3f \u945\'3f})", QStringLiteral("Η α") },
    // code pages
    { "GreekCodePageByDefault", R"({\rtf1\ansi \'c1\'e8\'de\'ed\'e1})", QStringLiteral("Αθήνα") },
    { "GreekCodePageNamed", R"({\rtf1\ansi\ansicpg1253 \'e1\'80})", QStringLiteral("α€") },
    { "WesternCodePageNamed", R"({\rtf1\ansi\ansicpg1252 \'e1\'80})", QStringLiteral("á€") },
    { "FontCharsetWesternInGreekDocument",
        R"({\rtf1\ansi\ansicpg1253{\fonttbl{\f0\fcharset161 Arial;}{\f1\fcharset0 Times;}}\f0\'e1\f1\'e1)"
        R"(\f0\'e1})",
        QStringLiteral("αáα") },
    { "FontCharsetGreekInWesternDocument",
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset161 Arial Greek;}}\f1\'f9})",
        QStringLiteral("ω") },
    { "FontWithoutCharsetTakesTheDocumentCodePage",
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss MS Sans Serif;}}\f0\'f9})", QStringLiteral("ω") },
    { "FontCharsetCyrillic", R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}}\f0\'e0})", QStringLiteral("а") },
    { "FontCodePageOverridesCharset", R"({\rtf1{\fonttbl{\f0\fcharset0\cpg1253 Arial;}}\f0\'e1})",
        QStringLiteral("α") },
    { "RawHighBytesInText", "{\\rtf1 \xe1\xe2}", QStringLiteral("αβ") },
    { "UndefinedByteStaysOneCharacter", R"({\rtf1 a\'aab})", QStringLiteral("a\uFFFDb") },
    // special characters and escapes
    { "SpecialCharacterWords", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_})",
        QStringLiteral("—–•‘’“”\u00A0\u00AD\u2011").replace(QChar(0xA0), QLatin1Char(' ')) },
    { "EscapedBracesAndBackslash", R"({\rtf1 \{a\}\\b})", QStringLiteral("{a}\\b") },
    { "TabsAndLineBreaks", "{\\rtf1 a\\tab b\\line c\\par d\td}", QStringLiteral("a\tb\nc\nd\td") },
    { "LineEndsInTheFileAreNotText", "{\\rtf1 a\r\nb\rc\nd}", QStringLiteral("abcd") },
    { "BackslashNewlineIsAParagraph", "{\\rtf1 a\\\r\nb}", QStringLiteral("a\nb") },
    { "ControlWordEatsOneSpace", R"({\rtf1\b  a\b0 b})", QStringLiteral(" ab") },
    // paragraphs
    { "FinalParagraphMarkIsNotAnEmptyParagraph", R"({\rtf1 a\par})", QStringLiteral("a") },
    { "TwoFinalParagraphMarksLeaveOneEmptyParagraph", R"({\rtf1 a\par\par})", QStringLiteral("a\n") },
    { "NoParagraphMarkAtAll", R"({\rtf1 a})", QStringLiteral("a") },
    { "EmptyParagraphsInside", R"({\rtf1 a\par\par\par b})", QStringLiteral("a\n\n\nb") },
    { "SectionAndPageBreaksAreParagraphs", R"({\rtf1 a\page b\sect c})", QStringLiteral("a\nb\nc") },
    { "TableCellsAndRows", R"({\rtf1\trowd\cellx1000\cellx2000 a\cell b\cell\row c})",
        QStringLiteral("a\tb\t\nc") },
    // what is not text
    { "UnknownStarredDestination", R"({\rtf1 a{\*\unknowndest hidden {nested}}b})", QStringLiteral("ab") },
    { "InfoStylesheetAndHeaders",
        R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}a})",
        QStringLiteral("a") },
    { "BulletTextIsNotText", R"({\rtf1{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt{\pntxtb\'B7}}a})",
        QStringLiteral("a") },
    { "ListTextIsNotText", R"({\rtf1{\listtext\pard\plain \'b7\tab}\ls1 a})", QStringLiteral("a") },
    { "FieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}}})",
        QStringLiteral("shown") },
    { "FieldInstructionWithoutStar", R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 3}}})", QStringLiteral("3") },
    { "BookmarksAndFootnotes", R"({\rtf1 a{\*\bkmkstart m}b{\footnote note}c})", QStringLiteral("abc") },
    { "UnknownControlWordsAreIgnored",
        R"({\rtf1\viewkind4\lang1032\langfe1033\loch\hich\af0\dbch\insrsid123\charrsid5\nowidctlpar a})",
        QStringLiteral("a") },
    { "TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b{c})", QStringLiteral("a") },
    { "ControlCharactersAreNotText", "{\\rtf1 a\\u10?b\\u13?c\\u0?d\\'01e\\u65532?f}",
        QStringLiteral("abcdef") },
    { "UnicodeParagraphSeparatorBreaksTheParagraph", R"({\rtf1 a\u8233?b})", QStringLiteral("a\nb") },
};

// Adds nothing to the base class; TEST_P and the instantiation below need a fixture type to tie
// the cases to the test.
class RtfReaderText : public testing::TestWithParam<TextCase>
{
};

TEST_P(RtfReaderText, GivesThePlainText)
{
    platform::RtfResult result;
    EXPECT_EQ(readText(GetParam().rtf, &result).toStdString(), GetParam().text.toStdString());
    EXPECT_TRUE(result.ok()) << result.message.toStdString();
}

// Names each test after its row, so a failure shows which case broke and a single one can be run
// by a filter.
INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderText, testing::ValuesIn(kTextCases),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

TEST(RtfReader, NoColourReadsAsBlack)
{
    // The colour table starts with an empty entry, so index 0 means no colour and index 1 is red.
    // Index 9 lies beyond the table and must also give black, as must \plain after red text.
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;})"
                                             R"(a\cf1 b\cf0 c\cf9 d\cf1 e\plain f})"),
        document)
                    .ok());
    const QColor black(0, 0, 0);
    const QColor red(255, 0, 0);
    // One entry for each letter from a to f: no colour word, \cf1, \cf0, \cf9, \cf1, \plain.
    const QColor expected[] = { black, red, black, black, red, black };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(platform::textColour(formatAt(document, i)), expected[i]);
        // The reader says black outright, so a text box shows it black on any palette.
        EXPECT_EQ(formatAt(document, i).foreground().style(), Qt::SolidPattern);
    }
}

TEST(RtfReader, FirstColourEntryWithComponentsIsARealColour)
{
    // The table has no leading semicolon, so entry 0 is blue itself. An index of 0 must therefore
    // not be taken as "no colour" without a look at the entry.
    QTextDocument document;
    ASSERT_TRUE(
        platform::readRtf(QByteArray(R"({\rtf1{\colortbl\red0\green0\blue255;}\cf0 a})"), document).ok());
    EXPECT_EQ(platform::textColour(formatAt(document, 0)), QColor(0, 0, 255));
}

TEST(RtfReader, CharacterFormatsFollowGroupsAndPlain)
{
    // The text is ten letters, each after one change of state, so the index of a letter picks the
    // state to check. Formats set inside braces must end with them.
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(QByteArray(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fnil Times New Roman;}})"
                                             R"({\colortbl;\red0\green128\blue0;\red255\green255\blue0;})"
                                             R"(\f0\fs20 a{\b\i\ul\strike\f1\fs31\cf1\highlight2 b}c)"
                                             R"(\b d\b0 e\ul f\ulnone g\super h\nosupersub\sub i\plain j})"),
        document)
                    .ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 0)).toStdString(), "<Arial 10 #000000>");
    // \fs counts half points, so \fs31 gives 15.5. The first colour entry is empty, so \cf1 is the
    // green and \highlight2 the yellow.
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 1)).toStdString(),
        "<Times New Roman 15.5 bold italic underline strike #008000 on #ffff00>");
    // Equal to the format of the first letter: the closing brace brings back font, size and colour
    // together, not just the switches.
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 2)).toStdString(), "<Arial 10 #000000>");
    EXPECT_EQ(
        rtftest::describeChars(document, formatAt(document, 3)).toStdString(), "<Arial 10 bold #000000>");
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 4)).toStdString(), "<Arial 10 #000000>");
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 5)).toStdString(),
        "<Arial 10 underline #000000>");
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 6)).toStdString(), "<Arial 10 #000000>");
    EXPECT_EQ(
        rtftest::describeChars(document, formatAt(document, 7)).toStdString(), "<Arial 10 #000000 super>");
    // \nosupersub has to end the superscript before \sub begins, so just one of the two is
    // reported.
    EXPECT_EQ(
        rtftest::describeChars(document, formatAt(document, 8)).toStdString(), "<Arial 10 #000000 sub>");
    // \plain goes back to the default font at 12 points.
    EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 9)).toStdString(), "<Arial 12 #000000>");
}

TEST(RtfReader, FormatsFollowTablesAndDefaultsChangedBetweenTheText)
{
    // Character states met before and after a font table, a colour table, \deff and \ansicpg that
    // come again later in the text, then two states switched back and forth many times. Text takes
    // the tables and defaults that hold when it is inserted ("e" goes in after \deff1).
    QByteArray rtf
        = R"({\rtf1\ansi\ansicpg1253{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
          R"(\cf1 a\'e1{\fonttbl{\f0 Courier;}{\f1\fcharset0 Times;}}b{\colortbl;\red0\green0\blue255;})"
          R"(c\cf0 e\deff1\cf1 d\'e1\f0\'e1\ansicpg1252\'e1)";
    for (int i = 0; i < 50; ++i)
        rtf += R"(\cf0 x\b\cf1 y\b0 )";
    rtf += "}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    // The byte \'e1 appears four times and is read by what holds at each place: α under the
    // document's Greek page, á in Times with charset 0, α again once \f0 is back, and á after
    // \ansicpg1252.
    ASSERT_EQ(document.toPlainText().left(9), QStringLiteral("aαbcedáαá"));
    // With no \f word at the start, the font follows the default one. It goes from Arial to
    // Courier when the table is replaced and to Times at \deff1. Colour 1 turns from red to blue
    // from the fourth character on, though \cf1 is not repeated before it.
    const char *expected[] = { "<Arial 12 #ff0000>", "<Arial 12 #ff0000>", "<Courier 12 #ff0000>",
        "<Courier 12 #0000ff>", "<Times 12 #000000>", "<Times 12 #0000ff>", "<Times 12 #0000ff>",
        "<Courier 12 #0000ff>", "<Courier 12 #0000ff>" };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rtftest::describeChars(document, formatAt(document, i)).toStdString(), expected[i]);
    }
    // The loop text adds two characters a round after the first nine, so x is at 9 + 2i and y at
    // 10 + 2i. For i = 3 that is 15 and 16. Going back and forth must give the same two formats
    // each time.
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 9 + 2 * i)).toStdString(),
            "<Courier 12 #000000>");
        EXPECT_EQ(rtftest::describeChars(document, formatAt(document, 10 + 2 * i)).toStdString(),
            "<Courier 12 bold #0000ff>");
    }
}

TEST(RtfReader, ParagraphFormatsApplyAtTheParagraphMark)
{
    QTextDocument document;
    // A paragraph takes the alignment in force at its \par: \qr comes after the letter b and still
    // moves that paragraph to the right. \pard then clears it before c.
    ASSERT_TRUE(platform::readRtf(QByteArray(R"({\rtf1\pard\qc a\par b\qr\par\pard c\par)"
                                             R"(\pard\li720\ri360\fi-360\sb120\sa240\tx1440\tqr\tx2880 d\par)"
                                             R"({\qj e\par}f})"),
        document)
                    .ok());
    QStringList blocks;
    // describeBlock gives several lines for a block; the first one holds the paragraph's own
    // format, so the rest is cut off.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << rtftest::describeBlock(document, block).section(QLatin1Char('\n'), 0, 0);
    // Lengths are twips at 15 to a pixel: 720 gives 48, -360 gives -24, 1440 gives 96. The last
    // paragraph has no \par but still takes the format in force; \qj ended with its group, so it
    // is left-aligned with the indents and tabs kept.
    EXPECT_EQ(blocks.join(QLatin1Char('|')).toStdString(),
        "P centre left=0 right=0 first=0 before=0 after=0|"
        "P right left=0 right=0 first=0 before=0 after=0|"
        "P left left=0 right=0 first=0 before=0 after=0|"
        "P left left=48 right=24 first=-24 before=8 after=16 tab0@96 tab1@192|"
        "P justify left=48 right=24 first=-24 before=8 after=16 tab0@96 tab1@192|"
        "P left left=48 right=24 first=-24 before=8 after=16 tab0@96 tab1@192");
}

TEST(RtfReader, EmptyTextKeepsTheFormatItCarries)
{
    // An empty source text still tells the editor which font to type in.
    QTextDocument document;
    ASSERT_TRUE(
        platform::readRtf(QByteArray(R"({\rtf1{\fonttbl{\f0 Arial;}}\pard\f0\fs40\b\par})"), document).ok());
    // The one \par is the final paragraph mark and adds no paragraph, so the document holds a
    // single empty block.
    EXPECT_EQ(document.toPlainText(), QString());
    // In an empty block there is no character to ask, so the cursor reports the format kept for
    // the block itself. \fs40 is 40 half points, hence 20.
    const QTextCharFormat typing = QTextCursor(&document).charFormat();
    EXPECT_EQ(typing.fontPointSize(), 20);
    EXPECT_EQ(typing.fontWeight(), QFont::Bold);
    // value(0) gives an empty string when the list is empty, so a missing family fails the
    // comparison and does not read past the end.
    EXPECT_EQ(typing.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
}

TEST(RtfReader, WordPadBulletsBecomeADiscList)
{
    // The second paragraph has \pntext but no \pn group of its own: the numbering stays in force
    // until \pard. That is why the first two share a list, the third has none and the fourth
    // starts another.
    QTextDocument document;
    ASSERT_TRUE(
        platform::readRtf(QByteArray(R"({\rtf1\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0)"
                                     R"({\pntxtb\'B7}}\fi-720\li720 one\par)"
                                     R"({\pntext\f1\'B7\tab}two\par\pard three\par)"
                                     R"({\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}four\par})"),
            document)
            .ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("one\ntwo\nthree\nfour"));
    const QTextBlock one = document.begin();
    const QTextBlock two = one.next();
    const QTextBlock three = two.next();
    const QTextBlock four = three.next();
    // Asserted, not expected, because the pointer is dereferenced right below.
    ASSERT_NE(one.textList(), nullptr);
    // Comparing the pointers shows that the two paragraphs are items of one list, not of two lists
    // that look alike.
    EXPECT_EQ(one.textList(), two.textList());
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(one.textList()->format().indent(), 0);
    EXPECT_EQ(one.blockFormat().leftMargin(), 48);
    EXPECT_EQ(one.blockFormat().textIndent(), 0); // the bullet hangs; the text stays at the indent
    // textIndent is 0 for a list item, so it cannot carry the \fi value of the text. That value is
    // kept in this property, still in twips.
    EXPECT_EQ(one.blockFormat().intProperty(platform::rtf::kListFirstLineIndentProperty), -720);
    EXPECT_EQ(three.textList(), nullptr);
    ASSERT_NE(four.textList(), nullptr);
    EXPECT_EQ(four.textList()->format().style(), QTextListFormat::ListDecimal);
}

TEST(RtfReader, WordListsTakeTheirKindFromTheListTable)
{
    // A paragraph's \ls leads to an override, the override to a \listid, and that to a list whose
    // level is picked by \ilvl. For c, \ls2 leads to list 200, and \ilvl1 picks its second level,
    // with \levelnfc4. The first level of the same list has \levelnfc0, so b is decimal.
    const QByteArray rtf
        = R"({\rtf1{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext \'01\u8226 ?;})"
          R"({\levelnumbers;}}\listid100}{\list{\listlevel\levelnfc0{\leveltext \'02\'00.;}})"
          R"({\listlevel\levelnfc4}\listid200}})"
          R"({\*\listoverridetable{\listoverride\listid100\listoverridecount0\ls1})"
          R"({\listoverride\listid200\listoverridecount0\ls2}})"
          R"({\listtext\'b7\tab}\ls1 a\par{\listtext 1.\tab}\pard\ls2 b\par)"
          R"({\listtext a.\tab}\pard\ls2\ilvl1 c\par\pard\ls7 d\par})";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("a\nb\nc\nd"));
    QTextBlock block = document.begin();
    // No override names \ls7, so the last paragraph cannot be looked up; it still becomes a list
    // item, with a disc.
    const QTextListFormat::Style expected[] = { QTextListFormat::ListDisc, QTextListFormat::ListDecimal,
        QTextListFormat::ListLowerAlpha, QTextListFormat::ListDisc };
    for (const QTextListFormat::Style style : expected) {
        ASSERT_NE(block.textList(), nullptr) << block.text().toStdString();
        EXPECT_EQ(block.textList()->format().style(), style) << block.text().toStdString();
        block = block.next();
    }
}

// Gives the form \pict data has in a text: two hex digits a byte, so half the length of the result
// is the length of the PNG.
QByteArray pngHex(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// Twelve pixels, red but for the blue one at the bottom right. The single odd corner would show a
// picture that was flipped or mirrored on the way, and the count of 12 is used by the limits test.
QImage redBlue()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(3, 2, QColor(0, 0, 255));
    return image;
}

// Returns a null image and leaves *format as it was when the character is not a picture. Otherwise
// the image is looked up among the document's resources under the name in the format, so the
// result is what the document would draw.
QImage pictureAt(const QTextDocument &document, int position, QTextImageFormat *format = nullptr)
{
    const QTextCharFormat chars = formatAt(document, position);
    if (!chars.isImageFormat())
        return {};
    if (format)
        *format = chars.toImageFormat();
    return rtftest::resourceImage(document, chars.toImageFormat().name());
}

TEST(RtfReader, PngPictureWithGoalSizeAndScale)
{
    // Two forms of one picture: the one in \shppict is used and the metafile in \nonshppict
    // skipped, so a single object character must stand between a and b.
    const QByteArray rtf
        = "{\\rtf1 a{\\*\\shppict{\\pict\\picscalex200\\picscaley50\\picw4\\pich3\\picwgoal600"
          "\\pichgoal450\\pngblip\r\n"
        + pngHex(redBlue()) + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}b}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("a\uFFFCb"));
    QTextImageFormat format;
    const QImage image = pictureAt(document, 1, &format);
    // The image keeps its own 4 x 3 pixels. Goal size and scale go into the format alone, as the
    // width and height checked below.
    ASSERT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(format.width(), 80); // 600 twips is 40 pixels, shown at 200 %
    EXPECT_DOUBLE_EQ(format.height(), 15); // 450 twips is 30 pixels, shown at 50 %
    EXPECT_TRUE(format.name().startsWith(QLatin1String(platform::rtf::kImageNamePrefix)));
}

TEST(RtfReader, JpegAndDibPictures)
{
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The pixels are never set, so their colours are undefined and the size is all that can be
        // checked for this picture.
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    // A 2x1 24-bit DIB: BITMAPINFOHEADER then one row (blue, green pixels) padded to 4 bytes.
    QByteArray dib = QByteArray::fromHex("28000000"
                                         "02000000"
                                         "01000000"
                                         "0100"
                                         "1800"
                                         "00000000"
                                         "08000000"
                                         "00000000"
                                         "00000000"
                                         "00000000"
                                         "00000000"
                                         "ff0000"
                                         "00ff00"
                                         "0000");
    const QByteArray rtf = "{\\rtf1{\\pict\\jpegblip " + jpeg.toHex()
        + "}{\\pict\\dibitmap0\\picwgoal300\\pichgoal150 " + dib.toHex() + "}}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("\uFFFC\uFFFC"));
    EXPECT_EQ(pictureAt(document, 0).size(), QSize(8, 8));
    const QImage bitmap = pictureAt(document, 1);
    // Asserted because the pixels read below exist only if the picture is two wide and one high.
    ASSERT_EQ(bitmap.size(), QSize(2, 1));
    // A DIB stores the bytes of a pixel as blue, green, red, so ff0000 in the data is blue, not
    // red.
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(bitmap.pixelColor(1, 0), QColor(0, 255, 0));
}

TEST(RtfReader, PictureDataInBinaryForm)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        redBlue().save(&buffer, "PNG");
    }
    // After \bin comes the number of bytes, one space, and then the raw data. That data may
    // contain braces and backslashes, so the reader can find its end by the count alone.
    const QByteArray rtf
        = "{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}x}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    // The x after the picture shows that reading went on at the right byte: a count off by one
    // would lose the closing brace or take it for text.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\uFFFCx"));
    EXPECT_EQ(pictureAt(document, 0).size(), QSize(4, 3));
}

TEST(RtfReader, PicturesThatCannotBeShownBecomePlaceholdersOfTheirSize)
{
    // Three pictures that cannot be decoded: a metafile with both kinds of size, a PNG with broken
    // data, and an \emfblip with no size at all.
    const QByteArray rtf
        = "{\\rtf1{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal450\\pichgoal300 0100090000}"
          "{\\pict\\pngblip\\picwgoal150\\pichgoal150 89504e47deadbeef}{\\pict\\emfblip 01}}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    ASSERT_EQ(document.toPlainText(), QStringLiteral("\uFFFC\uFFFC\uFFFC"));
    for (int position = 0; position < 3; ++position) {
        QTextImageFormat format;
        // A placeholder is an image of its own among the resources, so even the picture without a
        // size must give something that can be drawn.
        EXPECT_FALSE(pictureAt(document, position, &format).isNull());
        EXPECT_TRUE(format.name().startsWith(QLatin1String(platform::rtf::kPlaceholderNamePrefix)));
    }
    QTextImageFormat first;
    pictureAt(document, 0, &first);
    // The size comes from the goal words at 15 twips to a pixel: 450 gives 30 and 300 gives 20.
    // The 100 in \picw and \pich plays no part.
    EXPECT_DOUBLE_EQ(first.width(), 30);
    EXPECT_DOUBLE_EQ(first.height(), 20);
}

TEST(RtfReader, PicturesBeyondTheLimitsBecomePlaceholders)
{
    const QByteArray hex = pngHex(redBlue()); // 12 pixels
    // The same picture twice, so a limit on one picture must stop both, while a limit on the sum
    // stops the second alone.
    const QByteArray rtf = "{\\rtf1{\\pict\\pngblip " + hex + "}{\\pict\\pngblip " + hex + "}}";

    platform::RtfLimits bytes;
    // The hex text is twice as long as the data, so this is one byte less than the PNG has.
    bytes.maxPictureBytes = hex.size() / 2 - 1;
    platform::RtfLimits pixels;
    pixels.maxPicturePixels = 11;
    platform::RtfLimits total;
    // The first picture takes 4,096 of the 8,191 and leaves 4,095, one too few for the second,
    // although each has just 12 pixels.
    total.maxTotalPicturePixels = 2 * 4096 - 1; // a picture counts at least 4096 pixels

    struct LimitCase
    {
        const char *name;
        platform::RtfLimits limits;
        bool firstShown;
        bool secondShown;
    };
    const LimitCase cases[] = {
        { "encoded bytes", bytes, false, false },
        { "pixels of one picture", pixels, false, false },
        { "pixels of all pictures", total, true, false },
    };
    for (const LimitCase &limitCase : cases) {
        SCOPED_TRACE(limitCase.name);
        QTextDocument document;
        // A picture left out does not make the read fail; the result is still ok and the picture's
        // place is kept.
        ASSERT_TRUE(platform::readRtf(rtf, document, limitCase.limits).ok());
        QTextImageFormat first;
        QTextImageFormat second;
        pictureAt(document, 0, &first);
        pictureAt(document, 1, &second);
        EXPECT_EQ(first.name().startsWith(QLatin1String(platform::rtf::kPlaceholderNamePrefix)),
            !limitCase.firstShown);
        EXPECT_EQ(second.name().startsWith(QLatin1String(platform::rtf::kPlaceholderNamePrefix)),
            !limitCase.secondShown);
    }
}

TEST(RtfReader, NonRtfInputIsReadAsPlainText)
{
    struct PlainCase
    {
        const char *name;
        QByteArray input;
        QString text;
    };
    // The first input is not valid UTF-8, so it is read by the Greek code page. \r\n, \r and \n
    // each end one paragraph. The input with a NUL needs its length given, and its literal is
    // split so that the letter c is not read as a third hex digit of \x01.
    const PlainCase cases[] = {
        { "Greek code page", "\xc1\xe8\xde\xed\xe1\r\n\xe2", QStringLiteral("Αθήνα\nβ") },
        { "UTF-8", "Αθήνα\rβ\n\tγ", QStringLiteral("Αθήνα\nβ\n\tγ") },
        { "UTF-8 with byte order mark", "\xEF\xBB\xBF{\\b not rtf}", QStringLiteral("{\\b not rtf}") },
        { "Empty", "", QString() },
        { "Control characters",
            QByteArray("a\0b\x01"
                       "c",
                5),
            QStringLiteral("abc") },
    };
    for (const PlainCase &plainCase : cases) {
        SCOPED_TRACE(plainCase.name);
        platform::RtfResult result;
        EXPECT_EQ(readText(plainCase.input, &result), plainCase.text);
        EXPECT_TRUE(result.ok());
        // Reports that the input was not taken as RTF. Braces and a backslash are not enough for
        // that, as the case with {\b shows.
        EXPECT_TRUE(result.plainText);
    }
    // Blank characters or a byte order mark before {\rtf1 must not turn the input into plain text.
    for (const QByteArray &rtf : { QByteArray("  \r\n{\\rtf1 a}"), QByteArray("\xEF\xBB\xBF{\\rtf1 a}") }) {
        platform::RtfResult result;
        EXPECT_EQ(readText(rtf, &result), QStringLiteral("a"));
        EXPECT_FALSE(result.plainText);
    }
}

TEST(RtfReader, FontNamesFromUnicodeAndEscapes)
{
    QTextDocument document;
    ASSERT_TRUE(
        platform::readRtf(QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset0 \u915\'3f\u961\'3fX\'01 ;})"
                                     R"({\f1\fcharset161 \'c1\'3b\'c2;}{\f2 \'09 ;}}\f0 a\f1 b\f2 c})"),
            document)
            .ok());
    EXPECT_EQ(formatAt(document, 0).fontFamilies().toStringList(), QStringList { QStringLiteral("ΓρX") });
    EXPECT_EQ(formatAt(document, 1).fontFamilies().toStringList(), QStringList { QStringLiteral("Α;Β") });
    // The third name is a tab and a space, so nothing is left. The family must then be unset, not
    // an empty string.
    EXPECT_FALSE(formatAt(document, 2).hasProperty(QTextFormat::FontFamilies)); // no name left
}

TEST(RtfReader, StoredStringWithCharactersBeyondAscii)
{
    QTextDocument document;
    // This overload takes characters, not bytes: Αθήνα and é go through as they stand, while \'e1
    // is still decoded by the code page to α. The Greek code page has no é, so the text could not
    // be turned into its bytes without loss.
    ASSERT_TRUE(platform::readRtf(QStringView(u"{\\rtf1\\ansi\\uc1 Αθήνα \\'e1 \u00e9}"), document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Αθήνα α é"));
}

TEST(RtfReader, InsertAtCursorIsOneUndoStep)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("XYZ"));
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor); // "Y" is replaced
    const platform::RtfResult result = platform::insertRtf(
        QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 ab\par\qc cd\par})"), cursor);
    ASSERT_TRUE(result.ok());
    // The text's last paragraph mark ends the inserted paragraph; "Z" goes on in it.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Xab\ncdZ"));
    // X, a, b, the paragraph break, c and d take positions 0 to 5, so the cursor ends at 6, just
    // before Z.
    EXPECT_EQ(cursor.position(), 6);
    EXPECT_EQ(platform::characterColour(document, 1), QColor(255, 0, 0));
    // alignment() can hold vertical flags as well; the mask leaves the horizontal part for the
    // comparison.
    EXPECT_EQ(document.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // One undo has to bring back the replaced Y and remove text, colour and alignment together, so
    // removal and insertion must form a single edit.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("XYZ"));
}

TEST(RtfReader, LastUnfinishedParagraphJoinsTheOneAtTheCursor)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("XZ"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    cursor.setPosition(1);
    // The text has no \par, so its \qc has no finished paragraph to apply to, and the paragraph at
    // the cursor stays right-aligned. With a final \par, as in the test before, the inserted
    // alignment is taken.
    ASSERT_TRUE(platform::insertRtf(QByteArray(R"({\rtf1\qc ab})"), cursor).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("XabZ"));
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(RtfReader, ReadingReplacesTheDocumentWithoutAnUndoTrail)
{
    QTextDocument document;
    // Leaves an undo step and the modified flag behind, which gives the checks below something to
    // find if reading did not clear them.
    QTextCursor(&document).insertText(QStringLiteral("old"));
    ASSERT_TRUE(platform::readRtf(QByteArray(R"({\rtf1 new})"), document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_FALSE(document.isModified());
    // Undo has to be working again after the read, so that later edits can be taken back; just the
    // history of the read itself is gone.
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

// Hot words are found in the plain text and then used as cursor positions and hit-tested: the
// three must count alike, whatever bullets, pictures and line breaks stand before the word.
TEST(RtfReader, PlainTextPositionsAreCursorAndHitTestPositions)
{
    const QByteArray rtf
        = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}"
          "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}\\li720 \\'f0\\'f1\\'fe\\'f4\\'e7\\par\\pard "
          "{\\pict\\pngblip "
        + pngHex(redBlue())
        + "}\\tab a\\line b\\par\\par{\\listtext 1.\\tab}\\ls1 x \\cf1\\b \\'eb\\'dd\\'ee\\'e7\\cf0\\b0  y}";
    QTextDocument document;
    // Gives the layout a fixed width, so that the lines hit-tested below have definite places.
    document.setTextWidth(600);
    ASSERT_TRUE(platform::readRtf(rtf, document).ok());
    const QString text = document.toPlainText();
    // Bullet and number texts are not part of the plain text, the picture is one object character,
    // and \line is one newline. The word therefore starts at 15.
    ASSERT_EQ(text, QStringLiteral("πρώτη\n\uFFFC\ta\nb\n\nx λέξη y"));

    const int position = text.indexOf(QStringLiteral("λέξη"));
    // QTextDocument::find ignores case by default, so the capitals must find the lower-case word,
    // accent included.
    const QTextCursor found = document.find(QStringLiteral("ΛΈΞΗ"));
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.selectionStart(), position);
    EXPECT_EQ(found.selectionEnd(), position + 4);
    EXPECT_EQ(platform::spanColour(document, position, 4), QColor(255, 0, 0));
    // The blank before the word comes ahead of \cf1, so it must still be black: the colour begins
    // exactly at the word.
    EXPECT_EQ(platform::characterColour(document, position - 1), QColor(0, 0, 0));

    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (int offset = 0; offset < 4; ++offset) {
        const int at = position + offset;
        const QTextBlock block = document.findBlock(at);
        // Positions in a block's layout count from the start of the block. The last paragraph
        // starts at 13, so the word's first letter, at 15, is character 2 there.
        const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
        ASSERT_TRUE(line.isValid());
        // The line's coordinates are relative to its block, while hitTest takes document
        // coordinates, so the block's origin is added to both.
        const QPointF origin = block.layout()->position();
        const qreal left = line.cursorToX(at - block.position());
        const qreal right = line.cursorToX(at - block.position() + 1);
        // A point over the character's left part: the character under the pointer.
        const QPointF point(
            origin.x() + left + (right - left) / 4, origin.y() + line.y() + line.height() / 2);
        EXPECT_EQ(layout->hitTest(point, Qt::ExactHit), at) << offset;
    }
}

} // namespace
