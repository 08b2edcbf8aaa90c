#include "platform/database/file_stamp.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

std::optional<DatabaseFileStamp> databaseFileStamp(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    struct stat before
    {
    };
    if (::stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    // Commits to a write-ahead log do not reach the header until a checkpoint.
    if (const QFileInfo log(path + QStringLiteral("-wal")); log.exists() && log.size() > 0)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(28);
    static const QByteArray kMagic("SQLite format 3\0", 16);
    if (header.size() < 28 || !header.startsWith(kMagic))
        return std::nullopt;
    struct stat after
    {
    };
    if (::fstat(file.handle(), &after) != 0 || after.st_dev != before.st_dev || after.st_ino != before.st_ino)
        return std::nullopt; // replaced while being read
    DatabaseFileStamp stamp;
    stamp.device = quint64(after.st_dev);
    stamp.inode = quint64(after.st_ino);
    stamp.size = qint64(after.st_size);
    stamp.modifiedNanoseconds = qint64(after.st_mtim.tv_sec) * 1'000'000'000 + after.st_mtim.tv_nsec;
    const auto byte = [&header](int at) { return quint32(quint8(header.at(at))); };
    stamp.changeCounter = byte(24) << 24 | byte(25) << 16 | byte(26) << 8 | byte(27);
    return stamp;
}

} // namespace platform
