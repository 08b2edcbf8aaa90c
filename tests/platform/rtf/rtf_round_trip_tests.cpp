/*
 * Checks the RTF writer and reader by building Qt text documents, writing them out, reading the
 * bytes back and comparing. A table of named builders feeds two parameterised tests: one compares
 * the read-back document with the original and then writes it a second time, the other checks that
 * the output stays in seven bits. Builders get a cursor on a fresh, empty document, so the cases
 * share no state. The separate tests at the end pin down exact byte sequences, list indents,
 * writing of a selection, and pictures without data.
 */
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/platform/rtf/document_description.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Builder = std::function<void(QTextCursor &)>;

// An empty format rather than no format: insertText without a format goes on with the one at the
// cursor, so a run that must drop earlier bold or colour has to pass this.
QTextCharFormat plain()
{
    return QTextCharFormat();
}

QTextCharFormat coloured(const QColor &colour, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// Neighbouring pixels differ and so do the rows, which makes lost, swapped or shifted pixels show
// up. Odd columns are blue; even ones are red with a green part of 0, 60 and 120 in rows 0, 1 and
// 2. Both sides are odd and unequal, so width and height can't be exchanged unnoticed.
QImage stripes()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, x % 2 ? QColor(0, 0, 255) : QColor(255, (y * 60) % 256, 0));
    }
    return image;
}

// A width or height of zero or less is left out of the format, so the picture has no shown size in
// that direction, which is different from a stored size of 0.
void insertPicture(QTextCursor &cursor, const QString &name, double width, double height)
{
    // The image format holds only the name; the pixels are looked up under it in the document's
    // resources. Using a name again replaces the entry with the same stripes.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), stripes());
    QTextImageFormat format;
    format.setName(name);
    if (width > 0)
        format.setWidth(width);
    if (height > 0)
        format.setHeight(height);
    cursor.insertImage(format);
}

// Starts from the block's present format because setBlockFormat replaces the whole of it;
// properties that the change doesn't touch are kept.
void setBlock(QTextCursor &cursor, const std::function<void(QTextBlockFormat &)> &change)
{
    QTextBlockFormat format = cursor.blockFormat();
    change(format);
    cursor.setBlockFormat(format);
}

struct RoundTripCase
{
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores, as googletest demands.
    const char *name;
    Builder build;
};

// Adding an entry here is enough to run it through both parameterised tests. The case with escaped
// characters mixes RTF's own syntax (backslash and braces) with characters that have control words
// or symbols of their own: tab, no-break space, soft hyphen and no-break hyphen.
const RoundTripCase kRoundTripCases[] = {
    { "Empty", [](QTextCursor &) {} },
    { "GreekWithAllTonosAndFinalSigma",
        [](QTextCursor &c) {
            c.insertText(
                QStringLiteral("Άλφα Έψιλον Ήτα Ίωτα Όμικρον Ύψιλον Ωμέγα Ώ ϊ ϋ ΐ ΰ Ϊ Ϋ ς — « » ΄ ΅ ·"));
        } },
    { "LatinAccentsOutsideGreekCodePage",
        [](QTextCursor &c) { c.insertText(QStringLiteral("Café naïve Ångström Œuvre ß ñ")); } },
    { "SymbolsBeyondCodePageAndSurrogatePairs",
        [](QTextCursor &c) { c.insertText(QStringLiteral("€ ✓ ★ 中文 א 😀 𝔸 ‰ ™ ― ∑")); } },
    { "CharactersThatRichTextEscapes",
        [](QTextCursor &c) { c.insertText(QStringLiteral("a\\b{c}d;e\tf\u00A0g\u00ADh\u2011i")); } },
    { "ParagraphsLineBreaksAndEmptyParagraphs",
        [](QTextCursor &c) {
            c.insertText(QStringLiteral("πρώτη"));
            // A line separator stays inside the paragraph, while insertBlock starts a new one.
            // toPlainText turns both into a newline, so the plain text comparison alone can't tell
            // them apart.
            c.insertText(QString(QChar::LineSeparator));
            c.insertText(QStringLiteral("ίδια παράγραφος"));
            c.insertBlock();
            c.insertBlock();
            c.insertText(QStringLiteral("μετά από κενή"));
            // Leaves the document ending in an empty paragraph, which a reader could easily drop
            // or double.
            c.insertBlock();
        } },
    { "BoldItalicUnderlineStrike",
        [](QTextCursor &c) {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            QTextCharFormat italic;
            italic.setFontItalic(true);
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            QTextCharFormat all = bold;
            all.merge(italic);
            all.merge(underline);
            all.setFontStrikeOut(true);
            c.insertText(QStringLiteral("κανονικά "), plain());
            c.insertText(QStringLiteral("έντονα "), bold);
            c.insertText(QStringLiteral("πλάγια "), italic);
            c.insertText(QStringLiteral("υπογράμμιση "), underline);
            c.insertText(QStringLiteral("όλα"), all);
            c.insertText(QStringLiteral(" πάλι κανονικά"), plain());
        } },
    { "FontsAndSizes",
        [](QTextCursor &c) {
            QTextCharFormat arial;
            arial.setFontFamilies(QStringList { QStringLiteral("Arial") });
            arial.setFontPointSize(8);
            QTextCharFormat times;
            times.setFontFamilies(QStringList { QStringLiteral("Times New Roman") });
            // RTF counts font sizes in half points, so 10.5 is written as 21 and must not be
            // rounded to a whole point.
            times.setFontPointSize(10.5);
            QTextCharFormat odd;
            // Semicolons and braces delimit entries in an RTF font table, so a name that contains
            // them tests the escaping there, and its Greek letters test the encoding.
            odd.setFontFamilies(QStringList { QStringLiteral("Γραμματοσειρά; με {άγκιστρα}") });
            odd.setFontPointSize(36);
            c.insertText(QStringLiteral("μικρά "), arial);
            c.insertText(QStringLiteral("μεσαία "), times);
            c.insertText(QStringLiteral("μεγάλα"), odd);
        } },
    { "ColoursBlackAndNoColour",
        [](QTextCursor &c) {
            // A near-black text colour together with a background, so that both colours have to
            // survive on the same run.
            QTextCharFormat highlighted = coloured(QColor(10, 20, 30));
            highlighted.setBackground(QColor(255, 255, 0));
            c.insertText(QStringLiteral("χωρίς χρώμα "), plain());
            c.insertText(QStringLiteral("γλωσσάρι"), coloured(QColor(255, 0, 0), true));
            // Explicit black is not the same as the plain run above, which has no foreground set
            // at all; the two must not be merged into one.
            c.insertText(QStringLiteral(" μαύρο "), coloured(QColor(0, 0, 0)));
            c.insertText(QStringLiteral("σχόλιο"), coloured(QColor(0, 0, 255)));
            c.insertText(QStringLiteral(" επισήμανση"), highlighted);
        } },
    { "SuperscriptAndSubscript",
        [](QTextCursor &c) {
            QTextCharFormat super;
            super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            QTextCharFormat sub;
            sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            c.insertText(QStringLiteral("x"));
            c.insertText(QStringLiteral("2"), super);
            // Without the explicit plain format this run would go on as superscript.
            c.insertText(QStringLiteral(" H"), plain());
            c.insertText(QStringLiteral("2"), sub);
            c.insertText(QStringLiteral("O"), plain());
        } },
    { "Alignments",
        [](QTextCursor &c) {
            const Qt::Alignment alignments[]
                = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify };
            bool first = true;
            for (const Qt::Alignment alignment : alignments) {
                // The document already has one block, so only the later three alignments add one:
                // four paragraphs, not five.
                if (!first)
                    c.insertBlock();
                first = false;
                setBlock(c, [alignment](QTextBlockFormat &f) { f.setAlignment(alignment); });
                c.insertText(QStringLiteral("στοίχιση"));
            }
        } },
    { "IndentsAndSpacing",
        [](QTextCursor &c) {
            setBlock(c, [](QTextBlockFormat &f) {
                f.setLeftMargin(40);
                f.setRightMargin(20);
                // Negative, so the first line starts 12 to the left of the others, at 40 - 12 =
                // 28.
                f.setTextIndent(-12);
                f.setTopMargin(6);
                f.setBottomMargin(8);
            });
            c.insertText(QStringLiteral("αναρτημένη"));
            c.insertBlock();
            // A new block takes over the format of the one before it, so the margins have to be
            // set back to zero here.
            setBlock(c, [](QTextBlockFormat &f) {
                f.setLeftMargin(0);
                f.setRightMargin(0);
                f.setTextIndent(30);
                f.setTopMargin(0);
                f.setBottomMargin(0);
            });
            c.insertText(QStringLiteral("πρώτη γραμμή"));
        } },
    { "TabStops",
        [](QTextCursor &c) {
            setBlock(c, [](QTextBlockFormat &f) {
                // Aligns text on the full stop. The text has four tabs for the four stops: β
                // starts at 96, γ is centred on 150, the point of 1.5 sits at 200 and δ ends at
                // 384.
                QTextOption::Tab decimal(200, QTextOption::DelimiterTab, QLatin1Char('.'));
                f.setTabPositions({ QTextOption::Tab(96, QTextOption::LeftTab),
                    QTextOption::Tab(150, QTextOption::CenterTab), decimal,
                    QTextOption::Tab(384, QTextOption::RightTab) });
            });
            c.insertText(QStringLiteral("α\tβ\tγ\t1.5\tδ"));
        } },
    { "BulletsThenPlainThenNumbers",
        [](QTextCursor &c) {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            // A QTextListFormat starts with indent 1. Zero leaves the left margin as the only
            // source of the indent; the deeper list has its own test further down.
            bullets.setIndent(0);
            setBlock(c, [](QTextBlockFormat &f) {
                f.setLeftMargin(48);
                f.setProperty(platform::rtf::kListFirstLineIndentProperty, -360);
            });
            c.createList(bullets);
            c.insertText(QStringLiteral("πρώτη κουκίδα"));
            c.insertBlock();
            c.insertText(QStringLiteral("δεύτερη κουκίδα"));
            c.insertBlock();
            // insertBlock carries list membership over to the new block, so it has to be taken out
            // of the list before it can be a plain paragraph.
            c.currentList()->remove(c.block());
            setBlock(c, [](QTextBlockFormat &f) {
                f.setLeftMargin(0);
                // An invalid QVariant removes the property instead of storing an empty value.
                f.setProperty(platform::rtf::kListFirstLineIndentProperty, QVariant());
            });
            c.insertText(QStringLiteral("χωρίς κουκίδα"));
            c.insertBlock();
            QTextListFormat numbers;
            numbers.setStyle(QTextListFormat::ListDecimal);
            numbers.setIndent(0);
            c.createList(numbers);
            c.insertText(QStringLiteral("ένα"));
            c.insertBlock();
            c.insertText(QStringLiteral("δύο"));
        } },
    { "PicturesWithAndWithoutShownSize",
        [](QTextCursor &c) {
            c.insertText(QStringLiteral("πριν "));
            insertPicture(c, QStringLiteral("test:one"), 40, 24);
            c.insertText(QStringLiteral(" ανάμεσα "));
            // Two pictures side by side with equal formats: walking the block gives them as one
            // fragment of two object characters, so a writer that puts out one picture per
            // fragment would lose the second.
            insertPicture(c, QStringLiteral("test:two"), 0, 0);
            insertPicture(c, QStringLiteral("test:two"), 0, 0);
            c.insertText(QStringLiteral(" μετά"));
        } },
    { "EmptyParagraphKeepsItsTypingFormat",
        [](QTextCursor &c) {
            c.insertText(QStringLiteral("κείμενο"));
            c.insertBlock();
            QTextCharFormat big;
            big.setFontPointSize(20);
            big.setFontWeight(QFont::Bold);
            big.setForeground(QColor(255, 0, 0));
            // An empty paragraph has no characters to carry a format, so it is kept as the block's
            // own character format, the one used when typing starts there.
            c.setBlockCharFormat(big);
        } },
};

class RtfRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    GetParam().build(cursor);

    const QByteArray rtf = platform::writeRtf(original);
    QTextDocument back;
    const platform::RtfResult result = platform::readRtf(rtf, back);
    // Stops here on failure, since comparing a document that was not read would only bury the
    // message.
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_FALSE(result.plainText);
    EXPECT_EQ(back.toPlainText().toStdString(), original.toPlainText().toStdString());
    EXPECT_EQ(rtftest::describe(back).toStdString(), rtftest::describe(original).toStdString());
    // What is read back writes the same bytes again: nothing drifts on a second save.
    EXPECT_EQ(platform::writeRtf(back).toStdString(), rtf.toStdString());
}

// Characters beyond ASCII have to appear as escapes, so the bytes survive any channel that handles
// plain ASCII.
TEST_P(RtfRoundTrip, WritesSevenBitText)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    GetParam().build(cursor);
    const QByteArray rtf = platform::writeRtf(original);
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << rtf.toStdString();
}

// Runs both parameterised tests over every table entry and names them after the entry instead of
// its index.
INSTANTIATE_TEST_SUITE_P(Cases, RtfRoundTrip, testing::ValuesIn(kRoundTripCases),
    [](const testing::TestParamInfo<RoundTripCase> &info) { return info.param.name; });

TEST(RtfWriter, EncodesGreekInCodePage1253AndTheRestAsUnicode)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("αΩ€é😀"));
    const QByteArray rtf = platform::writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1253\\deff0\\uc1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset161 ")) << rtf.toStdString();
    // The empty first entry is colour 0, the automatic colour, so real colours start at index 1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;")) << rtf.toStdString();
    // α, Ω and € exist in code page 1253 as e1, d9 and 80. é does not, so it is written as U+00E9
    // = 233. The emoji takes two UTF-16 units, and RTF wants signed 16-bit numbers: D83D is 55357
    // - 65536 = -10179 and DE00 is 56832 - 65536 = -8704.
    EXPECT_TRUE(rtf.contains("\\'e1\\'d9\\'80\\u233?\\u-10179?\\u-8704?")) << rtf.toStdString();
}

TEST(RtfWriter, BulletsCarryTheirTextForReadersWithoutLists)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("α"));
    const QByteArray rtf = platform::writeRtf(document);
    // The bullet is there twice: as literal text in \pntext for readers that don't know \pn, and
    // as a list description in a group marked \*, which such readers skip. Both point to font 1,
    // so the font table must declare that as Symbol, as checked next.
    EXPECT_TRUE(rtf.contains("{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f1\\ftech\\fcharset2 Symbol;}")) << rtf.toStdString();
}

TEST(RtfWriter, QtListIndentBecomesPartOfTheLeftIndent)
{
    // A list that Qt makes is one indent level deep; the text must stay where it is.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLeftMargin(10);
    cursor.setBlockFormat(block);
    cursor.createList(QTextListFormat::ListDisc); // indent 1
    cursor.insertText(QStringLiteral("κουκίδα"));

    QTextDocument back;
    ASSERT_TRUE(platform::readRtf(platform::writeRtf(document), back).ok());
    // The paragraph must come back as a member of a real list, not as text that merely begins with
    // a bullet.
    ASSERT_NE(back.begin().textList(), nullptr);
    EXPECT_EQ(rtftest::describe(back).toStdString(), rtftest::describe(document).toStdString());
}

TEST(RtfWriter, WritesOnlyTheSelection)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("πρώτη"));
    cursor.insertBlock();
    QTextCharFormat red = coloured(QColor(255, 0, 0), true);
    cursor.insertText(QStringLiteral("δεύτερη "), plain());
    cursor.insertText(QStringLiteral("κόκκινη"), red);
    cursor.insertText(QStringLiteral(" τέλος"), plain());

    const QString text = document.toPlainText();
    QTextCursor selection(&document);
    // Plain text offsets serve as cursor positions because a paragraph break takes one place in
    // both. The selection runs from 2, inside the first word, to 19 + 2 = 21, just after the red
    // word and before its space, so it cuts both paragraphs and crosses the break.
    selection.setPosition(text.indexOf(QStringLiteral("ώτη")));
    selection.setPosition(text.indexOf(QStringLiteral("νη ")) + 2, QTextCursor::KeepAnchor);

    QTextDocument back;
    ASSERT_TRUE(platform::readRtf(platform::writeRtf(selection), back).ok());
    EXPECT_EQ(back.toPlainText(), QStringLiteral("ώτη\nδεύτερη κόκκινη"));
    EXPECT_EQ(platform::characterColour(back, back.toPlainText().indexOf(QStringLiteral("κόκ"))),
        QColor(255, 0, 0));

    // A cursor without a selection must write an empty document, not the whole one. The target
    // still holds the earlier text, so this also checks that reading replaces what was there.
    QTextCursor empty(&document);
    empty.setPosition(3);
    ASSERT_TRUE(platform::readRtf(platform::writeRtf(empty), back).ok());
    EXPECT_EQ(back.toPlainText(), QString());
}

TEST(RtfWriter, PictureWhoseDataIsGoneKeepsItsPlaceAndSize)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("α"));
    QTextImageFormat format;
    // No resource is added under this name, so the writer finds no pixels and only the format's
    // size is left to write.
    format.setName(QStringLiteral("missing:picture"));
    format.setWidth(30);
    format.setHeight(20);
    cursor.insertImage(format);
    cursor.insertText(QStringLiteral("β"));

    QTextDocument back;
    ASSERT_TRUE(platform::readRtf(platform::writeRtf(document), back).ok());
    // U+FFFC is the object replacement character that stands for the picture in the text.
    EXPECT_EQ(back.toPlainText(), QStringLiteral("α\uFFFCβ"));
    QTextCursor at(&back);
    // charFormat describes the character before the cursor, so position 2, between the picture and
    // β, gives the picture's format.
    at.setPosition(2);
    ASSERT_TRUE(at.charFormat().isImageFormat());
    EXPECT_DOUBLE_EQ(at.charFormat().toImageFormat().width(), 30);
    EXPECT_DOUBLE_EQ(at.charFormat().toImageFormat().height(), 20);
}

} // namespace
