/*
 * Drives three windows, for editing themes, scenarios and activities, through their menus,
 * toolbars and grids, and checks the database, the Actions folder, the key states and the messages
 * that result. A test writes its rows straight to the database, opens the window, scripts the
 * answers or file names a click will ask for, clicks, and reads the outcome back with plain SQL,
 * so that a correct display alone cannot pass for a correct write. The windows, the message and
 * dialog services and Module1 are shared state, so scripting has to come before the click and
 * clearMessages() before a new count. Two smaller fixtures add starting rows for scenarios and
 * activities. The later tests cover worksheet documents, including failed and killed saves.
 */
#include "authoring/shell/activity_worksheets.h"
#include "authoring/shell/frm_theme.h"
#include "authoring/shell/frm_view_activs.h"
#include "authoring/shell/frm_view_scenarios.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_widgets.h"
#include "content_db/placed_files.h"
#include "platform/database/database.h"
#include "platform/docx/docx_template_builder.h"
#include "platform/files/atomic_save.h"
#include "tests/authoring/shell/structure_test_support.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/wal_witness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>

using namespace admintest;
using platform::MessageAnswer;

namespace {

// The title expected on the message that refuses a blank name; a refused document is expected
// under another title, "Λάθος".
const QString kTitle = QStringLiteral("Ορμελίνα");

// Adds to StructureTest the steps the grid windows have in common. The scenario and activity
// fixtures derive from it, so a change here reaches their tests as well.
class GridEditorTest : public StructureTest
{
protected:
    // The menu entry and T have to belong together: the command opens the window, and the shared
    // instance of T is then fetched separately. If they differ, the visibility check is what shows
    // it. That check is an EXPECT because googletest's ASSERT macros return without a value and
    // cannot be used in a function that returns a reference.
    template <typename T> T &openEditor(const char *menu)
    {
        OrmeliMain &main = openStructure();
        trigger(main, menu);
        T &editor = platform::Form::shared<T>();
        EXPECT_TRUE(editor.isVisible());
        return editor;
    }
    // Reads the stored link, whatever the window shows. A NULL ThemeID comes back as the word
    // "Null", so one text comparison covers both a scenario without a theme and one with, for
    // example "Null" against "2".
    QString themeOfScenario(int scenario)
    {
        const QVariant theme = rows().scalar(
            QStringLiteral("SELECT ThemeID FROM Scenarios WHERE ScenarioID = ?"), { scenario });
        return theme.isNull() ? QStringLiteral("Null") : theme.toString();
    }
    // The texts keep the order of the list, so comparing with an expected list checks the order
    // and the number of entries too. listTexts does the same for a list widget.
    QStringList comboTexts(QComboBox *combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    QStringList listTexts(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Has to be called before the click that asks. The tests rely on a question with no scripted
    // answer left counting as confirmed: after a single scripted Cancel, a second click on delete
    // goes through.
    void answer(std::vector<MessageAnswer> answers)
    {
        platform::MessageService::scriptAnswers(std::move(answers));
    }
    // Makes deletes from one table fail inside SQLite. The trigger is stored in the database, so
    // it also applies to the connections the window opens, and RAISE(ABORT) undoes the statement
    // that fired it. A table name cannot be a bound parameter, so it is put into the text; the
    // single arg() fills all three places of %1.
    void failDeletesOf(const char *table)
    {
        rows().exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, "
                                   "'refused'); END")
                        .arg(QString::fromLatin1(table)));
    }
    // A small word-processor document.
    QString makeDocument(const QString &name, const QString &text)
    {
        // Documents do not share a folder, even when a test makes several: the test of the linked
        // document makes two and still expects to find just the first in its folder.
        const QString documentPath = testenv::freshDir(QStringLiteral("documents")) + QLatin1Char('/') + name;
        platform::DocxError error;
        EXPECT_TRUE(platform::DocxTemplateBuilder().addText(text).save(documentPath, &error))
            << qPrintable(error.message);
        return documentPath;
    }
};

// --- Themes

TEST_F(GridEditorTest, ThemeEditorShowsTheThemesOnItsOwnConnection)
{
    rows().addTheme(QStringLiteral("Αρχαία Κόρινθος"));
    rows().addTheme(QStringLiteral("Μυκήνες"));
    // Taken after the rows are written and before the window opens, so connections the fixture
    // already holds cancel out of the later comparisons.
    const int before = platform::Database::openConnectionCount(path);
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Διαχείριση Θεμάτων"));
    EXPECT_EQ(editor.size(), QSize(632, 480));
    EXPECT_EQ(platform::Database::openConnectionCount(path), before + 2); // the shared one and the grid's
    EXPECT_EQ(editor.DBGrid1()->model()->rowCount(), 2);
    EXPECT_EQ(cell(editor.DBGrid1(), 1, 1), QStringLiteral("Μυκήνες"));
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delete"));
    EXPECT_FALSE(editor.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Unloading has to give back the grid's own connection and leave the shared one: the count
    // goes from before + 2 to before + 1.
    editor.unload();
    EXPECT_EQ(platform::Database::openConnectionCount(path), before + 1);
}

// The id column is as wide as its widest id, so that no id is cut to "…"; the description column
// gives up what it gains, so that no row reaches past the grid.
TEST_F(GridEditorTest, ThemeIdsAreShownWholeAndTheRowsKeepTheirWidth)
{
    // Both ids have one digit, so the id column starts narrow and has to grow twice later on, to
    // two digits and then to five.
    rows().addTheme(QStringLiteral("Πρώτο"), 1);
    rows().addTheme(QStringLiteral("Ένατο"), 9);
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");
    platform::DataGrid *grid = editor.DBGrid1();
    // Kept from before the column grows. The sum of the two widths must still be the same at the
    // end, when a five-digit id has taken its extra width from the description.
    const int rowWidth = grid->columnWidth(0) + grid->columnWidth(1);
    // Compares with the width the view itself asks for to paint the cell, not with the bare text.
    // A column narrower than that would show the id cut short. It reads the model's row count at
    // each call, so it also covers rows added since.
    const auto everyIdFits = [grid] {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex id = grid->model()->index(row, 0);
            EXPECT_GE(grid->columnWidth(0), grid->sizeHintForIndex(id).width())
                << grid->model()->data(id).toString().toStdString();
        }
    };
    everyIdFits();
    // New themes from 10 on, and one of five digits.
    click(editor.Toolbar1(), "new");
    rows().addTheme(QStringLiteral("Πολλοστό"), 12345);
    click(editor.Toolbar1(), "new");
    // Numbering goes on from the highest id even when that row was written outside the window:
    // 12345 is added through rows(), so the next new theme is 12346. The width checks below mean
    // nothing without this row, hence the ASSERT.
    ASSERT_EQ(cell(grid, grid->model()->rowCount() - 1, 0), QStringLiteral("12346"));
    everyIdFits();
    // Strictly greater, because the cell needs some room besides the digits; a column exactly as
    // wide as the text would not do.
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(QStringLiteral("12346")));
    EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), rowWidth);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "a row reaches past the grid";
}

// Runs the same steps for an empty name and for one made of spaces, which have to be treated
// alike. The messages are cleared at the start of a pass, so the count of one belongs to that
// pass.
TEST_F(GridEditorTest, BlankThemeNamesAreRefusedAndTheOldNameComesBack)
{
    rows().addTheme(QStringLiteral("Κνωσός"));
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");
    for (const QString &typed : { QString(), QStringLiteral("   ") }) {
        clearMessages();
        typeInto(editor.DBGrid1(), 0, 1, typed);
        click(editor.Toolbar1(), "new"); // writes any pending edit first
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        const platform::Message &shown = platform::MessageService::shown()[0];
        EXPECT_EQ(shown.text,
            QStringLiteral("Το πεδίο \"Περιγραφή Θέματος/Χαρακτηρισμός\" δεν μπορεί να είναι κενό"));
        EXPECT_EQ(shown.icon, platform::MessageIcon::Information);
        EXPECT_EQ(shown.title, kTitle);
        // Both the grid and the table are checked: the old name coming back on the screen would
        // not prove that the blank one was kept out of the database.
        EXPECT_EQ(cell(editor.DBGrid1(), 0, 1), QStringLiteral("Κνωσός"));
        EXPECT_EQ(rows().scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 1")).toString(),
            QStringLiteral("Κνωσός"));
    }
}

TEST_F(GridEditorTest, NewThemesAreNamedAfterTheirNumbersAndBecomeCurrent)
{
    // Writes id 6 and then empties the table, so that the numbering has a past but no rows. The
    // new themes are expected to be 7 and 8, not 1 and 2: ids of deleted themes are not given out
    // again.
    rows().addTheme(QStringLiteral("Έκτο"), 6);
    rows().exec(QStringLiteral("DELETE FROM Themes"));
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");
    EXPECT_FALSE(enabled(editor.Toolbar1(), "delete")) << "an empty table";
    click(editor.Toolbar1(), "new");
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delete"));
    click(editor.Toolbar1(), "new");
    // Joins the names into one value, so a single comparison checks how many rows there are and
    // what they are called.
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT group_concat(Theme, '|') FROM Themes")).toString(),
        QStringLiteral("Θέμα 7|Θέμα 8"));
    // Row indexes count from zero, so 1 is the second of the two new rows, the one added last.
    EXPECT_EQ(editor.DBGrid1()->currentRowIndex(), 1);
    EXPECT_EQ(editor.DBGrid1()->columnValue(1).toString(), QStringLiteral("Θέμα 8"));
    EXPECT_TRUE(enabled(editor.Toolbar1(), "new"));
    EXPECT_FALSE(editor.DBGrid1()->allowAddNew());

    // A name typed before the command is written first.
    typeInto(editor.DBGrid1(), 0, 1, QStringLiteral("Ιστορία"));
    click(editor.Toolbar1(), "new");
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 7")).toString(),
        QStringLiteral("Ιστορία"));
}

TEST_F(GridEditorTest, DeletingAThemeLeavesItsScenariosWithoutATheme)
{
    // The order of insertion gives the grid rows: Α is row 0, Β row 1 and Γ row 2. Β gets three
    // scenarios and Α one, so the test can tell links that must be emptied from one that must
    // stay.
    const int first = rows().addTheme(QStringLiteral("Α"));
    const int second = rows().addTheme(QStringLiteral("Β"));
    rows().addTheme(QStringLiteral("Γ"));
    for (int i = 0; i < 3; ++i)
        rows().addScenario(second, QStringLiteral("Σενάριο %1").arg(i));
    const int other = rows().addScenario(first, QStringLiteral("Άλλο"));
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");

    // Cancel changes nothing and leaves the command enabled.
    editor.DBGrid1()->selectCell(1, 1);
    // One answer for one click. The later clicks on delete in this test have none and go through
    // as confirmed.
    answer({ MessageAnswer::Cancel });
    click(editor.Toolbar1(), "delete");
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    const platform::Message &question = platform::MessageService::shown()[0];
    // The character spliced in is a Latin o in the middle of a Greek word, and the comparison is
    // exact: a Greek omicron looks the same but would make it fail. The line break in the text is
    // a single \r.
    EXPECT_EQ(question.text,
        QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο θέμα;\rΠΡΟΣΟΧΗ: Θα διαγραφ") + QChar(u'o')
            + QStringLiteral("ύν επίσης οι συσχετίσεις του με όλα τα σενάρια."));
    EXPECT_EQ(question.buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(question.icon, platform::MessageIcon::Question);
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 3);
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delete"));

    // OK: the theme goes, its three scenarios stay without a theme; the row before is current.
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 2);
    EXPECT_EQ(rows().count(QStringLiteral("Scenarios"), QStringLiteral("ThemeID IS NULL")), 3);
    // The scenario of the other theme must keep its link, which shows that the links are emptied
    // by theme and not for the whole table.
    EXPECT_EQ(themeOfScenario(other), QString::number(first));
    EXPECT_EQ(editor.DBGrid1()->columnValue(1).toString(), QStringLiteral("Α"));

    // Deleting the first row makes the new first row current; deleting the only one disables delete.
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(editor.DBGrid1()->columnValue(1).toString(), QStringLiteral("Γ"));
    EXPECT_EQ(editor.DBGrid1()->currentRowIndex(), 0);
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(editor.DBGrid1()->model()->rowCount(), 0);
    EXPECT_FALSE(enabled(editor.Toolbar1(), "delete"));
}

// Deleting a theme touches two tables, so a refused delete must not leave the scenarios already
// without their theme. The trigger makes the delete from Themes fail, and the link is then read
// from the database.
TEST_F(GridEditorTest, AThemeThatCannotBeDeletedKeepsItsScenarios)
{
    const int theme = rows().addTheme(QStringLiteral("Α"));
    const int scenario = rows().addScenario(theme, QStringLiteral("Σ"));
    failDeletesOf("Themes");
    frmTheme &editor = openEditor<frmTheme>("mnuMThemes");
    click(editor.Toolbar1(), "delete");
    // The question comes first and the failure second. The ASSERT guards the access to index 1
    // just below.
    ASSERT_EQ(platform::MessageService::shown().size(), 2u);
    const platform::Message &failure = platform::MessageService::shown()[1];
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("Το θέμα δεν διαγράφηκε: ")))
        << qPrintable(failure.text);
    // The text must end with a number in brackets and a full stop, in the form " (12).". The
    // number itself is left open, since the test is about the message and not about which error
    // the engine reports.
    EXPECT_TRUE(failure.text.contains(QRegularExpression(QStringLiteral(" \\(\\d+\\)\\.$"))))
        << qPrintable(failure.text);
    EXPECT_EQ(failure.icon, platform::MessageIcon::None);
    EXPECT_EQ(failure.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(themeOfScenario(scenario), QString::number(theme));
    EXPECT_EQ(editor.DBGrid1()->model()->rowCount(), 1);
    EXPECT_EQ(editor.DBGrid1()->columnValue(1).toString(), QStringLiteral("Α"));
}

// --- Scenarios

class ScenarioEditorTest : public GridEditorTest
{
protected:
    // Runs before the test body, so the rows are there when a window opens. The order matters to
    // the tests, which use fixed indexes: grid rows 0, 1 and 2 are Πόλεμος, Ορφανό and Αγγεία, and
    // list entries 0 and 1 are Ιστορία and Τέχνη.
    ScenarioEditorTest()
    {
        history = rows().addTheme(QStringLiteral("Ιστορία"));
        art = rows().addTheme(QStringLiteral("Τέχνη"));
        withHistory = rows().addScenario(history, QStringLiteral("Πόλεμος"));
        // A QVariant without a value stores NULL, which gives the one scenario that starts without
        // a theme.
        withoutTheme = rows().addScenario(QVariant(), QStringLiteral("Ορφανό"));
        withArt = rows().addScenario(art, QStringLiteral("Αγγεία"));
    }
    frmViewScenarios &open() { return openEditor<frmViewScenarios>("mnuMScens"); }
    int history = 0, art = 0, withHistory = 0, withoutTheme = 0, withArt = 0;
};

TEST_F(ScenarioEditorTest, TheThemeListFollowsTheCurrentRow)
{
    frmViewScenarios &editor = open();
    EXPECT_EQ(
        comboTexts(editor.Combo1()), QStringList({ QStringLiteral("Ιστορία"), QStringLiteral("Τέχνη") }));
    EXPECT_TRUE(editor.Combo1()->isLocked());
    EXPECT_EQ(editor.Combo1()->currentText(), QStringLiteral("Ιστορία"));
    const QStringList keys { "change", "unchain", "cancel", "save", "delete" };
    // The text follows the order of the keys asked for, with 1 for enabled and 0 for disabled.
    // Adding or moving a key in the list means changing the expected text in the same way.
    EXPECT_EQ(states(editor.Toolbar1(), keys), QStringLiteral("change=1 unchain=1 cancel=0 save=0 delete=1"));

    editor.DBGrid1()->selectCell(1, 2);
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1) << "a scenario without a theme";
    EXPECT_FALSE(enabled(editor.Toolbar1(), "unchain"));

    // A theme added elsewhere is not in the list: the selection stays as it was, until refresh.
    const int added = rows().addTheme(QStringLiteral("Νέο"));
    // Moves the scenario of row 2 to a theme the open window has not listed. The change goes
    // straight to the database, behind the window's back.
    rows().exec(QStringLiteral("UPDATE Scenarios SET ThemeID = ? WHERE ScenarioID = ?"), { added, withArt });
    // Passing through row 0 first puts a known theme, Ιστορία, in the list. Coming straight from
    // row 1, where nothing is selected, an unchanged selection would be hard to tell from an
    // emptied one. Row 2 then has to leave Ιστορία in place, although it is not the theme of that
    // row.
    editor.DBGrid1()->selectCell(0, 2);
    editor.DBGrid1()->selectCell(2, 2);
    EXPECT_EQ(editor.Combo1()->currentText(), QStringLiteral("Ιστορία"));
    // Refresh reads the themes again, so the list goes from two entries to three, and selects the
    // theme of the row that was already current.
    click(editor.Toolbar1(), "refresh");
    EXPECT_EQ(comboTexts(editor.Combo1()).size(), 3);
    EXPECT_EQ(editor.Combo1()->currentText(), QStringLiteral("Νέο"));
}

// The window opens on row 0, the scenario linked to Ιστορία, so no row is selected first. Unlike
// the activity window, this one removes the link without a question, which is why no message at
// all is allowed.
TEST_F(ScenarioEditorTest, UnchainAsksNothingAndEmptiesTheTheme)
{
    frmViewScenarios &editor = open();
    click(editor.Toolbar1(), "unchain");
    EXPECT_TRUE(platform::MessageService::shown().empty());
    EXPECT_EQ(themeOfScenario(withHistory), QStringLiteral("Null"));
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
    EXPECT_FALSE(enabled(editor.Toolbar1(), "unchain"));
}

TEST_F(ScenarioEditorTest, LinkingAScenarioToAThemeReplacesItsTheme)
{
    frmViewScenarios &editor = open();
    // Without a chosen theme: the message and nothing else.
    editor.DBGrid1()->selectCell(1, 2);
    // Link mode unlocks the theme list. The list is locked outside it, so that moving through the
    // rows and choosing a theme cannot be mixed up.
    click(editor.Toolbar1(), "change");
    EXPECT_TRUE(editor.LinkMode());
    EXPECT_FALSE(editor.Combo1()->isLocked());
    // Save has to be enabled while no theme is chosen, or the click below would not reach the
    // check for a missing theme. Opening a cell for editing does that, and closing it without
    // typing leaves the name as it was.
    editor.DBGrid1()->edit(editor.DBGrid1()->model()->index(1, 2)); // an edit starting enables save
    editor.DBGrid1()->writePendingEdit();
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(messageTexts(), QStringList { QStringLiteral("Πρέπει πρώτα να επιλέξετε ένα Θέμα") });
    EXPECT_EQ(themeOfScenario(withoutTheme), QStringLiteral("Null"));

    // A declined link: the list shows the scenario's theme again and link mode stays.
    editor.Combo1()->setCurrentIndex(1);
    // Unchain is on although the scenario still has no theme in the database: choosing an entry in
    // the list is enough to enable it.
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel", "unchain" }),
        QStringLiteral("save=1 cancel=1 unchain=1"));
    clearMessages();
    // Cancel has to bring back the stored state in the list. This scenario has no theme, so the
    // list goes from entry 1 to nothing selected, while link mode goes on and a second try needs
    // no new click on change.
    answer({ MessageAnswer::Cancel });
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(messageTexts(),
        QStringList { QStringLiteral(
            "Θέλετε να συσχετίσετε το επιλεγμένο σενάριο με το συγκεκριμένο θέμα;\rΠΡΟΣΟΧΗ: Αν "
            "είναι ήδη συσχετισμένο με άλλο θέμα αντικαθίσταται η παλιά συσχέτιση") });
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
    EXPECT_TRUE(editor.LinkMode());

    // Confirmed: the theme is set, link mode ends, the grid shows the new theme.
    editor.Combo1()->setCurrentIndex(1);
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(themeOfScenario(withoutTheme), QString::number(art));
    EXPECT_FALSE(editor.LinkMode());
    EXPECT_TRUE(editor.Combo1()->isLocked());
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel", "change" }),
        QStringLiteral("save=0 cancel=0 change=1"));
    // Column 1 of this grid holds the theme's number and column 2 the scenario's name, so the new
    // link shows as a number.
    EXPECT_EQ(cell(editor.DBGrid1(), 1, 1), QString::number(art));

    // A scenario that has a theme gets the new one in its place.
    editor.DBGrid1()->selectCell(0, 2);
    click(editor.Toolbar1(), "change");
    editor.Combo1()->setCurrentIndex(1);
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(themeOfScenario(withHistory), QString::number(art));
}

TEST_F(ScenarioEditorTest, CancelEndsLinkingAndShowsTheThemeAgain)
{
    frmViewScenarios &editor = open();
    click(editor.Toolbar1(), "change");
    // A choice that is never saved. Cancel must drop it, going from Τέχνη back to the stored
    // Ιστορία, and must leave the database untouched.
    editor.Combo1()->setCurrentIndex(1);
    click(editor.Toolbar1(), "cancel");
    EXPECT_FALSE(editor.LinkMode());
    EXPECT_TRUE(editor.Combo1()->isLocked());
    EXPECT_EQ(editor.Combo1()->currentText(), QStringLiteral("Ιστορία"));
    EXPECT_EQ(states(editor.Toolbar1(), { "cancel", "save", "close", "new", "delete", "change" }),
        QStringLiteral("cancel=0 save=0 close=1 new=1 delete=1 change=1"));
    EXPECT_EQ(themeOfScenario(withHistory), QString::number(history));
}

TEST_F(ScenarioEditorTest, DeletingAScenarioTakesItsActivitiesFromEveryScenario)
{
    // Three activities cover the cases: one held by both scenarios, one by the scenario to be
    // deleted, and one by the other scenario. Deleting takes the first two, even though another
    // scenario still uses the shared one.
    const int shared = rows().addActivity(QStringLiteral("Κοινή"));
    const int own = rows().addActivity(QStringLiteral("Δική του"));
    const int elsewhere = rows().addActivity(QStringLiteral("Αλλού"));
    rows().linkScenarioActivity(withHistory, shared);
    rows().linkScenarioActivity(withArt, shared);
    rows().linkScenarioActivity(withHistory, own);
    rows().linkScenarioActivity(withArt, elsewhere);
    frmViewScenarios &editor = open();
    click(editor.Toolbar1(), "delete");
    // value(0) gives an empty text when no message was shown, so a missing question fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(messageTexts().value(0),
        QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο σενάριο;\rΠΡΟΣΟΧΗ: Θα διαγραφ") + QChar(u'o')
            + QStringLiteral(
                "ύν επίσης όλες οι δραστηριότητες που είναι συσχετισμένες με το συγκεκριμένο σενάριο."));
    EXPECT_EQ(rows().count(QStringLiteral("Scenarios")), 2);
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT group_concat(Activity) FROM Activities")).toString(),
        QStringLiteral("Αλλού"));
    // Of the four links, the two of the shared activity and the one of the scenario's own activity
    // go. What stays is the link between Αγγεία and Αλλού.
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 1);
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 2);
    // The first row went: the new first row is current.
    EXPECT_EQ(editor.DBGrid1()->columnValue(2).toString(), QStringLiteral("Ορφανό"));

    // Deleting the last row of several makes the one before it current; the last remaining one
    // disables the row commands.
    editor.DBGrid1()->selectCell(1, 2);
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(editor.DBGrid1()->columnValue(2).toString(), QStringLiteral("Ορφανό"));
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(states(editor.Toolbar1(), { "change", "unchain", "delete" }),
        QStringLiteral("change=0 unchain=0 delete=0"));
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
}

// The activities and links belong to the same deletion as the scenario, so when the trigger
// refuses the scenario they have to be there afterwards too. Otherwise a scenario would be left
// behind stripped of its content.
TEST_F(ScenarioEditorTest, AScenarioThatCannotBeDeletedKeepsItsActivities)
{
    const int activity = rows().addActivity(QStringLiteral("Μένει"));
    rows().linkScenarioActivity(withHistory, activity);
    failDeletesOf("Scenarios");
    frmViewScenarios &editor = open();
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 1);
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 1);
    EXPECT_EQ(editor.DBGrid1()->model()->rowCount(), 3);
    EXPECT_EQ(platform::MessageService::shown().size(), 2u) << "the question and the failure";
}

TEST_F(ScenarioEditorTest, ANewScenarioHasNoThemeAndIsCurrent)
{
    // Puts the highest id at 30, well above the three rows of the fixture, so the new scenario is
    // expected as number 31 and its name has to be built from that number.
    rows().addScenario(QVariant(), QStringLiteral("Τριακοστό"), 30);
    frmViewScenarios &editor = open();
    click(editor.Toolbar1(), "new");
    EXPECT_EQ(
        rows().scalar(QStringLiteral("SELECT Scenario FROM Scenarios WHERE ScenarioID = 31")).toString(),
        QStringLiteral("Σενάριο 31"));
    EXPECT_EQ(themeOfScenario(31), QStringLiteral("Null"));
    EXPECT_EQ(editor.DBGrid1()->columnValue(0).toInt(), 31);
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
}

TEST_F(ScenarioEditorTest, BlankNamesAreRefusedAndDisableSave)
{
    frmViewScenarios &editor = open();
    // The message is expected as soon as the text has been typed in, without a click on a toolbar
    // key. Refusing the name must also turn save and cancel off again, because no edit is open any
    // more.
    typeInto(editor.DBGrid1(), 0, 2, QStringLiteral("  "));
    EXPECT_EQ(messageTexts(),
        QStringList {
            QStringLiteral("Το πεδίο \"Περιγραφή Σεναρίου/Χαρακτηρισμός\" δεν μπορεί να είναι κενό") });
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel" }), QStringLiteral("save=0 cancel=0"));
    EXPECT_EQ(cell(editor.DBGrid1(), 0, 2), QStringLiteral("Πόλεμος"));
}

// --- Activities

class ActivityEditorTest : public GridEditorTest
{
protected:
    // Three scenarios to link to, which are entries 0, 1 and 2 of the list. No activity is added
    // here, so a test starts with an empty grid unless it writes its own rows.
    ActivityEditorTest()
    {
        const int theme = rows().addTheme(QStringLiteral("Θέμα"));
        first = rows().addScenario(theme, QStringLiteral("Πρώτο"));
        second = rows().addScenario(theme, QStringLiteral("Δεύτερο"));
        third = rows().addScenario(theme, QStringLiteral("Τρίτο"));
    }
    // Takes the description of the database to open, which openEditor does not, so that a test can
    // work on the built-in database instead of the author's own.
    frmViewActivs &open(const QString &description = QStringLiteral("Δομή"))
    {
        OrmeliMain &main = openStructure(description);
        trigger(main, "mnuActivities");
        return platform::Form::shared<frmViewActivs>();
    }
    // Gives the document name as stored, with the word "Null" for NULL, so a name that was removed
    // can be told apart from one left as an empty text.
    QString document(int activity)
    {
        const QVariant name = rows().scalar(
            QStringLiteral("SELECT ActionsDocument FROM Activities WHERE ActivityID = ?"), { activity });
        return name.isNull() ? QStringLiteral("Null") : name.toString();
    }
    // The order here is the order of the expected key texts in the tests that check the whole
    // toolbar; changing it changes those texts too.
    static inline const QStringList kKeys { "close", "new", "newergasia", "change", "unchain", "cancel",
        "save", "delergasia", "delete", "refresh" };
    int first = 0, second = 0, third = 0;
};

TEST_F(ActivityEditorTest, AnEmptyTableLeavesOnlyTheTableCommands)
{
    frmViewActivs &editor = open();
    EXPECT_EQ(states(editor.Toolbar1(), kKeys),
        QStringLiteral(
            "close=1 new=1 newergasia=0 change=0 unchain=0 cancel=0 save=0 delergasia=0 delete=0 refresh=1"));
    EXPECT_EQ(editor.List1()->count(), 0);
    EXPECT_FALSE(structure::toolbarButton(editor.Toolbar1(), QStringLiteral("query"))->isVisible());
    EXPECT_EQ(comboTexts(editor.Combo1()),
        QStringList({ QStringLiteral("Πρώτο"), QStringLiteral("Δεύτερο"), QStringLiteral("Τρίτο") }));
    EXPECT_TRUE(editor.Combo1()->isLocked());

    // A new activity is linked to no scenario, so the list stays empty. That is why unchain is
    // still off in the states below, and delergasia too, since there is no document, while the
    // keys that need just a current row come on.
    click(editor.Toolbar1(), "new");
    EXPECT_EQ(editor.DBGrid1()->columnValue(1).toString(), QStringLiteral("Δραστηριότητα 1"));
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 0);
    EXPECT_EQ(editor.List1()->count(), 0);
    EXPECT_EQ(states(editor.Toolbar1(), kKeys),
        QStringLiteral(
            "close=1 new=1 newergasia=1 change=1 unchain=0 cancel=0 save=0 delergasia=0 delete=1 refresh=1"));
}

TEST_F(ActivityEditorTest, TheListShowsTheScenariosOfTheCurrentActivity)
{
    // The two activities are opposites: Α has two scenarios and no document, Β has a document name
    // and no scenario. Moving from one to the other therefore has to switch both unchain and
    // delergasia.
    const int a = rows().addActivity(QStringLiteral("Α"));
    const int b = rows().addActivity(QStringLiteral("Β"));
    rows().linkScenarioActivity(second, a);
    rows().linkScenarioActivity(third, a);
    rows().exec(
        QStringLiteral("UPDATE Activities SET ActionsDocument = 'A0000002.docx' WHERE ActivityID = ?"),
        { b });
    frmViewActivs &editor = open();
    EXPECT_EQ(listTexts(editor.List1()), QStringList({ QStringLiteral("Δεύτερο"), QStringLiteral("Τρίτο") }));
    EXPECT_FALSE(enabled(editor.Toolbar1(), "delergasia"));
    // Unchain depends on a chosen entry in the scenario list, not just on the list having entries.
    editor.List1()->item(0)->setSelected(true);
    EXPECT_TRUE(enabled(editor.Toolbar1(), "unchain"));
    editor.DBGrid1()->selectCell(1, 1);
    EXPECT_TRUE(editor.List1()->count() == 0);
    EXPECT_FALSE(enabled(editor.Toolbar1(), "unchain"));
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delergasia"));

    // The window's `ListScenarios` does the listing: a link made elsewhere shows when it runs.
    rows().linkScenarioActivity(first, b);
    // A result without a value means that the listing went well; the list is then read to see that
    // the new link has arrived.
    EXPECT_FALSE(editor.ListScenarios().has_value());
    EXPECT_EQ(listTexts(editor.List1()), QStringList { QStringLiteral("Πρώτο") });

    // A listing that fails shows no scenario of another activity.
    editor.DBGrid1()->selectCell(0, 1);
    // Makes sure the list holds something before the connection is closed. If it were already
    // empty, the check that a failed listing clears it would prove nothing.
    ASSERT_EQ(editor.List1()->count(), 2);
    // Closes the shared connection under the open window, so that the next listing fails. Moving
    // to the other row must then empty the list, because the two scenarios of Α would otherwise
    // seem to belong to Β.
    Module1::ContentDatabase->close();
    editor.DBGrid1()->selectCell(1, 1);
    EXPECT_EQ(editor.List1()->count(), 0);
    ASSERT_FALSE(platform::MessageService::shown().empty());
    EXPECT_EQ(platform::MessageService::shown().back().icon, platform::MessageIcon::Critical);
}

TEST_F(ActivityEditorTest, EditingACellEnablesSaveAndCancelAndBlankTextIsRefusedInEveryColumn)
{
    rows().addActivity(QStringLiteral("Α"));
    frmViewActivs &editor = open();
    // Column 1 is the description and column 2 the document name. A blank is refused in both with
    // the same message, which names the description.
    for (int column : { 1, 2 }) {
        clearMessages();
        typeInto(editor.DBGrid1(), 0, column, QStringLiteral(" "));
        EXPECT_EQ(messageTexts(),
            QStringList { QStringLiteral(
                "Το πεδίο \"Περιγραφή Δραστηριότητας/Χαρακτηρισμός\" δεν μπορεί να είναι κενό") });
        EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel" }), QStringLiteral("save=0 cancel=0"));
    }
    EXPECT_EQ(cell(editor.DBGrid1(), 0, 1), QStringLiteral("Α"));
    ASSERT_TRUE(startTyping(editor.DBGrid1(), 0, 1, QStringLiteral("Β")));
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel" }), QStringLiteral("save=1 cancel=1"));
    // Cancel does not undo typing: the text still being typed is written, so Β is expected in the
    // table afterwards. The key gives up linking and switches save and cancel off.
    click(editor.Toolbar1(), "cancel");
    EXPECT_EQ(
        rows().scalar(QStringLiteral("SELECT Activity FROM Activities")).toString(), QStringLiteral("Β"));
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel", "close", "new", "delete" }),
        QStringLiteral("save=0 cancel=0 close=1 new=1 delete=1"));
}

TEST_F(ActivityEditorTest, LinkModeLinksOnceAndEndsWhateverTheOutcome)
{
    const int activity = rows().addActivity(QStringLiteral("Α"));
    rows().linkScenarioActivity(first, activity);
    frmViewActivs &editor = open();

    // Without a chosen scenario: the message, link mode ends with the list cleared and locked.
    click(editor.Toolbar1(), "change");
    EXPECT_FALSE(editor.Combo1()->isLocked());
    editor.Combo1()->setCurrentIndex(1);
    // Choosing a scenario turns unchain on, although nothing is selected in the list of linked
    // scenarios. The click that follows therefore reaches a handler that has no link to remove and
    // must leave the table alone.
    EXPECT_EQ(states(editor.Toolbar1(), { "unchain", "save", "cancel" }),
        QStringLiteral("unchain=1 save=1 cancel=1"));
    click(editor.Toolbar1(), "unchain"); // no list item chosen: nothing
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 1);
    click(editor.Toolbar1(), "save");
    // The choice was entry 1, Δεύτερο, which the activity did not have yet, so the links go from
    // one to two. The list then shows both without a refresh.
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 2);
    EXPECT_FALSE(editor.LinkMode());
    EXPECT_TRUE(editor.Combo1()->isLocked());
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
    EXPECT_EQ(listTexts(editor.List1()), QStringList({ QStringLiteral("Πρώτο"), QStringLiteral("Δεύτερο") }));
    EXPECT_EQ(states(editor.Toolbar1(), { "unchain", "save", "cancel" }),
        QStringLiteral("unchain=0 save=0 cancel=0"));

    // Linking it again to a scenario that holds it adds nothing and says nothing.
    clearMessages();
    click(editor.Toolbar1(), "change");
    editor.Combo1()->setCurrentIndex(0);
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(messageTexts().size(), 1) << "only the question";
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 2);
    EXPECT_EQ(editor.List1()->count(), 2);

    // Save with nothing chosen.
    clearMessages();
    click(editor.Toolbar1(), "change");
    // Typing the name it already has enables save without choosing a scenario and without changing
    // the row.
    ASSERT_TRUE(startTyping(editor.DBGrid1(), 0, 1, QStringLiteral("Α")));
    click(editor.Toolbar1(), "save");
    EXPECT_EQ(messageTexts(), QStringList { QStringLiteral("Πρέπει πρώτα να επιλέξετε ένα Σενάριο") });
    // This differs from the scenario window, where link mode stays on after the message about a
    // missing choice. Here the author has to click change again.
    EXPECT_FALSE(editor.LinkMode());
    EXPECT_TRUE(editor.Combo1()->isLocked());
}

// Linking with no current row (the activity was deleted in link mode) stops there, as with no
// current record: nothing is linked, and link mode, the choice and the keys stay as they were.
TEST_F(ActivityEditorTest, LinkingWithNoCurrentRowStopsWithLinkModeAsItWas)
{
    rows().addActivity(QStringLiteral("Α"));
    frmViewActivs &editor = open();
    click(editor.Toolbar1(), "change");
    editor.Combo1()->setCurrentIndex(1);
    // No answer is scripted, so the delete counts as confirmed. It leaves link mode on with entry
    // 1 chosen but no activity to link.
    click(editor.Toolbar1(), "delete");
    ASSERT_EQ(rows().count(QStringLiteral("Activities")), 0);
    clearMessages();
    click(editor.Toolbar1(), "save");
    // The question is still asked, since the missing row is noticed after the answer. It is the
    // one message expected; stopping says nothing further.
    EXPECT_EQ(messageTexts(),
        QStringList {
            QStringLiteral("θέλετε να συσχετίσετε την επιλεγμένη δραστηριότητα με το αντίστοιχο σενάριο;") });
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 0);
    EXPECT_TRUE(editor.LinkMode());
    EXPECT_FALSE(editor.Combo1()->isLocked());
    EXPECT_EQ(editor.Combo1()->currentIndex(), 1);
    EXPECT_EQ(states(editor.Toolbar1(), { "save", "cancel" }), QStringLiteral("save=1 cancel=1"));
}

TEST_F(ActivityEditorTest, UnchainRemovesTheChosenLinkAfterAsking)
{
    const int activity = rows().addActivity(QStringLiteral("Α"));
    rows().linkScenarioActivity(first, activity);
    rows().linkScenarioActivity(third, activity);
    frmViewActivs &editor = open();
    // Entry 1 of the list is Τρίτο, the second of the two linked scenarios.
    editor.List1()->item(1)->setSelected(true);
    answer({ MessageAnswer::Cancel });
    click(editor.Toolbar1(), "unchain");
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 2);
    // Selected again, so that the second click does not depend on whether the declined one kept
    // the selection.
    editor.List1()->item(1)->setSelected(true);
    click(editor.Toolbar1(), "unchain");
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 1);
    EXPECT_EQ(listTexts(editor.List1()), QStringList { QStringLiteral("Πρώτο") });
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 1);
}

TEST_F(ActivityEditorTest, DeletingAnActivityTakesItsLinksAndDocumentButNotItsScenariosOrSources)
{
    rows().addPlace(QStringLiteral("Αθήνα"));
    rows().addPeriod(QStringLiteral("Κλασική"));
    const int source = rows().addResource({});
    const int kept = rows().addActivity(QStringLiteral("Μένει"));
    const int activity = rows().addActivity(QStringLiteral("Φεύγει"));
    for (int scenario : { first, second, third })
        rows().linkScenarioActivity(scenario, activity);
    rows().linkActivityResource(activity, source);
    // Takes the name from the function the program itself uses, so the row and the file written
    // below are sure to match.
    const QString name = ActivityWorksheets::documentName(activity);
    rows().exec(
        QStringLiteral("UPDATE Activities SET ActionsDocument = ? WHERE ActivityID = ?"), { name, activity });
    dbtest::writeFile(folder + QStringLiteral("/Actions/") + name, "document");
    // A file that the deleted activity does not name. It has to survive, which shows that just the
    // document of that activity is removed and the folder is not cleared.
    dbtest::writeFile(folder + QStringLiteral("/Actions/A0000001.docx"), "another");
    frmViewActivs &editor = open();
    editor.DBGrid1()->selectCell(1, 1);
    answer({ MessageAnswer::Cancel });
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(
        messageTexts(), QStringList { QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη δραστηριότητα;\r") });
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 2);

    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 1);
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 0);
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource")), 0);
    // The scenarios and the source are shared with the rest of the content, so deleting an
    // activity removes its links to them and leaves their own rows.
    EXPECT_EQ(rows().count(QStringLiteral("Scenarios")), 3);
    EXPECT_EQ(rows().count(QStringLiteral("Resources")), 1);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Actions/") + name));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Actions/A0000001.docx")));
    EXPECT_EQ(editor.DBGrid1()->columnValue(0).toInt(), kept);

    // The only row: an empty grid with the row commands disabled.
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(editor.DBGrid1()->model()->rowCount(), 0);
    EXPECT_EQ(states(editor.Toolbar1(), { "newergasia", "change", "unchain", "delete", "delergasia" }),
        QStringLiteral("newergasia=0 change=0 unchain=0 delete=0 delergasia=0"));
}

// The database held open in write-ahead-log mode, a document attached beside it and the database
// itself (or its log) chosen as the document: the engine's lock stays, so a plain SQLite program
// beside the authoring program leaves the log in place.
TEST_F(ActivityEditorTest, AttachingBesideTheOpenDatabaseKeepsTheEngineLockAndRefusesTheDatabase)
{
    rows().addActivity(QStringLiteral("Α"), 12);
    // In write-ahead-log mode, the last connection to close normally folds the log into the
    // database and deletes it. An outside program that finds no lock would take itself for the
    // last one. POSIX file locks make this easy to bring about: closing any handle to a file drops
    // all locks the process holds on it, so merely reading the database as a document to copy
    // could lose the engine's lock.
    dbtest::switchToWal(path);
    frmViewActivs &editor = open();
    // Checked before anything is attached, so a different result further down can be put down to
    // attaching.
    ASSERT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    platform::DialogService::scriptFileNames(
        { makeDocument(QStringLiteral("φύλλο.docx"), QStringLiteral("x")) });
    click(editor.Toolbar1(), "newergasia");
    EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    // The log is tried as well as the database, because it is equally part of the open database.
    // Refusing has to happen without disturbing the lock, so the outside client is tried again
    // after each refusal.
    for (const QString &chosen : { path, path + QStringLiteral("-wal") }) {
        SCOPED_TRACE(qPrintable(chosen));
        clearMessages();
        platform::DialogService::scriptFileNames({ chosen });
        click(editor.Toolbar1(), "newergasia");
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        // The reason is told on the message's sentence.
        EXPECT_TRUE(platform::MessageService::shown().back().text.contains(
            QStringLiteral("ανήκει σε βάση δεδομένων που είναι ανοικτή στο πρόγραμμα"), Qt::CaseInsensitive))
            << qPrintable(platform::MessageService::shown().back().text);
        EXPECT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    }
    // Just the document from the first attachment is there: the two refused files left neither a
    // copy nor a partial file, and did not replace it.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Actions")),
        QStringList { QStringLiteral("A0000012.docx") });
}

TEST_F(ActivityEditorTest, AFailedDeleteKeepsTheDocumentAndItsName)
{
    const int activity = rows().addActivity(QStringLiteral("Α"));
    const QString name = ActivityWorksheets::documentName(activity);
    rows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = ?"), { name });
    dbtest::writeFile(folder + QStringLiteral("/Actions/") + name, "document");
    // The row refuses to go, so the file has to stay as well. Removing the file before the delete
    // is known to have worked would leave an activity naming a document that no longer exists.
    failDeletesOf("Activities");
    frmViewActivs &editor = open();
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(document(activity), name);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Actions/") + name));
    EXPECT_EQ(messageTexts().size(), 1) << "the activity editor reports no failure of its own";
}

// --- Worksheet documents

TEST(ActivityWorksheetNames, AreNumberedWithAtLeastSevenDigits)
{
    // The number is filled with zeros up to seven digits, so 12 becomes 0000012. Longer numbers
    // are not cut: 10000000 keeps its eight digits, and two activities cannot end up with the same
    // name.
    EXPECT_EQ(ActivityWorksheets::documentName(12), QStringLiteral("A0000012.docx"));
    EXPECT_EQ(ActivityWorksheets::documentName(1234567), QStringLiteral("A1234567.docx"));
    EXPECT_EQ(ActivityWorksheets::documentName(10000000), QStringLiteral("A10000000.docx"));
}

TEST_F(ActivityEditorTest, AttachingCopiesTheDocumentThenWritesItsName)
{
    // The id is fixed at 12 so that the document's name is known in advance as A0000012.docx.
    rows().addActivity(QStringLiteral("Α"), 12);
    frmViewActivs &editor = open();
    const QString chosen = makeDocument(QStringLiteral("φύλλο.docx"), QStringLiteral("Πρώτη μορφή"));
    platform::DialogService::scriptFileNames({ chosen });
    click(editor.Toolbar1(), "newergasia");
    ASSERT_EQ(platform::DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest &request = platform::DialogService::fileRequests()[0];
    EXPECT_EQ(request.title, QStringLiteral("Μεταφορά εργασίας"));
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(request.filter, QStringLiteral("Word documents (*.docx) |*.docx"));
    EXPECT_EQ(editor.WorksheetSourcePath(), chosen);
    const QString target = folder + QStringLiteral("/Actions/A0000012.docx");
    // Compares the bytes, so the document has to arrive unchanged and not just under the right
    // name.
    EXPECT_EQ(dbtest::readFile(target), dbtest::readFile(chosen));
    EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delergasia"));
    EXPECT_TRUE(platform::MessageService::shown().empty());

    // Another document, of another extension's name, replaces it under the same name.
    const QString second = makeDocument(QStringLiteral("νέο.doc"), QStringLiteral("Δεύτερη μορφή"));
    // This file has a .doc name but the content of a .docx, and it is accepted and stored under
    // the .docx name. What counts is the content; a plain text file named .docx is refused in a
    // later test.
    platform::DialogService::scriptFileNames({ second });
    click(editor.Toolbar1(), "newergasia");
    EXPECT_EQ(dbtest::readFile(target), dbtest::readFile(second));
    EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
    // The exact content of the folder, so a temporary file or a kept copy of the first document
    // left behind by the replacement would show up here.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Actions")),
        QStringList { QStringLiteral("A0000012.docx") });

    // A cancelled dialog is no error: save goes off, nothing else changes.
    ASSERT_TRUE(startTyping(editor.DBGrid1(), 0, 1, QStringLiteral("Α")));
    editor.DBGrid1()->writePendingEdit();
    EXPECT_TRUE(enabled(editor.Toolbar1(), "save"));
    // No file name is scripted this time, so the dialog counts as cancelled. Save was turned on
    // just above so that its going off can be seen.
    click(editor.Toolbar1(), "newergasia");
    EXPECT_FALSE(enabled(editor.Toolbar1(), "save"));
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

// An author made an activity's document a link to a document of their own outside the content
// folder. Attaching another replaces the link, never the document it names; an attach that fails
// leaves the link as it was.
TEST_F(ActivityEditorTest, AttachingOverALinkLeavesTheAuthorsOwnDocumentAsItWas)
{
    rows().addActivity(QStringLiteral("Α"), 12);
    const QString own = makeDocument(QStringLiteral("δικό μου.docx"), QStringLiteral("Το δικό μου φύλλο"));
    const QByteArray ownBytes = dbtest::readFile(own);
    const QString target = folder + QStringLiteral("/Actions/A0000012.docx");
    // The document in the Actions folder becomes a symbolic link to the author's file. Writing
    // through it would overwrite that file, which is what the byte comparisons below watch for.
    ASSERT_TRUE(QFile::link(own, target));
    frmViewActivs &editor = open();

    const QString chosen = makeDocument(QStringLiteral("φύλλο.docx"), QStringLiteral("Νέο φύλλο"));
    {
        // Makes the write step of a save fail as on a full disk. The block limits this to the
        // first attempt, so that the second one, with the same document, can succeed.
        const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        platform::DialogService::scriptFileNames({ chosen });
        click(editor.Toolbar1(), "newergasia");
    }
    EXPECT_EQ(platform::MessageService::shown().size(), 1u);
    // After the failure the link must still be a link and still lead to the same file; a copy with
    // the same content would not be enough.
    EXPECT_EQ(QFileInfo(target).symLinkTarget(), own);
    EXPECT_EQ(dbtest::readFile(own), ownBytes);

    clearMessages();
    platform::DialogService::scriptFileNames({ chosen });
    click(editor.Toolbar1(), "newergasia");
    EXPECT_TRUE(platform::MessageService::shown().empty());
    EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(dbtest::readFile(target), dbtest::readFile(chosen));
    EXPECT_EQ(dbtest::readFile(own), ownBytes);
    // The author's own folder must hold nothing new either. Working files of the replacement
    // belong beside the link, not beside the document it leads to.
    EXPECT_EQ(dbtest::folderEntries(QFileInfo(own).absolutePath()),
        QStringList { QStringLiteral("δικό μου.docx") });
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Actions")),
        QStringList { QStringLiteral("A0000012.docx") });
}

// Attaching documents, killed at any step: a document replacing the one an activity has (under the
// same name, so that only the database can tell which was stored) and one for an activity without.
// After the next start each activity has the document it was last stored with, whole, and the folder
// holds no document that no activity names.
TEST_F(ActivityEditorTest, AttachingKilledAtAnyStepLeavesEachActivityWithItsStoredDocument)
{
    rows().addActivity(QStringLiteral("Α"), 12);
    rows().addActivity(QStringLiteral("Β"), 13);
    open(); // the database opened for authoring
    // These two paths hide the scenario ids of the same names in the fixture; in the rest of this
    // test, first and second are files.
    const QString first = folder + QStringLiteral("/Actions/A0000012.docx");
    const QString second = folder + QStringLiteral("/Actions/A0000013.docx");
    const QString stored = makeDocument(QStringLiteral("πρώτο.docx"), QStringLiteral("Παλιά μορφή"));
    const QString replacing = makeDocument(QStringLiteral("νέο.docx"), QStringLiteral("Νέα μορφή"));
    const QString another = makeDocument(QStringLiteral("άλλο.docx"), QStringLiteral("Άλλη"));
    // Brings the rows and the files back to the same start before another kill. Activity 12
    // already has the name that attaching will write again, so its row looks the same before and
    // after, while activity 13 starts with neither a name nor a file.
    const auto reset = [&] {
        rows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = NULL WHERE ActivityID = 13"));
        rows().exec(
            QStringLiteral("UPDATE Activities SET ActionsDocument = 'A0000012.docx' WHERE ActivityID = 12"));
        QFile::remove(second);
        dbtest::writeFile(first, dbtest::readFile(stored));
    };
    reset();
    // Lives outside the check and stays true once set. Both attachments pass through steps with
    // the same names, so a name such as "marked" alone does not tell which one was under way. This
    // relies on the stops being tried in order, from the first step to the last.
    bool firstStored = false;
    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            // The work opens a connection of its own, while the check below uses the window's
            // shared one. attach gives back a value when it fails, so the work reports success
            // with true when both results are empty.
            auto database = platform::Database::open(path, platform::OpenMode::Shared);
            if (!database || ActivityWorksheets::attach(*database, 12, replacing))
                return false;
            // Adds a stopping point between the two attachments, so that a kill is also tried when
            // the first is complete and the second has not begun.
            platform::passSaveStep("first attached");
            return !ActivityWorksheets::attach(*database, 13, another);
        },
        [&](const QString &stoppedAfter) {
            // Has to come before the checks: it puts right what the killed save left half done, as
            // the next start of the program would.
            contentfiles::settleKilledSaves(*Module1::ContentDatabase, folder);
            // Only the database can tell whether the first attachment was stored: from the steps
            // after its commit on, it was.
            firstStored = firstStored || stoppedAfter == QLatin1String("kept copy removed")
                || stoppedAfter == QLatin1String("first attached") || stoppedAfter.isEmpty();
            EXPECT_EQ(dbtest::readFile(first), dbtest::readFile(firstStored ? replacing : stored))
                << stoppedAfter.toStdString();
            EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
            const bool secondStored = document(13) == QLatin1String("A0000013.docx");
            // The attachments run one after the other, so the second cannot be stored unless the
            // first was.
            EXPECT_TRUE(firstStored || !secondStored);
            // The name in the row and the file in the folder have to agree both ways: no name
            // without its file, and no file that the row does not name.
            EXPECT_EQ(QFile::exists(second), secondStored);
            if (secondStored) {
                EXPECT_EQ(dbtest::readFile(second), dbtest::readFile(another));
            }
            QStringList documents { QStringLiteral("A0000012.docx") };
            if (secondStored)
                documents << QStringLiteral("A0000013.docx");
            EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Actions")), documents);
            reset();
        });
    // Makes sure that the steps which matter were really reached. If one were renamed or no longer
    // passed, the checks above could succeed without having tried it.
    for (const char *step : { "kept", "marked", "first attached", "kept copy removed" })
        EXPECT_TRUE(steps.contains(QLatin1String(step)))
            << step << ": " << steps.join(QStringLiteral(", ")).toStdString();
}

// The document's name is written apart from the grid's own rows: the grid shows it at once, a name
// typed afterwards keeps it (and its delete button), and a removal shows at once too.
TEST_F(ActivityEditorTest, TheGridShowsTheDocumentAsSoonAsItIsAttachedOrRemoved)
{
    rows().addActivity(QStringLiteral("Α"), 12);
    rows().addActivity(QStringLiteral("Β"), 13);
    frmViewActivs &editor = open();
    platform::DialogService::scriptFileNames(
        { makeDocument(QStringLiteral("φύλλο.docx"), QStringLiteral("Πρώτη μορφή")) });
    click(editor.Toolbar1(), "newergasia");
    // One check reads the cell as shown and the next the value of the current row; both have to
    // know the new name without a refresh.
    EXPECT_EQ(cell(editor.DBGrid1(), 0, 2), QStringLiteral("A0000012.docx"));
    EXPECT_EQ(editor.DBGrid1()->columnValue(2).toString(), QStringLiteral("A0000012.docx"));

    // Writing the name writes the grid's row again. If the grid still held the row from before the
    // attachment, the document name could be lost, so the key and, further down, the stored name
    // are checked after this edit.
    typeInto(editor.DBGrid1(), 0, 1, QStringLiteral("Άλλο όνομα"));
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delergasia"));
    editor.DBGrid1()->writePendingEdit();
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delergasia"));
    // Going to an activity without a document and back makes the window work out the key anew for
    // both rows, instead of keeping its last state.
    editor.DBGrid1()->selectCell(1, 1);
    EXPECT_FALSE(enabled(editor.Toolbar1(), "delergasia"));
    editor.DBGrid1()->selectCell(0, 1);
    EXPECT_TRUE(enabled(editor.Toolbar1(), "delergasia"));
    EXPECT_EQ(document(12), QStringLiteral("A0000012.docx"));
    EXPECT_EQ(
        rows().scalar(QStringLiteral("SELECT Activity FROM Activities WHERE ActivityID = 12")).toString(),
        QStringLiteral("Άλλο όνομα"));

    answer({ MessageAnswer::Ok });
    click(editor.Toolbar1(), "delergasia");
    EXPECT_EQ(document(12), QStringLiteral("Null"));
    EXPECT_EQ(cell(editor.DBGrid1(), 0, 2), QString());
    // The same danger the other way round: after a removal, writing the row again must not bring
    // the old document name back.
    typeInto(editor.DBGrid1(), 0, 1, QStringLiteral("Τρίτο όνομα"));
    editor.DBGrid1()->selectCell(1, 1);
    EXPECT_EQ(document(12), QStringLiteral("Null"));
}

TEST_F(ActivityEditorTest, AFileThatIsNoDocumentOrCannotBeCopiedChangesNothing)
{
    rows().addActivity(QStringLiteral("Α"), 12);
    frmViewActivs &editor = open();
    // The file has a proper .docx name but plain text inside, so just a look at its content can
    // refuse it.
    const QString text = testenv::freshDir(QStringLiteral("chosen")) + QStringLiteral("/σημειώσεις.docx");
    dbtest::writeFile(text, "plain text, no document");
    platform::DialogService::scriptFileNames({ text });
    click(editor.Toolbar1(), "newergasia");
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    const platform::Message &refused = platform::MessageService::shown()[0];
    EXPECT_TRUE(refused.text.startsWith(QStringLiteral("Το έγγραφο «σημειώσεις.docx» δεν επισυνάφθηκε")))
        << qPrintable(refused.text);
    EXPECT_TRUE(refused.text.endsWith(QStringLiteral(" (321)."))) << qPrintable(refused.text);
    EXPECT_EQ(refused.title, QStringLiteral("Λάθος"));
    EXPECT_EQ(refused.icon, platform::MessageIcon::None);
    EXPECT_EQ(document(12), QStringLiteral("Null"));
    // The refused file must not have left anything in the folder, not even for a moment's use as a
    // working copy.
    EXPECT_TRUE(dbtest::folderEntries(folder + QStringLiteral("/Actions")).isEmpty());
    EXPECT_FALSE(enabled(editor.Toolbar1(), "delergasia"));

    // Without an "Actions" folder the copy fails and the name is not written.
    clearMessages();
    // With the folder gone, the chosen document is a good one but there is nowhere to copy it to.
    // The name must stay NULL, which holds if it is written after the copy has worked.
    QDir(folder + QStringLiteral("/Actions")).removeRecursively();
    platform::DialogService::scriptFileNames({ makeDocument(QStringLiteral("x.docx"), QStringLiteral("x")) });
    click(editor.Toolbar1(), "newergasia");
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    EXPECT_TRUE(platform::MessageService::shown()[0].text.endsWith(QStringLiteral(" (76).")));
    EXPECT_EQ(document(12), QStringLiteral("Null"));
}

TEST_F(ActivityEditorTest, RemovingADocumentDeletesExactlyItsFileInTheAuthorsOwnDatabase)
{
    // One stored name and whether a file should go with it. The name itself is expected to be
    // emptied in all cases, even when no such file exists.
    struct Case
    {
        const char *stored;
        bool fileDeleted;
    };
    // Each pass starts with four files, two of whose names contain * or ?. Taken as a pattern,
    // "A*.docx" would match all four and "A000000?.docx" three of them. Taken as a name, each
    // matches one file, so three are left; "missing.docx" matches none and leaves four.
    const Case cases[] = {
        { "A0000001.docx", true },
        { "A*.docx", true }, // a name, never a pattern: only the file of that very name
        { "A000000?.docx", true },
        { "missing.docx", false },
    };
    const int activity = rows().addActivity(QStringLiteral("Α"));
    frmViewActivs &editor = open();
    for (const Case &each : cases) {
        const QString stored = QString::fromLatin1(each.stored);
        // The folder is built anew because the pass before may have removed one of the files, and
        // the counts below start from four.
        QDir(folder + QStringLiteral("/Actions")).removeRecursively();
        QDir(folder).mkdir(QStringLiteral("Actions"));
        for (const char *file : { "A0000001.docx", "A0000002.docx", "A*.docx", "A000000?.docx" })
            dbtest::writeFile(folder + QStringLiteral("/Actions/") + QString::fromLatin1(file), "x");
        rows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = ?"), { stored });
        // The name was written straight to the database, so the window has to read the row again
        // before its key can be relied on.
        click(editor.Toolbar1(), "refresh");
        ASSERT_TRUE(enabled(editor.Toolbar1(), "delergasia")) << each.stored;
        clearMessages();
        click(editor.Toolbar1(), "delergasia");
        EXPECT_EQ(messageTexts(),
            QStringList {
                QStringLiteral("Θέλετε να διαγραφεί η εργασία της επιλεγμένης δραστηριότητας;\r") });
        EXPECT_EQ(document(activity), QStringLiteral("Null")) << each.stored;
        EXPECT_FALSE(enabled(editor.Toolbar1(), "delergasia"));
        const QStringList left = dbtest::folderEntries(folder + QStringLiteral("/Actions"));
        EXPECT_EQ(left.size(), each.fileDeleted ? 3 : 4) << each.stored;
        EXPECT_FALSE(left.contains(stored)) << each.stored;
    }
}

TEST_F(ActivityEditorTest, ANameThatIsNotABareFileNameDeletesNothingAndCannotBeTyped)
{
    const int activity = rows().addActivity(QStringLiteral("Α"));
    dbtest::writeFile(folder + QStringLiteral("/keep.docx"), "x");
    // Seen from the Actions folder, this name leads one level up to keep.docx, a file that exists.
    // Removing the document must empty the name and still leave that file alone.
    rows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = '../keep.docx'"));
    frmViewActivs &editor = open();
    click(editor.Toolbar1(), "delergasia");
    EXPECT_EQ(document(activity), QStringLiteral("Null"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/keep.docx")));

    clearMessages();
    // The same name typed into the document column is refused with one message. A bare file name
    // is accepted afterwards, although no file of that name exists: the form of the name is
    // checked here, not the file.
    typeInto(editor.DBGrid1(), 0, 2, QStringLiteral("../keep.docx"));
    editor.DBGrid1()->writePendingEdit();
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(document(activity), QStringLiteral("Null"));
    typeInto(editor.DBGrid1(), 0, 2, QStringLiteral("άλλο.docx"));
    editor.DBGrid1()->writePendingEdit();
    EXPECT_EQ(document(activity), QStringLiteral("άλλο.docx"));
}

TEST_F(ActivityEditorTest, TheBuiltInDatabaseKeepsItsDocumentFiles)
{
    // builtInRows writes to the database that comes with the program, not to the author's own one
    // that rows() reaches.
    const int activity = builtInRows().addActivity(QStringLiteral("Α"));
    const QString name = ActivityWorksheets::documentName(activity);
    builtInRows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = ?"), { name });
    const QString file = authoringFolder() + QStringLiteral("/ormelina/Actions/") + name;
    dbtest::writeFile(file, "x");
    frmViewActivs &editor = open(QStringLiteral("Αρχαϊκή Βάση"));
    // Checked before the clicks, since the rest of the test means something only with the built-in
    // database open.
    EXPECT_FALSE(Module1::IsUserDatabase);
    click(editor.Toolbar1(), "delergasia");
    EXPECT_TRUE(builtInRows().scalar(QStringLiteral("SELECT ActionsDocument FROM Activities")).isNull());
    // The name is emptied as in the author's own database, but the file stays. Deleting the whole
    // activity below follows the same rule.
    EXPECT_TRUE(QFile::exists(file));
    // Deleting the activity keeps it too.
    builtInRows().exec(QStringLiteral("UPDATE Activities SET ActionsDocument = ?"), { name });
    click(editor.Toolbar1(), "delete");
    EXPECT_EQ(builtInRows().count(QStringLiteral("Activities")), 0);
    EXPECT_TRUE(QFile::exists(file));
}

} // namespace
