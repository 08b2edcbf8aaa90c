/*
 * Shows a recordset in a table view and carries edits back to it. The model keeps only a row count
 * and asks the grid for each value; the grid answers from its pending edit first and from the
 * recordset otherwise. Typed text goes from the delegate to commitCell(), which gathers it under
 * one pending row, and writePendingEdit() later sends that row as a whole. The view and the
 * recordset can both move the current row, so m_syncing stops a move that came from the recordset
 * from being sent back to it.
 */
#include "platform/datagrid/data_grid.h"

#include "platform/datagrid/data_control.h"
#include "platform/files/error_texts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Null becomes empty text, so commitCell() sees no difference between a Null value and a cell left
// empty.
QString shownText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// What was not stored (the row as the author counts them, from 1), why, and the engine's number.
void reportWriteFailure(const QString &what, int row, const DbError &error)
{
    MessageService::show(failureText(what.arg(row + 1), error.number, error.description), MessageButtons::Ok,
        MessageIcon::Critical);
}

} // namespace

// The rows of the bound recordset as the view sees them; the grid supplies every value.
class RecordsetModel : public QAbstractTableModel
{
public:
    explicit RecordsetModel(DataGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    {
    }

    // A valid parent is a cell, and the cells of a table have no children, so the count under one
    // is 0.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->columnCount();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display and edit roles give the same text, so an editor opens with what the cell shows.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return shownText(m_grid->shownValue(index.row(), index.column()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < m_grid->columnCount() ? m_grid->m_captions[size_t(section)] : QString();
        // The record selector: the current row is marked, a row with an unwritten edit by a pencil.
        if (section == m_grid->m_pendingRow)
            return QStringLiteral("\u270E");
        // Reached only when the pencil does not apply: a row that is both current and edited shows
        // the pencil alone.
        return section == m_grid->currentRowIndex() ? QStringLiteral("\u25B6") : QString();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // This flag settles whether the view tries to edit at all; the author's handler is asked
        // later, in createEditor().
        if (m_grid->isEditable(index.row(), index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // A reset makes the view drop its current cell and selection, so syncToRecordset() has to set
    // the current cell again afterwards.
    void resetRows(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void appendRow()
    {
        // The insertion is announced before the count changes, as Qt requires: with 5 rows the new
        // one is announced at index 5, then the count becomes 6. Unlike a reset, this keeps the
        // current cell.
        beginInsertRows({}, m_rows, m_rows);
        ++m_rows;
        endInsertRows();
    }
    void rowChanged(int row)
    {
        // Callers may pass -1 or a row past the end. Without columns the right-hand index below
        // would be invalid.
        if (row < 0 || row >= m_rows || m_grid->columnCount() == 0)
            return;
        emit dataChanged(index(row, 0), index(row, m_grid->columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    // Repaints only the marker, for a row whose values did not change but which gained or lost the
    // arrow or the pencil.
    void selectorChanged(int row)
    {
        if (row >= 0 && row < m_rows)
            emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    DataGrid *m_grid;
    int m_rows = 0;
};

// Cells are edited as text; the grid decides whether an edit starts and what is stored.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(
        QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Without an editor the view does not start editing, which is how a cancelled
        // beforeColEdit() takes effect.
        if (!m_grid->startingEdit(index.column()))
            return nullptr;
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFont(option.font);
        // The grid remembers the editor so that writePendingEdit() can take in text that is still
        // being typed.
        m_grid->m_openEditor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // The text goes to the grid and not through the model's setData(), because the grid has to
        // raise beforeColUpdate() and keep the value pending.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_grid->commitCell(index.row(), index.column(), line->text());
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // The comparison keeps the late removal of an old editor from forgetting a newer one.
        if (m_grid->m_openEditor == editor)
            m_grid->m_openEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    DataGrid *m_grid;
};

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new RecordsetModel(this))
{
    // The model and the delegate have the grid as their parent, so Qt deletes them with it.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Record selectors: a narrow column of markers at the left.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Font height plus 6 pixels: a font 16 pixels high gives rows of 22. changeEvent() repeats the
    // sum when the font changes.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
}

DataGrid::~DataGrid()
{
    // The control's callback captures this grid and would outlive it. m_control is a QPointer, so
    // it is null here if the control was destroyed first.
    if (m_control)
        m_control->m_pendingWriter = nullptr;
}

void DataGrid::setDataSource(DataControl *control)
{
    // The old control reaches the grid in two ways, by signals and by the writer callback, and
    // both have to be cut before another control is taken.
    if (m_control) {
        disconnect(m_control, nullptr, this, nullptr);
        m_control->m_pendingWriter = nullptr;
    }
    m_control = control;
    if (control) {
        // Replaced rows drop the pending edit, while a mere move does not. Both pass fromControl,
        // so their rowColChange() waits for settled().
        connect(control, &DataControl::rowsReplaced, this, [this] { syncToRecordset(true, true); });
        connect(control, &DataControl::currentRecordChanged, this, [this] { syncToRecordset(false, true); });
        connect(control, &DataControl::settled, this, [this] {
            // The slot is emptied before the signal goes out, so a handler that moves the
            // recordset again can leave a new change there.
            if (const auto change = std::exchange(m_deferredChange, std::nullopt))
                emit rowColChange(change->first, change->second);
        });
        // Lets the control have the pending row written without knowing the grid's type.
        control->m_pendingWriter = [this] { return writePendingEdit(); };
    }
    syncToRecordset(true);
}

void DataGrid::addColumn(const QString &field, const QString &caption, int widthTwips)
{
    // Fields, captions and widths share one index, so they grow together. The full sync makes the
    // view read the column count again and drops any pending edit.
    m_fields.push_back(field);
    m_captions.push_back(caption);
    m_widths.push_back(widthTwips);
    syncToRecordset(true);
}

void DataGrid::setColumnFitsValues(int column)
{
    // The column may be named before addColumn() declares it, since applyColumnWidths() passes
    // over indexes that do not exist yet.
    if (column < 0
        || std::find(m_fittedColumns.begin(), m_fittedColumns.end(), column) != m_fittedColumns.end())
        return;
    m_fittedColumns.push_back(column);
    applyColumnWidths();
}

// Asks for the size of the column's cell in each row, the blank line included, so the time taken
// grows with the number of rows.
int DataGrid::widestValue(int column) const
{
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest, sizeHintForIndex(m_model->index(row, column)).width());
    // The grid line is part of the section.
    return widest + (showGrid() ? 1 : 0);
}

void DataGrid::applyColumnWidths()
{
    // The header keeps no section narrower than its minimum.
    std::vector<int> widths;
    for (int column = 0; column < columnCount(); ++column)
        widths.push_back(std::max(
            Geometry::twipsToPixelsX(m_widths[size_t(column)]), horizontalHeader()->minimumSectionSize()));
    // Pixels that fitted columns take beyond their own width. Counting starts from the width
    // already raised to the header's minimum, or pixels the column has anyway would be taken from
    // the last one.
    int gained = 0;
    for (int column : m_fittedColumns) {
        if (column >= columnCount())
            continue;
        const int needed = widestValue(column);
        if (needed > widths[size_t(column)]) {
            gained += needed - widths[size_t(column)];
            widths[size_t(column)] = needed;
        }
    }
    // With widths 100, 80 and 200 and column 1 needing 110, gained is 30 and the last column drops
    // to 170. If its widest value needs 185 it stops at 185; if it was already narrower than its
    // widest value it stays as it is. A last column that is itself fitted gives up nothing.
    const int last = columnCount() - 1;
    if (gained > 0 && last >= 0
        && std::find(m_fittedColumns.begin(), m_fittedColumns.end(), last) == m_fittedColumns.end())
        widths[size_t(last)]
            = std::max(widths[size_t(last)] - gained, std::min(widths[size_t(last)], widestValue(last)));
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, widths[size_t(column)]);
}

QString DataGrid::columnField(int column) const
{
    return column >= 0 && column < columnCount() ? m_fields[size_t(column)] : QString();
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    m_allowAddNew = allow;
    // The rows are not replaced, so a pending edit is kept even when the changed line count resets
    // the model.
    syncToRecordset(false);
}

void DataGrid::setBackColor(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

QVariant DataGrid::storedValue(int row, int column) const
{
    if (!m_control || !m_control->recordset() || column < 0 || column >= columnCount())
        return {};
    Recordset *records = m_control->recordset();
    // The blank line has the index recordCount(), so its cells give null here.
    if (row < 0 || row >= records->recordCount())
        return {};
    return records->valueAt(row, m_fields[size_t(column)]);
}

QVariant DataGrid::shownValue(int row, int column) const
{
    // Only edited columns are in the map; the others of the same row still come from the
    // recordset. A pending Null is found as well, so an emptied cell does not show its old value
    // again.
    if (row == m_pendingRow) {
        const auto found = m_pending.find(column);
        if (found != m_pending.end())
            return found->second;
    }
    return storedValue(row, column);
}

bool DataGrid::isEditable(int row, int column) const
{
    if (!m_allowUpdate || !m_control || !m_control->recordset() || column < 0 || column >= columnCount())
        return false;
    Recordset *records = m_control->recordset();
    // A row at or past the count is the blank line, which can be typed into only when adding is
    // allowed.
    if (row >= records->recordCount() && !m_allowAddNew)
        return false;
    return records->isFieldUpdatable(m_fields[size_t(column)]);
}

QVariant DataGrid::columnValue(int column) const
{
    return shownValue(currentRowIndex(), column);
}

QString DataGrid::currentText() const
{
    if (m_editText)
        return *m_editText;
    return shownText(shownValue(currentRowIndex(), currentColumnIndex()));
}

void DataGrid::setCurrentText(const QString &text)
{
    // While beforeColUpdate() runs, only the text being stored is replaced; calling commitCell()
    // from here would raise the event again.
    if (m_editText) {
        m_editText = text;
        return;
    }
    const int row = currentRowIndex();
    const int column = currentColumnIndex();
    // Outside the event the text takes the same way as typed text, so beforeColUpdate() is raised
    // and the value waits as a pending edit.
    if (row >= 0 && column >= 0)
        commitCell(row, column, text);
}

int DataGrid::currentRowIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int DataGrid::currentColumnIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::selectCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    if (!index.isValid())
        return;
    // This leads to currentChanged(), so a pending edit of another row is written and the
    // recordset moves along.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// A pending edit is discarded, not written; a caller that wants to keep it calls
// writePendingEdit() first.
void DataGrid::rebind()
{
    syncToRecordset(true);
}

// The handler answers through a pointer to a local variable, so it has to run before emit returns.
// A queued connection would come too late.
bool DataGrid::startingEdit(int column)
{
    bool cancel = false;
    emit beforeColEdit(column, &cancel);
    return !cancel;
}

void DataGrid::commitCell(int row, int column, const QString &text)
{
    if (!m_control || !m_control->recordset())
        return;
    // The shown value counts as the old one, so a second edit of a cell reports the first edit's
    // text and not the stored value.
    const QVariant old = shownValue(row, column);
    m_editText = text;
    bool cancel = false;
    emit beforeColUpdate(column, old, &cancel);
    // Read back from the member because a handler may have replaced the text with
    // setCurrentText().
    const QString stored = *m_editText;
    m_editText.reset();
    if (cancel || stored == shownText(old)) {
        m_model->rowChanged(row);
        return;
    }
    // Only one row can be pending. The write clears it whether it succeeds or fails, so the new
    // row can take its place below.
    if (m_pendingRow >= 0 && m_pendingRow != row)
        writePendingEdit();
    Recordset *records = m_control->recordset();
    if (m_pendingRow != row) {
        m_pendingRow = row;
        // -1 stays in place for the blank line and later tells writePendingEdit() to add a row
        // instead of editing one.
        m_pendingBookmark = -1;
        if (row < records->recordCount()) {
            // bookmark() speaks of the recordset's current row, so the recordset has to stand on
            // the edited row before it is read.
            if (records->absolutePosition() != row)
                records->setAbsolutePosition(row);
            m_pendingBookmark = records->bookmark();
        }
    }
    // A field never holds a zero-length string: an emptied cell stores Null.
    m_pending[column] = stored.isEmpty() ? QVariant() : QVariant(stored);
    m_model->rowChanged(row);
}

void DataGrid::discardPending()
{
    // Kept aside because the selector can lose its pencil only after m_pendingRow is cleared. The
    // cells are not repainted here; callers that need it do so themselves.
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pendingBookmark = -1;
    m_pending.clear();
    m_model->selectorChanged(row);
}

std::optional<DbError> DataGrid::writePendingEdit()
{
    // Committing the editor runs commitCell(), which may create the pending edit, so this comes
    // before the test for one. The local copy is needed because m_openEditor can be cleared on the
    // way.
    if (m_openEditor) {
        QWidget *editor = m_openEditor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (m_pendingRow < 0)
        return std::nullopt;
    Recordset *records = m_control ? m_control->recordset() : nullptr;
    if (!records) {
        discardPending();
        return std::nullopt;
    }
    const int row = m_pendingRow;
    const bool adding = m_pendingBookmark < 0;
    // The steps run in the order the recordset needs (open a new or existing row, set the values,
    // update), and the first error ends them. An existing row is found by its bookmark, since the
    // recordset may have moved since the edit.
    const auto write = [&]() -> std::optional<DbError> {
        if (adding) {
            if (auto error = records->addNew())
                return error;
        } else {
            if (auto error = records->setBookmark(m_pendingBookmark))
                return error;
            if (auto error = records->edit())
                return error;
        }
        for (const auto &[column, value] : m_pending) {
            if (auto error = records->setValue(m_fields[size_t(column)], value))
                return error;
        }
        if (auto error = records->update())
            return error;
        if (adding)
            records->setBookmark(records->lastModified());
        return std::nullopt;
    };
    const std::optional<DbError> failure = write();
    // Abandons the row that addNew() or edit() opened, so that no half-filled row stays in the
    // recordset's edit state.
    if (failure)
        records->cancelUpdate();
    // Dropped on success and on failure alike, and before the repaint, so a refused row shows the
    // recordset's values again.
    discardPending();
    if (failure) {
        m_model->rowChanged(row);
        reportWriteFailure(QStringLiteral("Η γραμμή %1 δεν αποθηκεύτηκε"), row, *failure);
        return failure;
    }
    // The blank line has become a real row, so another goes under it: 5 rows and the blank line
    // were 6 lines and become 7.
    if (adding)
        m_model->appendRow();
    m_model->rowChanged(row);
    return std::nullopt;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The view commits and closes an editor of the cell left first.
    QTableView::currentChanged(current, previous);
    // During a sync the recordset already stands where it should, and syncToRecordset() reports
    // the change itself.
    if (m_syncing)
        return;
    if (current.row() != previous.row()) {
        // Writing moves the recordset to the pending row, so it has to come before the move to the
        // new one.
        if (m_pendingRow >= 0 && m_pendingRow != current.row())
            writePendingEdit();
        Recordset *records = m_control ? m_control->recordset() : nullptr;
        // The blank line has no record, so the recordset keeps its position when the user enters
        // it.
        if (records && current.row() >= 0 && current.row() < records->recordCount()) {
            records->setAbsolutePosition(current.row());
            // The row as the database holds it now: another statement may have changed it.
            records->refreshCurrent();
            m_model->rowChanged(current.row());
        }
        m_model->selectorChanged(previous.row());
        m_model->selectorChanged(current.row());
        if (m_control)
            m_control->emitReposition();
    }
    // The place being left is copied first and the new one remembered before the signal, so a
    // handler that moves again starts from the right place.
    const int lastRow = m_lastRow;
    const int lastColumn = m_lastColumn;
    rememberPlace();
    emit rowColChange(lastRow, lastColumn);
}

void DataGrid::rememberPlace()
{
    m_lastRow = currentRowIndex();
    m_lastColumn = currentColumnIndex();
}

void DataGrid::syncToRecordset(bool rowsReplaced, bool fromControl)
{
    Recordset *records = m_control ? m_control->recordset() : nullptr;
    // 10 records in an updatable recordset with adding allowed give 11 lines; without a recordset
    // there are none.
    const int rows = records ? records->recordCount() + (m_allowAddNew && records->isUpdatable() ? 1 : 0) : 0;
    // Setting the current cell below calls currentChanged(), which without this flag would write
    // the pending edit and move the recordset in the middle of the sync.
    m_syncing = true;
    if (rowsReplaced || rows != m_model->rowCount()) {
        // The typed text is thrown away, because after the reset the editor's row number may stand
        // for another record.
        if (m_openEditor)
            closeEditor(m_openEditor, QAbstractItemDelegate::RevertModelCache);
        if (rowsReplaced)
            discardPending();
        m_model->resetRows(rows);
    } else if (records) {
        m_model->rowChanged(records->absolutePosition());
    }
    applyColumnWidths();
    const int row = records ? records->absolutePosition() : -1;
    // The user stays in the same column when the row changes. With 4 columns, a remembered -1
    // becomes 0 and a remembered 7 becomes 3.
    const int column = columnCount() == 0 ? -1 : qBound(0, m_lastColumn, columnCount() - 1);
    if (row >= 0 && column >= 0) {
        const QModelIndex index = m_model->index(row, column);
        if (index != currentIndex())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else if (currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
    }
    m_syncing = false;
    m_model->selectorChanged(m_lastRow);
    m_model->selectorChanged(currentRowIndex());
    if (currentRowIndex() != m_lastRow || currentColumnIndex() != m_lastColumn) {
        // Of several changes before one settled(), the first place is kept: moving from row 2 to 3
        // and then to 4 is told as one change away from row 2.
        const std::pair<int, int> last(m_lastRow, m_lastColumn);
        rememberPlace();
        // A change the control made is told after its reposition(), as the author's own moves are.
        if (!fromControl)
            emit rowColChange(last.first, last.second);
        else if (!m_deferredChange)
            m_deferredChange = last;
    }
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The rows are as high as the cells' font needs.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Delete belongs to the text and must not remove the row.
    if (event->key() == Qt::Key_Delete && m_allowDelete && state() != QAbstractItemView::EditingState) {
        deleteCurrentRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The blank line is not a record and cannot be deleted. Deleting index 4 of 5 rows leaves 4 and
// moves to qMin(4, 3) = 3; deleting index 1 stays at 1, where the next row now is.
void DataGrid::deleteCurrentRow()
{
    Recordset *records = m_control ? m_control->recordset() : nullptr;
    const int row = currentRowIndex();
    if (!records || row < 0 || row >= records->recordCount())
        return;
    // The row's unwritten values go with it; kept, they would later be written to a bookmark whose
    // row is gone.
    if (m_pendingRow == row)
        discardPending();
    records->setAbsolutePosition(row);
    if (auto error = records->remove()) {
        reportWriteFailure(QStringLiteral("Η γραμμή %1 δεν διαγράφηκε"), row, *error);
        return;
    }
    // The row that took the deleted one's place, or the one before when it was the last.
    if (records->recordCount() > 0)
        records->setAbsolutePosition(qMin(row, records->recordCount() - 1));
    m_control->showCurrentRecord();
}

} // namespace platform
