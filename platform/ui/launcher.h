#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// The outcome of a start. A failure carries an error number and its description, which a program
// may show: 53 file not found, 75 path/file access error (not a startable file, the system refused
// the start, or the desktop could not open a document, mail or help page: the description then
// says why, in Greek).
struct LaunchResult
{
    bool ok = false;
    int errorNumber = 0;
    QString description;
    explicit operator bool() const { return ok; }
};

enum class LaunchKind { Program, Document, Mail, Help };

// One start as the program asked for it, with what it gave back.
struct LaunchCall
{
    LaunchKind kind;
    QString target; // the program, document, "mailto:" address or help page file
    QStringList arguments;
    bool succeeded = false;
};

// Starts other programs and opens documents, mail and help in the user's own applications. Nothing
// goes through a shell: a program gets its arguments as a list. Documents, mail and help go to the
// desktop's opener `xdg-open`; one that fails is a failed start, one still at work after a short
// wait (at most a second and a half) has started.
class Launcher
{
public:
    // Starts an executable file as a process of its own; the caller does not wait for it.
    static LaunchResult startProgram(const QString &program, const QStringList &arguments = {});
    // Opens a file or folder in the application the desktop has for it.
    static LaunchResult openDocument(const QString &path);
    // Starts the desktop's mail program on a new message (to the address, when one is given).
    static LaunchResult startMailProgram(const QString &address = QString());
    // Opens a page of the help (a folder of HTML pages) in the browser. A missing page fails.
    static LaunchResult showHelp(const QString &page = QStringLiteral("index.html"));

    // The help folder: "OrmelinaHelp" beside the programs unless set (tests set it).
    static QString helpFolder();
    static void setHelpFolder(const QString &folder);

    // For tests: from now on nothing is started. Every call is recorded. A call that fails on its
    // own checks (a missing program or page) fails as it would for real; any other call gives the
    // next scripted result, or success when none is left.
    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    static void scriptResults(std::vector<bool> results);
    static const std::vector<LaunchCall> &calls();
    static void clearCalls();
    // For tests: how long the desktop's opener is given to end (a second and a half unless set;
    // zero or less sets it back). An opener that ends at once is then heard ending on a busy machine.
    static void setOpenerWait(int milliseconds);
};

// Scripts the launcher for the life of a test.
class ScopedLaunchRecorder
{
public:
    ScopedLaunchRecorder() { Launcher::startRecording(); }
    ~ScopedLaunchRecorder() { Launcher::stopRecording(); }
    ScopedLaunchRecorder(const ScopedLaunchRecorder &) = delete;
    ScopedLaunchRecorder &operator=(const ScopedLaunchRecorder &) = delete;
};

} // namespace platform
