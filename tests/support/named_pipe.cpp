/*
 * Makes a named pipe and runs a call beside it on a worker thread, freeing the call if the pipe
 * holds it up.
 */
#include "tests/support/named_pipe.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testenv {

bool makeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool finishesWithoutBlocking(const QString &pipe, const std::function<void()> &call)
{
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    // Only a faulty call ever waits this long.
    const bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        // Opening the write end releases a reader stuck in open, and closing it gives a stuck read
        // its end of file. Non-blocking, the open fails at once when nobody reads, and the loop
        // tries again.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    worker.join();
    // Rethrows here whatever the call threw on the worker.
    done.get();
    return finished;
}

} // namespace testenv
