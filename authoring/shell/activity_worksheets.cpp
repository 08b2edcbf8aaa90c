/*
 * Keeps an activity's worksheet file and the column that names it in step. Attaching checks the
 * file, copies it into place, then in one transaction records what the copy displaced and writes
 * the name; only after the commit is the displaced file let go. Removal runs the other way round:
 * the name is cleared first and handed back, and the file is deleted in a separate call once the
 * caller has committed. The folder is worked out from Module1::DatabaseFolder on each call, so it
 * follows that variable.
 */
#include "authoring/shell/activity_worksheets.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "content_db/placed_files.h"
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
        // A missing file and a file of the wrong kind give different numbers; whatever the reader
        // reports beyond FileNotFound counts as an invalid format.
        const int number = docxError.code == platform::DocxErrorCode::FileNotFound
            ? platform::errnum::FileNotFound
            : platform::errnum::InvalidFileFormat;
        return Failure { number, docxError.message };
    }
    if (!QFileInfo(actionsFolder()).isDir())
        return Failure { platform::errnum::PathNotFound,
            platform::errorDescription(platform::errnum::PathNotFound) + QStringLiteral(": ")
                + actionsFolder() };
    // The document takes its place before the row names it, and what it replaces waits aside,
    // recorded with the row: killed at any step, the change is finished or undone as the database
    // says; failed, it is undone.
    contentfiles::PlacedFiles placed(database, Module1::DatabaseFolder);
    const auto fail = [&placed](Failure failure,
                          std::optional<contentfiles::PlacedFiles::NotPutBack> notPutBack = std::nullopt) {
        // putBack runs on every failure, even when place has already reported something it could
        // not restore; that earlier report then wins and the later one is dropped.
        if (auto later = placed.putBack(); !notPutBack)
            notPutBack = later;
        if (notPutBack)
            failure.description += QStringLiteral("\r\n") + contentfiles::notPutBackText(*notPutBack);
        return std::optional<Failure>(failure);
    };
    if (auto failure = placed.place(source, target)) {
        const int error = failure->result.errorNumber;
        int number = platform::errnum::PathFileAccess;
        if (error == ENOENT)
            number = platform::errnum::PathNotFound;
        else if (error == EACCES || error == EPERM || error == EROFS)
            number = platform::errnum::PermissionDenied;
        return fail(Failure { number, failure->result.reason }, failure->notPutBack);
    }
    platform::Transaction transaction(database);
    if (transaction.error())
        return fail(Failure { transaction.error()->number, transaction.error()->description });
    if (auto error = placed.record())
        return fail(Failure { error->number, error->description });
    const AdminEngine::ActionResult written = AdminEngine::execute(&database,
        QStringLiteral("UPDATE Activities SET ActionsDocument = ? WHERE ActivityID = ?"),
        { name, activityId });
    if (written.error)
        return fail(Failure { written.error->number, written.error->description });
    // A row refused by a key or relation rule arrives without an error, so it is tested
    // separately; otherwise the commit would go through with the document in place and no row
    // naming it.
    if (written.refusedBy != 0) {
        const platform::DbError refused
            = platform::makeDbError(written.refusedBy, QStringLiteral("Activities"));
        return fail(Failure { refused.number, refused.description });
    }
    if (auto error = transaction.commit())
        return fail(Failure { error->number, error->description });
    // Reached after a successful commit, past the last step that can fail; from here putBack must
    // not run, since the row already names the new document.
    placed.keep();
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
    // The name is handed out before the update runs, so it is filled even when clearing then
    // fails; the caller must look at the result before deleting the file.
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
    // exists() follows a link to its target and is false for a broken one, so the link itself is
    // asked about too and can still be deleted.
    if (!file.exists() && !file.isSymLink())
        return false;
    return platform::deleteFile(path).ok();
}

} // namespace ActivityWorksheets
