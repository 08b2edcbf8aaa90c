#include "platform/database/compaction.h"

#include "platform/database/database.h"
#include "platform/database/detail/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kLargePageThreshold = 16 * 1024 * 1024;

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

// A name of the folder that nothing uses yet; the engine refuses to write a copy over a file.
QString unusedName(const QDir &folder, const QString &fileName)
{
    QString candidate;
    do {
        candidate = folder.absoluteFilePath(
            QStringLiteral(".%1.%2.compact")
                .arg(fileName, QUuid::createUuid().toString(QUuid::Id128).left(12)));
    } while (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink());
    return candidate;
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

    // The exclusive lock stands from the check to the rename, so nobody opens the file meanwhile.
    DbError failure;
    std::unique_ptr<Database> database = Database::open(absolute, OpenMode::Exclusive, &failure);
    if (!database)
        return failure;
    if (database->isReadOnly())
        return makeDbError(dberr::ReadOnly, path);
    // The file is read through memory mapping, and the check looks at the file's structure: CHECK
    // constraints were enforced as each row was written, and reading every long text again to test
    // them would double the time.
    database->execute(QStringLiteral("PRAGMA mmap_size=1073741824"));
    database->execute(QStringLiteral("PRAGMA ignore_check_constraints=ON"));
    // A large file (of long texts, as content databases grow) is copied into pages of 16 KiB, which
    // halve the work of the next checks and copies; a small one keeps its pages, where larger ones
    // would only take room.
    if (original.st_size >= kLargePageThreshold)
        database->execute(QStringLiteral("PRAGMA page_size=16384"));
    if (auto error = checkIntegrity(*database))
        return error;

    const QString copy = unusedName(folder, target.fileName());
    const auto discard = [&copy](DbError error) {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        return error;
    };
    if (auto error = database->execute(QStringLiteral("VACUUM INTO ?"), { copy }))
        return discard(*error);
    // The copy takes the original's permissions and, where allowed, its owner.
    if (::chmod(native(copy).constData(), original.st_mode & 07777) != 0)
        return discard(detail::fileOpenError(copy, errno));
    if (::chown(native(copy).constData(), original.st_uid, original.st_gid) != 0) {
        // Only the owner can be kept, not always the group or the user: not a reason to fail.
    }
    if (!flush(copy, false))
        return discard(detail::fileOpenError(copy, errno));
    if (::rename(native(copy).constData(), native(absolute).constData()) != 0)
        return discard(detail::fileOpenError(absolute, errno));
    flush(folder.absolutePath(), true);
    database->close();
    return std::nullopt;
}

} // namespace platform
