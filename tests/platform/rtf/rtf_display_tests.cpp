// A document held from layout while it is filled: nothing of it is laid out until the hold ends,
// then it is laid out at the page size it had; a size set during the hold stands.

#include "platform/rtf/rtf_display.h"
#include "platform/rtf/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QByteArray paragraphs(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < count; ++i)
        rtf += "A paragraph of the text, long enough to take a line or two at this width.\\par ";
    return rtf + "}";
}

bool laidOut(const QTextBlock &block)
{
    return block.layout() && block.layout()->lineCount() > 0;
}

TEST(HeldLayout, NothingIsLaidOutUntilTheHoldEndsThenAtTheSizeItHad)
{
    QTextDocument document;
    document.setPageSize(QSizeF(300, -1));
    document.documentLayout();
    {
        const platform::HeldLayout held(document);
        ASSERT_TRUE(platform::readRtf(paragraphs(50), document).ok());
        EXPECT_FALSE(laidOut(document.firstBlock()));
        EXPECT_FALSE(laidOut(document.lastBlock().previous()));
    }
    EXPECT_EQ(document.pageSize(), QSizeF(300, -1));
    // Asking for a block's place lays the text out as far as that block.
    const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock().previous());
    EXPECT_GT(last.top(), 0);
    EXPECT_TRUE(laidOut(document.firstBlock()));
    EXPECT_LE(document.firstBlock().layout()->boundingRect().width(), 300);
}

TEST(HeldLayout, ASizeSetDuringTheHoldStands)
{
    QTextDocument document;
    document.setPageSize(QSizeF(300, -1));
    {
        const platform::HeldLayout held(document);
        ASSERT_TRUE(platform::readRtf(paragraphs(3), document).ok());
        document.setPageSize(QSizeF(200, -1));
    }
    EXPECT_EQ(document.pageSize(), QSizeF(200, -1));
}

} // namespace
