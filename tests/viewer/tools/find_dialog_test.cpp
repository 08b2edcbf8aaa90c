/*
 * Drives the notebook's find and replace dialog through real clicks and keys, then checks the text
 * box, the status line, the recorded messages and the stored find state. The notebook opens the
 * dialog in a find or a replace layout, the dialog searches the notebook's text from the caret or
 * selection, and what it stores in the state decides how the next opening looks. The dialog object
 * is the same across openings, so a test may keep its reference after the dialog is unloaded.
 * Positions in the checks are character offsets into the text, with a line break counting as one.
 */
#include "tests/viewer/tools/notes_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

#include <functional>

using platform::MessageService;
using namespace notestest;

namespace {

// Shown when a search runs out after an earlier one succeeded; %1 takes the find text.
const QString kCompleted = QStringLiteral(
    "Έχει ολοκληρωθεί η αναζήτηση της συμβολοσειράς \"%1\" στην καθορισμένη περιοχή κειμένου");
// Shown when a search fails and the one before it had failed too.
const QString kNotFound
    = QStringLiteral("Η συμβολοσειρά \"%1\" δεν έχει βρεθεί στην καθορισμένη περιοχή κειμένου");

// The helpers click the dialog's own buttons instead of calling its slots, so a disabled button
// does nothing here, just as for a user.
class FindDialog : public NotebookTest
{
protected:
    // The notebook's Find command with the find text typed into the dialog.
    frmFind &openFind(const QString &findText = QString())
    {
        notebook().ShowFind();
        frmFind &find = findDialog();
        // A null string, the default, keeps whatever the dialog filled in by itself; an empty but
        // non-null string would clear the box.
        if (!findText.isNull())
            find.txtFind()->setText(findText);
        return find;
    }
    // Option 1 is downward and option 0 upward, the same numbers that FindDirection stores.
    void chooseDown(frmFind &find) { QTest::mouseClick(find.optionDirection(1), Qt::LeftButton); }
    void clickFind(frmFind &find) { QTest::mouseClick(find.cmdFind(), Qt::LeftButton); }
    // In the find layout this button switches to the replace layout; a replace step needs the
    // dialog to be in that layout already.
    void clickReplace(frmFind &find) { QTest::mouseClick(find.cmdReplace(), Qt::LeftButton); }
};

TEST_F(FindDialog, OpensInTheFindLayoutInFrontOfTheNotebookAtItsTopEdge)
{
    notebook().move(40, 70);
    frmFind &find = openFind();
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Αναζήτηση"));
    EXPECT_EQ(find.size(), platform::Geometry::twipsToPixels(QSize(6015, 3075)));
    EXPECT_EQ(find.parentWidget(), &notebook());
    EXPECT_EQ(find.frameGeometry().top(), notebook().frameGeometry().top());
    EXPECT_FALSE(find.isReplaceLayout());
    EXPECT_FALSE(find.TxtRep()->isVisibleTo(&find));
    EXPECT_FALSE(find.lblRep()->isVisibleTo(&find));
    EXPECT_EQ(find.cmdReplace()->text(), QStringLiteral("Αντικατάσταση ..."));
    // The frame sits higher here than in the replace layout (1005 against 1200 twips), where the
    // replacement box needs the room.
    EXPECT_EQ(find.Frame1()->y(), platform::Geometry::twipsToPixelsY(1005));
    // The first opening of a run chooses "Πάνω"; the empty find text leaves the find button off.
    EXPECT_TRUE(find.optionDirection(0)->isChecked());
    EXPECT_FALSE(find.optionDirection(1)->isChecked());
    EXPECT_FALSE(find.cmdFind()->isEnabled());
    // The replace button stays on without a find text because in this layout it just changes the
    // layout.
    EXPECT_TRUE(find.cmdReplace()->isEnabled());
}

// The dialog is a window of its own that the user types into: each command that shows it leaves it
// the active window with the focus in its find box, also when it was open behind the notebook.
TEST_F(FindDialog, ShownActiveWithTheFocusInItsFindBoxSoTypingGoesThere)
{
    // Qt counts a tool window and its owner active while either is (qWaitForWindowActive passes at
    // once for both): wait for the window that has the keyboard to be the one asked for.
    const auto hasKeyboard = [](QWidget &window) {
        // A window without a native handle fails at once, since there is nothing to compare.
        // Otherwise the wait polls until the focus arrives or the time runs out.
        return window.windowHandle()
            && QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    };
    const struct
    {
        const char *name;
        std::function<void(frmNotes &)> command;
        // True for the rows where the dialog is already open when the command comes, so it has to
        // be raised instead of opened.
        bool openBefore;
    } cases[] = {
        { "Find menu entry", [](frmNotes &notes) { notes.menuItem(QStringLiteral("mnuFind"))->trigger(); },
            false },
        { "Replace menu entry",
            [](frmNotes &notes) { notes.menuItem(QStringLiteral("mnuReplace"))->trigger(); }, false },
        { "Find with the dialog open behind the notebook", [](frmNotes &notes) { notes.ShowFind(); }, true },
        { "Replace with the dialog open behind the notebook", [](frmNotes &notes) { notes.ShowReplace(); },
            true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("ο ναός"));
        if (c.openBefore) {
            openFind();
            ASSERT_TRUE(hasKeyboard(findDialog()));
        }
        // A selected word fills the find box; what is typed takes its place.
        select(2, 4);
        // The user works in the notebook.
        notebook().activateWindow();
        // The notebook must really have the keyboard before the command runs; otherwise the checks
        // below could pass with a dialog that had simply kept it.
        ASSERT_TRUE(hasKeyboard(notebook()));
        box().setFocus();
        ASSERT_EQ(QApplication::activeWindow(), &notebook());

        c.command(notebook());
        frmFind &find = findDialog();
        ASSERT_TRUE(hasKeyboard(find));
        EXPECT_EQ(QApplication::activeWindow(), &find);
        EXPECT_EQ(QApplication::focusWidget(), find.txtFind());
        // The letters go to whichever widget has the focus, not to the find box by name, so a
        // wrong focus shows up as a changed notebook text. Key_unknown is enough because a line
        // edit inserts the event's text.
        for (const QChar letter : QStringLiteral("στοά"))
            QTest::sendKeyEvent(
                QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter), {});
        EXPECT_EQ(find.txtFind()->text(), QStringLiteral("στοά"));
        EXPECT_EQ(box().toPlainText(), QStringLiteral("ο ναός"));
        // Unloading makes the next round start with a closed dialog, which the first two rows
        // depend on.
        find.unload();
    }
}

TEST_F(FindDialog, FirstSearchOfARunGoesUpward)
{
    setText(QStringLiteral("x στοά x στοά x στοά"));
    // The caret stands right before the third match. Going upward must pass over that one and
    // select the second, at 9; a downward search would have selected 16.
    caretAt(16);
    frmFind &find = openFind(QStringLiteral("στοά"));
    clickFind(find);
    EXPECT_EQ(selectionStart(), 9);
    EXPECT_EQ(selectedText(), QStringLiteral("στοά"));
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή 1"));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(FindDialog, PreFillsTheSelectedTextOrTheLastFindText)
{
    setText(QStringLiteral("ο ναός του Δία"));
    // With nothing selected, the last find text fills the box.
    state().FindString = QStringLiteral("στοά");
    frmFind &find = openFind();
    EXPECT_EQ(find.txtFind()->text(), QStringLiteral("στοά"));
    EXPECT_TRUE(find.cmdFind()->isEnabled());
    find.unload();
    // Now both sources are present, and the selection wins over the stored text. The four
    // characters from 2 are the word after the article.
    select(2, 4);
    openFind();
    EXPECT_EQ(find.txtFind()->text(), QStringLiteral("ναός"));
    EXPECT_TRUE(state().FindIsFirst);
}

TEST_F(FindDialog, SearchesDownLineByLineAndThenReportsTheEndOnce)
{
    // The lines start at 0, 5 and 12, which puts the two matches at 7 and 18.
    setText(QStringLiteral("αρχή\nο ναός\nκαι ο ναός"));
    caretAt(0);
    frmFind &find = openFind(QStringLiteral("ναός"));
    chooseDown(find);
    EXPECT_EQ(state().FindDirection, 1);

    clickFind(find);
    EXPECT_EQ(selectionStart(), 7);
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή 2"));
    clickFind(find);
    EXPECT_EQ(selectionStart(), 18);
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή 3"));
    EXPECT_TRUE(MessageService::shown().empty());

    // The end: the completed message, then, the last search having failed, the not-found one.
    clickFind(find);
    clickFind(find);
    ASSERT_EQ(MessageService::shown().size(), 2u);
    // A copy of the first message, checked in full; for the second the text is enough to tell the
    // two apart.
    const platform::Message first = MessageService::shown().at(0);
    EXPECT_EQ(first.text, kCompleted.arg(QStringLiteral("ναός")));
    EXPECT_EQ(first.title, QStringLiteral("Ορμελίνα"));
    EXPECT_EQ(first.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(first.icon, platform::MessageIcon::None);
    EXPECT_EQ(MessageService::shown().at(1).text, kNotFound.arg(QStringLiteral("ναός")));
    // A failed search leaves the selection.
    EXPECT_EQ(selectionStart(), 18);
    EXPECT_EQ(selectedText(), QStringLiteral("ναός"));
}

TEST_F(FindDialog, WrappedLinesCountInTheLineShown)
{
    // A narrow window forces the single paragraph to wrap, so a count of paragraphs would give 1
    // and fail.
    notebook().resize(300, 300);
    setText(QString(QStringLiteral("λέξη ")).repeated(60) + QStringLiteral("τέλος"));
    const QTextBlock block = box().document()->firstBlock();
    // Asking for the rectangle makes the document lay the block out; the line count is not
    // reliable before that. It has to follow the resize and the new text, as both change the
    // wrapping.
    box().document()->documentLayout()->blockBoundingRect(block);
    const int wrappedLines = block.layout()->lineCount();
    ASSERT_GT(wrappedLines, 1);
    caretAt(0);
    frmFind &find = openFind(QStringLiteral("τέλος"));
    chooseDown(find);
    clickFind(find);
    // The word searched for is the last one, so its line number equals the number of wrapped
    // lines.
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή %1").arg(wrappedLines));
}

TEST_F(FindDialog, ReadsMatchCaseAndWholeWordFromTheBoxesAtEachSearch)
{
    // The words start at 0, 5 and 10. With match case on, the first differs by its capital and the
    // second by its last sigma, so the search must go on to 10.
    setText(QStringLiteral("Ναός ναόσ ναός"));
    caretAt(0);
    frmFind &find = openFind(QStringLiteral("ναός"));
    chooseDown(find);
    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    EXPECT_EQ(state().FindMatchCase, 1);
    QTest::mouseClick(find.ChWholeWord(), Qt::LeftButton);
    clickFind(find);
    EXPECT_EQ(selectionStart(), 10);

    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    EXPECT_EQ(state().FindMatchCase, 0);
    // From 1 the word at 0 is already behind the caret. Ignoring case, the capital sigma matches
    // the plain one as well, so the word at 5 is found; the whole word box is still ticked.
    caretAt(1);
    find.txtFind()->setText(QStringLiteral("ΝΑΌΣ"));
    clickFind(find);
    EXPECT_EQ(selectedText(), QStringLiteral("ναόσ"));
}

TEST_F(FindDialog, EmptyFindTextDisablesOnlyTheFindButton)
{
    frmFind &find = openFind(QStringLiteral("ναός"));
    EXPECT_TRUE(find.cmdFind()->isEnabled());
    find.txtFind()->clear();
    EXPECT_FALSE(find.cmdFind()->isEnabled());
    EXPECT_TRUE(find.cmdReplace()->isEnabled());
    // Blanks count as a find text, unless a program's dialog says otherwise.
    find.txtFind()->setText(QStringLiteral("  "));
    EXPECT_TRUE(find.cmdFind()->isEnabled());
    FindDialogPolicy authoring;
    authoring.blanksAreEmpty = true;
    find.setPolicy(authoring);
    // Three blanks instead of two, because a line edit reports no change when it is given the text
    // it already holds.
    find.txtFind()->setText(QStringLiteral("   "));
    EXPECT_FALSE(find.cmdFind()->isEnabled());
    // Puts the default rule for blanks back before the test ends.
    find.setPolicy(FindDialogPolicy());
}

TEST_F(FindDialog, EnterRunsTheFindButton)
{
    setText(QStringLiteral("α β α"));
    frmFind &find = openFind(QStringLiteral("α"));
    QTest::keyClick(find.txtFind(), Qt::Key_Return);
    // No direction was chosen, so the search goes upward and reaches the last letter, at 4, before
    // the one at 0.
    EXPECT_EQ(selectionStart(), 4);
}

TEST_F(FindDialog, ReplaceCommandSwitchesTheLayoutOfAnOpenFindDialogWithoutReplacing)
{
    setText(QStringLiteral("ο ναός"));
    frmFind &find = openFind(QStringLiteral("ναός"));
    // With the dialog open in the find layout, the command does what its replace button does
    // there: it changes the layout and leaves the text alone, although the find text occurs in it.
    notebook().ShowReplace();
    EXPECT_TRUE(find.isReplaceLayout());
    EXPECT_TRUE(find.TxtRep()->isVisibleTo(&find));
    EXPECT_TRUE(find.lblRep()->isVisibleTo(&find));
    EXPECT_EQ(find.cmdReplace()->text(), QStringLiteral("Αντικατάσταση"));
    EXPECT_EQ(find.Frame1()->y(), platform::Geometry::twipsToPixelsY(1200));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("ο ναός"));
    // The switch has also stored the typed find text in the state.
    EXPECT_EQ(state().FindString, QStringLiteral("ναός"));

    // Closing forgets the layout: the next Find command opens the find layout.
    QTest::mouseClick(find.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(find.isLoaded());
    openFind();
    EXPECT_FALSE(find.isReplaceLayout());
    EXPECT_FALSE(find.TxtRep()->isVisibleTo(&find));
}

TEST_F(FindDialog, ReplaceCommandOnAClosedDialogOpensTheReplaceLayoutEmpty)
{
    // Values left from an earlier search: opening through Replace must drop the text but keep the
    // direction.
    state().FindString = QStringLiteral("στοά");
    state().FindDirection = 1;
    setText(QStringLiteral("ναός και ναός"));
    caretAt(0);
    notebook().ShowReplace();
    frmFind &find = findDialog();
    EXPECT_TRUE(find.isVisible());
    EXPECT_TRUE(find.isReplaceLayout());
    EXPECT_TRUE(find.txtFind()->text().isEmpty());
    EXPECT_TRUE(find.TxtRep()->text().isEmpty());
    EXPECT_TRUE(state().FindString.isEmpty());
    // The request for the replace layout is off again once the dialog is open, so it can't affect
    // a later Find command.
    EXPECT_FALSE(state().FindOpensInReplaceMode);
    // Neither option is ticked, although the state still holds direction 1; the search further
    // down relies on that stored value.
    EXPECT_FALSE(find.optionDirection(0)->isChecked());
    EXPECT_FALSE(find.optionDirection(1)->isChecked());
    // Unlike in the find layout, the find button is on here even with an empty find text.
    EXPECT_TRUE(find.cmdFind()->isEnabled());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("ναός και ναός"));

    // Searches run in the direction last chosen (upward from the start would find nothing).
    find.txtFind()->setText(QStringLiteral("ναός"));
    clickFind(find);
    EXPECT_EQ(selectionStart(), 0);
    EXPECT_EQ(selectedText(), QStringLiteral("ναός"));

    // With the find text emptied so, a later Find command with nothing selected opens empty.
    find.unload();
    notebook().ShowReplace();
    find.unload();
    // Drops the selected match, which would otherwise fill the find box and hide the emptied text.
    caretAt(0);
    openFind();
    EXPECT_TRUE(find.txtFind()->text().isEmpty());
}

TEST_F(FindDialog, ReplaceStepsReplaceASelectedMatchAtOnceAndFindTheNextOtherwise)
{
    // The matches start at 0, 6 and 12. The replacement has the same length, so these offsets hold
    // through all the steps.
    setText(QStringLiteral("ναός, ναός, ναός"));
    caretAt(0);
    frmFind &find = openFind(QStringLiteral("ναός"));
    chooseDown(find);
    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    // A downward search from the start finds the match at the start.
    clickFind(find);
    ASSERT_EQ(selectionStart(), 0);
    ASSERT_EQ(selectedText(), QStringLiteral("ναός"));
    // A marker no search could write, since the text has a single line; if it is still there
    // later, no search ran.
    notebook().setStatusText(QStringLiteral("Γραμμή 9"));
    clickReplace(find); // to the replace layout
    find.TxtRep()->setText(QStringLiteral("στοά"));
    // A copy by value, so that it keeps the old numbers while the dialog works on the live state.
    const FindState before = state();

    // The selection holds the find text: replaced at once, no search, no status, no state change.
    clickReplace(find);
    EXPECT_EQ(box().toPlainText(), QStringLiteral("στοά, ναός, ναός"));
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή 9"));
    EXPECT_EQ(state().FindLastPosition, before.FindLastPosition);
    EXPECT_EQ(state().LastSearchFound, before.LastSearchFound);
    EXPECT_TRUE(MessageService::shown().empty());

    // Nothing selected: each step searches on from the caret and replaces what it finds.
    clickReplace(find);
    EXPECT_EQ(box().toPlainText(), QStringLiteral("στοά, στοά, ναός"));
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Γραμμή 1"));
    // The replacement text reaches the state in a step that searches; the direct replacement above
    // left the compared fields as they were.
    EXPECT_EQ(state().ReplaceString, QStringLiteral("στοά"));
    clickReplace(find);
    EXPECT_EQ(box().toPlainText(), QStringLiteral("στοά, στοά, στοά"));
    EXPECT_TRUE(MessageService::shown().empty());

    // No more matches downward: the completed message, nothing replaced.
    clickReplace(find);
    // The previous search had succeeded, so the message is the completed one and not the not-found
    // one.
    EXPECT_EQ(lastMessage().text, kCompleted.arg(QStringLiteral("ναός")));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("στοά, στοά, στοά"));
}

TEST_F(FindDialog, RepeatedReplaceStepsReplaceEveryMatchAndKeepTheirFormat)
{
    setText(QStringLiteral("α ναός β ναός γ ναός"));
    // The second match is bold: its replacement stays bold.
    QTextCursor bold(box().document());
    // Positions 9 to 13 enclose the second word: the first takes 2 to 6, and the letter between
    // them stands at 7.
    bold.setPosition(9);
    bold.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    caretAt(0);
    notebook().ShowReplace();
    frmFind &find = findDialog();
    find.txtFind()->setText(QStringLiteral("ναός"));
    find.TxtRep()->setText(QStringLiteral("ιερό"));
    chooseDown(find);
    // Nothing is selected at the start, so a click both finds and replaces. Three clicks do the
    // work and the fourth brings the message that ends the loop; the limit of 6 keeps a dialog
    // that never reports the end from hanging the test.
    for (int step = 0; step < 6 && MessageService::shown().empty(); ++step)
        clickReplace(find);
    EXPECT_EQ(box().toPlainText(), QStringLiteral("α ιερό β ιερό γ ιερό"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(lastMessage().text, kCompleted.arg(QStringLiteral("ναός")));
    QTextCursor probe(box().document());
    // A cursor reports the format of the character before it, so 10 reads the first letter of the
    // second word and 3 that of the first.
    probe.setPosition(10);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(3);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(FindDialog, ReplaceEdgeCasesOfEmptyTexts)
{
    const struct
    {
        const char *name;
        QString findText;
        QString replacement;
        int selectionStart;
        int selectionLength;
        QString expected;
    } cases[] = {
        // Without a find text nothing is replaced, whatever is selected.
        { "empty find text, nothing selected", QString(), QStringLiteral("νέο "), 2, 0,
            QStringLiteral("α β") },
        { "empty find text, a selection", QString(), QStringLiteral("νέο "), 0, 1, QStringLiteral("α β") },
        // An empty replacement deletes the selected match.
        { "empty replacement", QStringLiteral("β"), QString(), 2, 1, QStringLiteral("α ") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("α β"));
        select(c.selectionStart, c.selectionLength);
        notebook().ShowReplace();
        frmFind &find = findDialog();
        // The boxes are filled after the command, because opening through Replace empties them and
        // the selection must not decide the find text.
        find.txtFind()->setText(c.findText);
        find.TxtRep()->setText(c.replacement);
        clickReplace(find);
        EXPECT_EQ(box().toPlainText(), c.expected);
        // Even the rows that replace nothing do so silently.
        EXPECT_TRUE(MessageService::shown().empty());
        find.unload();
    }
}

TEST_F(FindDialog, MatchCaseSurvivesThroughTheFindCommandOnlyAndWholeWordNever)
{
    setText(QStringLiteral("Ναός"));
    frmFind &find = openFind(QStringLiteral("ναός"));
    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    QTest::mouseClick(find.ChWholeWord(), Qt::LeftButton);
    // Cancel stores the find text and the match case setting as it closes; the window's close box
    // does not.
    QTest::mouseClick(find.cmdCancel(), Qt::LeftButton);
    EXPECT_EQ(state().FindMatchCase, 1);
    EXPECT_EQ(state().FindString, QStringLiteral("ναός"));

    caretAt(0);
    openFind();
    EXPECT_TRUE(find.chCase()->isChecked());
    // The tick on whole word was set before Cancel as well, but is gone at the next opening.
    EXPECT_FALSE(find.ChWholeWord()->isChecked());
    find.unload();

    // Through the Replace command the box opens unticked and the search ignores letter case.
    caretAt(4);
    notebook().ShowReplace();
    EXPECT_FALSE(find.chCase()->isChecked());
    find.txtFind()->setText(QStringLiteral("ναός"));
    clickFind(find);
    EXPECT_EQ(selectedText(), QStringLiteral("Ναός"));
}

TEST_F(FindDialog, CloseBoxStoresNothing)
{
    frmFind &find = openFind(QStringLiteral("ναός"));
    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    // The second click leaves the box unticked while the state is then set to 1 by hand. If
    // closing stored the box, the last check would read 0.
    QTest::mouseClick(find.chCase(), Qt::LeftButton);
    state().FindMatchCase = 1;
    find.close();
    EXPECT_FALSE(find.isLoaded());
    EXPECT_TRUE(state().FindString.isEmpty());
    EXPECT_EQ(state().FindMatchCase, 1);
}

TEST_F(FindDialog, FindStateOutlivesTheDialogAndTheNotebook)
{
    setText(QStringLiteral("α β α"));
    frmFind &find = openFind(QStringLiteral("α"));
    chooseDown(find);
    QTest::mouseClick(find.cmdCancel(), Qt::LeftButton);
    // Closing the notebook closes its find dialog as well.
    openFind();
    // The answer is queued before unload() because a question asked during the call needs it
    // before the call returns.
    MessageService::scriptAnswers({ platform::MessageAnswer::No });
    notebook().unload();
    EXPECT_FALSE(find.isLoaded());
    EXPECT_EQ(state().FindString, QStringLiteral("α"));
    EXPECT_EQ(state().FindDirection, 1);

    // The same notebook is shown again; the text and direction can now come from the stored state
    // alone.
    notebook().show();
    openFind();
    EXPECT_EQ(find.txtFind()->text(), QStringLiteral("α"));
    EXPECT_TRUE(find.optionDirection(1)->isChecked());
}

} // namespace
