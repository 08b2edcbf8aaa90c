#include "platform/files/atomic_copy.h"

#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"

#include <QFile>
#include <QIODevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isLink(const QByteArray &path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

bool isSameFile(const QString &first, const QString &second)
{
    struct stat a = {};
    struct stat b = {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::pair<dev_t, ino_t>> identityAt(const QString &path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

SaveResult copyFileAtomically(const QString &source, const QString &target, const SaveOptions &options)
{
    if (isSameFile(source, target))
        return SaveResult { 0,
            QStringLiteral("Το αρχείο είναι ήδη στη θέση του: δεν αντιγράφεται στον εαυτό του.") };

    // An open database is neither read (closing the descriptor would drop the engine's locks) nor
    // replaced.
    if (isOpenDatabaseFile(source) || isOpenDatabaseFile(target))
        return SaveResult { 0, openDatabaseFileReason() };

    // Non-blocking, so a named pipe in the source's place can never hang the copy.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SaveResult { errno, systemErrorReason(errno) };
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return SaveResult { error, systemErrorReason(error) };
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return SaveResult { 0, QStringLiteral("Το αρχείο προέλευσης δεν είναι κανονικό αρχείο.") };
    }
    QFile input;
    if (!input.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return SaveResult { EIO, systemErrorReason(EIO) };
    }

    return saveAtomically(
        target,
        [&input](QIODevice &device, QString &why) {
            char buffer[1 << 16];
            for (;;) {
                const qint64 got = input.read(buffer, sizeof buffer);
                if (got < 0) {
                    why = QStringLiteral("Το αρχείο προέλευσης δεν μπορεί να διαβαστεί.");
                    return false;
                }
                if (got == 0)
                    return true;
                if (device.write(buffer, got) != got)
                    return false; // the save reports the system's reason for the failed write
            }
        },
        options);
}

SaveResult keepCopyAside(const QString &target, QString &kept, LeftoverLock &lock)
{
    // A link of an open database is never made: holding it, and letting go, would drop the engine's
    // locks on the database.
    if (isOpenDatabaseFile(target))
        return SaveResult { 0, openDatabaseFileReason() };
    int lastError = EEXIST;
    // A tidier may take the new name for a leftover before it is locked: another name is made then.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = keptCopyName(target);
        const QByteArray encoded = QFile::encodeName(name);
        if (::link(QFile::encodeName(target).constData(), encoded.constData()) != 0) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            if (error != EPERM && error != EXDEV && error != EOPNOTSUPP && error != EMLINK)
                return { error, systemErrorReason(error) };
            if (SaveResult copied = copyFileAtomically(target, name); !copied.ok())
                return copied;
        }
        lastError = lock.hold(name);
        if (lastError == ENOENT)
            continue;
        // A link's lock is its file's: a lock held on a new link is another save's on a kept copy of
        // the same file (or a tidier's on the new name, for the moment it takes to remove it).
        if (lastError == EWOULDBLOCK) {
            ::unlink(encoded.constData());
            continue;
        }
        // One that cannot be opened (a file kept with no permissions; a link, kept as the link it
        // is, which is never opened) is judged by this process's number in its name, as tidiers
        // cannot try it either. Any other failure (no descriptors left, no locks on the file
        // system) fails the save before anything is replaced: an unheld copy would be taken for a
        // leftover.
        if (lastError == ELOOP && isLink(encoded))
            lastError = 0;
        if (lastError != 0 && lastError != EACCES) {
            ::unlink(encoded.constData());
            return { lastError, systemErrorReason(lastError) };
        }
        kept = name;
        return {};
    }
    if (lastError == EWOULDBLOCK)
        return { EWOULDBLOCK, QStringLiteral("Άλλη αποθήκευση χρησιμοποιεί αυτή τη στιγμή το αρχείο.") };
    return { EEXIST, systemErrorReason(EEXIST) };
}

} // namespace platform
