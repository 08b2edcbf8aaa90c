#include "platform/ui/end_program.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::function<void(int)> &hook()
{
    static std::function<void(int)> h;
    return h;
}

} // namespace

void endProgram(int exitCode)
{
    if (hook()) {
        hook()(exitCode);
        return;
    }
    // Hidden first, so that nothing is seen half torn down; no window is asked or told.
    if (qApp) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            window->hide();
        QCoreApplication::exit(exitCode);
    }
    // Every save is atomic and every database write is committed when it returns, so there is
    // nothing to finish; destructors of windows that were never asked must not run.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProgramHook(std::function<void(int)> h)
{
    hook() = std::move(h);
}

ScopedEndProgramInterceptor::ScopedEndProgramInterceptor()
{
    setEndProgramHook([this](int exitCode) {
        ++m_calls;
        m_lastExitCode = exitCode;
    });
}

ScopedEndProgramInterceptor::~ScopedEndProgramInterceptor()
{
    setEndProgramHook(nullptr);
}

} // namespace platform
