#pragma once

#include "platform/files/error_texts.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

// Saving a file of user data so that it appears whole or not at all.
//
//     const platform::SaveResult saved = platform::saveAtomically(path, bytes);
//     if (!saved.ok())
//         show(QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: %2").arg(path, saved.reason));
//
// The content goes to a new hidden file in the target's folder. Every write is checked, then the
// file is flushed to the disk (fsync) and closed, and only then renamed over the target; the folder
// is synced last. A failure at any step removes the temporary file and leaves the target exactly as
// it was (or absent, when it was absent). Nothing is buffered on the way, so a full disk is met at
// the write that meets it, never reported as success. A failed sync of the folder is a failed save
// too: the target then holds the new content, but a power cut could still take the rename back.
//
// The temporary file (".<name>.<process id>.<random>.saving") is locked by its saver until the
// rename, so that what a killed save left behind is told from a save under way: each save removes
// the leftovers of its target that no one holds first (removeStaleTemporaries).
//
// Savers that put files in place before their rows are committed keep marks beside them: the file
// a placing replaced, kept under ".<name>.<process id>.<random>.old", and a mark of a file a placing
// made where none stood (".<name>.<process id>.<random>.new"). Whether such a mark is put back or
// removed after a killed save depends on whether its rows were committed, which only the database
// knows: the tidies here never touch marks (takeKeptMarks hands them to the one that decides).
//
// A target that is a link is followed: the file it names is replaced and the link stays, unless
// SaveOptions::followLink says otherwise. A target that exists keeps its permissions; a new one, or
// one that takes a link's place, gets SaveOptions::newFileMode (less the umask). A folder, or
// anything else that is not a plain file (or a link not followed), in the target's place is refused,
// and so is a database that the process holds open, one of its side files (also one not there yet)
// or a link to one, with openDatabaseFileReason() (open_database_files.h) before anything is opened.

namespace platform {

// The outcome of a save. On failure `reason` says why in Greek, as a sentence that can follow
// "... δεν μπορεί να αποθηκευτεί: " (systemErrorReason of error_texts.h), and `errorNumber` is
// the system's error number of the step that failed (ENOSPC, EROFS, ...), or 0 when the failure
// was not the system's (a content writer that gave up, a target that is not a plain file).
struct SaveResult
{
    int errorNumber = 0;
    QString reason;

    bool ok() const { return reason.isEmpty(); }
};

struct SaveOptions
{
    // Permissions of a file that did not exist before; the umask applies. The registry store, which
    // holds secrets, asks for 0600.
    unsigned newFileMode = 0666;
    // A link at the target is followed, so that the file it names is replaced: a user's own file
    // saved where the user chose it. The files of a content folder are saved with false: a link
    // there is replaced by the new file itself, and nothing outside the folder is written through it.
    bool followLink = true;
};

// Writes all of `bytes` to `path`.
SaveResult saveAtomically(const QString &path, const QByteArray &bytes, const SaveOptions &options = {});

// Writes what a content writer produces: it gets a write-only device over the temporary file
// (seekable; every write goes straight to the system and is checked) and returns false, with its
// reason in `why`, to abandon the save. A failed write of the device fails the save with the
// system's reason whatever the writer returns.
using SaveWriter = std::function<bool(QIODevice &device, QString &why)>;
SaveResult saveAtomically(const QString &path, const SaveWriter &writer, const SaveOptions &options = {});

// The hidden name, beside `target`, under which a saver keeps the file it replaces until its change
// is stored (".<name>.<process id>.<random>.old"); the saver holds it (LeftoverLock) meanwhile, and
// it is a leftover once no one does.
QString keptCopyName(const QString &target);
// The hidden name, beside `target`, of the mark of a file that a saver makes where none stood, until
// its change is stored (".<name>.<process id>.<random>.new"); held as a kept copy is.
QString placedMarkName(const QString &target);

// A saver's hold on its temporary file or kept copy: an exclusive flock, which goes with the open
// file, so the system drops it when the holder ends, however it ends. A leftover that no one holds
// is what an ended save left; the process number in its name is not trusted, as numbers are reused.
class LeftoverLock
{
public:
    LeftoverLock() = default;
    ~LeftoverLock() { release(); }
    LeftoverLock(LeftoverLock &&other) noexcept;
    LeftoverLock &operator=(LeftoverLock &&other) noexcept;
    LeftoverLock(const LeftoverLock &) = delete;
    LeftoverLock &operator=(const LeftoverLock &) = delete;

    // Locks the file the caller has just made at `path`. 0 when it is held and `path` still names it;
    // else the reason: ENOENT when a tidier removed it before the lock was taken (make another),
    // EWOULDBLOCK when someone else holds it, EACCES when it cannot be opened (a file kept with no
    // permissions: tidiers then go by the process number in its name), or another system error.
    int hold(const QString &path);
    bool held() const { return m_fd >= 0; }
    // Lets go; remove or rename the file first, so that no tidier takes it for a leftover meanwhile.
    void release();

private:
    int m_fd = -1;
};

// Follows links to the file that a save to `path` replaces or makes; a dangling link gives the path
// it names, a loop of links the last one followed (the save then meets ELOOP).
QString fileToReplace(const QString &path);

// Removes the leftovers of killed saves of `target`: the temporary files that no saver holds (one
// that cannot be opened to try its lock goes when the process in its name has ended; names of
// earlier versions carried none). Only names exactly as the savers make them count: a file of the
// user's that merely looks like one ("notes.txt.2024.old") is never touched, nor is a kept copy or
// a mark (see above). True when nothing was left over, or all of it went.
bool removeStaleTemporaries(const QString &target);

// The same for every file in `folder` and its sub-folders `depth` levels down (links not followed):
// each program tidies its own folders at start-up.
void removeStaleTemporariesIn(const QString &folder, int depth = 3);

// A kept copy or mark that no saver holds, now held by the one that took it.
struct KeptMark
{
    QString path;
    QString target; // the file beside it that it belongs to
    bool placed = false; // the mark of a file made where none stood (".new"); else a kept copy
    LeftoverLock hold; // not held when the file cannot be opened and its process has ended
};

// Takes the kept copies and marks in `folder` that no saver holds (one that cannot be opened to try
// its lock, when the process in its name has ended; kept copies of earlier versions carried none),
// for the caller to put back or remove as what their saves stored says. Those whose target name may
// have been cut to fit are left, as their target cannot be told for sure. With `ofFile`, only those
// of the file of that name in the folder.
std::vector<KeptMark> takeKeptMarks(const QString &folder, const QString &ofFile = QString());

// Both at once, in one walk of `folder` (its sub-folders left): removes the leftovers of killed saves
// as removeStaleTemporariesIn does, and takes the kept copies and marks as takeKeptMarks does.
std::vector<KeptMark> tidyAndTakeKeptMarks(const QString &folder);

// The steps of a save, for ScopedSaveFailure.
enum class SaveStep { Create, Write, Sync, Close, Rename, SyncFolder };

// Syncs `folder` after a saver of its own has renamed a finished file into it, as saveAtomically
// does: 0 when done, or when the folder cannot be synced at all (it may be written but not read,
// or its file system syncs no folders); otherwise the system's error number, and the saver has
// failed. For ScopedSaveFailure each call counts as a save that reaches SaveStep::SyncFolder.
int syncFolderAfterRename(const QString &folder);

// For tests: while it lives, the save numbered `saveIndex` from now (0 the next one) fails at `step`
// as if the system had reported `errorNumber`; other saves go through. Failures that a real file
// system cannot be made to give on demand (a failed fsync or close) are tested this way.
class ScopedSaveFailure
{
public:
    ScopedSaveFailure(SaveStep step, int errorNumber, int saveIndex = 0);
    ~ScopedSaveFailure();
    ScopedSaveFailure(const ScopedSaveFailure &) = delete;
    ScopedSaveFailure &operator=(const ScopedSaveFailure &) = delete;
};

// For tests: while it lives, `observer` is told each step that a save (and a saver built on it, see
// passSaveStep) has just done, by name, so that a crash test can stop the process there.
class ScopedSaveStepObserver
{
public:
    explicit ScopedSaveStepObserver(std::function<void(const char *step)> observer);
    ~ScopedSaveStepObserver();
    ScopedSaveStepObserver(const ScopedSaveStepObserver &) = delete;
    ScopedSaveStepObserver &operator=(const ScopedSaveStepObserver &) = delete;
};

// A saver built on saveAtomically names a step of its own to the observer.
void passSaveStep(const char *step);

// For tests: while it lives, the step of that name fails the `occurrence`-th time from now that a
// saver reaches it (0 the next), as if the system had reported `errorNumber`. Several may live at
// once, beside a ScopedSaveFailure. The steps: "lock open" and "lock" (LeftoverLock::hold's open and
// its lock), and those a saver asks about with injectedStepError().
class ScopedStepFailure
{
public:
    ScopedStepFailure(const char *step, int errorNumber, int occurrence = 0);
    ~ScopedStepFailure();
    ScopedStepFailure(const ScopedStepFailure &) = delete;
    ScopedStepFailure &operator=(const ScopedStepFailure &) = delete;

private:
    int m_id;
};

// The error a ScopedStepFailure injects at this passing of the named step; 0 to let it run.
int injectedStepError(const char *step);

} // namespace platform
