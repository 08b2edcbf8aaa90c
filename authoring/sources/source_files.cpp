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
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sourcefiles {

namespace {

bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString pathOf(const QString &subFolder, const QString &name)
{
    if (!platform::isBareFileName(name))
        return QString();
    return ContentFolder::mediaPath(Module1::DatabaseFolder, subFolder, name);
}

bool removeUnused(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId)
{
    if (!Module1::IsUserDatabase)
        return false;
    const QString path = pathOf(subFolder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    if (platform::Database *db = Module1::ContentDatabase.get()) {
        auto others = db->openRecordset(
            QStringLiteral("SELECT ResourceID FROM Resources WHERE %1 = ? AND ResourceID <> ?").arg(field),
            { name, resourceId }, platform::RecordsetType::Snapshot);
        if (!others || !others->eof())
            return false;
    }
    return QFile::remove(path);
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

// Kept copies that could not be put back stay held for the rest of the run, so that no tidier of
// this or another program takes them for a killed save's leftovers while the author can still
// recover the old file.
void holdForTheRun(platform::LeftoverLock hold)
{
    static std::vector<platform::LeftoverLock> held;
    held.push_back(std::move(hold));
}

} // namespace

std::optional<PlacedFiles::Failure> PlacedFiles::place(const QString &chosen, const QString &target)
{
    if (platform::isSameFile(chosen, target))
        return std::nullopt;
    Placed file { platform::fileToReplace(target), QString(), {} };
    std::optional<std::pair<dev_t, ino_t>> replaced;
    if (QFileInfo::exists(file.target)) {
        if (const platform::SaveResult result
            = platform::keepCopyAside(file.target, file.keptAside, file.hold);
            !result.ok())
            return Failure { true, result, std::nullopt };
        replaced = identityOf(file.target);
        platform::passSaveStep("kept");
    }
    const platform::SaveResult copied = platform::copyFileAtomically(chosen, file.target);
    if (copied.ok()) {
        m_placed.push_back(std::move(file));
        return std::nullopt;
    }
    // A copy can fail after it took the target's name (the folder's sync): the old file comes back.
    Failure failure { false, copied, std::nullopt };
    const QByteArray targetName = QFile::encodeName(file.target);
    if (file.keptAside.isEmpty()) {
        if (::unlink(targetName.constData()) != 0 && errno != ENOENT)
            failure.notPutBack = NotPutBack { file.target, lastSystemFailure() };
    } else if (replaced && identityOf(file.target) == replaced) {
        QFile::remove(file.keptAside); // the target was never replaced
    } else if (!renameOver(file.keptAside, file.target)) {
        failure.notPutBack = NotPutBack { file.target, lastSystemFailure() };
        holdForTheRun(std::move(file.hold));
    }
    return failure;
}

void PlacedFiles::keep()
{
    for (const Placed &file : m_placed) {
        if (!file.keptAside.isEmpty()) {
            QFile::remove(file.keptAside);
            platform::passSaveStep("kept copy removed");
        }
    }
    m_placed.clear();
}

std::optional<PlacedFiles::NotPutBack> PlacedFiles::putBack()
{
    std::optional<NotPutBack> first;
    for (auto file = m_placed.rbegin(); file != m_placed.rend(); ++file) {
        // A kept file that cannot be renamed back stays as it is, never removed here.
        const bool putBack = file->keptAside.isEmpty()
            ? ::unlink(QFile::encodeName(file->target).constData()) == 0 || errno == ENOENT
            : renameOver(file->keptAside, file->target);
        if (!putBack && !first)
            first = NotPutBack { file->target, lastSystemFailure() };
        if (!putBack && !file->keptAside.isEmpty())
            holdForTheRun(std::move(file->hold));
        platform::passSaveStep("put back");
    }
    m_placed.clear();
    return first;
}

QString notPutBackText(const PlacedFiles::NotPutBack &notPutBack)
{
    return QStringLiteral("Το αρχείο «%1» δεν μπορεί να επανέλθει σε ό,τι είχε πριν: %2")
        .arg(platform::fileName(notPutBack.target), notPutBack.result.reason);
}

namespace {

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
