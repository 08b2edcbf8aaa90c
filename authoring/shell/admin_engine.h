#pragma once

#include "platform/database/database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The database services of the authoring program, over the platform's database layer.
namespace AdminEngine {

// Opens a content database as the authoring program does: shared, read-write, no password.
// Fails with 3024 (no such file), 3043 (disk or network error), 3044 (not a valid path), 3356 (held
// exclusively by another program), 3343 (not a database) and the other numbers of the layer.
std::unique_ptr<platform::Database> openDatabase(const QString &path, platform::DbError *error = nullptr);

// What an action statement did.
struct ActionResult
{
    // Why the statement could not run; empty when it ran, also when its row was refused.
    std::optional<platform::DbError> error;
    // The key or relation rule that refused the row (3022 a repeated key, 3200 related rows exist,
    // 3201 a related row is required), or 0. A refused row is skipped without an error.
    int refusedBy = 0;
    qint64 rowsAffected = 0;

    bool ran() const { return !error; }
};

// Runs one INSERT, UPDATE or DELETE with bound values. Rows the engine refuses for a key or a
// relation rule are skipped, as the authoring program's statements have always run (each statement
// here changes one row, or one row with what the relations cascade to it); only a statement that
// cannot run reports an error. Without an open database it fails with 3420.
ActionResult execute(platform::Database *database, const QString &sql, const QVariantList &parameters = {});

// Runs `steps` in one transaction on `database`: all of them happen, or none. Returns the first
// failure: the transaction's start, a step's (the steps stop there), or the commit's. Without an
// open database it fails with 3420.
std::optional<platform::DbError> inTransaction(
    platform::Database *database, const std::function<std::optional<platform::DbError>()> &steps);

// The open content database (Module1::ContentDatabase), or null with 3420 in `error` when none is
// open.
platform::Database *contentDatabase(std::optional<platform::DbError> &error);
// The rows of a query on the open content database, or none with the reason in `error`.
std::optional<platform::Recordset> openContentRows(const QString &sql, const QVariantList &parameters,
    platform::RecordsetType type, std::optional<platform::DbError> &error);

} // namespace AdminEngine
