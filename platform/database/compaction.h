#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <optional>

namespace platform {

// Compacts a database file in place. The file is opened exclusively (so a file that another
// program of ours holds, or that a connection of this process still has open, is refused with 3045
// or 3356), and other programs' writers are kept out by the engine's own lock from before the copy
// until after the rename: a writer of another program in the middle of its transaction puts the
// compaction off (3218), after a brief wait, and nothing changes. A file in write-ahead-log mode is
// taken back to a rollback journal first (refused with 3218 while another program has it open) and
// the compacted file gets the log mode again, so no -wal or -shm of the old file stands beside it.
// The integrity is checked, a compacted copy is written (at the file's own page size, unless the
// file is large and a larger page makes the copy smaller) into the one hidden copy name of the
// database in its folder (".<name>.compact", where a killed compaction's copy is removed first;
// one that a program holds puts the compaction off with 3045), flushed
// to the disk, given the original's permissions and renamed over the original while the locks still
// stand; the folder is flushed last, and a failed flush fails the compaction. The original is never
// deleted first: on any failure before the rename it stays byte-identical and the copy is removed.
//
// Like a deletion that is not forced, a file or folder without write permission is refused (3027,
// 3051) even where the file system would allow the rename. A file that fails the integrity check
// is refused with 3343 and left as it is.
std::optional<DbError> compactDatabaseFile(const QString &path);

// Removes what compactions of the database at `path` that were killed part-way left beside it (a
// copy the size of the database, and the engine's side files of the copy), as the next compaction of
// it would: only files under the compactions' own names, only plain files that no program holds a
// lock on, and only while no one holds the database (its exclusive lock is taken for the while, so
// a compaction under way keeps its copy). Nothing is touched beside a database that is missing or
// that this process has open. The authoring program tidies its catalogue's databases so at start.
void removeStaleCompactionCopies(const QString &path);

namespace detail {
// For tests: how long a compaction waits for another program's writer (1 s unless set).
void setCompactionWriterWait(int milliseconds);
// For tests: the next compaction's flush of the folder fails with this system error number.
void failNextCompactionFolderSync(int errorNumber);
} // namespace detail

} // namespace platform
