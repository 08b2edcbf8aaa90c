/*
 * Drives one editor window class through four configurations, each a small table of names edited
 * with a list, a text box and six buttons. The tests take their window name, table, column and
 * messages from one array, either looping over it or picking an entry by index. Rows go straight
 * into the database before a window opens, the buttons are then pressed, and the outcome is
 * checked in three places: the window, the recorded messages and the table read back by SQL.
 * Messages and scripted answers are shared state, so loops that caused messages clear them before
 * the next editor.
 */
#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/ormeli_main.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/label_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>

using namespace editortest;

namespace {

// What sets one editor apart from the others. Window, table and column names are ASCII and are
// read as Latin-1; the two messages are Greek and have to be decoded as UTF-8.
struct Editor
{
    const char *window;
    // Table and column names are pasted into SQL text as they stand, because identifiers cannot be
    // bound as parameters.
    const char *table;
    const char *nameField;
    const char *emptyMessage;
    const char *existsMessage;
};

// The four editors: one design, four tables.
const Editor kEditors[] = {
    { "frmSrcChronologicals", "Chronologicals", "Chronological",
        "Η περιγραφή της χρονολογίας πρέπει να συμπληρωθεί υποχρεωτικά",
        "Η περιγραφή της χρονολογίας υπάρχει ήδη" },
    { "frmSrcPlaces", "Places", "Place", "Η περιγραφή του χώρου πρέπει να συμπληρωθεί υποχρεωτικά",
        "Η περιγραφή του χώρου υπάρχει ήδη" },
    { "frmSrcImageKind", "FotoKind", "FotoKind",
        "Η περιγραφή του είδους της εικονικής πηγής πρέπει να συμπληρωθεί υποχρεωτικά",
        "Η περιγραφή του είδους της εικονικής πηγής υπάρχει ήδη" },
    { "frmEuretirioTypes", "EuretirioTypes", "EuretirioType",
        "Η περιγραφή της κατηγορίας εννοιών ευρετηρίου πρέπει να συμπληρωθεί υποχρεωτικά",
        "Η περιγραφή της κατηγορίας εννοιών ευρετηρίου υπάρχει ήδη" },
};

// Fixture that reaches the editors from both sides: through their widgets, and through the
// database behind them.
class LookupEditors : public EditorTest
{
protected:
    // The same C++ type serves all four editors, so the window name alone decides which one opens.
    LookupEditorWindow &openEditor(const Editor &editor)
    {
        return open<LookupEditorWindow>(QString::fromLatin1(editor.window));
    }
    // Bypasses the editor, so none of its trimming or duplicate checks apply. A window that is
    // already open has to be loaded again before it lists the row.
    void addRow(const Editor &editor, const QString &name)
    {
        rows->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                       .arg(QLatin1String(editor.table), QLatin1String(editor.nameField)),
            { name });
    }
    // Reads the names back in the database's own sort order, which is not the Greek alphabetical
    // order of the list. Expected values for the two therefore differ.
    QStringList stored(const Editor &editor)
    {
        QStringList names;
        auto records = rows->database().openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                .arg(QLatin1String(editor.nameField), QLatin1String(editor.table)));
        // A null recordset skips the loop and gives an empty list, the same result as a table
        // without rows.
        for (; records && !records->eof(); records->moveNext())
            names << records->value(QLatin1String(editor.nameField)).toString();
        return names;
    }
    // The buttons that are enabled, in toolbar order.
    QStringList enabled(LookupEditorWindow &window)
    {
        QStringList keys;
        // The order of these keys fixes the order of the result, so the expected lists in the
        // tests have to follow it.
        for (const char *key : { "close", "new", "modify", "cancel", "save", "delete" }) {
            if (isEnabled(window, QString::fromLatin1(key)))
                keys << QString::fromLatin1(key);
        }
        return keys;
    }
    // Selects a row with a real mouse click, which goes to the viewport because that is the widget
    // receiving mouse events in a Qt item view. A failed assertion here leaves this helper but not
    // the calling test.
    void select(LookupEditorWindow &window, const QString &name)
    {
        const auto found = window.List1()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(name);
        QTest::mouseClick(window.List1()->viewport(), Qt::LeftButton, {},
            window.List1()->visualItemRect(found.front()).center());
    }
};

// With no row to act on, modify and delete stay disabled along with save and cancel.
TEST_F(LookupEditors, AnEmptyTableOffersOnlyNewAndClose)
{
    for (const Editor &editor : kEditors) {
        SCOPED_TRACE(editor.window);
        LookupEditorWindow &window = openEditor(editor);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.List1()->count(), 0);
        EXPECT_EQ(enabled(window), QStringList({ "close", "new" }));
        EXPECT_TRUE(window.Text1()->isReadOnly());
        EXPECT_EQ(window.Text1()->maxLength(), 255);
        // The editor sits inside an MDI subwindow, so the maximize button is a flag of that outer
        // window.
        EXPECT_FALSE(window.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(labelfit::whatDoesNotFit(window), QStringList());
    }
}

// Adding: blank names cannot be saved; a name is stored without its outer blanks, the list keeps
// Greek alphabetical order and selects the saved row; a name that exists in another letter case or
// with other accents is refused, and the window keeps adding with the name as typed.
TEST_F(LookupEditors, AddingTrimsSortsSelectsAndRefusesDuplicates)
{
    for (const Editor &editor : kEditors) {
        SCOPED_TRACE(editor.window);
        // Inserted out of alphabetical order, so the list can match only if it sorts the names
        // itself.
        addRow(editor, QStringLiteral("Ζάκρος"));
        addRow(editor, QStringLiteral("άργος"));
        LookupEditorWindow &window = openEditor(editor);
        EXPECT_EQ(texts(*window.List1()), QStringList({ "άργος", "Ζάκρος" }));

        press(window, QStringLiteral("new"));
        EXPECT_EQ(enabled(window), QStringList({ "close", "cancel" }));
        EXPECT_FALSE(window.List1()->isEnabled());
        // Typing enables save only when something other than blanks is present; three blanks leave
        // it disabled.
        QTest::keyClicks(window.Text1(), QStringLiteral("   "));
        EXPECT_FALSE(isEnabled(window, QStringLiteral("save")));
        // Goes in at the cursor, after the three blanks already typed. The box then holds "
        // Βέροια  ", and the stored name must be "Βέροια".
        window.Text1()->insert(QStringLiteral("Βέροια  "));
        press(window, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(texts(*window.List1()), QStringList({ "άργος", "Βέροια", "Ζάκρος" }));
        ASSERT_TRUE(window.List1()->currentItem());
        EXPECT_EQ(window.List1()->currentItem()->text(), QStringLiteral("Βέροια"));
        EXPECT_TRUE(window.Text1()->text().isEmpty());
        EXPECT_EQ(enabled(window), QStringList({ "close", "new", "modify", "delete" }));
        EXPECT_FALSE(window.isEditing());

        // The first name differs from "άργος" by a leading blank, capitals and a missing accent;
        // the second differs from "Ζάκρος" by letter case and accent.
        for (const QString &duplicate : { QStringLiteral(" ΑΡΓΟΣ"), QStringLiteral("ζακρος") }) {
            press(window, QStringLiteral("new"));
            window.Text1()->setText(duplicate);
            press(window, QStringLiteral("save"));
            EXPECT_EQ(lastMessage().text,
                QString::fromUtf8(editor.existsMessage)
                    + QStringLiteral("\r\nΠροσπαθείστε ξανά δίνοντας μία διαφορετική περιγραφή"));
            EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
            EXPECT_EQ(lastMessage().title, QStringLiteral("Ορμελίνα"));
            EXPECT_TRUE(window.IsAdding);
            // The leading blank of the first name must still be there: trimming applies to the
            // value compared and saved, not to the text box.
            EXPECT_EQ(window.Text1()->text(), duplicate);
            // The refusal left the window adding, so it must return to browsing before the next
            // pass presses new.
            press(window, QStringLiteral("cancel"));
        }
        // Neither duplicate was stored. The order is by character code: accented small ά (U+03AC)
        // comes after capital Ζ (U+0396), whereas the list puts άργος first.
        EXPECT_EQ(stored(editor), QStringList({ "Βέροια", "Ζάκρος", "άργος" }));
        clearMessages();
        window.unload();
    }
}

// Modifying: the row itself is left out of the duplicate test, so an unchanged name or a change of
// letter case saves; the change goes to the row chosen for modification even if another row is
// selected from outside meanwhile.
TEST_F(LookupEditors, ModifyingSavesTheChosenRowAndNeverAnother)
{
    for (const Editor &editor : kEditors) {
        SCOPED_TRACE(editor.window);
        addRow(editor, QStringLiteral("Δελφοί"));
        addRow(editor, QStringLiteral("Ολυμπία"));
        LookupEditorWindow &window = openEditor(editor);
        select(window, QStringLiteral("Δελφοί"));
        press(window, QStringLiteral("modify"));
        EXPECT_EQ(window.Text1()->text(), QStringLiteral("Δελφοί"));
        // Save is available at once, before any change to the name.
        EXPECT_TRUE(isEnabled(window, QStringLiteral("save")));
        press(window, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList());

        select(window, QStringLiteral("Δελφοί"));
        press(window, QStringLiteral("modify"));
        // Row 1 is Ολυμπία, since Δελφοί sorts before it. From here the current row and the row
        // being modified differ, so a save that used the current row would overwrite Ολυμπία.
        window.List1()->setCurrentRow(1); // an outside selection of Ολυμπία
        EXPECT_FALSE(isEnabled(window, QStringLiteral("delete")));
        window.Text1()->setText(QStringLiteral("ΔΕΛΦΟΊ"));
        press(window, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList());
        EXPECT_EQ(stored(editor), QStringList({ "ΔΕΛΦΟΊ", "Ολυμπία" }));
        // After saving, the selection returns from Ολυμπία to the row that was modified.
        EXPECT_EQ(window.List1()->currentItem()->text(), QStringLiteral("ΔΕΛΦΟΊ"));
        window.unload();
    }
}

// Covers both guards against a blank name: the disabled button, and the check inside the save
// command, reached by enabling the button by force.
TEST_F(LookupEditors, EmptyNamesAreRefusedWithTheEditorsMessage)
{
    for (const Editor &editor : kEditors) {
        SCOPED_TRACE(editor.window);
        addRow(editor, QStringLiteral("Πύλος"));
        LookupEditorWindow &window = openEditor(editor);
        select(window, QStringLiteral("Πύλος"));
        press(window, QStringLiteral("modify"));
        window.Text1()->setText(QStringLiteral("  "));
        EXPECT_FALSE(isEnabled(window, QStringLiteral("save")));
        // The save command itself refuses a blank name too.
        button(window, QStringLiteral("save"))->setEnabled(true);
        press(window, QStringLiteral("save"));
        EXPECT_EQ(messageTexts(), QStringList({ QString::fromUtf8(editor.emptyMessage) }));
        // The refusal leaves the window modifying, and the stored name is untouched.
        EXPECT_TRUE(window.IsModifying);
        EXPECT_EQ(stored(editor), QStringList({ "Πύλος" }));
        clearMessages();
        window.unload();
    }
}

// Cancelling an addition restores the earlier selection, and a deletion goes ahead only on a Yes.
TEST_F(LookupEditors, DeleteAsksAndCancelKeepsTheSelection)
{
    for (const Editor &editor : kEditors) {
        SCOPED_TRACE(editor.window);
        addRow(editor, QStringLiteral("Κόρινθος"));
        addRow(editor, QStringLiteral("Μυκήνες"));
        LookupEditorWindow &window = openEditor(editor);
        select(window, QStringLiteral("Μυκήνες"));
        press(window, QStringLiteral("new"));
        press(window, QStringLiteral("cancel"));
        EXPECT_EQ(window.List1()->currentItem()->text(), QStringLiteral("Μυκήνες"));
        EXPECT_EQ(enabled(window), QStringList({ "close", "new", "modify", "delete" }));

        press(window, QStringLiteral("delete")); // No is the default answer
        EXPECT_EQ(lastMessage().title, QStringLiteral("Επιβεβαίωση διαγραφής"));
        EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNo);
        // Buttons count from 1, so 2 is the No of a Yes/No question. With no answer scripted, this
        // default is what the first delete receives, and both rows stay.
        EXPECT_EQ(lastMessage().defaultButton, 2);
        EXPECT_EQ(stored(editor).size(), 2);
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
        press(window, QStringLiteral("delete"));
        EXPECT_EQ(stored(editor), QStringList({ "Κόρινθος" }));
        EXPECT_EQ(texts(*window.List1()), QStringList({ "Κόρινθος" }));
        // A current item may remain after the deletion as long as it is not selected; modify and
        // delete are disabled accordingly.
        EXPECT_FALSE(window.List1()->currentItem() && window.List1()->currentItem()->isSelected());
        EXPECT_EQ(enabled(window), QStringList({ "close", "new" }));
        clearMessages();
        window.unload();
    }
}

// A place, period or picture kind that a source uses is kept, with the database's refusal shown; a
// glossary category goes although terms use it.
TEST_F(LookupEditors, RowsThatSourcesUseAreKept)
{
    const int place = rows->addPlace(QStringLiteral("Σπάρτη"));
    const int period = rows->addPeriod(QStringLiteral("Κλασική"));
    rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"));
    rows->exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES ('Πρόσωπα')"));
    contenttest::Resource source;
    source.type = 1;
    source.caption = QStringLiteral("Αγγείο");
    source.place = place;
    source.time = period;
    // The picture kind was inserted by plain SQL, which hands back no id. The value 1 relies on it
    // being the first row of its table, as does the term's type below.
    source.kind = 1;
    rows->addResource(source);
    contenttest::Entry term;
    term.type = 1;
    term.term = QStringLiteral("Λεωνίδας");
    rows->addEntry(term);

    // Entries refer to the editors by index, so reordering the array would pair these names with
    // the wrong tables.
    const struct
    {
        const Editor &editor;
        const char *name;
        bool kept;
    } cases[] = {
        { kEditors[0], "Κλασική", true },
        { kEditors[1], "Σπάρτη", true },
        { kEditors[2], "Αγγείο", true },
        { kEditors[3], "Πρόσωπα", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor.window);
        LookupEditorWindow &window = openEditor(c.editor);
        select(window, QString::fromUtf8(c.name));
        // Starts the count afresh, so the two messages expected below are the question and then
        // the refusal.
        clearMessages();
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
        press(window, QStringLiteral("delete"));
        EXPECT_EQ(stored(c.editor).size(), c.kept ? 1 : 0);
        EXPECT_EQ(window.List1()->count(), c.kept ? 1 : 0);
        if (c.kept) {
            ASSERT_EQ(platform::MessageService::shown().size(), 2u);
            EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
            EXPECT_FALSE(lastMessage().text.isEmpty());
        }
        window.unload();
    }
}

// A write the database refuses keeps the window adding with the name as typed, so the author can save
// again once the cause is gone.
TEST_F(LookupEditors, AFailedWriteKeepsTheModeAndTheName)
{
    const Editor &places = kEditors[1];
    // The trigger makes SQLite abort an insert into Places, so the name passes the editor's own
    // checks and fails only at the write.
    rows->exec(QStringLiteral(
        "CREATE TRIGGER Refuse BEFORE INSERT ON Places BEGIN SELECT RAISE(ABORT, 'όχι τώρα'); END"));
    LookupEditorWindow &window = openEditor(places);
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("Τίρυνς"));
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(window.IsAdding);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Τίρυνς"));
    EXPECT_TRUE(stored(places).isEmpty());

    rows->exec(QStringLiteral("DROP TRIGGER Refuse"));
    // Saves again without retyping, which works only because the failed attempt kept both the mode
    // and the text.
    press(window, QStringLiteral("save"));
    EXPECT_EQ(stored(places), QStringList({ "Τίρυνς" }));
    EXPECT_FALSE(window.isEditing());
}

// Contrasts two editors: the periods editor copies the selected name into its read-only text box,
// while the places editor leaves the box empty.
TEST_F(LookupEditors, ThePeriodsEditorShowsTheSelectedNameWhileBrowsing)
{
    const Editor &periods = kEditors[0];
    addRow(periods, QStringLiteral("Αρχαϊκή"));
    addRow(periods, QStringLiteral("Ελληνιστική"));
    LookupEditorWindow &window = openEditor(periods);
    select(window, QStringLiteral("Ελληνιστική"));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Ελληνιστική"));
    EXPECT_TRUE(window.Text1()->isReadOnly());
    press(window, QStringLiteral("modify"));
    press(window, QStringLiteral("cancel"));
    // Cancel clears the box although the row stays selected; the name shows again on the next
    // selection.
    EXPECT_TRUE(window.Text1()->text().isEmpty());
    EXPECT_EQ(window.List1()->currentItem()->text(), QStringLiteral("Ελληνιστική"));
    // Selecting by setting the current row is the author's click.
    window.List1()->setCurrentRow(0);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Αρχαϊκή"));

    // The places editor leaves its text box empty.
    LookupEditorWindow &places = openEditor(kEditors[1]);
    // The window opened before this row existed, so it is unloaded and loaded again to list it.
    addRow(kEditors[1], QStringLiteral("Αθήνα"));
    places.unload();
    places.load();
    places.List1()->setCurrentRow(0);
    EXPECT_TRUE(places.Text1()->text().isEmpty());
    EXPECT_TRUE(isEnabled(places, QStringLiteral("modify")));
}

// Closing in the middle of an addition discards the typed name silently, and the next opening
// carries over neither the mode nor the text.
TEST_F(LookupEditors, CloseDropsAnEditWithoutAQuestionAndReopensBrowsing)
{
    const Editor &kinds = kEditors[2];
    LookupEditorWindow &window = openEditor(kinds);
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("Νόμισμα"));
    press(window, QStringLiteral("close"));
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_TRUE(stored(kinds).isEmpty());
    LookupEditorWindow &again = openEditor(kinds);
    EXPECT_FALSE(again.isEditing());
    EXPECT_TRUE(again.Text1()->text().isEmpty());
}

} // namespace
