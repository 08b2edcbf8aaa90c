// The hot-word record and collection: values land in the right members, order is kept, keys are
// unique without regard to case, and a copy is independent of its original.

#include "viewer/presentation/hot_words.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(HotWordCollection, AddPutsEachArgumentInItsMemberAndKeepsTheOrder)
{
    colHotWords words;
    // Add takes the end of the span before its start: 9 goes to Last and 4 to First, as the
    // expected record below shows with its closing 4, 9. Swapping the two would still compile.
    const CHotWord *first = words.Add(9, 4, QStringLiteral("τύραννος"), QStringLiteral("σχόλιο"),
        QStringLiteral("/p/C1.jpg"), CHotWord::kComment, CHotWord::kCommentIndexType, QString());
    ASSERT_NE(first, nullptr);
    words.Add(0, 0, QStringLiteral("Ισθμός"), QStringLiteral("{\\rtf1 x}"), QStringLiteral("E1.jpg"),
        CHotWord::kGlossary, 1, QStringLiteral("Ισθμός"));

    ASSERT_EQ(words.Count(), 2);
    // The record is filled in member order: type, phrase, index type, photo, comment, exact
    // phrase, First, Last. The index type is the plain number 3, so a changed kCommentIndexType
    // fails here.
    const CHotWord expected { CHotWord::kComment, QString(), 3, QStringLiteral("/p/C1.jpg"),
        QStringLiteral("σχόλιο"), QStringLiteral("τύραννος"), 4, 9 };
    EXPECT_EQ(*words.Item(1), expected);
    EXPECT_EQ(words.Item(2)->phrase, QStringLiteral("Ισθμός"));
    EXPECT_EQ(words.Item(2)->IndexType, 1);
    // Last and First were both given as 0, which is how an unmarked word looks.
    EXPECT_FALSE(words.Item(2)->isMarked());

    QStringList order;
    for (const CHotWord &word : words)
        order << word.ExactPhrase;
    EXPECT_EQ(order, (QStringList { QStringLiteral("τύραννος"), QStringLiteral("Ισθμός") }));
}

TEST(HotWordCollection, ItemsOutsideTheCollectionAreNone)
{
    colHotWords words;
    words.Add(0, 0, QStringLiteral("α"), {}, {}, 0, 2, QStringLiteral("α"));
    // With one word in the collection, 1 is the sole valid position; 0 and 2 are its nearest
    // neighbours on either side.
    for (int position : { -1, 0, 2, 100 })
        EXPECT_EQ(words.Item(position), nullptr) << position;
    EXPECT_EQ(words.Item(QStringLiteral("κλειδί")), nullptr);
    EXPECT_FALSE(words.Remove(0));
    EXPECT_FALSE(words.Remove(2));
    EXPECT_FALSE(words.Remove(QStringLiteral("κλειδί")));
    EXPECT_EQ(words.Count(), 1);
}

TEST(HotWordCollection, DuplicatePhrasesWithoutKeysAreKeptTwice)
{
    colHotWords words;
    // The key argument is left out in both calls. Uniqueness concerns keys alone, so words without
    // one do not clash, whatever else they share.
    words.Add(0, 0, QStringLiteral("Κόρινθος"), {}, {}, 0, 1, QStringLiteral("Κόρινθος"));
    words.Add(0, 0, QStringLiteral("Κόρινθος"), {}, {}, 0, 1, QStringLiteral("Κόρινθος"));
    EXPECT_EQ(words.Count(), 2);
}

TEST(HotWordCollection, KeysAreUniqueWithoutRegardToCaseAndFindAndRemoveTheirWord)
{
    colHotWords words;
    ASSERT_NE(
        words.Add(0, 0, QStringLiteral("α"), {}, {}, 0, 2, QStringLiteral("α"), QStringLiteral("Σίσυφος")),
        nullptr);
    words.Add(0, 0, QStringLiteral("β"), {}, {}, 0, 2, QStringLiteral("β"));
    // The same key in other letter case (final sigma included) is refused and adds nothing.
    EXPECT_EQ(
        words.Add(0, 0, QStringLiteral("γ"), {}, {}, 0, 2, QStringLiteral("γ"), QStringLiteral("ΣΊΣΥΦΟΣ")),
        nullptr);
    EXPECT_EQ(words.Count(), 2);

    ASSERT_NE(words.Item(QStringLiteral("σίσυφος")), nullptr);
    EXPECT_EQ(words.Item(QStringLiteral("σίσυφος"))->ExactPhrase, QStringLiteral("α"));
    // The key was given with a final sigma and is removed here with an ordinary one. Case folding
    // turns both into the same letter, while lower-casing would keep them apart.
    EXPECT_TRUE(words.Remove(QStringLiteral("σίσυφοσ")));
    ASSERT_EQ(words.Count(), 1);
    EXPECT_EQ(words.Item(1)->ExactPhrase, QStringLiteral("β"));
}

TEST(HotWordCollection, RemoveByPositionClosesTheGapAndWordsAlreadyHandedOutStayValid)
{
    colHotWords words;
    words.Add(0, 0, QStringLiteral("α"), {}, {}, 0, 2, QStringLiteral("α"));
    CHotWord *second = words.Add(0, 0, QStringLiteral("β"), {}, {}, 0, 2, QStringLiteral("β"));
    words.Add(0, 0, QStringLiteral("γ"), {}, {}, 0, 2, QStringLiteral("γ"));
    // Fifty more words would make one contiguous block of records move in memory. The pointer
    // taken before must survive this as well as the removal of a neighbour, so records need
    // addresses that stay put.
    for (int i = 0; i < 50; ++i)
        words.Add(0, 0, QStringLiteral("δ"), {}, {}, 0, 2, QStringLiteral("δ"));
    EXPECT_TRUE(words.Remove(1));
    EXPECT_EQ(words.Item(1), second);
    EXPECT_EQ(second->ExactPhrase, QStringLiteral("β"));
    EXPECT_EQ(words.Item(2)->ExactPhrase, QStringLiteral("γ"));
}

TEST(HotWordCollection, ACopyIsIndependentOfItsOriginal)
{
    colHotWords original;
    original.Add(0, 0, QStringLiteral("α"), {}, {}, 0, 2, QStringLiteral("α"), QStringLiteral("k"));
    colHotWords copy = original;
    // Item gives a pointer into the collection, so these writes reach the copy's own record. Were
    // records shared, the original's Last would read 4 below.
    copy.Item(1)->First = 3;
    copy.Item(1)->Last = 4;
    EXPECT_EQ(original.Item(1)->Last, 0);
    // The copy needs a working key lookup too, which has to find "k" under "K" and refuse a second
    // "k".
    EXPECT_NE(copy.Item(QStringLiteral("K")), nullptr);
    EXPECT_EQ(
        copy.Add(0, 0, QStringLiteral("β"), {}, {}, 0, 2, QStringLiteral("β"), QStringLiteral("k")), nullptr);
}

} // namespace
