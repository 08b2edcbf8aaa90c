/*
 * Edits the activities in a grid and, for the current one, lists its linked scenarios, adds or
 * removes a link and attaches or removes a worksheet document. A toolbar click goes through
 * buttonClick, which first writes a pending edit, to runCommand, which picks the handler; row
 * changes in the grid refill the list through ListScenarios. Choosing a scenario to link is
 * possible only in link mode, held in m_linkMode together with the lock of the combo box. Some
 * writes go through Module1::ContentDatabase and not the control's own connection, so the handlers
 * call showCurrentRecord afterwards.
 */
#include "authoring/shell/frm_view_activs.h"

#include "authoring/shell/activity_worksheets.h"
#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");
const QColor kListText(0, 0, 192);

// The position is given in twips and converted to pixels. adjustSize comes after the font is set,
// because the label's size is worked out from its text in that font.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint placeTwips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(colours);
    label->move(platform::Geometry::twipsToPixels(placeTwips));
    label->adjustSize();
    return label;
}

// The colours are set under two pairs of roles, since a list draws itself with Base and Text while
// a combo box that is not editable may be drawn like a button.
void colourField(QWidget *field)
{
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, structure::kFieldColour);
    colours.setColor(QPalette::Button, structure::kFieldColour);
    colours.setColor(QPalette::Text, kListText);
    colours.setColor(QPalette::ButtonText, kListText);
    field->setPalette(colours);
}

// Null, empty and spaces-only values count alike, so a document name of "  " is treated as no
// document.
bool blank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

frmViewActivs::frmViewActivs()
    : GridEditor(QStringLiteral("frmViewActivs"), QStringLiteral("Διαχείριση Δραστηριοτήτων"))
{
    buildToolbar({ { QStringLiteral("close"), QStringLiteral("Έξοδος"), true },
                     { QStringLiteral("new"), QStringLiteral("Εισαγωγή νέας δραστηριότητας"), true },
                     { QStringLiteral("newergasia"), QStringLiteral("Νέα εργασία") },
                     { QStringLiteral("change"), QStringLiteral("Συσχέτιση δραστηριότητας και σεναρίου") },
                     { QStringLiteral("unchain"), QStringLiteral("Διαγραφή συσχέτισης") },
                     { QStringLiteral("cancel"), QStringLiteral("Ακύρωση συσχέτισης"), true },
                     { QStringLiteral("save"), QStringLiteral("Αποθήκευση") },
                     { QStringLiteral("delergasia"), QStringLiteral("Διαγραφή εργασίας") },
                     { QStringLiteral("delete"), QStringLiteral("Διαγραφή δραστηριότητας") },
                     { QStringLiteral("refresh"), QStringLiteral("Ανανέωση"), true },
                     { QStringLiteral("query"), QStringLiteral("Αναζήτηση") } },
        false);
    structure::toolbarButton(m_toolbar, QStringLiteral("query"))->setVisible(false);

    m_label1 = makeLabel(
        this, "Label1", QStringLiteral("Περιγραφή Δραστηριότητας/Χαρακτηρισμός"), QPoint(120, 840));
    m_label1->setAlignment(Qt::AlignCenter);
    m_grid->setGeometry(structure::twips(120, 1200, 9240, 3375));
    m_grid->setFont(structure::sansFont());
    // The order of the columns matters: currentActivityId reads the id from column 0 and
    // ListScenarios reads the name from column 1.
    m_grid->addColumn(QStringLiteral("ActivityID"), QStringLiteral("ActivityID"), 1575);
    m_grid->addColumn(QStringLiteral("Activity"), QStringLiteral("Activity"), 8910);
    m_grid->addColumn(QStringLiteral("ActionsDocument"), QStringLiteral("ActionsDocument"), 2160);
    m_label2 = makeLabel(this, "Label2", QStringLiteral("Συσχετισμένα Σενάρια με επιλεγμένη δραστηριότητα:"),
        QPoint(120, 4680));
    m_linked = new QListWidget(this);
    m_linked->setObjectName(QStringLiteral("List1"));
    m_linked->setFont(structure::sansFont());
    m_linked->setGeometry(structure::twips(120, 5040, 7695, 1020));
    m_label3 = makeLabel(
        this, "Label3", QStringLiteral("Συσχέτιση Σεναρίου με επιλεγμένη δραστηριότητα:"), QPoint(120, 6240));
    m_scenarios = new structure::LockableComboBox(this);
    m_scenarios->setObjectName(QStringLiteral("Combo1"));
    m_scenarios->setFont(structure::sansFont());
    m_scenarios->setGeometry(structure::twips(120, 6600, 7695, 360));

    // The commands that need a current activity follow the presence of rows. Removing a worksheet
    // also needs the current row to name a document, so it is decided separately for each row
    // reached.
    connect(&m_data, &platform::DataControl::reposition, this, [this] {
        platform::Recordset *records = m_data.recordset();
        const bool rows = records && records->recordCount() > 0;
        for (const char *key : { "newergasia", "change", "unchain", "delete" })
            enable(QString::fromLatin1(key), rows);
        enable(QStringLiteral("delergasia"), rows && currentRowHasDocument());
    });
    // Beginning a cell edit turns these two on outside link mode as well; in link mode
    // scenarioChosen sets them from the combo box.
    connect(m_grid, &platform::DataGrid::beforeColEdit, this, [this](int, bool *) {
        enable(QStringLiteral("save"), true);
        enable(QStringLiteral("cancel"), true);
    });
    connect(m_grid, &platform::DataGrid::beforeColUpdate, this,
        [this](int column, const QVariant &old, bool *cancel) {
            // The blank test comes first and applies to whichever column is edited. The second
            // test concerns the document column alone: "plan.docx" passes, "old/plan.docx" is
            // refused. At most one refusal is shown, and the old value goes along with it.
            const QString text = m_grid->currentText();
            QString refusal;
            if (text.trimmed().isEmpty())
                refusal = QStringLiteral(
                    "Το πεδίο \"Περιγραφή Δραστηριότητας/Χαρακτηρισμός\" δεν μπορεί να είναι κενό");
            else if (m_grid->columnField(column) == QLatin1String("ActionsDocument")
                && !platform::isBareFileName(text))
                // The field names a file of the database's "Actions" folder, never a path.
                refusal = QStringLiteral(
                    "Το όνομα του εγγράφου της εργασίας πρέπει να είναι σκέτο όνομα αρχείου, "
                    "χωρίς φάκελο και χωρίς τους χαρακτήρες / και \\.");
            if (!refusal.isEmpty())
                refuseCellEdit(refusal, old, cancel);
        });
    // This is where a failed listing is reported to the user; when runCommand calls ListScenarios,
    // the error is only returned. The handler ignores both arguments, so a move to another column
    // refills the list too.
    connect(m_grid, &platform::DataGrid::rowColChange, this, [this](int, int) {
        if (auto error = ListScenarios())
            platform::MessageService::show(
                error->description, platform::MessageButtons::Ok, platform::MessageIcon::Critical, kTitle);
    });
    connect(m_linked, &QListWidget::itemSelectionChanged, this,
        [this] { enable(QStringLiteral("unchain"), !m_linked->selectedItems().isEmpty()); });
    connect(m_scenarios, &QComboBox::currentIndexChanged, this, &frmViewActivs::scenarioChosen);
}

void frmViewActivs::onLoad()
{
    // The state is reset before the scenarios are filled in, because filling the combo box can run
    // scenarioChosen, which would set save and cancel if link mode were still on.
    m_linkMode = false;
    m_scenarios->setLocked(true);
    m_linked->clear();
    m_worksheetSourcePath.clear();
    m_dialog = platform::CommonDialog();
    for (const char *key : { "close", "new", "newergasia", "change", "unchain", "delete", "refresh" })
        enable(QString::fromLatin1(key), true);
    for (const char *key : { "cancel", "save", "delergasia" })
        enable(QString::fromLatin1(key), false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(213, 221, 223));
    setPalette(colours);
    colourField(m_linked);
    colourField(m_scenarios);
    fillScenarios();
    // Binding comes last, so that what the reposition handler decides from the rows is not
    // overwritten by the starting button states above.
    bindData(QStringLiteral("Activities"));
}

void frmViewActivs::fillScenarios()
{
    // Each choice shows the scenario's name and carries its ScenarioID as data, which linkScenario
    // later reads with currentData.
    fillChoices(m_scenarios, QStringLiteral("SELECT * FROM Scenarios"), QStringLiteral("Scenario"),
        QStringLiteral("ScenarioID"), platform::RecordsetType::ForwardOnly);
}

void frmViewActivs::scenarioChosen()
{
    const bool chosen = m_scenarios->currentIndex() >= 0;
    enable(QStringLiteral("unchain"), chosen);
    // Save and cancel follow the choice only in link mode. An index of -1 therefore turns both
    // off, which endLinkMode relies on when it clears the choice.
    if (m_linkMode) {
        enable(QStringLiteral("save"), chosen);
        enable(QStringLiteral("cancel"), chosen);
    }
}

bool frmViewActivs::currentRowHasDocument() const
{
    // The cast is there because recordset() is called on a const member; the row is only read. A
    // failed read counts as having no document.
    platform::Recordset *records = const_cast<platform::DataControl &>(m_data).recordset();
    if (!records)
        return false;
    platform::DbError error;
    const QVariant document = records->value(QStringLiteral("ActionsDocument"), &error);
    return error.number == 0 && !blank(document);
}

// Sets *ok to false when the grid has no id for the current row. The result is then 0, which is no
// real answer, so callers must test ok before using it. The pointer must not be null.
qint32 frmViewActivs::currentActivityId(bool *ok) const
{
    const QVariant id = m_grid->columnValue(0);
    *ok = !id.isNull();
    return id.toInt();
}

std::optional<platform::DbError> frmViewActivs::ListScenarios()
{
    // Emptied first, so that a listing that fails never shows another activity's scenarios.
    m_linked->clear();
    // An activity without a name gets an empty list and no error, the same outcome as having no
    // current record.
    if (m_grid->columnValue(1).toString().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint32 activity = currentActivityId(&ok);
    if (!ok)
        return std::nullopt; // no current record
    std::optional<platform::DbError> error;
    // The id is bound as a parameter, and the two joins go through RelScenarioActivity, so a
    // scenario appears only if it has a link row to this activity. An empty result object means
    // failure, with the reason in error; an activity without links gives an open recordset already
    // at eof.
    std::optional<platform::Recordset> scenarios = AdminEngine::openContentRows(
        QStringLiteral(
            "SELECT Scenarios.*, Activities.Activity FROM Scenarios INNER JOIN (Activities INNER JOIN "
            "RelScenarioActivity ON (Activities.ActivityID = RelScenarioActivity.ActivityID)) ON "
            "(Scenarios.ScenarioID = RelScenarioActivity.ScenarioID) WHERE Activities.ActivityID = ?"),
        { activity }, platform::RecordsetType::ForwardOnly, error);
    if (!scenarios)
        return error;
    {
        // Signals are held back so that filling the list and clearing its selection do not run the
        // selection handler; the unchain button is set once, explicitly, after the block.
        const QSignalBlocker quiet(m_linked);
        for (; !scenarios->eof(); scenarios->moveNext()) {
            auto *item
                = new QListWidgetItem(scenarios->value(QStringLiteral("Scenario")).toString(), m_linked);
            // The id travels with the item because the visible text is only a name; unlinkScenario
            // needs the id to find the link row.
            item->setData(Qt::UserRole, scenarios->value(QStringLiteral("ScenarioID")));
        }
        m_linked->clearSelection();
        m_linked->setCurrentRow(-1);
    }
    enable(QStringLiteral("unchain"), false);
    enable(QStringLiteral("delergasia"), currentRowHasDocument());
    return std::nullopt;
}

void frmViewActivs::buttonClick(const QString &key)
{
    // Whatever the command, an edit of the current row is written first; the commands report
    // nothing of their own failures (a worksheet attachment aside).
    m_data.moveZero();
    runCommand(key);
}

// Returns the error that stopped a command, or nothing. An early return skips the rest of its
// branch: if linkScenario fails, for example, endLinkMode does not run and the user can try again
// with the same choice.
std::optional<platform::DbError> frmViewActivs::runCommand(const QString &key)
{
    if (key == QLatin1String("close")) {
        unload();
    } else if (key == QLatin1String("new")) {
        m_grid->setAllowAddNew(true);
        if (auto error = addActivity())
            return error;
        m_grid->setAllowAddNew(false);
    } else if (key == QLatin1String("change")) {
        m_linkMode = true;
        m_scenarios->setLocked(false);
    } else if (key == QLatin1String("cancel")) {
        // The buttons are set explicitly since endLinkMode does nothing outside link mode, and
        // cancel can also be reached from a plain cell edit.
        enable(QStringLiteral("cancel"), false);
        enable(QStringLiteral("close"), true);
        enable(QStringLiteral("save"), false);
        enable(QStringLiteral("new"), true);
        enable(QStringLiteral("delete"), true);
        endLinkMode();
    } else if (key == QLatin1String("save")) {
        // Declining the question, or having no scenario chosen, is not an error here, so link mode
        // ends in those cases too. The list is then read again to show a new link.
        if (auto error = linkScenario())
            return error;
        endLinkMode();
        return ListScenarios();
    } else if (key == QLatin1String("unchain")) {
        const QList<QListWidgetItem *> chosen = m_linked->selectedItems();
        if (!chosen.isEmpty())
            return unlinkScenario(chosen.first()->data(Qt::UserRole), m_grid->columnValue(0));
    } else if (key == QLatin1String("delete")) {
        return deleteActivity();
    } else if (key == QLatin1String("refresh")) {
        // The order counts: the rows are fetched, the grid is bound to them again, and only then
        // are the scenarios listed, because ListScenarios takes its activity from the grid.
        if (auto error = m_data.refresh())
            return error;
        m_grid->rebind();
        fillScenarios();
        return ListScenarios();
    } else if (key == QLatin1String("newergasia")) {
        chooseWorksheet();
    } else if (key == QLatin1String("delergasia")) {
        const platform::MessageAnswer answer = platform::MessageService::show(
            QStringLiteral("Θέλετε να διαγραφεί η εργασία της επιλεγμένης δραστηριότητας;\r"),
            platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle, 1);
        if (answer == platform::MessageAnswer::Ok)
            RemoveWorksheet();
    }
    return std::nullopt;
}

// Leaves link mode and does nothing if it is already off. The flag must be dropped last: with it
// off, clearing the choice would no longer turn save and cancel off through scenarioChosen.
void frmViewActivs::endLinkMode()
{
    if (!m_linkMode)
        return;
    // Clearing the choice counts as a choice while link mode is still on.
    m_scenarios->setCurrentIndex(-1);
    m_scenarios->setLocked(true);
    m_linkMode = false;
}

std::optional<platform::DbError> frmViewActivs::addActivity()
{
    return addNumberedRow(
        QStringLiteral("ActivityID"), QStringLiteral("Activity"), QStringLiteral("Δραστηριότητα "));
}

std::optional<platform::DbError> frmViewActivs::linkScenario()
{
    if (m_scenarios->currentIndex() < 0) {
        platform::MessageService::show(QStringLiteral("Πρέπει πρώτα να επιλέξετε ένα Σενάριο"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return std::nullopt;
    }
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral("θέλετε να συσχετίσετε την επιλεγμένη δραστηριότητα με το αντίστοιχο σενάριο;"),
        platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle);
    if (answer != platform::MessageAnswer::Ok)
        return std::nullopt;
    // The activity is read from the grid after the question has been answered, and a missing id is
    // turned into an error so that 0 is never linked.
    bool ok = false;
    const qint32 activity = currentActivityId(&ok);
    // The command stops there, link mode and the choice as they were.
    if (!ok)
        return platform::makeDbError(platform::dberr::NoCurrentRecord);
    // A link that exists already is not added again.
    if (auto error = Module1::CopyActivityToScenario(activity, m_scenarios->currentData().toInt()))
        return error;
    m_data.showCurrentRecord();
    enable(QStringLiteral("cancel"), false);
    enable(QStringLiteral("save"), false);
    return std::nullopt;
}

// Takes both ids from the caller, deletes that one link row and then drops the matching line from
// the list without querying again. The scenario and the activity themselves stay.
std::optional<platform::DbError> frmViewActivs::unlinkScenario(
    const QVariant &scenarioId, const QVariant &activityId)
{
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral("θέλετε να διαγράψετε τη συσχέτιση του επιλεγμένου σεναρίου με τη συγκεκριμένη "
                       "δραστηριότητα;"),
        platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle);
    if (answer != platform::MessageAnswer::Ok)
        return std::nullopt;
    // In SQL a comparison with NULL matches no row, so without this test the statement would
    // delete nothing and yet the line would disappear from the list.
    if (activityId.isNull())
        return platform::makeDbError(platform::dberr::NoCurrentRecord);
    if (auto error = AdminEngine::execute(Module1::ContentDatabase.get(),
            QStringLiteral("DELETE FROM RelScenarioActivity WHERE ScenarioID = ? AND ActivityID = ?"),
            { scenarioId, activityId })
                         .error)
        return error;
    m_data.showCurrentRecord();
    // The selection is read again here because showing the record may have refilled the list,
    // which destroys the earlier items.
    const QList<QListWidgetItem *> chosen = m_linked->selectedItems();
    if (!chosen.isEmpty()) {
        const QSignalBlocker quiet(m_linked);
        // Deleting a QListWidgetItem also takes it out of its list widget, so no separate removal
        // is needed.
        delete chosen.first();
    }
    return std::nullopt;
}

std::optional<platform::DbError> frmViewActivs::deleteActivity()
{
    const platform::MessageAnswer answer
        = platform::MessageService::show(QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη δραστηριότητα;\r"),
            platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle, 1);
    if (answer != platform::MessageAnswer::Ok)
        return std::nullopt;
    platform::Recordset *records = m_data.recordset();
    platform::Database *database = m_data.database();
    if (!records || !database)
        return platform::makeDbError(platform::dberr::ObjectClosed);
    platform::DbError readError;
    // The id is read before anything is deleted, from the recordset whose current row is to go,
    // and a failed read ends the command with the data untouched.
    const QVariant activity = records->value(QStringLiteral("ActivityID"), &readError);
    if (readError.number != 0)
        return readError;

    // The document's name and the row (its links cascade) go together on the control's connection;
    // the document's file is deleted only once that is committed.
    QString document;
    // The lambda fills document by reference while deleteCurrentRow is running. The name has to be
    // fetched this way because once the row is gone it can no longer be read.
    const auto clearDocumentName = [database, &activity, &document] {
        return ActivityWorksheets::clearName(*database, activity.toInt(), &document);
    };
    if (auto failure
        = deleteCurrentRow(*database, *records, QStringLiteral("ActivityID"), activity, clearDocumentName))
        return failure;
    ActivityWorksheets::deleteDocumentFile(document);
    // Moves to a surviving neighbour. Of activities 4, 5 and 6, deleting 6 lands on 5, and
    // deleting 4 reaches bof and moves to 5. If nothing is left, moveFirst is skipped, as there is
    // no row to go to.
    records->movePrevious();
    if (records->bof() && records->recordCount() > 0)
        records->moveFirst();
    m_data.showCurrentRecord();
    return std::nullopt;
}

void frmViewActivs::chooseWorksheet()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Μεταφορά εργασίας");
    request.defaultExtension = QStringLiteral(".docx");
    request.filter = QStringLiteral("Word documents (*.docx) |*.docx");
    request.fileMustExist = true;
    const QString chosen = m_dialog.showOpen(request);
    if (chosen.isEmpty()) {
        // A cancelled dialog is no error.
        enable(QStringLiteral("save"), false);
        return;
    }
    // The path is kept in a member because AttachWorksheet takes no argument; it reads both the
    // source file and the name for its message from there.
    m_worksheetSourcePath = chosen;
    AttachWorksheet();
}

// The three ways to fail, no current activity, no open database and a failed attachment, are
// brought into one Failure so that a single message below covers them. It is shown here since the
// caller gets no result.
void frmViewActivs::AttachWorksheet()
{
    bool ok = false;
    const qint32 activity = currentActivityId(&ok);
    std::optional<ActivityWorksheets::Failure> failure;
    if (!ok) {
        const platform::DbError error = platform::makeDbError(platform::dberr::NoCurrentRecord);
        failure = ActivityWorksheets::Failure { error.number, error.description };
    } else if (!Module1::ContentDatabase) {
        const platform::DbError error = platform::makeDbError(platform::dberr::ObjectClosed);
        failure = ActivityWorksheets::Failure { error.number, error.description };
    } else {
        failure = ActivityWorksheets::attach(*Module1::ContentDatabase, activity, m_worksheetSourcePath);
    }
    if (failure) {
        // The message names the file without its folder: for "work/plan.docx" it shows
        // "plan.docx".
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Το έγγραφο «%1» δεν επισυνάφθηκε στη δραστηριότητα")
                                      .arg(QFileInfo(m_worksheetSourcePath).fileName()),
                failure->number, failure->description),
            platform::MessageButtons::Ok, platform::MessageIcon::None, QStringLiteral("Λάθος"));
        return;
    }
    // The name was written on the program's connection: the grid reads its row again to show it.
    m_data.showCurrentRecord();
    // The attachment has succeeded by now, so the row has a document to remove and the button can
    // be turned on without reading the field.
    enable(QStringLiteral("delergasia"), true);
}

void frmViewActivs::RemoveWorksheet()
{
    // Nothing here is reported: the field is cleared even when the file cannot be deleted.
    bool ok = false;
    const qint32 activity = currentActivityId(&ok);
    if (ok && Module1::ContentDatabase) {
        QString document;
        // A result from clearName is an error, hence the negation. The name is cleared first and
        // the file deleted only if that worked, so a failed update does not leave the row naming a
        // file that has been deleted.
        if (!ActivityWorksheets::clearName(*Module1::ContentDatabase, activity, &document))
            ActivityWorksheets::deleteDocumentFile(document);
    }
    m_data.showCurrentRecord();
    enable(QStringLiteral("delergasia"), false);
}
