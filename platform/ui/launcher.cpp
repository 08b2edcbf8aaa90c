#include "platform/ui/launcher.h"

#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <deque>

namespace platform {

namespace {

constexpr int kFileNotFound = errnum::FileNotFound;
constexpr int kAccessError = errnum::PathFileAccess;

struct State
{
    bool recording = false;
    std::deque<bool> results;
    std::vector<LaunchCall> calls;
    QString helpFolder;
};

State &state()
{
    static State s;
    return s;
}

LaunchResult success()
{
    return LaunchResult { true, 0, QString() };
}

LaunchResult failure(int number)
{
    return LaunchResult { false, number, errorDescription(number) };
}

// Records the call when tests are listening. The checks of our own have run before: `checked` is
// their verdict; a call that passed them does the real work (or takes the scripted result).
template <typename Start>
LaunchResult finish(
    LaunchKind kind, const QString &target, const QStringList &arguments, LaunchResult checked, Start start)
{
    State &s = state();
    LaunchResult result = checked;
    if (checked.ok) {
        bool started = true;
        if (s.recording) {
            if (!s.results.empty()) {
                started = s.results.front();
                s.results.pop_front();
            }
        } else {
            started = start();
        }
        result = started ? success() : failure(kAccessError);
    }
    if (s.recording)
        s.calls.push_back(LaunchCall { kind, target, arguments, result.ok });
    return result;
}

LaunchResult checkFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failure(kFileNotFound);
    return success();
}

} // namespace

LaunchResult Launcher::startProgram(const QString &program, const QStringList &arguments)
{
    LaunchResult checked = checkFile(program);
    if (checked.ok) {
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable())
            checked = failure(kAccessError);
    }
    return finish(LaunchKind::Program, program, arguments, checked,
        [&] { return QProcess::startDetached(program, arguments); });
}

LaunchResult Launcher::openDocument(const QString &path)
{
    return finish(LaunchKind::Document, path, {}, checkFile(path),
        [&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())); });
}

LaunchResult Launcher::startMailProgram(const QString &address)
{
    const QString target = QStringLiteral("mailto:") + address;
    return finish(
        LaunchKind::Mail, target, {}, success(), [&] { return QDesktopServices::openUrl(QUrl(target)); });
}

LaunchResult Launcher::showHelp(const QString &page)
{
    // A page is a file of the help folder itself, never a path leading out of it.
    const bool bare = isBareFileName(page);
    const QString path = joinPath(helpFolder(), page);
    const LaunchResult checked = bare && QFileInfo(path).isFile() ? success() : failure(kFileNotFound);
    return finish(LaunchKind::Help, path, {}, checked,
        [&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

QString Launcher::helpFolder()
{
    const QString &folder = state().helpFolder;
    return folder.isEmpty() ? joinPath(programFolder(), QStringLiteral("OrmelinaHelp")) : folder;
}

void Launcher::setHelpFolder(const QString &folder)
{
    state().helpFolder = folder;
}

void Launcher::startRecording()
{
    State &s = state();
    s.recording = true;
    s.results.clear();
    s.calls.clear();
}

void Launcher::stopRecording()
{
    State &s = state();
    s.recording = false;
    s.results.clear();
}

bool Launcher::isRecording()
{
    return state().recording;
}

void Launcher::scriptResults(std::vector<bool> results)
{
    for (bool result : results)
        state().results.push_back(result);
}

const std::vector<LaunchCall> &Launcher::calls()
{
    return state().calls;
}

void Launcher::clearCalls()
{
    state().calls.clear();
}

} // namespace platform
