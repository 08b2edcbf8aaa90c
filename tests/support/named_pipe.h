#pragma once

#include <QString>

#include <functional>

namespace testenv {

// Makes a named pipe at the path; false when it cannot.
bool makeNamedPipe(const QString &path);

// Runs the call on a worker thread and tells whether it finished without waiting on the named pipe.
// A call still running after a generous while is taken to be stuck opening or reading the pipe: the
// pipe's other end is then opened and closed until the call returns, so that the test ends either
// way (and fails).
bool finishesWithoutBlocking(const QString &pipe, const std::function<void()> &call);

} // namespace testenv
