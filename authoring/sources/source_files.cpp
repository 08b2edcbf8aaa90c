#include "authoring/sources/source_files.h"

#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sourcefiles {

QString pathOf(const QString &subFolder, const QString &name)
{
    if (!platform::isBareFileName(name))
        return QString();
    return ContentFolder::mediaPath(Module1::DatabaseFolder, subFolder, name);
}

QString unusedFile(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId)
{
    if (!Module1::IsUserDatabase)
        return QString();
    const QString path = pathOf(subFolder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    if (platform::Database *db = Module1::ContentDatabase.get()) {
        auto others = db->openRecordset(
            QStringLiteral("SELECT ResourceID FROM Resources WHERE %1 = ? AND ResourceID <> ?").arg(field),
            { name, resourceId }, platform::RecordsetType::Snapshot);
        if (!others || !others->eof())
            return QString();
    }
    return path;
}

bool removeUnused(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId)
{
    const QString path = unusedFile(subFolder, field, name, resourceId);
    return !path.isEmpty() && QFile::remove(path);
}

QString numberedName(const QString &letter, qint64 id, const QString &chosenPath)
{
    const QString extension = platform::extensionName(chosenPath);
    const QString name = NumberedFileName(letter, id, extension);
    return extension.isEmpty() ? name.chopped(1) : name;
}

namespace {

// Which file a name holds (device and inode); none when nothing is there.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

platform::SaveResult lastSystemFailure()
{
    const int error = errno;
    return { error, platform::systemErrorReason(error) };
}

// What a file holds, read whole; `exists` false only when there is no file (ENOENT). A file that
// is not a plain one is not read: a save refuses it anyway.
struct OldBytes
{
    platform::SaveResult result;
    bool exists = false;
    QByteArray bytes;
};

OldBytes readOld(const QString &path)
{
    OldBytes old;
    // A database held open is never opened here: closing the descriptor would drop its locks.
    if (platform::isOpenDatabaseFile(path)) {
        old.result = { EBUSY, platform::openDatabaseFileReason() };
        return old;
    }
    // Non-blocking, so a named pipe in the file's place can never hang the save.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            old.result = lastSystemFailure();
        return old;
    }
    old.exists = true;
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        old.result = lastSystemFailure();
    } else if (S_ISREG(status.st_mode)) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                old.result = lastSystemFailure();
                break;
            }
            if (got == 0)
                break;
            old.bytes.append(buffer, qsizetype(got));
        }
    }
    ::close(fd);
    return old;
}

} // namespace

platform::SaveResult RewrittenFile::write(const QString &path, const QByteArray &bytes)
{
    // What cannot be read could not be put back should the commit fail.
    OldBytes old = readOld(path);
    if (!old.result.ok())
        return old.result;
    const platform::SaveResult saved = platform::saveAtomically(path, bytes);
    if (saved.ok()) {
        m_path = path;
        m_before = std::move(old.bytes);
        m_existed = old.exists;
    }
    return saved;
}

platform::SaveResult RewrittenFile::putBack() const
{
    if (m_path.isEmpty())
        return {};
    if (m_existed)
        return platform::saveAtomically(m_path, m_before);
    if (::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT)
        return {};
    const int error = errno;
    return { error, platform::systemErrorReason(error) };
}

namespace {

// "R0000001.rtf" gives "R0000001 (αλλαγμένο).rtf", or with a number "R0000001 (αλλαγμένο 2).rtf".
QString changedCopyName(const QString &path, int number)
{
    const QString name = platform::fileName(path);
    const QString extension = platform::extensionName(name);
    const QString stem = extension.isEmpty() ? name : name.chopped(extension.size() + 1);
    const QString mark
        = number <= 1 ? QStringLiteral(" (αλλαγμένο)") : QStringLiteral(" (αλλαγμένο %1)").arg(number);
    const QString tail = extension.isEmpty() ? mark : mark + QLatin1Char('.') + extension;
    const int room = platform::kMaxFileNameBytes - int(tail.toUtf8().size());
    return platform::joinPath(platform::parentFolder(path), platform::fitFileName(stem, room) + tail);
}

// Keeps the file at `path` (links followed) under the first changed-copy name that no file takes: a
// second link where the file system has them, else a copy.
platform::SaveResult keepChanged(const QString &path, QString &keptAs)
{
    const QByteArray file = QFile::encodeName(platform::fileToReplace(path));
    for (int number = 1; number < 1000; ++number) {
        const QString candidate = changedCopyName(path, number);
        if (platform::existsIgnoringCase(candidate))
            continue;
        if (::link(file.constData(), QFile::encodeName(candidate).constData()) == 0) {
            keptAs = candidate;
            return {};
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        if (error != EPERM && error != EXDEV && error != EOPNOTSUPP && error != EMLINK)
            return { error, platform::systemErrorReason(error) };
        const platform::SaveResult copied = platform::copyFileAtomically(QFile::decodeName(file), candidate);
        if (copied.ok())
            keptAs = candidate;
        return copied;
    }
    return { EEXIST, platform::systemErrorReason(EEXIST) };
}

} // namespace

RowFollowed followRow(const QString &path, const QString &rowText)
{
    if (path.isEmpty() || !rowText.startsWith(QLatin1String("{\\rtf")))
        return {};
    // The row holds the file's bytes one character each; a text with wider characters is not them.
    for (QChar c : rowText) {
        if (c.unicode() > 0xff)
            return {};
    }
    const QByteArray wanted = rowText.toLatin1();
    // Never opened (that would drop the engine's locks); the text's reader refuses it and says so.
    if (platform::isOpenDatabaseFile(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // a missing file is said where the text is shown
    if (file.size() == wanted.size() && file.readAll() == wanted)
        return {};
    file.close();
    RowFollowed followed;
    followed.result = keepChanged(path, followed.keptAs);
    if (!followed.result.ok())
        return followed;
    followed.result = platform::saveAtomically(path, wanted);
    // A file that was not written after all still holds what was kept: its copy is not needed.
    if (!followed.result.ok() && identityOf(path) == identityOf(followed.keptAs)
        && QFile::remove(followed.keptAs))
        followed.keptAs.clear();
    return followed;
}

} // namespace sourcefiles
