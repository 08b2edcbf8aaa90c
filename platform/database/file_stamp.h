#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// What tells one state of a database file from another without reading it: the file's identity
// (device and inode), its size and modification time, and the change counter that SQLite raises in
// the file's header at every committed write. Two equal stamps taken at two moments mean the file
// was not written in between, so what was read from it then still holds.
struct DatabaseFileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    quint32 changeCounter = 0;

    bool operator==(const DatabaseFileStamp &) const = default;
};

// The stamp of the SQLite file at `path`; nullopt when it cannot be told: no such file, not a
// plain SQLite file (a sealed one), or a write-ahead log beside it (whose commits leave the header
// as it was). A file that this process holds open is read through the descriptor kept for it, so
// that the engine's locks on it stay.
std::optional<DatabaseFileStamp> databaseFileStamp(const QString &path);

} // namespace platform
