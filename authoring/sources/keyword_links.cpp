/*
 * Keeps the keyword links of sources in RelKeywordResource and passes work on the Keywords table
 * itself to one shared LookupTable. Calls reach the content database through AdminEngine, either
 * as a snapshot recordset to read or as a statement to execute. An empty optional means success;
 * otherwise the DbError goes back to the caller unchanged. Only the replacing of a source's set
 * needs several statements, so only that one opens a transaction.
 */
#include "authoring/sources/keyword_links.h"

#include "authoring/shell/admin_engine.h"
#include "platform/database/database.h"

using platform::DbError;

namespace keywords {

namespace {

const LookupTable &table()
{
    // Built on the first call and shared from then on. It holds only the table and field names, no
    // rows, so it need not follow a change of database.
    static const LookupTable keywords(
        { QStringLiteral("Keywords"), QStringLiteral("KeywordID"), QStringLiteral("Keyword") });
    return keywords;
}

} // namespace

std::optional<DbError> all(std::vector<Keyword> &keywords)
{
    return table().rows(keywords);
}

std::optional<DbError> ofSource(qint32 resourceId, std::vector<Keyword> &keywords)
{
    // Emptied before the query, so after a failure the caller has an empty list and not the
    // previous source's keywords.
    keywords.clear();
    std::optional<DbError> error;
    auto records = AdminEngine::openContentRows(
        QStringLiteral("SELECT Keywords.KeywordID, Keywords.Keyword FROM Keywords INNER JOIN "
                       "RelKeywordResource ON Keywords.KeywordID = RelKeywordResource.KeywordID "
                       "WHERE RelKeywordResource.ResourceID = ? "
                       "ORDER BY Keywords.Keyword COLLATE GREEK, Keywords.KeywordID"),
        { resourceId }, platform::RecordsetType::Snapshot, error);
    // A null recordset means the opening failed and `error` holds the reason; a source without
    // keywords gives a recordset already at its end.
    if (!records)
        return error;
    for (; !records->eof(); records->moveNext())
        keywords.push_back({ records->value(QStringLiteral("KeywordID")).toInt(),
            records->value(QStringLiteral("Keyword")).toString() });
    return std::nullopt;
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
    // The old links go and the new ones come inside this transaction. Each failure below returns
    // before the commit, so the deletion is not committed without its inserts.
    platform::Transaction transaction(*db);
    if (transaction.error())
        return transaction.error();
    if (auto failure
        = db->execute(QStringLiteral("DELETE FROM RelKeywordResource WHERE ResourceID = ?"), { resourceId }))
        return failure;
    // Ids already inserted: a repeated id is skipped, so 3, 5, 3 writes two links, 3 and 5. An
    // empty list inserts nothing and leaves the source without keywords.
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
    return table().insert(name, id);
}

std::optional<DbError> rename(qint32 id, const QString &name)
{
    return table().rename(id, name);
}

std::optional<DbError> remove(qint32 id)
{
    return table().remove(id);
}

} // namespace keywords
