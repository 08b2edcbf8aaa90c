/*
 * Runs the notebook's text search over tables of texts and expected positions, without a window.
 * findInText is tried alone with its range and option flags; searchPosition is tried mostly
 * through searchFrom, which feeds each found position back as the next selection. FindLastPosition
 * and FindIsFirst carry the history between searches, so they are updated after each call for the
 * next one to go on from there. searchFailedMessage then turns the same kind of state into one of
 * two messages.
 */
#include "viewer/editing/notebook_find.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using FindOptions::kMatchCase;
using FindOptions::kWholeWord;

// Both ends of the range are inclusive character indexes, and -1 means no match. In "x ab" the
// pair sits at 2 and 3, so end 3 finds it and end 2 does not. For a whole word, letters, digits
// and the underscore count as parts of a word: in "a1 a_ a" the candidates at 0 and 3 fail and 6
// is returned.
TEST(FindInText, FindsTheFirstMatchThatLiesWhollyInTheRange)
{
    const struct
    {
        const char *name;
        QString text;
        QString what;
        int start;
        int end;
        int options;
        int expected;
    } cases[] = {
        { "ignores letter case by default", QStringLiteral("Η ΑΘΗΝΑ και η Αθήνα"), QStringLiteral("αθηνα"), 0,
            20, 0, 2 },
        { "match case", QStringLiteral("Αθηνα αθηνα"), QStringLiteral("αθηνα"), 0, 11, kMatchCase, 6 },
        { "match case finds none", QStringLiteral("ΑΘΗΝΑ"), QStringLiteral("αθηνα"), 0, 5, kMatchCase, -1 },
        { "whole word skips parts of words", QStringLiteral("ναόςα ναός"), QStringLiteral("ναός"), 0, 10,
            kWholeWord, 6 },
        { "whole word at both ends of the text", QStringLiteral("ναός"), QStringLiteral("ναός"), 0, 4,
            kWholeWord, 0 },
        { "whole word: digits and _ join words", QStringLiteral("a1 a_ a"), QStringLiteral("a"), 0, 7,
            kWholeWord, 6 },
        { "whole word and case", QStringLiteral("Ναός ναός"), QStringLiteral("ναός"), 0, 9,
            kWholeWord | kMatchCase, 5 },
        { "the end is the last character a match may take", QStringLiteral("x ab"), QStringLiteral("ab"), 0,
            3, 0, 2 },
        { "a match that passes the end is not found", QStringLiteral("x ab"), QStringLiteral("ab"), 0, 2, 0,
            -1 },
        { "a match before the start is not found", QStringLiteral("ab x"), QStringLiteral("ab"), 1, 4, 0,
            -1 },
        { "an end beyond the text is the text's end", QStringLiteral("ab"), QStringLiteral("ab"), 0, 99, 0,
            0 },
        { "an empty find text matches nothing", QStringLiteral("ab"), QString(), 0, 2, 0, -1 },
        { "a start beyond the text finds nothing", QStringLiteral("ab"), QStringLiteral("b"), 5, 9, 0, -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findInText(c.text, c.what, c.start, c.end, c.options), c.expected);
    }
}

// The positions successive searches select, each starting from the match the previous one selected.
QList<int> searchFrom(const QString &text, const QString &what, int caret, int direction, int searches)
{
    FindState state;
    state.FindString = what;
    state.FindDirection = direction;
    state.FindIsFirst = true;
    QList<int> found;
    int selectionStart = caret;
    int selectionLength = 0;
    for (int i = 0; i < searches; ++i) {
        const int result = searchPosition(text, selectionStart, selectionLength, state, 0);
        found << (result < 0 ? -1 : result);
        if (result >= 0) {
            selectionStart = result;
            selectionLength = int(what.size());
        }
        // After a miss the selection stays on the last match, and that place becomes
        // FindLastPosition. The next call sees an unmoved caret and FindIsFirst false, which is
        // what makes it a continued search.
        state.FindLastPosition = selectionStart;
        state.FindIsFirst = false;
    }
    return found;
}

// A repeated search goes on after the whole previous match, so overlapping matches are passed
// over. In "xaaa" the pair at 1 takes characters 1 and 2; from 3 on one letter is left, and the
// result is -1. In "xaab" the match at 1 takes one character, so the one at 2 is still found.
TEST(SearchPosition, DownwardStartsAtTheCaretAndStepsPastEachMatch)
{
    const struct
    {
        const char *name;
        QString text;
        QString what;
        int caret;
        int searches;
        QList<int> expected;
    } cases[] = {
        { "a match at the start is found on a first search", QStringLiteral("ab ab ab"), QStringLiteral("ab"),
            0, 1, { 0 } },
        { "repeated searches step on and do not wrap", QStringLiteral("ab ab ab"), QStringLiteral("ab"), 1, 3,
            { 3, 6, -1 } },
        { "of three equal letters only the first pair", QStringLiteral("xaaa"), QStringLiteral("aa"), 0, 2,
            { 1, -1 } },
        { "a one-letter match right after the last is found", QStringLiteral("xaab"), QStringLiteral("a"), 0,
            3, { 1, 2, -1 } },
        { "the text's last characters can match", QStringLiteral("x ab"), QStringLiteral("ab"), 0, 1, { 2 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(searchFrom(c.text, c.what, c.caret, 1, c.searches), c.expected);
    }
}

// Upward, a match has to end at or before the selection's start. In "x ab y" with the caret at 4
// the pair at 2 and 3 counts; in "ab" with the caret at 1 it does not. The match found then bounds
// the next search: in "x ababab" 6 leads to 4, then 2, then -1, with no wrap to the end.
TEST(SearchPosition, UpwardStepsBackThroughEveryEarlierMatch)
{
    const struct
    {
        const char *name;
        QString text;
        QString what;
        int caret;
        int searches;
        QList<int> expected;
    } cases[] = {
        { "separated matches", QStringLiteral("x ab ab ab"), QStringLiteral("ab"), 10, 4, { 8, 5, 2, -1 } },
        { "a text that begins with the find text", QStringLiteral("ab x ab x ab"), QStringLiteral("ab"), 12,
            4, { 10, 5, 0, -1 } },
        { "adjacent matches", QStringLiteral("x ababab"), QStringLiteral("ab"), 8, 4, { 6, 4, 2, -1 } },
        { "a one-letter find text", QStringLiteral("a a a"), QStringLiteral("a"), 5, 4, { 4, 2, 0, -1 } },
        { "caret at 0", QStringLiteral("a b"), QStringLiteral("a"), 0, 1, { -1 } },
        { "caret inside the only match", QStringLiteral("ab"), QStringLiteral("ab"), 1, 1, { -1 } },
        { "nothing before the caret", QStringLiteral("x ab"), QStringLiteral("ab"), 2, 1, { -1 } },
        { "a match ending at the caret counts", QStringLiteral("x ab y"), QStringLiteral("ab"), 4, 1, { 2 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(searchFrom(c.text, c.what, c.caret, 0, c.searches), c.expected);
    }
}

TEST(SearchPosition, AnyDirectionOtherThanDownSearchesUpward)
{
    // Direction 7 is neither of the values 0 and 1 used above. The caret is at the end of a
    // seven-character text, where a downward search would have nothing left, so the 5 shows that
    // the search went up.
    EXPECT_EQ(searchFrom(QStringLiteral("x ab ab"), QStringLiteral("ab"), 7, 7, 1), QList<int>({ 5 }));
}

TEST(SearchPosition, ACaretMovedSinceTheLastSearchStartsAfresh)
{
    FindState state;
    state.FindString = QStringLiteral("ab");
    state.FindDirection = 1;
    state.FindLastPosition = 3;
    state.FindIsFirst = false;
    // The caret is still where the search left it: the match at 3 is passed.
    EXPECT_EQ(searchPosition(QStringLiteral("ab ab ab ab"), 3, 0, state, 0), 6);
    // The caret moved to 2: a first search from there finds the match at 3.
    EXPECT_EQ(searchPosition(QStringLiteral("ab ab ab ab"), 2, 0, state, 0), 3);
    // An edited find text makes the search a first one again.
    state.FindIsFirst = true;
    // The caret equals FindLastPosition here as in the first call above, so FindIsFirst is what
    // makes this search start at the caret.
    EXPECT_EQ(searchPosition(QStringLiteral("xab ab"), 3, 0, state, 0), 4);
    // A selected find text (as the Find command fills it in) leads on to the next one.
    EXPECT_EQ(searchPosition(QStringLiteral("ab ab"), 0, 2, state, 0), 3);
}

// The completed message needs both LastSearchFound and a LastSearchedString equal to FindString,
// letter case included: "Ναός" against "ναός" gives the other message. Both texts quote
// FindString.
TEST(SearchFailedMessage, CompletedOnlyRightAfterASuccessfulSearchForTheSameText)
{
    const QString completed = QStringLiteral(
        "Έχει ολοκληρωθεί η αναζήτηση της συμβολοσειράς \"ναός\" στην καθορισμένη περιοχή κειμένου");
    const QString notFound
        = QStringLiteral("Η συμβολοσειρά \"ναός\" δεν έχει βρεθεί στην καθορισμένη περιοχή κειμένου");
    const struct
    {
        const char *name;
        QString last;
        bool lastFound;
        QString expected;
    } cases[] = {
        { "same text found before", QStringLiteral("ναός"), true, completed },
        { "same text not found before", QStringLiteral("ναός"), false, notFound },
        { "differs in letter case only", QStringLiteral("Ναός"), true, notFound },
        { "another text", QStringLiteral("στοά"), true, notFound },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FindState state;
        state.FindString = QStringLiteral("ναός");
        state.LastSearchedString = c.last;
        state.LastSearchFound = c.lastFound;
        EXPECT_EQ(searchFailedMessage(state), c.expected);
    }
}

} // namespace
