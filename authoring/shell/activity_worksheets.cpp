#include "authoring/shell/activity_worksheets.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "platform/docx/docx_document.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/files/paths.h"

#include <QFileInfo>

#include <cerrno>

namespace ActivityWorksheets {

QString documentName(qint64 activityId)
{
    return QStringLiteral("A%1.docx").arg(activityId, 7, 10, QLatin1Char('0'));
}

QString actionsFolder()
{
    return platform::joinPath(Module1::DatabaseFolder, QStringLiteral("Actions"));
}

std::optional<Failure> attach(platform::Database &database, qint32 activityId, const QString &source)
{
    const QString name = documentName(activityId);
    const QString target = platform::joinPath(actionsFolder(), name);

    // Only a document the word processor can open is taken.
    platform::DocxDocument document;
    platform::DocxError docxError;
    if (!document.open(source, &docxError)) {
        const int number = docxError.code == platform::DocxErrorCode::FileNotFound
            ? platform::errnum::FileNotFound
            : platform::errnum::InvalidFileFormat;
        return Failure { number, docxError.message };
    }
    if (!QFileInfo(actionsFolder()).isDir())
        return Failure { platform::errnum::PathNotFound,
            platform::errorDescription(platform::errnum::PathNotFound) + QStringLiteral(": ")
                + actionsFolder() };
    if (!platform::isSameFile(source, target)) {
        // A link in the document's place is replaced, never the file it names outside the folder.
        const platform::SaveResult copied
            = platform::copyFileAtomically(source, target, platform::SaveOptions { .followLink = false });
        if (!copied.ok()) {
            int number = platform::errnum::PathFileAccess;
            if (copied.errorNumber == ENOENT)
                number = platform::errnum::PathNotFound;
            else if (copied.errorNumber == EACCES || copied.errorNumber == EPERM
                || copied.errorNumber == EROFS)
                number = platform::errnum::PermissionDenied;
            return Failure { number, copied.reason };
        }
    }
    const AdminEngine::ActionResult written = AdminEngine::execute(&database,
        QStringLiteral("UPDATE Activities SET ActionsDocument = ? WHERE ActivityID = ?"),
        { name, activityId });
    if (written.error)
        return Failure { written.error->number, written.error->description };
    if (written.refusedBy != 0) {
        const platform::DbError refused
            = platform::makeDbError(written.refusedBy, QStringLiteral("Activities"));
        return Failure { refused.number, refused.description };
    }
    return std::nullopt;
}

std::optional<platform::DbError> clearName(
    platform::Database &database, qint32 activityId, QString *storedName)
{
    platform::DbError error;
    std::optional<platform::Recordset> row = database.openRecordset(
        QStringLiteral("SELECT ActionsDocument FROM Activities WHERE ActivityID = ?"), { activityId },
        platform::RecordsetType::ForwardOnly, &error);
    if (!row)
        return error;
    const QVariant stored = row->eof() ? QVariant() : row->value(QStringLiteral("ActionsDocument"));
    if (storedName)
        *storedName = stored.isNull() ? QString() : stored.toString();
    return AdminEngine::execute(&database,
        QStringLiteral("UPDATE Activities SET ActionsDocument = NULL WHERE ActivityID = ?"), { activityId })
        .error;
}

bool deleteDocumentFile(const QString &storedName)
{
    if (storedName.isEmpty() || !Module1::IsUserDatabase || !platform::isBareFileName(storedName))
        return false;
    const QString path = platform::joinPath(actionsFolder(), storedName);
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return false;
    return platform::deleteFile(path).ok();
}

} // namespace ActivityWorksheets
