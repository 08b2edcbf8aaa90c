// The start of the presentation viewer: the registry's choice, the database it names, the first
// window, and the failure box that ends the program.

#include "content_db/mod_create_db.h"
#include "content_db/reg_access.h"
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/registry/registry_store.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace prtest {
namespace {

using presentation::modGlobal;

// Runs the presentation viewer's start against a registry written by each test and checks where it
// ends: in the first window with its themes, or in one message box and the end of the program. A
// test writes the registry values, lets the start read them, then looks at the messages, the count
// of program ends and the first window. The connection the fixture holds has to be closed before
// the start, because the start opens the database itself. Several tests also compare the registry
// file's bytes before and after, since starting must not write to it.
class StartTest : public PresentationTest
{
protected:
    // Writes the key's values in order (none for an empty list).
    void choose(const QList<QPair<QString, QString>> &values)
    {
        platform::RegistryStore store(registryPath);
        // The key is emptied first, because the tests that loop over cases would otherwise leave
        // an earlier case's values in front, and the start takes the first value.
        ASSERT_TRUE(store.clearKey(RegAccess::kRoot, RegAccess::kChosenDatabaseKey));
        for (const auto &[name, data] : values)
            ASSERT_TRUE(store.setValue(RegAccess::kRoot, RegAccess::kChosenDatabaseKey, name, data));
    }

    // Used to compare the whole file before and after a start. A file that cannot be opened gives
    // an empty array.
    QByteArray registryBytes() const
    {
        QFile file(registryPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts as the program does, the test's own connection closed first.
    void start()
    {
        modGlobal::reset();
        presentation::Main();
    }

    // Looks the window up without creating it, so the result is null when the start never got that
    // far. Callers test the pointer before using it.
    presentation::frmNewFirst *first() const
    {
        return platform::Form::sharedIfCreated<presentation::frmNewFirst>();
    }

    // Needs the first window to exist, so assert first() before calling this.
    QStringList themeRows() const
    {
        QStringList rows;
        for (const presentation::PickerRow &row :
            first()->rules().list(presentation::PickerRules::List::Themes).rows)
            rows << row.text;
        return rows;
    }

    // A second content database whose one theme is the given name.
    QString otherDatabase(const QString &theme)
    {
        const QString path = testenv::freshDir(QStringLiteral("other")) + QStringLiteral("/other.sqlite");
        EXPECT_TRUE(CreateContentDatabase(path));
        // The connection is local and closes on return, so the exclusive hold does not outlast
        // this helper. Checks here are EXPECT, since a function that returns a value cannot use
        // ASSERT.
        auto database = platform::Database::open(path, platform::OpenMode::Exclusive);
        EXPECT_FALSE(database->execute(QStringLiteral("INSERT INTO Themes (Theme) VALUES (?)"), { theme }));
        return path;
    }
};

TEST_F(StartTest, OpensTheKeysFirstValueAndShowsItsThemes)
{
    addTheme(1, QStringLiteral("Κόρινθος"));
    addTheme(2, QStringLiteral("Αθήνα"));
    // The second value names a real database with a theme of its own, so taking the wrong value
    // would show «Σπάρτη» rather than fail to open.
    choose({ { QStringLiteral("Πρώτη βάση"), databasePath },
        { QStringLiteral("Δεύτερη βάση"), otherDatabase(QStringLiteral("Σπάρτη")) } });
    const QByteArray before = registryBytes();

    start();

    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    EXPECT_EQ(ends.calls(), 0);
    ASSERT_TRUE(first() && first()->isVisible());
    EXPECT_EQ(modGlobal::DatabaseDescription, QStringLiteral("Πρώτη βάση"));
    EXPECT_EQ(modGlobal::DatabasePath, databasePath);
    EXPECT_EQ(modGlobal::DatabaseFolder, contentFolder);
    EXPECT_EQ(first()->Label4()->text(), QStringLiteral("Παρουσίαση Βάσης: Πρώτη βάση"));
    // The themes come in the order of their numbers: by alphabet «Αθήνα» would stand first.
    EXPECT_EQ(themeRows(), (QStringList { QStringLiteral("Κόρινθος"), QStringLiteral("Αθήνα") }));
    EXPECT_EQ(registryBytes(), before);
}

TEST_F(StartTest, AValueWithoutANameStarts)
{
    // In a registry key the value with an empty name is the key's default value. It counts as a
    // choice like any other, and the label simply ends after the colon and blank.
    choose({ { QString(), databasePath } });
    start();
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(first() && first()->isVisible());
    EXPECT_EQ(first()->Label4()->text(), QStringLiteral("Παρουσίαση Βάσης: "));
}

TEST_F(StartTest, TheDatabaseIsSharedNotTakenExclusively)
{
    addTheme(1, QStringLiteral("Κόρινθος"));
    choose({ { QStringLiteral("Τάξη"), databasePath } });
    start();
    ASSERT_TRUE(modGlobal::ContentDatabase);
    platform::DbError error;
    // The connection opened here is a temporary and closes at the end of the statement, so the one
    // made by the start is all that stands in the way of the exclusive opening that follows.
    EXPECT_TRUE(platform::Database::open(databasePath, platform::OpenMode::Shared, &error))
        << qPrintable(error.description);
    EXPECT_FALSE(platform::Database::open(databasePath, platform::OpenMode::Exclusive, &error));
}

TEST_F(StartTest, WhatCannotBePresentedEndsInTheFailureBox)
{
    const QString folder = testenv::freshDir(QStringLiteral("bad"));
    const QString missing = folder + QStringLiteral("/missing.sqlite");
    const QString text = folder + QStringLiteral("/notes.sqlite");
    {
        // The inner block closes the file, so its text is written out before anything tries to
        // open it as a database.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Σημειώσεις της τάξης, όχι βάση δεδομένων.\n");
    }
    const QString sealed = folder + QStringLiteral("/ormelina.sqlite");
    ASSERT_FALSE(platform::SealedDatabase::seal(databasePath, sealed, QByteArrayLiteral("μυστικό")));
    const QString noThemes = folder + QStringLiteral("/nothemes.sqlite");
    // A valid database that opens without error but has no Themes table, so the failure comes from
    // reading the themes and not from opening the file.
    ASSERT_FALSE(platform::Database::createFile(noThemes, [](platform::Database &database) {
        return database.execute(QStringLiteral("CREATE TABLE Scenarios (ScenarioID INTEGER PRIMARY KEY)"));
    }));

    const struct
    {
        const char *what;
        QList<QPair<QString, QString>> values;
        int number;
    } cases[] = {
        { "a folder", { { QStringLiteral("Φάκελος"), folder } }, platform::dberr::InvalidPath },
        { "a missing file", { { QStringLiteral("Χαμένη"), missing } }, platform::dberr::FileNotFound },
        { "no database", { { QStringLiteral("Κείμενο"), text } }, platform::dberr::UnrecognizedFormat },
        { "the main viewer's sealed file", { { QStringLiteral("Κύρια"), sealed } },
            platform::dberr::UnrecognizedFormat },
        { "no table Themes", { { QStringLiteral("Χωρίς θέματα"), noThemes } },
            platform::dberr::TableNotFound },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.values);
        const QByteArray before = registryBytes();
        platform::MessageService::clearShown();
        // The count of ends runs on through all the cases, so each case checks for one more than
        // before.
        const int endsBefore = ends.calls();

        start();

        ASSERT_EQ(messages().size(), 1u);
        const platform::Message box = messages().front();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Λάθος # %1\r\n").arg(c.number)))
            << qPrintable(box.text);
        // The text must be longer than its heading line, so a description has to follow the error
        // number.
        EXPECT_GT(box.text.size(), QStringLiteral("Λάθος # %1\r\n").arg(c.number).size());
        EXPECT_EQ(box.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
        EXPECT_EQ(ends.calls(), endsBefore + 1);
        EXPECT_FALSE(first() && first()->isLoaded());
        EXPECT_EQ(registryBytes(), before);
    }
    // SQLite creates a missing file by default when it opens one; the failed start must not have
    // left an empty database behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// With no usable path the user gets an explanation instead of an error number. A missing value, an
// empty path and a path of two blanks all count as nothing chosen, so blanks must not be tried as
// a file name.
TEST_F(StartTest, NothingPresentedYetSaysHowADatabaseIsPresentedAndEnds)
{
    const struct
    {
        const char *what;
        QList<QPair<QString, QString>> values;
    } cases[] = {
        { "no value", {} },
        { "a value without a path", { { QStringLiteral("Κενή"), QString() } } },
        { "a path of blanks", { { QStringLiteral("Κενή"), QStringLiteral("  ") } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.values);
        const QByteArray before = registryBytes();
        platform::MessageService::clearShown();
        const int endsBefore = ends.calls();

        start();

        ASSERT_EQ(messages().size(), 1u);
        const platform::Message box = messages().front();
        EXPECT_EQ(box.text,
            QStringLiteral("Δεν έχει παρουσιαστεί ακόμη καμία βάση.\nΜια βάση παρουσιάζεται από το πρόγραμμα "
                           "σύνθεσης (Admin), με την εντολή «Παρουσίαση Βάσης»."));
        EXPECT_FALSE(box.text.contains(QStringLiteral("3044")));
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
        EXPECT_EQ(ends.calls(), endsBefore + 1);
        EXPECT_FALSE(first() && first()->isLoaded());
        EXPECT_FALSE(modGlobal::ContentDatabase);
        EXPECT_EQ(registryBytes(), before);
    }
}

TEST_F(StartTest, ADatabaseHeldByTheMainViewerIsRefused)
{
    choose({ { QStringLiteral("Τάξη"), databasePath } });
    // The fixture's own connection has to go first, or the exclusive opening on the next line
    // would be refused. The start is then called directly, with the exclusive connection held
    // until the test ends.
    modGlobal::reset();
    auto held = platform::Database::open(databasePath, platform::OpenMode::Exclusive);
    ASSERT_TRUE(held);
    presentation::Main();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages().front().text.startsWith(
        QStringLiteral("Λάθος # %1\r\n").arg(platform::dberr::OpenedExclusively)))
        << qPrintable(messages().front().text);
    EXPECT_EQ(ends.calls(), 1);
}

} // namespace
} // namespace prtest
