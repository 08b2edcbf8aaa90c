/*
 * Holds one connection and one recordset and tells the bound grid about them through signals. When
 * rows are replaced the order is rowsReplaced(), reposition() if there is a recordset, then
 * settled(), which closes the sequence on failure too.
 */
#include "platform/datagrid/data_control.h"

namespace platform {

namespace {

// Doubles inner quotes, so a"b becomes "a""b" and stays a single SQL identifier.
QString quotedName(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

DataControl::DataControl(QObject *parent)
    : QObject(parent)
{
}

DataControl::~DataControl() = default;

void DataControl::setDatabaseName(const QString &path)
{
    // The same path keeps the connection and the recordset as they are.
    if (path == m_databaseName)
        return;
    m_databaseName = path;
    // The next refresh opens the new file.
    m_recordset.reset();
    m_database.reset();
}

void DataControl::setRecordSource(const QString &table)
{
    m_recordSource = table;
}

std::optional<DbError> DataControl::refresh()
{
    // Dropped before anything can fail, so an error never leaves the old rows in place.
    m_recordset.reset();
    DbError error;
    if (!m_database || !m_database->isOpen()) {
        m_database = Database::open(m_databaseName, OpenMode::Shared, &error);
        if (!m_database) {
            emit rowsReplaced();
            emit settled();
            return error;
        }
    }
    m_recordset = m_database->openRecordset(
        QStringLiteral("SELECT * FROM ") + quotedName(m_recordSource), {}, RecordsetType::Dynaset, &error);
    emit rowsReplaced();
    if (m_recordset)
        emitReposition();
    emit settled();
    if (!m_recordset)
        return error;
    return std::nullopt;
}

void DataControl::setRecordset(Recordset recordset)
{
    m_recordset = std::move(recordset);
    emit rowsReplaced();
    emitReposition();
    emit settled();
}

std::optional<DbError> DataControl::moveZero()
{
    std::optional<DbError> failure;
    if (m_pendingWriter)
        failure = m_pendingWriter();
    // The row is read again even when the write failed. No reposition() follows, since the
    // position has not changed.
    if (m_recordset && m_recordset->absolutePosition() >= 0) {
        m_recordset->refreshCurrent();
        emit currentRecordChanged();
        emit settled();
    }
    return failure;
}

void DataControl::showCurrentRecord()
{
    if (m_recordset && m_recordset->absolutePosition() >= 0)
        m_recordset->refreshCurrent();
    emit currentRecordChanged();
    // After a delete the bookmark can stay the same, so the count is compared as well, for example
    // 10 rows shown and 9 now.
    if (!m_recordset || m_recordset->bookmark() != m_shownBookmark
        || m_recordset->recordCount() != m_shownCount)
        emitReposition();
    emit settled();
}

void DataControl::emitReposition()
{
    // Stored before the signal, so a handler that calls showCurrentRecord() compares against the
    // new position and does not raise reposition() again without a further change.
    m_shownBookmark = m_recordset ? m_recordset->bookmark() : -1;
    m_shownCount = m_recordset ? m_recordset->recordCount() : -1;
    emit reposition();
}

void DataControl::close()
{
    m_recordset.reset();
    m_database.reset();
    emit rowsReplaced();
    emit settled();
}

} // namespace platform
