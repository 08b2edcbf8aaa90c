#include "presentation_viewer/activity_document.h"

#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/docx/docx_document.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/launcher.h"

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
#include <vector>

namespace presentation {

namespace {

const QString kCopyFolderPattern = QStringLiteral("ormelina-ergasia-XXXXXX");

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
        QDir(path).removeRecursively();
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
