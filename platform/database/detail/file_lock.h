#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct stat;

namespace platform::detail {

// An advisory lock (flock) on a database file, held from acquire to destruction, that tells the
// programs apart: the main viewer holds its file exclusively, the others share theirs.
//
// The engine keeps POSIX record locks on the same file, and closing any descriptor of a file drops
// every such lock that the process holds on it. So the process keeps one descriptor per locked file,
// shared by all its locks on that file and closed with the last of them (after the engine has closed
// the file); locks of the process on one file are told apart here, as other programs' are by the
// system.
class FileLock
{
public:
    enum class Kind { Shared, Exclusive };

    // Opens `path` and locks it without waiting. Only a plain file is taken: it is opened without
    // blocking, so a named pipe or a device in its place cannot hold the program up, and refused with
    // 3343 (a folder with 3044). Fails with 3024, 3044, 3051, 3035 or 3043 when the file cannot be
    // opened, 3045 when an exclusive lock meets any other lock, 3356 when a shared lock meets an
    // exclusive one.
    static std::unique_ptr<FileLock> acquire(const QString &path, Kind kind, DbError *error);
    // Creates `path`, which must not exist (3204), and locks it exclusively.
    static std::unique_ptr<FileLock> create(const QString &path, DbError *error);

    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // The descriptor the process keeps on the file; shared by its locks, so read it with pread.
    int descriptor() const { return m_fd; }
    // The locked file's identity (device, inode): the same for every path that names it.
    std::pair<unsigned long long, unsigned long long> fileIdentity() const { return { m_device, m_inode }; }
    // Whether `path` names the locked file now (the same file, not only the same name), so that
    // what another opener opened by name can be checked against what is locked.
    bool isFileAt(const QString &path) const;
    // The size of the locked file, or -1.
    qint64 fileSize() const;

private:
    FileLock(int fd, Kind kind, unsigned long long device, unsigned long long inode, const QString &path);
    static std::unique_ptr<FileLock> lockDescriptor(int fd, Kind kind, const QString &path, DbError *error);

    int m_fd = -1;
    Kind m_kind = Kind::Shared;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
    QString m_path; // as it was locked, for isOpenDatabaseFile()
};

// Runs `read` on a descriptor of the plain file at `path`, with the file's status, and returns false
// when there is no plain file there or it cannot be opened. A file the process holds locked is read
// through the descriptor it keeps (read it with pread), as closing any other descriptor of the file
// would drop the engine's locks on it; any other file through one opened for the call and closed
// after it, while no lock of the process can be taken.
bool readPlainFile(
    const QString &path, const std::function<void(int descriptor, const struct stat &status)> &read);

// The error for a path that cannot be opened, from errno and what the path looks like.
DbError fileOpenError(const QString &path, int errorNumber);

// For tests: a function run after a database file is locked and before the engine opens it by
// name, so that a test can change what the name stands for in between. Empty to remove it.
void setBetweenLockAndOpenHook(std::function<void(const QString &path)> hook);
void runBetweenLockAndOpenHook(const QString &path);

} // namespace platform::detail
