// The files a source editor writes before its rows are committed are put back when the commit
// fails, and a text file follows its row.
#include "authoring/sources/source_files.h"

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
        // Told as every saver tells of an old file it could not put back.
        EXPECT_EQ(rewritten.notPutBackText(result).toStdString(),
            "Το παλιό αρχείο «R0000042.rtf» δεν μπόρεσε να μπει πίσω στη θέση του: δεν υπάρχει αρκετός "
            "ελεύθερος χώρος στη συσκευή.");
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
    EXPECT_EQ(created.notPutBackText(result),
        QStringLiteral("Το αρχείο «R0000043.rtf» που γράφτηκε στον φάκελο «%1» δεν μπόρεσε να αφαιρεθεί "
                       "ξανά: η συσκευή επιτρέπει μόνο ανάγνωση.")
            .arg(disk.path()));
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
        "Σφάλμα ανάγνωσης ή εγγραφής στη συσκευή. Το παλιό αρχείο «R0000042.rtf» δεν μπόρεσε να μπει πίσω "
        "στη θέση του: η συσκευή επιτρέπει μόνο ανάγνωση.");
    EXPECT_EQ(readRaw(path), "{\\rtf1 new}");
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
        const testenv::OwnFile own(QStringLiteral("own photo.jpg"));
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
