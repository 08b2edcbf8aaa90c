#pragma once

#include "authoring/shell/structure_widgets.h"
#include "platform/database/db_error.h"
#include "platform/datagrid/data_control.h"
#include "platform/datagrid/data_grid.h"
#include "platform/ui/form.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QToolBar;

// What the grid editors of themes, scenarios and activities share: a child window of the main window
// with a fixed client area of 9480 x 7200 twips, a minimise button and no maximise button, a toolbar
// across the top, a grid bound to a data control over one table of the open database (on the
// control's own connection), and a background picture stretched over the client area. The control
// is bound when the window loads and released when it unloads.
class GridEditor : public platform::Form
{
    Q_OBJECT
public:
    platform::DataControl &Data1() { return m_data; }
    platform::DataGrid *DBGrid1() const { return m_grid; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    QLabel *Image1() const { return m_background; }

    // Refreshes the data control and makes the first row whose `field` equals `id` current, then
    // shows the window where it stands: how the structure window opens an editor on a record.
    void showOnRecord(const QString &field, qint32 id);

protected:
    GridEditor(const QString &name, const QString &caption);

    void buildToolbar(const QList<structure::ToolbarButton> &buttons, bool gapAfter);
    // The load steps every editor shares: the data control on the open database and the table, the
    // grid's colour, the background over the whole client area. A failure to open is shown.
    void bindData(const QString &table);
    void onUnload() override;

    // A toolbar button was clicked.
    virtual void buttonClick(const QString &key) = 0;

    void enable(const QString &key, bool enabled);
    bool isEnabled(const QString &key) const;

    // The message of a failed command of the theme and scenario editors: the number, a line break
    // and the description, OK only, no icon, the program's title.
    // What the command did not do, why, and the engine's number at the end.
    static void showCommandFailure(const QString &notDone, const platform::DbError &error);

    // Replaces a list's choices, quietly, with the rows of `sql`: each row's `nameField` shown, its
    // `idField` as the item's data; nothing chosen. A database that is not open or a query that fails
    // leaves it empty.
    static void fillChoices(QComboBox *choices, const QString &sql, const QString &nameField,
        const QString &idField, platform::RecordsetType type);
    // A cell edit that cannot stand: the author is told why, the cell shows its old value again,
    // the edit is cancelled, and "save" and "cancel" are disabled where the toolbar has them.
    void refuseCellEdit(const QString &why, const QVariant &old, bool *cancel);
    // Adds a row named `namePrefix` followed by its new number (`idField`) through a clone of the
    // control's rows, which the control then shows with the new row current. The first step that
    // fails is returned.
    std::optional<platform::DbError> addNumberedRow(
        const QString &idField, const QString &nameField, const QString &namePrefix);
    // Deletes the current row of `records`, with what `before` deletes or detaches first, in one
    // transaction on the control's connection `database`: all or nothing. On a failure the row is
    // read back and made current again (by `keyField` = `key`) where the rows had lost it, and the
    // failure is returned; on success the caller chooses the next current row.
    std::optional<platform::DbError> deleteCurrentRow(platform::Database &database,
        platform::Recordset &records, const QString &keyField, const QVariant &key,
        const std::function<std::optional<platform::DbError>()> &before);

    platform::DataControl m_data;
    platform::DataGrid *m_grid = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_background = nullptr;
};
