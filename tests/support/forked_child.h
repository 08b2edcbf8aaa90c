#pragma once

#include <functional>
#include <sys/types.h>

// A child process forked from the test, for what only another process can show: a lock held by
// another program, a program that dies in the middle of its work. The child runs the body and ends
// with _exit(body's result), so nothing of the test's process runs twice; the two sides can hand
// each other one byte at a time to step through the work together.
namespace testenv {

class ForkedChild
{
public:
    // How the child ended.
    struct End
    {
        bool exited = false; // ended by _exit/exit (false: killed by a signal)
        int code = -1; // the exit code, or the signal's number
    };

    explicit ForkedChild(const std::function<int(ForkedChild &)> &body);
    // A child still running is killed.
    ~ForkedChild();
    ForkedChild(const ForkedChild &) = delete;
    ForkedChild &operator=(const ForkedChild &) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // In the child: hands the parent a byte / waits for the parent's byte (0 when the parent is gone).
    void tellParent(char byte);
    char waitForParent();
    // In the parent: waits for the child's byte (0 when the child ended without one) / hands it one.
    char waitForChild();
    void tellChild(char byte);
    // In the parent: kills the child with a signal (SIGKILL unless said).
    void kill(int signal = 9);
    // In the parent: waits for the child to end.
    End wait();

private:
    pid_t m_pid = -1;
    int m_toParent[2] = { -1, -1 };
    int m_toChild[2] = { -1, -1 };
    bool m_ended = false;
    End m_end;
};

// In a forked child: makes the process obey the permissions of files as their owner does, root
// too (it drops the capabilities that override them), so that a file left write-only can be
// replaced but not read. False when the capabilities could not be dropped.
bool obeyFilePermissions();

} // namespace testenv
