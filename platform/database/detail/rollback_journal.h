#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace platform::detail {

// The journal mode of the connection's main database, in lower case; empty when it cannot be read.
QString journalMode(Database &database);

// A database file that `database` holds exclusively, taken from write-ahead logging (another
// program's choice) back to a rollback journal for the object's life: that takes every committed
// change of the log into the file and removes its -wal and -shm. The engine refuses it while another
// program has the file open, and the file is then left as it is.
//
// The file gets its log mode back when the object goes, while its path still names the file held:
// not once it was replaced or deleted, where the log would be made beside whatever now has the name.
// Whatever else holds the file (a transaction, another connection's lock) must have let go by then.
class RollbackJournal
{
public:
    explicit RollbackJournal(Database &database);
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal &) = delete;
    RollbackJournal &operator=(const RollbackJournal &) = delete;

    // Whether the file was in write-ahead-log mode.
    bool wasWriteAheadLog() const { return m_writeAheadLog; }
    // False when the file stays in write-ahead-log mode: another program has it open.
    bool taken() const { return m_taken; }

private:
    Database &m_database;
    bool m_writeAheadLog = false;
    bool m_taken = true;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};

} // namespace platform::detail
