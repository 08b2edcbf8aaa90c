// The rich-text box with hot words, driven with the mouse: the hand over a hot word, a click on one
// reported with the pointer's screen position, nothing for a selection, and positions that agree
// between the text search, the caret and hit-testing.

#include "platform/rtf/rtf_reader.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/rich_text_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

namespace {

// Fixture for the tests of the hot-word box. SetUp reads a two-paragraph text into the box, gives
// it one comment and one glossary word and lets FillHotWords find both. The tests then turn
// character positions into viewport points, send mouse events there and check the pointer shape or
// the hotWordClicked signal.
class HotWordBox : public ::testing::Test
{
protected:
    // Shows the text with one comment and one glossary hot word marked.
    void SetUp() override
    {
        box.resize(500, 300);
        ASSERT_TRUE(
            platform::readRtf(hwtest::rtfFromMarkup(QStringLiteral(
                                  "Πρώτη παράγραφος.\n[pic] Ο [r:Ισθμός] και ο [b:τόπος εμπορίου] εδώ.")),
                *box.document())
                .ok());
        // The comment is added first, though it stands after the term in the text; comment() and
        // term() rely on this order.
        colHotWords words;
        words.Add(
            0, 0, QStringLiteral("τόπος εμπορίου"), QStringLiteral("σχόλιο"), {}, CHotWord::kComment, 3, {});
        // Written with a small initial letter while the text has a capital, so this word is found
        // only by a search that ignores case.
        words.Add(0, 0, QStringLiteral("ισθμός"), QStringLiteral("{\\rtf1 x}"), {}, CHotWord::kGlossary, 1,
            QStringLiteral("Ισθμός"));
        box.setHotWords(std::move(words));
        box.setReadOnly(true);
        box.setHotWordCursor(QCursor(Qt::PointingHandCursor));
        box.show();
        // Must come after the text and the words are in place, since it sets the First and Last
        // that the tests read. A failed ASSERT in SetUp keeps the test body from running, so no
        // test works with unmarked words.
        ASSERT_EQ(box.FillHotWords(), 2);
    }

    // A point inside character `position`, `fraction` of the way across it.
    QPoint inside(int position, double fraction = 0.5) const
    {
        // The character's width is the distance between the caret positions before and after it,
        // so both must be on the same line. A fraction of 0.2 gives a point nearer the left caret
        // position, 0.8 one nearer the right.
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        const QRect left = box.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = box.cursorRect(cursor);
        return QPoint(left.x() + int((right.x() - left.x()) * fraction), left.center().y());
    }

    void move(const QPoint &at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // Sent straight to the viewport, so the handler has finished when this returns. A move has
        // no button of its own; a button held during a drag goes into `buttons`.
        QMouseEvent event(
            QEvent::MouseMove, at, box.viewport()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &event);
    }

    // Item counts from 1. Both references point into the box's own collection, so they must not be
    // kept across a call to setHotWords.
    const CHotWord &comment() const { return *box.hotWords().Item(1); }
    const CHotWord &term() const { return *box.hotWords().Item(2); }

    HotWordTextBox box;
};

TEST_F(HotWordBox, TheMarkedPositionsAreTheBoxsOwnCursorPositions)
{
    // "Πρώτη παράγραφος." (17), a paragraph break, the picture, " Ο " then the term.
    EXPECT_EQ(term().First, 17 + 1 + 1 + 3);
    // The term differs from its text in the case of its first letter, hence the comparison of
    // case-folded strings.
    for (const CHotWord *word : { &comment(), &term() }) {
        QTextCursor span(box.document());
        span.setPosition(word->First);
        span.setPosition(word->Last, QTextCursor::KeepAnchor);
        EXPECT_EQ(span.selectedText().toCaseFolded(), word->ExactPhrase.toCaseFolded());
    }
    // Marking leaves the caret at 0 with nothing selected.
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_FALSE(box.textCursor().hasSelection());
}

TEST_F(HotWordBox, ThePointerIsTheHandOverAHotWordAndTheBoxsOwnElsewhere)
{
    // Read before the first move, while the box still shows its own pointer. Were that already the
    // hand, the cases below would prove nothing.
    const Qt::CursorShape normal = box.viewport()->cursor().shape();
    ASSERT_NE(normal, Qt::PointingHandCursor);
    // The hot points come first, so the last two cases also show that the hand is taken away
    // again. The 0.25 keeps the third point nearest to Last - 1, away from the phrase's end.
    const struct
    {
        QPoint at;
        bool hand;
    } cases[] = {
        { inside(term().First + 2), true },
        { inside(comment().First + 5), true },
        { inside(comment().Last - 1, 0.25), true },
        { inside(2), false },
        { inside(term().Last + 2), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.x());
        move(c.at);
        EXPECT_EQ(box.showsHotWordCursor(), c.hand);
        EXPECT_EQ(box.viewport()->cursor().shape(), c.hand ? Qt::PointingHandCursor : normal);
    }
}

TEST_F(HotWordBox, TheHoverTestTakesTheCharacterPositionNearestThePointer)
{
    // The left part of a phrase's first character is its position First, which is not part of the
    // hot word; from its right part on the position is First + 1.
    EXPECT_EQ(box.characterAt(inside(term().First, 0.2)), term().First);
    EXPECT_EQ(box.hotWordAt(inside(term().First, 0.2)), nullptr);
    EXPECT_EQ(box.characterAt(inside(term().First, 0.8)), term().First + 1);
    // Compared by address: the box hands out its own item, not a copy. Here First is 22, so the
    // point at 0.8 gives position 23.
    EXPECT_EQ(box.hotWordAt(inside(term().First, 0.8)), &term());
}

TEST_F(HotWordBox, AClickOnAHotWordReportsItWithThePointersScreenPosition)
{
    // Each recorded signal holds the hot word as argument 0 and the screen position as argument 1.
    QSignalSpy clicks(&box, &HotWordTextBox::hotWordClicked);
    const QPoint at = inside(comment().First + 3);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<CHotWord>().ExactPhrase, QStringLiteral("τόπος εμπορίου"));
    EXPECT_EQ(clicks.at(0).at(1).toPoint(), box.viewport()->mapToGlobal(at));

    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(term().First + 1));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).value<CHotWord>().HotwordType, CHotWord::kGlossary);

    // Plain text in the first paragraph: the count stays at 2.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(3));
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(HotWordBox, AnyButtonsReleaseAnswersAtTheCaret)
{
    QSignalSpy clicks(&box, &HotWordTextBox::hotWordClicked);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(term().First + 2));
    // The right click lands on plain text but reports the term again, because the caret is still
    // where the left click put it.
    QTest::mouseClick(box.viewport(), Qt::RightButton, Qt::NoModifier, inside(3));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).value<CHotWord>().ExactPhrase, QStringLiteral("ισθμός"));
}

TEST_F(HotWordBox, ASelectionMadeByDraggingOpensNothing)
{
    QSignalSpy clicks(&box, &HotWordTextBox::hotWordClicked);
    // Both ends of the drag lie inside the comment, so only the selection can keep the release
    // from being reported.
    const QPoint from = inside(comment().First + 1);
    const QPoint to = inside(comment().First + 6);
    QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The left button must be given as held, or the text box would not extend a selection during
    // the move.
    move(to, Qt::LeftButton);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_TRUE(box.textCursor().hasSelection());
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(HotWordBox, ADoubleClickOnPlainTextSelectsAWordAndOpensNothing)
{
    QSignalSpy clicks(&box, &HotWordTextBox::hotWordClicked);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(3));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(3));
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(HotWordBox, ABoxWithoutHotWordsNeverShowsTheHandNorReportsAClick)
{
    box.setHotWords(colHotWords());
    QSignalSpy clicks(&box, &HotWordTextBox::hotWordClicked);
    move(inside(20));
    EXPECT_FALSE(box.showsHotWordCursor());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside(20));
    EXPECT_EQ(clicks.size(), 0);
}

} // namespace
