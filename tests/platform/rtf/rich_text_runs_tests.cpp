#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// "ab" red bold, "c" black, paragraph mark red, "d" blue, line break black, "e" no colour.
void build(QTextDocument &document)
{
    ASSERT_TRUE(platform::readRtf(QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                                             R"(\cf1\b ab\cf0\b0 c\cf1\par\cf2 d\cf0\line\cf2 x})"),
        document)
                    .ok());
    QTextCursor cursor(&document);
    cursor.setPosition(6);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("e"), QTextCharFormat()); // a format that names no colour
}

TEST(RichTextRuns, CoverTheTextWithColourAndBoldness)
{
    QTextDocument document;
    build(document);
    ASSERT_EQ(document.toPlainText(), QStringLiteral("abc\nd\ne"));
    const QList<platform::RichTextRun> expected = {
        { 0, 2, kRed, true },
        { 2, 1, kBlack, false },
        { 3, 1, kRed, false },
        { 4, 1, kBlue, false },
        { 5, 2, kBlack, false },
    };
    EXPECT_EQ(platform::richTextRuns(document), expected);
}

TEST(RichTextRuns, ColourOfOneCharacter)
{
    QTextDocument document;
    build(document);
    const QColor expected[] = { kRed, kRed, kBlack, kRed, kBlue, kBlack, kBlack };
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(platform::characterColour(document, position), expected[position]) << position;
    EXPECT_EQ(platform::characterColour(document, -1), kBlack);
    EXPECT_EQ(platform::characterColour(document, 7), kBlack);
}

TEST(RichTextRuns, ColourOfASpan)
{
    QTextDocument document;
    build(document);
    struct SpanCase
    {
        int start;
        int length;
        std::optional<QColor> colour;
    };
    const SpanCase cases[] = {
        { 0, 2, kRed }, // one run
        { 1, 1, kRed }, // inside a run
        { 1, 2, std::nullopt }, // red then black: mixed colours are no mark
        { 3, 1, kRed }, // a paragraph mark alone
        { 5, 2, kBlack }, // a line break and text with no colour are both black
        { 0, 0, std::nullopt }, // empty
        { 6, 2, std::nullopt }, // beyond the text
        { -1, 2, std::nullopt }, // before it
    };
    for (const SpanCase &span : cases)
        EXPECT_EQ(platform::spanColour(document, span.start, span.length), span.colour)
            << span.start << "+" << span.length;
}

TEST(RichTextRuns, EmptyDocumentHasNoRuns)
{
    QTextDocument document;
    EXPECT_TRUE(platform::richTextRuns(document).isEmpty());
}

} // namespace
