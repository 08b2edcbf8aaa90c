// The atomic-save helper: a save appears whole or not at all, and a failure at any step leaves the
// old file byte for byte and says why in Greek.
#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"

#include "tests/support/crash_injection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

using testenv::readRaw;
using testenv::writeRaw;

const QByteArray kOld = QByteArrayLiteral("the old content, which must survive\n");

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(AtomicSave, WritesNewAndReplacesOldFiles)
{
    const QString folder = testenv::freshDir(QStringLiteral("save"));
    const QString path = folder + QStringLiteral("/Σημειώσεις.rtf");
    ASSERT_TRUE(saveAtomically(path, QByteArrayLiteral("first")).ok());
    EXPECT_EQ(readRaw(path), QByteArrayLiteral("first"));
    ASSERT_TRUE(saveAtomically(path, QByteArrayLiteral("second, longer")).ok());
    EXPECT_EQ(readRaw(path), QByteArrayLiteral("second, longer"));
    ASSERT_TRUE(saveAtomically(path, QByteArray()).ok());
    EXPECT_EQ(readRaw(path), QByteArray());
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("Σημειώσεις.rtf") });

    // A name at the system's limit still finds room for its temporary file.
    const QString longName
        = folder + QLatin1Char('/') + QString(250, QLatin1Char('n')) + QStringLiteral(".txt");
    EXPECT_TRUE(saveAtomically(longName, QByteArrayLiteral("x")).ok());
    EXPECT_EQ(readRaw(longName), QByteArrayLiteral("x"));
}

TEST(AtomicSave, KeepsPermissionsAndFollowsLinks)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-modes"));
    const QString existing = folder + QStringLiteral("/existing");
    writeRaw(existing, kOld);
    ::chmod(QFile::encodeName(existing).constData(), 0640);
    ASSERT_TRUE(saveAtomically(existing, QByteArrayLiteral("new")).ok());
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(existing).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    const QString secret = folder + QStringLiteral("/secret");
    ASSERT_TRUE(saveAtomically(secret, QByteArrayLiteral("s"), SaveOptions { 0600 }).ok());
    ASSERT_EQ(::stat(QFile::encodeName(secret).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // Saving through a link replaces the file it names; the link stays a link.
    const QString link = folder + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(existing, link));
    ASSERT_TRUE(saveAtomically(link, QByteArrayLiteral("through the link")).ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readRaw(existing), QByteArrayLiteral("through the link"));
}

// A content folder's saver replaces a link in its target's place, never the file it names: that file,
// outside the folder, stays byte for byte at every step, whether the save completes or fails. The new
// file gets the mode of a new one, not the link's nor the outside file's.
TEST(AtomicSave, ALinkNotFollowedIsReplacedAndWhatItNamesStays)
{
    const QString outside = testenv::freshDir(QStringLiteral("save-link-outside"));
    const QString own = outside + QStringLiteral("/own photo.jpg");
    writeRaw(own, kOld);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0600), 0);
    const SaveOptions inFolder { 0666, false };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const struct
    {
        const char *what;
        QString names; // what the link names
    } links[] = {
        { "a file outside", own },
        { "a folder outside", outside },
        { "nothing", outside + QStringLiteral("/gone.jpg") },
    };
    const std::optional<SaveStep> failures[] = { std::nullopt, SaveStep::Create, SaveStep::Write,
        SaveStep::Sync, SaveStep::Close, SaveStep::Rename, SaveStep::SyncFolder };
    for (const auto &link : links) {
        for (const std::optional<SaveStep> failure : failures) {
            SCOPED_TRACE(std::string(link.what) + ", failing at step "
                + (failure ? std::to_string(int(*failure)) : std::string("none")));
            const QString folder = testenv::freshDir(QStringLiteral("save-link"));
            const QString target = folder + QStringLiteral("/P0000001.jpg");
            ASSERT_TRUE(QFile::link(link.names, target));
            std::optional<ScopedSaveFailure> fault;
            if (failure)
                fault.emplace(*failure, EIO);
            const SaveResult result = saveAtomically(target, QByteArrayLiteral("new picture"), inFolder);
            fault.reset();
            EXPECT_EQ(result.ok(), !failure);
            EXPECT_EQ(readRaw(own), kOld);
            struct stat status
            {
            };
            ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0600u);
            EXPECT_EQ(status.st_nlink, 1u);
            EXPECT_TRUE(QFileInfo(outside + QStringLiteral("/gone.jpg")).symLinkTarget().isEmpty());
            EXPECT_EQ(entries(outside), QStringList { QStringLiteral("own photo.jpg") });
            EXPECT_EQ(entries(folder), QStringList { QStringLiteral("P0000001.jpg") });
            // The link is replaced once the new file took its name (a failed folder sync comes after).
            const bool replaced = !failure || *failure == SaveStep::SyncFolder;
            EXPECT_EQ(QFileInfo(target).isSymLink(), !replaced);
            if (replaced) {
                EXPECT_EQ(readRaw(target), QByteArrayLiteral("new picture"));
                ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
                EXPECT_EQ(status.st_mode & 07777, 0666u & ~mask);
            } else {
                EXPECT_EQ(QFileInfo(target).symLinkTarget(), link.names);
            }
        }
    }
    // Followed, as the user's own files are saved, the link stays and the file it names is replaced.
    const QString folder = testenv::freshDir(QStringLiteral("save-link-followed"));
    ASSERT_TRUE(QFile::link(own, folder + QStringLiteral("/notes.rtf")));
    ASSERT_TRUE(saveAtomically(folder + QStringLiteral("/notes.rtf"), QByteArrayLiteral("notes")).ok());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/notes.rtf")).isSymLink());
    EXPECT_EQ(readRaw(own), QByteArrayLiteral("notes"));
}

// Whatever step fails, the old file stays byte for byte (or stays absent), no temporary file is
// left, and the reason is the system's, in Greek.
TEST(AtomicSave, AFailureAtAnyStepKeepsTheOldFile)
{
    const struct
    {
        const char *what;
        SaveStep step;
        int errorNumber;
        const char *reason;
    } cases[] = {
        { "create", SaveStep::Create, EACCES, "Δεν υπάρχει άδεια εγγραφής στον φάκελο ή στο αρχείο." },
        { "write", SaveStep::Write, ENOSPC, "Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή." },
        { "fsync", SaveStep::Sync, EIO, "Σφάλμα ανάγνωσης ή εγγραφής στη συσκευή." },
        { "close", SaveStep::Close, EDQUOT,
            "Εξαντλήθηκε ο χώρος που επιτρέπεται στον χρήστη σε αυτή τη συσκευή." },
        { "rename", SaveStep::Rename, EROFS, "Η συσκευή επιτρέπει μόνο ανάγνωση." },
    };
    for (const auto &c : cases) {
        for (const bool oldPresent : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (oldPresent ? ", old file present" : ", no old file"));
            const QString folder = testenv::freshDir(QStringLiteral("save-fail"));
            const QString path = folder + QStringLiteral("/file.docx");
            if (oldPresent)
                writeRaw(path, kOld);
            const QStringList before = entries(folder);

            const ScopedSaveFailure failure(c.step, c.errorNumber);
            const SaveResult result = saveAtomically(path, QByteArray(100000, 'n'));

            EXPECT_FALSE(result.ok());
            EXPECT_EQ(result.errorNumber, c.errorNumber);
            EXPECT_EQ(result.reason.toStdString(), c.reason);
            EXPECT_EQ(entries(folder), before);
            EXPECT_EQ(readRaw(path), oldPresent ? kOld : QByteArray("<missing>"));
        }
    }
}

TEST(AtomicSave, OnlyTheChosenSaveFails)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-second"));
    const ScopedSaveFailure failure(SaveStep::Sync, EIO, 1);
    EXPECT_TRUE(saveAtomically(folder + QStringLiteral("/a"), QByteArrayLiteral("a")).ok());
    EXPECT_FALSE(saveAtomically(folder + QStringLiteral("/b"), QByteArrayLiteral("b")).ok());
    EXPECT_TRUE(saveAtomically(folder + QStringLiteral("/c"), QByteArrayLiteral("c")).ok());
    EXPECT_EQ(entries(folder), (QStringList { QStringLiteral("a"), QStringLiteral("c") }));
}

// The folder is synced after the rename; when that fails, the new name may not survive a power cut,
// so the save is reported as failed (the new content is in place: saving again is harmless).
TEST(AtomicSave, AFailedFolderSyncIsAFailedSave)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-folder-sync"));
    const QString path = folder + QStringLiteral("/file.rtf");
    writeRaw(path, kOld);
    {
        const ScopedSaveFailure failure(SaveStep::SyncFolder, EIO);
        const SaveResult result = saveAtomically(path, QByteArrayLiteral("new"));
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.errorNumber, EIO);
        EXPECT_EQ(result.reason.toStdString(), "Σφάλμα ανάγνωσης ή εγγραφής στη συσκευή.");
    }
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("file.rtf") });
    EXPECT_TRUE(saveAtomically(path, QByteArrayLiteral("again")).ok());
    EXPECT_EQ(readRaw(path), QByteArrayLiteral("again"));
}

// A save killed at any step leaves the target whole, old or new, and what it left beside the
// target goes with the next save of that target.
TEST(AtomicSave, ASaveKilledAtAnyStepLeavesTheOldOrTheNewFileAndNoLitter)
{
    const QByteArray fresh(200000, 'n');
    for (const bool oldPresent : { true, false }) {
        SCOPED_TRACE(oldPresent ? "old file present" : "no old file");
        const QString folder = testenv::freshDir(QStringLiteral("save-killed"));
        const QString path = folder + QStringLiteral("/registry");
        bool renamed = false;
        const QStringList steps = crashtest::stopAtEachStep(
            [&] {
                if (oldPresent)
                    writeRaw(path, kOld);
                else
                    QFile::remove(path);
                return saveAtomically(path, fresh).ok();
            },
            [&](const QString &stoppedAfter) {
                renamed = renamed || stoppedAfter == QLatin1String("renamed") || stoppedAfter.isEmpty();
                const QByteArray now = readRaw(path);
                EXPECT_EQ(now, renamed ? fresh : (oldPresent ? kOld : QByteArray("<missing>")));
                // The next save of the target leaves nothing beside it.
                ASSERT_TRUE(saveAtomically(path, QByteArrayLiteral("next")).ok());
                EXPECT_EQ(entries(folder), QStringList { QStringLiteral("registry") });
            });
        EXPECT_EQ(
            steps, (QStringList { "created", "written", "synced", "closed", "renamed", "folder synced" }));
    }
}

// A leftover is judged by its saver's lock, not by the process number in its name: numbers are
// reused, so a leftover (a copy of the registry holds the database password) named for a process
// that now runs something else goes all the same, and one whose saver holds it stays whatever its
// name says.
TEST(AtomicSave, ASaveRemovesTheLeftoversThatNoSaverHolds)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-leftovers"));
    const QString path = folder + QStringLiteral("/P0000012.jpg");
    // An unrelated program that runs under a number a killed saver had.
    testenv::ForkedChild unrelated([](testenv::ForkedChild &self) {
        self.waitForParent();
        return 0;
    });
    ASSERT_TRUE(unrelated.started());
    const QString reused = QString::number(qint64(unrelated.pid()));
    const QString ended = QString::number(crashtest::endedProcessId());
    const QString own = QString::number(qint64(::getpid()));
    const QStringList stale {
        ".P0000012.jpg." + reused + ".0123abcd.saving",
        ".P0000012.jpg." + own + ".01234567.saving", // this process's number, held by no saver
        ".P0000012.jpg." + ended + ".0123abcd.saving",
        ".P0000012.jpg.0123abcd.saving", // names made before they carried the process
    };
    const QStringList heldElsewhere {
        ".P0000012.jpg.424242.0123abcd.saving", // a save under way in another program
        ".P0000012.jpg." + ended + ".fedcba98.saving", // held, whatever number it carries
    };
    const QString heldHere = ".P0000012.jpg." + own + ".0123abcd.saving"; // a save of this process
    const QStringList others {
        ".P0000013.jpg." + ended + ".0123abcd.saving", // another target's: its own save tidies it
        ".P0000012.jpg.notes", // not a saver's
        "P0000012.jpg.0123abcd.saving",
        // Kept copies and marks: what becomes of them only their database can say.
        ".P0000012.jpg." + reused + ".89abcdef.old",
        ".P0000012.jpg." + ended + ".89abcdef.old",
        ".P0000012.jpg." + ended + ".89abcdef.new",
        ".P0000012.jpg.0123456789abcdef0123456789abcdef.old",
        // The user's own, which only look like a saver's: the process as no saver writes it, a
        // random part of another length or letter case.
        ".P0000012.jpg.1.saving",
        ".P0000012.jpg.2024.saving",
        ".P0000012.jpg.0" + ended + ".0123abcd.saving",
        ".P0000012.jpg.+" + ended + ".0123abcd.saving",
        ".P0000012.jpg." + ended + ".0123ABCD.saving",
        ".P0000012.jpg." + ended + ".0123abcde.saving",
    };
    for (const QString &name : stale + heldElsewhere + others + QStringList { heldHere })
        writeRaw(folder + QLatin1Char('/') + name, "x");
    writeRaw(path, kOld);

    testenv::ForkedChild saver([&](testenv::ForkedChild &self) {
        std::vector<LeftoverLock> locks(size_t(heldElsewhere.size()));
        for (qsizetype i = 0; i < heldElsewhere.size(); ++i) {
            if (locks[size_t(i)].hold(folder + QLatin1Char('/') + heldElsewhere[i]) != 0)
                return 1;
        }
        self.tellParent('h');
        self.waitForParent();
        return 0;
    });
    ASSERT_EQ(saver.waitForChild(), 'h');
    LeftoverLock ownLock;
    ASSERT_EQ(ownLock.hold(folder + QLatin1Char('/') + heldHere), 0);

    ASSERT_TRUE(saveAtomically(path, QByteArrayLiteral("new")).ok());
    QStringList expected = heldElsewhere + others + QStringList { heldHere, QStringLiteral("P0000012.jpg") };
    expected.sort();
    QStringList found = entries(folder);
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(readRaw(path), "new");

    // Once their savers let go, they are leftovers too.
    saver.tellChild('x');
    EXPECT_EQ(saver.wait().code, 0);
    ownLock.release();
    ASSERT_TRUE(saveAtomically(path, QByteArrayLiteral("newer")).ok());
    expected = others + QStringList { QStringLiteral("P0000012.jpg") };
    expected.sort();
    found = entries(folder);
    found.sort();
    EXPECT_EQ(found, expected);
    unrelated.tellChild('x');
}

// The saver's own temporary file is held from its making to its rename: a tidier at any step (a
// program starting, a save of the same file) leaves it, and the save goes through.
TEST(AtomicSave, ATidierAtAnyStepLeavesASaveUnderWay)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-tidied"));
    const QString path = folder + QStringLiteral("/registry");
    writeRaw(path, kOld);
    QStringList seen;
    {
        ScopedSaveStepObserver observer([&](const char *step) {
            seen << QString::fromLatin1(step);
            removeStaleTemporariesIn(folder);
            // Up to the rename the temporary file is there.
            EXPECT_EQ(entries(folder).size(), seen.size() < 5 ? 2 : 1) << step;
        });
        const SaveResult saved = saveAtomically(path, QByteArrayLiteral("new"));
        EXPECT_TRUE(saved.ok()) << saved.reason.toStdString();
    }
    EXPECT_EQ(seen, (QStringList { "created", "written", "synced", "closed", "renamed", "folder synced" }));
    EXPECT_EQ(readRaw(path), "new");
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("registry") });
}

// At start-up each program tidies its own folders: temporary files of ended saves go. Kept copies and
// marks stay whatever their target holds (only their database can say whether their save was stored),
// and so do the user's own files that only look like a saver's.
TEST(AtomicSave, TidyingAFolderRemovesOnlyTheSaversTemporaryFiles)
{
    const QString root = testenv::freshDir(QStringLiteral("tidy"));
    const QString pictures = root + QStringLiteral("/ormelina1/Pictures");
    const QString piges = root + QStringLiteral("/ormelina1/Piges");
    const QString deep = root + QStringLiteral("/a/b/c/d");
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(piges));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString ended = QString::number(crashtest::endedProcessId());
    writeRaw(root + "/.registry." + ended + ".0123abcd.saving", "secret copy");
    writeRaw(pictures + "/.P0000001.jpg." + ended + ".0123abcd.saving", "half a picture");
    writeRaw(pictures + "/P0000001.jpg", "new picture");
    const QStringList kept { ".P0000001.jpg." + ended + ".0123abcd.old",
        ".P0000002.jpg." + ended + ".0123abcd.new", ".P0000003.jpg.0123456789abcdef0123456789abcdef.old" };
    for (const QString &name : kept)
        writeRaw(pictures + QLatin1Char('/') + name, "kept");
    writeRaw(piges + "/essay.rtf", "the essay");
    const QStringList users { ".essay.rtf.1.old", ".notes.txt.2024.old", ".notes.txt.2024.saving" };
    for (const QString &name : users)
        writeRaw(piges + QLatin1Char('/') + name, "the user's");
    writeRaw(deep + "/.x." + ended + ".0123abcd.saving", "too deep to look");

    removeStaleTemporariesIn(root);

    EXPECT_EQ(entries(root), (QStringList { "a", "ormelina1" }));
    QStringList expected = kept + QStringList { "P0000001.jpg" };
    expected.sort();
    QStringList found = entries(pictures);
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(readRaw(pictures + "/P0000001.jpg"), "new picture");
    expected = users + QStringList { "essay.rtf" };
    expected.sort();
    found = entries(piges);
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(readRaw(piges + "/essay.rtf"), "the essay");
    EXPECT_EQ(entries(deep).size(), 1);
}

TEST(AtomicSave, RefusesWhatIsNotAPlainFile)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-odd"));
    QDir(folder).mkdir(QStringLiteral("folder"));
    const QString fifo = folder + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList before = entries(folder);

    const SaveResult intoFolder = saveAtomically(folder + QStringLiteral("/folder"), kOld);
    EXPECT_EQ(intoFolder.errorNumber, EISDIR);
    EXPECT_EQ(intoFolder.reason, QStringLiteral("Στη θέση του αρχείου υπάρχει φάκελος."));
    const SaveResult overPipe = saveAtomically(fifo, kOld);
    EXPECT_FALSE(overPipe.ok());
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    const SaveResult missingFolder = saveAtomically(folder + QStringLiteral("/λείπει/a.txt"), kOld);
    EXPECT_EQ(missingFolder.errorNumber, ENOENT);
    EXPECT_EQ(missingFolder.reason, QStringLiteral("Ο φάκελος δεν υπάρχει."));
    EXPECT_FALSE(saveAtomically(QString(), kOld).ok());
    EXPECT_EQ(entries(folder), before);
}

TEST(AtomicSave, AWriterThatGivesUpLeavesNothing)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-writer"));
    const QString path = folder + QStringLiteral("/picture.bmp");
    writeRaw(path, kOld);

    const SaveResult refused = saveAtomically(path, [](QIODevice &device, QString &why) {
        device.write("partial");
        why = QStringLiteral("Η εικόνα δεν μπορεί να γραφτεί.");
        return false;
    });
    EXPECT_EQ(refused.errorNumber, 0);
    EXPECT_EQ(refused.reason, QStringLiteral("Η εικόνα δεν μπορεί να γραφτεί."));
    EXPECT_EQ(readRaw(path), kOld);
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("picture.bmp") });

    // A writer may seek back to fill in a header, as image writers do.
    ASSERT_TRUE(saveAtomically(path, [](QIODevice &device, QString &) {
        device.write("....body");
        return device.seek(0) && device.write("head") == 4 && device.size() == 8;
    }).ok());
    EXPECT_EQ(readRaw(path), QByteArrayLiteral("headbody"));
}

// The real thing: a small tmpfs filled to the last byte, and one made read-only. A small file is
// the case that buffered writers report as saved.
TEST(AtomicSave, OnAFullOrReadOnlyFileSystem)
{
    for (const bool readOnly : { false, true }) {
        for (const bool oldPresent : { true, false }) {
            for (const qsizetype size : { qsizetype(10), qsizetype(200000) }) {
                SCOPED_TRACE(std::string(readOnly ? "read-only" : "full")
                    + (oldPresent ? ", old file" : ", no old file") + ", " + std::to_string(size) + " bytes");
                testenv::ScopedTmpfs disk(QStringLiteral("full-disk"));
                SKIP_WITHOUT_TMPFS(disk);
                const QString path = disk.path() + QStringLiteral("/notes.txt");
                if (oldPresent)
                    writeRaw(path, kOld);
                ASSERT_TRUE(readOnly ? disk.remountReadOnly() : disk.fill());
                const QStringList before = entries(disk.path());

                const SaveResult result = saveAtomically(path, QByteArray(size, 'n'));

                EXPECT_EQ(result.errorNumber, readOnly ? EROFS : ENOSPC);
                EXPECT_EQ(result.reason,
                    readOnly ? QStringLiteral("Η συσκευή επιτρέπει μόνο ανάγνωση.")
                             : QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή."));
                EXPECT_EQ(entries(disk.path()), before);
                EXPECT_EQ(readRaw(path), oldPresent ? kOld : QByteArray("<missing>"));
            }
        }
    }
}

TEST(AtomicSave, ReasonsNameTheSystemsError)
{
    EXPECT_EQ(systemErrorReason(ENOSPC), QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή."));
    EXPECT_EQ(systemErrorReason(EPERM), systemErrorReason(EACCES));
    // An error without a sentence of its own gives the system's text and number.
    const QString other = systemErrorReason(EMFILE);
    EXPECT_TRUE(other.startsWith(QStringLiteral("Σφάλμα του συστήματος: "))) << other.toStdString();
    EXPECT_TRUE(other.contains(QString::number(EMFILE)));
    EXPECT_TRUE(other.contains(systemErrorText(EMFILE)));
}
