#pragma once

#include <functional>

namespace platform {

// Ends the program at once: its windows go away without being asked (no close or unload events),
// and the process exits with the code. Nothing after the call runs, except in tests, where an
// interceptor records the call and endProgram() returns; callers therefore return right after it.
void endProgram(int exitCode = 0);

// For tests: while set, endProgram() calls this instead of ending the process.
void setEndProgramHook(std::function<void(int exitCode)> hook);

// Records the calls of endProgram() for the life of a test.
class ScopedEndProgramInterceptor
{
public:
    ScopedEndProgramInterceptor();
    ~ScopedEndProgramInterceptor();
    ScopedEndProgramInterceptor(const ScopedEndProgramInterceptor &) = delete;
    ScopedEndProgramInterceptor &operator=(const ScopedEndProgramInterceptor &) = delete;

    int calls() const { return m_calls; }
    int lastExitCode() const { return m_lastExitCode; }

private:
    int m_calls = 0;
    int m_lastExitCode = -1;
};

} // namespace platform
