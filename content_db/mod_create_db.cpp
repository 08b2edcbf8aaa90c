/*
 * Builds a new content database file from ContentSchema: first the tables and indexes, then the
 * fixed ResTypes rows, which need their table. The first statement that fails ends the work, and
 * its error travels back through createFile() to be shown to the user.
 */
#include "content_db/mod_create_db.h"

#include "content_db/content_schema.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"

bool CreateContentDatabase(const QString &path)
{
    const std::optional<platform::DbError> error = platform::Database::createFile(
        path, [](platform::Database &database) -> std::optional<platform::DbError> {
            for (const QString &statement : ContentSchema::creationStatements()) {
                if (auto failure = database.execute(statement))
                    return failure;
            }
            for (const ContentSchema::ResTypeRow &row : ContentSchema::resTypes()) {
                if (auto failure
                    = database.execute(ContentSchema::resTypeInsertStatement(), { row.id, row.name }))
                    return failure;
            }
            return std::nullopt;
        });
    // The message is shown here, so a caller such as ContentFolder::layOut() gets only false.
    if (error) {
        platform::MessageService::show(error->description, platform::MessageButtons::Ok,
            platform::MessageIcon::Critical, QStringLiteral("Προσοχή"));
        return false;
    }
    return true;
}
