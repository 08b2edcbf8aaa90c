#include "platform/ui/launcher.h"

#include <algorithm>

#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QFileInfo>
#include <QProcess>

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
    int openerWaitMs = 0; // zero: kOpenerWaitMs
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

LaunchResult failure(int number, const QString &reason)
{
    return LaunchResult { false, number, reason };
}

// How long the desktop's opener is given to fail. One still at work after it (it may wait for the
// application it started) has started; the program is never held longer than this.
constexpr int kOpenerWaitMs = 1500;

int openerWaitMs()
{
    return state().openerWaitMs > 0 ? state().openerWaitMs : kOpenerWaitMs;
}

// Why the desktop's opener could not open a target, from its exit status.
QString openerFailure(int exitCode)
{
    switch (exitCode) {
    case 1:
        return QStringLiteral("Η επιφάνεια εργασίας δεν δέχτηκε την εντολή ανοίγματος.");
    case 2:
        return QStringLiteral("Το αρχείο δεν υπάρχει ή δεν διαβάζεται.");
    case 3:
        return QStringLiteral("Δεν υπάρχει στον υπολογιστή πρόγραμμα που να ανοίγει αυτό το είδος αρχείου.");
    case 4:
        return QStringLiteral("Το πρόγραμμα που ανοίγει αυτό το είδος αρχείου απέτυχε.");
    default:
        return QStringLiteral("Το πρόγραμμα ανοίγματος της επιφάνειας εργασίας τελείωσε με τον κωδικό %1.")
            .arg(exitCode);
    }
}

// Openers still at work after the wait. They belong here until they end, never to a window, so
// that nothing ends them with the program's windows.
QObject &runningOpeners()
{
    static QObject *const openers = new QObject;
    return *openers;
}

// Hands the target to the desktop's opener `xdg-open`, started directly (never through a shell) and
// independent of the display platform. Its failure is said in Greek.
LaunchResult openWithDesktop(const QString &target)
{
    auto *opener = new QProcess(&runningOpeners());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({ target });
    // The opener may start the application itself: nothing of it may wait on a pipe nobody reads.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start();
    if (!opener->waitForStarted(openerWaitMs())) {
        delete opener;
        return failure(kAccessError,
            QStringLiteral("Δεν βρέθηκε το πρόγραμμα xdg-open, με το οποίο η επιφάνεια εργασίας ανοίγει "
                           "έγγραφα."));
    }
    // Blocks on the process alone: no window event runs meanwhile.
    if (!opener->waitForFinished(openerWaitMs())) {
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return success();
    }
    LaunchResult result = success();
    if (opener->exitStatus() != QProcess::NormalExit)
        result = failure(kAccessError,
            QStringLiteral("Το πρόγραμμα ανοίγματος της επιφάνειας εργασίας τερματίστηκε απρόσμενα."));
    else if (opener->exitCode() != 0)
        result = failure(kAccessError, openerFailure(opener->exitCode()));
    delete opener;
    return result;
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
        if (s.recording) {
            bool started = true;
            if (!s.results.empty()) {
                started = s.results.front();
                s.results.pop_front();
            }
            result = started ? success() : failure(kAccessError);
        } else {
            result = start();
        }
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
        [&] { return QProcess::startDetached(program, arguments) ? success() : failure(kAccessError); });
}

LaunchResult Launcher::openDocument(const QString &path)
{
    return finish(LaunchKind::Document, path, {}, checkFile(path),
        [&] { return openWithDesktop(QFileInfo(path).absoluteFilePath()); });
}

LaunchResult Launcher::startMailProgram(const QString &address)
{
    const QString target = QStringLiteral("mailto:") + address;
    return finish(LaunchKind::Mail, target, {}, success(), [&] { return openWithDesktop(target); });
}

LaunchResult Launcher::showHelp(const QString &page)
{
    // A page is a file of the help folder itself, never a path leading out of it.
    const bool bare = isBareFileName(page);
    const QString path = joinPath(helpFolder(), page);
    const LaunchResult checked = bare && QFileInfo(path).isFile() ? success() : failure(kFileNotFound);
    return finish(LaunchKind::Help, path, {}, checked,
        [&] { return openWithDesktop(QFileInfo(path).absoluteFilePath()); });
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

void Launcher::setOpenerWait(int milliseconds)
{
    state().openerWaitMs = std::max(milliseconds, 0);
}

} // namespace platform
