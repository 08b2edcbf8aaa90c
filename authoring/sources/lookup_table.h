#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

// One lookup table of the content database (periods, places, picture kinds, glossary categories,
// keywords): an autonumbered id and one required name, stored as given (an empty one as Null). Names are
// compared and sorted as the database compares Greek text (letter case and accents aside). Every write is one
// statement, so it happens whole or not at all. Works on Module1's open database.
class LookupTable
{
public:
    struct Definition
    {
        QString table;
        QString idField;
        QString nameField;
    };
    struct Row
    {
        qint32 id = 0;
        QString name;
    };

    explicit LookupTable(Definition definition);
    const Definition &definition() const { return m_definition; }

    // Every row, in name order (a missing name as empty text).
    std::optional<platform::DbError> rows(std::vector<Row> &rows) const;
    // Whether a row other than `excludedId` has that name.
    std::optional<platform::DbError> nameExists(const QString &name, qint32 excludedId, bool &exists) const;
    // Appends a row and gives its id.
    std::optional<platform::DbError> insert(const QString &name, qint32 &id) const;
    std::optional<platform::DbError> rename(qint32 id, const QString &name) const;
    // Refused (3200) while a source uses a place, a period or a picture kind.
    std::optional<platform::DbError> remove(qint32 id) const;

private:
    Definition m_definition;
};
