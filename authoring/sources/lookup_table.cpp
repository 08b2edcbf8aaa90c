/*
 * Reads and writes one id-and-name table whose table and field names come from the Definition.
 * Those names are put into the SQL text with arg(), since identifiers cannot be bound as
 * parameters, while ids and typed names travel as bound values or through the recordset. Reading
 * and inserting go through recordsets, renaming and deleting through a single statement.
 */
#include "authoring/sources/lookup_table.h"

#include "authoring/shell/admin_engine.h"
#include "platform/database/database.h"

using platform::DbError;

namespace {

// No zero-length text is stored: an empty name goes as Null, which the table refuses.
QVariant storedName(const QString &name)
{
    // QVariant() binds as Null, whereas QVariant(name) with an empty string would be a zero-length
    // text.
    return name.isEmpty() ? QVariant() : QVariant(name);
}

} // namespace

LookupTable::LookupTable(Definition definition)
    : m_definition(std::move(definition))
{
}

std::optional<DbError> LookupTable::rows(std::vector<Row> &rows) const
{
    rows.clear();
    std::optional<DbError> error;
    // The id as second sort key gives rows whose names compare equal a fixed order.
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2 COLLATE GREEK, %1")
            .arg(m_definition.idField, m_definition.nameField, m_definition.table),
        {}, platform::RecordsetType::Snapshot, error);
    if (!records)
        return error;
    for (; !records->eof(); records->moveNext())
        rows.push_back({ records->value(m_definition.idField).toInt(),
            records->value(m_definition.nameField).toString() });
    return std::nullopt;
}

std::optional<DbError> LookupTable::nameExists(const QString &name, qint32 excludedId, bool &exists) const
{
    exists = false;
    std::optional<DbError> error;
    // The excluded id lets a row keep its own name: when row 7 is being renamed, a match in row 7
    // itself is not counted.
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE GREEK AND %1 <> ?")
            .arg(m_definition.idField, m_definition.table, m_definition.nameField),
        { name, excludedId }, platform::RecordsetType::Snapshot, error);
    if (!records)
        return error;
    exists = !records->eof();
    return std::nullopt;
}

std::optional<DbError> LookupTable::insert(const QString &name, qint32 &id) const
{
    std::optional<DbError> error;
    // The condition on the id is there to match no row: the recordset is opened only to append
    // through it, without loading the table.
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NULL")
            .arg(m_definition.idField, m_definition.nameField, m_definition.table),
        {}, platform::RecordsetType::Dynaset, error);
    if (!records)
        return error;
    if (auto refused = records->addNew())
        return refused;
    // The new id is read while the row is still being added, before update() ends the edit. The
    // caller's `id` is set only once update() has succeeded, so a refused insert leaves it
    // untouched.
    const qint32 newId = records->value(m_definition.idField).toInt();
    if (auto refused = records->setValue(m_definition.nameField, storedName(name)))
        return refused;
    if (auto refused = records->update())
        return refused;
    id = newId;
    return std::nullopt;
}

std::optional<DbError> LookupTable::rename(qint32 id, const QString &name) const
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    return db->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(m_definition.table, m_definition.nameField, m_definition.idField),
        { storedName(name), id });
}

std::optional<DbError> LookupTable::remove(qint32 id) const
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    return db->execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_definition.table, m_definition.idField), { id });
}
