#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <memory>

namespace platform {

class Database;

namespace detail {
class FileLock;
class RollbackJournal;
} // namespace detail

// A database file kept from every other user while it is deleted, as a compaction keeps them from
// it while it replaces the file: another program that had it open would go on writing into a file
// that no longer has a name, and its work would be lost.
//
// Our programs are kept out by the advisory lock: the exclusive open is refused while any of them
// (a second authoring program, the presentation viewer, a connection of this process) holds the
// file. Other programs that use the engine directly are kept out by its own locks: a file in
// write-ahead-log mode goes back to a rollback journal, which the engine refuses while another
// program has it open, and an exclusive transaction is held from then on, which waits briefly for
// another program's reader or writer and is refused when it stays. A program that has the file
// open in rollback-journal mode between its transactions holds no lock and cannot be seen.
//
// A file that the engine cannot read as a database is held by the advisory lock alone.
class DatabaseDeletionHold
{
public:
    // The hold, or nullptr with the reason: 3045 while another program uses the file; the error of
    // the opening when the file cannot even be opened.
    static std::unique_ptr<DatabaseDeletionHold> take(const QString &path, DbError *error);
    // Lets the file go. A file that is still there (its deletion failed) gets its log mode back.
    ~DatabaseDeletionHold();
    DatabaseDeletionHold(const DatabaseDeletionHold &) = delete;
    DatabaseDeletionHold &operator=(const DatabaseDeletionHold &) = delete;

private:
    DatabaseDeletionHold() = default;

    std::unique_ptr<Database> m_database;
    // Gives a file that is still there its log mode back as the hold goes, before the connection
    // closes.
    std::unique_ptr<detail::RollbackJournal> m_journal;
    std::unique_ptr<detail::FileLock> m_lock; // when the engine cannot read the file
    bool m_inTransaction = false;
};

namespace detail {
// For tests: how long a hold waits for another program's reader or writer (1 s unless set).
void setDeletionHoldWait(int milliseconds);
} // namespace detail

} // namespace platform
