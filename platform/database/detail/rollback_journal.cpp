#include "platform/database/detail/rollback_journal.h"

#include "platform/database/database.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform::detail {

namespace {

// The identity (device, inode) of the file at `path`; false when there is none.
bool identityOf(const QString &path, unsigned long long &device, unsigned long long &inode)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &status) != 0)
        return false;
    device = static_cast<unsigned long long>(status.st_dev);
    inode = static_cast<unsigned long long>(status.st_ino);
    return true;
}

} // namespace

QString journalMode(Database &database)
{
    QString mode;
    database.forEachRow(QStringLiteral("PRAGMA journal_mode"), {},
        [&mode](const QueryRow &row) { mode = row.text(0).toLower(); });
    return mode;
}

RollbackJournal::RollbackJournal(Database &database)
    : m_database(database)
{
    if (journalMode(database) != QLatin1String("wal"))
        return;
    m_writeAheadLog = true;
    identityOf(database.name(), m_device, m_inode);
    database.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    m_taken = journalMode(database) == QLatin1String("delete");
}

RollbackJournal::~RollbackJournal()
{
    // A file the engine would not take out of its log is in it still.
    if (!m_writeAheadLog || !m_taken)
        return;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    if (identityOf(m_database.name(), device, inode) && device == m_device && inode == m_inode)
        m_database.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
}

} // namespace platform::detail
