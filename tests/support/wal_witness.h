#pragma once

#include <QString>

// What a plain SQLite program beside ours sees of a database that we hold open in write-ahead-log
// mode. Closing any descriptor of the file in our process drops every POSIX lock the process holds on
// it, the engine's shared lock included; the next outside program that opens and closes the file then
// takes itself for the last user and deletes the log that our connection still writes into.
namespace dbtest {

// Switches a database file that nobody holds to write-ahead-log mode (the mode stays in the file).
void switchToWal(const QString &path);

// Whether this process holds a POSIX lock on the file, as /proc/locks lists it.
bool holdsEngineLock(const QString &path);

// Runs the plain `sqlite3` program once on the file (it opens it, reads, closes) and then checks that
// our lock is still listed and the log and its index are still beside the file. Empty when all
// holds, else what went wrong, for the test's message.
QString outsideClientLeavesLog(const QString &path);

// The bytes of a file as another process reads them (`cat`): reading a file held open here through a
// descriptor of our own would drop the engine's locks. "<unread>" when it cannot be read.
QByteArray readOutside(const QString &path);

} // namespace dbtest
