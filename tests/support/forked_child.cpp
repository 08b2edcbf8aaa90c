/*
 * Joins two processes by a pair of pipes, one for each direction, made before the fork so that
 * both sides inherit them. After the fork each side closes the ends it does not use, and the
 * one-byte reads then double as a sign that the other side has gone. The end of the child is
 * collected once and kept for later calls.
 */
#include "tests/support/forked_child.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {

char readByte(int fd)
{
    char byte = 0;
    ssize_t got;
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? byte : 0;
}

void writeByte(int fd, char byte)
{
    ssize_t put;
    do {
        put = ::write(fd, &byte, 1);
    } while (put < 0 && errno == EINTR);
}

} // namespace

ForkedChild::ForkedChild(const std::function<int(ForkedChild &)> &body)
{
    if (::pipe2(m_toParent, O_CLOEXEC) != 0 || ::pipe2(m_toChild, O_CLOEXEC) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(m_toParent[0]);
        ::close(m_toChild[1]);
        // Closed ends are marked -1 so that the destructor skips them. Were the child to keep its
        // copy of the parent's write end, its own read would never see the parent go.
        m_toParent[0] = m_toChild[1] = -1;
        ::_exit(body(*this));
    }
    ::close(m_toParent[1]);
    ::close(m_toChild[0]);
    m_toParent[1] = m_toChild[0] = -1;
}

ForkedChild::~ForkedChild()
{
    if (m_pid > 0 && !m_ended) {
        kill(SIGKILL);
        wait();
    }
    for (int fd : { m_toParent[0], m_toParent[1], m_toChild[0], m_toChild[1] }) {
        if (fd >= 0)
            ::close(fd);
    }
}

void ForkedChild::tellParent(char byte)
{
    writeByte(m_toParent[1], byte);
}

char ForkedChild::waitForParent()
{
    return readByte(m_toChild[0]);
}

char ForkedChild::waitForChild()
{
    return readByte(m_toParent[0]);
}

void ForkedChild::tellChild(char byte)
{
    writeByte(m_toChild[1], byte);
}

void ForkedChild::kill(int signal)
{
    if (m_pid > 0 && !m_ended)
        ::kill(m_pid, signal);
}

ForkedChild::End ForkedChild::wait()
{
    if (m_pid <= 0 || m_ended)
        return m_end;
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(m_pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // Set even when waitpid fails: once reaped, the number may belong to another process and must
    // not be signalled again.
    m_ended = true;
    if (done == m_pid) {
        m_end.exited = WIFEXITED(status);
        m_end.code = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
    }
    return m_end;
}

bool obeyFilePermissions()
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Version 3 splits the capabilities over two 32-bit words, and both of these lie in the first.
    // Only the effective set changes, for this process alone.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace testenv
