#include "authoring/shell/admin_engine.h"

namespace AdminEngine {

std::unique_ptr<platform::Database> openDatabase(const QString &path, platform::DbError *error)
{
    return platform::Database::open(path, platform::OpenMode::Shared, error);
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
        result.refusedBy = error->number;
        break;
    default:
        result.error = std::move(error);
        break;
    }
    return result;
}

} // namespace AdminEngine
