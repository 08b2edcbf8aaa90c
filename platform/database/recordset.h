#pragma once

#include "platform/database/db_error.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

// The kinds of recordset the programs open: an updatable one over the rows of one table, a read-only
// snapshot, or a read-only pass that only moves forward (the engine's type numbers).
enum class RecordsetType { Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };

enum class EditMode { None, Edit, AddNew };

// The rows of a query, read when it opens, with a current record that moves over them.
//
// Right after opening, the first row is current and recordCount() is the number of rows; an
// empty recordset is at bof() and eof() at once. Moving past either end is refused with 3021.
// A dynaset whose columns come from one table and include that table's key can add, edit and
// delete rows: addNew() (or edit()), setValue() for each field, then update(). An autonumber key
// is known as soon as addNew() starts the row; after update() lastModified() is the new row's
// bookmark. Anything else that writes is refused with 3027. Deferred columns
// (Database::openRecordsetDeferring) are read from the table for the row that asks for them.
//
// A clone shares the rows of the recordset it was made from and has a position of its own: a row
// added, changed or deleted through either is seen by both. A forward-only read moves only with
// moveNext(); every other move is refused with 3219.
class Recordset
{
public:
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;
    ~Recordset();

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    bool isUpdatable() const;

    bool bof() const;
    bool eof() const;
    // The rows not deleted through this recordset.
    int recordCount() const;

    std::optional<DbError> moveFirst();
    std::optional<DbError> moveLast();
    std::optional<DbError> moveNext();
    std::optional<DbError> movePrevious();

    QStringList fieldNames() const;
    // Whether setValue() can write the field: an updatable recordset's field that comes from its
    // table and is not the autonumber key.
    bool isFieldUpdatable(const QString &field) const;
    // The field of the current record (or of the row being edited); a null QVariant for Null.
    // Field names ignore letter case. Fails with 3265 for an unknown field, 3021 without a current
    // record, 3167 on a deleted one.
    QVariant value(const QString &field, DbError *error = nullptr) const;
    // Sets a field of the row being added or edited; a null QVariant stores Null.
    std::optional<DbError> setValue(const QString &field, const QVariant &value);

    std::optional<DbError> addNew();
    std::optional<DbError> edit();
    std::optional<DbError> update();
    void cancelUpdate();
    EditMode editMode() const;
    // Deletes the current record; it stays current, unreadable, until the next move.
    std::optional<DbError> remove();

    // A bookmark names a row of this recordset; -1 when no row is current.
    int bookmark() const;
    std::optional<DbError> setBookmark(int bookmark);
    // The row most recently added or changed, or -1.
    int lastModified() const;

    // Reads the row again from its table. After a transaction that wrote through the recordset was
    // rolled back, this brings the row back to what the table holds; a row that the table no longer
    // holds (one added inside the transaction) counts as deleted.
    std::optional<DbError> refreshRow(int bookmark);

    // A recordset over the same rows, standing on this one's current row.
    Recordset clone() const;

    // Makes the first row whose field equals the value current. Numbers compare by value, text
    // without regard to letter case or accents (as the Greek collation compares). When no row
    // matches, noMatch() is true and the current row stays as it was.
    std::optional<DbError> findFirst(const QString &field, const QVariant &value);
    bool noMatch() const;

    // The current row's place among the rows not deleted, counting from 0; -1 when none is current.
    int absolutePosition() const;
    // Makes the row at that place current; a place outside the rows is refused with 3001.
    std::optional<DbError> setAbsolutePosition(int position);
    // A field of the row at that place, read without moving (for views over the rows).
    QVariant valueAt(int position, const QString &field, DbError *error = nullptr) const;

    // Runs the query again: the rows as the database holds them now, the first one current. Clones
    // made before keep the rows they had.
    std::optional<DbError> requery();
    // Reads the current row again from its table, so that a change written by another statement or
    // connection shows; a row that is gone counts as deleted. Only an updatable recordset re-reads;
    // for the others this does nothing.
    std::optional<DbError> refreshCurrent();

    // The layer's own: the rows a recordset shares with its clones, and its own state over them.
    struct Rows;
    struct Data;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};

} // namespace platform
