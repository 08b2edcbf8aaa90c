#pragma once

#include "platform/database/db_error.h"
#include "viewer/presentation/glossary_book.h"

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace presentation {

// One glossary type, a row of `EuretirioTypes`.
struct GlossaryType
{
    int id = 0;
    QString name; // Null reads as empty
};

// The key of a type's tab ("tab" and the type id; "tab0" for every term) and the type of a key
// (its text after the first three characters, as a number; 0 when it is none).
QString glossaryTabKey(int typeId);
int glossaryTabType(const QString &key);

// What the presentation viewer's glossary window reads, without a window: the types and the terms
// of the presented database. Reads through the connection given, which may be none.
class GlossaryIndex
{
public:
    explicit GlossaryIndex(platform::Database *database)
        : m_database(database)
    {
    }

    // Every type, in the order the table gives them.
    std::optional<std::vector<GlossaryType>> types(platform::DbError *error = nullptr) const;
    // The terms of a type (every term for 0) ordered by term (Greek letters compared without
    // regard to case and accents, equal terms in the order of the table).
    std::optional<std::vector<GlossaryListItem>> terms(int typeId, platform::DbError *error = nullptr) const;
    // One term's row; nullopt when there is none or it cannot be read.
    std::optional<GlossaryEntry> entry(int id, platform::DbError *error = nullptr) const;
    std::optional<GlossaryEntry> entryByTerm(const QString &term) const;

private:
    platform::Database *m_database;
};

} // namespace presentation
