/*
 * Puts a grid over the Themes table and keeps the toolbar in step with it. The constructor builds
 * the widgets and hooks up the checks, onLoad binds the rows, and buttonClick passes the key on to
 * AddTheme or DeleteTheme. Both work on the recordset of m_data, the control that also feeds the
 * grid, so a row added or deleted there becomes the grid's business without a separate reload.
 */
#include "authoring/shell/frm_theme.h"

#include "authoring/shell/admin_engine.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QToolBar>

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");
const QString kNotDeleted = QStringLiteral("Το θέμα δεν διαγράφηκε");

} // namespace

frmTheme::frmTheme()
    : GridEditor(QStringLiteral("frmTheme"), QStringLiteral("Διαχείριση Θεμάτων"))
{
    buildToolbar({ { QStringLiteral("close"), QStringLiteral("Έξοδος"), true },
                     { QStringLiteral("new"), QStringLiteral("Εισαγωγή θέματος"), true },
                     { QStringLiteral("delete"), QStringLiteral("Διαγραφή θέματος") } },
        true);
    m_grid->setGeometry(structure::twips(120, 1560, 9225, 4815));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    m_grid->setFont(font);
    m_grid->addColumn(QStringLiteral("ThemeID"), QString(), 60);
    m_grid->addColumn(QStringLiteral("Theme"), QStringLiteral("ΠΕΡΙΓΡΑΦΗ ΘΕΜΑΤΟΣ"), 8400);
    // The id column as laid out holds no more than a digit: the ids are shown whole.
    m_grid->setColumnFitsValues(0);

    connect(&m_data, &platform::DataControl::reposition, this, [this] {
        platform::Recordset *records = m_data.recordset();
        enable(QStringLiteral("delete"), records && records->recordCount() > 0);
    });
    // The column number is ignored, so the check holds for whichever cell is edited. Text made of
    // spaces alone trims to nothing and is refused too.
    connect(
        m_grid, &platform::DataGrid::beforeColUpdate, this, [this](int, const QVariant &old, bool *cancel) {
            if (m_grid->currentText().trimmed().isEmpty())
                refuseCellEdit(
                    QStringLiteral("Το πεδίο \"Περιγραφή Θέματος/Χαρακτηρισμός\" δεν μπορεί να είναι κενό"),
                    old, cancel);
        });
}

void frmTheme::onLoad()
{
    bindData(QStringLiteral("Themes"));
}

void frmTheme::buttonClick(const QString &key)
{
    if (key == QLatin1String("close")) {
        unload();
    } else if (key == QLatin1String("new")) {
        // The button stays off while the row is being added, and the grid accepts new rows only
        // between the two setAllowAddNew calls.
        enable(QStringLiteral("new"), false);
        m_grid->setAllowAddNew(true);
        AddTheme();
        m_grid->setAllowAddNew(false);
        enable(QStringLiteral("new"), true);
    } else if (key == QLatin1String("delete")) {
        DeleteTheme();
    }
}

void frmTheme::AddTheme()
{
    // Every step runs, whatever the one before did; nothing is reported.
    m_data.moveZero();
    platform::Recordset *records = m_data.recordset();
    if (!records)
        return;
    // The row is built in a clone, so the control keeps its own position until setRecordset hands
    // it the finished clone.
    platform::Recordset clone = records->clone();
    clone.addNew();
    // The id is read after addNew and before update, so the name can be stored with the row
    // itself: id 12 gives "Θέμα 12".
    const QVariant id = clone.value(QStringLiteral("ThemeID"));
    clone.setValue(QStringLiteral("Theme"), QStringLiteral("Θέμα ") + id.toString());
    if (clone.update())
        clone.cancelUpdate();
    clone.setBookmark(clone.lastModified());
    m_data.setRecordset(std::move(clone));
}

void frmTheme::DeleteTheme()
{
    // Off while the question is open, and on again before the answer is examined, so that a Cancel
    // leaves the command usable.
    enable(QStringLiteral("delete"), false);
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral(
            "Θέλετε να διαγραφεί το επιλεγμένο θέμα;\rΠΡΟΣΟΧΗ: Θα διαγραφoύν επίσης οι συσχετίσεις "
            "του με όλα τα σενάρια."),
        platform::MessageButtons::OkCancel, platform::MessageIcon::Question, kTitle, 1);
    enable(QStringLiteral("delete"), true);
    if (answer != platform::MessageAnswer::Ok)
        return;
    platform::Recordset *records = m_data.recordset();
    platform::Database *database = m_data.database();
    if (!records || !database)
        return;

    platform::DbError readError;
    const QVariant themeId = records->value(QStringLiteral("ThemeID"), &readError);
    if (readError.number != 0) {
        showCommandFailure(kNotDeleted, readError);
        return;
    }
    // The scenarios are detached and the theme deleted together, or neither.
    const auto detachScenarios = [database, &themeId] {
        return AdminEngine::execute(
            database, QStringLiteral("UPDATE Scenarios SET ThemeID = NULL WHERE ThemeID = ?"), { themeId })
            .error;
    };
    if (auto failure
        = deleteCurrentRow(*database, *records, QStringLiteral("ThemeID"), themeId, detachScenarios)) {
        showCommandFailure(kNotDeleted, *failure);
        return;
    }
    // With themes 1, 2 and 3, deleting 3 steps back to 2, while deleting 1 runs into bof and so
    // moves to 2, the new first row.
    if (records->recordCount() == 0) {
        enable(QStringLiteral("delete"), false);
    } else {
        records->movePrevious();
        if (records->bof())
            records->moveFirst();
    }
    m_data.showCurrentRecord();
}
