#include "authoring/sources/source_files.h"

#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "content_db/placed_files.h"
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

// A content folder's files are replaced in the folder: a link there is not followed out of it.
const platform::SaveOptions kInFolder { .followLink = false };

platform::SaveResult lastSystemFailure()
{
    const int error = errno;
    return { error, platform::systemErrorReason(error) };
}

// Why a file could not be read, as a sentence: the system's reasons for a failed save speak of
// writing.
platform::SaveResult readFailure(int error)
{
    if (error == EACCES || error == EPERM)
        return { error, QStringLiteral("Δεν υπάρχει άδεια ανάγνωσης του αρχείου.") };
    return { error, platform::systemErrorReason(error) };
}

// What a file holds, read whole; `exists` false only when there is no file (ENOENT). A file that
// is not a plain one is not read (`plain` false): a save refuses it anyway.
struct OldBytes
{
    platform::SaveResult result;
    bool exists = false;
    bool plain = false;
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
            old.result = readFailure(errno);
        return old;
    }
    old.exists = true;
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        old.result = readFailure(errno);
    } else if (S_ISREG(status.st_mode)) {
        old.plain = true;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                old.result = readFailure(errno);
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

// The text of the link at `path`; empty when no link stands there.
QByteArray linkText(const QString &path)
{
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    return length > 0 && length < text.size() ? text.left(length) : QByteArray();
}

// Puts a link back at `path` in one rename over what stands there; the new link takes a kept-copy
// name first, so that the next start puts it in place (a kept copy no stored save recorded) should
// the rename never come.
platform::SaveResult putLinkBack(const QString &path, const QByteArray &linkTo)
{
    const QByteArray made = QFile::encodeName(platform::keptCopyName(path));
    if (::symlink(linkTo.constData(), made.constData()) != 0)
        return lastSystemFailure();
    if (::rename(made.constData(), QFile::encodeName(path).constData()) != 0) {
        const platform::SaveResult failed = lastSystemFailure();
        ::unlink(made.constData());
        return failed;
    }
    if (const int error = platform::syncFolderAfterRename(platform::parentFolder(path)))
        return { error, platform::systemErrorReason(error) };
    return {};
}

} // namespace

bool RewrittenFile::Before::standsAgain() const
{
    if (!linkTo.isEmpty())
        return linkText(path) == linkTo;
    if (!existed) {
        struct stat status = {};
        return ::lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT;
    }
    if (QFileInfo(path).isSymLink())
        return false;
    const OldBytes now = readOld(path);
    return now.result.ok() && now.plain && now.bytes == bytes;
}

platform::SaveResult RewrittenFile::Before::putBack() const
{
    // A file that holds what it held already needs nothing, and can be "put back" on a file system
    // that can no longer be written.
    if (standsAgain())
        return {};
    platform::SaveResult result;
    if (!linkTo.isEmpty())
        result = putLinkBack(path, linkTo);
    else if (existed)
        result = platform::saveAtomically(path, bytes, kInFolder);
    else if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        result = lastSystemFailure();
    // A failure after the old file took its name again (the folder's sync) leaves it back.
    return result.ok() || standsAgain() ? platform::SaveResult() : result;
}

QString RewrittenFile::Before::notPutBackText(const platform::SaveResult &putBack) const
{
    if (existed || !linkTo.isEmpty())
        return contentfiles::oldFileNotPutBackText(path, putBack.reason);
    return QStringLiteral("Το αρχείο «%1» που γράφτηκε στον φάκελο «%2» δεν μπόρεσε να αφαιρεθεί ξανά: %3")
        .arg(platform::fileName(path), platform::parentFolder(path),
            platform::reasonAfterColon(putBack.reason));
}

platform::SaveResult RewrittenFile::write(const QString &path, const QByteArray &bytes)
{
    Before before { path, {}, false, linkText(path) };
    // A link is put back as a link: what it names is neither read nor written.
    if (before.linkTo.isEmpty()) {
        // What cannot be read could not be put back should the commit fail.
        OldBytes old = readOld(path);
        if (old.result.errorNumber == EBUSY)
            return old.result; // an open database's file, said as its readers say it
        if (!old.result.ok()) {
            QString reason = old.result.reason;
            if (reason.endsWith(QLatin1Char('.')))
                reason.chop(1);
            return { old.result.errorNumber,
                reason
                    + QStringLiteral(", και ό,τι δεν διαβάζεται δεν θα μπορούσε να επανέλθει αν η "
                                     "αποθήκευση δεν ολοκληρωνόταν.") };
        }
        before.existed = old.exists;
        before.bytes = std::move(old.bytes);
    }
    const auto standing = platform::identityAt(path);
    platform::SaveResult saved = platform::saveAtomically(path, bytes, kInFolder);
    if (saved.ok()) {
        m_before = std::move(before);
        return saved;
    }
    // A save that failed after the new file took the name (the folder's sync): what stood there
    // comes back, so that a failed write leaves the file as it was.
    if (platform::identityAt(path) != standing) {
        if (const platform::SaveResult putBack = before.putBack(); !putBack.ok())
            saved.reason += QLatin1Char(' ') + before.notPutBackText(putBack);
    }
    return saved;
}

QString RewrittenFile::notPutBackText(const platform::SaveResult &putBack) const
{
    return m_before.notPutBackText(putBack);
}

platform::SaveResult RewrittenFile::putBack() const
{
    if (m_before.path.isEmpty())
        return {};
    return m_before.putBack();
}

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
    // A missing file is said where the text is shown. One that cannot be read is said here: the
    // editor then shows the row's text, while the viewers read the file, which may differ.
    const OldBytes old = readOld(path);
    if (!old.result.ok())
        return { old.result, QString(), true };
    if (!old.exists || !old.plain || old.bytes == wanted)
        return {};
    RowFollowed followed;
    followed.result = contentfiles::keepInView(path, path, QStringLiteral("αλλαγμένο"), followed.keptAs);
    if (!followed.result.ok())
        return followed;
    followed.result = platform::saveAtomically(path, wanted, kInFolder);
    // A file that was not written after all still holds what was kept: its copy is not needed.
    if (!followed.result.ok() && platform::identityAt(path) == platform::identityAt(followed.keptAs)
        && QFile::remove(followed.keptAs))
        followed.keptAs.clear();
    return followed;
}

} // namespace sourcefiles
