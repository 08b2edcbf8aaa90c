#include "platform/database/compaction.h"

#include "platform/database/database.h"
#include "platform/database/detail/copy_estimate.h"
#include "platform/database/detail/file_lock.h"
#include "platform/database/detail/rollback_journal.h"
#include "platform/database/detail/sqlite_support.h"
#include "platform/files/atomic_save.h"
#include "platform/files/open_database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kLargePageThreshold = 16 * 1024 * 1024;
// How long a writer of another program, in the middle of its transaction, may keep a compaction
// waiting before it is put off to another time.
constexpr int kWriterWaitMs = 1000;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Flushes a file or a folder to the disk; errno is kept when it fails.
bool flush(const QString &path, bool folder)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return flushed;
}

// The one name of the compacted copy of a database: a compaction of it that was killed left its
// copy there, and the next one (holding the database's lock, so no other compaction of it runs)
// replaces it.
QString copyName(const QDir &folder, const QString &fileName)
{
    return folder.absoluteFilePath(QStringLiteral(".%1.compact").arg(fileName));
}

// The names that compactions of the database give their copies, each as it stands: the one copy
// name with the engine's side files of the copy, and copies of the older kind that had a random
// part in their names.
QStringList staleCopies(const QDir &folder, const QString &fileName)
{
    const QRegularExpression stale(QStringLiteral(R"(^\.%1(\.[0-9a-f]{12})?\.compact(-journal|-wal|-shm)?$)")
                                       .arg(QRegularExpression::escape(fileName)));
    QStringList found;
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (stale.match(entry).hasMatch())
            found << entry;
    }
    return found;
}

// Whether any program holds a lock on the file, of either kind (a record lock as the engine takes,
// or a whole-file lock): it is opened only to ask, and no lock of this process is on it.
bool lockedByAnyone(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT; // what cannot be asked is left alone
    struct flock probe
    {
    };
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    if (!locked) {
        locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (!locked)
            ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return locked;
}

// Removes what killed compactions of the database left, while the database's exclusive lock is
// held (no compaction of it is under way): only plain files under the copies' own names that no one
// holds, never a file of a database this process has open.
void removeStaleCopies(const QDir &folder, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString copy = folder.absoluteFilePath(entry);
        const QByteArray name = native(copy);
        struct stat status
        {
        };
        if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) || isOpenDatabaseFile(copy)
            || lockedByAnyone(name))
            continue;
        ::unlink(name.constData());
    }
}

// Keeps every other writer of the file out, by the engine's own lock: a second connection holds a
// write transaction (without writing) from before the copy until after the rename. Other programs'
// writers then wait or give up; a writer already at work makes the lock wait briefly and fail.
class WritersLock
{
public:
    explicit WritersLock(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (sqlite3_open_v2(name.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_handle, writerWaitMs());
        m_held = sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WritersLock()
    {
        if (m_held)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_handle);
    }
    WritersLock(const WritersLock &) = delete;
    WritersLock &operator=(const WritersLock &) = delete;

    bool held() const { return m_held; }

    static int &writerWaitMs()
    {
        static int wait = kWriterWaitMs;
        return wait;
    }

private:
    sqlite3 *m_handle = nullptr;
    bool m_held = false;
};

int &injectedFolderSyncError()
{
    static int error = 0;
    return error;
}

// Gives a compacted copy the journal mode of the file it replaces: write-ahead logging is kept in
// the file itself, and its side files go when the connection closes.
bool useWriteAheadLog(const QString &copy)
{
    sqlite3 *handle = nullptr;
    bool done = sqlite3_open_v2(QFile::encodeName(copy).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK;
    sqlite3_stmt *statement = nullptr;
    if (done && sqlite3_prepare_v2(handle, "PRAGMA journal_mode=WAL", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        const auto *mode = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        done = mode && QByteArray(mode) == "wal";
    } else {
        done = false;
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(handle);
    return done && !QFileInfo::exists(copy + QStringLiteral("-wal"));
}

// The page size of the copy when it is to differ from the file's own, else 0. A large file keeps its
// page size unless a larger one makes the copy smaller: larger pages halve the work of the next checks
// and copies, but the last overflow page of every long value is half empty on average, so a file of
// long texts grows on them, while one of rows of a few KB each fits more of them in a page. A small
// file keeps its pages, where larger ones would only take room.
int copyPageSize(Database &database, qint64 fileSize)
{
    if (fileSize < kLargePageThreshold)
        return 0;
    int current = 0;
    if (database.forEachRow(QStringLiteral("PRAGMA page_size"), {},
            [&current](const QueryRow &row) { current = int(row.integer(0)); }))
        return 0;
    QList<int> sizes { current };
    for (const int larger : { 8192, 16384 }) {
        if (larger > current)
            sizes << larger;
    }
    const std::optional<QList<qint64>> bytes
        = sizes.size() > 1 ? detail::estimatedCopyBytes(database, sizes) : std::nullopt;
    if (!bytes)
        return 0;
    qsizetype smallest = 0;
    for (qsizetype i = 1; i < sizes.size(); ++i) {
        if (bytes->at(i) < bytes->at(smallest))
            smallest = i;
    }
    return smallest == 0 ? 0 : sizes.at(smallest);
}

// Whether the integrity check found the file sound: its one row says "ok".
std::optional<DbError> checkIntegrity(Database &database)
{
    DbError error;
    std::optional<Recordset> rows = database.openRecordset(
        QStringLiteral("PRAGMA integrity_check"), {}, RecordsetType::Snapshot, &error);
    if (!rows)
        return error;
    if (rows->eof() || rows->value(QStringLiteral("integrity_check")).toString() != QLatin1String("ok"))
        return makeDbError(dberr::UnrecognizedFormat, database.name());
    rows->moveNext();
    if (!rows->eof())
        return makeDbError(dberr::UnrecognizedFormat, database.name());
    return std::nullopt;
}

} // namespace

std::optional<DbError> compactDatabaseFile(const QString &path)
{
    if (path.isEmpty())
        return makeDbError(dberr::InvalidPath, path);
    // A link is followed: the file it names is the one compacted, and the link stays a link.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? path : canonical);
    const QString absolute = target.absoluteFilePath();
    struct stat original
    {
    };
    if (::stat(native(absolute).constData(), &original) != 0)
        return detail::fileOpenError(absolute, errno);
    if (!S_ISREG(original.st_mode))
        return makeDbError(dberr::InvalidPath, path);
    // Not forced: a file or folder that is not writable keeps its file, whoever runs the program.
    if ((original.st_mode & S_IWUSR) == 0)
        return makeDbError(dberr::ReadOnly, path);
    const QDir folder = target.absoluteDir();
    struct stat folderStatus
    {
    };
    if (::stat(native(folder.absolutePath()).constData(), &folderStatus) != 0
        || (folderStatus.st_mode & S_IWUSR) == 0
        || ::access(native(folder.absolutePath()).constData(), W_OK) != 0)
        return makeDbError(dberr::NoPermission, path);

    // The exclusive lock stands from the check to the rename, so none of our programs opens the file
    // meanwhile.
    DbError failure;
    std::unique_ptr<Database> database = Database::open(absolute, OpenMode::Exclusive, &failure);
    if (!database)
        return failure;
    if (database->isReadOnly())
        return makeDbError(dberr::ReadOnly, path);

    // A file in write-ahead-log mode goes back to a rollback journal first: its -wal and -shm must
    // not stand beside the new file. The copy is given the log mode again; a file that stays gets it
    // back, after the writers are let go.
    const detail::RollbackJournal journal(*database);
    if (!journal.taken())
        return makeDbError(dberr::Locked);
    const WritersLock writers(absolute);
    if (!writers.held() || detail::journalMode(*database) == QLatin1String("wal"))
        return makeDbError(dberr::Locked);
    passSaveStep("compaction: writers kept out");

    // The file is read through memory mapping, and the check looks at the file's structure: CHECK
    // constraints were enforced as each row was written, and reading every long text again to test
    // them would double the time.
    database->execute(QStringLiteral("PRAGMA mmap_size=1073741824"));
    database->execute(QStringLiteral("PRAGMA ignore_check_constraints=ON"));
    if (auto error = checkIntegrity(*database))
        return *error;
    if (const int pageSize = copyPageSize(*database, original.st_size); pageSize != 0)
        database->execute(QStringLiteral("PRAGMA page_size=%1").arg(pageSize));

    removeStaleCopies(folder, staleCopies(folder, target.fileName()));
    const QString copy = copyName(folder, target.fileName());
    const QString copyFiles[] = { copy, copy + QStringLiteral("-journal"), copy + QStringLiteral("-wal"),
        copy + QStringLiteral("-shm") };
    // A file under the copy's names that someone holds stays, and so does the database as it is.
    for (const QString &file : copyFiles) {
        const QFileInfo left(file);
        if (left.exists() || left.isSymLink())
            return makeDbError(dberr::FileInUse, left.absoluteFilePath());
    }
    const auto discard = [&](DbError error) {
        for (const QString &file : copyFiles)
            QFile::remove(file);
        return error;
    };
    if (auto error = database->execute(QStringLiteral("VACUUM INTO ?"), { copy }))
        return discard(*error);
    passSaveStep("compaction: copy written");
    if (journal.wasWriteAheadLog() && !useWriteAheadLog(copy))
        return discard(makeDbError(dberr::DiskOrNetworkError, path));
    // The copy takes the original's permissions and, where allowed, its owner.
    if (::chmod(native(copy).constData(), original.st_mode & 07777) != 0)
        return discard(detail::fileOpenError(copy, errno));
    if (::chown(native(copy).constData(), original.st_uid, original.st_gid) != 0) {
        // Only the owner can be kept, not always the group or the user: not a reason to fail.
    }
    if (!flush(copy, false))
        return discard(detail::fileOpenError(copy, errno));
    passSaveStep("compaction: copy flushed");
    if (::rename(native(copy).constData(), native(absolute).constData()) != 0)
        return discard(detail::fileOpenError(absolute, errno));
    passSaveStep("compaction: renamed");
    // Until the folder is on the disk, a power cut can take the rename back: not yet compacted.
    int folderError = flush(folder.absolutePath(), true) ? 0 : errno;
    if (injectedFolderSyncError() != 0) {
        folderError = injectedFolderSyncError();
        injectedFolderSyncError() = 0;
    }
    if (folderError != 0)
        return detail::fileOpenError(folder.absolutePath(), folderError);
    passSaveStep("compaction: folder flushed");
    return std::nullopt;
}

void removeStaleCompactionCopies(const QString &path)
{
    // A database that is not there has no copy that could be told from a file of the user's.
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return;
    const QFileInfo target(canonical);
    const QDir folder = target.absoluteDir();
    const QStringList found = staleCopies(folder, target.fileName());
    if (found.isEmpty() || isOpenDatabaseFile(canonical))
        return;
    // A compaction holds the database exclusively from before its copy is made until the copy is
    // renamed over it: while this lock stands, no compaction of it is under way.
    DbError busy;
    const std::unique_ptr<detail::FileLock> lock
        = detail::FileLock::acquire(canonical, detail::FileLock::Kind::Exclusive, &busy);
    if (lock)
        removeStaleCopies(folder, found);
}

namespace detail {

void setCompactionWriterWait(int milliseconds)
{
    WritersLock::writerWaitMs() = milliseconds;
}

void failNextCompactionFolderSync(int errorNumber)
{
    injectedFolderSyncError() = errorNumber;
}

} // namespace detail

} // namespace platform
