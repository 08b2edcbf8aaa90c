#pragma once

#include "platform/database/database.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class DataGrid;

// A data control: it opens a database file on a connection of its own, apart from any other the
// program holds, exposes one table as an updatable recordset of all its rows (in the order the engine
// returns them) and keeps a bound grid (DataGrid) on that recordset's current row.
//
//     Data1.setDatabaseName(folder + "/content.sqlite");
//     Data1.setRecordSource("Themes");
//     Data1.refresh();
//
// Code moves the recordset directly and then calls showCurrentRecord(), which brings the grid to
// the recordset's current row. reposition() is emitted after the current row changes (the author's
// move in the grid included), after refresh() and after setRecordset(); recordCount() is current
// when it fires.
class DataControl : public QObject
{
    Q_OBJECT
public:
    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }
    // The table shown: a name the program gives, never typed text.
    void setRecordSource(const QString &table);
    QString recordSource() const { return m_recordSource; }

    // Opens the control's connection (again, when the file changed) and reopens the record source,
    // standing on its first row. A failure leaves the control without a recordset.
    std::optional<DbError> refresh();

    // The control's own connection, open from the first refresh() until close(); null otherwise.
    Database *database() const { return m_database.get(); }
    // The open recordset, or null.
    Recordset *recordset() { return m_recordset ? &*m_recordset : nullptr; }
    // Rebinds the control and its grid to another recordset (usually a clone of the current one),
    // standing where that recordset stands.
    void setRecordset(Recordset recordset);

    // A move by zero rows: writes the bound grid's pending edit of the current row (a cell being
    // typed into included), then reads the current row again from the database. The write's failure,
    // if any, was shown by the grid and is returned.
    std::optional<DbError> moveZero();
    // Reads the current row again into the grid (after a delete or a change written by another
    // statement) and brings the grid to it; reposition() follows when the current row or the number
    // of rows is not what was last shown (code moved the recordset, or deleted a row).
    void showCurrentRecord();

    // Releases the recordset and the connection.
    void close();

signals:
    void reposition();
    // For the bound grid: the rows were replaced (refresh, another recordset, close).
    void rowsReplaced();
    // For the bound grid: the recordset's current row was read again or moved by code, or rows were
    // added or deleted through it.
    void currentRecordChanged();
    // For the bound grid: the change is complete, reposition() included; the grid's own events follow.
    void settled();

private:
    friend class DataGrid;
    void emitReposition();

    // The bound grid's writer of its pending edit.
    std::function<std::optional<DbError>()> m_pendingWriter;

    QString m_databaseName;
    QString m_recordSource;
    std::unique_ptr<Database> m_database;
    std::optional<Recordset> m_recordset;
    // Where the control stood when it last raised reposition().
    int m_shownBookmark = -1;
    int m_shownCount = -1;
};

} // namespace platform
