#include "presentation_viewer/activity_document.h"

#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/docx/docx_document.h"
#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/launcher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace presentation {

const QString ActivityDocument::kCopyRecord = QStringLiteral(".ormelina-written");

namespace {

const QString kCopyFolderPattern = QStringLiteral("ormelina-ergasia-XXXXXX");
// The record's first line; a record of another form is not ours to trust.
constexpr char kRecordHeading[] = "ormelina-ergasia copy";
constexpr qint64 kLongestRecord = 4096;

ActivityDocument::Result failed(const QString &message)
{
    return { ActivityDocument::Outcome::Failed, message, QString() };
}

// The copies' folders of this run, each held by an exclusive flock on a descriptor of the folder,
// kept open for the run's life: the system lets go when the run ends, however it ends, and what
// no one holds is a leftover of an ended run.
std::vector<int> &heldFolders()
{
    static std::vector<int> held;
    return held;
}

// A descriptor of the folder at `path` locked exclusively, when the folder is ours, no one else holds
// it and the name still names it; -1 otherwise.
int lockFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (locked != 0 || ::fstat(fd, &opened) != 0 || opened.st_uid != ::geteuid()
        || ::lstat(name.constData(), &named) != 0 || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the viewer wrote, or what a file holds: its size and SHA-256 digest.
struct Contents
{
    qint64 size = -1;
    QByteArray digest;

    bool operator==(const Contents &) const = default;
};

// Opens the entry `name` of the folder open at `folder` for reading when it is a plain file, not a
// link; -1 otherwise.
int openPlainFile(int folder, const QString &name, struct stat *status)
{
    const int fd = ::openat(
        folder, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The contents of the file open at `fd`, read from its start; nullopt when a read fails.
std::optional<Contents> contentsOf(int fd)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer, got));
        total += got;
    }
    return Contents { total, hash.result() };
}

QByteArray recordOf(const QString &fileName, const Contents &written)
{
    return QByteArray(kRecordHeading) + '\n' + fileName.toUtf8() + '\n' + QByteArray::number(written.size)
        + '\n' + written.digest.toHex() + '\n';
}

// The copy's file name and contents as the record in the folder open at `folder` gives them; nullopt
// when there is no record, or it cannot be read or is not of our form.
std::optional<std::pair<QString, Contents>> readRecord(int folder)
{
    struct stat status
    {
    };
    const int fd = openPlainFile(folder, ActivityDocument::kCopyRecord, &status);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    if (status.st_size <= kLongestRecord) {
        bytes.resize(qsizetype(status.st_size) + 1);
        ssize_t got;
        do {
            got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
        } while (got < 0 && errno == EINTR);
        bytes.resize(got < 0 || got > status.st_size ? 0 : qsizetype(got));
    }
    ::close(fd);
    const QList<QByteArray> lines = bytes.split('\n');
    // Heading, name, size, digest and the empty rest after the last line's end.
    if (lines.size() != 5 || lines[0] != kRecordHeading || !lines[4].isEmpty())
        return std::nullopt;
    const QString name = QString::fromUtf8(lines[1]);
    bool isNumber = false;
    const qint64 size = lines[2].toLongLong(&isNumber);
    const QByteArray digest = QByteArray::fromHex(lines[3]);
    if (name.isEmpty() || name.toUtf8() != lines[1] || name.contains(QLatin1Char('/'))
        || name == ActivityDocument::kCopyRecord || !isNumber || size < 0 || digest.size() != 32
        || digest.toHex() != lines[3])
        return std::nullopt;
    return std::make_pair(name, Contents { size, digest });
}

// Removes the copy's folder at `path`, open and held at `folder`, when it holds the copy exactly as
// its record says it was written and nothing else; true when it went.
bool removeUntouchedCopy(const QString &path, int folder)
{
    const std::optional<std::pair<QString, Contents>> record = readRecord(folder);
    if (!record)
        return false;
    const QString &name = record->first;
    // Anything beside the copy and its record (an office program's lock file, the document saved
    // under another name, a backup) is the student's, or says that the copy is open.
    QStringList entries = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    entries.sort();
    QStringList expected { name, ActivityDocument::kCopyRecord };
    expected.sort();
    if (entries != expected)
        return false;
    struct stat opened
    {
    };
    const int fd = openPlainFile(folder, name, &opened);
    if (fd < 0)
        return false;
    const std::optional<Contents> now = opened.st_size == record->second.size ? contentsOf(fd) : std::nullopt;
    struct stat after
    {
    };
    struct stat named
    {
    };
    const bool untouched = now && *now == record->second && ::fstat(fd, &after) == 0
        && after.st_size == opened.st_size && after.st_mtim.tv_sec == opened.st_mtim.tv_sec
        && after.st_mtim.tv_nsec == opened.st_mtim.tv_nsec
        && ::fstatat(folder, QFile::encodeName(name).constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    ::close(fd);
    if (!untouched)
        return false;
    if (::unlinkat(folder, QFile::encodeName(name).constData(), 0) != 0)
        return false;
    ::unlinkat(folder, QFile::encodeName(ActivityDocument::kCopyRecord).constData(), 0);
    // Whatever appeared meanwhile keeps the folder.
    return ::rmdir(QFile::encodeName(path).constData()) == 0;
}

} // namespace

void ActivityDocument::removeEarlierCopies(const QString &temporaryFolder)
{
    const QDir folder(temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder);
    static const QRegularExpression ours(QStringLiteral("^ormelina-ergasia-[A-Za-z0-9]{6}$"));
    const QStringList entries = folder.entryList({ QStringLiteral("ormelina-ergasia-*") },
        QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (!ours.match(entry).hasMatch())
            continue;
        const QString path = folder.filePath(entry);
        const int fd = lockFolder(path);
        if (fd < 0)
            continue; // a running viewer's, or not ours
        removeUntouchedCopy(path, fd);
        ::close(fd);
    }
}

ActivityDocument::Result ActivityDocument::open(
    platform::Database *database, qint32 activityId, const QString &databaseFolder)
{
    if (!database)
        return failed(platform::makeDbError(platform::dberr::ObjectClosed).description);
    platform::DbError error;
    std::optional<platform::Recordset> row = database->openRecordset(
        QStringLiteral("SELECT ActionsDocument FROM Activities WHERE ActivityID = ?"), { activityId },
        platform::RecordsetType::Snapshot, &error);
    if (!row)
        return failed(error.description);
    if (row->eof())
        return {};
    const QVariant name = row->value(QStringLiteral("ActionsDocument"));
    if (name.isNull() || name.toString().isEmpty())
        return {};
    const QString fileName = name.toString();

    // A name that is not a bare file name counts as a missing file.
    const QString path = ContentFolder::mediaPath(databaseFolder, ContentFolder::kActions, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return failed(QStringLiteral("Το έγγραφο της δραστηριότητας «%1» δεν βρέθηκε στον φάκελο Actions.")
                          .arg(fileName));

    platform::DocxDocument document;
    platform::DocxError problem;
    if (!document.open(path, &problem))
        return failed(problem.message);

    // A folder of its own for each opening: two openings give two documents. It is held from its
    // making; one that a starting viewer took for a leftover before the hold is made again.
    std::optional<QTemporaryDir> folder;
    int held = -1;
    for (int attempt = 0; attempt < 4 && held < 0; ++attempt) {
        folder.emplace(QDir(QDir::tempPath()).filePath(kCopyFolderPattern));
        if (!folder->isValid())
            return failed(QStringLiteral("Δεν μπορώ να φτιάξω αντίγραφο του εγγράφου «%1»: %2")
                              .arg(fileName, folder->errorString()));
        held = lockFolder(folder->path());
    }
    if (held < 0)
        return failed(QStringLiteral("Δεν μπορώ να φτιάξω αντίγραφο του εγγράφου «%1»: %2")
                          .arg(fileName, platform::systemErrorReason(EBUSY)));
    const auto discard = [&] {
        folder->remove();
        ::close(held);
    };
    const QString copy = QDir(folder->path()).filePath(QFileInfo(path).fileName());
    if (!document.save(copy, &problem)) {
        discard();
        return failed(problem.message);
    }
    // What was written, read back, so that a later run can tell the untouched copy from one the
    // student saved. Without the record the copy is only ever kept, so a failure here stops nothing.
    if (QFileInfo(copy).fileName() != kCopyRecord) {
        struct stat status
        {
        };
        const int fd = openPlainFile(held, QFileInfo(copy).fileName(), &status);
        if (fd >= 0) {
            if (const std::optional<Contents> written = contentsOf(fd))
                platform::saveAtomically(QDir(folder->path()).filePath(kCopyRecord),
                    recordOf(QFileInfo(copy).fileName(), *written));
            ::close(fd);
        }
    }

    const platform::LaunchResult started = platform::Launcher::openDocument(copy);
    if (!started) {
        discard();
        return failed(QStringLiteral("Δεν μπορώ να ανοίξω το έγγραφο της δραστηριότητας «%1».\n%2")
                          .arg(fileName, started.description));
    }
    folder->setAutoRemove(false);
    heldFolders().push_back(held);
    return { Outcome::Opened, QString(), copy };
}

} // namespace presentation
