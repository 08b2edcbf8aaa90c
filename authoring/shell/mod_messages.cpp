/*
 * Checks that the tables of places and periods each hold a row, and builds the warning for the
 * author when one does not. PlacesAndTimesWarning() counts both tables through hasRows(), stops at
 * the first count that cannot be read, and otherwise picks the text that fits the empty tables.
 */
#include "authoring/shell/mod_messages.h"

#include "authoring/shell/admin_engine.h"

namespace modMessages {

namespace {

// Whether the table holds a row; nothing when it cannot be read.
std::optional<bool> hasRows(const QString &table, std::optional<platform::DbError> *failure)
{
    std::optional<platform::DbError> error;
    std::optional<platform::Recordset> rows
        = AdminEngine::openContentRows(QStringLiteral("SELECT count(*) As CountRecs FROM ") + table, {},
            platform::RecordsetType::Snapshot, error);
    // A count query returns a row even for an empty table, so the number is tested and not the
    // presence of a row.
    if (rows && !rows->eof())
        return rows->value(QStringLiteral("CountRecs")).toLongLong() > 0;
    if (failure)
        *failure = error;
    return std::nullopt;
}

} // namespace

QString PlacesAndTimesWarning(std::optional<platform::DbError> *failure)
{
    // Cleared first, so an error left from an earlier call is not taken for one of this call.
    if (failure)
        failure->reset();
    const std::optional<bool> places = hasRows(QStringLiteral("Places"), failure);
    if (!places)
        return QString();
    const std::optional<bool> periods = hasRows(QStringLiteral("Chronologicals"), failure);
    if (!periods)
        return QString();
    if (*places && *periods)
        return QString();

    // This line is the same in the three warnings, each of which has four lines.
    const QString menuLine = QStringLiteral("\"Διαχείριση Παραμέτρων Πηγών\", να προσθέσετε");
    QStringList lines;
    if (!*places && !*periods) {
        lines << QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χώρους")
              << QStringLiteral("και στους χρόνους πρέπει να πάτε στην επιλογή") << menuLine
              << QStringLiteral("μία τουλάχιστον εγγραφή χώρου και χρόνου.");
    } else if (!*places) {
        // With 0 places and 5 periods, for example, only the places are named.
        lines << QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χώρους")
              << QStringLiteral("πρέπει να πάτε στην επιλογή") << menuLine
              << QStringLiteral("μία τουλάχιστον εγγραφή χώρου.");
    } else {
        lines << QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χρόνους")
              << QStringLiteral("πρέπει να πάτε στην επιλογή") << menuLine
              << QStringLiteral("μία τουλάχιστον εγγραφή χρόνου.");
    }
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace modMessages
