#pragma once

// What the database layer's own sources share about the engine; nothing outside platform/database
// includes this.

#include "platform/database/db_error.h"
#include "platform/database/detail/file_lock.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace platform {
enum class OpenMode;
}

namespace platform::detail {

// Registers the GREEK collation and the Greek-aware like() on a connection.
int registerGreekFunctions(sqlite3 *db);

// One open engine connection. Recordsets keep a weak reference, so that one outliving its
// database reports 3420 instead of touching a closed handle.
struct Connection
{
    sqlite3 *handle = nullptr;
    QString name;
    OpenMode mode;
    bool readOnly = false;
    std::unique_ptr<FileLock> lock; // released after the engine has closed the file

    ~Connection() { close(); }
    void close();
};

// What a failed statement was doing, to tell the engine's refusals apart.
struct StatementInfo
{
    enum class Kind { Other, Insert, Update, Delete };
    Kind kind = Kind::Other;
    QString table;

    static StatementInfo of(const QString &sql);
};

// An engine result code (and the connection's message) as one of our error numbers.
DbError translateError(sqlite3 *db, int resultCode, const StatementInfo &info, const QString &path);

// A prepared statement, finalized when it goes.
class Statement
{
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(Statement &&other) noexcept
        : m_statement(other.m_statement)
    {
        other.m_statement = nullptr;
    }
    Statement &operator=(Statement &&) = delete;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_statement; }
    void reset(sqlite3_stmt *statement)
    {
        sqlite3_finalize(m_statement);
        m_statement = statement;
    }
    sqlite3_stmt *release()
    {
        sqlite3_stmt *statement = m_statement;
        m_statement = nullptr;
        return statement;
    }
    explicit operator bool() const { return m_statement != nullptr; }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// Prepares exactly one statement and binds its parameters in order.
std::optional<DbError> prepare(
    Connection &connection, const QString &sql, const QVariantList &parameters, Statement &statement);
// Steps a prepared statement to its end, ignoring any rows.
std::optional<DbError> runToEnd(Connection &connection, const Statement &statement, const QString &sql);

QVariant columnValue(sqlite3_stmt *statement, int column);

// The engine's image of a connection's main database, as a standalone copy.
std::optional<QByteArray> serialize(Connection &connection, DbError *error);

} // namespace platform::detail
