#include "presentation_viewer/activity_document.h"

#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/docx/docx_document.h"
#include "platform/files/paths.h"
#include "platform/ui/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace presentation {

namespace {

ActivityDocument::Result failed(const QString &message)
{
    return { ActivityDocument::Outcome::Failed, message, QString() };
}

} // namespace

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

    // A folder of its own for each opening: two openings give two documents.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("ormelina-ergasia-XXXXXX")));
    if (!folder.isValid())
        return failed(QStringLiteral("Δεν μπορώ να φτιάξω αντίγραφο του εγγράφου «%1»: %2")
                          .arg(fileName, folder.errorString()));
    folder.setAutoRemove(false);
    const QString copy = QDir(folder.path()).filePath(QFileInfo(path).fileName());
    if (!document.save(copy, &problem)) {
        folder.remove();
        return failed(problem.message);
    }

    const platform::LaunchResult started = platform::Launcher::openDocument(copy);
    if (!started) {
        folder.remove();
        return failed(QStringLiteral("Δεν μπορώ να ανοίξω το έγγραφο της δραστηριότητας «%1».\n%2")
                          .arg(fileName, started.description));
    }
    return { Outcome::Opened, QString(), copy };
}

} // namespace presentation
