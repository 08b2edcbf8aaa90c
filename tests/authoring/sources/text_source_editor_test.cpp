/*
 * Works the text source editor through its toolbar keys and fields, and compares three places that
 * should agree: the Resources row, the numbered RTF file in Piges and what the window shows. A
 * test seeds rows and files, opens the window, which starts on the first row, and presses keys;
 * rows added while it is open are brought in by the refresh key. Messages gather in one shared
 * list, so it is cleared before a step whose messages are to be counted alone, and answers to
 * questions are scripted before the key that asks. Failures are brought about by scoped save
 * failures, refusing triggers, failing commits and a forked child.
 */
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/files/atomic_save.h"
#include "platform/ui/busy_pointer.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/forked_child.h"
#include "tests/support/label_fit.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

using namespace editortest;

namespace {

// Compared whole with the message shown, so the carriage return in the middle of the sentence is
// part of what must match.
const QString kMissingFile = QStringLiteral(
    "To αρχείο της πηγής που είναι καταχωρημένο στη βάση \rδεν υπάρχει στον κατάλογο των πηγών.");

// Seeds the one place and one period that a text source needs before it can be saved, and offers
// helpers that make a source with its file, fill the fields and read a column back.
class TextSourceEditor : public EditorTest
{
protected:
    // The flag goes straight to the base fixture; the derived fixture passes false to run the same
    // editor on the built-in database.
    explicit TextSourceEditor(bool userDatabase = true)
        : EditorTest(userDatabase)
    {
        place = rows->addPlace(QStringLiteral("Αθήνα"));
        period = rows->addPeriod(QStringLiteral("Κλασική"));
    }

    // A text source with its file in Piges.
    int addText(const QString &author, const QString &book, const QString &text, int id = 0)
    {
        // The row comes first because the file is named after its id, and the name is then put
        // into the row by an update. TextRTF is not filled here: such a row has no text of its
        // own, and the editor shows what the file holds. Tests that need both set TextRTF
        // themselves.
        contenttest::Resource row;
        row.type = 2;
        row.author = author;
        row.book = book;
        row.place = place;
        row.time = period;
        const int made = rows->addResource(row, id);
        // Pads the id with zeros to seven digits: 42 becomes R0000042.rtf.
        const QString name = QStringLiteral("R%1.rtf").arg(made, 7, 10, QLatin1Char('0'));
        // Latin-1 cannot carry Greek letters, so the tests that read this text back from the
        // window seed it with Latin words.
        dbtest::writeFile(fileIn(QStringLiteral("Piges"), name),
            QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(text).toLatin1());
        rows->exec(QStringLiteral("UPDATE Resources SET TextPath = ? WHERE ResourceID = ?"), { name, made });
        return made;
    }

    // Called again after an unload, it opens the window afresh, and rows added in between are then
    // found.
    frmSrcText &editor() { return open<frmSrcText>(QStringLiteral("frmSrcText")); }

    // The enabled toolbar keys, in toolbar order, and the enabled navigation buttons.
    QStringList enabledButtons(frmSrcText &window)
    {
        // Disabled keys are left out, so comparing the whole list also proves that the others are
        // off. The navigation buttons come after the toolbar keys whatever their place on the
        // window.
        QStringList keys;
        for (QAction *action : window.Toolbar1()->actions()) {
            // Actions without an object name have no key to compare and are passed over.
            if (!action->objectName().isEmpty() && action->isEnabled())
                keys << action->objectName();
        }
        for (QToolButton *button :
            { window.cmdFirst(), window.cmdPrev(), window.cmdnext(), window.cmdLast() }) {
            if (button->isEnabled())
                keys << button->objectName();
        }
        return keys;
    }

    // Fills the fields of a new source.
    void type(frmSrcText &window, const QString &author, const QString &book, const QString &text)
    {
        // Index 0 has to be a real entry in both lists; the fixture's place and period see to
        // that.
        window.Combo1()->setCurrentIndex(0);
        window.Combo2()->setCurrentIndex(0);
        window.Text1()->setPlainText(author);
        window.Text2()->setPlainText(book);
        window.rtfText()->setPlainText(text);
    }

    // A column name cannot be bound as a value, so it is put into the statement as text, while the
    // id is bound.
    QVariant stored(const QString &fieldName, int id)
    {
        return rows->scalar(
            QStringLiteral("SELECT %1 FROM Resources WHERE ResourceID = ?").arg(fieldName), { id });
    }

    // Ids of the seeded place and period, written into each row that addText makes.
    int place = 0;
    int period = 0;
};

// The same seeds and helpers on the built-in database, where deleting a source has to treat its
// file differently.
class TextSourceEditorInBuiltIn : public TextSourceEditor
{
protected:
    TextSourceEditorInBuiltIn()
        : TextSourceEditor(false)
    {
    }
};

// Takes the window through no rows, one row and two rows, then through modify and new, and
// compares the complete set of enabled buttons on the way.
TEST_F(TextSourceEditor, ButtonsFollowTheRecordsAndThePosition)
{
    // The keys that are on while a row is shown and nothing is edited. The navigation buttons are
    // added to this list where they apply.
    const QStringList browsing { "close", "new", "modify", "delete", "presentwords", "query", "refresh" };
    // Long names of the shipped content show whole in their lists.
    rows->addPlace(QStringLiteral("Ισθμός της Κορίνθου"));
    rows->addPeriod(QStringLiteral("Κλασική εποχή (480-323 π.Χ.)"));
    frmSrcText &empty = editor();
    EXPECT_EQ(enabledButtons(empty), QStringList({ "close", "new", "presentwords", "refresh" }));
    EXPECT_TRUE(empty.Text1()->toPlainText().isEmpty());
    EXPECT_TRUE(empty.Text1()->isReadOnly());
    EXPECT_EQ(labelfit::whatDoesNotFit(empty), QStringList());
    EXPECT_FALSE(empty.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The next call of editor() loads the window again, and so it meets the row added below.
    empty.unload();

    addText(QStringLiteral("Θουκυδίδης"), QStringLiteral("Ιστορίαι"), QStringLiteral("Thucydides"));
    frmSrcText &one = editor();
    // A single row is both first and last, so no navigation button is on.
    EXPECT_EQ(enabledButtons(one), browsing);
    EXPECT_EQ(one.Text1()->toPlainText(), QStringLiteral("Θουκυδίδης"));
    EXPECT_EQ(one.Combo1()->currentText(), QStringLiteral("Αθήνα"));
    EXPECT_EQ(one.rtfText()->toPlainText(), QStringLiteral("Thucydides"));
    one.unload();

    addText(QStringLiteral("Ηρόδοτος"), QStringLiteral("Ιστορίαι"), QStringLiteral("Herodotus"));
    frmSrcText &two = editor();
    // On the first of two rows there is a way forward but none back; after cmdLast it is the other
    // way round.
    EXPECT_EQ(enabledButtons(two), browsing + QStringList({ "cmdnext", "cmdLast" }));
    two.cmdLast()->click();
    EXPECT_EQ(two.Text1()->toPlainText(), QStringLiteral("Ηρόδοτος"));
    EXPECT_EQ(enabledButtons(two), browsing + QStringList({ "cmdFirst", "cmdPrev" }));

    press(two, QStringLiteral("modify"));
    // An edit turns off what would leave the row, that is new, delete, query, refresh and the four
    // navigation buttons, while close stays on.
    EXPECT_EQ(enabledButtons(two), QStringList({ "close", "change", "cancel", "save", "notes" }));
    EXPECT_TRUE(two.cmdShowKeywords()->isEnabled());
    EXPECT_FALSE(two.Text1()->isReadOnly());
    press(two, QStringLiteral("cancel"));
    press(two, QStringLiteral("new"));
    // Keywords are linked to a source by its id, and a new source has none until it is saved; in
    // modify mode above the same button is on.
    EXPECT_FALSE(two.cmdShowKeywords()->isEnabled());
    EXPECT_TRUE(two.Text1()->toPlainText().isEmpty());
}

// The failed rules come together in one message, a line for each field in a fixed order, and each
// line ends in a line break, the last one included.
TEST_F(TextSourceEditor, ValidationListsEveryFailedRuleInOrder)
{
    frmSrcText &window = editor();
    press(window, QStringLiteral("new"));
    press(window, QStringLiteral("save"));
    // The adjacent literals join into a single string, so this expects one message of five lines,
    // not five messages.
    EXPECT_EQ(messageTexts(),
        QStringList({ "Το πεδίο \"Χώρος\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Χρόνος\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Συγγραφέας\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Βιβλίο\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n"
                      "Το πεδίο \"Κείμενο Πηγής\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n" }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
    // A refused save leaves the window in new mode, which the next steps rely on to fill the same
    // source in.
    EXPECT_TRUE(window.InNewMode);

    clearMessages();
    // An author of three blanks counts as empty, while the blanks around the book's title are no
    // reason to refuse it.
    type(window, QStringLiteral("   "), QStringLiteral(" Βίοι "), QStringLiteral("κείμενο"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(
        messageTexts(), QStringList({ "Το πεδίο \"Συγγραφέας\" πρέπει να συμπληρωθεί υποχρεωτικά\r\n" }));
    // One failed rule is enough to keep the row out, though the other four fields are good by now.
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);

    clearMessages();
    window.Text1()->setPlainText(QStringLiteral(" Πλούταρχος"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    // Stored as typed, blanks and all.
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Author || '|' || Book FROM Resources")).toString(),
        QStringLiteral(" Πλούταρχος| Βίοι "));
}

// A new source is written to R + its id + .rtf in Piges, and its TextRTF holds what the file holds.
TEST_F(TextSourceEditor, ANewSourceGetsItsNumberedFileAndTheSameTextInTheRow)
{
    // Adding id 41 and deleting it leaves an empty table whose next id is 42, since a number once
    // used is not handed out again. The new source can then be looked for under a number known in
    // advance.
    rows->addResource({ 2, QStringLiteral("x"), {}, QStringLiteral("x"), {}, place, period }, 41);
    rows->exec(QStringLiteral("DELETE FROM Resources"));
    frmSrcText &window = editor();
    press(window, QStringLiteral("new"));
    type(window, QStringLiteral("Ξενοφών"), QStringLiteral("Ανάβασις"), QStringLiteral("Ἐντεῦθεν ἐξελαύνει"));
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(window.isEditing());

    EXPECT_EQ(stored(QStringLiteral("TextPath"), 42).toString(), QStringLiteral("R0000042.rtf"));
    EXPECT_EQ(stored(QStringLiteral("ResTypeID"), 42).toInt(), 2);
    const QByteArray file = dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000042.rtf")));
    ASSERT_FALSE(file.isEmpty());
    // The row holds the RTF as a string and the file holds it as bytes; turned into Latin-1, the
    // two can be compared byte for byte.
    EXPECT_EQ(stored(QStringLiteral("TextRTF"), 42).toString().toLatin1(), file);
    // The window goes on with the new source.
    EXPECT_EQ(window.shownResourceId(), 42);
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("Ἐντεῦθεν ἐξελαύνει"));
    // The window's own record set must carry the new text too, without a refresh.
    EXPECT_EQ(window.rsTextResourse()->value(QStringLiteral("TextRTF")).toString().toLatin1(), file);

    // Modifying writes the file again under its name; a row without a name gets its numbered one.
    const int nameless = addText(QStringLiteral("Λυσίας"), QStringLiteral("Λόγοι"), QStringLiteral("old"));
    // Only the name is taken away; addText has already left a file under the numbered name, and
    // the save has to write over it.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = NULL WHERE ResourceID = ?"), { nameless });
    // The row was added behind the open window, and showSource has to find it.
    press(window, QStringLiteral("refresh"));
    // Id 42 has its name already and must keep it, while the nameless row is given one made from
    // its id, so the same check fits both.
    for (const int id : { 42, nameless }) {
        ASSERT_TRUE(window.showSource(id));
        press(window, QStringLiteral("modify"));
        window.rtfText()->setPlainText(QStringLiteral("νέο κείμενο"));
        press(window, QStringLiteral("save"));
        ASSERT_EQ(messageTexts(), QStringList());
        const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
        EXPECT_EQ(stored(QStringLiteral("TextPath"), id).toString(), name);
        const QByteArray written = dbtest::readFile(fileIn(QStringLiteral("Piges"), name));
        EXPECT_EQ(stored(QStringLiteral("TextRTF"), id).toString().toLatin1(), written);
        // In the Greek Windows code page ν is ed and ο is ef, so this finds the last two letters
        // of κείμενο, written as single-byte escapes.
        EXPECT_TRUE(written.contains("\\'ed\\'ef"));
    }
}

// A file that cannot be written leaves no row and no file, and the window in new mode with what was
// typed; saving again then stores one row.
TEST_F(TextSourceEditor, AFailedFileWriteLeavesNoRowAndKeepsTheEdit)
{
    frmSrcText &window = editor();
    press(window, QStringLiteral("new"));
    type(window, QStringLiteral("Ισοκράτης"), QStringLiteral("Πανηγυρικός"), QStringLiteral("λόγος"));
    {
        // The block ends the failure before the second save, which has to succeed with the same
        // typed text.
        platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        press(window, QStringLiteral("save"));
    }
    ASSERT_EQ(messageTexts().size(), 1);
    // The message already names number 1, so the id was known before the file was written. The
    // second save ends with the same name, which shows that the failed attempt used up no number.
    EXPECT_TRUE(
        lastMessage().text.startsWith(QStringLiteral("Το αρχείο «R0000001.rtf» δεν μπορεί να αποθηκευτεί")));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    // The folder must be quite empty: neither the file nor a partly written helper file may stay
    // behind.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")), QStringList());
    EXPECT_TRUE(window.InNewMode);
    EXPECT_EQ(window.Text1()->toPlainText(), QStringLiteral("Ισοκράτης"));
    // The window's count must not include the row that was taken back.
    EXPECT_EQ(window.CountRecords, 0);

    clearMessages();
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 1);
    // One record after two attempts: the failed one left nothing in the window's set that the
    // second could add to.
    EXPECT_EQ(window.rsTextResourse()->recordCount(), 1);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")), QStringList({ "R0000001.rtf" }));

    // A failed modify keeps the row and the file as they were.
    press(window, QStringLiteral("modify"));
    window.Text2()->setPlainText(QStringLiteral("Αρεοπαγιτικός"));
    window.rtfText()->setPlainText(QStringLiteral("άλλος"));
    // Read after the good save and before the failing one, so it holds the bytes that have to
    // survive.
    const QByteArray before
        = dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf")));
    {
        // This time the failure comes at the sync step instead of the write, with another error,
        // and the old file must come through that as well.
        platform::ScopedSaveFailure full(platform::SaveStep::Sync, EIO);
        press(window, QStringLiteral("save"));
    }
    EXPECT_TRUE(window.InModifyMode);
    EXPECT_EQ(stored(QStringLiteral("Book"), 1).toString(), QStringLiteral("Πανηγυρικός"));
    // The database and the window's record set must both keep the old title, although the field
    // still shows the new one because the edit is open.
    EXPECT_EQ(
        window.rsTextResourse()->value(QStringLiteral("Book")).toString(), QStringLiteral("Πανηγυρικός"));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))), before);
}

// Puts three kinds of row in a line, a name whose file is gone, a name that leads out of the
// folder and no name at all, and steps through them one by one.
TEST_F(TextSourceEditor, MissingFilesAreReportedAndTheRestShown)
{
    const int missing = addText(QStringLiteral("Αισχύλος"), QStringLiteral("Πέρσαι"), QStringLiteral("x"));
    // The first row in an empty table gets id 1, hence the fixed name.
    QFile::remove(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf")));
    rows->addKeyword(QStringLiteral("τραγωδία"), { missing });
    const int outside = addText(QStringLiteral("Σοφοκλής"), QStringLiteral("Αντιγόνη"), QStringLiteral("x"));
    // The path climbs out of Piges. The editor must not follow it, and reports it with the same
    // message as a file that is gone.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = '../ormelina1.sqlite' WHERE ResourceID = ?"),
        { outside });
    const int nameless = addText(QStringLiteral("Ευριπίδης"), QStringLiteral("Μήδεια"), QStringLiteral("x"));
    // A row without a name promises no file, so showing it must bring no message.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = NULL WHERE ResourceID = ?"), { nameless });

    frmSrcText &window = editor();
    // Opening the window shows the first row, so the message is there before any key is pressed.
    EXPECT_EQ(messageTexts(), QStringList({ kMissingFile }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::None);
    EXPECT_TRUE(window.rtfText()->toPlainText().isEmpty());
    // The missing file must not stop the rest of the row from being shown: the keywords are listed
    // and the way to the next row is open.
    EXPECT_EQ(EditorTest::texts(*window.List1()), QStringList({ "τραγωδία" }));
    EXPECT_TRUE(window.cmdnext()->isEnabled());

    clearMessages();
    window.cmdnext()->click(); // a name that is not a bare file name counts as missing
    EXPECT_EQ(messageTexts(), QStringList({ kMissingFile }));
    clearMessages();
    window.cmdnext()->click();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(window.Text2()->toPlainText(), QStringLiteral("Μήδεια"));
}

// A text file that cannot be read (another user's, left write-only) cannot be compared with its
// row: that is said when the source is shown, naming the file, its folder and the reading's reason,
// and the editor shows the row's text. The file is left as it is, with nothing beside it.
TEST_F(TextSourceEditor, ATextFileThatCannotBeReadIsSaidAndTheRowShown)
{
    const int id = addText(QStringLiteral("Πλάτων"), QStringLiteral("Πολιτεία"), QStringLiteral("row"));
    // The row and the file get the same bytes, so opening the window finds them in agreement and
    // says nothing.
    rows->exec(QStringLiteral("UPDATE Resources SET TextRTF = ? WHERE ResourceID = ?"),
        { QStringLiteral("{\\rtf1\\ansi row text\\par}"), id });
    const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
    const QString file = fileIn(QStringLiteral("Piges"), name);
    dbtest::writeFile(file, "{\\rtf1\\ansi row text\\par}");
    frmSrcText &window = editor();
    ASSERT_EQ(messageTexts(), QStringList());
    // Then changed by its owner, who let no one else read it.
    const QByteArray changed = "{\\rtf1\\ansi changed by its owner\\par}";
    // From here the file differs from its row. If it could be read, the editor would keep it under
    // another name and write it again; the point is that it must do neither.
    dbtest::writeFile(file, changed);
    // Mode 0200 leaves the owner the right to write and takes reading from everyone. It is set
    // after the change is written.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0200), 0);
    const QString expected
        = QStringLiteral("Το αρχείο «%1» του φακέλου «%2» δεν μπορεί να διαβαστεί: δεν υπάρχει "
                         "άδεια ανάγνωσης του αρχείου.\rΔεν μπορεί να ελεγχθεί αν συμφωνεί "
                         "με το κείμενο της βάσης. Εδώ φαίνεται το κείμενο της βάσης, ενώ τα "
                         "προγράμματα προβολής δείχνουν ό,τι έχει το αρχείο.")
              .arg(name, folder + QStringLiteral("/Piges"));
    // 0: said, the row shown; 1: nothing said; 2: said otherwise; 3: no setup.
    testenv::ForkedChild child([&](testenv::ForkedChild &) {
        // Done in the child, so whatever this changes about the process ends with the child. Where
        // it fails, the permission test would prove nothing, hence a code of its own.
        if (!testenv::obeyFilePermissions())
            return 3;
        clearMessages();
        if (!window.showSource(id))
            return 2;
        const QStringList said = messageTexts();
        if (said.isEmpty())
            return 1;
        if (said != QStringList { expected }) {
            // The exit code is all that the parent gets back, so the differing text is printed for
            // whoever reads the log.
            std::fprintf(stderr, "said: %s\n", qPrintable(said.join(QStringLiteral(" | "))));
            return 2;
        }
        return window.rtfText()->toPlainText() == QStringLiteral("row text") ? 0 : 2;
    });
    ASSERT_TRUE(child.started());
    const testenv::ForkedChild::End end = child.wait();
    // Asked before the code is read: a child that did not exit by itself has no exit code worth
    // comparing.
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(dbtest::readFile(file), changed);
    // One entry means that no copy was kept beside the file, unlike the case where the file can be
    // read.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")), QStringList { name });
}

// A file that disagrees with its row (left by a save killed before its commit, or edited with a
// word processor) is kept beside it and written again from the row, and the author is told both
// names.
TEST_F(TextSourceEditor, AFileThatDisagreesWithItsRowIsKeptAndWrittenAgainFromTheRow)
{
    // The file says "unsaved" and the row will say "stored", which is what a save broken off
    // between the file and the commit leaves.
    const int killed
        = addText(QStringLiteral("Πλάτων"), QStringLiteral("Πολιτεία"), QStringLiteral("unsaved"));
    // This local hides the fixture's stored() for the rest of the test.
    const QByteArray stored = "{\\rtf1\\ansi stored\\par}";
    rows->exec(QStringLiteral("UPDATE Resources SET TextRTF = ? WHERE ResourceID = ?"),
        { QString::fromLatin1(stored), killed });
    // This row keeps its TextRTF unset, so there is nothing its file could disagree with.
    const int plain
        = addText(QStringLiteral("Ηρόδοτος"), QStringLiteral("Ιστορίαι"), QStringLiteral("own file"));
    const QString killedFile
        = fileIn(QStringLiteral("Piges"), QStringLiteral("R%1.rtf").arg(killed, 7, 10, QLatin1Char('0')));
    const QString plainFile
        = fileIn(QStringLiteral("Piges"), QStringLiteral("R%1.rtf").arg(plain, 7, 10, QLatin1Char('0')));
    const QByteArray plainBefore = dbtest::readFile(plainFile);

    // Read before the window opens, because opening shows the first row, which is this one, and
    // its file is put right by then.
    const QByteArray edited = dbtest::readFile(killedFile);

    frmSrcText &window = editor();
    ASSERT_TRUE(window.showSource(killed));
    const QString name = QStringLiteral("R%1.rtf").arg(killed, 7, 10, QLatin1Char('0'));
    // For id 1 the kept file is "R0000001 (αλλαγμένο).rtf", in the same folder as the original.
    const QString keptName = QStringLiteral("R%1 (αλλαγμένο).rtf").arg(killed, 7, 10, QLatin1Char('0'));
    // What was kept, where, and that the file was written again from the database.
    EXPECT_EQ(messageTexts(),
        QStringList { QStringLiteral("Το αρχείο «%1» δεν συμφωνούσε με το κείμενο της βάσης (άλλαξε εκτός "
                                     "του προγράμματος ή σε αποθήκευση που δεν ολοκληρώθηκε). Ό,τι περιείχε "
                                     "κρατήθηκε στο αρχείο «%2» του φακέλου «%3». Το «%1» ξαναγράφτηκε από "
                                     "το κείμενο της βάσης.")
                          .arg(name, keptName, folder + QStringLiteral("/Piges")) });
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("stored"));
    EXPECT_EQ(dbtest::readFile(killedFile), stored);
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"), keptName)), edited);
    // A row that holds no text of its own leaves its file as it is.
    clearMessages();
    ASSERT_TRUE(window.showSource(plain));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("own file"));
    EXPECT_EQ(dbtest::readFile(plainFile), plainBefore);
    // Three files: one for each source and the one that was kept.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")).size(), 3);
    // Shown again, the file agrees with its row: nothing more is kept or said.
    ASSERT_TRUE(window.showSource(killed));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")).size(), 3);
}

// A long text takes a moment: it is read under the hourglass, and shown from its start.
TEST_F(TextSourceEditor, ATextIsReadUnderTheHourglassAndShownFromItsStart)
{
    // The short text comes first, so the window opens on it and the long one is filled in later,
    // under observation.
    addText(QStringLiteral("Ηρόδοτος"), QStringLiteral("Ιστορίαι"), QStringLiteral("first"));
    QString second;
    for (int i = 0; i < 200; ++i)
        second += QStringLiteral("second text %1\\par ").arg(i);
    addText(QStringLiteral("Θουκυδίδης"), QStringLiteral("Ιστορίαι"), second);
    frmSrcText &window = editor();
    std::vector<bool> busyWhileFilled;
    // Connected before the click, so the filling is seen as it happens. Changes are counted once
    // the box holds the second text; the clearing of the first one proves nothing and is passed
    // over.
    QObject::connect(window.rtfText()->document(), &QTextDocument::contentsChanged, &window, [&] {
        if (window.rtfText()->document()->toPlainText().contains(QStringLiteral("second")))
            busyWhileFilled.push_back(platform::ScreenPointer::isBusy());
    });
    window.cmdnext()->click();
    EXPECT_EQ(messageTexts(), QStringList());
    // Without this, an empty record would also have no false in it, and the next check would pass
    // with nothing observed.
    ASSERT_FALSE(busyWhileFilled.empty());
    EXPECT_EQ(std::count(busyWhileFilled.begin(), busyWhileFilled.end(), false), 0);
    // The pointer must be back to normal once the click has returned.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    // Each \par turns into a line break in the plain text, so the first of the 200 paragraphs
    // reads "second text 0" and ends there.
    EXPECT_TRUE(window.rtfText()->toPlainText().startsWith(QStringLiteral("second text 0\n")));
    EXPECT_EQ(window.rtfText()->textCursor().position(), 0);
    EXPECT_FALSE(window.rtfText()->textCursor().hasSelection());
    // The box lays the text out at its own width.
    EXPECT_GT(window.rtfText()->document()->pageSize().width(), 0);
}

// Calls the shrinking rule directly, without a window or a database. In the first case the
// selection covers positions 0 to 7, a blank, \r, \n, the word and a blank; three go at the front
// and one at the back, which leaves start 3 and length 4. A selection of blanks alone keeps its
// start and shrinks to length 0.
TEST(SourceTextSelection, ShrinksPastBlanksAndLineBreaksOnly)
{
    const struct
    {
        const char *text;
        // Positions count the characters of the QString, not the bytes of the literal: the
        // paragraph separator takes three bytes but moves the word by one.
        int start;
        int length;
        int expectedStart;
        int expectedLength;
    } cases[] = {
        { " \r\nword \n", 0, 8, 3, 4 },
        { "a word here", 2, 4, 2, 4 },
        { "a  word  b", 1, 8, 3, 4 },
        { "    ", 1, 2, 1, 0 },
        { "\tword\t", 0, 6, 0, 6 }, // tabs stay
        { "x\xe2\x80\xa9word", 1, 5, 2, 4 }, // a paragraph separator is a line break
        { "word", 2, 0, 2, 0 },
    };
    for (const auto &c : cases) {
        const auto [start, length]
            = SourceTextBox::shrinkSelection(QString::fromUtf8(c.text), c.start, c.length);
        EXPECT_EQ(start, c.expectedStart) << c.text;
        EXPECT_EQ(length, c.expectedLength) << c.text;
    }
}

// In "one  word  two" the word stands at positions 5 to 8. The selection from 3 up to 10 takes two
// blanks before it and one after it, and the mouse release has to cut it down to the word.
TEST_F(TextSourceEditor, AMouseSelectionShrinksAndHotPhrasesWaitForModify)
{
    addText(QStringLiteral("Πλάτων"), QStringLiteral("Πολιτεία"), QStringLiteral("one  word  two"));
    frmSrcText &window = editor();
    QTextCursor cursor = window.rtfText()->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    window.rtfText()->setTextCursor(cursor);
    // A release without a press before it is enough to set off the shrinking.
    QTest::mouseRelease(window.rtfText()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // The release places no caret of its own here: the selection is the one made by the cursor.
    EXPECT_EQ(window.rtfText()->textCursor().selectedText(), QStringLiteral("word"));
    // A selection alone is not enough: the key needs modify mode as well.
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));

    press(window, QStringLiteral("modify")); // the selection is still there
    EXPECT_TRUE(isEnabled(window, QStringLiteral("newhotword")));
    press(window, QStringLiteral("cancel"));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));
    press(window, QStringLiteral("modify"));
    // Positions 5 to 9 are set through the cursor with no mouse event, so the key must follow the
    // change of selection itself.
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    window.rtfText()->setTextCursor(cursor);
    EXPECT_TRUE(isEnabled(window, QStringLiteral("newhotword")));
    cursor.clearSelection();
    // The cursor is a copy, so clearing its selection has no effect on the box until it is handed
    // back.
    window.rtfText()->setTextCursor(cursor);
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));
}

TEST_F(TextSourceEditor, CancelShowsTheRowAgainAndGotoIdStaysOnAMissingId)
{
    const int first
        = addText(QStringLiteral("Δημοσθένης"), QStringLiteral("Φιλιππικοί"), QStringLiteral("α"));
    addText(QStringLiteral("Αισχίνης"), QStringLiteral("Κατά Κτησιφώντος"), QStringLiteral("β"));
    frmSrcText &window = editor();
    // Leaves the first row, so that the cancel below can be seen to return to the row shown before
    // and not to the start.
    window.cmdLast()->click();
    press(window, QStringLiteral("new"));
    type(window, QStringLiteral("κάποιος"), QStringLiteral("κάτι"), QStringLiteral("γ"));
    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(window.Text1()->toPlainText(), QStringLiteral("Αισχίνης"));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 2);

    // No row has this id; the window must stay on its row instead of going blank.
    window.GotoID(999);
    EXPECT_EQ(window.Text1()->toPlainText(), QStringLiteral("Αισχίνης"));
    window.GotoID(first);
    EXPECT_EQ(window.Text1()->toPlainText(), QStringLiteral("Δημοσθένης"));
    // The buttons show that the position moved along with the fields: the first row has a next one
    // and none before it.
    EXPECT_TRUE(window.cmdnext()->isEnabled());
    EXPECT_FALSE(window.cmdPrev()->isEnabled());
}

// While a source is being edited nothing from outside moves the window, and the author is told why;
// closing it with changes asks.
TEST_F(TextSourceEditor, AnEditIsNeitherMovedNorDroppedWithoutAsking)
{
    const int first = addText(QStringLiteral("Όμηρος"), QStringLiteral("Ιλιάς"), QStringLiteral("μῆνιν"));
    const int second
        = addText(QStringLiteral("Ησίοδος"), QStringLiteral("Θεογονία"), QStringLiteral("Μουσάων"));
    frmSrcText &window = editor();
    press(window, QStringLiteral("modify"));
    // False tells the caller that the source was not shown; the message is a separate matter, as
    // the case of the same source below shows.
    EXPECT_FALSE(window.showSource(second));
    EXPECT_EQ(window.shownResourceId(), first);
    EXPECT_EQ(messageTexts(), QStringList { SourceEditorWindow::kFinishEditFirst });
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    window.GotoID(second);
    EXPECT_EQ(window.shownResourceId(), first);
    // One message from showSource and one from GotoID, since both refuse in the same way.
    EXPECT_EQ(messageTexts().size(), 2);
    // The source being edited itself is only brought forward.
    EXPECT_FALSE(window.showSource(first));
    window.GotoID(first);
    EXPECT_EQ(messageTexts().size(), 2);
    // A new source stands on no row: any source asked for is another.
    press(window, QStringLiteral("cancel"));
    // The source shown before the new one is now refused like the rest, with a message for each
    // call.
    press(window, QStringLiteral("new"));
    clearMessages();
    EXPECT_FALSE(window.showSource(first));
    window.GotoID(first);
    EXPECT_EQ(messageTexts(),
        QStringList({ SourceEditorWindow::kFinishEditFirst, SourceEditorWindow::kFinishEditFirst }));
    EXPECT_TRUE(window.InNewMode);
    press(window, QStringLiteral("cancel"));
    clearMessages();
    press(window, QStringLiteral("modify"));

    // Nothing changed yet: closing asks nothing.
    press(window, QStringLiteral("close"));
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(messageTexts(), QStringList());

    frmSrcText &again = editor();
    press(again, QStringLiteral("modify"));
    // One changed field is enough to make the next close ask.
    again.Text2()->setPlainText(QStringLiteral("Οδύσσεια"));
    press(again, QStringLiteral("close")); // No, the default, keeps it open
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNo);
    // Button 2 of Yes and No is No, so an answer given without thinking keeps the edit.
    EXPECT_EQ(lastMessage().defaultButton, 2);
    EXPECT_TRUE(again.isLoaded());
    EXPECT_TRUE(again.InModifyMode);
    // Without a scripted answer the question gets its default, as just seen; the Yes has to be in
    // place before the close asks.
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    // Closes by the window's frame instead of the toolbar key, and has to pass through the same
    // question.
    again.subWindow()->close();
    EXPECT_FALSE(again.isLoaded());
    // Yes means closing without saving, so the row keeps its old title.
    EXPECT_EQ(stored(QStringLiteral("Book"), first).toString(), QStringLiteral("Ιλιάς"));
}

// Goes from three rows down to none, and checks at each step which row is shown next and whether
// the file may go with its row.
TEST_F(TextSourceEditor, DeleteRemovesTheRowThenTheFileAndShowsTheNextRow)
{
    addText(QStringLiteral("Α"), QStringLiteral("πρώτο"), QStringLiteral("1"));
    addText(QStringLiteral("Β"), QStringLiteral("δεύτερο"), QStringLiteral("2"));
    const int shared = addText(QStringLiteral("Γ"), QStringLiteral("τρίτο"), QStringLiteral("3"));
    frmSrcText &window = editor();
    // The last row is deleted, so there is no following row and the window has to fall back to the
    // one before.
    window.cmdLast()->click();
    press(window, QStringLiteral("delete")); // No, the default
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 3);
    EXPECT_EQ(lastMessage().text, QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη πηγή;"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("Ορμελίνα"));

    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 2);
    // The file had one row naming it and a bare name, and so it goes with the row.
    EXPECT_FALSE(QFile::exists(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000003.rtf"))));
    EXPECT_EQ(window.Text2()->toPlainText(), QStringLiteral("δεύτερο")); // the new last row
    EXPECT_FALSE(window.cmdnext()->isEnabled());
    Q_UNUSED(shared);

    // A file that another source names, or a name that is not a bare file name, is left alone.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = 'R0000001.rtf'"));
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))));
    // The path does lead back to the file, and no other row is left to name it; it is kept just
    // because the name is not a bare one.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = '../Piges/R0000001.rtf'"));
    press(window, QStringLiteral("refresh"));
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    // With the last row gone the window stays open on nothing, and the keys that need a row are
    // off.
    EXPECT_EQ(window.CountRecords, 0);
    EXPECT_FALSE(isEnabled(window, QStringLiteral("modify")));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("delete")));
}

// Same steps as on a user database, where the file would go with its row; here the row goes and
// the file has to stay.
TEST_F(TextSourceEditorInBuiltIn, DeleteKeepsTheFilesOfTheBuiltInDatabase)
{
    addText(QStringLiteral("Α"), QStringLiteral("πρώτο"), QStringLiteral("1"));
    frmSrcText &window = editor();
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))));
}

// Link mode: the shown source is linked to the activity and the window closes; what cannot be linked
// is said, and the window stays open.
TEST_F(TextSourceEditor, RelateLinksTheShownSourceOrSaysWhyNot)
{
    const int activity = rows->addActivity(QStringLiteral("Δραστηριότητα"));
    // The target activity is shared state that the relate key reads, set by hand here because no
    // structure tree is there to do it.
    Module1::LinkTargetActivityID = activity;
    int refills = 0;
    // Counts how often the relate asks for the list to be filled again, in place of the tree that
    // would do it.
    Module1::setListRefill([&refills] { ++refills; });
    auto *registered = authoring::sourceEditor(authoring::SourceKind::Text);
    ASSERT_TRUE(registered);

    registered->setRelateEnabled(true);
    frmSrcText &window = dynamic_cast<frmSrcText &>(*registered->form());
    Module1::CenterForm(window);
    // The table is empty, so there is no source to link, although the key is on.
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(),
        QStringList({ "Δεν εμφανίζεται καμία πηγή για να συσχετιστεί με τη δραστηριότητα." }));
    EXPECT_TRUE(window.isLoaded());

    clearMessages();
    press(window, QStringLiteral("new"));
    // A source being typed in has no row yet and so no id to link; the save below gives it id 1.
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList({ "Πρέπει να αποθηκεύσετε πρώτα" }));
    type(window, QStringLiteral("Αριστοτέλης"), QStringLiteral("Πολιτικά"), QStringLiteral("ἄνθρωπος"));
    press(window, QStringLiteral("save"));
    clearMessages();
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource"),
                  QStringLiteral("ActivityID = ? AND ResourceID = 1"), { activity }),
        1);
    // The two refusals before it must not have asked for a refill, so the count stands at one.
    EXPECT_EQ(refills, 1);

    // Opened again in link mode on the same source: the link exists already.
    ASSERT_TRUE(registered->showSource(1));
    registered->setRelateEnabled(true);
    // The link made above is still stored, and a second one for the same pair has to be refused
    // with its own message.
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList({ "Η πηγή είναι ήδη συσχετισμένη με αυτή τη δραστηριότητα." }));
    EXPECT_TRUE(window.isLoaded());

    // A database that refuses the link: its error is shown and the window stays.
    clearMessages();
    // The old link goes first; otherwise the message about an existing link would answer before
    // the database is asked.
    rows->exec(QStringLiteral("DELETE FROM RelActivityResource"));
    // RAISE(ABORT) undoes the insert and passes its text on as the error, and that text is looked
    // for in the message.
    rows->exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON RelActivityResource BEGIN SELECT "
                              "RAISE(ABORT, 'κλειδωμένη'); END"));
    press(window, QStringLiteral("relate"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("κλειδωμένη")));
    EXPECT_TRUE(window.isLoaded());
    // The key stays on, so the link can be tried again once the cause is gone.
    EXPECT_TRUE(isEnabled(window, QStringLiteral("relate")));
}

// The keyword button of the editor opens the keyword window on the shown source; its relate replaces
// the source's keywords and the editor lists them; a keyword link is removed at once.
TEST_F(TextSourceEditor, KeywordsFromTheEditor)
{
    const int source
        = addText(QStringLiteral("Παυσανίας"), QStringLiteral("Περιήγησις"), QStringLiteral("x"));
    const int other = addText(QStringLiteral("Στράβων"), QStringLiteral("Γεωγραφικά"), QStringLiteral("y"));
    // Linked to both sources, so that removing it from one can be told apart from removing it
    // altogether.
    const int temples = rows->addKeyword(QStringLiteral("ναοί"), { source, other });
    const int roads = rows->addKeyword(QStringLiteral("δρόμοι"));
    rows->addKeyword(QStringLiteral("αγάλματα"), { source });
    frmSrcText &window = editor();
    // Listed by name, not in the order of making: ναοί was added first and comes second.
    EXPECT_EQ(EditorTest::texts(*window.List1()), QStringList({ "αγάλματα", "ναοί" }));

    window.cmdShowKeywords()->click();
    frmSrcKeywords &picker = frmSrcKeywords::window();
    ASSERT_TRUE(picker.isVisible());
    // The picker learns who opened it and for which source through these two shared values.
    // Closing has to set them back to 2 and 0, which is checked below.
    EXPECT_EQ(Module1::KeywordCaller, 3);
    EXPECT_EQ(Module1::KeywordResourceID, source);
    EXPECT_TRUE(isEnabled(picker, QStringLiteral("relate")));
    // The picker offers all three keywords, and the ones already linked to the source come up
    // checked.
    QStringList marked;
    for (int i = 0; i < picker.List1()->count(); ++i) {
        if (picker.List1()->item(i)->checkState() == Qt::Checked)
            marked << picker.List1()->item(i)->text();
    }
    EXPECT_EQ(marked, QStringList({ "αγάλματα", "ναοί" }));
    // The rows follow the names: αγάλματα 0, δρόμοι 1, ναοί 2. The last one is not touched and has
    // to stay linked.
    picker.List1()->item(0)->setCheckState(Qt::Unchecked); // αγάλματα
    picker.List1()->item(1)->setCheckState(Qt::Checked); // δρόμοι
    press(picker, QStringLiteral("relate"));
    EXPECT_FALSE(picker.isLoaded());
    EXPECT_EQ(Module1::KeywordCaller, 2);
    EXPECT_EQ(Module1::KeywordResourceID, 0);
    // The editor's list must show the new set without a refresh of the window.
    EXPECT_EQ(EditorTest::texts(*window.List1()), QStringList({ "δρόμοι", "ναοί" }));
    EXPECT_EQ(
        rows->count(QStringLiteral("RelKeywordResource"), QStringLiteral("ResourceID = ?"), { source }), 2);

    // Row 1 is ναοί; the delete button goes by the row that is current in the list.
    window.List1()->setCurrentRow(1);
    ASSERT_TRUE(window.cmdDeleteKeyword()->isEnabled());
    window.cmdDeleteKeyword()->click();
    EXPECT_EQ(EditorTest::texts(*window.List1()), QStringList({ "δρόμοι" }));
    // The one link left belongs to the other source, and the next check shows that the keyword
    // itself was not deleted.
    EXPECT_EQ(
        rows->count(QStringLiteral("RelKeywordResource"), QStringLiteral("KeywordID = ?"), { temples }), 1);
    EXPECT_EQ(rows->count(QStringLiteral("Keywords")), 3);
    // Nothing is current in the list after the removal, so there is nothing for the button to act
    // on.
    EXPECT_FALSE(window.cmdDeleteKeyword()->isEnabled());
    Q_UNUSED(roads);
}

} // namespace

// A row the database refuses is reported by what was not saved, which file, why, and the engine's
// number at the end; the edit stays open.
TEST_F(TextSourceEditor, ARefusedSaveNamesTheSourceItsFileAndTheNumber)
{
    // Opened on an empty table, with the row added afterwards, which is why the refresh has to
    // come before showSource.
    frmSrcText &window = editor();
    const int id = addText(QStringLiteral("Λυσίας"), QStringLiteral("Λόγοι"), QStringLiteral("κείμενο"));
    press(window, QStringLiteral("refresh"));
    ASSERT_TRUE(window.showSource(id));
    press(window, QStringLiteral("modify"));
    // 300 letters are more than the Author column takes. The editor's own check looks for empty
    // fields and lets this through, so the refusal comes from the database.
    window.Text1()->setPlainText(QString(300, QChar(0x03b1)));
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(lastMessage().text,
        QStringLiteral("Το κείμενο «R%1.rtf» δεν αποθηκεύτηκε: το πεδίο 'Resources.Author' είναι πολύ μικρό "
                       "για την ποσότητα δεδομένων που προσπαθήσατε να προσθέσετε (3163).")
            .arg(id, 7, 10, QLatin1Char('0')));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(window.InModifyMode);
    // The row must be as it was, although the window still holds the long name.
    EXPECT_EQ(stored(QStringLiteral("Author"), id).toString(), QStringLiteral("Λυσίας"));

    // A new source that the database refuses before it has a file is named as new.
    clearMessages();
    press(window, QStringLiteral("cancel"));
    press(window, QStringLiteral("new"));
    type(window, QString(300, QChar(0x03b2)), QStringLiteral("Λόγοι"), QStringLiteral("λόγος"));
    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts().size(), 1);
    // The name given to a source without a file is not compared here, just the words that follow
    // it and the number at the end.
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral(" δεν αποθηκεύτηκε: ")))
        << lastMessage().text.toStdString();
    EXPECT_TRUE(lastMessage().text.endsWith(QStringLiteral(" (3163)."))) << lastMessage().text.toStdString();
    EXPECT_TRUE(window.InNewMode);
}

// A save whose commit fails, and whose file then cannot be put back either, says both: the source was
// not stored, and the old file could not be put back (as every saver says it), to be written again
// from the database when the source shows again; and so it is, what the file held kept beside it.
TEST_F(TextSourceEditor, AFailedCommitWhoseFileCannotBePutBackSaysSoAndTheRowWinsLater)
{
    const int id = addText(QStringLiteral("Λυσίας"), QStringLiteral("Λόγοι"), QStringLiteral("stored text"));
    const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
    const QString file = fileIn(QStringLiteral("Piges"), name);
    const QByteArray storedBytes = dbtest::readFile(file);
    // The row gets the same text as its file, so showing the source finds nothing to put right
    // before the test begins.
    rows->exec(QStringLiteral("UPDATE Resources SET TextRTF = ? WHERE ResourceID = ?"),
        { QString::fromLatin1(storedBytes), id });
    // Commits fail from here until this is turned off again, after the save.
    failSourceCommits(true);
    frmSrcText &window = editor();
    ASSERT_TRUE(window.showSource(id));
    clearMessages();
    press(window, QStringLiteral("modify"));
    window.rtfText()->setPlainText(QStringLiteral("new text"));
    {
        // The 1 lets one write through: the new file is written, the commit fails, and the write
        // that would restore the old file is the one that finds no room.
        const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC, 1); // the way back
        press(window, QStringLiteral("save"));
    }
    const QStringList said = messageTexts();
    // The order matters: first that the source was not stored, then what became of its file.
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said.first().contains(QStringLiteral(" δεν αποθηκεύτηκε: "))) << said.first().toStdString();
    EXPECT_EQ(said.last(),
        QStringLiteral(
            "Το παλιό αρχείο «%1» δεν μπόρεσε να μπει πίσω στη θέση του: δεν υπάρχει αρκετός "
            "ελεύθερος χώρος στη συσκευή.\rΘα ξαναγραφτεί από τη βάση όταν εμφανιστεί ξανά η πηγή.")
            .arg(name));
    EXPECT_TRUE(window.InModifyMode);
    const QByteArray unstored = dbtest::readFile(file);
    // The file now holds the new text while the row holds the old one, the disagreement that the
    // next showing has to settle.
    EXPECT_NE(unstored, storedBytes);

    failSourceCommits(false);
    press(window, QStringLiteral("cancel"));
    // Cancel shows the row again as well, so the file may be put right before this; the checks
    // below look at the end state and not at the messages.
    clearMessages();
    ASSERT_TRUE(window.showSource(id));
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("stored text"));
    EXPECT_EQ(dbtest::readFile(file), storedBytes);
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"),
                  QStringLiteral("R%1 (αλλαγμένο).rtf").arg(id, 7, 10, QLatin1Char('0')))),
        unstored);
}

// A command the database refuses says what it did not do, why, and the number at the end; the
// source stays.
TEST_F(TextSourceEditor, ARefusedDeleteSaysSoWithTheNumberAtTheEnd)
{
    const int id = addText(QStringLiteral("Λυσίας"), QStringLiteral("Λόγοι"), QStringLiteral("κείμενο"));
    // The trigger refuses any delete from Resources, so the Yes below leads to an error and not to
    // a deletion.
    rows->exec(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Resources BEGIN SELECT RAISE(ABORT, 'x'); END"));
    frmSrcText &window = editor();
    ASSERT_TRUE(window.showSource(id));
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    // The question is the first message and the refusal the second.
    ASSERT_EQ(messageTexts().size(), 2);
    const QString shown = messageTexts().back();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Η πηγή δεν διαγράφηκε: "))) << shown.toStdString();
    // Any number will do, as long as it stands in brackets before the final full stop.
    EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral(" \\(\\d+\\)\\.$")))) << shown.toStdString();
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 1);
}
