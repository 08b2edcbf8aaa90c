// The files a source editor puts in place before its rows are committed come out again, and what
// they replaced comes back, when the commit fails.
#include "authoring/sources/source_files.h"

#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testenv::readRaw;
using testenv::writeRaw;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(PlacedFiles, AFailedSaveLeavesTheFolderAsItWasAndAKeptOneDropsWhatItReplaced)
{
    for (const bool kept : { false, true }) {
        SCOPED_TRACE(kept ? "kept" : "put back");
        const QString folder = testenv::freshDir(QStringLiteral("placed"));
        writeRaw(folder + QStringLiteral("/chosen.jpg"), "new picture");
        writeRaw(folder + QStringLiteral("/chosen.wav"), "new sound");
        writeRaw(folder + QStringLiteral("/P0000012.jpg"), "old picture");
        const QStringList before = entries(folder);
        {
            sourcefiles::PlacedFiles placed;
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/chosen.jpg"), folder + QStringLiteral("/P0000012.jpg")));
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/chosen.wav"), folder + QStringLiteral("/S0000012.wav")));
            // The file already in place, chosen again, is only named.
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/./P0000012.jpg"), folder + QStringLiteral("/P0000012.jpg")));
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "new picture");
            if (kept)
                placed.keep();
        } // not kept: going out of scope puts everything back
        if (kept) {
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "new picture");
            EXPECT_EQ(readRaw(folder + QStringLiteral("/S0000012.wav")), "new sound");
            EXPECT_EQ(entries(folder).size(), before.size() + 1); // nothing set aside is left
        } else {
            EXPECT_EQ(entries(folder), before);
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "old picture");
        }
    }
}

// A copy that fails, before it takes the target's name or after it (the folder's sync), leaves the
// target as it was: the old file back in its place, or no file where there was none.
TEST(PlacedFiles, AFailedCopyLeavesTheTargetAsItWas)
{
    const struct
    {
        const char *what;
        platform::SaveStep step;
        bool oldFile;
    } cases[] = {
        { "write, replacing", platform::SaveStep::Write, true },
        { "folder sync, replacing", platform::SaveStep::SyncFolder, true },
        { "write, new", platform::SaveStep::Write, false },
        { "folder sync, new", platform::SaveStep::SyncFolder, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::freshDir(QStringLiteral("placed-fails"));
        const QString target = folder + QStringLiteral("/P0000012.jpg");
        writeRaw(folder + QStringLiteral("/chosen.jpg"), "new picture");
        if (c.oldFile)
            writeRaw(target, "old picture");
        const QStringList before = entries(folder);
        sourcefiles::PlacedFiles placed;
        std::optional<sourcefiles::PlacedFiles::Failure> failure;
        {
            const platform::ScopedSaveFailure fault(c.step, EIO);
            failure = placed.place(folder + QStringLiteral("/chosen.jpg"), target);
        }
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->settingAside);
        EXPECT_EQ(failure->result.errorNumber, EIO);
        EXPECT_FALSE(failure->notPutBack);
        EXPECT_EQ(readRaw(target), c.oldFile ? "old picture" : "<missing>");
        EXPECT_EQ(entries(folder), before);
    }
}

// Where even the way back fails (the file system went read-only), that is said, and the old file
// stays under its kept name: nothing removes it.
TEST(PlacedFiles, ATargetThatCannotBePutBackIsSaidAndItsOldFileKept)
{
    for (const bool atPlacing : { true, false }) {
        SCOPED_TRACE(atPlacing ? "the copy's folder sync failed" : "the commit failed");
        testenv::ScopedTmpfs disk(QStringLiteral("placed-read-only"));
        SKIP_WITHOUT_TMPFS(disk);
        const QString target = disk.path() + QStringLiteral("/P0000012.jpg");
        writeRaw(disk.path() + QStringLiteral("/chosen.jpg"), "new picture");
        writeRaw(target, "old picture");
        sourcefiles::PlacedFiles placed;
        std::optional<sourcefiles::PlacedFiles::NotPutBack> notPutBack;
        if (atPlacing) {
            const platform::ScopedSaveFailure fault(platform::SaveStep::SyncFolder, EIO);
            const platform::ScopedSaveStepObserver readOnly([&disk](const char *step) {
                if (QByteArray(step) == "renamed")
                    disk.remountReadOnly();
            });
            const auto failure = placed.place(disk.path() + QStringLiteral("/chosen.jpg"), target);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->result.errorNumber, EIO);
            notPutBack = failure->notPutBack;
        } else {
            ASSERT_FALSE(placed.place(disk.path() + QStringLiteral("/chosen.jpg"), target));
            ASSERT_TRUE(disk.remountReadOnly());
            notPutBack = placed.putBack();
        }
        ASSERT_TRUE(notPutBack);
        EXPECT_EQ(notPutBack->target, target);
        EXPECT_EQ(notPutBack->result.errorNumber, EROFS);
        EXPECT_EQ(sourcefiles::notPutBackText(*notPutBack).toStdString(),
            "Το αρχείο «P0000012.jpg» δεν μπορεί να επανέλθει σε ό,τι είχε πριν: "
            "Η συσκευή επιτρέπει μόνο ανάγνωση.");
        EXPECT_EQ(readRaw(target), "new picture");
        const QStringList kept = entries(disk.path()).filter(QStringLiteral(".old"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readRaw(disk.path() + QLatin1Char('/') + kept.first()), "old picture");
        EXPECT_FALSE(placed.putBack()); // said once
    }
}

// A text file that can be replaced but not read could not be put back after a failed commit: the
// save is refused, and the file stays. Only a missing file counts as none.
TEST(RewrittenFile, AFileThatCannotBeReadIsNotWritten)
{
    const QString folder = testenv::freshDir(QStringLiteral("rewritten-unreadable"));
    const QString path = folder + QStringLiteral("/R0000042.rtf");
    writeRaw(path, "{\\rtf1 old}");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    // 0: refused for want of reading; 1: written anyway; 2: refused for another reason; 3: no setup.
    testenv::ForkedChild child([&path](testenv::ForkedChild &) {
        if (!testenv::obeyFilePermissions())
            return 3;
        sourcefiles::RewrittenFile rewritten;
        const platform::SaveResult saved = rewritten.write(path, "{\\rtf1 new}");
        if (saved.ok()) {
            rewritten.putBack(); // as after a failed commit
            return 1;
        }
        // The reason is the reading, not a want of permission to write.
        return saved.errorNumber == EACCES
                && saved.reason
                    == QStringLiteral("Δεν υπάρχει άδεια ανάγνωσης του αρχείου, και ό,τι δεν διαβάζεται δεν "
                                      "θα μπορούσε να επανέλθει αν η αποθήκευση δεν ολοκληρωνόταν.")
            ? 0
            : 2;
    });
    ASSERT_TRUE(child.started());
    const testenv::ForkedChild::End end = child.wait();
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(readRaw(path), "{\\rtf1 old}");
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000042.rtf") });
}

TEST(RewrittenFile, PutBackRestoresTheOldBytesOrRemovesANewFile)
{
    const QString folder = testenv::freshDir(QStringLiteral("rewritten"));
    const QString old = folder + QStringLiteral("/R0000042.rtf");
    writeRaw(old, "{\\rtf1 old}");
    sourcefiles::RewrittenFile rewritten;
    ASSERT_TRUE(rewritten.write(old, "{\\rtf1 new}").ok());
    EXPECT_EQ(readRaw(old), "{\\rtf1 new}");
    rewritten.putBack();
    EXPECT_EQ(readRaw(old), "{\\rtf1 old}");

    const QString fresh = folder + QStringLiteral("/R0000043.rtf");
    sourcefiles::RewrittenFile created;
    ASSERT_TRUE(created.write(fresh, "{\\rtf1 x}").ok());
    created.putBack();
    EXPECT_EQ(readRaw(fresh), "<missing>");

    sourcefiles::RewrittenFile unwritten; // nothing written: nothing to put back
    EXPECT_TRUE(unwritten.putBack().ok());
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000042.rtf") });
}

// A put-back that fails says why, so that the author hears of a file that no longer matches its row.
TEST(RewrittenFile, AFailedPutBackSaysWhy)
{
    const QString folder = testenv::freshDir(QStringLiteral("rewritten-fails"));
    const QString old = folder + QStringLiteral("/R0000042.rtf");
    writeRaw(old, "{\\rtf1 old}");
    sourcefiles::RewrittenFile rewritten;
    ASSERT_TRUE(rewritten.write(old, "{\\rtf1 new}").ok());
    {
        const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        const platform::SaveResult result = rewritten.putBack();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.errorNumber, ENOSPC);
        EXPECT_EQ(result.reason.toStdString(), "Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή.");
    }
    EXPECT_EQ(readRaw(old), "{\\rtf1 new}");

    // A new file that cannot be removed again: its file system became read-only.
    testenv::ScopedTmpfs disk(QStringLiteral("rewritten-read-only"));
    SKIP_WITHOUT_TMPFS(disk);
    sourcefiles::RewrittenFile created;
    ASSERT_TRUE(created.write(disk.path() + QStringLiteral("/R0000043.rtf"), "{\\rtf1 x}").ok());
    ASSERT_TRUE(disk.remountReadOnly());
    const platform::SaveResult result = created.putBack();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errorNumber, EROFS);
    EXPECT_EQ(result.reason.toStdString(), "Η συσκευή επιτρέπει μόνο ανάγνωση.");
}

// A put-back finds the file as it was already (the save wrote the same bytes, or the way back failed
// only at the folder's sync, after the old file took its name): that is no failure, even where
// nothing can be written any more.
TEST(RewrittenFile, AFileThatIsBackAlreadyIsNoFailure)
{
    const QString folder = testenv::freshDir(QStringLiteral("rewritten-back"));
    const QString path = folder + QStringLiteral("/R0000042.rtf");
    writeRaw(path, "{\\rtf1 old}");
    sourcefiles::RewrittenFile rewritten;
    ASSERT_TRUE(rewritten.write(path, "{\\rtf1 new}").ok());
    {
        const platform::ScopedSaveFailure sync(platform::SaveStep::SyncFolder, EIO);
        EXPECT_TRUE(rewritten.putBack().ok());
    }
    EXPECT_EQ(readRaw(path), "{\\rtf1 old}");
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000042.rtf") });

    // The same text saved again, and the file system gone read-only before the failed commit.
    testenv::ScopedTmpfs disk(QStringLiteral("rewritten-back-read-only"));
    SKIP_WITHOUT_TMPFS(disk);
    const QString same = disk.path() + QStringLiteral("/R0000043.rtf");
    writeRaw(same, "{\\rtf1 unchanged}");
    sourcefiles::RewrittenFile unchanged;
    ASSERT_TRUE(unchanged.write(same, "{\\rtf1 unchanged}").ok());
    ASSERT_TRUE(disk.remountReadOnly());
    EXPECT_TRUE(unchanged.putBack().ok());
    EXPECT_EQ(readRaw(same), "{\\rtf1 unchanged}");
}

// A write that fails after the new file took the name (the folder's sync) leaves the file as it
// was, as a write that fails earlier does, so that the row rolled back still agrees with it; a way
// back that fails too is said with the write's reason.
TEST(RewrittenFile, AWriteThatFailsAfterTheRenameLeavesTheFileAsItWas)
{
    for (const bool existed : { true, false }) {
        SCOPED_TRACE(existed ? "a file was there" : "no file was there");
        const QString folder = testenv::freshDir(QStringLiteral("rewritten-sync"));
        const QString path = folder + QStringLiteral("/R0000042.rtf");
        if (existed)
            writeRaw(path, "{\\rtf1 old}");
        sourcefiles::RewrittenFile rewritten;
        platform::SaveResult saved;
        {
            const platform::ScopedSaveFailure sync(platform::SaveStep::SyncFolder, EIO);
            saved = rewritten.write(path, "{\\rtf1 new}");
        }
        EXPECT_EQ(saved.errorNumber, EIO);
        EXPECT_EQ(saved.reason, platform::systemErrorReason(EIO));
        EXPECT_EQ(readRaw(path), existed ? "{\\rtf1 old}" : "<missing>");
        EXPECT_TRUE(rewritten.putBack().ok()); // nothing was written
        EXPECT_EQ(entries(folder), existed ? QStringList { QStringLiteral("R0000042.rtf") } : QStringList());
    }

    testenv::ScopedTmpfs disk(QStringLiteral("rewritten-sync-read-only"));
    SKIP_WITHOUT_TMPFS(disk);
    const QString path = disk.path() + QStringLiteral("/R0000042.rtf");
    writeRaw(path, "{\\rtf1 old}");
    sourcefiles::RewrittenFile rewritten;
    platform::SaveResult saved;
    {
        const platform::ScopedSaveFailure sync(platform::SaveStep::SyncFolder, EIO);
        const platform::ScopedSaveStepObserver readOnly([&disk](const char *step) {
            if (QByteArray(step) == "renamed")
                disk.remountReadOnly();
        });
        saved = rewritten.write(path, "{\\rtf1 new}");
    }
    EXPECT_EQ(saved.errorNumber, EIO);
    EXPECT_EQ(saved.reason.toStdString(),
        "Σφάλμα ανάγνωσης ή εγγραφής στη συσκευή. Το προηγούμενο αρχείο δεν μπόρεσε να μπει ξανά στη θέση "
        "του: Η συσκευή επιτρέπει μόνο ανάγνωση.");
    EXPECT_EQ(readRaw(path), "{\\rtf1 new}");
}

namespace {

// An author's own file outside the content folder, which a link in the folder names.
struct OwnFile
{
    QString folder = testenv::freshDir(QStringLiteral("own-files"));
    QString path = folder + QStringLiteral("/own photo.jpg");
    QByteArray bytes = QByteArray("the author's own photo ") + QByteArray(50000, 'o');

    OwnFile() { writeRaw(path, bytes); }

    // As it was: the same bytes, no second name, nothing beside it.
    ::testing::AssertionResult untouched() const
    {
        struct stat status = {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return ::testing::AssertionFailure() << "the author's file is gone";
        if (readRaw(path) != bytes)
            return ::testing::AssertionFailure() << "the author's file was written";
        if (status.st_nlink != 1)
            return ::testing::AssertionFailure() << "the author's file has " << status.st_nlink << " names";
        if (entries(folder) != QStringList { QStringLiteral("own photo.jpg") })
            return ::testing::AssertionFailure() << "beside it: " << entries(folder).join(", ").toStdString();
        return ::testing::AssertionSuccess();
    }

    bool isLinkedFrom(const QString &link) const { return QFileInfo(link).symLinkTarget() == path; }
};

} // namespace

// An author made a picture of the folder a link to a photo of their own, then chose another picture.
// The link is replaced, never the photo: stored, undone, or with its copy failing before or after
// it took the name, the photo stays byte for byte with no other name; what was kept aside meanwhile
// is the link itself, in the folder; an undone save puts the link back.
TEST(PlacedFiles, ALinkAtTheTargetIsReplacedAndTheFileItNamesStays)
{
    const struct
    {
        const char *what;
        std::optional<platform::SaveStep> copyFails;
        bool stored;
    } cases[] = {
        { "stored", std::nullopt, true },
        { "undone", std::nullopt, false },
        { "copy fails writing", platform::SaveStep::Write, false },
        { "copy fails renaming", platform::SaveStep::Rename, false },
        { "copy fails at the folder's sync", platform::SaveStep::SyncFolder, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const OwnFile own;
        const QString folder = testenv::freshDir(QStringLiteral("placed-link"));
        const QString target = folder + QStringLiteral("/P0000012.jpg");
        ASSERT_TRUE(QFile::link(own.path, target));
        const QString chosen
            = testenv::freshDir(QStringLiteral("placed-link-chosen")) + QStringLiteral("/new.jpg");
        writeRaw(chosen, "new picture");

        QStringList keptAside; // what stood aside in the folder when the old file was kept
        const platform::ScopedSaveStepObserver observer([&](const char *step) {
            if (QByteArray(step) != "kept")
                return;
            for (const QString &entry : entries(folder)) {
                const QString path = folder + QLatin1Char('/') + entry;
                if (entry.endsWith(QLatin1String(".old")))
                    keptAside << (own.isLinkedFrom(path) ? QStringLiteral("the link")
                                                         : QStringLiteral("other"));
            }
        });
        {
            sourcefiles::PlacedFiles placed;
            std::optional<sourcefiles::PlacedFiles::Failure> failure;
            {
                std::optional<platform::ScopedSaveFailure> fault;
                if (c.copyFails)
                    fault.emplace(*c.copyFails, EIO);
                failure = placed.place(chosen, target);
            }
            EXPECT_EQ(bool(failure), bool(c.copyFails));
            if (failure) {
                EXPECT_FALSE(failure->notPutBack);
            }
            EXPECT_TRUE(own.untouched());
            if (c.stored)
                placed.keep();
            else
                EXPECT_FALSE(placed.putBack());
        }
        EXPECT_EQ(keptAside, QStringList { QStringLiteral("the link") });
        EXPECT_TRUE(own.untouched());
        EXPECT_EQ(entries(folder), QStringList { QStringLiteral("P0000012.jpg") });
        if (c.stored) {
            EXPECT_FALSE(QFileInfo(target).isSymLink());
            EXPECT_EQ(readRaw(target), "new picture");
        } else {
            EXPECT_TRUE(own.isLinkedFrom(target));
        }
    }
}

// The same, killed at every step of placing, storing or undoing, and then a program's start tidies
// the folder: the author's photo is as it was, and the picture's name is the link or the new picture,
// with nothing left beside it.
TEST(PlacedFiles, ALinkAtTheTargetSurvivesAKillAtAnyStepAndTheNextStart)
{
    for (const bool stored : { true, false }) {
        SCOPED_TRACE(stored ? "stored" : "undone");
        const OwnFile own;
        const QString folder = testenv::freshDir(QStringLiteral("placed-link-killed"));
        const QString target = folder + QStringLiteral("/P0000012.jpg");
        const QString chosen
            = testenv::freshDir(QStringLiteral("placed-link-chosen")) + QStringLiteral("/new.jpg");
        writeRaw(chosen, QByteArray(100000, 'n'));
        const QStringList steps = crashtest::stopAtEachStep(
            [&] {
                QFile::remove(target);
                if (!QFile::link(own.path, target))
                    return false;
                sourcefiles::PlacedFiles placed;
                if (placed.place(chosen, target))
                    return false;
                platform::passSaveStep("placed, row not yet stored");
                if (stored)
                    placed.keep();
                else
                    placed.putBack();
                return true;
            },
            [&](const QString &stoppedAfter) {
                SCOPED_TRACE(stoppedAfter.toStdString());
                EXPECT_TRUE(own.untouched());
                platform::removeStaleTemporariesIn(folder);
                EXPECT_TRUE(own.untouched());
                EXPECT_EQ(entries(folder), QStringList { QStringLiteral("P0000012.jpg") });
                EXPECT_TRUE(own.isLinkedFrom(target) || readRaw(target) == QByteArray(100000, 'n'))
                    << readRaw(target).left(20).data();
                if (stoppedAfter.isEmpty()) {
                    EXPECT_EQ(own.isLinkedFrom(target), !stored);
                }
            });
        EXPECT_TRUE(steps.contains(QStringLiteral("kept"))) << steps.join(", ").toStdString();
        EXPECT_TRUE(steps.contains(QStringLiteral("renamed")));
    }
}

// A text or legend file that is a link to the author's own file: the write replaces the link and
// never reads or writes what it names; a failed commit, or a write that fails at any step, leaves
// the link as it was.
TEST(RewrittenFile, ALinkIsReplacedAndComesBackAsALink)
{
    const struct
    {
        const char *what;
        std::optional<platform::SaveStep> writeFails;
        bool committed;
    } cases[] = {
        { "committed", std::nullopt, true },
        { "commit fails", std::nullopt, false },
        { "write fails", platform::SaveStep::Write, false },
        { "rename fails", platform::SaveStep::Rename, false },
        { "folder sync fails", platform::SaveStep::SyncFolder, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const OwnFile own;
        const QString folder = testenv::freshDir(QStringLiteral("rewritten-link"));
        const QString path = folder + QStringLiteral("/R0000042.rtf");
        ASSERT_TRUE(QFile::link(own.path, path));
        sourcefiles::RewrittenFile rewritten;
        platform::SaveResult saved;
        {
            std::optional<platform::ScopedSaveFailure> fault;
            if (c.writeFails)
                fault.emplace(*c.writeFails, EIO);
            saved = rewritten.write(path, "{\\rtf1 new}");
        }
        EXPECT_EQ(saved.ok(), !c.writeFails);
        EXPECT_TRUE(own.untouched());
        if (saved.ok()) {
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_EQ(readRaw(path), "{\\rtf1 new}");
        }
        if (!c.committed) {
            EXPECT_TRUE(rewritten.putBack().ok());
        }
        EXPECT_TRUE(own.untouched());
        EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000042.rtf") });
        EXPECT_EQ(own.isLinkedFrom(path), !c.committed);
    }
}

// A picture being replaced is never missing: at every step of placing it, and of storing or
// undoing the save, the name holds the old picture or the new one. After a kill, the next save of
// the name leaves nothing beside it.
TEST(PlacedFiles, APlacingKilledAtAnyStepLeavesTheOldOrTheNewPicture)
{
    for (const bool stored : { true, false }) {
        SCOPED_TRACE(stored ? "stored" : "put back");
        const QString folder = testenv::freshDir(QStringLiteral("placed-killed"));
        const QString chosen = folder + QStringLiteral("/chosen.jpg");
        const QString target = folder + QStringLiteral("/P0000012.jpg");
        writeRaw(chosen, QByteArray(100000, 'n'));
        const QStringList steps = crashtest::stopAtEachStep(
            [&] {
                writeRaw(target, "old picture");
                sourcefiles::PlacedFiles placed;
                if (placed.place(chosen, target))
                    return false;
                platform::passSaveStep("placed, row not yet stored");
                if (stored)
                    placed.keep();
                else
                    placed.putBack();
                return true;
            },
            [&](const QString &) {
                const QByteArray now = readRaw(target);
                EXPECT_TRUE(now == "old picture" || now == QByteArray(100000, 'n')) << now.left(20).data();
                // What a reader of the row finds, and what the next save leaves.
                EXPECT_EQ(
                    readRaw(ContentFolder::mediaPath(folder, QString(), QStringLiteral("P0000012.jpg"))),
                    now);
                ASSERT_TRUE(platform::saveAtomically(target, "next").ok());
                QStringList left = entries(folder);
                left.sort();
                EXPECT_EQ(left, (QStringList { "P0000012.jpg", "chosen.jpg" }));
            });
        EXPECT_TRUE(steps.contains(QStringLiteral("kept"))) << steps.join(", ").toStdString();
        EXPECT_TRUE(steps.contains(QStringLiteral("renamed")));
    }
}

// The copy a placing keeps of the old picture is held until the save is stored or undone: another
// program that tidies the folder meanwhile (one starting, or saving the same picture) leaves it, so
// an undone save still gets the old picture back.
TEST(PlacedFiles, AnotherProgramTidyingMeanwhileLeavesTheKeptPicture)
{
    const QString folder = testenv::freshDir(QStringLiteral("placed-tidied"));
    const QString chosen = folder + QStringLiteral("/chosen.jpg");
    const QString target = folder + QStringLiteral("/P0000012.jpg");
    writeRaw(chosen, "new picture");
    writeRaw(target, "old picture");
    {
        sourcefiles::PlacedFiles placed;
        ASSERT_FALSE(placed.place(chosen, target));
        testenv::ForkedChild tidier([&](testenv::ForkedChild &) {
            platform::removeStaleTemporariesIn(folder);
            return platform::saveAtomically(target, "tidier's save").ok() ? 0 : 1;
        });
        ASSERT_EQ(tidier.wait().code, 0);
        EXPECT_EQ(entries(folder).size(), 3); // the kept copy is still there
    } // not kept: put back
    EXPECT_EQ(readRaw(target), "old picture");
    EXPECT_EQ(entries(folder), (QStringList { "P0000012.jpg", "chosen.jpg" }));
}

// A kept copy that a killed save left while the picture was away (as saves did when they moved the
// old picture aside) comes back when the row's file is looked for.
TEST(PlacedFiles, AMissingPictureComesBackFromTheCopyAKilledSaveKept)
{
    const QString folder = testenv::freshDir(QStringLiteral("placed-missing"));
    const QString pictures = folder + QStringLiteral("/Pictures");
    ASSERT_TRUE(QDir().mkpath(pictures));
    writeRaw(pictures + QStringLiteral("/.P0000012.jpg.0123456789abcdef0123456789abcdef.old"), "old picture");
    const QString underWay = pictures + QStringLiteral("/.P0000013.jpg.") + QString::number(::getpid())
        + QStringLiteral(".0123abcd.old");
    writeRaw(underWay, "being replaced by this program"); // its save holds it: not touched
    platform::LeftoverLock held;
    ASSERT_EQ(held.hold(underWay), 0);

    const QString path
        = ContentFolder::mediaPath(folder, QStringLiteral("Pictures"), QStringLiteral("P0000012.jpg"));
    EXPECT_EQ(readRaw(path), "old picture");
    EXPECT_EQ(
        readRaw(ContentFolder::mediaPath(folder, QStringLiteral("Pictures"), QStringLiteral("P0000013.jpg"))),
        "<missing>");
    EXPECT_EQ(entries(pictures).size(), 2);
}

// A text source's row is the record of truth: a file that disagrees with it is written again from
// it, what it held kept beside it under a name of its own; a row without a text of its own leaves
// the file alone.
TEST(RowAndFile, TheFileFollowsTheRowsTextAndWhatItHeldIsKept)
{
    const QString folder = testenv::freshDir(QStringLiteral("follow-row"));
    const QString path = folder + QStringLiteral("/R0000001.rtf");
    const QString keptName = QStringLiteral("R0000001 (αλλαγμένο).rtf");
    const QString row = QStringLiteral("{\\rtf1\\ansi \\'e1\\'e2\\par}");
    const struct
    {
        const char *what;
        QByteArray file;
        QString row;
        QByteArray after;
        bool kept;
    } cases[] = {
        { "agrees", row.toLatin1(), row, row.toLatin1(), false },
        { "newer than the row", "{\\rtf1 newer}", row, row.toLatin1(), true },
        { "cut short", "{\\rtf1\\ansi ", row, row.toLatin1(), true },
        { "no text in the row", "{\\rtf1 file}", QString(), "{\\rtf1 file}", false },
        { "not RTF in the row", "{\\rtf1 file}", QStringLiteral("plain words"), "{\\rtf1 file}", false },
        { "wide characters in the row", "{\\rtf1 file}", QStringLiteral("{\\rtf1 ά}"), "{\\rtf1 file}",
            false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(path, c.file);
        const sourcefiles::RowFollowed followed = sourcefiles::followRow(path, c.row);
        EXPECT_TRUE(followed.result.ok());
        EXPECT_EQ(readRaw(path), c.after);
        EXPECT_EQ(followed.keptAs, c.kept ? folder + QLatin1Char('/') + keptName : QString());
        if (c.kept) {
            EXPECT_EQ(readRaw(followed.keptAs), c.file);
            QFile::remove(followed.keptAs);
        }
    }
    QFile::remove(path); // a missing file is said where the text is shown, not made here
    EXPECT_TRUE(sourcefiles::followRow(path, row).result.ok());
    EXPECT_EQ(readRaw(path), "<missing>");
    EXPECT_EQ(entries(folder), QStringList());
}

// A kept copy takes a name no file has, letter case aside, and holds what the file held, also
// through a link; a file that cannot be written again stays as it was, with no copy beside it.
TEST(RowAndFile, AKeptCopyTakesAFreeNameAndHoldsWhatTheFileHeld)
{
    const QString folder = testenv::freshDir(QStringLiteral("follow-row-names"));
    const QString path = folder + QStringLiteral("/R0000001.rtf");
    const QString row = QStringLiteral("{\\rtf1 row}");
    writeRaw(folder + QStringLiteral("/R0000001 (αλλαγμένο).rtf"), "first edit");
    writeRaw(folder + QStringLiteral("/r0000001 (ΑΛΛΑΓΜΈΝΟ 2).RTF"), "second edit");
    writeRaw(path, "third edit");
    const sourcefiles::RowFollowed followed = sourcefiles::followRow(path, row);
    EXPECT_TRUE(followed.result.ok());
    EXPECT_EQ(followed.keptAs, folder + QStringLiteral("/R0000001 (αλλαγμένο 3).rtf"));
    EXPECT_EQ(readRaw(followed.keptAs), "third edit");
    EXPECT_EQ(readRaw(path), row.toLatin1());

    writeRaw(path, "fourth edit");
    const QStringList before = entries(folder);
    {
        const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        const sourcefiles::RowFollowed failed = sourcefiles::followRow(path, row);
        EXPECT_EQ(failed.result.errorNumber, ENOSPC);
        EXPECT_EQ(failed.keptAs, QString());
    }
    EXPECT_EQ(readRaw(path), "fourth edit");
    EXPECT_EQ(entries(folder), before);

    // A link to a file outside the folder is what is kept, beside it, and replaced by the row's
    // text: the file it names is never written.
    const QString elsewhere
        = testenv::freshDir(QStringLiteral("follow-row-linked")) + QStringLiteral("/a.rtf");
    writeRaw(elsewhere, "edited through the link");
    const QString linked = folder + QStringLiteral("/R0000002.rtf");
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    const sourcefiles::RowFollowed throughLink = sourcefiles::followRow(linked, row);
    EXPECT_TRUE(throughLink.result.ok());
    EXPECT_EQ(throughLink.keptAs, folder + QStringLiteral("/R0000002 (αλλαγμένο).rtf"));
    EXPECT_EQ(QFileInfo(throughLink.keptAs).symLinkTarget(), elsewhere);
    EXPECT_EQ(readRaw(throughLink.keptAs), "edited through the link");
    EXPECT_EQ(readRaw(elsewhere), "edited through the link");
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(readRaw(linked), row.toLatin1());
    EXPECT_EQ(entries(platform::parentFolder(elsewhere)), QStringList { QStringLiteral("a.rtf") });
}

// A file that cannot be read cannot be compared with its row: that is said (with the reading's
// reason, not a want of permission to write), and the file is left as it is, with nothing beside it.
TEST(RowAndFile, AFileThatCannotBeReadIsSaidAndLeftAlone)
{
    const struct
    {
        const char *what;
        int errorNumber;
        const char *reason; // empty: the system's own sentence for the number
    } cases[] = {
        { "another user's file, write-only", EACCES, "Δεν υπάρχει άδεια ανάγνωσης του αρχείου." },
        { "no descriptor left", EMFILE, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::freshDir(QStringLiteral("follow-row-unread"));
        const QString path = folder + QStringLiteral("/R0000001.rtf");
        writeRaw(path, "{\\rtf1 edited outside}");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.errorNumber == EACCES ? 0200 : 0644), 0);
        const QString reason
            = *c.reason ? QString::fromUtf8(c.reason) : platform::systemErrorReason(c.errorNumber);
        // 0: said; 1: taken as agreeing; 2: said otherwise; 3: no setup.
        testenv::ForkedChild child([&](testenv::ForkedChild &) {
            if (c.errorNumber == EACCES && !testenv::obeyFilePermissions())
                return 3;
            if (c.errorNumber == EMFILE) {
                const rlimit few { 64, 64 };
                if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
                    return 3;
                while (::open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) { }
                if (errno != EMFILE)
                    return 3;
            }
            const sourcefiles::RowFollowed followed
                = sourcefiles::followRow(path, QStringLiteral("{\\rtf1 row}"));
            if (followed.result.ok())
                return 1;
            return followed.unread && followed.keptAs.isEmpty()
                    && followed.result.errorNumber == c.errorNumber && followed.result.reason == reason
                ? 0
                : 2;
        });
        ASSERT_TRUE(child.started());
        const testenv::ForkedChild::End end = child.wait();
        ASSERT_TRUE(end.exited);
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(readRaw(path), "{\\rtf1 edited outside}");
        EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000001.rtf") });
    }
}

// A text source's modify save writes the file and then commits the row. Killed at any step, the
// row holds the old or the new text, and after the repair done when the source is shown the file
// holds the same; the next save leaves nothing beside the file.
TEST(RowAndFile, ASaveKilledAtAnyStepLeavesTheRowAndTheFileAgreeingAfterRepair)
{
    const QString folder = testenv::freshDir(QStringLiteral("row-and-file"));
    const QString database = folder + QStringLiteral("/content.sqlite");
    const QString texts = folder + QStringLiteral("/Piges");
    const QString file = texts + QStringLiteral("/R0000001.rtf");
    ASSERT_TRUE(QDir().mkpath(texts));
    const QString oldText = QStringLiteral("{\\rtf1\\ansi old\\par}");
    const QString newText = QStringLiteral("{\\rtf1\\ansi new text, longer than the old\\par}");
    ASSERT_FALSE(platform::Database::createFile(database, [](platform::Database &db) {
        return db.execute(
            QStringLiteral("CREATE TABLE Resources (ResourceID INTEGER PRIMARY KEY, TextRTF TEXT)"));
    }));
    const auto reset = [&] {
        auto db = platform::Database::open(database, platform::OpenMode::Shared);
        ASSERT_TRUE(db);
        ASSERT_FALSE(
            db->execute(QStringLiteral("INSERT OR REPLACE INTO Resources VALUES (1, ?)"), { oldText }));
        writeRaw(file, oldText.toLatin1());
    };
    reset();

    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            auto db = platform::Database::open(database, platform::OpenMode::Shared);
            if (!db)
                return false;
            platform::Transaction transaction(*db);
            if (db->execute(
                    QStringLiteral("UPDATE Resources SET TextRTF = ? WHERE ResourceID = 1"), { newText }))
                return false;
            sourcefiles::RewrittenFile rewritten;
            if (!rewritten.write(file, newText.toLatin1()).ok())
                return false;
            if (transaction.commit()) {
                rewritten.putBack();
                return false;
            }
            platform::passSaveStep("committed");
            return true;
        },
        [&](const QString &stoppedAfter) {
            QString row;
            {
                auto db = platform::Database::open(database, platform::OpenMode::Shared);
                ASSERT_TRUE(db);
                row = dbtest::scalar(
                    *db, QStringLiteral("SELECT TextRTF FROM Resources WHERE ResourceID = 1"))
                          .toString();
            }
            EXPECT_TRUE(row == oldText || row == newText);
            EXPECT_EQ(row == newText, stoppedAfter == QLatin1String("committed") || stoppedAfter.isEmpty());
            const QByteArray before = readRaw(file);
            EXPECT_TRUE(before == oldText.toLatin1() || before == newText.toLatin1()) << before.data();
            // The repair: the file follows its row, and what it held, if other, is kept beside it.
            const sourcefiles::RowFollowed followed = sourcefiles::followRow(file, row);
            ASSERT_TRUE(followed.result.ok());
            EXPECT_EQ(readRaw(file), row.toLatin1());
            EXPECT_EQ(followed.keptAs.isEmpty(), before == row.toLatin1());
            if (!followed.keptAs.isEmpty()) {
                EXPECT_EQ(readRaw(followed.keptAs), before);
                QFile::remove(followed.keptAs);
            }
            ASSERT_TRUE(platform::saveAtomically(file, row.toLatin1()).ok());
            EXPECT_EQ(entries(texts), QStringList { QStringLiteral("R0000001.rtf") });
            reset();
        });
    EXPECT_TRUE(steps.contains(QStringLiteral("renamed"))) << steps.join(", ").toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("committed")));
}
