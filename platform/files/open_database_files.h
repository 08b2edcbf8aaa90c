#pragma once

#include <QString>

// The database files that this process holds open through the database engine. The engine keeps
// POSIX record locks on a database file and on its side files (-journal, -wal, -shm), and closing
// any descriptor of such a file in the process drops every one of those locks: another program then
// takes itself for the file's last user and removes the log that our connection still writes into.
// Code that opens a file that a user chose, or that a row names, asks here first and refuses an
// open database; the question is answered by the files' identities alone, never by opening them.
namespace platform {

// Counts one hold of the database file at `path` (device and inode as the holder found them); the
// database layer calls these for every lock it takes and gives back.
void holdDatabaseFile(const QString &path, unsigned long long device, unsigned long long inode);
void releaseDatabaseFile(const QString &path, unsigned long long device, unsigned long long inode);

// Whether `path` names a database file that the process holds open, by any spelling or link, or
// one of its side files (whether or not that exists yet).
bool isOpenDatabaseFile(const QString &path);

// Why such a file is refused, in Greek, as a sentence that can follow "...: ".
QString openDatabaseFileReason();

} // namespace platform
