// The set-up step: password setting, control library registration and the built-in database with
// its catalogue entry; running it again changes nothing and never overwrites the author's files.

#include "content_db/reg_access.h"
#include "platform/database/database.h"
#include "platform/media/media_player.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/system_registry.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"
#include "tests/viewer/shell/start_support.h"
#include "viewer/shell/database_password.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/start_up.h"
#include "viewer/shell/viewer_setup.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using Outcome = ViewerSetup::Outcome;
using testenv::inodeOf;

namespace {

// A missing file gives an empty array, just as an empty file does, so a comparison with expected
// bytes fails without stopping the test. A folder cannot be opened as a file and reads as empty
// too.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the set-up step a small build folder to take from, an authoring folder to install into and
// a registry without its keys. Tests change places or registerStatus first and then call setup(),
// which makes a new ViewerSetup from what they hold at that moment.
class StartSetup : public ::testing::Test
{
protected:
    // Also called by hand for each row of the table in MissingPiecesAreSkippedOrReported, so it
    // must bring folders, files and registry keys back to their start. It leaves ran and
    // registerStatus alone; that test resets them itself.
    void SetUp() override
    {
        const QString build = testenv::freshDir(QStringLiteral("build"));
        places.passwordFile = build + QStringLiteral("/content-password");
        places.registerProgram = build + QStringLiteral("/bin/pelindra-register");
        places.builtInSource = build + QStringLiteral("/demo/ormelina");
        places.authoringFolder = testenv::freshDir(QStringLiteral("authoring"));

        starttest::writeFile(places.passwordFile, starttest::kPassword + "\n");
        starttest::writeFile(places.registerProgram, "#!/bin/sh\n");
        QFile(places.registerProgram).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Short texts do for the files, since the tests compare bytes after the copy. This one is
        // no SQLite database, so the steps must reach Done without reading it as one.
        starttest::writeFile(places.builtInSource + QStringLiteral("/ormelina.sqlite"), "the demo database");
        starttest::writeFile(places.builtInSource + QStringLiteral("/Piges/R0000001.rtf"), "{\\rtf1 text}");
        starttest::writeFile(places.builtInSource + QStringLiteral("/Pictures/P0000001.png"), "picture");
        // A folder with no files in it: a copy that went by files alone would lose it.
        QDir(places.builtInSource).mkpath(QStringLiteral("Videos"));

        platform::RegistryStore store;
        // Values left by an earlier run would turn a first run of the step into a repeated one.
        store.deleteKey(DatabasePasswordSetting::kRoot, DatabasePasswordSetting::kKey);
        store.deleteKey(RegAccess::kRoot, RegAccess::kCatalogueKey);
        store.deleteKey(RegAccess::kRoot, QStringLiteral("CLSID"));
    }

    // The function handed over takes the place of running the registration program: it notes the
    // path, writes the control's value when registerStatus is 0 and returns that status. It holds
    // this, so the result must not outlive the test.
    ViewerSetup setup()
    {
        return ViewerSetup(places, [this](const QString &program) {
            ran << program;
            // As the registration program does: a value that is there already is not written again.
            if (registerStatus == 0)
                platform::RegistryStore().setValue(RegAccess::kRoot,
                    QStringLiteral("CLSID\\{the control}\\InprocServer32"), QString(), program);
            return registerStatus;
        });
    }
    QString installed(const QString &relative) const
    {
        return places.authoringFolder + QStringLiteral("/ormelina/") + relative;
    }
    // Everything the step leaves behind: the registry values it writes and the installed files.
    QStringList state() const
    {
        // Folders are listed as well as files and appear with nothing after the colon, so one that
        // came or went still shows. listTree() sorts its entries, which lets two states be
        // compared line by line. A catalogue key that is not there adds no lines.
        platform::RegistryStore store;
        QStringList result;
        const auto catalogue = store.values(RegAccess::kRoot, RegAccess::kCatalogueKey);
        for (const auto &[name, data] : catalogue.value_or(platform::RegistryValues()))
            result << name + QStringLiteral(" = ") + data;
        result << QString::fromUtf8(DatabasePasswordSetting::read());
        for (const QString &entry : starttest::listTree(places.authoringFolder))
            result << entry + QStringLiteral(": ")
                    + QString::fromUtf8(readAll(places.authoringFolder + "/" + entry));
        return result;
    }

public:
    // Public because the arrange functions of the table below reach these through a StartSetup
    // reference, and a test's own class may not use protected members by way of its base type.
    ViewerSetup::Places places;
    QStringList ran;
    int registerStatus = 0;
};

// A first run goes through password, registration, installation and catalogue entry, in that
// order; the tests rely on these positions when they index the steps.
TEST_F(StartSetup, PreparesEverythingTheProgramsNeed)
{
    const QList<ViewerSetup::Step> steps = setup().run();

    ASSERT_EQ(steps.size(), 4);
    for (const ViewerSetup::Step &step : steps)
        EXPECT_EQ(step.outcome, Outcome::Done) << step.message.toStdString();
    EXPECT_TRUE(ViewerSetup::succeeded(steps));
    EXPECT_EQ(DatabasePasswordSetting::read(), starttest::kPassword); // without the line break
    EXPECT_EQ(ran, QStringList({ places.registerProgram }));
    EXPECT_EQ(steps[1].message, QStringLiteral("Η βιβλιοθήκη Pelindra καταχωρίστηκε."));
    EXPECT_EQ(readAll(installed("ormelina.sqlite")), QByteArray("the demo database"));
    EXPECT_EQ(readAll(installed("Piges/R0000001.rtf")), QByteArray("{\\rtf1 text}"));
    EXPECT_EQ(readAll(installed("Pictures/P0000001.png")), QByteArray("picture"));
    EXPECT_TRUE(QDir(installed("Videos")).exists());
    QString path;
    platform::RegistryHelper helper;
    // The entry is read twice, by its name through the registry helper and then by the lookup in
    // RegAccess, so it has to be written where that lookup finds it.
    ASSERT_TRUE(helper.GetStringValue(
        RegAccess::kRoot, RegAccess::kCatalogueKey, RegAccess::kBuiltInDescription, path));
    EXPECT_EQ(path, installed("ormelina.sqlite"));
    EXPECT_EQ(RegAccess().FindOrmelinaPath(), installed("ormelina.sqlite"));
    // No half-copied file is left anywhere.
    for (const QString &entry : starttest::listTree(places.authoringFolder))
        EXPECT_FALSE(entry.endsWith(QStringLiteral(".part"))) << entry.toStdString();
    // The password is never part of what the step reports.
    for (const ViewerSetup::Step &step : steps)
        EXPECT_FALSE(step.message.contains(QString::fromUtf8(starttest::kPassword)));
}

TEST_F(StartSetup, RunningItAgainChangesNothing)
{
    ASSERT_TRUE(ViewerSetup::succeeded(setup().run()));
    const QStringList first = state();
    const QList<ViewerSetup::Step> again = setup().run();
    EXPECT_TRUE(ViewerSetup::succeeded(again));
    EXPECT_EQ(state(), first);
    platform::RegistryStore store;
    // Equal states would also pass if the first run had already written two entries; the count
    // rules that out.
    EXPECT_EQ(store.values(RegAccess::kRoot, RegAccess::kCatalogueKey)->size(), 1);
}

// Run again, the step says that the setting and the entry are there and writes nothing; so a
// registry that can no longer be written but holds them lets the step pass, and one that lacks them
// says why they could not be written.
TEST_F(StartSetup, RunningItAgainSaysWhatIsThereAndWritesNothing)
{
    ASSERT_TRUE(ViewerSetup::succeeded(setup().run()));
    const QString registry = platform::RegistryStore::defaultPath();
    const QByteArray written = readAll(registry);
    // Equal bytes cannot tell an untouched file from one replaced by an identical copy; the inode
    // can, since a new file put in its place has another number.
    const ino_t inode = inodeOf(registry);
    const QList<ViewerSetup::Step> again = setup().run();
    ASSERT_EQ(again.size(), 4);
    EXPECT_EQ(again[0].message, QStringLiteral("Ο κωδικός της βάσης υπάρχει ήδη στο μητρώο."));
    EXPECT_EQ(again[1].message, QStringLiteral("Η βιβλιοθήκη Pelindra είναι ήδη καταχωρισμένη στο μητρώο."));
    // installed("") ends in "ormelina/" while the message names the folder without the slash,
    // hence chopped(1).
    EXPECT_EQ(again[2].message,
        QStringLiteral("Η ενσωματωμένη βάση υπάρχει ήδη στο %1.").arg(installed("").chopped(1)));
    EXPECT_EQ(again[3].message, QStringLiteral("Η καταχώριση «Αρχαϊκή Βάση» υπάρχει ήδη στον κατάλογο."));
    for (const ViewerSetup::Step &step : again)
        EXPECT_EQ(step.outcome, Outcome::Done) << step.message.toStdString();
    EXPECT_EQ(inodeOf(registry), inode) << "the registry was written again";
    EXPECT_EQ(readAll(registry), written);

    testenv::ScopedTmpfs disk(QStringLiteral("setup-registry"));
    SKIP_WITHOUT_TMPFS(disk);
    // From here to the end of the test the registry lies on the small disk. The authoring folder
    // does not, and keeps the files installed above.
    const testenv::ScopedEnv onDisk(
        "ORMELINA_REGISTRY", (disk.path() + QStringLiteral("/registry")).toUtf8());
    // Fills the registry while the disk can still be written; after the remount values can be
    // found there but not added.
    ASSERT_TRUE(ViewerSetup::succeeded(setup().run()));
    ASSERT_TRUE(disk.remountReadOnly());
    const QList<ViewerSetup::Step> readOnly = setup().run();
    EXPECT_TRUE(ViewerSetup::succeeded(readOnly));
    for (const ViewerSetup::Step &step : readOnly)
        EXPECT_EQ(step.outcome, Outcome::Done) << step.message.toStdString();

    // The setting in the registry no longer matches the file, so the step has to write and meets
    // the read-only disk.
    starttest::writeFile(places.passwordFile, "another password\n");
    const ViewerSetup::Step changed = setup().writePasswordSetting();
    EXPECT_EQ(changed.outcome, Outcome::Failed);
    EXPECT_TRUE(changed.message.startsWith(QStringLiteral("Ο κωδικός της βάσης δεν γράφτηκε στο μητρώο: ")));
    EXPECT_TRUE(changed.message.endsWith(QStringLiteral("Η συσκευή επιτρέπει μόνο ανάγνωση.")))
        << changed.message.toStdString();
}

// A folder the step cannot make is named with the reason.
TEST_F(StartSetup, AFolderThatCannotBeMadeIsSaidWithTheReason)
{
    const QString base = testenv::freshDir(QStringLiteral("places"));
    starttest::writeFile(base + QStringLiteral("/a file"), "not a folder");
    // The message names the folder that is blocked, which need not be the one asked for: with "a
    // file/Ormelina" as the authoring folder it names "a file", and in the last row it names the
    // ormelina folder below the authoring folder.
    const struct
    {
        const char *what;
        QString authoringFolder;
        QString message;
    } cases[] = {
        { "a file in the place of the folder", base + QStringLiteral("/a file"),
            QStringLiteral("Ο φάκελος %1/a file δεν μπορεί να δημιουργηθεί: στη θέση του υπάρχει αρχείο.")
                .arg(base) },
        { "a file in the place of a folder above it", base + QStringLiteral("/a file/Ormelina"),
            QStringLiteral("Ο φάκελος %1/a file δεν μπορεί να δημιουργηθεί: στη θέση του υπάρχει αρχείο.")
                .arg(base) },
        { "a file in the place of the built-in folder", base + QStringLiteral("/with a file"),
            QStringLiteral("Ο φάκελος %1/with a file/ormelina δεν μπορεί να δημιουργηθεί: στη θέση του "
                           "υπάρχει αρχείο.")
                .arg(base) },
    };
    // writeFile() makes the folder "with a file" on the way, so the authoring folder exists and
    // the file sits exactly where the built-in folder should go.
    starttest::writeFile(base + QStringLiteral("/with a file/ormelina"), "not a folder");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        places.authoringFolder = c.authoringFolder;
        const ViewerSetup::Step step = setup().installBuiltInDatabase();
        EXPECT_EQ(step.outcome, Outcome::Failed);
        EXPECT_EQ(step.message, c.message);
    }

    testenv::ScopedTmpfs disk(QStringLiteral("setup-read-only"));
    SKIP_WITHOUT_TMPFS(disk);
    ASSERT_TRUE(disk.remountReadOnly());
    places.authoringFolder = disk.path() + QStringLiteral("/Ormelina");
    const ViewerSetup::Step step = setup().installBuiltInDatabase();
    EXPECT_EQ(step.outcome, Outcome::Failed);
    EXPECT_EQ(step.message,
        QStringLiteral("Ο φάκελος %1 δεν μπορεί να δημιουργηθεί: η συσκευή επιτρέπει μόνο ανάγνωση.")
            .arg(places.authoringFolder))
        << step.message.toStdString();
}

// Between two runs the database is edited, a picture is removed and a text is replaced by one
// whose name differs only in letter case. Only the picture may come back.
TEST_F(StartSetup, KeepsWhatTheAuthorChangedInTheBuiltInDatabase)
{
    ASSERT_TRUE(ViewerSetup::succeeded(setup().run()));
    starttest::writeFile(installed("ormelina.sqlite"), "edited by the author");
    QFile::remove(installed("Pictures/P0000001.png"));
    starttest::writeFile(installed("Piges/r0000001.RTF"), "the author's own letter case");
    QFile::remove(installed("Piges/R0000001.rtf"));

    ASSERT_TRUE(ViewerSetup::succeeded(setup().run()));

    EXPECT_EQ(readAll(installed("ormelina.sqlite")), QByteArray("edited by the author"));
    EXPECT_EQ(readAll(installed("Piges/r0000001.RTF")), QByteArray("the author's own letter case"));
    // The source still has R0000001.rtf; it stays away because r0000001.RTF counts as the same
    // file. Copying it would leave two texts side by side.
    EXPECT_FALSE(QFile::exists(installed("Piges/R0000001.rtf")));
    // A file that went missing comes back.
    EXPECT_EQ(readAll(installed("Pictures/P0000001.png")), QByteArray("picture"));
}

TEST_F(StartSetup, MissingPiecesAreSkippedOrReported)
{
    // Each row breaks one thing and gives the outcomes in the order run() returns the steps. A
    // failed step does not stop the later ones, but without the built-in folder the catalogue
    // entry is skipped along with the installation. A password file holding only white space fails
    // like a missing one.
    const struct
    {
        const char *what;
        std::function<void(StartSetup &)> arrange;
        Outcome password, registration, install, catalogue;
    } cases[] = {
        { "no registration program", [](StartSetup &t) { QFile::remove(t.places.registerProgram); },
            Outcome::Done, Outcome::Skipped, Outcome::Done, Outcome::Done },
        { "registration refused", [](StartSetup &t) { t.registerStatus = 1; }, Outcome::Done, Outcome::Failed,
            Outcome::Done, Outcome::Done },
        { "no built-in database folder",
            [](StartSetup &t) { QDir(t.places.builtInSource).removeRecursively(); }, Outcome::Done,
            Outcome::Done, Outcome::Skipped, Outcome::Skipped },
        { "no password file", [](StartSetup &t) { QFile::remove(t.places.passwordFile); }, Outcome::Failed,
            Outcome::Done, Outcome::Done, Outcome::Done },
        { "empty password file", [](StartSetup &t) { starttest::writeFile(t.places.passwordFile, " \n"); },
            Outcome::Failed, Outcome::Done, Outcome::Done, Outcome::Done },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Without this the status 1 of the refused registration would carry over into the next
        // row, which expects Done.
        registerStatus = 0;
        ran.clear();
        // After SetUp(), which would put back what the row takes away, and before setup() runs the
        // steps.
        c.arrange(*this);

        const QList<ViewerSetup::Step> steps = setup().run();

        ASSERT_EQ(steps.size(), 4);
        EXPECT_EQ(steps[0].outcome, c.password) << steps[0].message.toStdString();
        EXPECT_EQ(steps[1].outcome, c.registration) << steps[1].message.toStdString();
        EXPECT_EQ(steps[2].outcome, c.install) << steps[2].message.toStdString();
        EXPECT_EQ(steps[3].outcome, c.catalogue) << steps[3].message.toStdString();
        for (const ViewerSetup::Step &step : steps)
            EXPECT_FALSE(step.message.isEmpty());
        // Skipped steps do not count against success: the row without a registration program
        // succeeds, the one with a refused registration does not.
        const bool anyFailed = c.password == Outcome::Failed || c.registration == Outcome::Failed;
        EXPECT_EQ(ViewerSetup::succeeded(steps), !anyFailed);
        if (c.password == Outcome::Failed) {
            EXPECT_TRUE(DatabasePasswordSetting::read().isEmpty());
        }
        if (c.catalogue == Outcome::Skipped) {
            EXPECT_TRUE(RegAccess().FindOrmelinaPath().isEmpty());
        }
    }
}

// The password the set-up writes is the one the start procedure opens the sealed database with.
TEST_F(StartSetup, TheViewerOpensItsDatabaseWithTheSettingWritten)
{
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedFakeMediaPlayers players;
    // The database in this folder is sealed under kPassword, the same text SetUp() put in the
    // password file; that match is what lets Main() open it.
    starttest::makeProgramFolder(QStringLiteral("program"));
    ASSERT_EQ(setup().writePasswordSetting().outcome, Outcome::Done);

    Main();

    EXPECT_EQ(ends.calls(), 0);
    EXPECT_TRUE(platform::MessageService::shown().empty());
    EXPECT_TRUE(modGlobal::ContentDatabase);
    // Forms, the open database and the program folder are process-wide; they are taken down here
    // so that the next test does not begin with them.
    platform::Form::destroySharedForms();
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
}

} // namespace
