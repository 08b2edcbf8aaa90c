#pragma once

#include "platform/database/db_error.h"
#include "platform/datagrid/data_control.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

namespace platform {

class RecordsetModel;

// A grid bound to a data control: one line per row of the control's recordset, one column per field
// declared with addColumn(), column headers hidden, record selectors at the left (the current row
// marked). The author edits cells in place; an edited cell is kept as the row's pending edit and the
// row is written to the recordset when the author leaves the row (or when the control moves by zero
// rows). A write the database refuses is shown (number and description) and the row keeps what the
// database holds.
//
// With allowAddNew() a blank line under the rows takes a new row; with allowDelete() the Delete key
// deletes the current row; without allowUpdate() nothing is edited. Key fields the engine numbers
// are never edited.
//
// Events, as signals connected directly: beforeColEdit() before a cell enters editing,
// beforeColUpdate() before an edited cell is stored (currentText() holds the new text; a handler may
// write the old value back with setCurrentText() and set *cancel, which stores nothing), and
// rowColChange() after the current row or column changed, also when code moved the recordset.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataControl *control);
    DataControl *dataSource() const { return m_control; }

    // Declares the next column: the field it shows, a caption (kept, not shown) and its width.
    void addColumn(const QString &field, const QString &caption, int widthTwips);
    // Makes a column at least as wide as its widest value, so that no value of it is cut short; the
    // last column gives up the width the column gains (down to its own widest value), so that a row
    // keeps the width it was laid out with.
    void setColumnFitsValues(int column);
    int columnCount() const { return int(m_fields.size()); }
    QString columnField(int column) const;

    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowUpdate(bool allow) { m_allowUpdate = allow; }
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowDelete(bool allow) { m_allowDelete = allow; }
    bool allowDelete() const { return m_allowDelete; }
    void setBackColor(const QColor &colour);

    // The value of a column in the current row, the pending edit included; null without a row.
    QVariant columnValue(int column) const;
    // The text of the current cell: while beforeColUpdate() runs, the new text.
    QString currentText() const;
    void setCurrentText(const QString &text);

    // The current row (its place among the recordset's rows; the blank line counts after them) and
    // column, or -1.
    int currentRowIndex() const;
    int currentColumnIndex() const;
    // Makes a cell current as a click does.
    void selectCell(int row, int column);
    // Whether the current row holds an edit not written yet.
    bool hasPendingEdit() const { return m_pendingRow >= 0; }

    // Reads the rows of the data control's recordset again.
    void rebind();

    // Writes the pending edit of the current row, committing a cell being typed into first.
    std::optional<DbError> writePendingEdit();

signals:
    void beforeColEdit(int colIndex, bool *cancel);
    void beforeColUpdate(int colIndex, const QVariant &oldValue, bool *cancel);
    void rowColChange(int lastRow, int lastCol);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class RecordsetModel;
    friend class GridDelegate;

    bool startingEdit(int column);
    void commitCell(int row, int column, const QString &text);
    QVariant storedValue(int row, int column) const;
    QVariant shownValue(int row, int column) const;
    bool isEditable(int row, int column) const;
    void discardPending();
    void syncToRecordset(bool rowsReplaced, bool fromControl = false);
    void applyColumnWidths();
    int widestValue(int column) const;
    void rememberPlace();
    void deleteCurrentRow();

    QPointer<DataControl> m_control;
    RecordsetModel *m_model = nullptr;
    std::vector<QString> m_fields;
    std::vector<QString> m_captions;
    std::vector<int> m_widths;
    std::vector<int> m_fittedColumns;
    bool m_allowAddNew = false;
    bool m_allowUpdate = true;
    bool m_allowDelete = false;

    // The pending edit: its row, the bookmark of that row (or -1 for the blank line) and the values.
    int m_pendingRow = -1;
    int m_pendingBookmark = -1;
    std::map<int, QVariant> m_pending;

    // While beforeColUpdate() runs: the text being stored.
    std::optional<QString> m_editText;
    QPointer<QWidget> m_openEditor;
    bool m_syncing = false;
    int m_lastRow = -1;
    int m_lastColumn = -1;
    // A row or column change that code made, told once the control has raised reposition().
    std::optional<std::pair<int, int>> m_deferredChange;
};

} // namespace platform
