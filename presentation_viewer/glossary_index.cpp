/*
 * Reads the glossary's types and terms from the presented database and converts between type ids
 * and tab keys, with type 0 standing for all terms. Lists are queried afresh at each call; nullopt
 * means the read failed, while an empty list means there were no rows. Single entries are looked
 * up through GlossaryBook on the same connection.
 */
#include "presentation_viewer/glossary_index.h"

#include "platform/database/database.h"

namespace presentation {

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Returns true when there is no connection, filling in the error only if the caller passed one. It
// must run before m_database is used.
bool closed(platform::Database *database, platform::DbError *error)
{
    if (database)
        return false;
    if (error)
        *error = platform::makeDbError(platform::dberr::ObjectClosed);
    return true;
}

} // namespace

QString glossaryTabKey(int typeId)
{
    return QStringLiteral("tab") + QString::number(typeId);
}

int glossaryTabType(const QString &key)
{
    // "tab12" gives 12. A bare "tab" leaves an empty text, which converts to 0 and so selects
    // every term.
    return key.mid(3).toInt();
}

std::optional<std::vector<GlossaryType>> GlossaryIndex::types(platform::DbError *error) const
{
    if (closed(m_database, error))
        return std::nullopt;
    auto rows = m_database->openRecordset(
        QStringLiteral("SELECT EuretirioTypeID, EuretirioType FROM EuretirioTypes"), {},
        platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    std::vector<GlossaryType> types;
    // A table without rows skips the loop and gives an empty list, not nullopt.
    for (; !rows->eof(); rows->moveNext())
        types.push_back({ rows->value(QStringLiteral("EuretirioTypeID")).toInt(),
            textOf(rows->value(QStringLiteral("EuretirioType"))) });
    return types;
}

std::optional<std::vector<GlossaryListItem>> GlossaryIndex::terms(int typeId, platform::DbError *error) const
{
    if (closed(m_database, error))
        return std::nullopt;
    // Read in the table's order and sorted by sortedGlossaryItems, so that equal terms keep it.
    const QString sql = typeId == 0
        ? QStringLiteral("SELECT EuretirioID, Oros FROM Euretirio ORDER BY EuretirioID")
        : QStringLiteral(
            "SELECT EuretirioID, Oros FROM Euretirio WHERE EuretirioTypeID = ? ORDER BY EuretirioID");
    // Must match the placeholders of the chosen statement: none for type 0, otherwise one.
    const QVariantList parameters = typeId == 0 ? QVariantList() : QVariantList { typeId };
    auto rows = m_database->openRecordset(sql, parameters, platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    return sortedGlossaryItems(*rows);
}

std::optional<GlossaryEntry> GlossaryIndex::entry(int id, platform::DbError *error) const
{
    return GlossaryBook(m_database).entryById(id, error);
}

std::optional<GlossaryEntry> GlossaryIndex::entryByTerm(const QString &term) const
{
    // Takes no error pointer, so an empty result comes without a reason.
    return GlossaryBook(m_database).entryByTerm(term);
}

} // namespace presentation
