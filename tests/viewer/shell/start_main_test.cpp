// The start procedure: the sealed database opened read-only and exclusively with the password
// setting, then the music and the splash; on any failure one error box and an immediate end.

#include "platform/database/database.h"
#include "platform/database/db_error.h"
#include "platform/media/fake_media_player.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/end_program.h"
#include "platform/ui/message_service.h"
#include "tests/viewer/shell/start_support.h"
#include "viewer/shell/database_password.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/start_up.h"
#include "viewer/shell/tramessa.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using platform::Form;
using platform::MessageService;

namespace {

// Runs Main() against a real program folder on disk, with message boxes, the end of the program
// and media players replaced by recorders, so that a failed start returns to the test. SetUp lays
// out the folder with its sealed database and stores the right password; a test then spoils one
// thing, calls Main() and reads the recorders, modGlobal and the list of loaded forms. TearDown
// clears the forms and the shared state, which would otherwise carry over into the next start.
class StartMain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programFolder = starttest::makeProgramFolder(QStringLiteral("program"));
        databaseFile = programFolder + QStringLiteral("/Ormelina/ormelina.sqlite");
        // An earlier case may have left a wrong password or none, so the setting is removed and
        // written anew.
        platform::RegistryStore().deleteKey(DatabasePasswordSetting::kRoot, DatabasePasswordSetting::kKey);
        ASSERT_TRUE(DatabasePasswordSetting::write(starttest::kPassword));
    }
    void TearDown() override
    {
        Form::destroySharedForms();
        modGlobal::reset();
        modGlobal::setProgramFolder(QString());
    }

    // The one box of a failed start, as the student sees it.
    static QString errorText(const platform::DbError &error)
    {
        // The number is filled in before the description, so a percent sign within the description
        // is not taken for a placeholder. Number 3000 gives the second line "Λάθος #3000".
        return QStringLiteral("Δέν μπορώ να ανοίξω την βάση!\nΛάθος #%1\n%2")
            .arg(error.number)
            .arg(error.description);
    }

    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedFakeMediaPlayers players;
    QString programFolder;
    QString databaseFile;
};

TEST_F(StartMain, OpensTheDatabaseThenLoadsTheMusicAndShowsTheSplash)
{
    Main();

    EXPECT_EQ(ends.calls(), 0);
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(modGlobal::DatabasePath, databaseFile);
    // The lines below dereference the database, so the test stops here if there is none.
    ASSERT_TRUE(modGlobal::ContentDatabase);
    auto themes = modGlobal::ContentDatabase->openRecordset(QStringLiteral("SELECT Theme FROM Themes"));
    ASSERT_TRUE(themes.has_value());
    ASSERT_FALSE(themes->eof());
    EXPECT_EQ(themes->value(QStringLiteral("Theme")).toString(), QStringLiteral("Κόρινθος"));

    // The music window is loaded, never shown, and plays the start music; then the splash.
    const QList<Form *> loaded = Form::loadedForms();
    // The size is asserted because the next lines index the list. Its order is the order of
    // loading, which is how the test sees that the music comes before the splash.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0]->objectName(), QStringLiteral("frmMusic"));
    EXPECT_EQ(loaded[1]->objectName(), QStringLiteral("Tramessa"));
    EXPECT_FALSE(loaded[0]->isVisible());
    EXPECT_TRUE(loaded[1]->isVisible());
    platform::FakeMediaPlayer *music = players.last();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->fileName(), programFolder + QStringLiteral("/Ormelina/Sounds/Coti2.wav"));
    EXPECT_EQ(music->playState(), platform::MediaPlayer::Playing);
}

TEST_F(StartMain, HoldsTheDatabaseExclusivelyAndNeverWritesIt)
{
    const QByteArray before = starttest::sealedDatabase();
    Main();
    ASSERT_TRUE(modGlobal::ContentDatabase);
    EXPECT_TRUE(modGlobal::ContentDatabase->isReadOnly());

    // Another program is refused while the viewer runs.
    platform::DbError refused;
    // The password is right and the mode is the milder Shared, so only the lock held by the viewer
    // can cause the refusal.
    EXPECT_FALSE(platform::Database::openSealed(
        databaseFile, starttest::kPassword, &refused, platform::OpenMode::Shared));
    EXPECT_EQ(refused.number, platform::dberr::OpenedExclusively);

    // What counts is the file: after an attempted DELETE its bytes must equal those of the sealed
    // database taken before the start.
    EXPECT_TRUE(modGlobal::ContentDatabase->execute(QStringLiteral("DELETE FROM Themes")).has_value());
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(StartMain, FindsTheContentFolderWhateverItsLetterCase)
{
    // The folder is renamed first, so the path used for renaming the file already has the new
    // spelling.
    ASSERT_TRUE(QDir(programFolder).rename(QStringLiteral("Ormelina"), QStringLiteral("ORMELINA")));
    ASSERT_TRUE(QFile::rename(programFolder + QStringLiteral("/ORMELINA/ormelina.sqlite"),
        programFolder + QStringLiteral("/ORMELINA/Ormelina.SQLITE")));

    Main();

    EXPECT_EQ(ends.calls(), 0);
    EXPECT_TRUE(modGlobal::ContentDatabase);
    // The path carries the spelling found on disk, not the one the program would write itself.
    EXPECT_EQ(modGlobal::DatabasePath, programFolder + QStringLiteral("/ORMELINA/Ormelina.SQLITE"));
}

// Everything that keeps the database from opening ends the start the same way: one box, the end
// of the program, no window, no database held and nothing written.
TEST_F(StartMain, AnUnopenableDatabaseShowsOneBoxAndEndsAtOnce)
{
    // Declared outside the cases because the other program's hold must outlast arrange() and last
    // through both Main() and the repeated attempt below.
    std::unique_ptr<platform::Database> otherProgram;
    const struct
    {
        const char *what;
        int number;
        // The lambdas capture by reference and run after SetUp, so they see the folder and file of
        // their own case.
        std::function<void()> arrange;
    } cases[] = {
        { "missing", platform::dberr::FileNotFound, [&] { QFile::remove(databaseFile); } },
        { "no content folder", platform::dberr::InvalidPath,
            [&] { QDir(programFolder + QStringLiteral("/Ormelina")).removeRecursively(); } },
        { "held by another program", platform::dberr::FileInUse,
            [&] {
                // Even a shared hold stops the start, since Main() asks for exclusive use. The
                // number differs from the one a newcomer meets when the viewer holds the file
                // exclusively.
                otherProgram = platform::Database::openSealed(
                    databaseFile, starttest::kPassword, nullptr, platform::OpenMode::Shared);
                ASSERT_TRUE(otherProgram);
            } },
        { "not a database", platform::dberr::UnrecognizedFormat,
            [&] {
                // The line is 27 bytes long, so the file holds 1080 bytes of ordinary text.
                starttest::writeFile(databaseFile, QByteArray("this is no database at all\n").repeated(40));
            } },
        { "cut short", platform::dberr::UnrecognizedFormat,
            [&] {
                // The first half is genuine, so the missing end is the only damage.
                starttest::writeFile(
                    databaseFile, starttest::sealedDatabase().left(starttest::sealedDatabase().size() / 2));
            } },
        { "sealed under another password", platform::dberr::InvalidPassword,
            [&] { starttest::writeFile(databaseFile, starttest::sealedUnderOtherPassword()); } },
        { "no password setting", platform::dberr::InvalidPassword,
            [&] {
                // A missing setting is expected to give the same error number as a wrong one.
                platform::RegistryStore().deleteKey(
                    DatabasePasswordSetting::kRoot, DatabasePasswordSetting::kKey);
            } },
        { "wrong password setting", platform::dberr::InvalidPassword,
            [&] { ASSERT_TRUE(DatabasePasswordSetting::write(QByteArrayLiteral("SECRET9"))); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls these two only around the whole test, so the loop calls them itself
        // to undo what the previous case spoiled.
        TearDown();
        SetUp();
        MessageService::clearShown();
        // The recorder counts over all the cases, so each one is judged by the difference.
        const int endsBefore = ends.calls();
        c.arrange();
        // Listed after arrange(), so the changes made by the case itself are not blamed on Main().
        const QStringList filesBefore = starttest::listTree(programFolder);

        Main();

        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        // The engine's own number and description, as another attempt meets them.
        platform::DbError engine;
        // Repeats the attempt with the stored password and the same mode while the spoiled state
        // still stands, so the error is the one Main() met. The box can then be compared with it
        // word for word.
        EXPECT_FALSE(platform::Database::openSealed(
            databaseFile, DatabasePasswordSetting::read(), &engine, platform::OpenMode::Exclusive));
        EXPECT_EQ(engine.number, c.number);
        EXPECT_EQ(box.text.toStdString(), errorText(engine).toStdString());
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(box.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        // Three lines also mean that the description contains no line break of its own.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("Δέν μπορώ να ανοίξω την βάση!"));
        EXPECT_EQ(lines[1], QStringLiteral("Λάθος #%1").arg(c.number));
        EXPECT_FALSE(lines[2].isEmpty());
        // The password is never shown.
        EXPECT_FALSE(box.text.contains(QString::fromUtf8(starttest::kPassword)));
        EXPECT_FALSE(box.text.contains(QStringLiteral("SECRET9")));

        EXPECT_EQ(ends.calls(), endsBefore + 1);
        EXPECT_NE(ends.lastExitCode(), 0);
        EXPECT_TRUE(Form::loadedForms().isEmpty());
        EXPECT_FALSE(modGlobal::ContentDatabase);
        // No player was even created, so the music was not begun before the database was open.
        EXPECT_TRUE(players.players().isEmpty());
        // Looks at top-level widgets too, since loadedForms() would not list a window that is not
        // a Form.
        for (QWidget *window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        // A lock or journal file left behind by the failed attempt would show up here.
        EXPECT_EQ(starttest::listTree(programFolder), filesBefore);
        // Released before the next round rebuilds the program folder.
        otherProgram.reset();
    }
}

// The password lives in the settings store: a store that cannot be read is named in the box, not
// taken for a wrong password, and is left as it was.
TEST_F(StartMain, AnUnreadableSettingsStoreIsToldAsSuch)
{
    const QString store = platform::RegistryStore::defaultPath();
    const struct
    {
        const char *what;
        std::function<void()> arrange;
        // The phrase that takes the place of %2 in the expected message, telling damage apart from
        // a store that cannot be read.
        const char *why;
    } cases[] = {
        { "damaged",
            [&] { starttest::writeFile(store, QByteArray("{\"format\": \"Ormelina registry\", \"ver")); },
            "είναι κατεστραμμένο" },
        { "a folder in its place",
            [&] {
                // A folder cannot be made where a file of that name stands, so the file goes
                // first. The inner folder makes the new one non-empty.
                QFile::remove(store);
                QDir().mkpath(store + QStringLiteral("/inside"));
            },
            "δεν μπορεί να διαβαστεί" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageService::clearShown();
        // Comes after SetUp has stored the password, which needs a working store.
        c.arrange();
        const int endsBefore = ends.calls();

        Main();

        ASSERT_EQ(MessageService::shown().size(), 1u);
        const QStringList lines = MessageService::shown().front().text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0], QStringLiteral("Δέν μπορώ να ανοίξω την βάση!"));
        EXPECT_EQ(lines[1], QStringLiteral("Λάθος #3000"));
        // Both values go into one arg() call, so a percent sign in the store's path is not
        // replaced by the second value.
        EXPECT_EQ(lines[2].toStdString(),
            QStringLiteral("Το μητρώο ρυθμίσεων «%1» %2, οπότε ο κωδικός της βάσης δεν είναι γνωστός.")
                .arg(store, QString::fromUtf8(c.why))
                .toStdString());
        EXPECT_EQ(ends.calls(), endsBefore + 1);
        EXPECT_FALSE(modGlobal::ContentDatabase);

        // One case leaves a file and the other a folder; the call that does not fit does nothing.
        // The store must be gone before SetUp writes the password again.
        QDir(store).removeRecursively();
        QFile::remove(store);
        TearDown();
        SetUp();
    }
}

TEST_F(StartMain, AFailedStartLeavesTheFileFreeForTheNextProgram)
{
    // The lock taken for the attempt goes with the failure.
    ASSERT_TRUE(DatabasePasswordSetting::write(QByteArrayLiteral("SECRET9")));
    Main();
    // Confirms that the start did fail, since the check below would mean nothing after a
    // successful one.
    ASSERT_EQ(ends.calls(), 1);
    platform::DbError error;
    // Exclusive is the strictest mode, so a hold of either kind left by Main() would be noticed.
    // The right password is passed directly, as the setting still has the wrong one.
    EXPECT_TRUE(platform::Database::openSealed(
        databaseFile, starttest::kPassword, &error, platform::OpenMode::Exclusive))
        << error.description.toStdString();
}

} // namespace
