// The files a source editor puts in place before its rows are committed come out again, and what
// they replaced comes back, when the commit fails.
#include "authoring/sources/source_files.h"

#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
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
// it; a row without a text of its own leaves the file alone.
TEST(RowAndFile, TheFileFollowsTheRowsText)
{
    const QString folder = testenv::freshDir(QStringLiteral("follow-row"));
    const QString path = folder + QStringLiteral("/R0000001.rtf");
    const QString row = QStringLiteral("{\\rtf1\\ansi \\'e1\\'e2\\par}");
    const struct
    {
        const char *what;
        QByteArray file;
        QString row;
        QByteArray after;
    } cases[] = {
        { "agrees", row.toLatin1(), row, row.toLatin1() },
        { "newer than the row", "{\\rtf1 newer}", row, row.toLatin1() },
        { "cut short", "{\\rtf1\\ansi ", row, row.toLatin1() },
        { "no text in the row", "{\\rtf1 file}", QString(), "{\\rtf1 file}" },
        { "not RTF in the row", "{\\rtf1 file}", QStringLiteral("plain words"), "{\\rtf1 file}" },
        { "wide characters in the row", "{\\rtf1 file}", QStringLiteral("{\\rtf1 ά}"), "{\\rtf1 file}" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(path, c.file);
        EXPECT_TRUE(sourcefiles::followRow(path, c.row).ok());
        EXPECT_EQ(readRaw(path), c.after);
    }
    QFile::remove(path); // a missing file is said where the text is shown, not made here
    EXPECT_TRUE(sourcefiles::followRow(path, row).ok());
    EXPECT_EQ(readRaw(path), "<missing>");
    EXPECT_EQ(entries(folder), QStringList());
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
            // The repair: the file follows its row.
            ASSERT_TRUE(sourcefiles::followRow(file, row).ok());
            EXPECT_EQ(readRaw(file), row.toLatin1());
            ASSERT_TRUE(platform::saveAtomically(file, row.toLatin1()).ok());
            EXPECT_EQ(entries(texts), QStringList { QStringLiteral("R0000001.rtf") });
            reset();
        });
    EXPECT_TRUE(steps.contains(QStringLiteral("renamed"))) << steps.join(", ").toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("committed")));
}
