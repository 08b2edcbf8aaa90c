#include "platform/database/file_stamp.h"

#include "platform/database/detail/file_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kLogHeaderSize = 32;
constexpr qint64 kFrameHeaderSize = 24;

quint32 bigEndian32(const unsigned char *bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool readAt(int descriptor, unsigned char *buffer, qint64 size, qint64 offset)
{
    return ::pread(descriptor, buffer, size_t(size), off_t(offset)) == ssize_t(size);
}

// Stamps the write-ahead log at `log` into `stamp`: false when there is one that cannot be read or
// is not a log. An absent or empty log holds nothing, and leaves the stamp's log part empty.
bool stampLog(const QString &log, DatabaseFileStamp &stamp)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(log).constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISREG(status.st_mode) && status.st_size == 0)
        return true;
    bool stamped = false;
    detail::readPlainFile(log, [&](int descriptor, const struct stat &opened) {
        if (opened.st_size == 0) {
            stamped = true;
            return;
        }
        unsigned char header[kLogHeaderSize];
        if (opened.st_size < kLogHeaderSize || !readAt(descriptor, header, kLogHeaderSize, 0))
            return;
        const quint32 magic = bigEndian32(header);
        const quint32 pageSize = bigEndian32(header + 8);
        if ((magic != 0x377f0682 && magic != 0x377f0683) || pageSize < 512 || pageSize > 65536
            || (pageSize & (pageSize - 1)) != 0)
            return;
        stamp.logDevice = quint64(opened.st_dev);
        stamp.logInode = quint64(opened.st_ino);
        stamp.logSize = qint64(opened.st_size);
        stamp.logModifiedNanoseconds = nanoseconds(opened.st_mtim);
        std::memcpy(stamp.logHeader.data(), header, sizeof header);
        // The frames written since the log last started over are the first ones, each with the
        // header's salts; frames after them are left from earlier rounds. The last of them is found
        // by halving, so a long log costs a few reads.
        const qint64 frameSize = kFrameHeaderSize + pageSize;
        qint64 current = 0; // frames known to be of this round
        qint64 beyond = (qint64(opened.st_size) - kLogHeaderSize) / frameSize; // first frame known not to be
        unsigned char frame[kFrameHeaderSize];
        while (current < beyond) {
            const qint64 middle = current + (beyond - current) / 2;
            if (!readAt(descriptor, frame, kFrameHeaderSize, kLogHeaderSize + middle * frameSize))
                return;
            if (std::memcmp(frame + 8, header + 16, 8) == 0)
                current = middle + 1;
            else
                beyond = middle;
        }
        if (current > 0
            && !readAt(descriptor, stamp.lastFrameHeader.data(), kFrameHeaderSize,
                kLogHeaderSize + (current - 1) * frameSize))
            return;
        stamped = true;
    });
    return stamped;
}

} // namespace

std::optional<DatabaseFileStamp> databaseFileStamp(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // The file may be open in this process: it is read through the descriptor the process keeps
    // for it, never opened and closed again (that would drop the engine's locks).
    std::optional<DatabaseFileStamp> stamp;
    detail::readPlainFile(path, [&stamp](int descriptor, const struct stat &status) {
        static constexpr char kMagic[] = "SQLite format 3";
        unsigned char header[28];
        if (!readAt(descriptor, header, sizeof header, 0) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
            return;
        DatabaseFileStamp found;
        found.device = quint64(status.st_dev);
        found.inode = quint64(status.st_ino);
        found.size = qint64(status.st_size);
        found.modifiedNanoseconds = nanoseconds(status.st_mtim);
        found.changeCounter = bigEndian32(header + 24);
        stamp = found;
    });
    // Commits to the log do not reach the file until a checkpoint: the log is stamped after the
    // file, so a checkpoint that empties it in between still shows in the file's part.
    if (stamp && !stampLog(path + QStringLiteral("-wal"), *stamp))
        return std::nullopt;
    return stamp;
}

} // namespace platform
