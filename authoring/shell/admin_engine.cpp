/*
 * Settles how the authoring program's database calls report a missing connection or a failure. A
 * closed or absent database becomes ObjectClosed before any statement is tried. Queries return an
 * empty optional with the reason in the caller's error variable, while statements return a result
 * that keeps refused rows apart from real failures.
 */
#include "authoring/shell/admin_engine.h"

#include "authoring/shell/module1.h"

namespace AdminEngine {

std::unique_ptr<platform::Database> openDatabase(const QString &path, platform::DbError *error)
{
    return platform::Database::open(path, platform::OpenMode::Shared, error);
}

platform::Database *contentDatabase(std::optional<platform::DbError> &error)
{
    platform::Database *database = Module1::ContentDatabase.get();
    if (!database || !database->isOpen()) {
        error = platform::makeDbError(platform::dberr::ObjectClosed);
        return nullptr;
    }
    return database;
}

std::optional<platform::Recordset> openContentRows(const QString &sql, const QVariantList &parameters,
    platform::RecordsetType type, std::optional<platform::DbError> &error)
{
    platform::Database *database = contentDatabase(error);
    if (!database)
        return std::nullopt;
    platform::DbError failure;
    // The layer fills a plain DbError; it is copied to the optional only on failure, so the
    // caller's `error` keeps its earlier value when the query opens.
    std::optional<platform::Recordset> rows = database->openRecordset(sql, parameters, type, &failure);
    if (!rows)
        error = failure;
    return rows;
}

std::optional<platform::DbError> inTransaction(
    platform::Database *database, const std::function<std::optional<platform::DbError>()> &steps)
{
    if (!database || !database->isOpen())
        return platform::makeDbError(platform::dberr::ObjectClosed);
    platform::Transaction transaction(*database);
    if (transaction.error())
        return transaction.error();
    // The steps must work on this same database, or their writes fall outside the transaction.
    if (auto error = steps())
        return error; // rolled back as the transaction goes
    return transaction.commit();
}

ActionResult execute(platform::Database *database, const QString &sql, const QVariantList &parameters)
{
    ActionResult result;
    if (!database || !database->isOpen()) {
        result.error = platform::makeDbError(platform::dberr::ObjectClosed);
        return result;
    }
    std::optional<platform::DbError> error = database->execute(sql, parameters);
    if (!error) {
        result.rowsAffected = database->recordsAffected();
        return result;
    }
    switch (error->number) {
    case platform::dberr::DuplicateKey:
    case platform::dberr::RelatedRecordsExist:
    case platform::dberr::RelatedRecordRequired:
        // The error stays empty here, so ran() is true with rowsAffected at 0; a caller that needs
        // its row written must test refusedBy as well.
        result.refusedBy = error->number;
        break;
    default:
        result.error = std::move(error);
        break;
    }
    return result;
}

} // namespace AdminEngine
