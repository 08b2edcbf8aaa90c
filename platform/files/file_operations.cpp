#include "platform/files/file_operations.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileResult failure(int number, const QString &path)
{
    return FileResult { number, errorDescription(number), path };
}

FileResult failureFromErrno(int error, const QString &path)
{
    switch (error) {
    case EEXIST:
        return failure(kErrorFileExists, path);
    case ENOENT:
    case ENOTDIR:
        return failure(kErrorPathNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
        return failure(kErrorPermissionDenied, path);
    case ENAMETOOLONG:
        return failure(kErrorBadFileName, path);
    default:
        return failure(kErrorPathFileAccess, path);
    }
}

} // namespace

FileResult createFolder(const QString &path)
{
    if (path.isEmpty())
        return failure(kErrorPathNotFound, path);
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0)
        return failureFromErrno(errno, path);
    return {};
}

FileResult deleteFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return failure(kErrorFileNotFound, path);
    if (S_ISDIR(status.st_mode))
        return failure(kErrorFileNotFound, path);
    // Not forced: a read-only file stays, as the owner asked by making it read-only.
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        return failure(kErrorPermissionDenied, path);
    if (::unlink(native.constData()) != 0)
        return failureFromErrno(errno, path);
    return {};
}

FileResult deleteFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return failure(kErrorPathNotFound, path);
    if (S_ISLNK(status.st_mode)) {
        // The folder asked for is only a link: remove the link, leave its target alone.
        if (::unlink(native.constData()) != 0)
            return failureFromErrno(errno, path);
        return {};
    }
    if (!S_ISDIR(status.st_mode))
        return failure(kErrorPathNotFound, path);

    // System takes in dangling links, which occupy a name like any other entry.
    const QStringList entries
        = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const QString entryPath = joinPath(path, entry);
        const QByteArray entryNative = QFile::encodeName(entryPath);
        struct stat entryStatus;
        FileResult result;
        if (::lstat(entryNative.constData(), &entryStatus) != 0)
            result = failureFromErrno(errno, entryPath);
        else if (S_ISDIR(entryStatus.st_mode))
            result = deleteFolder(entryPath);
        else
            result = deleteFile(entryPath);
        if (!result.ok())
            return result;
    }
    if (::rmdir(native.constData()) != 0)
        return failureFromErrno(errno, path);
    return {};
}

} // namespace platform
