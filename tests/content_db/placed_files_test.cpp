// The files a save copies into a content folder before its rows are committed: put back when the
// save fails, kept when it is stored, and, after a kill at any step or a second fault, finished or
// undone at the next start as the database says, never losing the only copy of a file.
#include "content_db/placed_files.h"

#include "content_db/reg_access.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/paths.h"
#include "tests/support/crash_injection.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using contentfiles::PlacedFiles;
using testenv::OwnFile;
using testenv::readRaw;
using testenv::writeRaw;

QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.sort();
    return names;
}

std::unique_ptr<platform::Database> openDatabase(const QString &path)
{
    platform::DbError error;
    auto database = platform::Database::open(path, platform::OpenMode::Shared, &error);
    EXPECT_TRUE(database) << error.description.toStdString();
    return database;
}

// A reason as it follows a colon in a message: no capital.
QString afterColon(QString reason)
{
    reason[0] = reason.at(0).toLower();
    return reason;
}

qint64 scalar(platform::Database &database, const QString &sql)
{
    qint64 value = -1;
    EXPECT_FALSE(
        database.forEachRow(sql, {}, [&value](const platform::QueryRow &row) { value = row.integer(0); }));
    return value;
}

// A content folder: its database, with a row that a save changes in the same transaction as it
// records its files ("Saves"), and the media folders.
struct ContentFolder
{
    QString root;
    QString database;
    QString photos;
    QString sounds;
    QString videos;

    explicit ContentFolder(const QString &hint)
        : root(testenv::freshDir(hint))
        , database(root + QStringLiteral("/content.sqlite"))
        , photos(root + QStringLiteral("/Photos"))
        , sounds(root + QStringLiteral("/Sounds"))
        , videos(root + QStringLiteral("/Videos"))
    {
        for (const QString &folder : { photos, sounds, videos })
            QDir().mkpath(folder);
        EXPECT_FALSE(platform::Database::createFile(database, [](platform::Database &db) {
            if (auto error = db.execute(QStringLiteral("CREATE TABLE Saves (Save INTEGER)")))
                return error;
            return db.execute(QStringLiteral("INSERT INTO Saves VALUES (0)"));
        }));
    }

    // What the database says: the number the last stored save wrote, and the kept files it records.
    qint64 stored() const
    {
        auto db = openDatabase(database);
        return db ? scalar(*db, QStringLiteral("SELECT Save FROM Saves")) : -1;
    }
    qint64 recordedKeptFiles() const
    {
        auto db = openDatabase(database);
        if (!db
            || scalar(*db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'KeptFiles'"))
                == 0)
            return 0;
        return scalar(*db, QStringLiteral("SELECT count(*) FROM KeptFiles"));
    }

    // What the authoring program does as it opens the database: it settles what killed saves left.
    // The content folder lies outside the program's own folder, whose start-up tidy never reaches
    // it, as an author's database anywhere does.
    void start() const
    {
        auto db = openDatabase(database);
        ASSERT_TRUE(db);
        contentfiles::settleKilledSaves(*db, root);
    }
};

// Stores or undoes a save of the placed files, with its row, as a saver does.
bool store(platform::Database &db, PlacedFiles &placed, qint64 save)
{
    platform::Transaction transaction(db);
    if (transaction.error() || placed.record()
        || db.execute(QStringLiteral("UPDATE Saves SET Save = ?"), { save }) || transaction.commit())
        return false;
    platform::passSaveStep("committed");
    placed.keep();
    return true;
}

// Writes a save's rows with the record of its files, then rolls them back as a failed commit leaves
// them; false when they could not be written. The files are left to be put back.
bool failCommit(platform::Database &db, PlacedFiles &placed)
{
    platform::Transaction transaction(db);
    if (placed.record() || db.execute(QStringLiteral("UPDATE Saves SET Save = 1")))
        return false;
    platform::passSaveStep("rows written");
    return true;
}

// The end of a save that is stored, or that writes its rows and then fails to commit (the rows
// rolled back) and puts its files back.
bool storeOrFail(platform::Database &db, PlacedFiles &placed, bool storing)
{
    if (storing)
        return store(db, placed, 1);
    return failCommit(db, placed) && !placed.putBack();
}

// A saver's whole save in the folder: each chosen file placed at its target and the dropped file let
// go, then stored or undone after a failed commit as storeOrFail ends it; false when a step failed.
bool saveIn(const ContentFolder &folder, const QList<std::pair<QString, QString>> &chosenAndTargets,
    const QString &dropped, bool storing)
{
    auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
    if (!db)
        return false;
    PlacedFiles placed(*db, folder.root);
    for (const auto &[chosen, target] : chosenAndTargets) {
        if (placed.place(chosen, target))
            return false;
    }
    placed.drop(dropped);
    return storeOrFail(*db, placed, storing);
}

} // namespace

TEST(PlacedFiles, AFailedSaveLeavesTheFolderAsItWasAndAStoredOneDropsWhatItReplaced)
{
    for (const bool stored : { false, true }) {
        SCOPED_TRACE(stored ? "stored" : "put back");
        const ContentFolder folder(QStringLiteral("placed"));
        writeRaw(folder.root + QStringLiteral("/chosen.jpg"), "new picture");
        writeRaw(folder.root + QStringLiteral("/chosen.mp3"), "new sound");
        writeRaw(folder.photos + QStringLiteral("/P0000012.jpg"), "old picture");
        writeRaw(folder.sounds + QStringLiteral("/S0000012.wav"), "old sound");
        const QStringList photos = entries(folder.photos);
        const QStringList sounds = entries(folder.sounds);
        {
            auto db = openDatabase(folder.database);
            ASSERT_TRUE(db);
            PlacedFiles placed(*db, folder.root);
            ASSERT_FALSE(placed.place(folder.root + QStringLiteral("/chosen.jpg"),
                folder.photos + QStringLiteral("/P0000012.jpg")));
            ASSERT_FALSE(placed.place(folder.root + QStringLiteral("/chosen.mp3"),
                folder.sounds + QStringLiteral("/S0000012.mp3")));
            placed.drop(folder.sounds + QStringLiteral("/S0000012.wav"));
            // The file already in place, chosen again, is only named.
            ASSERT_FALSE(placed.place(folder.photos + QStringLiteral("/./P0000012.jpg"),
                folder.photos + QStringLiteral("/P0000012.jpg")));
            EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000012.jpg")), "new picture");
            // Dropped only once the save is stored.
            EXPECT_EQ(readRaw(folder.sounds + QStringLiteral("/S0000012.wav")), "old sound");
            if (stored) {
                ASSERT_TRUE(store(*db, placed, 1));
            }
        } // not stored: going out of scope puts everything back
        if (stored) {
            EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000012.jpg")), "new picture");
            EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
            EXPECT_EQ(readRaw(folder.sounds + QStringLiteral("/S0000012.mp3")), "new sound");
            EXPECT_EQ(entries(folder.sounds), QStringList { "S0000012.mp3" });
        } else {
            EXPECT_EQ(entries(folder.photos), photos);
            EXPECT_EQ(entries(folder.sounds), sounds);
            EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000012.jpg")), "old picture");
            EXPECT_EQ(readRaw(folder.sounds + QStringLiteral("/S0000012.wav")), "old sound");
        }
        EXPECT_EQ(folder.recordedKeptFiles(), 0);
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
        int save; // the copy to the mark comes first for a new file
        bool oldFile;
    } cases[] = {
        { "write, replacing", platform::SaveStep::Write, 0, true },
        { "folder sync, replacing", platform::SaveStep::SyncFolder, 0, true },
        { "write, new", platform::SaveStep::Write, 0, false },
        { "folder sync of the mark, new", platform::SaveStep::SyncFolder, 0, false },
        { "folder sync of the name, new", platform::SaveStep::SyncFolder, 1, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContentFolder folder(QStringLiteral("placed-fails"));
        const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
        writeRaw(folder.root + QStringLiteral("/chosen.jpg"), "new picture");
        if (c.oldFile)
            writeRaw(target, "old picture");
        const QStringList before = entries(folder.photos);
        auto db = openDatabase(folder.database);
        PlacedFiles placed(*db, folder.root);
        std::optional<PlacedFiles::Failure> failure;
        {
            const platform::ScopedSaveFailure fault(c.step, EIO, c.save);
            failure = placed.place(folder.root + QStringLiteral("/chosen.jpg"), target);
        }
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->settingAside);
        EXPECT_EQ(failure->result.errorNumber, EIO);
        EXPECT_FALSE(failure->notPutBack);
        EXPECT_EQ(readRaw(target), c.oldFile ? "old picture" : "<missing>");
        EXPECT_EQ(entries(folder.photos), before);
    }
}

// Two faults: the save fails, and then, at each later step of placing and putting back, the way
// back fails too. Whenever the old picture is not back in its place it is in the folder under the
// name the author is told, a visible one wherever it could be made; nothing the folder's tidy does
// at the next start takes it, and the database's settling then puts it back. A kept copy that cannot
// be held fails the save before anything is replaced.
TEST(PlacedFiles, TwoFaultsLeaveTheOldFileWhereTheAuthorIsToldAndTheNextStartPutsItBack)
{
    enum class First { HoldOpen, Hold, CopyWrite, CopyFolderSync, Commit };
    const struct
    {
        const char *what;
        First first;
        int firstError;
        const char *second; // a step of the way back, or none
        int secondError;
        bool notInView; // the visible copy cannot be made either
        bool oldFile;
    } cases[] = {
        { "no descriptors left for the lock", First::HoldOpen, EMFILE, nullptr, 0, false, true },
        { "no locks on the file system", First::Hold, ENOLCK, nullptr, 0, false, true },
        { "copy's write fails", First::CopyWrite, EIO, nullptr, 0, false, true },
        { "copy's folder sync fails", First::CopyFolderSync, EIO, nullptr, 0, false, true },
        { "copy's folder sync, then the rename back", First::CopyFolderSync, EIO, "put back", EIO, false,
            true },
        { "copy's folder sync, then the rename back and the copy in view", First::CopyFolderSync, EIO,
            "put back", EXDEV, true, true },
        { "commit fails", First::Commit, 0, nullptr, 0, false, true },
        { "commit, then the rename back", First::Commit, 0, "put back", EIO, false, true },
        { "commit, then the rename back and the copy in view", First::Commit, 0, "put back", EROFS, true,
            true },
        { "commit, a new file", First::Commit, 0, nullptr, 0, false, false },
        { "commit, then a new file cannot be removed", First::Commit, 0, "put back", EIO, false, false },
        { "new file's mark not held", First::Hold, ENOLCK, nullptr, 0, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContentFolder folder(QStringLiteral("placed-two-faults"));
        const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
        const QString chosen = folder.root + QStringLiteral("/chosen.jpg");
        const QString told
            = testenv::freshDir(QStringLiteral("placed-two-faults-told")) + QStringLiteral("/told");
        writeRaw(chosen, "new picture");
        if (c.oldFile)
            writeRaw(target, "old picture");
        writeRaw(folder.photos + QStringLiteral("/P0000013.jpg"), "another term's picture");
        const QStringList before = entries(folder.photos);

        // The save runs in a process of its own: what it holds for its run goes when it ends.
        // 0: failed as it should; 1: the save did not fail; 2: no database.
        testenv::ForkedChild saver([&](testenv::ForkedChild &) {
            auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
            if (!db)
                return 2;
            PlacedFiles placed(*db, folder.root);
            std::optional<platform::ScopedSaveFailure> copyFault;
            std::optional<platform::ScopedStepFailure> holdFault;
            if (c.first == First::CopyWrite)
                copyFault.emplace(platform::SaveStep::Write, c.firstError);
            else if (c.first == First::CopyFolderSync)
                copyFault.emplace(platform::SaveStep::SyncFolder, c.firstError);
            else if (c.first == First::HoldOpen)
                holdFault.emplace("lock open", c.firstError);
            else if (c.first == First::Hold)
                holdFault.emplace("lock", c.firstError);
            std::optional<platform::ScopedStepFailure> putBackFault;
            std::optional<platform::ScopedStepFailure> inViewFault;
            if (c.second)
                putBackFault.emplace(c.second, c.secondError);
            if (c.notInView)
                inViewFault.emplace("keep in view", c.secondError);
            std::optional<PlacedFiles::NotPutBack> notPutBack;
            QByteArray said;
            if (auto failure = placed.place(chosen, target)) {
                notPutBack = failure->notPutBack;
                said = QByteArray::number(failure->result.errorNumber)
                    + (failure->settingAside ? " aside" : "");
            } else if (c.first == First::Commit) {
                if (!failCommit(*db, placed))
                    return 2;
                notPutBack = placed.putBack();
                said = "commit";
            } else {
                return 1;
            }
            if (notPutBack)
                said += "\n" + notPutBack->keptAs.toUtf8() + "\n"
                    + contentfiles::notPutBackText(*notPutBack).toUtf8();
            writeRaw(told, said);
            return 0;
        });
        ASSERT_EQ(saver.wait().code, 0);
        const QList<QByteArray> said = readRaw(told).split('\n');
        ASSERT_GE(said.size(), 1);

        if (c.first == First::HoldOpen || c.first == First::Hold) {
            // Refused before anything was replaced or made.
            EXPECT_EQ(said.at(0), QByteArray::number(c.firstError) + " aside");
            EXPECT_EQ(said.size(), 1);
            EXPECT_EQ(entries(folder.photos), before);
        }
        const QByteArray keptAs = said.size() > 2 ? said.at(1) : QByteArray();
        EXPECT_EQ(said.size() > 2, c.second != nullptr);
        if (c.second) {
            const QString message = QString::fromUtf8(said.at(2));
            if (c.oldFile) {
                // The author is told where the old picture is, and it is there.
                EXPECT_EQ(readRaw(QString::fromUtf8(keptAs)), "old picture");
                EXPECT_EQ(QFileInfo(QString::fromUtf8(keptAs)).fileName().startsWith(QLatin1Char('.')),
                    c.notInView);
                if (!c.notInView) {
                    EXPECT_EQ(
                        QString::fromUtf8(keptAs), folder.photos + QStringLiteral("/P0000012 (παλιό).jpg"));
                }
                EXPECT_EQ(message.toStdString(),
                    QStringLiteral("Το παλιό αρχείο «P0000012.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: %1 "
                                   "Κρατήθηκε ως «%2» στον φάκελο «%3».")
                        .arg(afterColon(platform::systemErrorReason(c.secondError)),
                            QFileInfo(QString::fromUtf8(keptAs)).fileName(), folder.photos)
                        .toStdString());
            } else {
                EXPECT_TRUE(keptAs.isEmpty());
                EXPECT_EQ(message.toStdString(),
                    QStringLiteral("Το αρχείο «P0000012.jpg» που αντιγράφηκε στον φάκελο «%1» δεν μπόρεσε να "
                                   "αφαιρεθεί ξανά: σφάλμα ανάγνωσης ή εγγραφής στη συσκευή.")
                        .arg(folder.photos)
                        .toStdString());
            }
        }
        const auto oldPictureIsKept = [&] {
            if (!c.oldFile)
                return;
            EXPECT_TRUE(
                readRaw(target) == "old picture" || readRaw(QString::fromUtf8(keptAs)) == "old picture");
        };
        oldPictureIsKept();
        // The folder's own tidy at the next start takes nothing whose fate only the database knows.
        platform::removeStaleTemporariesIn(folder.root);
        oldPictureIsKept();

        folder.start();
        EXPECT_EQ(readRaw(target), c.oldFile ? "old picture" : "<missing>");
        QStringList expected = before;
        if (c.second && c.oldFile && !c.notInView)
            expected << QStringLiteral("P0000012 (παλιό).jpg");
        expected.sort();
        EXPECT_EQ(entries(folder.photos), expected);
        EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000013.jpg")), "another term's picture");
        EXPECT_EQ(folder.stored(), 0);
        EXPECT_EQ(folder.recordedKeptFiles(), 0);
    }
}

// After an old file could not be put back (kept out of view, as no copy in view could be made
// either), the author saves the file again in the same run: the old file is first put in view
// beside it, so that the next start cannot put it back over what this save stores; where that is
// still impossible, the save is refused before anything is replaced, and the next start puts the
// old file back.
TEST(PlacedFiles, ASaveAfterAFailedPutBackKeepsTheOldFileInViewAndIsNotUndoneAtTheNextStart)
{
    for (const bool inViewLater : { true, false }) {
        SCOPED_TRACE(inViewLater ? "in view at the second save" : "still not in view");
        const ContentFolder folder(QStringLiteral("placed-again"));
        const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
        writeRaw(target, "old picture");
        writeRaw(folder.root + QStringLiteral("/first.jpg"), "first");
        writeRaw(folder.root + QStringLiteral("/second.jpg"), "second");
        // 0: as it should; 1: the first save was put back; 2: the second save went otherwise.
        testenv::ForkedChild author([&](testenv::ForkedChild &) {
            auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
            if (!db)
                return 2;
            {
                PlacedFiles placed(*db, folder.root);
                const platform::ScopedStepFailure putBack("put back", EIO);
                const platform::ScopedStepFailure inView("keep in view", EIO);
                if (placed.place(folder.root + QStringLiteral("/first.jpg"), target))
                    return 2;
                const auto notPutBack = placed.putBack(); // the commit failed
                if (!notPutBack || !QFileInfo(notPutBack->keptAs).fileName().startsWith(QLatin1Char('.')))
                    return 1;
            }
            std::optional<platform::ScopedStepFailure> stillNotInView;
            if (!inViewLater)
                stillNotInView.emplace("keep in view", EIO);
            PlacedFiles placed(*db, folder.root);
            const auto failure = placed.place(folder.root + QStringLiteral("/second.jpg"), target);
            if (!inViewLater)
                return failure && failure->settingAside && failure->result.errorNumber == EIO ? 0 : 2;
            return !failure && store(*db, placed, 2) ? 0 : 2;
        });
        ASSERT_EQ(author.wait().code, 0);

        folder.start();
        if (inViewLater) {
            EXPECT_EQ(folder.stored(), 2);
            EXPECT_EQ(readRaw(target), "second");
            EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000012 (παλιό).jpg")), "old picture");
            EXPECT_EQ(entries(folder.photos), (QStringList { "P0000012 (παλιό).jpg", "P0000012.jpg" }));
        } else {
            EXPECT_EQ(folder.stored(), 0);
            EXPECT_EQ(readRaw(target), "old picture");
            EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
        }
        EXPECT_EQ(folder.recordedKeptFiles(), 0);
    }
}

// Where even the way back fails for real (the file system went read-only), that is said, the old
// file stays under its kept name, and nothing removes it: neither the folder's tidy nor the
// database's settling, which cannot put it back either.
TEST(PlacedFiles, AnOldFileThatCannotBePutBackOnAReadOnlyFileSystemIsKeptAndSaid)
{
    for (const bool atPlacing : { true, false }) {
        SCOPED_TRACE(atPlacing ? "the copy's folder sync failed" : "the commit failed");
        testenv::ScopedTmpfs disk(QStringLiteral("placed-read-only"));
        SKIP_WITHOUT_TMPFS(disk);
        // The database lies elsewhere, so that it can still be written.
        const ContentFolder folder(QStringLiteral("placed-read-only-db"));
        const QString target = disk.path() + QStringLiteral("/P0000012.jpg");
        writeRaw(disk.path() + QStringLiteral("/chosen.jpg"), "new picture");
        writeRaw(target, "old picture");
        auto db = openDatabase(folder.database);
        PlacedFiles placed(*db, disk.path());
        std::optional<PlacedFiles::NotPutBack> notPutBack;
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
        EXPECT_EQ(readRaw(target), "new picture");
        const QStringList kept = entries(disk.path()).filter(QStringLiteral(".old"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(notPutBack->keptAs, disk.path() + QLatin1Char('/') + kept.first());
        EXPECT_EQ(contentfiles::notPutBackText(*notPutBack).toStdString(),
            QStringLiteral("Το παλιό αρχείο «P0000012.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: η συσκευή "
                           "επιτρέπει μόνο ανάγνωση. Κρατήθηκε ως «%1» στον φάκελο «%2».")
                .arg(kept.first(), disk.path())
                .toStdString());
        EXPECT_EQ(readRaw(notPutBack->keptAs), "old picture");
        EXPECT_FALSE(placed.putBack()); // said once

        platform::removeStaleTemporariesIn(disk.path());
        contentfiles::settleKilledSaves(*db, disk.path());
        EXPECT_EQ(readRaw(notPutBack->keptAs), "old picture");
    }
}

// The fullest save a saver makes: a picture replaced under its own name, a sound that changes its
// extension (a new file, the old one dropped), a video where there was none. Killed at any step,
// whether stored or being undone, the next start leaves the folder as the database says: the files
// of the save it stored, or those it had before, and nothing else.
TEST(PlacedFiles, ASaveKilledAtAnyStepIsFinishedOrUndoneAtTheNextStartAsTheDatabaseSays)
{
    for (const bool storing : { true, false }) {
        SCOPED_TRACE(storing ? "stored" : "undone after a failed commit");
        const ContentFolder folder(QStringLiteral("placed-killed"));
        const QString picture = folder.photos + QStringLiteral("/P0000012.jpg");
        const QString oldSound = folder.sounds + QStringLiteral("/S0000012.wav");
        const QString newSound = folder.sounds + QStringLiteral("/S0000012.mp3");
        const QString video = folder.videos + QStringLiteral("/V0000012.mp4");
        const QByteArray newPicture(100000, 'p');
        writeRaw(folder.root + QStringLiteral("/chosen.jpg"), newPicture);
        writeRaw(folder.root + QStringLiteral("/chosen.mp3"), "new sound");
        writeRaw(folder.root + QStringLiteral("/chosen.mp4"), "new video");
        const auto reset = [&] {
            writeRaw(picture, "old picture");
            writeRaw(oldSound, "old sound");
            QFile::remove(newSound);
            QFile::remove(video);
            auto db = openDatabase(folder.database);
            ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Saves SET Save = 0")));
        };
        reset();

        const QStringList steps = crashtest::stopAtEachStep(
            [&] {
                return saveIn(folder,
                    { { folder.root + QStringLiteral("/chosen.jpg"), picture },
                        { folder.root + QStringLiteral("/chosen.mp3"), newSound },
                        { folder.root + QStringLiteral("/chosen.mp4"), video } },
                    oldSound, storing);
            },
            [&](const QString &stoppedAfter) {
                folder.start();
                const bool stored = folder.stored() == 1;
                EXPECT_EQ(stored,
                    storing
                        && (stoppedAfter.isEmpty() || stoppedAfter == "committed"
                            || stoppedAfter == "dropped file removed" || stoppedAfter == "kept copy removed"
                            || stoppedAfter == "kept copies forgotten"));
                if (stored) {
                    EXPECT_EQ(readRaw(picture), newPicture);
                    EXPECT_EQ(readRaw(newSound), "new sound");
                    EXPECT_EQ(readRaw(video), "new video");
                    EXPECT_EQ(entries(folder.sounds), QStringList { "S0000012.mp3" });
                    EXPECT_EQ(entries(folder.videos), QStringList { "V0000012.mp4" });
                } else {
                    EXPECT_EQ(readRaw(picture), "old picture");
                    EXPECT_EQ(readRaw(oldSound), "old sound");
                    EXPECT_EQ(entries(folder.sounds), QStringList { "S0000012.wav" });
                    EXPECT_EQ(entries(folder.videos), QStringList());
                }
                EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
                EXPECT_EQ(folder.recordedKeptFiles(), 0);
                reset();
            });
        for (const char *step : { "kept", "marked", "renamed", "placed" })
            EXPECT_TRUE(steps.contains(QLatin1String(step)))
                << step << ": " << steps.join(", ").toStdString();
        if (storing) {
            EXPECT_TRUE(steps.contains(QStringLiteral("kept copy removed")));
        }
    }
}

// A save under way holds the file it is replacing: a second save of the same file meanwhile (another
// program's) is refused with the reason, and nothing of the first is touched.
TEST(PlacedFiles, ASecondSaveOfTheSameFileMeanwhileIsToldAnotherSaveIsUsingIt)
{
    const ContentFolder folder(QStringLiteral("placed-twice"));
    const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
    writeRaw(target, "old picture");
    writeRaw(folder.root + QStringLiteral("/first.jpg"), "first");
    writeRaw(folder.root + QStringLiteral("/second.jpg"), "second");

    for (const bool copied : { false, true }) {
        SCOPED_TRACE(copied ? "the first has copied its picture" : "the first has kept the old one aside");
        testenv::ForkedChild first([&](testenv::ForkedChild &self) {
            auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
            if (!db)
                return 1;
            PlacedFiles placed(*db, folder.root);
            const auto pause = [&self] {
                self.tellParent('p');
                self.waitForParent();
            };
            // Stopped while it keeps the old picture aside, or once its copy stands.
            const platform::ScopedSaveStepObserver keeping([&](const char *step) {
                if (!copied && QByteArray(step) == "kept")
                    pause();
            });
            if (placed.place(folder.root + QStringLiteral("/first.jpg"), target))
                return 1;
            if (copied)
                pause();
            placed.putBack();
            return 0;
        });
        ASSERT_EQ(first.waitForChild(), 'p');
        {
            auto db = openDatabase(folder.database);
            PlacedFiles placed(*db, folder.root);
            const auto failure = placed.place(folder.root + QStringLiteral("/second.jpg"), target);
            ASSERT_TRUE(failure);
            EXPECT_TRUE(failure->settingAside);
            EXPECT_EQ(failure->result.errorNumber, EWOULDBLOCK);
            EXPECT_EQ(failure->result.reason.toStdString(),
                "Άλλη αποθήκευση χρησιμοποιεί αυτή τη στιγμή το αρχείο.");
            EXPECT_FALSE(failure->notPutBack);
            EXPECT_EQ(readRaw(target), copied ? "first" : "old picture");
        }
        first.tellChild('g');
        EXPECT_EQ(first.wait().code, 0);
        EXPECT_EQ(readRaw(target), "old picture");
        EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
    }
}

// The database's settling goes only by names exactly as the savers make them: a user's own files that
// merely look like them stay as they are. A kept copy of an earlier version, which recorded nothing,
// comes back in its place. What a running save holds is left to it.
TEST(PlacedFiles, SettlingLeavesWhatIsNotAKilledSavesAndPutsBackAnEarlierVersionsKeptCopy)
{
    const ContentFolder folder(QStringLiteral("placed-settle-names"));
    const QString piges = folder.root + QStringLiteral("/Piges");
    QDir().mkpath(piges);
    const QString ended = QString::number(crashtest::endedProcessId());
    const QStringList users { ".essay.rtf.1.old", ".notes.txt.2024.old", ".P0000001.jpg.12.0123ABCD.old",
        ".P0000001.jpg.012.0123abcd.old", ".P0000001.jpg.+12.0123abcd.old", ".P0000001.jpg.0123abcd.old",
        ".P0000001.jpg.12.0123abcd.new.txt", ".P0000001.jpg." + ended + ".0123abcde.new" };
    writeRaw(piges + QStringLiteral("/essay.rtf"), "the essay");
    writeRaw(piges + QStringLiteral("/notes.txt"), "the notes");
    for (const QString &name : users) {
        writeRaw(piges + QLatin1Char('/') + name, "the user's");
        writeRaw(folder.photos + QLatin1Char('/') + name, "the user's");
    }
    writeRaw(folder.photos + QStringLiteral("/.P0000002.jpg.0123456789abcdef0123456789abcdef.old"),
        "the only picture");
    const QString underWay = folder.photos + QStringLiteral("/.P0000003.jpg.") + QString::number(::getpid())
        + QStringLiteral(".0123abcd.old");
    writeRaw(folder.photos + QStringLiteral("/P0000003.jpg"), "being replaced");
    writeRaw(underWay, "kept by a save under way");
    platform::LeftoverLock held;
    ASSERT_EQ(held.hold(underWay), 0);
    // A database that names a folder outside its own (written by something else) has nothing done
    // there.
    const QString outside = testenv::freshDir(QStringLiteral("placed-settle-outside"));
    const QString outsideMark = QStringLiteral(".x.jpg.") + ended + QStringLiteral(".0123abcd.old");
    writeRaw(outside + QStringLiteral("/x.jpg"), "outside");
    writeRaw(outside + QLatin1Char('/') + outsideMark, "kept outside");
    {
        auto db = openDatabase(folder.database);
        ASSERT_FALSE(
            db->execute(QStringLiteral("CREATE TABLE KeptFiles (Folder TEXT NOT NULL, KeptName TEXT NOT "
                                       "NULL, FileName TEXT NOT NULL, DropsFile INTEGER NOT NULL DEFAULT 0, "
                                       "PRIMARY KEY (Folder, KeptName))")));
        ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO KeptFiles VALUES (?, ?, 'x.jpg', 1)"),
            { QDir(folder.root).relativeFilePath(outside), QStringLiteral(".y.jpg.1.0123abcd.old") }));
    }

    folder.start();
    EXPECT_EQ(entries(outside), (QStringList { outsideMark, "x.jpg" }));
    EXPECT_EQ(readRaw(outside + QStringLiteral("/x.jpg")), "outside");
    QStringList expected = users;
    expected << "essay.rtf"
             << "notes.txt";
    expected.sort();
    EXPECT_EQ(entries(piges), expected);
    expected = users;
    expected << "P0000002.jpg"
             << "P0000003.jpg" << QFileInfo(underWay).fileName();
    expected.sort();
    EXPECT_EQ(entries(folder.photos), expected);
    EXPECT_EQ(readRaw(folder.photos + QStringLiteral("/P0000002.jpg")), "the only picture");
    EXPECT_EQ(readRaw(underWay), "kept by a save under way");
    EXPECT_EQ(readRaw(piges + QStringLiteral("/notes.txt")), "the notes");
}

// At the authoring program's start the catalogue's databases settle what killed saves left in their
// folders; a folder with nothing left over is not opened.
TEST(PlacedFiles, TheStartSettlesTheCataloguesDatabases)
{
    const ContentFolder folder(QStringLiteral("placed-catalogue"));
    const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
    writeRaw(target, "old picture");
    writeRaw(folder.root + QStringLiteral("/chosen.jpg"), "new picture");
    // A save killed after its copy, before its commit.
    testenv::ForkedChild killed([&](testenv::ForkedChild &self) {
        auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
        PlacedFiles placed(*db, folder.root);
        if (placed.place(folder.root + QStringLiteral("/chosen.jpg"), target))
            return 1;
        self.tellParent('p');
        self.waitForParent();
        return 0;
    });
    ASSERT_EQ(killed.waitForChild(), 'p');
    killed.kill();
    killed.wait();
    ASSERT_EQ(readRaw(target), "new picture");
    // A save of a video where none stood, killed while its copy was being written: nothing is marked
    // yet, and the copy's random name is one no later save of the video would tidy.
    const QString video = folder.videos + QStringLiteral("/V0000012.mp4");
    writeRaw(folder.root + QStringLiteral("/chosen.mp4"), QByteArray(300000, 'v'));
    testenv::ForkedChild writing([&](testenv::ForkedChild &self) {
        auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
        const platform::ScopedSaveStepObserver observer([&](const char *step) {
            if (QByteArray(step) == "written") {
                self.tellParent('w');
                self.waitForParent();
            }
        });
        PlacedFiles placed(*db, folder.root);
        return placed.place(folder.root + QStringLiteral("/chosen.mp4"), video) ? 1 : 0;
    });
    ASSERT_EQ(writing.waitForChild(), 'w');
    writing.kill();
    writing.wait();
    ASSERT_EQ(entries(folder.videos).size(), 1);
    // A catalogue entry whose database is not there.
    RegAccess access;
    ASSERT_TRUE(access.WriteDB(QStringLiteral("Βάση"), folder.database));
    ASSERT_TRUE(
        access.WriteDB(QStringLiteral("Χαμένη"), folder.root + QStringLiteral("/missing/missing.sqlite")));

    contentfiles::settleCatalogue();
    EXPECT_EQ(readRaw(target), "old picture");
    EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
    EXPECT_EQ(entries(folder.videos), QStringList());
    EXPECT_TRUE(access.DeleteDB(QStringLiteral("Βάση")));
    EXPECT_TRUE(access.DeleteDB(QStringLiteral("Χαμένη")));
}

// A database made by an earlier version meets the table of kept files only once a save records one;
// any plain reader of the database reads it as before.
TEST(PlacedFiles, TheTableOfKeptFilesIsMadeByTheFirstSaveThatKeepsOne)
{
    const ContentFolder folder(QStringLiteral("placed-table"));
    writeRaw(folder.root + QStringLiteral("/chosen.jpg"), "new picture");
    auto db = openDatabase(folder.database);
    const auto tables = [&] {
        return scalar(*db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    };
    const qint64 before = tables();
    {
        PlacedFiles nothing(*db, folder.root);
        platform::Transaction transaction(*db);
        EXPECT_FALSE(nothing.record());
        EXPECT_FALSE(transaction.commit());
        nothing.keep();
    }
    contentfiles::settleKilledSaves(*db, folder.root);
    EXPECT_EQ(tables(), before);
    PlacedFiles placed(*db, folder.root);
    ASSERT_FALSE(placed.place(
        folder.root + QStringLiteral("/chosen.jpg"), folder.photos + QStringLiteral("/P0000001.jpg")));
    ASSERT_TRUE(store(*db, placed, 1));
    EXPECT_EQ(tables(), before + 1);
    EXPECT_EQ(folder.recordedKeptFiles(), 0);
    EXPECT_EQ(entries(folder.photos), QStringList { "P0000001.jpg" });
}

namespace {

// What a link at `path` names; empty when no link stands there.
QString linkedTo(const QString &path)
{
    return QFileInfo(path).isSymLink() ? QFile::symLinkTarget(path) : QString();
}

} // namespace

// An author made a picture of the folder a link to a photo of their own outside it (or to one since
// gone), then chose another picture. The link is what is replaced and kept aside, never the photo:
// stored, undone after a failed commit, with the copy failing before or after it took the name, or
// with the way back failing too, the photo stays byte for byte with no other name, and nothing is
// written through the link. An undone save puts the link back; one that cannot puts it in view
// beside its place, and the next start puts it back.
TEST(PlacedFiles, ALinkAtTheTargetIsReplacedAndTheFileItNamesStays)
{
    enum class Fault { None, CopyWrite, CopyRename, CopyFolderSync, Commit, CommitThenPutBack };
    const struct
    {
        const char *what;
        Fault fault;
    } cases[] = {
        { "stored", Fault::None },
        { "the copy fails writing", Fault::CopyWrite },
        { "the copy fails renaming", Fault::CopyRename },
        { "the copy fails at the folder's sync", Fault::CopyFolderSync },
        { "the commit fails", Fault::Commit },
        { "the commit fails, then the rename back", Fault::CommitThenPutBack },
    };
    for (const bool dangling : { false, true }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", a link to a file since gone" : ""));
            const OwnFile own(QStringLiteral("own photo.jpg"));
            const QString names = dangling ? own.folder + QStringLiteral("/gone.jpg") : own.path;
            const ContentFolder folder(QStringLiteral("placed-link"));
            const QString target = folder.photos + QStringLiteral("/P0000012.jpg");
            ASSERT_TRUE(QFile::link(names, target));
            writeRaw(folder.root + QStringLiteral("/chosen.jpg"), "new picture");
            const QString told
                = testenv::freshDir(QStringLiteral("placed-link-told")) + QStringLiteral("/told");

            // The save runs in a process of its own: what it holds for its run goes when it ends.
            // It tells what stood aside when the old file was kept, how the save ended, and where
            // the link was kept should it not come back.
            testenv::ForkedChild saver([&](testenv::ForkedChild &) {
                auto db = platform::Database::open(folder.database, platform::OpenMode::Shared);
                if (!db)
                    return 2;
                QByteArrayList said;
                const platform::ScopedSaveStepObserver observer([&](const char *step) {
                    if (QByteArray(step) != "kept")
                        return;
                    for (const QString &entry : entries(folder.photos)) {
                        if (entry.endsWith(QLatin1String(".old")))
                            said << (linkedTo(folder.photos + QLatin1Char('/') + entry) == names
                                    ? "the link aside"
                                    : "another file aside");
                    }
                });
                PlacedFiles placed(*db, folder.root);
                std::optional<platform::ScopedSaveFailure> copyFault;
                if (c.fault == Fault::CopyWrite)
                    copyFault.emplace(platform::SaveStep::Write, EIO);
                else if (c.fault == Fault::CopyRename)
                    copyFault.emplace(platform::SaveStep::Rename, EIO);
                else if (c.fault == Fault::CopyFolderSync)
                    copyFault.emplace(platform::SaveStep::SyncFolder, EIO);
                std::optional<platform::ScopedStepFailure> putBackFault;
                if (c.fault == Fault::CommitThenPutBack)
                    putBackFault.emplace("put back", EIO);
                std::optional<PlacedFiles::NotPutBack> notPutBack;
                if (const auto failure = placed.place(folder.root + QStringLiteral("/chosen.jpg"), target)) {
                    said << (failure->settingAside ? "not kept aside" : "copy failed");
                    notPutBack = failure->notPutBack;
                } else if (c.fault == Fault::None) {
                    said << (store(*db, placed, 1) ? "stored" : "not stored");
                } else {
                    if (!failCommit(*db, placed))
                        return 2;
                    notPutBack = placed.putBack();
                    said << "undone";
                }
                if (notPutBack)
                    said << notPutBack->keptAs.toUtf8() << contentfiles::notPutBackText(*notPutBack).toUtf8();
                writeRaw(told, said.join('\n'));
                return 0;
            });
            ASSERT_EQ(saver.wait().code, 0);
            const QByteArrayList said = readRaw(told).split('\n');
            ASSERT_GE(said.size(), 2);
            EXPECT_EQ(said.at(0), "the link aside");
            EXPECT_TRUE(own.untouched());
            const bool stored = c.fault == Fault::None;
            EXPECT_EQ(said.at(1), stored ? "stored" : c.fault >= Fault::Commit ? "undone" : "copy failed");
            const QString inView = folder.photos + QStringLiteral("/P0000012 (παλιό).jpg");
            if (c.fault == Fault::CommitThenPutBack) {
                // The author is told where the link is, and it is there.
                ASSERT_EQ(said.size(), 4);
                EXPECT_EQ(QString::fromUtf8(said.at(2)), inView);
                EXPECT_EQ(linkedTo(inView), names);
                EXPECT_EQ(QString::fromUtf8(said.at(3)),
                    QStringLiteral(
                        "Το παλιό αρχείο «P0000012.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: "
                        "σφάλμα ανάγνωσης ή εγγραφής στη συσκευή. Κρατήθηκε ως «P0000012 (παλιό).jpg» "
                        "στον φάκελο «%1».")
                        .arg(folder.photos));
                EXPECT_EQ(readRaw(target), "new picture");
            } else {
                EXPECT_EQ(said.size(), 2);
                EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
            }

            folder.start();
            EXPECT_TRUE(own.untouched());
            EXPECT_EQ(folder.stored(), stored ? 1 : 0);
            EXPECT_EQ(folder.recordedKeptFiles(), 0);
            if (stored) {
                EXPECT_TRUE(linkedTo(target).isEmpty());
                EXPECT_EQ(readRaw(target), "new picture");
            } else {
                EXPECT_EQ(linkedTo(target), names);
            }
            QStringList expected { "P0000012.jpg" };
            if (c.fault == Fault::CommitThenPutBack)
                expected.prepend(QStringLiteral("P0000012 (παλιό).jpg"));
            EXPECT_EQ(entries(folder.photos), expected);
        }
    }
}

// The fullest save over links: a picture that is a link to the author's photo replaced under its own
// name, and a sound that is a link to the author's recording dropped for one of another extension.
// Killed at any step, whether stored or being undone, the next start leaves the folder as the
// database says (the links, or the new files and no link), and the author's files as they were.
TEST(PlacedFiles, LinksAtTheTargetsSurviveAKillAtAnyStepAndTheNextStart)
{
    for (const bool storing : { true, false }) {
        SCOPED_TRACE(storing ? "stored" : "undone after a failed commit");
        const OwnFile photo(QStringLiteral("own photo.jpg"));
        const OwnFile recording(QStringLiteral("own recording.wav"));
        const ContentFolder folder(QStringLiteral("placed-link-killed"));
        const QString picture = folder.photos + QStringLiteral("/P0000012.jpg");
        const QString oldSound = folder.sounds + QStringLiteral("/S0000012.wav");
        const QString newSound = folder.sounds + QStringLiteral("/S0000012.mp3");
        const QByteArray newPicture(100000, 'n');
        writeRaw(folder.root + QStringLiteral("/chosen.jpg"), newPicture);
        writeRaw(folder.root + QStringLiteral("/chosen.mp3"), "new sound");
        const auto reset = [&] {
            QFile::remove(picture);
            QFile::remove(oldSound);
            QFile::remove(newSound);
            ASSERT_TRUE(QFile::link(photo.path, picture));
            ASSERT_TRUE(QFile::link(recording.path, oldSound));
            auto db = openDatabase(folder.database);
            ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Saves SET Save = 0")));
        };
        reset();

        const QStringList steps = crashtest::stopAtEachStep(
            [&] {
                return saveIn(folder,
                    { { folder.root + QStringLiteral("/chosen.jpg"), picture },
                        { folder.root + QStringLiteral("/chosen.mp3"), newSound } },
                    oldSound, storing);
            },
            [&](const QString &stoppedAfter) {
                SCOPED_TRACE(stoppedAfter.toStdString());
                EXPECT_TRUE(photo.untouched());
                EXPECT_TRUE(recording.untouched());
                folder.start();
                EXPECT_TRUE(photo.untouched());
                EXPECT_TRUE(recording.untouched());
                if (folder.stored() == 1) {
                    EXPECT_TRUE(linkedTo(picture).isEmpty());
                    EXPECT_EQ(readRaw(picture), newPicture);
                    EXPECT_EQ(readRaw(newSound), "new sound");
                    EXPECT_EQ(entries(folder.sounds), QStringList { "S0000012.mp3" });
                } else {
                    EXPECT_EQ(linkedTo(picture), photo.path);
                    EXPECT_EQ(linkedTo(oldSound), recording.path);
                    EXPECT_EQ(entries(folder.sounds), QStringList { "S0000012.wav" });
                }
                EXPECT_EQ(entries(folder.photos), QStringList { "P0000012.jpg" });
                EXPECT_EQ(folder.recordedKeptFiles(), 0);
                reset();
            });
        for (const char *step : { "kept", "marked", "renamed", "placed" })
            EXPECT_TRUE(steps.contains(QLatin1String(step)))
                << step << ": " << steps.join(", ").toStdString();
        if (storing) {
            EXPECT_TRUE(steps.contains(QStringLiteral("dropped file removed")));
        }
    }
}
