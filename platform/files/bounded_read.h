#pragma once

#include <QByteArray>

namespace platform {

// Reads the whole file open at `descriptor`, from its start, into `bytes`, but never more than
// `limit` + 1 bytes: a file that grows while it is read still shows as larger than the limit, and
// the memory taken stays bounded whatever the file does. Returns 0, or the system's error number
// (errno) of the read that failed.
int readWholeFile(int descriptor, qint64 limit, QByteArray &bytes);

} // namespace platform
