// The glossary editor: its three states and their buttons, the terms with their categories and
// media, the find dialog, the players, and the link of a hot phrase handed over by the text source
// editor.

#include "authoring/glossary/frm_euretirio.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/files/atomic_save.h"
#include "platform/media/fake_media_player.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "presentation_viewer/frm_index.h"
#include "tests/authoring/support/hot_phrase_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/label_fit.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/shell/viewer_context.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <cerrno>

using namespace editortest;

namespace {

// Toolbar keys that enabledButtons() reports while a term is shown and nothing is being edited.
// The lists are compared as ordered QStringLists, so the keys must stand in the toolbar's order;
// tests append the navigation buttons that fit the place in the set.
const QStringList kBrowsing { "close", "new", "modify", "delete", "query", "refresh" };
// The same for adding and modifying. The tests append delimage, delvideo and delsound for the
// media the term has, and put relate in front when a phrase is waiting, since it comes earlier on
// the toolbar.
const QStringList kEditing { "close", "change", "changevideo", "changesound", "cancel", "save" };

class GlossaryEditor : public HotPhraseTest
{
protected:
    // Returns the number the database gave the category, which the tests compare with the combo
    // box's item data and with the stored EuretirioTypeID.
    int addCategory(const QString &name)
    {
        rows->exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES (?)"), { name });
        return rows->lastId(QStringLiteral("EuretirioTypes"), QStringLiteral("EuretirioTypeID"));
    }

    // Adds a term whose explanation is built from its name: "Βάκχις" gets "για Βάκχις", which
    // later checks rely on. The type argument is the category number, not the type field of
    // contenttest::Entry, which is fixed at 0 here. Nothing checks that the category exists, so a
    // test can pass a dangling number.
    int addEntry(const QString &term, const QVariant &type = {}, const QVariant &picture = {},
        const QVariant &video = {}, const QVariant &sound = {})
    {
        contenttest::Entry entry;
        entry.type = 0;
        entry.term = term;
        entry.explanation = QStringLiteral("για ") + term;
        entry.picture = picture;
        entry.video = video;
        entry.sound = sound;
        const int id = rows->addEntry(entry);
        // The category goes in with a second statement because the row's number is known only once
        // addEntry() has inserted it.
        rows->exec(
            QStringLiteral("UPDATE Euretirio SET EuretirioTypeID = ? WHERE EuretirioID = ?"), { type, id });
        return id;
    }

    // Opens the editor through the shell, by its form name. Tests call it again after closing the
    // editor to check the state a fresh opening starts in.
    frmEuretirio &glossary() { return open<frmEuretirio>(QStringLiteral("frmEuretirio")); }

    // The toolbar keys enabled, in order (the four entries under the navigation panel left out),
    // then the enabled navigation buttons.
    static QStringList enabledButtons(frmEuretirio &window)
    {
        // These four stay enabled even when the glossary is empty, so listing them would tell
        // nothing about the place in the set; the empty glossary test checks them separately.
        static const QStringList covered { "first", "prev", "next", "last" };
        QStringList keys;
        for (QAction *action : window.Toolbar1()->actions()) {
            // An action without an object name has no key to report and is skipped.
            if (!action->objectName().isEmpty() && !covered.contains(action->objectName())
                && action->isEnabled())
                keys << action->objectName();
        }
        // The panel buttons are added in a fixed order, first to last, and under their object
        // names (cmdFirst, cmdPrev, cmdnext, cmdLast), which differ from the toolbar keys. An
        // expected list can therefore be written as the toolbar keys plus these names.
        for (QToolButton *button :
            { window.cmdFirst(), window.cmdPrev(), window.cmdnext(), window.cmdLast() }) {
            if (button->isEnabled())
                keys << button->objectName();
        }
        return keys;
    }

    // isVisibleTo() tells whether the icon would show when the window does, so the result does not
    // depend on the window being on screen. Icon 0 stands for an existing medium; a term without a
    // video shows icon 1 instead, disabled.
    static bool showsVideo(frmEuretirio &window) { return window.imgVideo(0)->isVisibleTo(&window); }
    static bool showsSound(frmEuretirio &window) { return window.imgSound(0)->isVisibleTo(&window); }

    // A QLabel has no click() of its own, so a real mouse press and release is sent to it.
    static void click(QLabel *icon) { QTest::mouseClick(icon, Qt::LeftButton); }

    // A glossary hot phrase on the text editor's selection, handed to the glossary editor.
    frmEuretirio &handOver(frmSrcText &window)
    {
        // The text editor must already have a selection. The scripted answers carry the phrase
        // through the dialog to the glossary editor, which is then looked up among the main
        // window's children. If the editor was open before, a reference the test already holds to
        // it shows the effect as well. The cast to a reference throws if the child is another
        // form.
        Answers answers;
        answers.kind = 0;
        newHotword(window, answers);
        return dynamic_cast<frmEuretirio &>(*main().childWindow(QStringLiteral("frmEuretirio")));
    }

    // Counts the links of every source and term together, so a test that expects 0 or 1 must not
    // add unrelated links.
    int linkCount() { return rows->count(QStringLiteral("RelEuretirioResource")); }

    // A member, so that the fake players are in force before a test opens the editor and until the
    // fixture goes; a test can then cast a player window's WMM() to the fake.
    platform::ScopedFakeMediaPlayers players;
};

// With no term to act on, modify and delete are off as well as the navigation buttons, and the
// fields are empty and locked.
TEST_F(GlossaryEditor, AnEmptyGlossaryOffersOnlyNewQueryRefreshAndClose)
{
    frmEuretirio &window = glossary();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Διαχείριση Ευρετηρίου"));
    EXPECT_EQ(window.size(), QSize(782, 463));
    EXPECT_EQ(enabledButtons(window), QStringList({ "close", "new", "query", "refresh" }));
    // enabledButtons() leaves these out, so their state is checked here by itself.
    for (const char *key : { "first", "prev", "next", "last" })
        EXPECT_TRUE(isEnabled(window, QLatin1String(key))) << key;
    EXPECT_TRUE(window.Text1()->text().isEmpty());
    EXPECT_EQ(window.Combo1()->currentIndex(), -1);
    EXPECT_TRUE(window.Image1()->isHidden());
    EXPECT_FALSE(showsVideo(window));
    // Without a video the second icon takes the place of the first, visible but disabled.
    EXPECT_TRUE(window.imgVideo(1)->isVisibleTo(&window));
    EXPECT_FALSE(window.imgVideo(1)->isEnabled());
    EXPECT_FALSE(showsSound(window));
    EXPECT_TRUE(window.Text1()->isReadOnly());
    EXPECT_FALSE(window.Combo1()->isEnabled());
    EXPECT_EQ(labelfit::whatDoesNotFit(window), QStringList());
    // The flag is read from the MDI subwindow, because that is the widget with the frame and its
    // buttons.
    EXPECT_FALSE(window.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Walks one window through browsing, modifying and adding. Three terms give a first, a middle and
// a last place, and only the middle one has a sound, so place and media can be told apart in the
// button lists.
TEST_F(GlossaryEditor, TheButtonsFollowTheStateAndThePlace)
{
    const QString sound = fileIn(QStringLiteral("Sounds"), QStringLiteral("S0000002.wav"));
    // Four bytes are enough: the test looks at the sound's icon and button and never plays the
    // file.
    dbtest::writeFile(sound, "RIFF");
    addEntry(QStringLiteral("Άλφα"));
    addEntry(QStringLiteral("βήτα"), {}, {}, {}, QStringLiteral("S0000002.wav"));
    addEntry(QStringLiteral("Γάμμα"));
    frmEuretirio &window = glossary();
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Άλφα"));
    EXPECT_EQ(enabledButtons(window), kBrowsing + QStringList({ "cmdnext", "cmdLast" }));
    window.cmdnext()->click();
    // The lower-case term comes between two capitalised ones. An order by character code would put
    // "Γάμμα" before "βήτα", so this also fixes that the order does not depend on case.
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("βήτα"));
    EXPECT_TRUE(showsSound(window));
    EXPECT_EQ(
        enabledButtons(window), kBrowsing + QStringList({ "cmdFirst", "cmdPrev", "cmdnext", "cmdLast" }));
    // The toolbar entry moves like the panel button. The prev that follows goes back to "βήτα",
    // the term with the sound, which the modifying part needs.
    press(window, QStringLiteral("last"));
    EXPECT_EQ(enabledButtons(window), kBrowsing + QStringList({ "cmdFirst", "cmdPrev" }));
    press(window, QStringLiteral("prev"));

    // Modifying a term with a sound: its media button is on.
    press(window, QStringLiteral("modify"));
    EXPECT_TRUE(window.IsModifying);
    EXPECT_EQ(enabledButtons(window), kEditing + QStringList({ "delsound" }));
    EXPECT_FALSE(window.Text1()->isReadOnly());
    EXPECT_TRUE(window.Combo1()->isEnabled());
    // Removing the sound takes effect in the input only: the icon goes and delsound turns off, but
    // cancel brings the sound back.
    press(window, QStringLiteral("delsound"));
    EXPECT_EQ(enabledButtons(window), kEditing);
    EXPECT_FALSE(showsSound(window));
    press(window, QStringLiteral("cancel"));
    EXPECT_TRUE(showsSound(window));
    EXPECT_TRUE(window.Text1()->isReadOnly());

    press(window, QStringLiteral("new"));
    EXPECT_TRUE(window.IsAdding);
    EXPECT_EQ(enabledButtons(window), kEditing);
    EXPECT_TRUE(window.Text1()->text().isEmpty());
    EXPECT_FALSE(showsSound(window));
    // The find dialog and the close box do nothing to the input but drop it.
    press(window, QStringLiteral("close"));
    // Closing while adding stored nothing: the three terms from the start are still the only rows.
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 3);

    // A single term: no navigation.
    rows->exec(QStringLiteral("DELETE FROM Euretirio WHERE Oros <> 'Γάμμα'"));
    // The window was closed while adding. Opened again it reads the one row left and starts by
    // browsing, with no trace of the abandoned input.
    frmEuretirio &again = glossary();
    EXPECT_FALSE(again.IsAdding);
    EXPECT_EQ(enabledButtons(again), kBrowsing);
}

// The terms are inserted out of order, and two of them carry a category number that matches no row
// (0 and 99). Both must come up with no category selected, rather than with the one shown for the
// term before.
TEST_F(GlossaryEditor, TermsComeInTermOrderWithTheirCategories)
{
    const int people = addCategory(QStringLiteral("Πρόσωπα"));
    const int places = addCategory(QStringLiteral("Τόποι"));
    addEntry(QStringLiteral("ωμέγα"), 0);
    addEntry(QStringLiteral("Άλφα"), people);
    addEntry(QStringLiteral("βήτα"), 99); // a category that was deleted
    frmEuretirio &window = glossary();
    EXPECT_EQ(window.Combo1()->count(), 2);
    // The item data carries the category's number, which is what links a combo box entry to
    // EuretirioTypeID.
    EXPECT_EQ(window.Combo1()->itemData(1).toInt(), places);
    const struct
    {
        const char *term;
        const char *category;
    } expected[] = { { "Άλφα", "Πρόσωπα" }, { "βήτα", "" }, { "ωμέγα", "" } };
    for (const auto &term : expected) {
        EXPECT_EQ(window.Text1()->text(), QString::fromUtf8(term.term));
        // No selection is turned into an empty string, so the three cases fit one table.
        EXPECT_EQ(window.Combo1()->currentIndex() < 0 ? QString() : window.Combo1()->currentText(),
            QString::fromUtf8(term.category));
        // The third press comes at the last term and must leave the window there: the modify and
        // save below are meant for "ωμέγα".
        press(window, QStringLiteral("next"));
    }
    // Saved without a category, a term has none.
    press(window, QStringLiteral("modify"));
    window.Text2()->setPlainText(QStringLiteral("το τέλος"));
    press(window, QStringLiteral("save"));
    // IFNULL lets a stored NULL and a stored 0 both count as no category, so the check does not
    // depend on which of the two the save writes.
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT IFNULL(EuretirioTypeID, 0) FROM Euretirio WHERE Oros = 'ωμέγα'"))
            .toInt(),
        0);
}

// A save with blank fields says what is missing, term first, in one box, and stays editing; the
// fields are stored without blanks at either end, and a new term joins the end of the browsed set.
TEST_F(GlossaryEditor, ASaveChecksTheFieldsAndStoresThemTrimmed)
{
    // This number is compared below with the stored category, while the combo box is set by index;
    // index 0 is the one category that exists.
    const int people = addCategory(QStringLiteral("Πρόσωπα"));
    addEntry(QStringLiteral("Ωρίων"));
    frmEuretirio &window = glossary();
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("   "));
    window.Text2()->setPlainText(QStringLiteral(" \n "));
    press(window, QStringLiteral("save"));
    // One message holds both complaints, each line ended by a carriage return and line feed.
    // Fields with nothing but blanks or line breaks count as empty.
    EXPECT_EQ(messageTexts(),
        QStringList({ "Πρέπει να συμπληρώσετε οπωσδήποτε το πεδίο \"Όρος\"\r\n"
                      "Πρέπει να συμπληρώσετε οπωσδήποτε το πεδίο \"Επεξήγηση\"\r\n" }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Critical);
    EXPECT_EQ(lastMessage().title, QStringLiteral("Ορμελίνα"));
    EXPECT_TRUE(window.IsAdding);
    // Only "Ωρίων" is there: the refused save inserted no row.
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 1);

    clearMessages();
    window.Text1()->setText(QStringLiteral("  Αριστοτέλης "));
    window.Text2()->setPlainText(QStringLiteral(" ο Σταγιρίτης "));
    window.Combo1()->setCurrentIndex(0);
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(window.IsAdding);
    // The new term is the second row ever inserted, hence number 2. In SQL a NULL operand makes
    // the whole joined value NULL, so the comparison also proves that none of the three columns
    // was left unset.
    EXPECT_EQ(rows->scalar(QStringLiteral(
                               "SELECT Oros || '|' || Epexigisi || '|' || EuretirioTypeID FROM Euretirio "
                               "WHERE EuretirioID = 2"))
                  .toString(),
        QStringLiteral("Αριστοτέλης|ο Σταγιρίτης|%1").arg(people));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Αριστοτέλης"));
    // By the alphabet "Αριστοτέλης" belongs before "Ωρίων". That it is last shows that a new term
    // is appended to the browsed set and not sorted into it.
    EXPECT_TRUE(window.oEuretirio()->IsLast());
    EXPECT_EQ(enabledButtons(window), kBrowsing + QStringList({ "cmdFirst", "cmdPrev" }));
    EXPECT_TRUE(window.Text1()->isReadOnly());
}

namespace {

// An explanation as the demo stores it: rich text with a bold term.
QString demoExplanation()
{
    // Built with the program's own RTF writer, so that the stored text has the form the editor
    // itself would write.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({ QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    // Copied from the plain format, so the two runs differ in weight alone.
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Κορίνθιος"), bold);
    cursor.insertText(QStringLiteral(" αριστοκράτης από το γένος των Βακχιαδών."), plain);
    // fromLatin1() turns each byte into one character, so the RTF source reaches the text column
    // unchanged.
    return QString::fromLatin1(platform::writeRtf(document));
}

bool boldAt(const QTextDocument &document, int position)
{
    // QTextCursor takes only a non-const document. The cast is harmless here because the cursor
    // reads a format and changes nothing.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // character asked about: for character 0 it stands at 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

// What the two viewers read: the content database of the test, its media folders beside it.
class ReadingContext : public ViewerContext
{
public:
    // Opens a second, shared connection to the test's database file, since the editor may still
    // have it open. A failure to open is recorded with EXPECT, as ASSERT cannot be used in a
    // constructor; database() then returns null.
    ReadingContext(const QString &path, const QString &folder)
        : m_folder(folder)
    {
        platform::DbError error;
        m_database = platform::Database::open(path, platform::OpenMode::Shared, &error);
        EXPECT_TRUE(m_database) << error.description.toStdString();
    }

    // Lends the pointer; the context keeps ownership, so a pointer got here is no longer valid
    // once replaceDatabase() has run.
    platform::Database *database() const override { return m_database.get(); }
    void replaceDatabase(std::unique_ptr<platform::Database> database) override
    {
        m_database = std::move(database);
    }
    // Joins folder and name without checking that the file exists.
    QString mediaFile(Media kind, const QString &fileName) const override
    {
        return mediaFolder(kind) + QLatin1Char('/') + fileName;
    }
    // One folder serves every kind of media, which is enough because the terms read through this
    // context have none.
    QString mediaFolder(Media) const override { return m_folder; }
    platform::Form *hostWindow() const override { return nullptr; }
    QMdiArea *clientArea() const override { return nullptr; }
    // With no host window there is nothing to centre in, so the window is just shown.
    void centreInHost(platform::Form &window) override { window.show(); }
    // Scenario and activity are fixed at 0 and their setters ignore the value, because the
    // glossaries are read here without a presentation being played.
    int currentScenario() const override { return 0; }
    void setCurrentScenario(int) override { }
    int currentActivity() const override { return 0; }
    void setCurrentActivity(int) override { }
    void goToActivity(int) override { }

private:
    QString m_folder;
    // Owned here. The destructor closes this connection, so the viewers' windows must be gone
    // before the context is.
    std::unique_ptr<platform::Database> m_database;
};

} // namespace

// The demo stores every explanation as rich text: the editor shows it formatted, stores an edited one
// as rich text again, and both viewers' glossaries show the edit; a plain explanation stays plain.
TEST_F(GlossaryEditor, ARichExplanationIsEditedAsTextAndStoredAsRichText)
{
    // The category gets the number 1 explicitly, because the terms below are added with that
    // number.
    rows->exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (1, ?)"),
        { QStringLiteral("Πρόσωπα") });
    const QString stored = demoExplanation();
    addEntry(QStringLiteral("Αρχίας"), 1);
    // Replaces the plain explanation that addEntry() made up with the rich text.
    rows->exec(QStringLiteral("UPDATE Euretirio SET Epexigisi = ? WHERE Oros = 'Αρχίας'"), { stored });
    addEntry(QStringLiteral("Βάκχις"), 1); // plain: "για Βάκχις"
    const QString before = QStringLiteral("Κορίνθιος αριστοκράτης από το γένος των Βακχιαδών.");
    const QString after = QStringLiteral("Κορίνθιος ευγενής από το γένος των Βακχιαδών.");
    // Reads the column as it is stored, so rich text comes back as its RTF source and not as the
    // text the editor shows.
    const auto explanationOf = [this](const char *term) {
        return rows
            ->scalar(
                QStringLiteral("SELECT Epexigisi FROM Euretirio WHERE Oros = ?"), { QString::fromUtf8(term) })
            .toString();
    };

    frmEuretirio &window = glossary();
    ASSERT_EQ(window.Text1()->text(), QStringLiteral("Αρχίας"));
    EXPECT_EQ(window.Text2()->toPlainText(), before);
    EXPECT_TRUE(boldAt(*window.Text2()->document(), 0));
    // "Κορίνθιος" takes up characters 0 to 8, so character 12 lies in the next word, which is not
    // bold.
    EXPECT_FALSE(boldAt(*window.Text2()->document(), 12));

    // Saved untouched, the stored text stays as it was to the byte.
    press(window, QStringLiteral("modify"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(explanationOf("Αρχίας"), stored);

    // One word changed as the author types it.
    press(window, QStringLiteral("modify"));
    QTextCursor word = window.Text2()->document()->find(QStringLiteral("αριστοκράτης"));
    ASSERT_FALSE(word.isNull());
    // With the word selected, the insertion replaces it, as typing over a selection would.
    window.Text2()->setTextCursor(word);
    window.Text2()->insertPlainText(QStringLiteral("ευγενής"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    const QString edited = explanationOf("Αρχίας");
    EXPECT_TRUE(edited.startsWith(QLatin1String("{\\rtf"))) << edited.left(40).toStdString();
    // The stored text is read into a fresh document, so the checks judge what was saved and not
    // what the window still holds.
    QTextDocument readBack;
    EXPECT_TRUE(platform::readRtf(QStringView(edited), readBack).ok());
    EXPECT_EQ(readBack.toPlainText(), after);
    EXPECT_TRUE(boldAt(readBack, 0));
    EXPECT_EQ(window.Text2()->toPlainText(), after);

    // A plain explanation shows and is stored as plain text, without the formats shown before it.
    press(window, QStringLiteral("next"));
    ASSERT_EQ(window.Text1()->text(), QStringLiteral("Βάκχις"));
    EXPECT_EQ(window.Text2()->toPlainText(), QStringLiteral("για Βάκχις"));
    // The term shown before begins in bold. A format left over in the text box would show up at
    // this first character.
    EXPECT_FALSE(boldAt(*window.Text2()->document(), 0));
    press(window, QStringLiteral("modify"));
    window.Text2()->moveCursor(QTextCursor::End);
    // The blank at the end is typed on purpose: the save trims it, so the stored text ends in
    // "τύραννο".
    window.Text2()->insertPlainText(QStringLiteral(", τύραννο "));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(explanationOf("Βάκχις"), QStringLiteral("για Βάκχις, τύραννο"));

    // Both viewers' glossaries show the edited explanation formatted.
    ReadingContext context(path, folder);
    // Declared after the context, so it is destroyed first and the installation ends while the
    // context still exists. The viewers' forms come later still and so go before both.
    const ScopedViewerContext installed(&context);
    frmIndx book;
    book.DisplayPeople();
    // Entering the term is enough to bring up its explanation; no button is pressed.
    book.TxtEnnoia()->setText(QStringLiteral("Αρχίας"));
    EXPECT_EQ(book.TxtExp()->toPlainText(), after);
    EXPECT_TRUE(boldAt(*book.TxtExp()->document(), 0));
    book.unload();

    presentation::frmIndex index;
    index.load();
    const QList<QTreeWidgetItem *> found
        = index.LvEnnoia()->findItems(QStringLiteral("Αρχίας"), Qt::MatchExactly);
    // Must stop the test when nothing is found, since first() on an empty list is not allowed.
    ASSERT_EQ(found.size(), 1);
    index.ItemClick(found.first());
    EXPECT_EQ(index.rtfExp()->toPlainText(), after);
    EXPECT_TRUE(boldAt(*index.rtfExp()->document(), 0));
    index.unload();
}

// An explanation with a picture the editor cannot show (a metafile) is edited as it is stored:
// saved as rich text, the picture would have become a grey frame.
TEST_F(GlossaryEditor, AnExplanationWithAPictureThatCannotBeShownIsEditedAsStored)
{
    const QString stored = QStringLiteral(
        "{\\rtf1\\ansi \\'c1\\'e3\\'ef\\'f1\\'dc {\\pict\\wmetafile8\\picwgoal1500\\pichgoal1500 "
        "0100090000030e00000000000500000000000000}\\par}");
    addEntry(QStringLiteral("Αγορά"));
    rows->exec(QStringLiteral("UPDATE Euretirio SET Epexigisi = ? WHERE Oros = 'Αγορά'"), { stored });
    frmEuretirio &window = glossary();
    ASSERT_EQ(window.Text1()->text(), QStringLiteral("Αγορά"));
    // The text box shows the RTF source itself, not the text it describes.
    EXPECT_EQ(window.Text2()->toPlainText(), stored);
    press(window, QStringLiteral("modify"));
    // Only the term is changed, so the save has something to store while the explanation must come
    // back out of the text box exactly as it went in.
    window.Text1()->setText(QStringLiteral("Αρχαία αγορά"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Epexigisi FROM Euretirio")).toString(), stored);
}

// After new, cancel returns to the term shown before; after modify, it returns to the stored
// values, including a picture that was chosen but not saved.
TEST_F(GlossaryEditor, CancelGoesBackToWhatWasShownOrStored)
{
    addEntry(QStringLiteral("Άλφα"));
    addEntry(QStringLiteral("Βήτα"));
    const QString chosen = folder + QStringLiteral("/new.bmp");
    dbtest::writeFile(chosen, picturePayload(Qt::red, "BMP"));
    frmEuretirio &window = glossary();
    // Moves off the first term, so that a cancel that fell back to the start of the set would be
    // noticed.
    press(window, QStringLiteral("next"));
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("Γάμμα"));
    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Βήτα"));

    press(window, QStringLiteral("modify"));
    window.Text1()->setText(QStringLiteral("Δέλτα"));
    // The scripted name answers the file dialog that change opens.
    platform::DialogService::scriptFileNames({ chosen });
    press(window, QStringLiteral("change"));
    EXPECT_FALSE(window.Image1()->isHidden());
    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Βήτα"));
    EXPECT_TRUE(window.Image1()->isHidden());
    EXPECT_TRUE(window.oEuretirio()->Picture().isEmpty());
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 2);
    // The chosen picture leaves no copy behind in the media folder once the edit is cancelled.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList());
}

// A stored medium is named by a letter for its kind and the term's number padded to seven digits,
// and it keeps the extension of the chosen file: term 12 with a .bmp picture gives P0000012.bmp.
TEST_F(GlossaryEditor, ChosenMediaAreStoredUnderTheTermsNumber)
{
    // Eleven rows are inserted and deleted so that the next term gets number 12. This works only
    // because numbers of deleted rows are not given out again; the ASSERT on the number stops the
    // test if that changes.
    for (int i = 1; i < 12; ++i)
        rows->exec(QStringLiteral("INSERT INTO Euretirio (Oros) VALUES ('x')"));
    rows->exec(QStringLiteral("DELETE FROM Euretirio"));
    const QString old = fileIn(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"));
    dbtest::writeFile(old, picturePayload(Qt::blue, "JPG"));
    const int id = addEntry(QStringLiteral("Δελφοί"), {}, QStringLiteral("P0000012.jpg"));
    ASSERT_EQ(id, 12);
    const QString picture = folder + QStringLiteral("/new.bmp");
    dbtest::writeFile(picture, picturePayload(Qt::green, "BMP"));
    const QString video = folder + QStringLiteral("/film.avi");
    dbtest::writeFile(video, "video");
    const QString sound = folder + QStringLiteral("/song.wav");
    dbtest::writeFile(sound, "sound");

    frmEuretirio &window = glossary();
    EXPECT_FALSE(window.Image1()->isHidden());
    press(window, QStringLiteral("modify"));
    // Cancelled choices change nothing.
    for (const char *key : { "change", "changevideo", "changesound" })
        press(window, QLatin1String(key));
    // No file name has been scripted yet, so the three dialogs count as cancelled. They are
    // recorded all the same, which is how their titles and filters can be checked below.
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(showsVideo(window));
    const auto &requests = platform::DialogService::fileRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].title, QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας στo Ευρετήριο"));
    EXPECT_EQ(requests[1].title, QStringLiteral("Εισαγωγή/Αντικατάσταση βίντεο στo Ευρετήριο"));
    EXPECT_TRUE(requests[1].filter.startsWith(QStringLiteral("Video (*.avi)|*.avi|")));
    EXPECT_EQ(requests[2].title, QStringLiteral("Εισαγωγή/Αντικατάσταση ήχου στo Ευρετήριο"));
    EXPECT_TRUE(requests[2].fileMustExist);

    // The names are used up one per dialog, in this order, so the presses below must follow it:
    // picture, video, sound.
    platform::DialogService::scriptFileNames({ picture, video, sound });
    press(window, QStringLiteral("change"));
    press(window, QStringLiteral("changevideo"));
    press(window, QStringLiteral("changesound"));
    EXPECT_TRUE(showsVideo(window));
    EXPECT_TRUE(showsSound(window));
    EXPECT_EQ(enabledButtons(window), kEditing + QStringList({ "delimage", "delvideo", "delsound" }));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    // The columns hold bare file names; the folder is added when the term is read, as the check of
    // Sound() at the end shows.
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Picture || '|' || Video || '|' || Sound FROM Euretirio"))
                  .toString(),
        QStringLiteral("P0000012.bmp|V0000012.avi|S0000012.wav"));
    // The old picture, of another kind, goes: no row names it any more.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList({ "P0000012.bmp" }));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Videos"), QStringLiteral("V0000012.avi"))), "video");
    EXPECT_EQ(window.oEuretirio()->Sound(), fileIn(QStringLiteral("Sounds"), QStringLiteral("S0000012.wav")));
}

// A term that cannot be stored (here its video cannot be copied) is said and stays as typed; the
// next save stores it once.
TEST_F(GlossaryEditor, ATermThatCannotBeStoredStaysAsTypedAndIsStoredOnceLater)
{
    const QString video = folder + QStringLiteral("/film.avi");
    dbtest::writeFile(video, "video");
    frmEuretirio &window = glossary();
    press(window, QStringLiteral("new"));
    window.Text1()->setText(QStringLiteral("Χορός"));
    window.Text2()->setPlainText(QStringLiteral("ο κύκλιος χορός"));
    platform::DialogService::scriptFileNames({ video });
    press(window, QStringLiteral("changevideo"));
    {
        // Makes the write step of a save fail as if the disk were full. It lasts only to the end
        // of the braces, so the second save below runs normally.
        platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        press(window, QStringLiteral("save"));
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_EQ(lastMessage().title, QStringLiteral("Ορμελίνα"));
    EXPECT_TRUE(window.IsAdding);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Χορός"));
    // Neither a row nor a file in the video folder remains, although the failure came while the
    // term was being stored.
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 0);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Videos")), QStringList());

    press(window, QStringLiteral("save"));
    // Still the one message from the failed save: the second save said nothing new.
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_FALSE(window.IsAdding);
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 1);
    // The file carries number 1, so the failed attempt did not use up a number.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Videos")), QStringList({ "V0000001.avi" }));
}

// A picture's file that is missing is said each time the term is shown; a found one is fitted.
TEST_F(GlossaryEditor, PicturesAreFittedAndMissingOnesSaid)
{
    // One picture is smaller than the box and one is wider, to tell a picture shown at its own
    // size from one that is scaled down.
    dbtest::writeFile(fileIn(QStringLiteral("Photos"), QStringLiteral("small.bmp")),
        picturePayload(Qt::red, "BMP", QSize(40, 30)));
    dbtest::writeFile(fileIn(QStringLiteral("Photos"), QStringLiteral("wide.bmp")),
        picturePayload(Qt::red, "BMP", QSize(770, 100)));
    addEntry(QStringLiteral("Α"), {}, QStringLiteral("missing.jpg"));
    addEntry(QStringLiteral("Β"), {}, QStringLiteral("small.bmp"));
    addEntry(QStringLiteral("Γ"), {}, QStringLiteral("wide.bmp"));
    frmEuretirio &window = glossary();
    // The term with the missing file sorts first, so the message appears as soon as the window
    // opens.
    EXPECT_EQ(messageTexts(), QStringList({ "Το αρχείο εικόνας δεν βρέθηκε !!!" }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(window.Image1()->isHidden());

    press(window, QStringLiteral("next"));
    const QSize box = window.Picture1()->size();
    EXPECT_EQ(box, QSize(385, 291));
    EXPECT_EQ(window.Image1()->size(), QSize(40, 30));
    // The small picture keeps its size and is centred: (385 - 40) / 2 = 172.5 across and (291 -
    // 30) / 2 = 130.5 down. The tolerance of 1 allows rounding either way.
    EXPECT_NEAR(window.Image1()->x(), (385 - 40) / 2.0, 1);
    EXPECT_NEAR(window.Image1()->y(), (291 - 30) / 2.0, 1);
    press(window, QStringLiteral("next"));
    // The width limits: 95 % of the box across, the height in proportion, centred.
    const QRect fitted = window.Image1()->geometry();
    // Worked out, 385 x 0.95 = 365.75 for the width and 365.75 x 100 / 770 = 47.5 for the height.
    EXPECT_NEAR(fitted.width(), 385 * 0.95, 1);
    EXPECT_NEAR(fitted.height(), 385 * 0.95 * 100 / 770, 1);
    EXPECT_NEAR(fitted.center().y(), 291 / 2.0, 1);

    press(window, QStringLiteral("first"));
    // One message from opening and one from coming back: the missing file is reported again, not
    // remembered.
    EXPECT_EQ(messageTexts().size(), 2);
}

// The first press is left unanswered and must delete nothing; the second is answered with yes.
TEST_F(GlossaryEditor, DeleteAsksFirstAndRemovesTheTermWithItsMedia)
{
    const QString picture = fileIn(QStringLiteral("Photos"), QStringLiteral("P0000001.bmp"));
    dbtest::writeFile(picture, picturePayload(Qt::red, "BMP"));
    addEntry(QStringLiteral("Μόνος"), {}, QStringLiteral("P0000001.bmp"));
    frmEuretirio &window = glossary();
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(lastMessage().text, QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο θέμα ευρετηρίου?"));
    // The second button is the default, and the row count below shows that a question nobody
    // answered leaves the term alone.
    EXPECT_EQ(lastMessage().defaultButton, 2);
    EXPECT_EQ(lastMessage().title, QStringLiteral("ΠΡΟΣΟΧΗ"));
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 1);

    // The answer has to be scripted before the press, because the question is asked while the
    // press is being handled.
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("delete"));
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 0);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList());
    // The last and only term gone: an empty glossary.
    EXPECT_EQ(enabledButtons(window), QStringList({ "close", "new", "query", "refresh" }));
    EXPECT_TRUE(window.Text1()->text().isEmpty());
    EXPECT_TRUE(window.Image1()->isHidden());
}

// Every click on a media icon opens a new player window; a missing file is said instead.
TEST_F(GlossaryEditor, TheMediaIconsOpenAPlayerEachTime)
{
    dbtest::writeFile(fileIn(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav")), "RIFF");
    // The sound has its file and the video has not, so one term covers both outcomes of a click.
    addEntry(QStringLiteral("Λύρα"), {}, {}, QStringLiteral("V0000001.avi"), QStringLiteral("S0000001.wav"));
    frmEuretirio &window = glossary();
    click(window.imgSound(0));
    click(window.imgSound(0));
    EXPECT_EQ(window.players().count(), 2);
    ASSERT_TRUE(window.players().soundWindow());
    EXPECT_TRUE(window.players().soundWindow()->isVisible());
    EXPECT_EQ(window.players().soundWindow()->windowTitle(), QStringLiteral("Ήχος ευρετηρίου"));
    EXPECT_EQ(window.MediaSelected, 0);
    EXPECT_TRUE(window.SoundLoaded);
    // The cast works because the fixture's fake players were in force when the window was made;
    // the fake then reports which file it was given.
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(window.players().soundWindow()->WMM());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->fileName(), fileIn(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav")));

    click(window.imgVideo(0));
    EXPECT_EQ(messageTexts(), QStringList({ "Το αρχείο βίντεο δεν βρέθηκε !!!" }));
    // The failed video click adds no player to the two sound windows.
    EXPECT_EQ(window.players().count(), 2);
    EXPECT_FALSE(window.VideoLoaded);

    // The players stay open when the glossary editor closes.
    press(window, QStringLiteral("close"));
    EXPECT_TRUE(window.players().soundWindow()->isVisible());
}

// A failed opening leaves only close and refresh, so the author can try again without leaving the
// window.
TEST_F(GlossaryEditor, AGlossaryThatCannotBeOpenedIsSaid)
{
    Module1::DatabaseFileName = QStringLiteral("missing.sqlite");
    frmEuretirio &window = glossary();
    EXPECT_EQ(messageTexts(), QStringList({ "Λάθος: -2147220504\r\nΗ βάση δεν υπάρχει" }));
    EXPECT_EQ(enabledButtons(window), QStringList({ "close", "refresh" }));

    // Puts the name of the test's database back. Refresh opens the database by the current name,
    // so the same window recovers and shows an empty glossary.
    Module1::DatabaseFileName = QStringLiteral("ormelina1.sqlite");
    press(window, QStringLiteral("refresh"));
    EXPECT_EQ(enabledButtons(window), QStringList({ "close", "new", "query", "refresh" }));
}

TEST_F(GlossaryEditor, TheFindDialogMovesToTheTermsItFindsAndRefreshReadsAgain)
{
    addEntry(QStringLiteral("Άλφα"));
    addEntry(QStringLiteral("Βήτα"));
    addEntry(QStringLiteral("Γάμμα"));
    frmEuretirio &window = glossary();
    {
        // The dialog is modal and runs inside the press of query, so the code that fills it in
        // must be installed beforehand. It is called with the open form.
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto &dialog = dynamic_cast<frmSearchEuretirio &>(form);
            // The window points to the dialog while it is open, and to nothing once it has closed,
            // as checked below.
            EXPECT_EQ(window.frmSearchEuret(), &dialog);
            // Typed in lower case and without the accent, it still finds "Γάμμα".
            dialog.Text1()->setText(QStringLiteral("γαμμα"));
            dialog.CmdOk()->click();
        });
        press(window, QStringLiteral("query"));
    }
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Γάμμα"));
    EXPECT_EQ(enabledButtons(window), kBrowsing + QStringList({ "cmdFirst", "cmdPrev" }));
    EXPECT_FALSE(window.frmSearchEuret());

    // Added behind the window's back, so the combo box can know of it only if refresh reads the
    // categories again. Refresh also returns to the first term.
    addCategory(QStringLiteral("Έννοιες"));
    press(window, QStringLiteral("refresh"));
    EXPECT_EQ(window.Combo1()->count(), 1);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Άλφα"));
}

// --- Linking a phrase handed over by the text source editor.

TEST_F(GlossaryEditor, AnExistingTermIsLinkedInOnePress)
{
    // The apostrophe is deliberate: it would end a quoted SQL text early, so the search, the link
    // and the stored phrase are all tried with it.
    const int term = addEntry(QStringLiteral("O'Neil"));
    addEntry(QStringLiteral("Άλλος"));
    const int id = addText(QStringLiteral("Ο O'Neil έγραψε."));
    frmSrcText &text = showText(id);
    select(text, QStringLiteral("O'Neil"));
    frmEuretirio &window = handOver(text);
    EXPECT_TRUE(window.HotwordMode());
    EXPECT_FALSE(window.IsAdding);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("O'Neil"));
    EXPECT_TRUE(isEnabled(window, QStringLiteral("relate")));
    EXPECT_EQ(window.ExactPhrase, QStringLiteral("O'Neil"));
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList());
    // A successful link ends the handover: the window unloads, and both the waiting source number
    // and the phrase are cleared.
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(Module1::HotwordResourceID, 0);
    EXPECT_TRUE(window.ExactPhrase.isEmpty());
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT ResourceID || '|' || EuretirioID || '|' || ExactPhrase FROM "
                                    "RelEuretirioResource"))
            .toString(),
        QStringLiteral("%1|%2|O'Neil").arg(id).arg(term));
    // The linked phrase comes out as a run of its own, r*, between runs of k; the text around it
    // is unchanged.
    EXPECT_EQ(colouring(*text.rtfText()->document()), QStringLiteral("Ο :k|O'Neil:r*| έγραψε.:k"));
}

// A new term must be saved before it is linked; cancelled, the term shown before is linked.
TEST_F(GlossaryEditor, ANewTermIsLinkedOnlyOnceSavedAndACancelLinksTheTermShown)
{
    addEntry(QStringLiteral("Ζεύς"));
    const int hera = addEntry(QStringLiteral("Ήρα"));
    const int id = addText(QStringLiteral("Η Αθηνά και η Ήρα."));
    frmSrcText &text = showText(id);
    // Opened and moved to its second term before the phrase arrives, so that cancel has a definite
    // term to go back to.
    frmEuretirio &window = glossary();
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Ζεύς"));
    press(window, QStringLiteral("next"));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Ήρα"));

    select(text, QStringLiteral("Αθηνά"));
    handOver(text);
    // No term matches the phrase, so the editor starts a new one with the phrase filled in as its
    // name.
    EXPECT_TRUE(window.IsAdding);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Αθηνά"));
    EXPECT_TRUE(window.Text2()->toPlainText().isEmpty());
    EXPECT_EQ(window.Combo1()->currentIndex(), -1);
    EXPECT_EQ(enabledButtons(window), QStringList({ "relate" }) + kEditing);
    press(window, QStringLiteral("relate"));
    // Relate is enabled while adding, but it refuses: there is no stored row to link to yet.
    EXPECT_EQ(messageTexts(), QStringList({ "Πρέπει να αποθηκεύσετε πρώτα" }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_EQ(linkCount(), 0);

    // Cancel drops the new term but keeps the phrase waiting, so relate now links "Αθηνά" to
    // "Ήρα", the term on screen.
    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Ήρα"));
    EXPECT_TRUE(isEnabled(window, QStringLiteral("relate")));
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT EuretirioID FROM RelEuretirioResource WHERE ExactPhrase = ?"),
                { QStringLiteral("Αθηνά") })
            .toInt(),
        hera);
    EXPECT_EQ(colouring(*text.rtfText()->document()), QStringLiteral("Η :k|Αθηνά:r*| και η Ήρα.:k"));
}

// Opened from the menu, the editor has no phrase to link, and neither new nor cancel may turn
// relate on.
TEST_F(GlossaryEditor, RelateStaysOffWithoutAPhrase)
{
    addEntry(QStringLiteral("Άργος"));
    const int id = addText(QStringLiteral("Το Άργος."));
    frmEuretirio &fromMenu = glossary();
    EXPECT_FALSE(isEnabled(fromMenu, QStringLiteral("relate")));
    press(fromMenu, QStringLiteral("new"));
    press(fromMenu, QStringLiteral("cancel"));
    EXPECT_FALSE(isEnabled(fromMenu, QStringLiteral("relate")));

    frmSrcText &text = showText(id);
    select(text, QStringLiteral("Άργος"));
    frmEuretirio &window = handOver(text);
    press(window, QStringLiteral("close"));
    // Closing without linking leaves the phrase and the source number set, unlike a successful
    // link. The next opening must still come up without the phrase mode, so the mode cannot be
    // taken from these leftovers.
    EXPECT_EQ(window.ExactPhrase, QStringLiteral("Άργος"));
    EXPECT_EQ(Module1::HotwordResourceID, id);
    frmEuretirio &again = glossary();
    EXPECT_FALSE(again.HotwordMode());
    EXPECT_FALSE(isEnabled(again, QStringLiteral("relate")));
    EXPECT_EQ(linkCount(), 0);
}

// The database refuses a second phrase of a source for the same term: the author is told, nothing
// is marked, and the window stays to link another term.
TEST_F(GlossaryEditor, ALinkTheDatabaseRefusesIsSaidAndMarksNothing)
{
    const int term = addEntry(QStringLiteral("Όμηρος"));
    const int id = addText(QStringLiteral("Ο Όμηρος, του Ομήρου."));
    // Links the term to this source in advance, so that the press of relate below asks for a
    // second link of the same pair.
    addGlossaryLink(id, term, QStringLiteral("Όμηρος"));
    frmSrcText &text = showText(id);
    select(text, QStringLiteral("Ομήρου"));
    frmEuretirio &window = handOver(text);
    // No term of that text: a new one, cancelled; the term shown is the one linked already.
    press(window, QStringLiteral("cancel"));
    // Taken just before the press, to show that a refused link leaves the text's marks as they
    // were.
    const QString before = colouring(*text.rtfText()->document());
    press(window, QStringLiteral("relate"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Η πηγή είναι ήδη συσχετισμένη")));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_EQ(colouring(*text.rtfText()->document()), before);
    // Window, phrase and source number all stay, unlike after a successful link, so the author can
    // move to another term and link that.
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(window.ExactPhrase, QStringLiteral("Ομήρου"));
    EXPECT_EQ(Module1::HotwordResourceID, id);
    // The next change of state offers relate again.
    EXPECT_FALSE(isEnabled(window, QStringLiteral("relate")));
    press(window, QStringLiteral("new"));
    EXPECT_TRUE(isEnabled(window, QStringLiteral("relate")));
}

// A phrase that arrives while a term is being modified shows the matching term, still modifying.
TEST_F(GlossaryEditor, APhraseArrivingWhileModifyingMovesToItsTermAndStaysModifying)
{
    addEntry(QStringLiteral("Άλφα"));
    addEntry(QStringLiteral("Δήλος"));
    const int id = addText(QStringLiteral("Στη Δήλο, η ΔΗΛΟΣ."));
    frmEuretirio &window = glossary();
    // The editor is modifying "Άλφα" when the phrase arrives.
    press(window, QStringLiteral("modify"));
    frmSrcText &text = showText(id);
    // The phrase in capitals without accents matches the stored "Δήλος", so the editor moves there
    // instead of starting a new term.
    select(text, QStringLiteral("ΔΗΛΟΣ"));
    handOver(text);
    EXPECT_TRUE(window.IsModifying);
    EXPECT_EQ(window.Text1()->text(), QStringLiteral("Δήλος"));
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList({ "Πρέπει να αποθηκεύσετε πρώτα" }));
}

// The mark goes only into the source that the text editor still edits; otherwise the link stays and
// the author is told that it is marked at the next modified save.
TEST_F(GlossaryEditor, ThePhraseIsMarkedOnlyWhileItsSourceIsEdited)
{
    addEntry(QStringLiteral("Σάμος"));
    const int id = addText(QStringLiteral("Η Σάμος."));
    frmSrcText &text = showText(id);
    select(text, QStringLiteral("Σάμος"));
    frmEuretirio &window = handOver(text);
    // Ends the editing of the source while the phrase is still waiting in the glossary editor.
    press(text, QStringLiteral("cancel"));
    press(window, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList({ frmSrcText::kNotMarked }));
    EXPECT_EQ(linkCount(), 1);
    // The link itself was stored, so the glossary editor closes as after any successful link,
    // although the phrase could not be marked.
    EXPECT_FALSE(window.isLoaded());
    // The whole text is still one run, without a mark.
    EXPECT_EQ(colouring(*text.rtfText()->document()), QStringLiteral("Η Σάμος.:k"));

    // The next modified save marks it.
    press(text, QStringLiteral("modify"));
    // Nothing was typed between modify and save: the save itself puts in the mark for the stored
    // link.
    press(text, QStringLiteral("save"));
    EXPECT_EQ(colouring(*text.rtfText()->document()), QStringLiteral("Η :k|Σάμος:r*|.:k"));
}

} // namespace
