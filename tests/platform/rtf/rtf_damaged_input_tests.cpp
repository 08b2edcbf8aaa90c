/*
 * Feeds cut-off, malformed and oversized RTF to the reader and checks the status, the message and
 * the text left in the document. A table of cases runs with the default limits, while the tests
 * after it lower the limits or pin down the wording of messages. Text read before a fault stays in
 * the document, but input over the byte limit is refused before anything is changed.
 */
#include "platform/rtf/rtf_reader.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct DamagedCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    QByteArray rtf;
    platform::RtfStatus status;
    QString text; // what is still shown
};

// The outer \rtf1 group adds a level of its own: nested(2, "b") gives {\rtf1 a{{b}}}, three groups
// deep.
QByteArray nested(int depth, const QByteArray &inside)
{
    return "{\\rtf1 a" + QByteArray(depth, '{') + inside + QByteArray(depth, '}') + "}";
}

const DamagedCase kDamagedCases[] = {
    { "CutInText", R"({\rtf1 abc {\b de)", platform::RtfStatus::Truncated, QStringLiteral("abc de") },
    { "CutAfterParagraph", R"({\rtf1 abc\par de\par)", platform::RtfStatus::Truncated,
        QStringLiteral("abc\nde") },
    { "CutInFontTable", R"({\rtf1{\fonttbl{\f0 Ari)", platform::RtfStatus::Truncated, QString() },
    { "CutInControlWord", R"({\rtf1 ab\pa)", platform::RtfStatus::Truncated, QStringLiteral("ab") },
    { "CutInHexEscape", R"({\rtf1 ab\'e)", platform::RtfStatus::Truncated, QStringLiteral("ab") },
    { "CutAfterBackslash", "{\\rtf1 ab\\", platform::RtfStatus::Truncated, QStringLiteral("ab") },
    { "CutAfterUnicode", R"({\rtf1 ab\u)", platform::RtfStatus::Truncated, QStringLiteral("ab") },
    { "CutInPicture", R"({\rtf1 ab{\pict\pngblip 89504e47)", platform::RtfStatus::Truncated,
        QStringLiteral("ab") },
    { "ExtraClosingBraces", R"({\rtf1 a}}}b{c})", platform::RtfStatus::Ok, QStringLiteral("a") },
    { "NestingAtTheLimit", nested(998, "b"), platform::RtfStatus::Ok, QStringLiteral("ab") },
    { "NestingBeyondTheLimit", nested(5000, "b"), platform::RtfStatus::TooDeep, QStringLiteral("a") },
    { "BinaryLengthBeyondTheEnd", R"({\rtf1 abc{\pict\pngblip\bin99999999 xyz}def})",
        platform::RtfStatus::Truncated, QStringLiteral("abc") },
    { "BinaryLengthNegative", R"({\rtf1 abc\bin-5 def})", platform::RtfStatus::Ok, QStringLiteral("abcdef") },
    { "BinaryDataHoldsBraces", "{\\rtf1 a{\\*\\blob\\bin4 }{{\\}b}", platform::RtfStatus::Ok,
        QStringLiteral("ab") },
    { "HugeNumbers", R"({\rtf1\fs99999999999999999999 a\li-99999999999\tx99999999999\u99999999999?b})",
        platform::RtfStatus::Ok, QStringLiteral("ab") },
    { "OverlongControlWord", "{\\rtf1 a\\" + QByteArray(5000, 'x') + "1 b}", platform::RtfStatus::Ok,
        QStringLiteral("ab") },
    { "BadHexEscapes", R"({\rtf1 a\'zz\'4gb})", platform::RtfStatus::Ok, QStringLiteral("azzgb") },
    { "BogusTableIndexes", R"({\rtf1 \f99\cf99\highlight-4\ls77\ilvl500\ls0 a})", platform::RtfStatus::Ok,
        QStringLiteral("a") },
    { "ManyTabStops", "{\\rtf1" + QByteArray("\\tx100").repeated(100000) + " a\\par}",
        platform::RtfStatus::Ok, QStringLiteral("a") },
    { "NestedPictures", R"({\rtf1{\pict\pngblip{\pict\pngblip 00}00}x})", platform::RtfStatus::Ok,
        QStringLiteral("\uFFFCx") },
    { "OnlyTheHeader", R"({\rtf1)", platform::RtfStatus::Truncated, QString() },
};

// Holds no state. The table's tests run under the name Cases/RtfDamagedInput, so the plain TESTs
// below can use RtfDamagedInput without this fixture.
class RtfDamagedInput : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(RtfDamagedInput, NamesTheFaultAndKeepsWhatWasRead)
{
    QTextDocument document;
    const platform::RtfResult result = platform::readRtf(GetParam().rtf, document);
    EXPECT_EQ(result.status, GetParam().status) << result.message.toStdString();
    // A message must be there exactly when the reading did not succeed.
    EXPECT_EQ(result.ok(), result.message.isEmpty());
    EXPECT_EQ(document.toPlainText().toStdString(), GetParam().text.toStdString());
}

// Naming tests by row makes a failure end in /CutInText rather than in a number.
INSTANTIATE_TEST_SUITE_P(Cases, RtfDamagedInput, testing::ValuesIn(kDamagedCases),
    [](const testing::TestParamInfo<DamagedCase> &info) { return info.param.name; });

// The exact Greek sentences are compared, so a change of wording has to be made here as well.
TEST(RtfDamagedInput, MessagesAreForTheUser)
{
    QTextDocument document;
    const platform::RtfResult cut = platform::readRtf(QByteArray(R"({\rtf1 abc)"), document);
    EXPECT_EQ(cut.message,
        QStringLiteral("Το κείμενο RTF είναι κατεστραμμένο ή κομμένο: τελειώνει πριν ολοκληρωθεί."));
    const platform::RtfResult deep = platform::readRtf(nested(2000, ""), document);
    EXPECT_EQ(deep.message,
        QStringLiteral(
            "Το κείμενο RTF είναι κατεστραμμένο: έχει υπερβολικά πολλές ομάδες τη μία μέσα στην άλλη."));
}

TEST(RtfDamagedInput, InputBeyondTheSizeLimitLeavesTheDocumentAlone)
{
    platform::RtfLimits limits;
    // The input below is 24 bytes long, so 16 is too small for it.
    limits.maxInputBytes = 16;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("κρατήστε με"));

    const QByteArray rtf = R"({\rtf1 seventeen+ bytes})";
    const platform::RtfResult read = platform::readRtf(rtf, document, limits);
    EXPECT_EQ(read.status, platform::RtfStatus::TooLarge);
    // The limit is given in whole megabytes, so 16 bytes show as 0.
    EXPECT_EQ(read.message, QStringLiteral("Το κείμενο είναι πολύ μεγάλο για να ανοιχτεί (πάνω από 0 MB)."));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("κρατήστε με"));

    // Inserting at a cursor obeys the same limit and must leave the text around it as it was.
    const platform::RtfResult inserted = platform::insertRtf(rtf, cursor, limits);
    EXPECT_EQ(inserted.status, platform::RtfStatus::TooLarge);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("κρατήστε με"));
}

TEST(RtfDamagedInput, ElementsBeyondTheLimitStopTheReading)
{
    platform::RtfLimits limits;
    limits.maxElements = 10;
    QTextDocument document;
    // Twenty paragraphs against ten elements: the reading stops part of the way. The checks ask
    // for at least three paragraphs and fewer than ten blocks, not for an exact count.
    const platform::RtfResult paragraphs
        = platform::readRtf("{\\rtf1 " + QByteArray("x\\par ").repeated(20) + "}", document, limits);
    EXPECT_EQ(paragraphs.status, platform::RtfStatus::TooLarge);
    EXPECT_EQ(
        paragraphs.message, QStringLiteral("Το κείμενο RTF είναι πολύ μεγάλο για να ανοιχτεί ολόκληρο."));
    EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("x\nx\nx")));
    EXPECT_LT(document.blockCount(), 10);

    // Each item added to a list touches the whole list, so long lists spend the budget faster.
    limits.maxElements = 3000;
    const QByteArray item = "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}x\\par ";
    EXPECT_TRUE(platform::readRtf("{\\rtf1 " + item.repeated(300) + "}", document, limits).ok());
    EXPECT_EQ(platform::readRtf("{\\rtf1 " + item.repeated(600) + "}", document, limits).status,
        platform::RtfStatus::TooLarge);
    // The same 600 paragraphs without bullets stay within 3000 elements, so it is the list that
    // uses up the budget above, not the number of paragraphs.
    EXPECT_TRUE(
        platform::readRtf("{\\rtf1 " + QByteArray("x\\par ").repeated(600) + "}", document, limits).ok());
}

TEST(RtfDamagedInput, GroupDepthLimitCanBeSet)
{
    platform::RtfLimits limits;
    limits.maxGroupDepth = 3;
    QTextDocument document;
    // The outer group counts: {\rtf1{{x}}} is exactly three deep and passes, one more brace is too
    // deep.
    EXPECT_TRUE(platform::readRtf(QByteArray("{\\rtf1{{x}}}"), document, limits).ok());
    EXPECT_EQ(platform::readRtf(QByteArray("{\\rtf1{{{x}}}}"), document, limits).status,
        platform::RtfStatus::TooDeep);
}

} // namespace
