#include "authoring/sources/keyword_links.h"

#include "authoring/shell/admin_engine.h"
#include "platform/database/database.h"

using platform::DbError;

namespace keywords {

namespace {

std::optional<DbError> read(
    const QString &sql, const QVariantList &parameters, std::vector<Keyword> &keywords)
{
    keywords.clear();
    std::optional<DbError> error;
    auto records = AdminEngine::openContentRows(sql, parameters, platform::RecordsetType::Snapshot, error);
    if (!records)
        return error;
    for (; !records->eof(); records->moveNext())
        keywords.push_back({ records->value(QStringLiteral("KeywordID")).toInt(),
            records->value(QStringLiteral("Keyword")).toString() });
    return std::nullopt;
}

} // namespace

std::optional<DbError> all(std::vector<Keyword> &keywords)
{
    return read(
        QStringLiteral("SELECT KeywordID, Keyword FROM Keywords ORDER BY Keyword COLLATE GREEK, KeywordID"),
        {}, keywords);
}

std::optional<DbError> ofSource(qint32 resourceId, std::vector<Keyword> &keywords)
{
    return read(QStringLiteral("SELECT Keywords.KeywordID, Keywords.Keyword FROM Keywords INNER JOIN "
                               "RelKeywordResource ON Keywords.KeywordID = RelKeywordResource.KeywordID "
                               "WHERE RelKeywordResource.ResourceID = ? "
                               "ORDER BY Keywords.Keyword COLLATE GREEK, Keywords.KeywordID"),
        { resourceId }, keywords);
}

std::optional<DbError> idsOfSource(qint32 resourceId, QList<qint32> &ids)
{
    ids.clear();
    std::optional<DbError> error;
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT KeywordID FROM RelKeywordResource WHERE ResourceID = ?"), { resourceId },
        platform::RecordsetType::Snapshot, error);
    if (!records)
        return error;
    for (; !records->eof(); records->moveNext())
        ids << records->value(QStringLiteral("KeywordID")).toInt();
    return std::nullopt;
}

std::optional<DbError> unlink(qint32 keywordId, qint32 resourceId)
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    return db->execute(
        QStringLiteral("DELETE FROM RelKeywordResource WHERE KeywordID = ? AND ResourceID = ?"),
        { keywordId, resourceId });
}

std::optional<DbError> replaceSet(qint32 resourceId, const QList<qint32> &keywordIds)
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    platform::Transaction transaction(*db);
    if (transaction.error())
        return transaction.error();
    if (auto failure
        = db->execute(QStringLiteral("DELETE FROM RelKeywordResource WHERE ResourceID = ?"), { resourceId }))
        return failure;
    QList<qint32> added;
    for (qint32 keywordId : keywordIds) {
        if (added.contains(keywordId))
            continue;
        added << keywordId;
        if (auto failure = db->execute(
                QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                { keywordId, resourceId }))
            return failure;
    }
    return transaction.commit();
}

std::optional<DbError> insert(const QString &name, qint32 &id)
{
    std::optional<DbError> error;
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT KeywordID, Keyword FROM Keywords WHERE KeywordID IS NULL"), {},
        platform::RecordsetType::Dynaset, error);
    if (!records)
        return error;
    if (auto refused = records->addNew())
        return refused;
    const qint32 newId = records->value(QStringLiteral("KeywordID")).toInt();
    // Ruling 2: no zero-length text is stored; an empty name is refused as Null by the table.
    if (auto refused
        = records->setValue(QStringLiteral("Keyword"), name.isEmpty() ? QVariant() : QVariant(name)))
        return refused;
    if (auto refused = records->update())
        return refused;
    id = newId;
    return std::nullopt;
}

std::optional<DbError> rename(qint32 id, const QString &name)
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    return db->execute(QStringLiteral("UPDATE Keywords SET Keyword = ? WHERE KeywordID = ?"),
        { name.isEmpty() ? QVariant() : QVariant(name), id });
}

std::optional<DbError> remove(qint32 id)
{
    std::optional<DbError> error;
    platform::Database *db = AdminEngine::contentDatabase(error);
    if (!db)
        return error;
    return db->execute(QStringLiteral("DELETE FROM Keywords WHERE KeywordID = ?"), { id });
}

} // namespace keywords
