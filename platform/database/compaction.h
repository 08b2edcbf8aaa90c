#pragma once

#include "platform/database/db_error.h"

#include <QString>

#include <optional>

namespace platform {

// Compacts a database file in place. The file is opened exclusively (so a file that another
// program holds, or that a connection of this process still has open, is refused with 3045 or
// 3356), its integrity is checked, a compacted copy is written into a new file of the same folder,
// flushed to the disk, given the original's permissions and renamed over the original while the
// exclusive lock still stands. The original is never deleted first: on any failure it stays
// byte-identical and the new file is removed again.
//
// Like a deletion that is not forced, a file or folder without write permission is refused (3027,
// 3051) even where the file system would allow the rename. A file that fails the integrity check
// is refused with 3343 and left as it is.
std::optional<DbError> compactDatabaseFile(const QString &path);

} // namespace platform
