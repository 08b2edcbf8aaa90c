/*
 * Checks the paragraph dialog at two levels: its value types alone, and the whole dialog opened
 * from the notebook's menu over a text of three paragraphs. In the dialog tests a callback works
 * the controls while the form is modal and closes it with OK or Cancel; afterwards alignment,
 * indents and tab stops are read back from the document. The selection in the text box is shared
 * state: it decides which paragraphs OK writes to, so it is set before the dialog opens. One step
 * of an up-down shows as 1 mm and is written as 100 twips.
 */
#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/editing/frm_paragraph.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/editing/notebook_text.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace notestest;
using NotebookText::ParagraphIndents;

namespace {

TEST(UpDownValue, ClicksShowTheValueInMillimetresAndApplyHundredTwipsAStep)
{
    const struct
    {
        const char *name;
        QList<int> clicks;
        QString text;
        // Kept apart from the number because 0 is ambiguous: an untouched value and one clicked
        // down at 0 both give 0 twips, and only the mark tells them apart.
        bool marked;
        int twips;
    } cases[] = {
        { "untouched", {}, QString(), false, 0 },
        { "one up", { +1 }, QStringLiteral("1 mm"), true, 100 },
        { "down at 0 still shows and marks", { -1 }, QStringLiteral("0 mm"), true, 0 },
        { "up and back", { +1, +1, +1, -1 }, QStringLiteral("2 mm"), true, 200 },
        { "no wrapping past 100", QList<int>(101, +1) << +1, QStringLiteral("100 mm"), true, 10000 },
    };
    // The clicks run on a fresh value per case. Up, up, up, down ends at 2, so "2 mm" and 200
    // twips; 102 ups stop at 100, so "100 mm" and 10000 twips.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UpDownValue value;
        for (const int step : c.clicks)
            value.click(step);
        EXPECT_EQ(value.text(), c.text);
        EXPECT_EQ(value.changed(), c.marked);
        EXPECT_EQ(value.appliedTwips(), c.twips);
    }
}

TEST(ParagraphDialogValues, TheSpecialValuesChangeDecidesItsKind)
{
    const struct
    {
        const char *name;
        // -1 means that no entry is chosen, the same index the dialog's combo box has when it
        // opens.
        int kindBefore;
        int kindAfter;
        bool firstLine;
        bool hanging;
    } cases[] = {
        { "no kind chosen becomes first line", -1, ParagraphDialogValues::kKindFirstLine, true, false },
        { "first line", ParagraphDialogValues::kKindFirstLine, ParagraphDialogValues::kKindFirstLine, true,
            false },
        { "none means hanging", ParagraphDialogValues::kKindNone, ParagraphDialogValues::kKindNone, false,
            true },
        { "hanging", ParagraphDialogValues::kKindHanging, ParagraphDialogValues::kKindHanging, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphDialogValues values;
        values.specialKind = c.kindBefore;
        // One click both settles the kind and sets the matching mark. Kind none stays none in the
        // list yet sets the hanging mark, so the kind shown does not by itself tell what will be
        // written.
        values.clickSpecial(+1);
        EXPECT_EQ(values.specialKind, c.kindAfter);
        EXPECT_EQ(values.firstLineMark, c.firstLine);
        EXPECT_EQ(values.hangingMark, c.hanging);
    }
    // Both marks set: only the first-line path runs.
    ParagraphDialogValues both;
    both.firstLineMark = true;
    both.hangingMark = true;
    // Clicks the value directly and not through clickSpecial(), which would choose a kind and set
    // a mark itself. Here the two marks set by hand are the ones that count.
    both.special.click(+1);
    const ParagraphDialogValues::Changes changes = both.confirm();
    // One step gives 100 twips for the tab stop, while the hanging indent stays without a value
    // although its mark is set.
    EXPECT_EQ(changes.firstLineTab, 100);
    EXPECT_FALSE(changes.hangingIndent);
}

// Gives each test a notebook with three paragraphs, numbered 0 to 2, and the caret at the start of
// the first. A test that selects nothing else therefore works on paragraph 0 alone.
class ParagraphDialog : public NotebookTest
{
protected:
    ParagraphDialog()
    {
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
    }

    // The Paragraph command, with the dialog worked by the test while it is shown modal.
    void withDialog(const std::function<void(frmFormat &)> &work)
    {
        // Guards against a test that passes because no dialog came up: the callback's checks would
        // then never run. A failed ASSERT inside the handler leaves only the handler, so a form of
        // another type also ends with this still false.
        bool shown = false;
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto *dialog = qobject_cast<frmFormat *>(&form);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            work(*dialog);
        });
        // The handler runs inside this call, so the callback's work is over when trigger()
        // returns. Each callback has to close the dialog itself.
        notebook().menuItem(QStringLiteral("mnuParagraph"))->trigger();
        EXPECT_TRUE(shown);
    }
    static void up(UpDownControl *control) { QTest::mouseClick(control->upButton(), Qt::LeftButton); }
    static void down(UpDownControl *control) { QTest::mouseClick(control->downButton(), Qt::LeftButton); }
    static void ok(frmFormat &dialog) { QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton); }

    QTextBlock block(int number) { return box().document()->findBlockByNumber(number); }
    ParagraphIndents indents(int number) { return NotebookText::paragraphIndents(block(number)); }
    // Reads through the selection, which it replaces with an empty one at the paragraph's start.
    // Call it after the dialog is done, or select again before opening the next one. -1 stands for
    // a selection without a single alignment.
    int alignment(int number)
    {
        select(block(number).position(), 0);
        return NotebookText::selectionAlignment(box()).value_or(-1);
    }
};

TEST_F(ParagraphDialog, OpensEmptyWithItsListsAndTheSelectionsAlignment)
{
    // Right alignment is set first so that the combo box has to show index 2; an index that merely
    // stayed at its default would not pass.
    NotebookText::setSelectionAlignment(box(), NotebookText::kAlignRight);
    withDialog([&](frmFormat &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Παράγραφος"));
        EXPECT_EQ(dialog.size(), platform::Geometry::twipsToPixels(QSize(6570, 3045)));
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        ASSERT_EQ(dialog.imgCombo()->count(), 3);
        EXPECT_EQ(dialog.imgCombo()->itemText(0), QStringLiteral("Αριστερή στοίχιση"));
        EXPECT_EQ(dialog.imgCombo()->itemText(1), QStringLiteral("Κεντρική στοίχιση"));
        EXPECT_EQ(dialog.imgCombo()->itemText(2), QStringLiteral("Δεξιά στοίχιση"));
        // The item data is the key of the notebook's alignment button, the same "Center" that
        // isButtonPressed() is asked for further down.
        EXPECT_EQ(dialog.imgCombo()->itemData(1).toString(), QStringLiteral("Center"));
        EXPECT_EQ(dialog.imgCombo()->currentIndex(), 2);
        ASSERT_EQ(dialog.Combo1()->count(), 3);
        // The blank at the end belongs to the expected text.
        EXPECT_EQ(dialog.Combo1()->itemText(2), QStringLiteral("Αναρτημένες γραμμές "));
        EXPECT_EQ(dialog.Combo1()->currentIndex(), -1);
        // The boxes start empty and do not show the paragraph's present indents. They are
        // read-only, so a value comes in only through the up-downs.
        for (const ValueBox *value : { dialog.Text1(), dialog.Text2(), dialog.Text3() }) {
            EXPECT_TRUE(value->text().isEmpty());
            EXPECT_TRUE(value->isReadOnly());
        }
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
}

TEST_F(ParagraphDialog, OkWithoutChangesWritesOnlyTheAlignmentAndAMixedOneBecomesLeft)
{
    select(block(1).position(), 0);
    NotebookText::setSelectionAlignment(box(), NotebookText::kAlignCenter);
    NotebookText::setSelectionLeftIndent(box(), 300);
    // Ends two characters into the second paragraph, so the selection takes in a left-aligned and
    // a centred one. The assertion below makes sure it really is mixed before the dialog opens.
    select(0, block(1).position() + 2);
    ASSERT_FALSE(NotebookText::selectionAlignment(box()));
    withDialog([&](frmFormat &dialog) {
        // A mixed alignment falls back to index 0, left. Alignment is written on OK even when
        // untouched, so the centred paragraph loses its centring.
        EXPECT_EQ(dialog.imgCombo()->currentIndex(), 0);
        ok(dialog);
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_EQ(alignment(0), NotebookText::kAlignLeft);
    EXPECT_EQ(alignment(1), NotebookText::kAlignLeft);
    EXPECT_EQ(alignment(2), NotebookText::kAlignLeft);
    // The left indent of 300 survives because no up-down was clicked and only marked values are
    // written.
    EXPECT_EQ(indents(1), (ParagraphIndents { 300, 0, 0 }));
    EXPECT_EQ(indents(0), ParagraphIndents());
}

TEST_F(ParagraphDialog, ChosenAlignmentGoesThroughTheNotebooksAlignmentButtons)
{
    withDialog([&](frmFormat &dialog) {
        // Index 1 is the centred entry. After OK the button states are checked too, as formatting
        // the text alone would leave the notebook's buttons showing the old alignment.
        dialog.imgCombo()->setCurrentIndex(1);
        ok(dialog);
    });
    EXPECT_EQ(alignment(0), NotebookText::kAlignCenter);
    EXPECT_TRUE(notebook().isButtonPressed(QStringLiteral("Center")));
    EXPECT_FALSE(notebook().isButtonPressed(QStringLiteral("Left")));
    EXPECT_FALSE(notebook().isButtonPressed(QStringLiteral("Right")));
}

TEST_F(ParagraphDialog, MarkedValuesAreWrittenIntoEverySelectedParagraph)
{
    // One character into the second paragraph is enough for the whole paragraph to count as
    // selected; the third stays outside and must keep its empty indents.
    select(0, block(1).position() + 1);
    withDialog([&](frmFormat &dialog) {
        up(dialog.UpDown1());
        EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("1 mm"));
        up(dialog.UpDown2());
        up(dialog.UpDown2());
        EXPECT_EQ(dialog.Text2()->text(), QStringLiteral("2 mm"));
        ok(dialog);
    });
    // Left comes first, the hanging indent second and the right one third: one click on the first
    // up-down gives 100, two on the second give 200.
    EXPECT_EQ(indents(0), (ParagraphIndents { 100, 0, 200 }));
    EXPECT_EQ(indents(1), (ParagraphIndents { 100, 0, 200 }));
    EXPECT_EQ(indents(2), ParagraphIndents());
}

// Each of the three up-downs takes the focus and steps with the Up and Down keys as with its
// arrows, within its range.
TEST_F(ParagraphDialog, UpAndDownKeysStepTheFocusedUpDownWithinItsRange)
{
    const struct
    {
        const char *name;
        // Counted from 1 like the control names, hence the - 1 when it picks from the arrays.
        int upDown;
        QList<Qt::Key> keys;
        QString text;
    } cases[] = {
        { "left: up twice", 1, { Qt::Key_Up, Qt::Key_Up }, QStringLiteral("2 mm") },
        { "right: up, up, down", 2, { Qt::Key_Up, Qt::Key_Up, Qt::Key_Down }, QStringLiteral("1 mm") },
        { "right: down at 0", 2, { Qt::Key_Down }, QStringLiteral("0 mm") },
        { "special: past the end", 3, QList<Qt::Key>(101, Qt::Key_Up), QStringLiteral("100 mm") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        withDialog([&](frmFormat &dialog) {
            UpDownControl *upDowns[] = { dialog.UpDown1(), dialog.UpDown2(), dialog.UpDown3() };
            ValueBox *boxes[] = { dialog.Text1(), dialog.Text2(), dialog.Text3() };
            ASSERT_TRUE(pressKeysOn(upDowns[c.upDown - 1], c.keys));
            EXPECT_EQ(boxes[c.upDown - 1]->text(), c.text);
            // Cancelling keeps each case from writing to the paragraph, so the indent checked at
            // the end comes from the last dialog alone.
            QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
        });
    }
    // What the keys set is written as the clicks' values are.
    withDialog([&](frmFormat &dialog) {
        ASSERT_TRUE(pressKeysOn(dialog.UpDown1(), { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up }));
        ok(dialog);
    });
    EXPECT_EQ(indents(0).left, 300);
}

TEST_F(ParagraphDialog, DownAtZeroMarksTheValueAndWritesZero)
{
    // The dialog does not load this 500, so the click down starts from 0 and not from 5 mm. The
    // value stays 0 but is marked, and OK overwrites the 500 with 0.
    NotebookText::setSelectionLeftIndent(box(), 500);
    withDialog([&](frmFormat &dialog) {
        down(dialog.UpDown1());
        EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("0 mm"));
        ok(dialog);
    });
    EXPECT_EQ(indents(0).left, 0);
}

TEST_F(ParagraphDialog, SpecialValueWithoutAKindBecomesAFirstLineTabStop)
{
    // An existing left indent shows that the tab stop is written as it is: three steps give 300,
    // not 500, and the indent keeps its 200.
    NotebookText::setSelectionLeftIndent(box(), 200);
    withDialog([&](frmFormat &dialog) {
        up(dialog.UpDown3());
        up(dialog.UpDown3());
        up(dialog.UpDown3());
        EXPECT_EQ(dialog.Combo1()->currentText(), QStringLiteral("Πρώτη γραμμή"));
        ok(dialog);
    });
    EXPECT_EQ(NotebookText::tabStops(block(0)), QList<int>({ 300 }));
    EXPECT_EQ(indents(0), (ParagraphIndents { 200, 0, 0 }));
}

TEST_F(ParagraphDialog, SpecialValueOfKindNoneOrHangingWritesTheHangingIndent)
{
    for (const int kind : { ParagraphDialogValues::kKindNone, ParagraphDialogValues::kKindHanging }) {
        SCOPED_TRACE(kind);
        // Clears the 200 written in the round before; otherwise the second kind would pass even if
        // it wrote nothing.
        NotebookText::setSelectionHangingIndent(box(), 0);
        withDialog([&](frmFormat &dialog) {
            dialog.Combo1()->setCurrentIndex(kind);
            up(dialog.UpDown3());
            up(dialog.UpDown3());
            ok(dialog);
        });
        EXPECT_EQ(indents(0).hanging, 200);
        EXPECT_EQ(indents(0).left, 0);
        EXPECT_TRUE(NotebookText::tabStops(block(0)).isEmpty());
    }
}

TEST_F(ParagraphDialog, AKindAloneWritesNothing)
{
    withDialog([&](frmFormat &dialog) {
        // Choosing a kind sets no mark. Only a click on the third up-down does, so OK finds
        // nothing to write for the special value.
        dialog.Combo1()->setCurrentIndex(ParagraphDialogValues::kKindHanging);
        ok(dialog);
    });
    EXPECT_EQ(indents(0), ParagraphIndents());
    EXPECT_TRUE(NotebookText::tabStops(block(0)).isEmpty());
}

TEST_F(ParagraphDialog, CancelWritesNothingAndTheNextOpeningStartsAfresh)
{
    NotebookText::setSelectionAlignment(box(), NotebookText::kAlignCenter);
    withDialog([&](frmFormat &dialog) {
        up(dialog.UpDown1());
        dialog.imgCombo()->setCurrentIndex(2);
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(indents(0), ParagraphIndents());
    EXPECT_EQ(alignment(0), NotebookText::kAlignCenter);

    caretAt(0);
    // The cancelled click must have left nothing behind: the box is empty again, and this OK
    // writes back the centring it read from the paragraph, not the right alignment chosen before
    // Cancel.
    withDialog([&](frmFormat &dialog) {
        EXPECT_TRUE(dialog.Text1()->text().isEmpty());
        ok(dialog);
    });
    EXPECT_EQ(indents(0), ParagraphIndents());
    EXPECT_EQ(alignment(0), NotebookText::kAlignCenter);
}

} // namespace
