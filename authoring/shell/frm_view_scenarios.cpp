/*
 * Builds the scenario editor window and runs its toolbar commands against the Scenarios and Themes
 * tables. A click reaches buttonClick(), which writes a pending row edit, hands the key to
 * runCommand() and shows the error that comes back, so the command methods return errors and do
 * not show them. The grid works on the data control's connection, while linking, unlinking and the
 * theme lookup go over Module1's open database. Moving to another grid line calls ShowTheme(),
 * which selects that scenario's theme in the list; each change of selection passes through
 * themeChosen(), which sets the buttons. `m_linkMode` is shared by all of this: "change" turns it
 * on, and "cancel", a successful "save" or a reload turns it off.
 */
#include "authoring/shell/frm_view_scenarios.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QToolBar>

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");

// What a toolbar command did not do, for its failure box.
QString notDone(const QString &key)
{
    if (key == QLatin1String("unchain"))
        return QStringLiteral("Το σενάριο δεν αποσυνδέθηκε από το θέμα του");
    if (key == QLatin1String("delete"))
        return QStringLiteral("Το σενάριο δεν διαγράφηκε");
    if (key == QLatin1String("new"))
        return QStringLiteral("Το νέο σενάριο δεν προστέθηκε");
    if (key == QLatin1String("save"))
        return QStringLiteral("Το θέμα του σεναρίου δεν αποθηκεύτηκε");
    // Serves "refresh" and "cancel", whose only possible failure comes from showTheme(). "close"
    // and "change" report no failure.
    return QStringLiteral("Τα σενάρια και τα θέματά τους δεν διαβάστηκαν");
}

} // namespace

frmViewScenarios::frmViewScenarios()
    : GridEditor(QStringLiteral("frmViewScenarios"), QStringLiteral("Διαχείριση Σεναρίων"))
{
    // The first string of each entry is the key that runCommand() compares and enable() looks up,
    // so a key changed here must change there too.
    buildToolbar({ { QStringLiteral("close"), QStringLiteral("Έξοδος"), true },
                     { QStringLiteral("new"), QStringLiteral("Εισαγωγή νέου σεναρίου"), true },
                     { QStringLiteral("change"), QStringLiteral("Συσχέτιση σεναρίου και θέματος") },
                     { QStringLiteral("unchain"), QStringLiteral("Διαγραφή Συσχέτισης") },
                     { QStringLiteral("cancel"), QStringLiteral("Ακύρωση Συχέτισης"), true },
                     { QStringLiteral("save"), QStringLiteral("Αποθήκευση") },
                     { QStringLiteral("delete"), QStringLiteral("Διαγραφή σεναρίου") },
                     { QStringLiteral("refresh"), QStringLiteral("Ανανέωση"), true } },
        false);
    m_grid->setGeometry(structure::twips(120, 1320, 9255, 3975));
    m_grid->setFont(structure::sansFont());
    // The order of the columns matters: columnValue(0) is read elsewhere as the scenario's number
    // and columnValue(1) as its theme's number.
    m_grid->addColumn(QStringLiteral("ScenarioID"), QStringLiteral("ScenarioID"), 1125);
    m_grid->addColumn(QStringLiteral("ThemeID"), QStringLiteral("ThemeID"), 885);
    m_grid->addColumn(QStringLiteral("Scenario"), QStringLiteral("Scenario"), 8475);

    m_themes = new structure::LockableComboBox(this);
    m_themes->setObjectName(QStringLiteral("Combo1"));
    m_themes->setFont(structure::sansFont());
    m_themes->setGeometry(structure::twips(150, 6240, 7695, 360));
    // Text and ButtonText get the same blue, so the chosen theme has one colour whichever of the
    // two roles the style paints it with.
    QPalette colours = m_themes->palette();
    colours.setColor(QPalette::Text, QColor(0, 0, 192));
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 192));
    m_themes->setPalette(colours);

    // The commands that need a current scenario follow the row count. With no rows the list is
    // also emptied of its choice, since no scenario is left whose theme it could show.
    connect(&m_data, &platform::DataControl::reposition, this, [this] {
        platform::Recordset *records = m_data.recordset();
        const bool rows = records && records->recordCount() > 0;
        enable(QStringLiteral("change"), rows);
        enable(QStringLiteral("unchain"), rows);
        enable(QStringLiteral("delete"), rows);
        if (!rows)
            m_themes->setCurrentIndex(-1);
    });
    // Starting to type in a cell offers "save" and "cancel" even outside link mode.
    connect(m_grid, &platform::DataGrid::beforeColEdit, this, [this](int, bool *) {
        enable(QStringLiteral("save"), true);
        enable(QStringLiteral("cancel"), true);
    });
    connect(
        m_grid, &platform::DataGrid::beforeColUpdate, this, [this](int, const QVariant &old, bool *cancel) {
            // The text is trimmed for the test only, so a name made of blanks is refused like an
            // empty one, while a valid name keeps its outer blanks.
            if (m_grid->currentText().trimmed().isEmpty())
                refuseCellEdit(
                    QStringLiteral("Το πεδίο \"Περιγραφή Σεναρίου/Χαρακτηρισμός\" δεν μπορεί να είναι κενό"),
                    old, cancel);
        });
    connect(m_grid, &platform::DataGrid::rowColChange, this, [this](int, int) { ShowTheme(); });
    // The signal comes from setCurrentIndex() in code as well as from the author's choice, so
    // showTheme() also runs themeChosen() whenever it changes the selection.
    connect(m_themes, &QComboBox::currentIndexChanged, this, &frmViewScenarios::themeChosen);
}

void frmViewScenarios::onLoad()
{
    // A reload starts outside link mode with the list locked, whatever state the window was left
    // in.
    m_linkMode = false;
    m_themes->setLocked(true);
    enable(QStringLiteral("cancel"), false);
    enable(QStringLiteral("save"), false);
    for (const char *key : { "close", "new", "change", "unchain", "delete", "refresh" })
        enable(QString::fromLatin1(key), true);
    QPalette colours = m_themes->palette();
    colours.setColor(QPalette::Base, structure::kFieldColour);
    colours.setColor(QPalette::Button, structure::kFieldColour);
    m_themes->setPalette(colours);
    // The list is filled before the grid is bound, so a row change raised by the binding already
    // finds the themes to choose from. The buttons are set earlier still, which gives the
    // reposition handler the last word on "change", "unchain" and "delete".
    fillThemes();
    bindData(QStringLiteral("Scenarios"));
}

void frmViewScenarios::fillThemes()
{
    // Each item carries its ThemeID as data, which showTheme() compares and LinkTheme() stores.
    // The refill raises no selection signal and leaves nothing chosen, so a caller that needs the
    // current theme shown must call showTheme() afterwards.
    fillChoices(m_themes, QStringLiteral("SELECT * FROM Themes"), QStringLiteral("Theme"),
        QStringLiteral("ThemeID"), platform::RecordsetType::Snapshot);
}

void frmViewScenarios::themeChosen()
{
    const bool chosen = m_themes->currentIndex() >= 0;
    enable(QStringLiteral("unchain"), chosen);
    // Outside link mode a selection only mirrors the current row, so there is nothing to save or
    // cancel and those two buttons keep their state.
    if (m_linkMode) {
        enable(QStringLiteral("save"), chosen);
        enable(QStringLiteral("cancel"), chosen);
    }
}

void frmViewScenarios::ShowTheme()
{
    // An empty grid has no current record. That is a normal state here and raises no box.
    if (auto error = showTheme(); error && error->number != platform::dberr::NoCurrentRecord)
        showCommandFailure(QStringLiteral("Το θέμα του σεναρίου δεν διαβάστηκε"), *error);
}

// Column 1 decides whether a query is needed, and the join then reads the stored theme by scenario
// number. For scenario 12 with theme 3, the query returns ThemeID 3 and the loop selects the item
// whose data is 3. A blank cell or a join without a row clears the selection.
std::optional<platform::DbError> frmViewScenarios::showTheme()
{
    std::optional<platform::Recordset> found;
    const QVariant themeCell = m_grid->columnValue(1);
    if (!themeCell.isNull() && !themeCell.toString().isEmpty()) {
        std::optional<platform::DbError> error;
        found = AdminEngine::openContentRows(
            QStringLiteral("SELECT Scenarios.*, Themes.Theme FROM Themes INNER JOIN Scenarios ON "
                           "Themes.ThemeID = Scenarios.ThemeID WHERE ScenarioID = ?"),
            { m_grid->columnValue(0) }, platform::RecordsetType::ForwardOnly, error);
        if (!found)
            return error;
    }
    // The join yields no row for a scenario whose stored ThemeID is Null, so the database decides
    // what is selected even if the grid cell still holds a number.
    if (!found || found->eof()) {
        m_themes->setCurrentIndex(-1);
    } else {
        const QVariant themeId = found->value(QStringLiteral("ThemeID"));
        for (int i = 0; i < m_themes->count(); ++i) {
            // Both sides are converted to integers, so the field and the item data match by value
            // even if their variant types differ.
            if (m_themes->itemData(i).toLongLong() == themeId.toLongLong()) {
                m_themes->setCurrentIndex(i);
                break;
            }
        }
    }
    // Setting -1 when the index is already -1 emits no signal, so themeChosen() would not run.
    // "unchain" is therefore disabled here directly.
    if (m_themes->currentIndex() < 0)
        enable(QStringLiteral("unchain"), false);
    return std::nullopt;
}

void frmViewScenarios::buttonClick(const QString &key)
{
    // Whatever the command, an edit of the current row is written first.
    m_data.moveZero();
    // NoCurrentRecord means there was no line to act on, and the command ends without a message.
    if (auto error = runCommand(key); error && error->number != platform::dberr::NoCurrentRecord)
        showCommandFailure(notDone(key), *error);
}

std::optional<platform::DbError> frmViewScenarios::runCommand(const QString &key)
{
    if (key == QLatin1String("refresh")) {
        m_grid->rebind();
        // The refill drops the selection, so the current scenario's theme has to be looked up
        // again after it.
        fillThemes();
        return showTheme();
    }
    if (key == QLatin1String("unchain")) {
        platform::Database *database = Module1::ContentDatabase.get();
        const QVariant scenario = m_grid->columnValue(0);
        // A null number stands for no current line. The error made here is the one buttonClick()
        // passes over in silence.
        if (scenario.isNull())
            return platform::makeDbError(platform::dberr::NoCurrentRecord);
        if (auto error = AdminEngine::execute(database,
                QStringLiteral("UPDATE Scenarios SET ThemeID = NULL WHERE ScenarioID = ?"), { scenario })
                             .error)
            return error;
        // Clearing the selection also runs themeChosen(), which disables "unchain" now that there
        // is no link left to remove.
        m_themes->setCurrentIndex(-1);
        return std::nullopt;
    }
    if (key == QLatin1String("close")) {
        unload();
        return std::nullopt;
    }
    if (key == QLatin1String("delete"))
        return deleteScenario();
    if (key == QLatin1String("new")) {
        m_grid->setAllowAddNew(true);
        if (auto error = AddScenario())
            return error;
        m_grid->setAllowAddNew(false);
        return std::nullopt;
    }
    if (key == QLatin1String("change")) {
        // Nothing is written yet. The list is unlocked for a choice, and only "save" stores it.
        m_linkMode = true;
        m_themes->setLocked(false);
        return std::nullopt;
    }
    if (key == QLatin1String("cancel")) {
        m_grid->setAllowAddNew(false);
        enable(QStringLiteral("cancel"), false);
        enable(QStringLiteral("save"), false);
        for (const char *each : { "close", "new", "delete", "change" })
            enable(QString::fromLatin1(each), true);
        // Link mode must end before showTheme() runs. Otherwise selecting the stored theme again
        // would go through themeChosen() and switch "save" and "cancel" back on.
        if (m_linkMode) {
            m_linkMode = false;
            m_themes->setLocked(true);
        }
        return showTheme();
    }
    if (key == QLatin1String("save"))
        return LinkTheme();
    return std::nullopt;
}

std::optional<platform::DbError> frmViewScenarios::AddScenario()
{
    return addNumberedRow(
        QStringLiteral("ScenarioID"), QStringLiteral("Scenario"), QStringLiteral("Σενάριο "));
}

std::optional<platform::DbError> frmViewScenarios::LinkTheme()
{
    if (m_themes->currentIndex() < 0) {
        platform::MessageService::show(QStringLiteral("Πρέπει πρώτα να επιλέξετε ένα Θέμα"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return std::nullopt;
    }
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral(
            "Θέλετε να συσχετίσετε το επιλεγμένο σενάριο με το συγκεκριμένο θέμα;\rΠΡΟΣΟΧΗ: Αν είναι "
            "ήδη συσχετισμένο με άλλο θέμα αντικαθίσταται η παλιά συσχέτιση"),
        platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle, 1);
    // Declining puts the stored theme back in the list but keeps link mode on, so the author can
    // choose another theme.
    if (answer != platform::MessageAnswer::Ok)
        return showTheme();
    const QVariant scenario = m_grid->columnValue(0);
    if (scenario.isNull())
        return platform::makeDbError(platform::dberr::NoCurrentRecord);
    const qint32 themeId = m_themes->currentData().toInt();
    // A scenario has a single ThemeID, so this update replaces an earlier link: a scenario moved
    // from theme 3 to theme 8 no longer belongs to 3. On failure the method leaves here with link
    // mode still on and the list unlocked.
    if (auto error = Module1::MoveScenarioToTheme(scenario.toInt(), themeId))
        return error;
    m_data.showCurrentRecord();
    enable(QStringLiteral("cancel"), false);
    enable(QStringLiteral("save"), false);
    enable(QStringLiteral("change"), true);
    if (m_linkMode) {
        m_linkMode = false;
        m_themes->setLocked(true);
    }
    return std::nullopt;
}

std::optional<platform::DbError> frmViewScenarios::deleteScenario()
{
    // The button is off while the question is open, and comes back on whatever the answer.
    enable(QStringLiteral("delete"), false);
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο σενάριο;\rΠΡΟΣΟΧΗ: Θα διαγραφoύν επίσης όλες οι "
                       "δραστηριότητες που είναι συσχετισμένες με το συγκεκριμένο σενάριο."),
        platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle, 1);
    enable(QStringLiteral("delete"), true);
    if (answer != platform::MessageAnswer::Ok)
        return std::nullopt;
    platform::Recordset *records = m_data.recordset();
    platform::Database *database = m_data.database();
    if (!records || !database)
        return platform::makeDbError(platform::dberr::ObjectClosed);
    platform::DbError readError;
    // The number is read from the same recordset whose current row will be removed, so the
    // activities and the scenario deleted belong together.
    const QVariant scenario = records->value(QStringLiteral("ScenarioID"), &readError);
    if (readError.number != 0)
        return readError;

    // The scenario's activities (from every scenario that holds them) and the scenario go together,
    // on the control's connection, or nothing goes.
    const auto deleteActivities
        = [database, &scenario] { return Module1::DeleteScenarioActivities(*database, scenario.toInt()); };
    // The activities are deleted first, as the `before` step of the transaction. The lambda holds
    // `scenario` by reference, which is valid because it is called before deleteCurrentRow()
    // returns.
    if (auto failure
        = deleteCurrentRow(*database, *records, QStringLiteral("ScenarioID"), scenario, deleteActivities))
        return failure;
    // The row before the deleted one becomes current. If the first row was deleted, the move runs
    // off the start and the new first row is taken instead. With no rows left there is nothing to
    // move to.
    records->movePrevious();
    if (records->bof() && records->recordCount() > 0)
        records->moveFirst();
    m_data.showCurrentRecord();
    return std::nullopt;
}
