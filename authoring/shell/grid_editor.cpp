/*
 * Supplies the window, data binding and row operations that the grid editors build on. A derived
 * constructor calls buildToolbar(), and its onLoad() calls bindData(), which opens one table
 * through `m_data` and so fills the grid. Toolbar clicks go to the derived buttonClick(), which
 * can use addNumberedRow() and deleteCurrentRow() and receives their errors as return values.
 * Since `m_data` holds its own connection, onUnload() closes it.
 */
#include "authoring/shell/grid_editor.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/admin/structure_pictures.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>

GridEditor::GridEditor(const QString &name, const QString &caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Sizes are in twips, 1440 to the inch. At 96 pixels per inch 15 twips make a pixel, so 9480 x
    // 7200 becomes 632 x 480.
    setFixedSize(platform::Geometry::twipsToPixels(QSize(9480, 7200)));
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("Image1"));
    m_background->setScaledContents(true);
    m_background->setPixmap(StructurePictures::editorBackground());
    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setDataSource(&m_data);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(true);
    m_data.setObjectName(QStringLiteral("Data1"));
}

void GridEditor::buildToolbar(const QList<structure::ToolbarButton> &buttons, bool gapAfter)
{
    m_toolbar
        = structure::makeToolbar(this, buttons, gapAfter, [this](const QString &key) { buttonClick(key); });
    m_toolbar->setGeometry(0, 0, width(), platform::Geometry::twipsToPixelsY(600));
    // The picture covers the whole client area, so it is put beneath its sibling widgets, where it
    // cannot hide them or take their clicks.
    m_background->lower();
}

void GridEditor::bindData(const QString &table)
{
    structure::fixChildFrame(*this);
    m_data.setDatabaseName(platform::joinPath(Module1::DatabaseFolder, Module1::DatabaseFileName));
    // The database and the table have to be named before refresh(), which opens what they name.
    m_data.setRecordSource(table);
    m_grid->setBackColor(structure::kFieldColour);
    m_background->setGeometry(0, 0, width(), height());
    if (auto error = m_data.refresh()) {
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Ο πίνακας «%1» της βάσης «%2» δεν διαβάστηκε")
                                      .arg(table, Module1::DatabaseFileName),
                error->number, error->description),
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, QStringLiteral("Ορμελίνα"));
    }
}

void GridEditor::onUnload()
{
    // The control's connection goes with the window, so that the database can be compacted.
    m_data.close();
}

void GridEditor::showOnRecord(const QString &field, qint32 id)
{
    // Loading comes first, because it is the load step that binds the control to its table.
    load();
    // What the author was typing is kept before the rows are read again.
    m_data.moveZero();
    m_data.refresh();
    // Without an open recordset the search is skipped, but the window is still shown.
    if (platform::Recordset *records = m_data.recordset()) {
        records->findFirst(field, id);
        m_data.showCurrentRecord();
    }
    show();
}

void GridEditor::enable(const QString &key, bool enabled)
{
    structure::enableButton(m_toolbar, key, enabled);
}

bool GridEditor::isEnabled(const QString &key) const
{
    return structure::buttonEnabled(m_toolbar, key);
}

void GridEditor::showCommandFailure(const QString &notDone, const platform::DbError &error)
{
    platform::MessageService::show(platform::failureText(notDone, error.number, error.description),
        platform::MessageButtons::Ok, platform::MessageIcon::None);
}

void GridEditor::fillChoices(QComboBox *choices, const QString &sql, const QString &nameField,
    const QString &idField, platform::RecordsetType type)
{
    // Signals stay blocked until the method returns, so clearing and filling the list does not run
    // the handlers attached to its selection.
    const QSignalBlocker quiet(choices);
    choices->clear();
    std::optional<platform::DbError> error;
    std::optional<platform::Recordset> rows = AdminEngine::openContentRows(sql, {}, type, error);
    if (!rows)
        return;
    for (; !rows->eof(); rows->moveNext())
        choices->addItem(rows->value(nameField).toString(), rows->value(idField));
    // Qt makes the first item added to an empty combo box current, so the selection has to be
    // cleared after the loop.
    choices->setCurrentIndex(-1);
}

void GridEditor::refuseCellEdit(const QString &why, const QVariant &old, bool *cancel)
{
    platform::MessageService::show(
        why, platform::MessageButtons::Ok, platform::MessageIcon::Information, QStringLiteral("Ορμελίνα"));
    // A null old value is shown as empty text.
    m_grid->setCurrentText(old.isNull() ? QString() : old.toString());
    *cancel = true;
    enable(QStringLiteral("save"), false);
    enable(QStringLiteral("cancel"), false);
}

std::optional<platform::DbError> GridEditor::addNumberedRow(
    const QString &idField, const QString &nameField, const QString &namePrefix)
{
    platform::Recordset *records = m_data.recordset();
    if (!records)
        return platform::makeDbError(platform::dberr::ObjectClosed);
    // The row is added through a clone, so a step that fails returns with the control still on its
    // own rows.
    platform::Recordset clone = records->clone();
    if (auto error = clone.addNew())
        return error;
    // The new number can be read before the row is saved, which lets the name contain it: number
    // 27 with the prefix "Σενάριο " gives "Σενάριο 27".
    const QVariant id = clone.value(idField);
    if (auto error = clone.setValue(nameField, namePrefix + id.toString()))
        return error;
    if (auto error = clone.update()) {
        clone.cancelUpdate();
        return error;
    }
    // The bookmark of the row just written makes it the clone's current row, and the control takes
    // the clone over in that state.
    if (auto error = clone.setBookmark(clone.lastModified()))
        return error;
    m_data.setRecordset(std::move(clone));
    return std::nullopt;
}

std::optional<platform::DbError> GridEditor::deleteCurrentRow(platform::Database &database,
    platform::Recordset &records, const QString &keyField, const QVariant &key,
    const std::function<std::optional<platform::DbError>()> &before)
{
    // Tells a failure before the row was removed from one after it, such as a failed commit. Only
    // in the second case have the rows lost a record that the database still has, so only then are
    // they read again and searched by key.
    bool deleted = false;
    const std::optional<platform::DbError> failure
        = AdminEngine::inTransaction(&database, [&]() -> std::optional<platform::DbError> {
              if (before) {
                  if (auto error = before())
                      return error;
              }
              if (auto error = records.remove())
                  return error;
              deleted = true;
              return std::nullopt;
          });
    if (failure) {
        if (deleted) {
            // The row was taken out of the grid's rows but the database kept it.
            records.requery();
            records.findFirst(keyField, key);
        }
        m_data.showCurrentRecord();
    }
    return failure;
}
