#include "platform/database/recordset.h"

#include "platform/database/database.h"
#include "platform/database/detail/sqlite_support.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

using detail::Connection;

struct Recordset::Data
{
    struct Row
    {
        std::vector<QVariant> values;
        bool deleted = false;
    };

    std::weak_ptr<Connection> connection;
    RecordsetType type = RecordsetType::Snapshot;
    bool open = true;
    QStringList names; // the result's column names
    QStringList origins; // the table column behind each result column; empty for an expression
    QString table; // the one table an updatable recordset writes
    bool updatable = false;
    std::vector<int> keyColumns; // result columns holding the table's key, in key order
    int autonumberColumn = -1;
    std::vector<Row> rows;
    int position = 0; // -1 before the first row, rows.size() after the last
    int liveRows = 0;
    EditMode editMode = EditMode::None;
    std::vector<QVariant> buffer;
    std::vector<bool> changed;
    int positionBeforeAdd = 0;
    int lastModified = -1;
    // Columns read from the table only when asked for (true for each such column), and the one row
    // whose deferred values are kept.
    std::vector<bool> deferred;
    bool anyDeferred = false;
    int cachedRow = -1;
    std::vector<QVariant> cachedValues;
    std::vector<bool> cached;

    int size() const { return int(rows.size()); }
    bool onRow() const { return position >= 0 && position < size(); }
    int column(const QString &field) const
    {
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    void endEdit()
    {
        editMode = EditMode::None;
        buffer.clear();
        changed.clear();
    }
    bool isDeferred(int column) const { return anyDeferred && deferred[size_t(column)]; }
    // The value of a deferred column in the current row, from the table (or the kept row).
    QVariant readDeferred(int column, DbError *error);
    void forgetCache()
    {
        cachedRow = -1;
        cachedValues.clear();
        cached.clear();
    }
};

namespace {

QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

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

    std::vector<std::vector<QVariant>> info;
    if (collectRows(connection, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"),
            { candidate }, 3, info))
        return;
    std::vector<std::pair<int, QString>> keys; // (position in key, column)
    QString keyType;
    for (const auto &row : info) {
        if (row[2].toInt() > 0) {
            keys.emplace_back(row[2].toInt(), row[0].toString());
            keyType = row[1].toString();
        }
    }
    if (keys.empty())
        return;
    std::sort(keys.begin(), keys.end());
    keyColumns.clear();
    for (const auto &key : keys) {
        int found = -1;
        for (int i = 0; i < origins.size() && found < 0; ++i) {
            if (origins.at(i).compare(key.second, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            return;
        keyColumns.push_back(found);
    }
    // A single INTEGER key is the row id: an autonumber.
    autonumberColumn = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0
        ? keyColumns.front()
        : -1;
    table = candidate;
    updatable = true;
}

} // namespace

std::optional<Recordset> Database::openRecordset(
    const QString &sql, const QVariantList &parameters, RecordsetType type, DbError *error)
{
    return openRecordsetDeferring(sql, parameters, {}, type, error);
}

std::optional<Recordset> Database::openRecordsetDeferring(const QString &sql, const QVariantList &parameters,
    const QStringList &deferredColumns, RecordsetType type, DbError *error)
{
    const auto fail = [&](DbError failure) -> std::optional<Recordset> {
        if (error)
            *error = std::move(failure);
        return std::nullopt;
    };
    Connection &connection = *m_connection;
    detail::Statement statement;
    if (auto failure = detail::prepare(connection, sql, parameters, statement))
        return fail(*failure);
    if (!statement || sqlite3_column_count(statement.get()) == 0)
        return fail(makeDbError(dberr::Generic, QStringLiteral("η εντολή δεν επιστρέφει εγγραφές")));

    auto data = std::make_unique<Recordset::Data>();
    data->connection = m_connection;
    data->type = type;
    const int columns = sqlite3_column_count(statement.get());
    QStringList tables;
    for (int i = 0; i < columns; ++i) {
        data->names << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
        const char *table = sqlite3_column_table_name(statement.get(), i);
        const char *origin = sqlite3_column_origin_name(statement.get(), i);
        const char *database = sqlite3_column_database_name(statement.get(), i);
        const bool fromMain = database && std::strcmp(database, "main") == 0;
        tables << (fromMain && table ? QString::fromUtf8(table) : QString());
        data->origins << (fromMain && origin ? QString::fromUtf8(origin) : QString());
    }
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Recordset::Data::Row row;
        row.values.resize(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.values[size_t(i)] = detail::columnValue(statement.get(), i);
        data->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return fail(detail::translateError(connection.handle, sqlite3_extended_errcode(connection.handle),
            detail::StatementInfo::of(sql), connection.name));
    statement.reset(nullptr);

    data->liveRows = data->size();
    data->position = 0;
    // Makes the deferred columns further fields of the recordset: each must be a column of its table.
    const auto addDeferredColumns = [](Connection &connection, Recordset::Data &data,
                                        const QStringList &columns) -> std::optional<DbError> {
        std::vector<std::vector<QVariant>> info;
        if (auto failure = collectRows(
                connection, QStringLiteral("SELECT name FROM pragma_table_info(?)"), { data.table }, 1, info))
            return failure;
        data.deferred.assign(size_t(data.names.size()), false);
        for (const QString &column : columns) {
            QString name;
            for (const auto &row : info) {
                if (row[0].toString().compare(column, Qt::CaseInsensitive) == 0)
                    name = row[0].toString();
            }
            if (name.isEmpty() || data.column(column) >= 0)
                return makeDbError(dberr::ItemNotFound, column);
            data.names << column;
            data.origins << name;
            data.deferred.push_back(true);
        }
        for (auto &row : data.rows)
            row.values.resize(size_t(data.names.size()));
        data.anyDeferred = true;
        return std::nullopt;
    };
    const bool mayWrite = type == RecordsetType::Dynaset && !connection.readOnly;
    if (mayWrite || !deferredColumns.isEmpty()) {
        bool found = false;
        findWritableTable(
            connection, data->origins, tables, data->table, data->keyColumns, data->autonumberColumn, found);
        data->updatable = found && mayWrite;
        if (!deferredColumns.isEmpty()) {
            if (!found)
                return fail(makeDbError(dberr::ReadOnly));
            if (auto failure = addDeferredColumns(connection, *data, deferredColumns))
                return fail(*failure);
        }
    }
    return Recordset(std::move(data));
}

QVariant Recordset::Data::readDeferred(int column, DbError *error)
{
    const auto fail = [&](DbError failure) {
        if (error)
            *error = std::move(failure);
        return QVariant();
    };
    if (cachedRow != position) {
        forgetCache();
        cachedRow = position;
        cachedValues.assign(size_t(names.size()), QVariant());
        cached.assign(size_t(names.size()), false);
    }
    if (cached[size_t(column)])
        return cachedValues[size_t(column)];
    std::shared_ptr<Connection> handle;
    if (auto failure = connectionFor(connection, handle))
        return fail(*failure);
    QStringList keyTests;
    QVariantList key;
    for (int keyColumn : keyColumns) {
        keyTests << quoted(origins.at(keyColumn)) + QStringLiteral(" = ?");
        key << rows[size_t(position)].values[size_t(keyColumn)];
    }
    std::vector<std::vector<QVariant>> result;
    const QString sql
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
              .arg(quoted(origins.at(column)), quoted(table), keyTests.join(QLatin1String(" AND ")));
    if (auto failure = collectRows(*handle, sql, key, 1, result))
        return fail(*failure);
    if (result.empty())
        return fail(makeDbError(dberr::RecordDeleted));
    cachedValues[size_t(column)] = result.front().front();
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

void Recordset::close()
{
    if (!d)
        return;
    d->open = false;
    d->rows.clear();
    d->forgetCache();
    d->liveRows = 0;
    d->position = 0;
    d->endEdit();
}

RecordsetType Recordset::type() const
{
    return d->type;
}

bool Recordset::isUpdatable() const
{
    return d->updatable && d->open;
}

bool Recordset::bof() const
{
    return d->position < 0 || (d->position >= d->size() && d->liveRows == 0);
}

bool Recordset::eof() const
{
    return d->position >= d->size() || (d->position < 0 && d->liveRows == 0);
}

int Recordset::recordCount() const
{
    return d->liveRows;
}

std::optional<DbError> Recordset::moveFirst()
{
    d->endEdit();
    for (int i = 0; i < d->size(); ++i) {
        if (!d->rows[size_t(i)].deleted) {
            d->position = i;
            return std::nullopt;
        }
    }
    return makeDbError(dberr::NoCurrentRecord);
}

std::optional<DbError> Recordset::moveLast()
{
    d->endEdit();
    for (int i = d->size() - 1; i >= 0; --i) {
        if (!d->rows[size_t(i)].deleted) {
            d->position = i;
            return std::nullopt;
        }
    }
    return makeDbError(dberr::NoCurrentRecord);
}

std::optional<DbError> Recordset::moveNext()
{
    if (eof())
        return makeDbError(dberr::NoCurrentRecord);
    d->endEdit();
    int i = d->position + 1;
    while (i < d->size() && d->rows[size_t(i)].deleted)
        ++i;
    d->position = i;
    return std::nullopt;
}

std::optional<DbError> Recordset::movePrevious()
{
    if (bof())
        return makeDbError(dberr::NoCurrentRecord);
    d->endEdit();
    int i = d->position - 1;
    while (i >= 0 && d->rows[size_t(i)].deleted)
        --i;
    d->position = i;
    return std::nullopt;
}

QStringList Recordset::fieldNames() const
{
    return d->names;
}

bool Recordset::hasField(const QString &field) const
{
    return d->column(field) >= 0;
}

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
        const Data::Row &row = d->rows[size_t(d->position)];
        if (row.deleted)
            return fail(makeDbError(dberr::RecordDeleted));
        if (!d->isDeferred(column))
            return row.values[size_t(column)];
    }
    return d->readDeferred(column, error);
}

std::optional<DbError> Recordset::setValue(const QString &field, const QVariant &value)
{
    const int column = d->column(field);
    if (column < 0)
        return makeDbError(dberr::ItemNotFound, field);
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (d->editMode == EditMode::None)
        return makeDbError(dberr::UpdateWithoutEdit);
    if (d->origins.at(column).isEmpty() || column == d->autonumberColumn)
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
    if (auto error = connectionFor(d->connection, connection))
        return error;

    QVariant key;
    if (d->autonumberColumn >= 0) {
        // The engine numbers a row when it is stored; the programs need the number as soon as the row
        // is started, so the number it will give is taken now and stored with the row.
        std::vector<std::vector<QVariant>> result;
        const QString keyColumn = quoted(d->origins.at(d->autonumberColumn));
        QString sql = QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(keyColumn, quoted(d->table));
        if (auto error = collectRows(*connection, sql, {}, 1, result))
            return error;
        qint64 next = result.at(0).at(0).toLongLong();
        result.clear();
        if (!collectRows(*connection,
                QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), { d->table },
                1, result)
            && !result.empty())
            next = std::max(next, result.at(0).at(0).toLongLong());
        key = next + 1;
    }
    d->endEdit();
    d->editMode = EditMode::AddNew;
    d->buffer.assign(size_t(d->names.size()), QVariant());
    d->changed.assign(size_t(d->names.size()), false);
    if (d->autonumberColumn >= 0)
        d->buffer[size_t(d->autonumberColumn)] = key;
    d->positionBeforeAdd = d->position;
    return std::nullopt;
}

std::optional<DbError> Recordset::edit()
{
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (!d->onRow())
        return makeDbError(dberr::NoCurrentRecord);
    if (d->rows[size_t(d->position)].deleted)
        return makeDbError(dberr::RecordDeleted);
    d->endEdit();
    d->editMode = EditMode::Edit;
    d->buffer = d->rows[size_t(d->position)].values;
    d->changed.assign(size_t(d->names.size()), false);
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
std::optional<DbError> readBack(Connection &connection, const QString &table, const QStringList &origins,
    const std::vector<bool> &deferred, const QString &where, const QVariantList &parameters,
    std::vector<QVariant> &row)
{
    QStringList columns;
    for (int i = 0; i < origins.size(); ++i) {
        const bool skipped = origins.at(i).isEmpty() || (!deferred.empty() && deferred[size_t(i)]);
        columns << (skipped ? QStringLiteral("NULL") : quoted(origins.at(i)));
    }
    std::vector<std::vector<QVariant>> result;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(columns.join(QLatin1String(", ")), quoted(table), where);
    if (auto error = collectRows(connection, sql, parameters, int(origins.size()), result))
        return error;
    if (result.empty())
        return makeDbError(dberr::RecordDeleted);
    row = std::move(result.front());
    return std::nullopt;
}

} // namespace

std::optional<DbError> Recordset::update()
{
    if (d->editMode == EditMode::None)
        return makeDbError(dberr::UpdateWithoutEdit);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->connection, connection))
        return error;

    QStringList assigned;
    QVariantList values;
    for (int i = 0; i < d->names.size(); ++i) {
        const bool isKey = i == d->autonumberColumn && d->editMode == EditMode::AddNew;
        if (d->changed[size_t(i)] || isKey) {
            assigned << quoted(d->origins.at(i));
            values << d->buffer[size_t(i)];
        }
    }

    if (d->editMode == EditMode::AddNew) {
        QString sql;
        if (assigned.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(d->table));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < assigned.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(d->table), assigned.join(QLatin1String(", ")),
                          marks.join(QLatin1String(", ")));
        }
        detail::Statement statement;
        if (auto error = detail::prepare(*connection, sql, values, statement))
            return error;
        if (auto error = detail::runToEnd(*connection, statement, sql))
            return error;
        Data::Row row;
        if (auto error = readBack(*connection, d->table, d->origins, d->deferred, QStringLiteral("rowid = ?"),
                { qlonglong(sqlite3_last_insert_rowid(connection->handle)) }, row.values))
            return error;
        const bool atEnd = d->positionBeforeAdd >= d->size();
        d->rows.push_back(std::move(row));
        ++d->liveRows;
        d->lastModified = d->size() - 1;
        d->position = atEnd ? d->size() : d->positionBeforeAdd;
        d->endEdit();
        return std::nullopt;
    }

    Data::Row &current = d->rows[size_t(d->position)];
    QStringList keyTests;
    QVariantList oldKey;
    QVariantList newKey;
    for (int column : d->keyColumns) {
        keyTests << quoted(d->origins.at(column)) + QStringLiteral(" = ?");
        oldKey << current.values[size_t(column)];
        newKey << d->buffer[size_t(column)];
    }
    const QString where = keyTests.join(QLatin1String(" AND "));
    if (!assigned.isEmpty()) {
        QStringList sets;
        for (const QString &column : assigned)
            sets << column + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(quoted(d->table), sets.join(QLatin1String(", ")), where);
        detail::Statement statement;
        if (auto error = detail::prepare(*connection, sql, values + oldKey, statement))
            return error;
        if (auto error = detail::runToEnd(*connection, statement, sql))
            return error;
    }
    std::vector<QVariant> fresh;
    if (auto error = readBack(*connection, d->table, d->origins, d->deferred, where, newKey, fresh))
        return error;
    current.values = std::move(fresh);
    if (d->cachedRow == d->position)
        d->forgetCache();
    d->lastModified = d->position;
    d->endEdit();
    return std::nullopt;
}

std::optional<DbError> Recordset::remove()
{
    if (!isUpdatable())
        return makeDbError(dberr::ReadOnly);
    if (!d->onRow())
        return makeDbError(dberr::NoCurrentRecord);
    Data::Row &current = d->rows[size_t(d->position)];
    if (current.deleted)
        return makeDbError(dberr::RecordDeleted);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->connection, connection))
        return error;
    d->endEdit();
    QStringList keyTests;
    QVariantList key;
    for (int column : d->keyColumns) {
        keyTests << quoted(d->origins.at(column)) + QStringLiteral(" = ?");
        key << current.values[size_t(column)];
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(quoted(d->table), keyTests.join(QLatin1String(" AND ")));
    detail::Statement statement;
    if (auto error = detail::prepare(*connection, sql, key, statement))
        return error;
    if (auto error = detail::runToEnd(*connection, statement, sql))
        return error;
    current.deleted = true;
    --d->liveRows;
    if (d->cachedRow == d->position)
        d->forgetCache();
    return std::nullopt;
}

int Recordset::absolutePosition() const
{
    if (!d->onRow() || d->rows[size_t(d->position)].deleted)
        return -1;
    int place = 0;
    for (int i = 0; i < d->position; ++i) {
        if (!d->rows[size_t(i)].deleted)
            ++place;
    }
    return place;
}

int Recordset::bookmark() const
{
    return d->onRow() ? d->position : -1;
}

std::optional<DbError> Recordset::setBookmark(int bookmark)
{
    if (bookmark < 0 || bookmark >= d->size() || d->rows[size_t(bookmark)].deleted)
        return makeDbError(dberr::InvalidBookmark);
    d->endEdit();
    d->position = bookmark;
    return std::nullopt;
}

int Recordset::lastModified() const
{
    return d->lastModified;
}

std::optional<DbError> Recordset::refreshRow(int bookmark)
{
    if (bookmark < 0 || bookmark >= d->size())
        return makeDbError(dberr::InvalidBookmark);
    if (d->table.isEmpty() || d->keyColumns.empty())
        return makeDbError(dberr::ReadOnly);
    std::shared_ptr<Connection> connection;
    if (auto error = connectionFor(d->connection, connection))
        return error;
    Data::Row &row = d->rows[size_t(bookmark)];
    QStringList keyTests;
    QVariantList key;
    for (int column : d->keyColumns) {
        keyTests << quoted(d->origins.at(column)) + QStringLiteral(" = ?");
        key << row.values[size_t(column)];
    }
    if (d->editMode != EditMode::None && d->position == bookmark)
        d->endEdit();
    if (d->cachedRow == bookmark)
        d->forgetCache();
    std::vector<QVariant> fresh;
    const auto error = readBack(
        *connection, d->table, d->origins, d->deferred, keyTests.join(QLatin1String(" AND ")), key, fresh);
    if (error && error->number == dberr::RecordDeleted) {
        if (!row.deleted) {
            row.deleted = true;
            --d->liveRows;
        }
        return std::nullopt;
    }
    if (error)
        return error;
    row.values = std::move(fresh);
    if (row.deleted) {
        row.deleted = false;
        ++d->liveRows;
    }
    return std::nullopt;
}

} // namespace platform
