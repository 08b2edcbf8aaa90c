#include "tests/support/process_usage.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace testenv {

int openDescriptors()
{
    // The shared worker threads (picture scaling) come and go as the work asks, each with an event
    // notifier of its own: they are let go first, so that only what the program holds is counted.
    QThreadPool::globalInstance()->waitForDone();
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

long long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // "VmRSS:	   123456 kB"
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void expectFlatOverRounds(
    int rounds, const std::function<bool(int round)> &play, long long memoryBoundKilobytes)
{
    int filesAfterFirst = 0;
    long long memoryAtTenth = 0;
    for (int round = 1; round <= rounds; ++round) {
        if (!play(round))
            return;
        if (round == 1)
            filesAfterFirst = openDescriptors();
        if (round == 10)
            memoryAtTenth = residentKilobytes();
    }
    EXPECT_EQ(openDescriptors(), filesAfterFirst);
    ASSERT_GT(memoryAtTenth, 0);
    EXPECT_LT(residentKilobytes() - memoryAtTenth, memoryBoundKilobytes) << "kB grown after round 10";
}

} // namespace testenv
