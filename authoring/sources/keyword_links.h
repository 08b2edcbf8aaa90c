#pragma once

#include "authoring/sources/lookup_table.h"
#include "platform/database/db_error.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The keywords of the open database (Module1's) and their links to sources. Keywords are listed in
// Greek alphabetical order; changing a source's set of keywords is one transaction.
namespace keywords {

using Keyword = LookupTable::Row;

// Every keyword.
std::optional<platform::DbError> all(std::vector<Keyword> &keywords);
// The keywords linked to one source.
std::optional<platform::DbError> ofSource(qint32 resourceId, std::vector<Keyword> &keywords);
// The ids of the keywords linked to one source.
std::optional<platform::DbError> idsOfSource(qint32 resourceId, QList<qint32> &ids);
// Removes one link; the keyword stays.
std::optional<platform::DbError> unlink(qint32 keywordId, qint32 resourceId);
// Replaces the source's links by links to exactly these keywords, whole or not at all.
std::optional<platform::DbError> replaceSet(qint32 resourceId, const QList<qint32> &keywordIds);

// The keyword table itself. Names are stored as typed (blanks included); deleting a keyword removes
// it from every source.
std::optional<platform::DbError> insert(const QString &name, qint32 &id);
std::optional<platform::DbError> rename(qint32 id, const QString &name);
std::optional<platform::DbError> remove(qint32 id);

} // namespace keywords
