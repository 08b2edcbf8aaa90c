/*
 * Runs a query through SQLite, loads its rows into memory and lets callers move over them, search
 * them and write changes back one row at a time. Opening goes through readQuery(), which also
 * finds the table and key needed for writing; requery() takes the same path into a new set of
 * rows. addNew() or edit() starts a buffer, setValue() fills it, and update() sends it as SQL and
 * reads the stored row back. Clones share the rows but have their own position and edit. Deleted
 * rows are only marked, so a row's index stays valid as its bookmark until requery().
 */
#include "platform/database/recordset.h"

#include "platform/database/database.h"
#include "platform/database/detail/sqlite_support.h"
#include "platform/database/greek_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

using detail::Connection;

// What a recordset and its clones share: the query, the columns and the rows.
struct Recordset::Rows
{
    // A row is addressed by its index for as long as these Rows exist. Removing it from the vector
    // would shift the later ones and break the positions and bookmarks held by every clone, so a
    // deletion only sets the flag.
    struct Row
    {
        std::vector<QVariant> values;
        bool deleted = false;
    };

    // Held weakly, so an open recordset does not keep its connection alive; connectionFor() checks
    // it before each use.
    std::weak_ptr<Connection> connection;
    RecordsetType type = RecordsetType::Snapshot;
    QString sql;
    QVariantList parameters;
    QStringList names; // the result's column names
    // Runs parallel to `names`, and the deferred columns are appended to both. An empty entry also
    // marks a field that setValue() refuses.
    QStringList origins; // the table column behind each result column; empty for an expression
    // Stays empty unless the table's whole key was found in the result; refreshRow() relies on
    // that.
    QString table; // the one table an updatable recordset writes
    bool updatable = false;
    std::vector<int> keyColumns; // result columns holding the table's key, in key order
    int autonumberColumn = -1;
    std::vector<Row> rows;
    // Must always equal the number of rows whose deleted flag is off, so the flag is changed only
    // through rowDeleted() and rowRestored(), and rows are added through rowAdded().
    int liveRows = 0;
    // Columns read from the table only when asked for (true for each such column), as opened.
    QStringList deferredColumns;
    std::vector<bool> deferred; // empty when none is
    // The rows not deleted, in order: built again when first needed after a row is added or deleted.
    mutable std::vector<int> live;
    // Mutable because the index is a cache filled inside a const method; rebuilding it does not
    // change what the recordset holds.
    mutable bool liveStale = true;

    int size() const { return int(rows.size()); }
    int column(const QString &field) const
    {
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // Maps a position among the live rows to an index in `rows`. With four rows and row 1 deleted
    // it gives {0, 2, 3}. The reference shows new contents after the next rebuild, so it should
    // not be kept across an addition or deletion.
    const std::vector<int> &liveIndex() const
    {
        if (liveStale) {
            live.clear();
            live.reserve(size_t(liveRows));
            for (int i = 0; i < size(); ++i) {
                if (!rows[size_t(i)].deleted)
                    live.push_back(i);
            }
            liveStale = false;
        }
        return live;
    }
    void rowAdded(Row row)
    {
        rows.push_back(std::move(row));
        ++liveRows;
        liveStale = true;
    }
    // The row must not be deleted already, or liveRows would be lowered twice for one row; the
    // callers test the flag first.
    void rowDeleted(int index)
    {
        rows[size_t(index)].deleted = true;
        --liveRows;
        liveStale = true;
    }
    // The counterpart of rowDeleted(), for a row that is marked deleted but was found in the table
    // again.
    void rowRestored(int index)
    {
        rows[size_t(index)].deleted = false;
        ++liveRows;
        liveStale = true;
    }
    // The vector is empty when nothing is deferred, so that case has to be tested before indexing.
    bool isDeferred(int column) const { return !deferred.empty() && deferred[size_t(column)]; }
};

// One recordset's own state over the shared rows.
struct Recordset::Data
{
    using Row = Rows::Row;

    std::shared_ptr<Rows> shared;
    bool open = true;
    // May also rest on a row marked deleted, as it does after remove(); reading then reports
    // RecordDeleted until the caller moves.
    int position = 0; // -1 before the first row, rows.size() after the last
    EditMode editMode = EditMode::None;
    // Holds one value per column during an edit and is empty otherwise, so it may be indexed only
    // while editMode is not None.
    std::vector<QVariant> buffer;
    // Parallel to `buffer`: true for each field set since the edit began. update() writes just
    // these, plus the autonumber of a new row.
    std::vector<bool> changed;
    int positionBeforeAdd = 0;
    // A row index usable as a bookmark, or -1 when this recordset has stored nothing since it was
    // opened or requeried.
    int lastModified = -1;
    bool noMatch = false;
    // The one row whose deferred values are kept, and those values.
    int cachedRow = -1;
    // Indexed by column like a row's values; `cached` tells which entries have been read, since a
    // value that was read may itself be null.
    std::vector<QVariant> cachedValues;
    std::vector<bool> cached;

    std::vector<Row> &rows() { return shared->rows; }
    const std::vector<Row> &rows() const { return shared->rows; }
    int size() const { return shared->size(); }
    bool onRow() const { return position >= 0 && position < size(); }
    int column(const QString &field) const { return shared->column(field); }
    bool forwardOnly() const { return shared->type == RecordsetType::ForwardOnly; }
    void endEdit()
    {
        editMode = EditMode::None;
        buffer.clear();
        changed.clear();
    }
    bool isDeferred(int column) const { return shared->isDeferred(column); }
    // The value of a deferred column in the current row, from the table (or the kept row).
    QVariant readDeferred(int column, DbError *error);
    // Needed whenever the kept row is written, deleted, refreshed or replaced, because
    // readDeferred() would otherwise go on returning the old values.
    void forgetCache()
    {
        cachedRow = -1;
        cachedValues.clear();
        cached.clear();
    }
};

namespace {

// Makes a name usable as an SQL identifier whatever characters it holds: an inner double quote is
// doubled, so a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The test of a row's key, and the key's values in a row.
QString keyCondition(const Recordset::Rows &shared)
{
    QStringList keyTests;
    for (int column : shared.keyColumns)
        keyTests << quoted(shared.origins.at(column)) + QStringLiteral(" = ?");
    return keyTests.join(QLatin1String(" AND "));
}

// Gives the values in the order of keyColumns, the same order in which keyCondition() writes its
// question marks; the two must stay in step for a composite key to match.
QVariantList keyValues(const Recordset::Rows &shared, const std::vector<QVariant> &values)
{
    QVariantList key;
    for (int column : shared.keyColumns)
        key << values[size_t(column)];
    return key;
}

// Succeeds only when the connection still exists and its handle is open. The caller's shared
// pointer then keeps the connection object alive while it works.
std::optional<DbError> connectionFor(const std::weak_ptr<Connection> &weak, std::shared_ptr<Connection> &out)
{
    out = weak.lock();
    if (!out || !out->handle)
        return makeDbError(dberr::ObjectClosed);
    return std::nullopt;
}

// Runs a query and collects its rows.
std::optional<DbError> collectRows(Connection &connection, const QString &sql, const QVariantList &parameters,
    int columns, std::vector<std::vector<QVariant>> &rows)
{
    // Rows are appended to `rows`, which is not cleared here, and those read before a failure stay
    // in it. `columns` must match the number of columns the query returns.
    detail::Statement statement;
    if (auto error = detail::prepare(connection, sql, parameters, statement))
        return error;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<QVariant> row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row[size_t(i)] = detail::columnValue(statement.get(), i);
        rows.push_back(std::move(row));
    }
    // The loop ends on any code other than a row; only SQLITE_DONE means that the result was read
    // to its end.
    if (rc != SQLITE_DONE)
        return detail::translateError(connection.handle, sqlite3_extended_errcode(connection.handle),
            detail::StatementInfo::of(sql), connection.name);
    return std::nullopt;
}

// Works out whether the recordset can write its rows back: every column that comes from a table
// comes from the same one, and that table's whole key is among them.
void findWritableTable(Connection &connection, QStringList &origins, const QStringList &tables,
    QString &table, std::vector<int> &keyColumns, int &autonumberColumn, bool &updatable)
{
    // `updatable` tells that the one table and its key were found; the caller decides whether the
    // recordset may write.
    updatable = false;
    // The first table named becomes the candidate, and a column from a different one ends the
    // search with `updatable` still false. Expressions have no table and are passed over, so
    // "SELECT id, price * 2 FROM items" still qualifies.
    QString candidate;
    for (const QString &each : tables) {
        if (each.isEmpty())
            continue;
        if (candidate.isEmpty())
            candidate = each;
        else if (each.compare(candidate, Qt::CaseInsensitive) != 0)
            return;
    }
    if (candidate.isEmpty())
        return;
    // Columns of other tables cannot be written through this one.
    for (int i = 0; i < origins.size(); ++i) {
        if (tables.at(i).isEmpty())
            origins[i].clear();
    }

    // A failure here is not reported: the recordset merely counts as one whose table was not
    // found.
    std::vector<std::vector<QVariant>> info;
    if (collectRows(connection, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"),
            { candidate }, 3, info))
        return;
    std::vector<std::pair<int, QString>> keys; // (position in key, column)
    QString keyType;
    for (const auto &row : info) {
        // SQLite gives pk as the column's place in the primary key counted from 1, and 0 for a
        // column outside it.
        if (row[2].toInt() > 0) {
            keys.emplace_back(row[2].toInt(), row[0].toString());
            keyType = row[1].toString();
        }
    }
    if (keys.empty())
        return;
    // The table lists its columns in their declared order, which may differ from the key's;
    // sorting by the first of each pair puts them in key order.
    std::sort(keys.begin(), keys.end());
    keyColumns.clear();
    for (const auto &key : keys) {
        int found = -1;
        for (int i = 0; i < origins.size() && found < 0; ++i) {
            if (origins.at(i).compare(key.second, Qt::CaseInsensitive) == 0)
                found = i;
        }
        // One missing key column is enough to give up, because the remaining ones could match
        // several rows of the table.
        if (found < 0)
            return;
        keyColumns.push_back(found);
    }
    // A single INTEGER key is the row id: an autonumber.
    autonumberColumn = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
        ? keyColumns.front()
        : -1;
    // Set last, so that `table` is filled only when every key column has been located.
    table = candidate;
    updatable = true;
}

} // namespace

namespace {

// Reads the rows of a query into `rows`, with the columns' names and origins; works out whether the
// rows can be written back.
std::optional<DbError> readQuery(const std::shared_ptr<Connection> &connectionPointer, Recordset::Rows &rows);
std::optional<DbError> addDeferredColumns(Connection &connection, Recordset::Rows &rows);

} // namespace

std::optional<Recordset> Database::openRecordset(
    const QString &sql, const QVariantList &parameters, RecordsetType type, DbError *error)
{
    return openRecordsetDeferring(sql, parameters, {}, type, error);
}

// The deferred columns are not part of the query; they become extra fields whose values are
// fetched row by row when asked for. The query must then include the whole key of a single table,
// or opening fails with ReadOnly, even for a recordset that will not write.
std::optional<Recordset> Database::openRecordsetDeferring(const QString &sql, const QVariantList &parameters,
    const QStringList &deferredColumns, RecordsetType type, DbError *error)
{
    auto shared = std::make_shared<Recordset::Rows>();
    shared->type = type;
    shared->sql = sql;
    shared->parameters = parameters;
    shared->deferredColumns = deferredColumns;
    if (auto failure = readQuery(m_connection, *shared)) {
        if (error)
            *error = std::move(*failure);
        return std::nullopt;
    }
    auto data = std::make_unique<Recordset::Data>();
    data->shared = std::move(shared);
    // The first row is current at once. With no rows, position 0 equals the size, so both bof()
    // and eof() are true.
    data->position = 0;
    return Recordset(std::move(data));
}

namespace {

// Expects a Rows with its type, SQL, parameters and deferred columns set. Every caller passes a
// new one and puts it to use only on success, so a failure halfway leaves an existing recordset as
// it was.
std::optional<DbError> readQuery(const std::shared_ptr<Connection> &connectionPointer, Recordset::Rows &rows)
{
    if (!connectionPointer || !connectionPointer->handle)
        return makeDbError(dberr::ObjectClosed);
    Connection &connection = *connectionPointer;
    detail::Statement statement;
    if (auto failure = detail::prepare(connection, rows.sql, rows.parameters, statement))
        return failure;
    // A statement that returns no columns, such as an UPDATE, is refused before it is stepped and
    // therefore changes nothing.
    if (!statement || sqlite3_column_count(statement.get()) == 0)
        return makeDbError(dberr::Generic, QStringLiteral("η εντολή δεν επιστρέφει εγγραφές"));

    rows.connection = connectionPointer;
    rows.names.clear();
    rows.origins.clear();
    rows.rows.clear();
    const int columns = sqlite3_column_count(statement.get());
    QStringList tables;
    for (int i = 0; i < columns; ++i) {
        rows.names << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
        // SQLite reports the underlying table and column even when the query renames them, so
        // "SELECT name AS n" still has the origin name. These functions need SQLite built with
        // column metadata enabled.
        const char *table = sqlite3_column_table_name(statement.get(), i);
        const char *origin = sqlite3_column_origin_name(statement.get(), i);
        const char *database = sqlite3_column_database_name(statement.get(), i);
        // Tables of attached or temporary databases count as no table at all, because the write
        // statements name the table without its database.
        const bool fromMain = database && std::strcmp(database, "main") == 0;
        tables << (fromMain && table ? QString::fromUtf8(table) : QString());
        rows.origins << (fromMain && origin ? QString::fromUtf8(origin) : QString());
    }
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Recordset::Rows::Row row;
        row.values.resize(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.values[size_t(i)] = detail::columnValue(statement.get(), i);
        rows.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return detail::translateError(connection.handle, sqlite3_extended_errcode(connection.handle),
            detail::StatementInfo::of(rows.sql), connection.name);
    // Ends the read of the query before the table's description is queried below.
    statement.reset(nullptr);

    rows.liveRows = rows.size();
    rows.liveStale = true;
    rows.updatable = false;
    rows.deferred.clear();
    // Only a dynaset on a writable connection may write. The table is also looked up for deferred
    // columns, which need its key to be read, so `found` and `updatable` can differ.
    const bool mayWrite = rows.type == RecordsetType::Dynaset && !connection.readOnly;
    if (mayWrite || !rows.deferredColumns.isEmpty()) {
        bool found = false;
        findWritableTable(
            connection, rows.origins, tables, rows.table, rows.keyColumns, rows.autonumberColumn, found);
        rows.updatable = found && mayWrite;
        if (!rows.deferredColumns.isEmpty()) {
            if (!found)
                return makeDbError(dberr::ReadOnly);
            if (auto failure = addDeferredColumns(connection, rows))
                return failure;
        }
    }
    return std::nullopt;
}

// Makes the deferred columns further fields of the recordset: each must be a column of its table.
std::optional<DbError> addDeferredColumns(Connection &connection, Recordset::Rows &rows)
{
    std::vector<std::vector<QVariant>> info;
    if (auto failure = collectRows(
            connection, QStringLiteral("SELECT name FROM pragma_table_info(?)"), { rows.table }, 1, info))
        return failure;
    // The query's own columns come first with false. With id and name queried and photo deferred,
    // the flags become false, false, true, and the indexes already in keyColumns stay correct.
    rows.deferred.assign(size_t(rows.names.size()), false);
    for (const QString &column : rows.deferredColumns) {
        QString name;
        for (const auto &row : info) {
            if (row[0].toString().compare(column, Qt::CaseInsensitive) == 0)
                name = row[0].toString();
        }
        // Looking among the fields also catches a column listed twice, since each accepted one is
        // added to `names` right away.
        if (name.isEmpty() || rows.column(column) >= 0)
            return makeDbError(dberr::ItemNotFound, column);
        // The field keeps the caller's spelling, while the origin takes the table's.
        rows.names << column;
        rows.origins << name;
        rows.deferred.push_back(true);
    }
    // Gives each row a null in the places of the deferred columns, so that a row always has one
    // value per field name.
    for (auto &row : rows.rows)
        row.values.resize(size_t(rows.names.size()));
    return std::nullopt;
}

// Whether a stored value equals the one looked for: numbers by value, text as the Greek collation
// compares it (letter case and accents aside).
bool sameValue(const QVariant &stored, const QVariant &wanted)
{
    // Null equals nothing, not even another null, so a search for null finds no row.
    if (stored.isNull() || wanted.isNull())
        return false;
    const auto isNumber = [](const QVariant &value) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
        }
    };
    // One number is enough to compare by value: a stored 12 equals the text "12.0", as both
    // convert to 12. Text that is no number, such as "abc", fails to convert and counts as
    // different.
    if (isNumber(stored) || isNumber(wanted)) {
        bool storedOk = false;
        bool wantedOk = false;
        const double left = stored.toDouble(&storedOk);
        const double right = wanted.toDouble(&wantedOk);
        return storedOk && wantedOk && left == right;
    }
    return compareGreek(stored.toString(), wanted.toString()) == 0;
}

} // namespace

QVariant Recordset::Data::readDeferred(int column, DbError *error)
{
    const auto fail = [&](DbError failure) {
        if (error)
            *error = std::move(failure);
        return QVariant();
    };
    // Moving to another row drops what was kept, so at most one row's deferred values are in
    // memory for each recordset.
    if (cachedRow != position) {
        forgetCache();
        cachedRow = position;
        cachedValues.assign(size_t(shared->names.size()), QVariant());
        cached.assign(size_t(shared->names.size()), false);
    }
    if (cached[size_t(column)])
        return cachedValues[size_t(column)];
    std::shared_ptr<Connection> handle;
    if (auto failure = connectionFor(shared->connection, handle))
        return fail(*failure);
    std::vector<std::vector<QVariant>> result;
    const QString sql
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
              .arg(quoted(shared->origins.at(column)), quoted(shared->table), keyCondition(*shared));
    // The key comes from the stored row and not from the edit buffer, so the row is still found
    // while an edit is changing its key.
    const QVariantList key = keyValues(*shared, rows()[size_t(position)].values);
    if (auto failure = collectRows(*handle, sql, key, 1, result))
        return fail(*failure);
    if (result.empty())
        return fail(makeDbError(dberr::RecordDeleted));
    cachedValues[size_t(column)] = result.front().front();
    // Set only after a successful read; after a failure the next call asks the table again.
    cached[size_t(column)] = true;
    return cachedValues[size_t(column)];
}

Recordset::Recordset(std::unique_ptr<Data> data)
    : d(std::move(data))
{
}
Recordset::Recordset(Recordset &&other) noexcept = default;
Recordset &Recordset::operator=(Recordset &&other) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::isOpen() const
{
    return d && d->open;
}

// The new empty Rows has no connection and no columns, so later calls find no field or report a
// closed object instead of reaching the old data. An edit in progress is dropped.
void Recordset::close()
{
    if (!d)
        return;
    // The shared rows stay with the clones; this recordset keeps an empty set of its own.
    auto empty = std::make_shared<Rows>();
    empty->type = d->shared->type;
    d->shared = std::move(empty);
    d->open = false;
    d->forgetCache();
    d->position = 0;
    d->endEdit();
}

RecordsetType Recordset::type() const
{
    return d->shared->type;
}

bool Recordset::isUpdatable() const
{
    return d->shared->updatable && d->open;
}

// The second half makes a recordset without live rows report both ends once the position is past
// the last row, which is how callers recognise an empty one.
bool Recordset::bof() const
{
    return d->position < 0 || (d->position >= d->size() && d->shared->liveRows == 0);
}

bool Recordset::eof() const
{
    return d->position >= d->size() || (d->position < 0 && d->shared->liveRows == 0);
}

int Recordset::recordCount() const
{
    return d->shared->liveRows;
}

// Ends any edit even when there is no live row to go to; the position then stays where it was.
std::optional<DbError> Recordset::moveFirst()
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    d->endEdit();
    for (int i = 0; i < d->size(); ++i) {
        if (!d->rows()[size_t(i)].deleted) {
            d->position = i;
            return std::nullopt;
        }
    }
    return makeDbError(dberr::NoCurrentRecord);
}

std::optional<DbError> Recordset::moveLast()
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    d->endEdit();
    for (int i = d->size() - 1; i >= 0; --i) {
        if (!d->rows()[size_t(i)].deleted) {
            d->position = i;
            return std::nullopt;
        }
    }
    return makeDbError(dberr::NoCurrentRecord);
}

// Also allowed for a forward-only recordset. Deleted rows are skipped, and stepping past the last
// row succeeds with eof() true; only a further call fails. With three rows, moving on from row 2
// gives position 3.
std::optional<DbError> Recordset::moveNext()
{
    if (eof())
        return makeDbError(dberr::NoCurrentRecord);
    d->endEdit();
    int i = d->position + 1;
    while (i < d->size() && d->rows()[size_t(i)].deleted)
        ++i;
    d->position = i;
    return std::nullopt;
}

// Mirrors moveNext(): going back from the first live row succeeds and leaves position -1, where
// bof() is true. From past the end it returns to the last live row.
std::optional<DbError> Recordset::movePrevious()
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    if (bof())
        return makeDbError(dberr::NoCurrentRecord);
    d->endEdit();
    int i = d->position - 1;
    while (i >= 0 && d->rows()[size_t(i)].deleted)
        --i;
    d->position = i;
    return std::nullopt;
}

QStringList Recordset::fieldNames() const
{
    return d->shared->names;
}

bool Recordset::isFieldUpdatable(const QString &field) const
{
    const int column = d->column(field);
    return column >= 0 && isUpdatable() && !d->shared->origins.at(column).isEmpty()
        && column != d->shared->autonumberColumn;
}

// During an edit the value comes from the buffer, so callers see what they have set before it is
// stored. Otherwise it comes from the current row, and a deferred field falls through to
// readDeferred() at the end.
QVariant Recordset::value(const QString &field, DbError *error) const
{
    const auto fail = [&](DbError failure) {
        if (error)
            *error = std::move(failure);
        return QVariant();
    };
    const int column = d->column(field);
    if (column < 0)
        return fail(makeDbError(dberr::ItemNotFound, field));
    if (d->editMode != EditMode::None) {
        // An unchanged deferred field of the row being edited is the table's value.
        if (!d->isDeferred(column) || d->changed[size_t(column)] || d->editMode == EditMode::AddNew)
            return d->buffer[size_t(column)];
    } else {
        if (!d->onRow())
            return fail(makeDbError(dberr::NoCurrentRecord));
        const Data::Row &row = d->rows()[size_t(d->position)];
        if (row.deleted)
            return fail(makeDbError(dberr::RecordDeleted));
        if (!d->isDeferred(column))
            return row.values[size_t(column)];
    }
    return d->readDeferred(column, error);
}

// Changes only the buffer; the table and the shared rows stay as they are until update(). The
// autonumber is refused, since addNew() assigns it.
std::optional<DbError> Recordset::setValue(const QString &field, const QVariant &value)
{
    const int column = d->column(field);
    if (column < 0)
        return makeDbError(dberr::ItemNotFound, field);
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (d->editMode == EditMode::None)
        return makeDbError(dberr::UpdateWithoutEdit);
    if (d->shared->origins.at(column).isEmpty() || column == d->shared->autonumberColumn)
        return makeDbError(dberr::FieldNotUpdatable, field);
    d->buffer[size_t(column)] = value;
    d->changed[size_t(column)] = true;
    return std::nullopt;
}

std::optional<DbError> Recordset::addNew()
{
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->shared->connection, connection))
        return error;

    const Rows &shared = *d->shared;
    QVariant key;
    if (shared.autonumberColumn >= 0) {
        // The engine numbers a row when it is stored; the programs need the number as soon as the row
        // is started, so the number it will give is taken now and stored with the row.
        std::vector<std::vector<QVariant>> result;
        const QString keyColumn = quoted(shared.origins.at(shared.autonumberColumn));
        QString sql
            = QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(keyColumn, quoted(shared.table));
        if (auto error = collectRows(*connection, sql, {}, 1, result))
            return error;
        // The larger of the two numbers counts, because an AUTOINCREMENT table does not reuse
        // numbers of deleted rows. With 7 as the highest key and 9 in sqlite_sequence, the new row
        // gets 10; an empty table with no sequence entry starts at 1.
        qint64 next = result.at(0).at(0).toLongLong();
        result.clear();
        // sqlite_sequence exists only once the database has an AUTOINCREMENT table, so a failure
        // here is expected and leaves the highest key as the basis.
        if (!collectRows(*connection,
                QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                { shared.table }, 1, result)
            && !result.empty())
            next = std::max(next, result.at(0).at(0).toLongLong());
        key = next + 1;
    }
    // Done after everything that can fail, so an error above leaves an earlier edit untouched.
    // From here on that edit is discarded.
    d->endEdit();
    d->editMode = EditMode::AddNew;
    d->buffer.assign(size_t(shared.names.size()), QVariant());
    d->changed.assign(size_t(shared.names.size()), false);
    if (shared.autonumberColumn >= 0)
        d->buffer[size_t(shared.autonumberColumn)] = key;
    d->positionBeforeAdd = d->position;
    return std::nullopt;
}

std::optional<DbError> Recordset::edit()
{
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (!d->onRow())
        return makeDbError(dberr::NoCurrentRecord);
    if (d->rows()[size_t(d->position)].deleted)
        return makeDbError(dberr::RecordDeleted);
    d->endEdit();
    d->editMode = EditMode::Edit;
    // Deferred columns are null in this copy; value() reads them from the table until they are
    // set.
    d->buffer = d->rows()[size_t(d->position)].values;
    d->changed.assign(size_t(d->shared->names.size()), false);
    return std::nullopt;
}

void Recordset::cancelUpdate()
{
    if (d->editMode == EditMode::AddNew)
        d->position = d->positionBeforeAdd;
    d->endEdit();
}

EditMode Recordset::editMode() const
{
    return d->editMode;
}

namespace {

// The row as the table now holds it, in the recordset's columns.
std::optional<DbError> readBack(Connection &connection, const Recordset::Rows &shared, const QString &where,
    const QVariantList &parameters, std::vector<QVariant> &row)
{
    QStringList columns;
    // Columns without an origin and deferred ones are selected as NULL, so each value keeps its
    // column's index without the deferred data being read.
    for (int i = 0; i < shared.origins.size(); ++i) {
        const bool skipped = shared.origins.at(i).isEmpty() || shared.isDeferred(i);
        columns << (skipped ? QStringLiteral("NULL") : quoted(shared.origins.at(i)));
    }
    std::vector<std::vector<QVariant>> result;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(columns.join(QLatin1String(", ")), quoted(shared.table), where);
    if (auto error = collectRows(connection, sql, parameters, int(shared.origins.size()), result))
        return error;
    if (result.empty())
        return makeDbError(dberr::RecordDeleted);
    row = std::move(result.front());
    return std::nullopt;
}

} // namespace

// Writes the buffer as an INSERT or an UPDATE and takes the row back from the table, so that
// defaults, converted values and the work of triggers show up in it. When the statement fails, the
// edit stays open with its buffer, and the caller can correct a value and try again or call
// cancelUpdate().
std::optional<DbError> Recordset::update()
{
    if (d->editMode == EditMode::None)
        return makeDbError(dberr::UpdateWithoutEdit);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->shared->connection, connection))
        return error;
    Rows &shared = *d->shared;

    QStringList assigned;
    QVariantList values;
    for (int i = 0; i < shared.names.size(); ++i) {
        // setValue() refuses the autonumber, so its changed flag is never set; it has to be
        // included here for the number promised by addNew() to be the one stored.
        const bool isKey = i == shared.autonumberColumn && d->editMode == EditMode::AddNew;
        if (d->changed[size_t(i)] || isKey) {
            assigned << quoted(shared.origins.at(i));
            values << d->buffer[size_t(i)];
        }
    }

    if (d->editMode == EditMode::AddNew) {
        QString sql;
        // With neither a set field nor an autonumber there is no column list to write, and SQLite
        // needs the DEFAULT VALUES form instead.
        if (assigned.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(shared.table));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < assigned.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(shared.table), assigned.join(QLatin1String(", ")),
                          marks.join(QLatin1String(", ")));
        }
        detail::Statement statement;
        if (auto error = detail::prepare(*connection, sql, values, statement))
            return error;
        if (auto error = detail::runToEnd(*connection, statement, sql))
            return error;
        // The new row is found by its rowid because the table's key may have been filled in by the
        // table itself.
        Data::Row row;
        if (auto error = readBack(*connection, shared, QStringLiteral("rowid = ?"),
                { qlonglong(sqlite3_last_insert_rowid(connection->handle)) }, row.values))
            return error;
        // Must be worked out before the row is added. At the end of three rows the position is 3,
        // which would become the new row's index; it is moved to 4 so that eof() remains true. The
        // new row is reached through lastModified().
        const bool atEnd = d->positionBeforeAdd >= d->size();
        shared.rowAdded(std::move(row));
        d->lastModified = d->size() - 1;
        d->position = atEnd ? d->size() : d->positionBeforeAdd;
        d->endEdit();
        return std::nullopt;
    }

    Data::Row &current = d->rows()[size_t(d->position)];
    const QString where = keyCondition(shared);
    // The old key finds the row to change and the new key finds it afterwards, as the edit may
    // have changed a key column. The same condition text serves both.
    const QVariantList oldKey = keyValues(shared, current.values);
    const QVariantList newKey = keyValues(shared, d->buffer);
    // An edit that set nothing sends no UPDATE but still reads the row back, so it picks up
    // changes made elsewhere and fails if the row is gone.
    if (!assigned.isEmpty()) {
        QStringList sets;
        for (const QString &column : assigned)
            sets << column + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(quoted(shared.table), sets.join(QLatin1String(", ")), where);
        detail::Statement statement;
        // Question marks are filled from left to right, so the values of SET must come before the
        // key of WHERE.
        if (auto error = detail::prepare(*connection, sql, values + oldKey, statement))
            return error;
        if (auto error = detail::runToEnd(*connection, statement, sql))
            return error;
    }
    std::vector<QVariant> fresh;
    if (auto error = readBack(*connection, shared, where, newKey, fresh))
        return error;
    current.values = std::move(fresh);
    if (d->cachedRow == d->position)
        d->forgetCache();
    d->lastModified = d->position;
    d->endEdit();
    return std::nullopt;
}

// The position stays on the deleted row, so a loop that deletes and then calls moveNext() goes on
// with the row that followed.
std::optional<DbError> Recordset::remove()
{
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (!d->onRow())
        return makeDbError(dberr::NoCurrentRecord);
    Data::Row &current = d->rows()[size_t(d->position)];
    if (current.deleted)
        return makeDbError(dberr::RecordDeleted);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->shared->connection, connection))
        return error;
    d->endEdit();
    const QString sql
        = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(d->shared->table), keyCondition(*d->shared));
    detail::Statement statement;
    if (auto error = detail::prepare(*connection, sql, keyValues(*d->shared, current.values), statement))
        return error;
    if (auto error = detail::runToEnd(*connection, statement, sql))
        return error;
    // Marked only after the table has accepted the deletion; a refused DELETE leaves the row live.
    // The shared flag makes the deletion visible to the clones too.
    d->shared->rowDeleted(d->position);
    if (d->cachedRow == d->position)
        d->forgetCache();
    return std::nullopt;
}

// The bookmark is the row's index in the shared rows, so it can be used in a clone as well, but
// not after either of them is requeried.
int Recordset::bookmark() const
{
    return d->onRow() ? d->position : -1;
}

std::optional<DbError> Recordset::setBookmark(int bookmark)
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    if (bookmark < 0 || bookmark >= d->size() || d->rows()[size_t(bookmark)].deleted)
        return makeDbError(dberr::InvalidBookmark);
    d->endEdit();
    d->position = bookmark;
    return std::nullopt;
}

int Recordset::lastModified() const
{
    return d->lastModified;
}

// The clone begins on the same row with no edit, no last modified row and an empty cache. It sees
// rows that the other adds, changes or deletes until one of them is requeried or closed.
Recordset Recordset::clone() const
{
    auto data = std::make_unique<Data>();
    data->shared = d->shared;
    data->open = d->open;
    data->position = d->position;
    return Recordset(std::move(data));
}

// Looks from the first row on, wherever the current one is. Finding nothing is not an error: the
// caller must ask noMatch(), and the position and any edit are left alone.
std::optional<DbError> Recordset::findFirst(const QString &field, const QVariant &value)
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    const int column = d->column(field);
    if (column < 0)
        return makeDbError(dberr::ItemNotFound, field);
    for (int i = 0; i < d->size(); ++i) {
        const Data::Row &row = d->rows()[size_t(i)];
        if (!row.deleted && sameValue(row.values[size_t(column)], value)) {
            d->endEdit();
            d->position = i;
            d->noMatch = false;
            return std::nullopt;
        }
    }
    d->noMatch = true;
    return std::nullopt;
}

bool Recordset::noMatch() const
{
    return d->noMatch;
}

// Counts live rows only, unlike bookmark(). With row 1 of four deleted, the row at index 2 has
// absolute position 1.
int Recordset::absolutePosition() const
{
    if (!d->onRow() || d->rows()[size_t(d->position)].deleted)
        return -1;
    const std::vector<int> &live = d->shared->liveIndex();
    // The live index is in ascending order, so a binary search is enough.
    const auto found = std::lower_bound(live.begin(), live.end(), d->position);
    return found != live.end() && *found == d->position ? int(found - live.begin()) : -1;
}

std::optional<DbError> Recordset::setAbsolutePosition(int position)
{
    if (d->forwardOnly())
        return makeDbError(dberr::InvalidOperation);
    const std::vector<int> &live = d->shared->liveIndex();
    if (position < 0 || position >= int(live.size()))
        return makeDbError(dberr::InvalidArgument);
    d->endEdit();
    d->position = live[size_t(position)];
    return std::nullopt;
}

// Reads a row by its place among the live ones without moving or ending an edit, so it also works
// on a forward-only recordset. It gives the stored values, not those in an edit buffer.
QVariant Recordset::valueAt(int position, const QString &field, DbError *error) const
{
    const auto fail = [&](DbError failure) {
        if (error)
            *error = std::move(failure);
        return QVariant();
    };
    const int column = d->column(field);
    if (column < 0)
        return fail(makeDbError(dberr::ItemNotFound, field));
    const std::vector<int> &live = d->shared->liveIndex();
    if (position < 0 || position >= int(live.size()))
        return fail(makeDbError(dberr::InvalidArgument));
    return d->rows()[size_t(live[size_t(position)])].values[size_t(column)];
}

// Runs the same query with the same parameters into new rows. Clones keep the old ones and share
// nothing with this recordset afterwards, and bookmarks taken earlier no longer refer to its rows.
std::optional<DbError> Recordset::requery()
{
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->shared->connection, connection))
        return error;
    auto fresh = std::make_shared<Rows>();
    fresh->type = d->shared->type;
    fresh->sql = d->shared->sql;
    fresh->parameters = d->shared->parameters;
    fresh->deferredColumns = d->shared->deferredColumns;
    if (auto error = readQuery(connection, *fresh))
        return error;
    // Replaced only once the query has succeeded; after a failure the recordset still has its old
    // rows, position and edit.
    d->shared = std::move(fresh);
    d->forgetCache();
    d->endEdit();
    d->position = 0;
    d->lastModified = -1;
    d->noMatch = false;
    return std::nullopt;
}

// Brings one row up to date with the table by its stored key, without moving. It needs the table
// and key but not the right to write, so a snapshot opened with deferred columns can use it too.
std::optional<DbError> Recordset::refreshRow(int bookmark)
{
    Rows &shared = *d->shared;
    if (bookmark < 0 || bookmark >= d->size())
        return makeDbError(dberr::InvalidBookmark);
    if (shared.table.isEmpty() || shared.keyColumns.empty())
        return makeDbError(dberr::ReadOnly);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(shared.connection, connection))
        return error;
    Data::Row &row = shared.rows[size_t(bookmark)];
    // An edit of this very row is dropped, because its buffer was copied from values that are
    // about to be replaced.
    if (d->editMode != EditMode::None && d->position == bookmark)
        d->endEdit();
    if (d->cachedRow == bookmark)
        d->forgetCache();
    std::vector<QVariant> fresh;
    const auto error
        = readBack(*connection, shared, keyCondition(shared), keyValues(shared, row.values), fresh);
    // A row missing from the table is a normal outcome here: it is marked deleted and the call
    // succeeds, so callers must look at the row to learn of it. The test of the flag keeps
    // liveRows from being lowered twice.
    if (error && error->number == dberr::RecordDeleted) {
        if (!row.deleted)
            shared.rowDeleted(bookmark);
        return std::nullopt;
    }
    if (error)
        return error;
    row.values = std::move(fresh);
    // A row marked deleted can come back when the table holds its key again, for instance after a
    // deletion was rolled back.
    if (row.deleted)
        shared.rowRestored(bookmark);
    return std::nullopt;
}

// Does nothing and succeeds on a recordset that cannot write, so callers need not ask first. On
// success the current row is live and any edit of it has ended.
std::optional<DbError> Recordset::refreshCurrent()
{
    if (!isUpdatable())
        return std::nullopt;
    if (!d->onRow())
        return makeDbError(dberr::NoCurrentRecord);
    if (d->rows()[size_t(d->position)].deleted)
        return makeDbError(dberr::RecordDeleted);
    if (auto error = refreshRow(d->position))
        return error;
    // Tested again because refreshRow() reports success even when it finds the row gone.
    if (d->rows()[size_t(d->position)].deleted)
        return makeDbError(dberr::RecordDeleted);
    return std::nullopt;
}

} // namespace platform
