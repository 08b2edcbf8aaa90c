/*
 * Sets up and checks the state of a write-ahead-log database from outside the engine. The lock
 * check reads the kernel's lock table, and the client and byte checks run separate programs, so
 * none of them opens the database file through a descriptor of this process. A test first switches
 * the closed file, then opens its own connection, and then calls the checks while that connection
 * is held.
 */
#include "tests/support/wal_witness.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbtest {

void switchToWal(const QString &path)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    char *message = nullptr;
    const int rc = sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, &message);
    // SQLite leaves the message null when the statement succeeds, and sqlite3_free accepts null.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closed before the assertion, because a failing ASSERT returns from the function at once.
    sqlite3_close(handle);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

bool holdsEngineLock(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "3: POSIX  ADVISORY  READ 8839 fe:00:10960858 1073741826 1073742335"
    const QString inode = QStringLiteral(":%1").arg(qulonglong(info.st_ino));
    const QString pid = QString::number(qint64(::getpid()));
    for (const QString &line : QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // For the sample line the fields are 1 "POSIX", 4 "8839" and 5 "fe:00:10960858". The colon
        // in front of the inode keeps inode 858 from matching 10960858.
        if (fields.size() >= 6 && fields[1] == QLatin1String("POSIX") && fields[4] == pid
            && fields[5].endsWith(inode))
            return true;
    }
    return false;
}

QString outsideClientLeavesLog(const QString &path)
{
    QStringList wrong;
    // Checked before the client runs, so that a lock lost earlier is not blamed on it.
    if (!holdsEngineLock(path))
        wrong << QStringLiteral("our lock was already gone before the outside client ran");
    QProcess client;
    client.start(QStringLiteral("sqlite3"), { path, QStringLiteral("select count(*) from sqlite_master") });
    // A program that could not be started also ends up here, since waitForFinished then returns
    // false.
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit
        || client.exitCode() != 0)
        wrong << QStringLiteral("sqlite3 failed: ") + QString::fromLocal8Bit(client.readAllStandardError());
    if (!QFileInfo::exists(path + QStringLiteral("-wal")))
        wrong << QStringLiteral("the outside client deleted the -wal");
    if (!QFileInfo::exists(path + QStringLiteral("-shm")))
        wrong << QStringLiteral("the outside client deleted the -shm");
    if (!holdsEngineLock(path))
        wrong << QStringLiteral("/proc/locks no longer lists our lock");
    return wrong.join(QStringLiteral("; "));
}

QByteArray readOutside(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("cat"), { path });
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return QByteArrayLiteral("<unread>");
    return reader.readAllStandardOutput();
}

} // namespace dbtest
