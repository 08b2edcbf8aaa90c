/*
 * Checks the window that lists the registered databases: its intro animation, how it reads the
 * catalogue from the registry, and its commands to open, present or leave. The tests set up files
 * and registry entries first, then trigger menu actions or fire the window's timer by hand, and
 * afterwards compare what is on screen, which messages were shown and what the shared Module1
 * state holds. Opening a database hands that state to the main window, while presenting writes the
 * choice to the registry and then starts a separate program. Messages, program launches and the
 * end of the program are recorded, so a test can count them.
 */
#include "authoring/shell/admin_start.h"
#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "content_db/reg_access.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace admintest;
using platform::MessageIcon;

namespace {

// Adds nothing to AdminTest; the type of its own groups these tests under one suite name.
class StartWindowTest : public AdminTest
{
};

// Runs the timer's slots at once, without an event loop or a real wait. QTimer's timeout is a
// private signal that outside code cannot emit, so it is invoked by name, and the direct
// connection type makes the call synchronous.
void fire(QTimer *timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// At the start, what compactions killed part-way left beside the catalogue's databases goes (a copy
// as large as the database), wherever a database was registered from; a database that another
// program holds keeps its copy (a compaction of it may be under way), and so does an entry whose
// database is gone (its copy cannot be told from a file of the user's).
TEST_F(StartWindowTest, TheStartTidiesWhatKilledCompactionsLeftBesideTheCatalogue)
{
    const QString corinth = addDatabase(QStringLiteral("Κόρινθος"), QStringLiteral("korinthos"));
    const QString athens
        = addDatabase(QStringLiteral("Αθήνα"), QStringLiteral("athina"), QStringLiteral("athina.sqlite"));
    const QString elsewhere = testenv::freshDir(QStringLiteral("registered-elsewhere"));
    const QString argos = contenttest::createContentDatabase(elsewhere, QStringLiteral("argos.sqlite"));
    // Just a path: no database is created there, so this entry is the one whose file is gone.
    const QString sparta = elsewhere + QStringLiteral("/sparti.sqlite");
    ASSERT_TRUE(RegAccess().WriteDB(QStringLiteral("Άργος"), argos));
    ASSERT_TRUE(RegAccess().WriteDB(QStringLiteral("Σπάρτη"), sparta));
    // The copy is a hidden file in the database's own folder: for argos.sqlite it is
    // .argos.sqlite.compact.
    const auto copyOf = [](const QString &database) {
        return platform::joinPath(platform::parentFolder(database),
            QLatin1Char('.') + platform::fileName(database) + QStringLiteral(".compact"));
    };
    // Five copies are laid down, one for each entry. The entry without a file borrows the bytes of
    // argos, so its copy is a real database as well and what keeps it is the missing original, not
    // its contents.
    for (const QString &database : { corinth, athens, argos, sparta, builtInPath() })
        dbtest::writeFile(copyOf(database), dbtest::readFile(QFileInfo::exists(database) ? database : argos));
    // Stays open until the test ends, so this database is in use while the tidying runs.
    const auto held = platform::Database::open(athens, platform::OpenMode::Shared);
    ASSERT_TRUE(held);

    tidyCatalogueDatabases();
    EXPECT_FALSE(QFileInfo::exists(copyOf(corinth)));
    EXPECT_FALSE(QFileInfo::exists(copyOf(argos)));
    EXPECT_FALSE(QFileInfo::exists(copyOf(builtInPath())));
    EXPECT_TRUE(QFileInfo::exists(copyOf(athens)));
    EXPECT_TRUE(QFileInfo::exists(copyOf(sparta)));
    // A copy that is kept is passed over silently; the user hears nothing of the tidying.
    EXPECT_EQ(messageTexts(), QStringList());
}

// The test takes the shared form itself and fires its timer by hand, so it can look at the states
// between loading and the finished list.
TEST_F(StartWindowTest, TheIntroBringsTheStripsDownThenShowsTheListOneSecondLater)
{
    addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
    auto &window = platform::Form::shared<frmSelectDatabase>();
    window.show();
    EXPECT_EQ(window.frameGeometry().size(), QSize(800, 600));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Βάσεις Δεδομένων"));
    // Loaded: the list is filled and its first item selected, but only the first strip is shown,
    // just above the top edge, and no command can run yet.
    ASSERT_TRUE(window.Timer1()->isActive());
    EXPECT_EQ(window.Timer1()->interval(), 10);
    EXPECT_EQ(listTexts(), (QStringList { QStringLiteral("Αρχαϊκή Βάση"), QStringLiteral("Η βάση μου") }));
    EXPECT_EQ(selectedText(), QStringLiteral("Αρχαϊκή Βάση"));
    EXPECT_FALSE(window.List2()->isVisible());
    EXPECT_FALSE(window.findChild<QMenuBar *>()->isEnabled());
    EXPECT_EQ(window.slide().step(), 27.5);
    EXPECT_EQ(window.Image1(0)->geometry().bottom(), -1) << "a strip's bottom edge at the window's top";
    EXPECT_FALSE(window.Image1(1)->isVisible());

    // The strips come down one after another, left to right, and stop with their tops at 0.
    int events = 0;
    bool secondStartedAfterFirstStopped = true;
    while (!window.slide().finished() && events < 1000) {
        fire(window.Timer1());
        ++events;
        // Looked at after each event: once strip 1 is shown, strip 0 must already have reached 0.
        // One early start is enough to clear the flag for good.
        if (window.slide().shown(1) && window.slide().top(0) < 0)
            secondStartedAfterFirstStopped = false;
    }
    EXPECT_TRUE(secondStartedAfterFirstStopped);
    EXPECT_GT(events, 10) << "the slide is seen on its way";
    for (int i = 0; i < IntroSlide::kStrips; ++i) {
        EXPECT_EQ(window.slide().top(i), 0.0) << i;
        EXPECT_FALSE(window.Image1(i)->isVisible()) << "hidden once the band has come down";
    }
    EXPECT_FALSE(window.List2()->isVisible());

    // The wait is measured on clockSeconds and not by counting timer events: at 0.99 an event
    // changes nothing, and 0.01 more makes the full second. The timer must therefore keep running
    // after the slide has finished.
    clockSeconds += 0.99;
    fire(window.Timer1());
    EXPECT_FALSE(window.List2()->isVisible()) << "not before one second";
    clockSeconds += 0.01;
    fire(window.Timer1());
    EXPECT_TRUE(window.Image2()->isVisible());
    EXPECT_TRUE(window.List2()->isVisible());
    EXPECT_TRUE(window.Label1()->isVisible());
    EXPECT_EQ(window.Label1()->text(), QStringLiteral("Πίνακας Βάσεων"));
    // With the list on screen the timer has no more work, and the menu that was disabled since
    // loading can be used.
    EXPECT_FALSE(window.Timer1()->isActive());
    EXPECT_TRUE(window.findChild<QMenuBar *>()->isEnabled());
    EXPECT_EQ(selectedText(), QStringLiteral("Αρχαϊκή Βάση"));
}

// Under a window manager the frame is known only once the window is on screen; pinned again then
// to 800 x 600 outside, the window is lower inside, and the backdrop still covers the whole inner
// area and 100 twips more, down to the meander at its foot.
TEST_F(StartWindowTest, PinnedAgainOnceFramedTheBackdropCoversTheLowerInnerArea)
{
    auto &window = platform::Form::shared<frmSelectDatabase>();
    window.show();
    // The list's parent is taken as the inner area, so its height is what the backdrop has to
    // follow.
    const QWidget *client = window.List2()->parentWidget();
    const int twips100 = platform::Geometry::twipsToPixelsY(100);
    // Checked before the resize too, so that the later check shows the backdrop being fitted again
    // and not a size it was given once.
    ASSERT_EQ(window.Image2()->height(), client->height() + twips100);

    // What the pin does when the title bar and borders show: the same outer size, less inside.
    window.setMinimumSize(0, 0);
    // Qt holds resize() within a window's minimum and maximum size, so both limits are lifted
    // before the smaller size is asked for.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(window.size() - QSize(2, 21));
    // The height follows the inner area, but the width stays 800 although the window has just lost
    // 2 pixels.
    EXPECT_EQ(window.Image2()->geometry(), QRect(0, 0, 800, client->height() + twips100));
}

TEST_F(StartWindowTest, AnEmptyCatalogueListsNothingAndTheCommandsSaySo)
{
    // The built-in entry is the one this test starts with, so removing it before the window loads
    // leaves the catalogue empty.
    RegAccess().DeleteDB(RegAccess::kBuiltInDescription);
    auto &window = startWindow();
    EXPECT_EQ(window.List2()->topLevelItemCount(), 0);
    EXPECT_FALSE(window.selectedEntry());
    trigger(window, "mnuAdministrateDB");
    EXPECT_TRUE(messageTexts().isEmpty()) << "open does nothing, and says nothing";
    EXPECT_FALSE(platform::Form::shared<OrmeliMain>().isVisible());
    trigger(window, "mnuPresentDB");
    trigger(window, "mnuDeleteDB");
    // One message for presenting and one for deleting; both commands need a selected entry and use
    // the same words.
    EXPECT_EQ(messageTexts(),
        (QStringList { QStringLiteral("Πρέπει να επιλέξετε μία βάση"),
            QStringLiteral("Πρέπει να επιλέξετε μία βάση") }));
    EXPECT_TRUE(platform::Launcher::calls().empty());
}

TEST_F(StartWindowTest, TheBuiltInEntryIsListedInItsOneSpellingWhateverItsCase)
{
    // The old entry goes first, so the upper-case spelling is what the catalogue holds when the
    // list is filled.
    RegAccess().DeleteDB(RegAccess::kBuiltInDescription);
    RegAccess().WriteDB(QStringLiteral("ΑΡΧΑΪΚΉ ΒΆΣΗ"), builtInPath());
    startWindow();
    EXPECT_EQ(listTexts(), QStringList { QStringLiteral("Αρχαϊκή Βάση") });
}

TEST_F(StartWindowTest, AnUnreadableCatalogueIsSaidAndChangesNothing)
{
    breakRegistry();
    // The bytes are taken after the damage and before the window loads. Comparing them at the end
    // shows that a failed read does not replace the user's registry with an empty or repaired one.
    const QByteArray registry = dbtest::readFile(platform::RegistryStore::defaultPath());
    auto &window = startWindow();
    EXPECT_EQ(window.List2()->topLevelItemCount(), 0);
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    // The fixed first line is compared, not the detail that follows the line break.
    EXPECT_TRUE(messageTexts().front().startsWith(
        QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του καταλόγου των βάσεων δεδομένων:\n")));
    EXPECT_EQ(platform::MessageService::shown().front().icon, MessageIcon::Critical);
    EXPECT_EQ(dbtest::readFile(platform::RegistryStore::defaultPath()), registry);
}

TEST_F(StartWindowTest, OpeningFillsTheSharedStateShowsTheMainWindowAndHidesTheStartWindow)
{
    const QString userPath = addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
    // The built-in entry's folder written in another letter case is still the built-in folder.
    RegAccess().WriteDB(
        RegAccess::kBuiltInDescription, authoringFolder() + QStringLiteral("/ORMELINA/ormelina.sqlite"));
    // The folder on disk is renamed to match the entry, so the file can be found on a file system
    // that tells letter case apart. Whether the database counts as the user's own must then be
    // decided without regard to case.
    QFile::rename(
        authoringFolder() + QStringLiteral("/ormelina"), authoringFolder() + QStringLiteral("/ORMELINA"));
    // Both kinds of entry are opened in turn. DatabaseFolder is expected as the entry spells it,
    // so the first case keeps ORMELINA in capitals.
    const struct
    {
        QString description;
        QString folder;
        QString fileName;
        bool user;
    } cases[] = {
        { QStringLiteral("Αρχαϊκή Βάση"), authoringFolder() + QStringLiteral("/ORMELINA"),
            QStringLiteral("ormelina.sqlite"), false },
        { QStringLiteral("Η βάση μου"), platform::parentFolder(userPath), QStringLiteral("ormelina1.sqlite"),
            true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.description));
        // Module1 is shared, so the second turn also shows that the values left by the first are
        // replaced.
        OrmeliMain &main = openDatabase(c.description);
        EXPECT_TRUE(messageTexts().isEmpty()) << qPrintable(messageTexts().join('|'));
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(startWindow().isVisible());
        // Hidden but not unloaded: the start window keeps its list and selection while the main
        // window is up.
        EXPECT_TRUE(startWindow().isLoaded());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Διαχείριση Βάσης: ") + c.description);
        EXPECT_EQ(Module1::DatabaseFolder, c.folder);
        EXPECT_EQ(Module1::DatabaseFileName, c.fileName);
        EXPECT_EQ(Module1::IsUserDatabase, c.user);
        // An assertion and not an expectation, because the next lines use the pointer.
        ASSERT_TRUE(Module1::ContentDatabase && Module1::ContentDatabase->isOpen());
        EXPECT_FALSE(Module1::ContentDatabase->isReadOnly());
        EXPECT_EQ(Module1::ContentDatabase->mode(), platform::OpenMode::Shared);
        // Goes back to the start window, from which the next turn opens its database.
        trigger(main, "mnuBackwards");
    }
}

// Each database that cannot be opened, with its message.
TEST_F(StartWindowTest, AFailedOpenIsSaidByItsNumberAndKeepsTheDatabaseThatWasOpen)
{
    const QString good = addDatabase(QStringLiteral("Καλή"), QStringLiteral("Καλή"));
    // Opening and going back leaves the main window hidden but the connection still held in
    // Module1. That is the state each failure below has to leave untouched.
    OrmeliMain &main = openDatabase(QStringLiteral("Καλή"));
    trigger(main, "mnuBackwards");
    const QString folderBefore = Module1::DatabaseFolder;
    // Kept for comparing identity: the same address afterwards means the open database was not
    // replaced by another object.
    platform::Database *databaseBefore = Module1::ContentDatabase.get();

    // This file is missing from a folder that exists, while the next path has no folder either;
    // the two get different messages.
    const QString missingFile = authoringFolder() + QStringLiteral("/Καλή/ormelina9.sqlite");
    const QString missingFolder = authoringFolder() + QStringLiteral("/Καμία/ormelina1.sqlite");
    const QString notADatabase = authoringFolder() + QStringLiteral("/Σκουπίδια/ormelina1.sqlite");
    QDir().mkpath(platform::parentFolder(notADatabase));
    // The file exists and can be read, but 2048 letters x are no database, which leads to error
    // 3343 instead of a missing-file message.
    dbtest::writeFile(notADatabase, QByteArray(2048, 'x'));
    const QString held = addDatabase(QStringLiteral("Κρατημένη"), QStringLiteral("Κρατημένη"));
    // The lock belongs to this descriptor and lasts until it is closed, so it has to stay open
    // through the loop. A lock taken through another open of the file conflicts with it even
    // within one process, and LOCK_NB makes a failure show at once instead of waiting.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0); // the main viewer holds its file so
    const struct
    {
        QString path;
        QString text;
    } cases[] = {
        { missingFile,
            QStringLiteral("Δεν μπορεί να βρεθεί το αρχείο:\n") + missingFile + QStringLiteral(".") },
        { missingFolder,
            QStringLiteral("Δεν μπορώ να ανοίξω την βάση:\n") + missingFolder
                + QStringLiteral("\nΉ το αρχείο δεν υπάρχει ή δεν είστε σωστά συνδεδεμένοι στο server.") },
        { notADatabase,
            QStringLiteral("Λάθος # 3343\n")
                + platform::dbErrorDescription(platform::dberr::UnrecognizedFormat, notADatabase) },
        { held,
            QStringLiteral("Λάθος # 3356\n")
                + platform::dbErrorDescription(platform::dberr::OpenedExclusively, held) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        RegAccess().WriteDB(QStringLiteral("Δοκιμή"), c.path);
        // The window has already loaded its list, so the entry is added there as well as to the
        // registry. The command acts on the selected entry, and addEntry leaves the new one
        // selected.
        startWindow().addEntry({ QStringLiteral("Δοκιμή"), c.path });
        // Whatever earlier turns said is dropped, so the count of one below belongs to this path.
        clearMessages();
        trigger(startWindow(), "mnuAdministrateDB");
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        EXPECT_EQ(messageTexts().front(), c.text);
        EXPECT_EQ(platform::MessageService::shown().front().icon, MessageIcon::Critical);
        EXPECT_EQ(platform::MessageService::shown().front().title, QStringLiteral("Ορμελίνα"));
        EXPECT_TRUE(startWindow().isVisible());
        EXPECT_FALSE(main.isVisible());
        EXPECT_EQ(Module1::DatabaseFolder, folderBefore);
        // Three of the four failing paths end in this same file name, so for them it is the folder
        // check above that would show a change; ormelina9.sqlite is the case this line tells
        // apart.
        EXPECT_EQ(Module1::DatabaseFileName, QStringLiteral("ormelina1.sqlite"));
        EXPECT_TRUE(Module1::IsUserDatabase);
        EXPECT_EQ(Module1::ContentDatabase.get(), databaseBefore);
        // Deleting a tree item also takes it out of the tree. Each turn's entry is the last one,
        // so the list is back to its earlier contents before the next turn.
        delete startWindow().List2()->topLevelItem(startWindow().List2()->topLevelItemCount() - 1);
    }
    ::close(fd);
    EXPECT_EQ(Module1::ContentDatabase->name(), good);
}

TEST_F(StartWindowTest, PresentingChoosesTheDatabaseAndStartsOneViewerEachTime)
{
    const QString mine = addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
    // The command needs a program at this path, so a small script with execute permission is put
    // there.
    dbtest::writeFile(Module1::presentationProgram(), QByteArrayLiteral("#!/bin/sh\n"));
    QFile::setPermissions(
        Module1::presentationProgram(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto &window = startWindow();
    // The first call presents the entry selected at loading, the second the user's database, so
    // the stored choice has to change between them.
    trigger(window, "mnuPresentDB");
    select(QStringLiteral("Η βάση μου"));
    trigger(window, "mnuPresentDB");
    EXPECT_TRUE(messageTexts().isEmpty()) << qPrintable(messageTexts().join('|'));
    ASSERT_EQ(platform::Launcher::calls().size(), 2u);
    for (const platform::LaunchCall &call : platform::Launcher::calls()) {
        EXPECT_EQ(call.kind, platform::LaunchKind::Program);
        EXPECT_EQ(call.target, programFolder + QStringLiteral("/prjOrmelina2"));
        // The launched program is given no database on its command line; the choice is found in
        // the registry, where the lines below read it.
        EXPECT_TRUE(call.arguments.isEmpty());
    }
    QString description, path;
    ASSERT_TRUE(RegAccess().getDefaultDB(description, path));
    EXPECT_EQ(description, QStringLiteral("Η βάση μου"));
    EXPECT_EQ(path, mine);
    const auto chosen = platform::RegistryStore().values(RegAccess::kRoot, RegAccess::kChosenDatabaseKey);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 1) << "the second choice replaced the first";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(selectedText(), QStringLiteral("Η βάση μου"));
}

TEST_F(StartWindowTest, PresentingWithoutTheViewerOrWithoutTheRegistryIsSaid)
{
    auto &window = startWindow();
    trigger(window, "mnuPresentDB"); // no prjOrmelina2 in the program folder
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(
        QStringLiteral("Δεν μπορεί να ξεκινήσει το πρόγραμμα παρουσίασης:\n") + programFolder
        + QStringLiteral("/prjOrmelina2\n")));

    // With the program now in place, the broken registry is the one thing that can stop the second
    // attempt.
    dbtest::writeFile(Module1::presentationProgram(), QByteArrayLiteral("#!/bin/sh\n"));
    QFile::setPermissions(
        Module1::presentationProgram(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    breakRegistry();
    clearMessages();
    platform::Launcher::clearCalls();
    trigger(window, "mnuPresentDB");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(
        QStringLiteral("Δεν ήταν δυνατό να οριστεί η βάση για παρουσίαση:\n")));
    // The choice is stored before the program is started, and a failed store ends the command;
    // otherwise the viewer would open with an earlier choice.
    EXPECT_TRUE(platform::Launcher::calls().empty()) << "nothing is started";
}

TEST_F(StartWindowTest, LeavingEndsTheProgramAtOnceByTheMenuOrTheCloseBox)
{
    auto &window = startWindow();
    trigger(window, "mnuExit");
    EXPECT_EQ(ends.calls(), 1);
    EXPECT_EQ(ends.lastExitCode(), 0);
    // The end is recorded and not carried out, so the window is still there to be closed, and
    // closing counts as a second request.
    window.close();
    EXPECT_EQ(ends.calls(), 2);
}

} // namespace
