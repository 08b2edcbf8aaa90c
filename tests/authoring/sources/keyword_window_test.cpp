/*
 * Drives the keyword window in its two uses: opened from the menu it edits the Keywords table, and
 * opened by a source editor it also relates the marked keywords to one source. The fixture stores
 * two sources; the tests press the window's buttons and then compare the list, the database rows
 * and the two shared values, Module1::KeywordCaller and Module1::KeywordResourceID, which carry
 * who asked and for which source. SQL triggers play a database that refuses a write, to show what
 * the window keeps when saving fails.
 */
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/label_fit.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace editortest;

namespace {

// The two sources differ only in their book, so a test can tell whether keywords landed on the
// source that asked or on its neighbour. sources holds their ids in the order of insertion, and
// the text editor opens on sources[0].
class KeywordWindow : public EditorTest
{
protected:
    KeywordWindow()
    {
        rows->addPlace(QStringLiteral("Ολυμπία"));
        rows->addPeriod(QStringLiteral("Αρχαϊκή"));
        for (const char *book : { "Πρώτη", "Δεύτερη" }) {
            contenttest::Resource row;
            row.author = QStringLiteral("Πίνδαρος");
            row.book = QString::fromUtf8(book);
            sources << rows->addResource(row);
        }
    }
    // The window as the main window's keyword menu opens it.
    frmSrcKeywords &fromMenu()
    {
        // An EXPECT is used here because the ASSERT macros return without a value, which does not
        // compile in a method that returns a reference.
        QAction *command = main().findChild<QAction *>(QStringLiteral("mnukeywords"));
        EXPECT_TRUE(command);
        command->trigger();
        return frmSrcKeywords::window();
    }
    // Gives the checked texts in list order, so comparing the result also checks the order. A
    // check mark is not the selection: the current item, which makeCurrent sets, plays no part
    // here.
    QStringList marked(frmSrcKeywords &window)
    {
        QStringList names;
        for (int i = 0; i < window.List1()->count(); ++i) {
            if (window.List1()->item(i)->checkState() == Qt::Checked)
                names << window.List1()->item(i)->text();
        }
        return names;
    }
    // Works in both directions: an item that is not named is unchecked, so an empty list clears
    // the marks a source came with. A name the window does not list is passed over silently.
    void setMarks(frmSrcKeywords &window, const QStringList &names)
    {
        for (int i = 0; i < window.List1()->count(); ++i)
            window.List1()->item(i)->setCheckState(
                names.contains(window.List1()->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    void makeCurrent(frmSrcKeywords &window, const QString &name)
    {
        const auto found = window.List1()->findItems(name, Qt::MatchExactly);
        // A failed ASSERT returns from this helper alone; the calling test goes on with the
        // current item unchanged.
        ASSERT_FALSE(found.isEmpty());
        window.List1()->setCurrentItem(found.front());
    }
    // Asks the database itself, so a window that merely looks right does not pass. A recordset
    // that does not open gives an empty list, the same result as a source without keywords.
    QStringList keywordsOf(int source)
    {
        QStringList names;
        auto records = rows->database().openRecordset(
            QStringLiteral("SELECT Keyword FROM Keywords JOIN RelKeywordResource USING (KeywordID) "
                           "WHERE ResourceID = ? ORDER BY Keyword"),
            { source });
        for (; records && !records->eof(); records->moveNext())
            names << records->value(QStringLiteral("Keyword")).toString();
        return names;
    }

    QList<int> sources;
};

TEST_F(KeywordWindow, FromTheMenuOnlyTheTableCanBeEdited)
{
    rows->addKeyword(QStringLiteral("αγώνες"), { sources[0] });
    rows->addKeyword(QStringLiteral("Ζευς"));
    frmSrcKeywords &window = fromMenu();
    ASSERT_TRUE(window.isVisible());
    // By code point the capital Ζ would come before the small α, so this order is not a plain
    // comparison of characters.
    EXPECT_EQ(EditorTest::texts(*window.List1()), QStringList({ "αγώνες", "Ζευς" }));
    EXPECT_EQ(marked(window), QStringList());
    EXPECT_FALSE(isEnabled(window, QStringLiteral("relate")));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("modify")));
    EXPECT_TRUE(window.Text1()->isReadOnly());
    EXPECT_EQ(labelfit::whatDoesNotFit(window), QStringList());
}

// Relating stores exactly the marked keywords for the source that asked, and closes the window; the
// shared values go back to "none".
TEST_F(KeywordWindow, RelateReplacesTheSourcesKeywords)
{
    // The order matters further down: in a fresh table these become keywords 1 to 4, so the later
    // SQL means αγώνες by 1 and πάλη by 4.
    const QStringList names { "αγώνες", "άλμα", "δρόμος", "πάλη" };
    for (const QString &name : names)
        rows->addKeyword(name, { sources[0] });
    frmSrcText &editor = open<frmSrcText>(QStringLiteral("frmSrcText"));
    editor.cmdShowKeywords()->click();
    frmSrcKeywords &window = frmSrcKeywords::window();
    EXPECT_EQ(marked(window), names);
    setMarks(window, { "άλμα", "δρόμος", "πάλη" });
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(keywordsOf(sources[0]), QStringList({ "άλμα", "δρόμος", "πάλη" }));
    EXPECT_EQ(EditorTest::texts(*editor.List1()), QStringList({ "άλμα", "δρόμος", "πάλη" }));
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(Module1::KeywordCaller, 2);

    // The same window reference serves again after the window was unloaded, so the object has to
    // outlive its closing.
    editor.cmdShowKeywords()->click();
    setMarks(window, {});
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(keywordsOf(sources[0]), QStringList());

    // A set that cannot be stored whole is not stored at all, and the window stays to try again.
    rows->exec(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (1, ?)"),
        { sources[0] });
    rows->exec(
        QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON RelKeywordResource WHEN NEW.KeywordID = 4 "
                       "BEGIN SELECT RAISE(ABORT, 'όχι'); END"));
    editor.cmdShowKeywords()->click();
    // άλμα is keyword 2, which the trigger lets through, and πάλη is keyword 4, which it refuses.
    // That αγώνες is still related afterwards shows that both the removal of the old set and a
    // first insert are undone with the failed one.
    setMarks(window, { "άλμα", "πάλη" });
    press(window, QStringLiteral("relate"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Λάθος: ")));
    EXPECT_EQ(keywordsOf(sources[0]), QStringList({ "αγώνες" }));
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(isEnabled(window, QStringLiteral("relate")));
}

// The editor moved on meanwhile: the keywords go to the source that asked, and the editor does not
// show them under another source.
TEST_F(KeywordWindow, RelateStoresForTheSourceThatAsked)
{
    rows->addKeyword(QStringLiteral("ύμνος"));
    frmSrcText &editor = open<frmSrcText>(QStringLiteral("frmSrcText"));
    editor.cmdShowKeywords()->click();
    // Moves the editor to sources[1] while the window still holds the request for sources[0]. The
    // empty editor list checked at the end therefore belongs to the second source.
    editor.cmdnext()->click();
    frmSrcKeywords &window = frmSrcKeywords::window();
    setMarks(window, { "ύμνος" });
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(keywordsOf(sources[0]), QStringList({ "ύμνος" }));
    EXPECT_EQ(editor.List1()->count(), 0);
}

TEST_F(KeywordWindow, TheTableIsEditedHere)
{
    // Related to both sources, which gives the two relation rows that the delete at the end
    // counts.
    const int hymn = rows->addKeyword(QStringLiteral("ύμνος"), sources);
    rows->addKeyword(QStringLiteral("νίκη"));
    frmSrcKeywords &window = fromMenu();
    // The button is off without a current item; the command itself says what is missing.
    EXPECT_FALSE(isEnabled(window, QStringLiteral("modify")));
    button(window, QStringLiteral("modify"))->setEnabled(true);
    press(window, QStringLiteral("modify"));
    EXPECT_EQ(messageTexts(), QStringList({ "Πρέπει πρώτα να επιλέξετε μία από τις φράσεις κλειδιά" }));
    EXPECT_EQ(lastMessage().title, QStringLiteral("ΠΡΟΣΟΧΗ"));
    EXPECT_EQ(window.mode(), frmSrcKeywords::Mode::Browse);

    // Stored as typed, blanks and all; a text of blanks cannot be saved; a name that exists already
    // makes a second row.
    press(window, QStringLiteral("new"));
    EXPECT_FALSE(window.List1()->isEnabled());
    window.Text1()->setText(QStringLiteral("   "));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("save")));
    window.Text1()->setText(QStringLiteral(" νίκη "));
    // A request that arrives in the middle of an edit must not throw the typed text away: the mode
    // stays Adding, and relating is refused until the text is saved.
    window.askFor(3, sources[0]); // a source editor asks meanwhile
    EXPECT_EQ(window.mode(), frmSrcKeywords::Mode::Adding);
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(lastMessage().text, QStringLiteral("Πρέπει να αποθηκεύσετε πρώτα"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(rows->count(QStringLiteral("Keywords"), QStringLiteral("Keyword = ' νίκη '")), 1);
    EXPECT_EQ(window.List1()->count(), 3);
    EXPECT_TRUE(window.List1()->isEnabled());

    // A refused insert keeps the window adding with the text; saving again inserts, never renames.
    rows->exec(QStringLiteral(
        "CREATE TRIGGER Refuse BEFORE INSERT ON Keywords BEGIN SELECT RAISE(ABORT, 'όχι'); END"));
    // ύμνος is made current on purpose: a save that mistook the adding for a rename would
    // overwrite this row, and the check on its id below would show it.
    makeCurrent(window, QStringLiteral("ύμνος"));
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("θυσία"));
    clearMessages();
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(window.mode(), frmSrcKeywords::Mode::Adding);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("θυσία"));
    rows->exec(QStringLiteral("DROP TRIGGER Refuse"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(rows->count(QStringLiteral("Keywords")), 4);
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT Keyword FROM Keywords WHERE KeywordID = ?"), { hymn }).toString(),
        QStringLiteral("ύμνος"));

    // Renaming acts on the keyword chosen for it, whatever is selected from outside meanwhile.
    makeCurrent(window, QStringLiteral("ύμνος"));
    press(window, QStringLiteral("modify"));
    // Moves the current row after modify was pressed. The save must use the id remembered at that
    // moment, not the current row, or the wrong keyword would be renamed.
    window.List1()->setCurrentRow(0);
    window.Text1()->setText(QStringLiteral("παιάνας"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT Keyword FROM Keywords WHERE KeywordID = ?"), { hymn }).toString(),
        QStringLiteral("παιάνας"));
    EXPECT_EQ(rows->count(QStringLiteral("Keywords"), QStringLiteral("Keyword = 'παιάνας'")), 1);

    // Delete asks (No by default); Yes removes the keyword from the table and every source.
    makeCurrent(window, QStringLiteral("παιάνας"));
    clearMessages();
    // No answer is scripted for this press, so the default applies and both relations remain. The
    // second press, answered Yes, takes them away and brings the four keywords down to three.
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(lastMessage().text, QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη φράση κλειδί?"));
    EXPECT_EQ(rows->count(QStringLiteral("RelKeywordResource")), 2);
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(rows->count(QStringLiteral("RelKeywordResource")), 0);
    EXPECT_EQ(rows->count(QStringLiteral("Keywords")), 3);
}

TEST_F(KeywordWindow, ClosingForgetsTheSourceButNotTheCaller)
{
    frmSrcText &editor = open<frmSrcText>(QStringLiteral("frmSrcText"));
    editor.cmdShowKeywords()->click();
    frmSrcKeywords &window = frmSrcKeywords::window();
    EXPECT_EQ(Module1::KeywordResourceID, sources[0]);
    press(window, QStringLiteral("close"));
    EXPECT_EQ(Module1::KeywordResourceID, 0);
    // 3 is the caller value the text editor set. Closing leaves it, whereas relating puts it to 2.
    EXPECT_EQ(Module1::KeywordCaller, 3);
}

} // namespace
