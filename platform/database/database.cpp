#include "platform/database/database.h"

#include "platform/database/detail/sqlite_support.h"
#include "platform/database/sealed_database.h"
#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

using detail::Connection;
using detail::FileLock;

namespace {

// A statement that another program's write transaction holds up waits this long before it gives
// up with 3218.
constexpr int kBusyTimeoutMs = 2000;

const QByteArray kSqliteMagic("SQLite format 3\0", 16);

// What every connection needs before its first statement.
std::optional<DbError> configure(Connection &connection)
{
    sqlite3 *db = connection.handle;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int rc = detail::registerGreekFunctions(db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return detail::translateError(db, sqlite3_extended_errcode(db), {}, connection.name);
    return std::nullopt;
}

// Reads the schema once, so that a file that is not a database is refused when it opens rather
// than at its first query.
std::optional<DbError> verify(Connection &connection)
{
    sqlite3 *db = connection.handle;
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        // A header that the engine cannot read at all is damage, whatever it reports.
        if ((code & 0xFF) == SQLITE_ERROR)
            return makeDbError(dberr::UnrecognizedFormat, connection.name);
        return detail::translateError(db, code, {}, connection.name);
    }
    return std::nullopt;
}

QString absolutePath(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

// A file path as the engine must get it: absolute, so that it is never read as a URI.
QByteArray enginePath(const QString &path)
{
    return QFile::encodeName(absolutePath(path));
}

// Moves a finished file into place, refusing to replace anything that has appeared there.
std::optional<DbError> renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return std::nullopt;
    int saved = errno;
    if (saved == EINVAL || saved == ENOSYS) {
        // The file system cannot rename without replacing: a hard link fails on an existing name.
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return std::nullopt;
        }
        saved = errno;
    }
    return detail::fileOpenError(to, saved);
}

// Removes what killed creations of the same target left in its folder: temporary databases that no
// process holds locked any more (a creation holds its temporary file's lock until the rename), with
// their journals, and journals whose database is gone.
void removeStaleTemporaries(const QDir &folder, const QString &fileName)
{
    const QRegularExpression pattern(
        QStringLiteral(R"(^\.%1\.[0-9a-f]{12}\.tmp(-journal)?$)").arg(QRegularExpression::escape(fileName)));
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch())
            continue;
        const QString temporary
            = folder.absoluteFilePath(match.hasCaptured(1) ? entry.chopped(match.capturedLength(1)) : entry);
        // A name that stands for a file of a database this process holds open is never opened:
        // closing it would drop the engine's locks on that file.
        if (isOpenDatabaseFile(temporary) || isOpenDatabaseFile(folder.absoluteFilePath(entry)))
            continue;
        if (QFileInfo::exists(temporary)) {
            DbError busy;
            const std::unique_ptr<FileLock> lock
                = FileLock::acquire(temporary, FileLock::Kind::Exclusive, &busy);
            if (!lock)
                continue; // its creation is still at work
            QFile::remove(temporary + QStringLiteral("-journal"));
            QFile::remove(temporary);
        } else {
            QFile::remove(folder.absoluteFilePath(entry));
        }
    }
}

// Every connection of the process to a file, so that all of them can be found and closed at once.
std::mutex &liveMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<Connection>> &liveConnections()
{
    static std::vector<std::weak_ptr<Connection>> connections;
    return connections;
}

void track(const std::shared_ptr<Connection> &connection)
{
    std::lock_guard guard(liveMutex());
    auto &live = liveConnections();
    std::erase_if(live, [](const std::weak_ptr<Connection> &each) { return each.expired(); });
    live.push_back(connection);
}

// The open connections whose locked file is the one at `path`.
std::vector<std::shared_ptr<Connection>> connectionsTo(const QString &path)
{
    std::vector<std::shared_ptr<Connection>> found;
    struct stat status
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(absolutePath(path)).constData(), &status) != 0)
        return found;
    const std::pair<unsigned long long, unsigned long long> identity {
        static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)
    };
    std::lock_guard guard(liveMutex());
    for (const std::weak_ptr<Connection> &weak : liveConnections()) {
        std::shared_ptr<Connection> connection = weak.lock();
        if (connection && connection->handle && connection->lock
            && connection->lock->fileIdentity() == identity)
            found.push_back(std::move(connection));
    }
    return found;
}

} // namespace

int Database::openConnectionCount(const QString &path)
{
    return int(connectionsTo(path).size());
}

int Database::closeAllConnections(const QString &path)
{
    const std::vector<std::shared_ptr<Connection>> connections = connectionsTo(path);
    for (const std::shared_ptr<Connection> &connection : connections)
        connection->close();
    return int(connections.size());
}

Database::Database(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    static std::atomic<quint64> serials { 0 };
    m_serial = ++serials;
}

Database::~Database() = default;

std::unique_ptr<Database> Database::openConnection(
    const QString &path, OpenMode mode, bool create, DbError *error)
{
    DbError failure;
    std::unique_ptr<FileLock> lock = create
        ? FileLock::create(path, &failure)
        : FileLock::acquire(
            path, mode == OpenMode::Exclusive ? FileLock::Kind::Exclusive : FileLock::Kind::Shared, &failure);
    if (!lock) {
        if (error)
            *error = failure;
        return nullptr;
    }
    // An empty file would open as an empty database; it is no content database.
    if (!create && lock->fileSize() == 0) {
        if (error)
            *error = makeDbError(dberr::UnrecognizedFormat, path);
        return nullptr;
    }

    detail::runBetweenLockAndOpenHook(path);
    auto connection = std::make_shared<Connection>();
    connection->name = path;
    connection->mode = mode;
    const int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(enginePath(path).constData(), &connection->handle, flags, nullptr);
    std::optional<DbError> problem;
    if (rc != SQLITE_OK)
        problem = detail::translateError(connection->handle, rc, {}, path);
    // The engine opens the file by its name (it needs the name for its journal), which may have come
    // to stand for another file since the lock was taken: the two must hold the same file.
    if (!problem && !lock->isFileAt(path))
        problem = makeDbError(dberr::DiskOrNetworkError, path);
    if (!problem)
        problem = configure(*connection);
    if (!problem && !create)
        problem = verify(*connection);
    if (problem) {
        connection->close();
        if (error)
            *error = *problem;
        return nullptr;
    }
    connection->readOnly = mode == OpenMode::ReadOnly || sqlite3_db_readonly(connection->handle, "main") == 1;
    connection->lock = std::move(lock);
    track(connection);
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

std::unique_ptr<Database> Database::open(const QString &path, OpenMode mode, DbError *error)
{
    return openConnection(path, mode, false, error);
}

std::unique_ptr<Database> Database::openImage(const QByteArray &image, const QString &name, DbError *error)
{
    if (image.size() < 512 || !image.startsWith(kSqliteMagic)) {
        if (error)
            *error = makeDbError(dberr::UnrecognizedFormat, name);
        return nullptr;
    }
    auto connection = std::make_shared<Connection>();
    connection->name = name;
    connection->mode = OpenMode::ReadOnly;
    connection->readOnly = true;
    int rc = sqlite3_open_v2(":memory:", &connection->handle, SQLITE_OPEN_READWRITE, nullptr);
    std::optional<DbError> problem;
    if (rc == SQLITE_OK) {
        const auto size = sqlite3_int64(image.size());
        auto *buffer = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(size)));
        if (!buffer) {
            problem = makeDbError(dberr::Generic, QStringLiteral("out of memory"));
        } else {
            std::memcpy(buffer, image.constData(), size_t(size));
            // A file written in WAL mode reads in memory as an ordinary one.
            if (buffer[18] == 2 && buffer[19] == 2)
                buffer[18] = buffer[19] = 1;
            rc = sqlite3_deserialize(connection->handle, "main", buffer, size, size,
                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
            if (rc != SQLITE_OK)
                problem = detail::translateError(connection->handle, rc, {}, name);
        }
    } else {
        problem = detail::translateError(connection->handle, rc, {}, name);
    }
    if (!problem)
        problem = configure(*connection);
    if (!problem)
        problem = verify(*connection);
    if (problem) {
        connection->close();
        if (error)
            *error = *problem;
        return nullptr;
    }
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

std::unique_ptr<Database> Database::openSealed(
    const QString &path, const QByteArray &password, DbError *error, OpenMode mode)
{
    DbError failure;
    std::unique_ptr<FileLock> lock = FileLock::acquire(
        path, mode == OpenMode::Exclusive ? FileLock::Kind::Exclusive : FileLock::Kind::Shared, &failure);
    if (!lock) {
        if (error)
            *error = failure;
        return nullptr;
    }
    // Read through the locked descriptor, so that what is opened is the file that is locked.
    std::optional<QByteArray> image
        = SealedDatabase::unsealFile(lock->descriptor(), password, path, &failure);
    if (!image) {
        if (error)
            *error = failure;
        return nullptr;
    }
    std::unique_ptr<Database> database = openImage(*image, path, &failure);
    if (!database) {
        if (error)
            *error = failure;
        return nullptr;
    }
    database->m_connection->mode = mode;
    database->m_connection->lock = std::move(lock);
    track(database->m_connection);
    return database;
}

std::optional<DbError> Database::createFile(
    const QString &path, const std::function<std::optional<DbError>(Database &)> &build)
{
    if (path.isEmpty())
        return makeDbError(dberr::InvalidPath, path);
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        return makeDbError(dberr::DatabaseExists, path);
    // A file named as a side file of a database held open (its journal, which is not there between
    // transactions) would be taken by the engine for that database's own.
    if (isOpenDatabaseFile(path))
        return DbError { dberr::FileInUse,
            QStringLiteral("Δεν είναι δυνατή η δημιουργία του '%1': %2")
                .arg(path, reasonAfterColon(openDatabaseFileReason())) };
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return makeDbError(dberr::InvalidPath, path);

    removeStaleTemporaries(folder, target.fileName());

    // A hidden name of the same folder, so that the final rename is atomic.
    std::unique_ptr<Database> database;
    QString temporary;
    DbError failure;
    for (int attempt = 0; attempt < 8 && !database; ++attempt) {
        temporary = folder.absoluteFilePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(12)));
        database = openConnection(temporary, OpenMode::Exclusive, true, &failure);
        if (!database && failure.number != dberr::DatabaseExists)
            break;
    }
    // Told about the file that was asked for, not the temporary one.
    const auto aboutTarget = [&](DbError error) {
        error.description.replace(temporary, path);
        return error;
    };
    if (!database) {
        // A name that was taken is someone else's file; any other failure came after our file was
        // made (the lock creates it), so it goes.
        if (failure.number != dberr::DatabaseExists) {
            QFile::remove(temporary);
            QFile::remove(temporary + QStringLiteral("-journal"));
        }
        return aboutTarget(failure);
    }

    const auto discard = [&](DbError error) {
        database->close();
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        return aboutTarget(error);
    };
    // The engine opens a file it cannot write read-only; the file was made here, so the system's
    // reason (a full disk, no descriptor left) is what stands in the way. The connection is closed
    // before the file is opened again: closing a second descriptor would drop the engine's locks.
    if (database->isReadOnly()) {
        database->close();
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDWR | O_CLOEXEC);
        const int reason = fd < 0 ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
        return discard(detail::fileOpenError(temporary, reason));
    }
    passSaveStep("create database: file made");

    {
        Transaction transaction(*database);
        if (transaction.error())
            return discard(*transaction.error());
        if (auto error = build(*database))
            return discard(*error);
        passSaveStep("create database: built");
        if (auto error = transaction.commit())
            return discard(*error);
    }
    passSaveStep("create database: committed");
    database->close();
    if (auto error = renameNoReplace(temporary, target.absoluteFilePath())) {
        QFile::remove(temporary);
        return error;
    }
    passSaveStep("create database: renamed");
    // Until the folder is on the disk a power cut can take the new name back: the file was not made,
    // and its name goes again. A name that cannot go (a file system turned read-only) leaves the
    // whole, closed database in its place: the creation then stands, as a failure would leave behind
    // a database that no one asked for and that stands in the way of the next try.
    if (const int error = syncFolderAfterRename(folder.absolutePath())) {
        const QByteArray made = QFile::encodeName(target.absoluteFilePath());
        if (::unlink(made.constData()) == 0 || errno == ENOENT)
            return detail::fileOpenError(path, error);
    }
    return std::nullopt;
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
}

bool Database::isOpen() const
{
    return m_connection && m_connection->handle;
}

QString Database::name() const
{
    return m_connection ? m_connection->name : QString();
}

OpenMode Database::mode() const
{
    return m_connection->mode;
}

bool Database::isReadOnly() const
{
    return m_connection->readOnly;
}

std::optional<DbError> Database::execute(const QString &sql, const QVariantList &parameters)
{
    m_recordsAffected = 0;
    detail::Statement statement;
    if (auto error = detail::prepare(*m_connection, sql, parameters, statement))
        return error;
    if (auto error = detail::runToEnd(*m_connection, statement, sql))
        return error;
    m_recordsAffected = sqlite3_changes64(m_connection->handle);
    return std::nullopt;
}

qint64 Database::recordsAffected() const
{
    return m_recordsAffected;
}

std::optional<DbError> Database::forEachRow(
    const QString &sql, const QVariantList &parameters, const std::function<void(const QueryRow &)> &row)
{
    if (!isOpen())
        return makeDbError(dberr::ObjectClosed);
    detail::Statement statement;
    if (auto error = detail::prepare(*m_connection, sql, parameters, statement))
        return error;
    const QueryRow current(statement.get());
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        row(current);
    if (rc != SQLITE_DONE)
        return detail::translateError(m_connection->handle, sqlite3_extended_errcode(m_connection->handle),
            detail::StatementInfo::of(sql), m_connection->name);
    return std::nullopt;
}

bool QueryRow::isNull(int column) const
{
    return sqlite3_column_type(static_cast<sqlite3_stmt *>(m_statement), column) == SQLITE_NULL;
}

qint64 QueryRow::integer(int column) const
{
    return sqlite3_column_int64(static_cast<sqlite3_stmt *>(m_statement), column);
}

QByteArrayView QueryRow::utf8(int column) const
{
    auto *statement = static_cast<sqlite3_stmt *>(m_statement);
    // The text is read before its length, as the engine asks.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement, column)) : QByteArrayView();
}

QString QueryRow::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

qint64 Database::lastInsertId() const
{
    return m_connection && m_connection->handle ? sqlite3_last_insert_rowid(m_connection->handle) : 0;
}

// --- Transaction ---

namespace {

std::optional<DbError> runPlain(Connection &connection, const QString &sql)
{
    detail::Statement statement;
    if (auto error = detail::prepare(connection, sql, {}, statement))
        return error;
    return detail::runToEnd(connection, statement, sql);
}

} // namespace

Transaction::Transaction(Database &database)
    : m_database(database)
{
    Connection &connection = *database.m_connection;
    if (!connection.handle) {
        m_error = makeDbError(dberr::ObjectClosed);
        return;
    }
    QString sql;
    if (sqlite3_get_autocommit(connection.handle)) {
        // A writer takes the write lock at once, so that it cannot fail half-way for another writer.
        sql = connection.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    } else {
        static int counter = 0;
        m_savepoint = QStringLiteral("nested_%1").arg(++counter);
        sql = QStringLiteral("SAVEPOINT ") + m_savepoint;
    }
    m_error = runPlain(connection, sql);
    m_active = !m_error;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

std::optional<DbError> Transaction::commit()
{
    if (!m_active)
        return m_error ? m_error : makeDbError(dberr::Generic, QStringLiteral("no transaction"));
    Connection &connection = *m_database.m_connection;
    m_active = false;
    if (!connection.handle)
        return makeDbError(dberr::ObjectClosed);
    auto error = runPlain(connection,
        m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    if (error) {
        // A commit that failed leaves the transaction open; it must not stay open behind our back.
        m_active = true;
        rollback();
    }
    return error;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    Connection &connection = *m_database.m_connection;
    if (!connection.handle)
        return;
    if (m_savepoint.isEmpty()) {
        if (!sqlite3_get_autocommit(connection.handle))
            runPlain(connection, QStringLiteral("ROLLBACK"));
    } else {
        runPlain(connection, QStringLiteral("ROLLBACK TO ") + m_savepoint);
        runPlain(connection, QStringLiteral("RELEASE ") + m_savepoint);
    }
}

} // namespace platform
