#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace platform {

// What tells one state of a database file from another without reading it: the file's identity
// (device and inode), its size and modification time, and the change counter that SQLite raises in
// the file's header at every committed write. A file in write-ahead-log mode takes its commits into
// the log beside it until a checkpoint copies them into the file, so the log is stamped too while it
// holds anything: its identity, size and modification time, its header (whose salts change whenever
// the log starts over from its beginning) and the header of the last frame written since (whose
// checksums run over every frame before it, so any commit changes them, also one that writes over
// frames of an earlier round and leaves the log's size as it was). Two equal stamps taken at two
// moments mean the file was not written in between, so what was read from it then still holds.
struct DatabaseFileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    quint32 changeCounter = 0;

    quint64 logDevice = 0;
    quint64 logInode = 0;
    qint64 logSize = 0;
    qint64 logModifiedNanoseconds = 0;
    std::array<unsigned char, 32> logHeader {};
    std::array<unsigned char, 24> lastFrameHeader {};

    bool operator==(const DatabaseFileStamp &) const = default;
};

// The stamp of the SQLite file at `path`; nullopt when it cannot be told: no such file, not a
// plain SQLite file (a sealed one), or a log beside it that cannot be read or is not a log. A file
// (or log) that this process holds open is read through the descriptor kept for it, so that the
// engine's locks on it stay; the log's index (-shm), on which the engine holds its locks, is never
// opened.
std::optional<DatabaseFileStamp> databaseFileStamp(const QString &path);

} // namespace platform
