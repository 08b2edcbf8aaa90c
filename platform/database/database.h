#pragma once

#include "platform/database/db_error.h"
#include "platform/database/recordset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

namespace detail {
struct Connection;
}

// How a program opens a database file. Each mode also holds an advisory lock on the file for the
// connection's life: exclusive for Exclusive, shared otherwise, so that a file held exclusively by
// another program is refused at once (3356, or 3045 when an exclusive open meets any other).
enum class OpenMode { ReadOnly, Shared, Exclusive };

// One row of a query read by Database::forEachRow(): its cells read straight from the engine,
// without a recordset. Valid only inside the call that receives it.
class QueryRow
{
public:
    bool isNull(int column) const;
    // Null reads as 0.
    qint64 integer(int column) const;
    // Null reads as empty text.
    QString text(int column) const;
    // The text's UTF-8 bytes as the engine holds them, valid until the next row; empty for Null.
    QByteArrayView utf8(int column) const;

private:
    friend class Database;
    explicit QueryRow(void *statement)
        : m_statement(statement)
    {
    }
    void *m_statement;
};

// One connection to a content database (SQLite). Every connection enforces foreign keys and
// registers the GREEK collation and the Greek-aware like() (see greek_text.h). Every value a
// statement uses is a bound parameter (`?` in the text, in order; a null QVariant binds Null).
//
// Failures are returned as DbError values with the engine error numbers of db_error.h.
// Do not open and close the database file with other file classes while a connection is open: the
// engine's record locks on it would be dropped.
class Database
{
public:
    static std::unique_ptr<Database> open(const QString &path, OpenMode mode, DbError *error = nullptr);
    // Opens a sealed file (sealed_database.h) decrypted in memory; its data is read-only whatever
    // the mode, which only chooses the lock held on the sealed file.
    static std::unique_ptr<Database> openSealed(const QString &path, const QByteArray &password,
        DbError *error = nullptr, OpenMode mode = OpenMode::Exclusive);
    // Opens a database image (the bytes of a database file) in memory, read-only. `name` is what
    // name() reports and what messages mention.
    static std::unique_ptr<Database> openImage(
        const QByteArray &image, const QString &name, DbError *error = nullptr);

    // Builds a new database file at `path`, which must not exist (3204): `build` fills a fresh,
    // exclusively opened database inside one transaction in a temporary file of the same folder,
    // which is renamed into place once committed and closed. On any failure, `build`'s included,
    // nothing is left behind and an existing file is never touched; only when the folder cannot be
    // flushed after the rename and the new name cannot be removed again does the creation stand
    // (the database is whole). A name that stands for a side file of a database the process holds
    // open (its journal) is refused with 3045.
    static std::optional<DbError> createFile(
        const QString &path, const std::function<std::optional<DbError>(Database &)> &build);

    // The open connections of this process to one database file, found by the file itself: another
    // spelling of its path, or a link to it, names the same file. Closing them all at once lets a
    // program replace the file (compaction); objects over a closed connection then report 3420.
    static int openConnectionCount(const QString &path);
    static int closeAllConnections(const QString &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void close();
    bool isOpen() const;
    // The path the database was opened with.
    QString name() const;
    OpenMode mode() const;
    bool isReadOnly() const;

    // Runs one statement; any rows it yields are ignored.
    std::optional<DbError> execute(const QString &sql, const QVariantList &parameters = {});
    // The rows changed by the last execute().
    qint64 recordsAffected() const;
    // The key of the row most recently inserted on this connection (by any statement or recordset),
    // or 0 when none was.
    qint64 lastInsertId() const;

    std::optional<Recordset> openRecordset(const QString &sql, const QVariantList &parameters = {},
        RecordsetType type = RecordsetType::Dynaset, DbError *error = nullptr);
    // The same with large columns read only for the row that needs them (a memo of every row of a
    // large table would not fit in memory): each of `deferredColumns` is a column of the one table
    // whose rows `sql` selects, with that table's key among the selected columns, and is not itself
    // selected by `sql`. It becomes a further field of the recordset; its value is read from the table
    // when a row's value is asked for, and only the last row read keeps it. It is written like any
    // other field. A deferred column that the table lacks fails with 3265, a query whose rows have no
    // key of one table with 3027.
    std::optional<Recordset> openRecordsetDeferring(const QString &sql, const QVariantList &parameters,
        const QStringList &deferredColumns, RecordsetType type = RecordsetType::Dynaset,
        DbError *error = nullptr);
    // Runs a query and hands each row to `row` as the engine yields it: for reading many rows into
    // plain structures, much faster than a recordset.
    std::optional<DbError> forEachRow(
        const QString &sql, const QVariantList &parameters, const std::function<void(const QueryRow &)> &row);

    // A number that tells this connection apart from every other opened by the process, also from
    // one opened later at the same address.
    quint64 serial() const { return m_serial; }

private:
    friend class Transaction;
    friend class SealedDatabase;
    explicit Database(std::shared_ptr<detail::Connection> connection);
    static std::unique_ptr<Database> openConnection(
        const QString &path, OpenMode mode, bool create, DbError *error);

    std::shared_ptr<detail::Connection> m_connection;
    qint64 m_recordsAffected = 0;
    quint64 m_serial = 0;
};

// A transaction for the life of the object: rolled back when it goes without commit(). Nested
// transactions on one connection become savepoints of the outer one.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Why the transaction could not start, if it could not.
    const std::optional<DbError> &error() const { return m_error; }
    std::optional<DbError> commit();
    void rollback();

private:
    Database &m_database;
    QString m_savepoint; // empty for an outermost transaction
    bool m_active = false;
    std::optional<DbError> m_error;
};

} // namespace platform
