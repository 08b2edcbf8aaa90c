/*
 * Loads an open file into memory with positioned reads, starting from the size the system reports
 * and enlarging the buffer while more bytes keep coming.
 */
#include "platform/files/bounded_read.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int readWholeFile(int descriptor, qint64 limit, QByteArray &bytes)
{
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        return errno;
    // The extra byte leaves room for the read that returns 0: under a larger limit, a file of 10
    // bytes gets a buffer of 11, so its end is seen without growing.
    bytes.resize(qsizetype(std::min<qint64>(std::max<qint64>(status.st_size, 0), limit) + 1));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got
            = ::pread(descriptor, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return error;
        }
        if (got == 0)
            break;
        done += got;
        if (done == bytes.size() && done <= limit)
            bytes.resize(qsizetype(std::min<qint64>(qint64(done) * 2, limit + 1)));
    }
    bytes.truncate(done);
    return 0;
}

} // namespace platform
