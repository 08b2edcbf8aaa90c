#include "platform/database/file_stamp.h"

#include "platform/database/detail/file_lock.h"

#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<DatabaseFileStamp> databaseFileStamp(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Commits to a write-ahead log do not reach the header until a checkpoint.
    if (const QFileInfo log(path + QStringLiteral("-wal")); log.exists() && log.size() > 0)
        return std::nullopt;
    // The file may be open in this process: it is read through the descriptor the process keeps
    // for it, never opened and closed again (that would drop the engine's locks).
    std::optional<DatabaseFileStamp> stamp;
    detail::readPlainFile(path, [&stamp](int descriptor, const struct stat &status) {
        static constexpr char kMagic[] = "SQLite format 3";
        unsigned char header[28];
        if (::pread(descriptor, header, sizeof header, 0) != ssize_t(sizeof header)
            || std::memcmp(header, kMagic, sizeof kMagic) != 0)
            return;
        DatabaseFileStamp found;
        found.device = quint64(status.st_dev);
        found.inode = quint64(status.st_ino);
        found.size = qint64(status.st_size);
        found.modifiedNanoseconds = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
        found.changeCounter = quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8
            | quint32(header[27]);
        stamp = found;
    });
    return stamp;
}

} // namespace platform
