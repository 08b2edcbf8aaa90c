#include "platform/database/deletion_hold.h"

#include "platform/database/database.h"
#include "platform/database/detail/file_lock.h"
#include "platform/database/detail/rollback_journal.h"

namespace platform {

namespace {

// How long another program's reader or writer, in the middle of its transaction, may keep a
// deletion waiting before it is refused.
constexpr int kOtherUserWaitMs = 1000;

int &otherUserWaitMs()
{
    static int wait = kOtherUserWaitMs;
    return wait;
}

bool isInUse(const DbError &error)
{
    return error.number == dberr::FileInUse || error.number == dberr::OpenedExclusively
        || error.number == dberr::Locked;
}

} // namespace

std::unique_ptr<DatabaseDeletionHold> DatabaseDeletionHold::take(const QString &path, DbError *error)
{
    const auto refuse = [&](const DbError &why) -> std::unique_ptr<DatabaseDeletionHold> {
        if (error)
            *error = isInUse(why) ? makeDbError(dberr::FileInUse, path) : why;
        return nullptr;
    };
    if (path.isEmpty())
        return refuse(makeDbError(dberr::InvalidPath, path));

    std::unique_ptr<DatabaseDeletionHold> hold(new DatabaseDeletionHold);
    DbError failure;
    hold->m_database = Database::open(path, OpenMode::Exclusive, &failure);
    if (!hold->m_database) {
        if (isInUse(failure))
            return refuse(failure);
        // Not a database the engine can read: nothing can be using it as one, and the advisory lock
        // keeps our programs out.
        hold->m_lock = detail::FileLock::acquire(path, detail::FileLock::Kind::Exclusive, &failure);
        if (!hold->m_lock)
            return refuse(failure);
        return hold;
    }
    // A file that cannot be written cannot be deleted either (deletions are not forced).
    if (hold->m_database->isReadOnly())
        return hold;

    Database &database = *hold->m_database;
    hold->m_journal = std::make_unique<detail::RollbackJournal>(database);
    if (!hold->m_journal->taken())
        return refuse(makeDbError(dberr::FileInUse, path));
    database.execute(QStringLiteral("PRAGMA busy_timeout=%1").arg(otherUserWaitMs()));
    if (auto failed = database.execute(QStringLiteral("BEGIN EXCLUSIVE")))
        return refuse(*failed);
    hold->m_inTransaction = true;
    return hold;
}

DatabaseDeletionHold::~DatabaseDeletionHold()
{
    if (m_inTransaction)
        m_database->execute(QStringLiteral("ROLLBACK"));
}

namespace detail {

void setDeletionHoldWait(int milliseconds)
{
    otherUserWaitMs() = milliseconds;
}

} // namespace detail

} // namespace platform
