/*
 * Forks one child per round so that the test's own memory never sees half-done work. The child
 * counts the save steps it passes, sends the name of the chosen one through a pipe and leaves; the
 * parent reads the name, reaps the child and lets the exit code decide whether to check and go on,
 * finish or fail. The disk is not reset between rounds, so the work or the check must cope with
 * what the last child left.
 */
#include "tests/support/crash_injection.h"

#include "platform/files/atomic_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace crashtest {

namespace {

constexpr int kStopped = 71;
constexpr int kFinished = 72;
constexpr int kFailed = 73;
constexpr int kMostSteps = 200;

} // namespace

QStringList stopAtEachStep(
    const std::function<bool()> &work, const std::function<void(const QString &stoppedAfter)> &check)
{
    QStringList steps;
    for (int stop = 0; stop < kMostSteps; ++stop) {
        int channel[2];
        if (::pipe(channel) != 0) {
            ADD_FAILURE() << "no pipe";
            return steps;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "no child process";
            return steps;
        }
        if (child == 0) {
            ::close(channel[0]);
            int passed = 0;
            platform::ScopedSaveStepObserver observer([&](const char *step) {
                // Counted from 0: with stop = 2 two steps pass by, and the third sends its name
                // and ends the child.
                if (passed++ == stop) {
                    (void)!::write(channel[1], step, std::strlen(step));
                    ::_exit(kStopped);
                }
            });
            ::_exit(work() ? kFinished : kFailed);
        }
        ::close(channel[1]);
        QByteArray name;
        char buffer[256];
        // The end of file comes only when no write end is open, so the parent has closed its own
        // copy first.
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            name.append(buffer, got);
        }
        ::close(channel[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code == kFinished) {
            check(QString());
            return steps;
        }
        if (code != kStopped) {
            ADD_FAILURE() << "the work failed or broke off (exit " << code << ") after " << steps.size()
                          << " steps";
            return steps;
        }
        steps << QString::fromUtf8(name);
        SCOPED_TRACE("stopped after " + name.toStdString());
        check(steps.last());
    }
    ADD_FAILURE() << "the work never finished";
    return steps;
}

qint64 endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    // Reaped before its number is returned: as a zombie the process would still be found under it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return qint64(child);
}

} // namespace crashtest
