#include "presentation_viewer/glossary_index.h"

#include "platform/database/database.h"
#include "platform/database/greek_text.h"

#include <algorithm>

namespace presentation {

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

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
    for (; !rows->eof(); rows->moveNext())
        types.push_back({ rows->value(QStringLiteral("EuretirioTypeID")).toInt(),
            textOf(rows->value(QStringLiteral("EuretirioType"))) });
    return types;
}

std::optional<std::vector<GlossaryListItem>> GlossaryIndex::terms(int typeId, platform::DbError *error) const
{
    if (closed(m_database, error))
        return std::nullopt;
    // Read in the table's order and sorted here, so that equal terms keep it.
    const QString sql = typeId == 0
        ? QStringLiteral("SELECT EuretirioID, Oros FROM Euretirio ORDER BY EuretirioID")
        : QStringLiteral(
            "SELECT EuretirioID, Oros FROM Euretirio WHERE EuretirioTypeID = ? ORDER BY EuretirioID");
    const QVariantList parameters = typeId == 0 ? QVariantList() : QVariantList { typeId };
    auto rows = m_database->openRecordset(sql, parameters, platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    std::vector<GlossaryListItem> items;
    items.reserve(size_t(rows->recordCount()));
    for (; !rows->eof(); rows->moveNext())
        items.push_back({ rows->value(QStringLiteral("EuretirioID")).toInt(),
            textOf(rows->value(QStringLiteral("Oros"))) });
    // Each term is folded once; the comparison runs many times per term.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(platform::foldGreek(items[i].term), i);
    std::stable_sort(
        keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<GlossaryListItem> sorted;
    sorted.reserve(items.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(items[key.second]));
    return sorted;
}

std::optional<GlossaryEntry> GlossaryIndex::entry(int id, platform::DbError *error) const
{
    return GlossaryBook(m_database).entryById(id, error);
}

std::optional<GlossaryEntry> GlossaryIndex::entryByTerm(const QString &term) const
{
    return GlossaryBook(m_database).entryByTerm(term);
}

} // namespace presentation
