#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Crash injection: a piece of work runs in a child process that stops dead (_exit, nothing flushed,
// nothing cleaned up) after a chosen step of the saves it makes, as a kill or a power cut at that
// moment would leave things; the test then looks at what is on the disk.
namespace crashtest {

// Runs `work` in a child process that stops after the first step it passes (a step of
// platform::saveAtomically or one a saver names with platform::passSaveStep), then in one that
// stops after the second, and so on until a child runs the work to its end. After each child,
// `check` runs here with the name of the step the child stopped after, empty for the child that
// finished. Returns the names of the steps, in order. A child whose work returns false, or that
// ends any other way, fails the test.
QStringList stopAtEachStep(
    const std::function<bool()> &work, const std::function<void(const QString &stoppedAfter)> &check);

// The id of a process that has ended.
qint64 endedProcessId();

} // namespace crashtest
