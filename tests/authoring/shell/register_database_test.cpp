/*
 * Drives the dialog that registers an existing content database, pressing its buttons as an author
 * would, and checks the messages, the stored catalogue and the list of the start window. A modal
 * handler catches the dialog when the menu opens it and runs the test's steps while it is shown.
 * The file dialog is replaced by scripted names, and the messages shown are collected for
 * comparison. The start window reads the catalogue when it is made, so tests that add databases
 * beforehand destroy the shared forms and make it again. Messages pile up across steps, which is
 * why loops clear them before acting.
 */
#include "authoring/shell/frm_insert_db.h"
#include "authoring/shell/frm_select_database.h"
#include "content_db/reg_access.h"
#include "platform/files/paths.h"
#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/wal_witness.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace admintest;

namespace {

// Makes the start window before the test body runs, so its list shows the catalogue as it stood at
// that moment.
class RegisterTest : public AdminTest
{
protected:
    RegisterTest() { startWindow(); }

    // Shows the dialog from the start window's menu; `answer` drives it while it is shown.
    void registerWith(const std::function<void(frmInsertDB &)> &answer)
    {
        // The handler has to be in place before the menu is triggered, and it is removed when this
        // method returns. The steps passed in end with a click on Cancel or OK.
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto *dialog = qobject_cast<frmInsertDB *>(&form);
            // A failed assertion in here leaves just the lambda, not the test. The same holds for
            // assertions inside the steps that the tests pass in.
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->parentWidget(), &startWindow()) << "owned by the start window";
            answer(*dialog);
        });
        trigger(startWindow(), "mnuInsertDB");
    }

    // A content database file of that name in a folder of its own, outside the authoring folder.
    QString databaseFile(const QString &fileName)
    {
        // The separate folder matters: a database with another one beside it is refused, as a
        // later test shows, and that would hide what the other tests look at.
        return contenttest::createContentDatabase(testenv::freshDir(QStringLiteral("files")), fileName);
    }
};

// The name is matched without regard to letter case, and the star may stand for nothing, so both
// ORMELINA7.SQLITE and ormelina.sqlite pass while copy.sqlite is refused.
TEST_F(RegisterTest, TheFileMustFollowTheNamingPattern)
{
    const QString upper = databaseFile(QStringLiteral("ORMELINA7.SQLITE"));
    const QString plain = databaseFile(QStringLiteral("ormelina.sqlite"));
    const QString other = databaseFile(QStringLiteral("copy.sqlite"));
    registerWith([&](frmInsertDB &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Εισαγωγή υπάρχουσας Βάσης δεδομένων"));
        EXPECT_TRUE(dialog.Text1()->text().isEmpty());
        EXPECT_FALSE(dialog.cmdOk()->isEnabled());
        EXPECT_TRUE(dialog.Text2()->isReadOnly());
        // The cases build on one another. A refused or cancelled choice leaves the box as it was,
        // so after ORMELINA7.SQLITE the next two cases still find that path, and just the last one
        // replaces it.
        const struct
        {
            QString chosen;
            QString inBox;
            QStringList messages;
        } cases[] = {
            { upper, upper, {} },
            { other, upper, { QStringLiteral("Η βάση πρέπει να έχει όνομα \"ormelina*.sqlite\"") } },
            { QString(), upper, {} }, // cancelled
            { plain, plain, {} },
        };
        for (const auto &c : cases) {
            clearMessages();
            // Scripts the answer of the file dialog, which the click on Browse then receives at
            // once.
            platform::DialogService::scriptFileNames({ c.chosen });
            dialog.cmdBrowse()->click();
            EXPECT_EQ(dialog.Text2()->text(), c.inBox);
            EXPECT_EQ(messageTexts(), c.messages);
            for (const platform::Message &message : platform::MessageService::shown()) {
                EXPECT_EQ(message.icon, platform::MessageIcon::None);
                EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
            }
        }
        dialog.cmdCancel()->click();
    });
    // The first request stands for them all: it belongs to the first click on Browse.
    const platform::FileDialogRequest &asked = platform::DialogService::fileRequests().front();
    EXPECT_EQ(asked.title, QStringLiteral("Επιλογή βάσης"));
    EXPECT_EQ(asked.filter, QStringLiteral("Βάσεις Δεδομένων (*.sqlite)|*.sqlite"));
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" }) << "cancel registers nothing";
}

// OK is enabled while there is a description that is more than blanks and a path outside the
// folder of the built-in database.
TEST_F(RegisterTest, OkWaitsForBothBoxesAndNeverTakesAFileOfTheBuiltInFolder)
{
    const QString outside = databaseFile(QStringLiteral("ormelina3.sqlite"));
    // This test puts no such file there. The button is judged by the folder in the path.
    const QString builtInFolderFile = authoringFolder() + QStringLiteral("/ormelina/ormelina2.sqlite");
    // The built-in folder written in other letters, through a path that does not exist as written.
    const QString builtInOtherCase = authoringFolder() + QStringLiteral("/ORMELINA/ormelina2.sqlite");
    const struct
    {
        const char *what;
        QString description;
        QString path;
        bool ok;
    } cases[] = {
        { "nothing", QString(), QString(), false },
        { "a description only", QStringLiteral("Νέα"), QString(), false },
        { "blanks for a description", QStringLiteral("   "), outside, false },
        { "both", QStringLiteral("Νέα"), outside, true },
        { "a file of the built-in folder", QStringLiteral("Νέα"), builtInFolderFile, false },
        { "that folder in other letters", QStringLiteral("Νέα"), builtInOtherCase, false },
    };
    registerWith([&](frmInsertDB &dialog) {
        // The boxes are not cleared between cases, so single changes are tested as well. From the
        // third case to the fourth just the description changes and OK turns on; from the fourth
        // to the fifth just the path changes and it turns off again.
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            dialog.Text1()->setText(c.description);
            dialog.Text2()->setText(c.path);
            EXPECT_EQ(dialog.cmdOk()->isEnabled(), c.ok);
        }
        dialog.cmdCancel()->click();
    });
    // With no built-in entry in the catalogue no folder is closed.
    RegAccess().DeleteDB(RegAccess::kBuiltInDescription);
    registerWith([&](frmInsertDB &dialog) {
        dialog.Text1()->setText(QStringLiteral("Νέα"));
        dialog.Text2()->setText(builtInFolderFile);
        EXPECT_TRUE(dialog.cmdOk()->isEnabled());
        dialog.cmdCancel()->click();
    });
}

// A new entry clashes if either its description or its file is listed. The list is searched from
// the top, and the first item that clashes on either count decides the message.
TEST_F(RegisterTest, ADescriptionOrAFileListedAlreadyIsRefusedByTheEarlierItem)
{
    const QString first = addDatabase(QStringLiteral("Πρώτη"), QStringLiteral("Πρώτη"));
    const QString second = addDatabase(QStringLiteral("Δεύτερη"), QStringLiteral("Δεύτερη"));
    // The window made by the fixture does not know the two databases just added, so it is made
    // again to read them.
    platform::Form::destroySharedForms();
    startWindow();
    // In the last case the description belongs to the second database and the file to the first.
    // The first comes earlier in the list, so the message is about the file and names "Πρώτη". The
    // first case shows that letter case is ignored for accented Greek letters too.
    const struct
    {
        const char *what;
        QString description;
        QString path;
        QString message;
    } cases[] = {
        { "a description in other letters", QStringLiteral("ΠΡΏΤΗ"),
            databaseFile(QStringLiteral("ormelina1.sqlite")),
            QStringLiteral("Βάση με όνομα \"ΠΡΏΤΗ\" υπάρχει ήδη.\r\nΔώστε ένα διαφορετικό όνομα ώστε να την "
                           "αναγνωρίζετε.") },
        { "a file listed already", QStringLiteral("Άλλη"), second,
            QStringLiteral("Η βάση \"") + second
                + QStringLiteral("\"\r\nυπάρχει ήδη με όνομα: \"Δεύτερη\".") },
        { "the earlier item decides", QStringLiteral("Δεύτερη"), first,
            QStringLiteral("Η βάση \"") + first + QStringLiteral("\"\r\nυπάρχει ήδη με όνομα: \"Πρώτη\".") },
    };
    // Taken after both databases were added, so the comparison at the end shows just what the
    // refused attempts did.
    const QStringList catalogueBefore = catalogue();
    registerWith([&](frmInsertDB &dialog) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            clearMessages();
            dialog.Text1()->setText(c.description);
            dialog.Text2()->setText(c.path);
            // OK is enabled here although the entry clashes: the clash is looked for on the click,
            // not while the boxes are filled.
            dialog.cmdOk()->click();
            EXPECT_EQ(messageTexts(), QStringList { c.message });
            EXPECT_EQ(platform::MessageService::shown().front().icon, platform::MessageIcon::Information);
            EXPECT_TRUE(dialog.isVisible()) << "it stays open for another try";
            EXPECT_EQ(dialog.Text1()->text(), c.description);
        }
        dialog.cmdCancel()->click();
    });
    EXPECT_EQ(catalogue(), catalogueBefore);
}

// Follows a successful registration through to its end: the dialog closes, the entry is stored
// last in the catalogue and last in the list, and the start window selects it.
TEST_F(RegisterTest, ARegisteredDatabaseIsCataloguedAsTypedAndSelected)
{
    const QString path = databaseFile(QStringLiteral("ormelina12.sqlite"));
    addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
    platform::Form::destroySharedForms();
    startWindow();
    registerWith([&](frmInsertDB &dialog) {
        // Blanks around a description make it another description, kept with them.
        dialog.Text1()->setText(QStringLiteral(" Η βάση μου "));
        platform::DialogService::scriptFileNames({ path });
        dialog.cmdBrowse()->click();
        ASSERT_TRUE(dialog.cmdOk()->isEnabled());
        dialog.cmdOk()->click();
        // The form is unloaded and not merely hidden, which fits the empty boxes found when it is
        // opened again below.
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    // A catalogue line is the description, an equals sign and the path. The blank before the sign
    // is part of the description: it was stored untrimmed, so it does not clash with the same
    // words without blanks.
    EXPECT_EQ(catalogue().last(), QStringLiteral(" Η βάση μου =") + path);
    EXPECT_EQ(listTexts().last(), QStringLiteral(" Η βάση μου "));
    EXPECT_EQ(selectedText(), QStringLiteral(" Η βάση μου "));
    EXPECT_EQ(startWindow().selectedEntry()->path, path);
    // The next opening starts afresh.
    registerWith([&](frmInsertDB &dialog) {
        EXPECT_TRUE(dialog.Text1()->text().isEmpty());
        EXPECT_TRUE(dialog.Text2()->text().isEmpty());
        EXPECT_FALSE(dialog.cmdOk()->isEnabled());
        dialog.cmdCancel()->click();
    });
}

// A database whose folder holds another database would share its sub-folders with it: each would
// write over the other's numbered pictures and delete them with its own rows. Neither the file
// dialog nor OK takes it, and the author is told why.
TEST_F(RegisterTest, ADatabaseWhoseFolderHoldsAnotherIsRefusedWithTheReason)
{
    // The added database gets a name that follows the pattern, so that its copy can be refused for
    // the shared folder and not for its name.
    const QString original
        = addDatabase(QStringLiteral("Βάση 2"), QStringLiteral("Βάση 2"), QStringLiteral("ormelina2.sqlite"));
    const QString folder = platform::parentFolder(original);
    QDir(folder).mkpath(QStringLiteral("Photos"));
    // Stands for a picture that belongs to the registered database. The last check of the test
    // reads it again to show that the refused attempts left it alone.
    dbtest::writeFile(folder + QStringLiteral("/Photos/P0000002.jpg"), "the original's picture");
    const QString copy = folder + QStringLiteral("/ormelina2 (αντίγραφο).sqlite");
    // The copy must really be on disk, since the refusal depends on what the folder holds.
    ASSERT_TRUE(QFile::copy(original, copy));
    // Two databases side by side that nobody registered yet.
    const QString pairFolder = testenv::freshDir(QStringLiteral("pair"));
    const QString first = contenttest::createContentDatabase(pairFolder, QStringLiteral("ormelina3.sqlite"));
    // The capital letters check that a neighbour is found whatever the case of its name, and that
    // the message gives the name as it is written on disk.
    contenttest::createContentDatabase(pairFolder, QStringLiteral("ORMELINA4.SQLITE"));
    platform::Form::destroySharedForms();
    startWindow();
    const QStringList catalogueBefore = catalogue();
    // The message names the other database in the folder, not the chosen one: choosing the copy
    // must report ormelina2.sqlite.
    const auto refusal = [](const QString &others) {
        return QStringLiteral("Στο φάκελο της βάσης υπάρχει και άλλη βάση: «") + others
            + QStringLiteral("».\nΚάθε βάση χρειάζεται δικό της φάκελο, γιατί οι εικόνες, οι ήχοι, τα "
                             "βίντεο και οι εργασίες της φυλάγονται στους υποφακέλους του: δύο βάσεις θα "
                             "έγραφαν η μία πάνω στα αρχεία της άλλης.\nΑντιγράψτε τη βάση μαζί με τους "
                             "υποφακέλους της σε δικό της φάκελο και επιλέξτε την από εκεί.");
    };
    const struct
    {
        const char *what;
        QString path;
        QString message;
    } cases[] = {
        { "a copy made beside a registered database", copy, refusal(QStringLiteral("ormelina2.sqlite")) },
        { "one of two that nobody registered", first, refusal(QStringLiteral("ORMELINA4.SQLITE")) },
    };
    registerWith([&](frmInsertDB &dialog) {
        // With a description in place, the empty file box is all that can keep OK disabled in the
        // checks below.
        dialog.Text1()->setText(QStringLiteral("Αντίγραφο"));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            clearMessages();
            // First way in: the choice through Browse is refused on the spot, so the path does not
            // reach the box.
            platform::DialogService::scriptFileNames({ c.path });
            dialog.cmdBrowse()->click();
            EXPECT_EQ(messageTexts(), QStringList { c.message });
            EXPECT_EQ(platform::MessageService::shown().front().icon, platform::MessageIcon::Information);
            EXPECT_TRUE(dialog.Text2()->text().isEmpty()) << "the file is not taken";
            EXPECT_FALSE(dialog.cmdOk()->isEnabled());

            // The same file in the box (the folder changed after it was chosen): OK refuses it.
            clearMessages();
            // Second way in: setting the text from code goes past the check that Browse makes. A
            // click on a disabled button does nothing in Qt, so the message also shows that OK was
            // enabled and that the folder is looked at again on the click.
            dialog.Text2()->setText(c.path);
            dialog.cmdOk()->click();
            EXPECT_EQ(messageTexts(), QStringList { c.message });
            EXPECT_TRUE(dialog.isVisible()) << "it stays open for another choice";
            // Empties the box for the next case, whose check that Browse took nothing would
            // otherwise find this path.
            dialog.Text2()->clear();
        }
        dialog.cmdCancel()->click();
    });
    EXPECT_EQ(catalogue(), catalogueBefore);
    EXPECT_EQ(dbtest::readFile(folder + QStringLiteral("/Photos/P0000002.jpg")), "the original's picture");
}

// A database that the process holds open in write-ahead-log mode, registered: the engine's lock
// stays, so a plain SQLite program beside the authoring program leaves the log in place.
TEST_F(RegisterTest, RegisteringADatabaseHeldOpenKeepsTheEngineLock)
{
    const QString path = databaseFile(QStringLiteral("ormelina12.sqlite"));
    dbtest::switchToWal(path);
    // This connection has to stay open to the end of the test, as it holds the lock in question.
    // On POSIX systems a process loses its locks on a file when it closes any descriptor of that
    // file, so reading the database past the engine could drop them.
    const std::unique_ptr<platform::Database> held
        = platform::Database::open(path, platform::OpenMode::Shared);
    ASSERT_TRUE(held);
    // Asked before registering as well, so that the same answer at the end speaks for the
    // registration and not for the setup.
    ASSERT_EQ(dbtest::outsideClientLeavesLog(path), QString());
    registerWith([&](frmInsertDB &dialog) {
        dialog.Text1()->setText(QStringLiteral("Ανοικτή"));
        platform::DialogService::scriptFileNames({ path });
        dialog.cmdBrowse()->click();
        ASSERT_TRUE(dialog.cmdOk()->isEnabled());
        dialog.cmdOk()->click();
    });
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_EQ(catalogue().last(), QStringLiteral("Ανοικτή=") + path);
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path), QString());
}

// Another authoring program catalogued databases after the start window read its list: the
// catalogue as it stands decides, and no entry of it loses its path.
TEST_F(RegisterTest, ACatalogueChangedBehindTheStartWindowKeepsEveryEntry)
{
    const QString theirs = databaseFile(QStringLiteral("ormelina5.sqlite"));
    const QString theirsToo = databaseFile(QStringLiteral("ormelina6.sqlite"));
    const QString mine = databaseFile(QStringLiteral("ormelina7.sqlite"));
    // Pins down that the start window has its list before the two entries are written. Unlike in
    // the tests above, the window is not made again, so its list stays behind the catalogue.
    ASSERT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
    ASSERT_TRUE(RegAccess().WriteDB(QStringLiteral("Άλλου"), theirs));
    ASSERT_TRUE(RegAccess().WriteDB(QStringLiteral("Τρίτη"), theirsToo));
    const QStringList catalogueBefore = catalogue();
    // Neither clash can be seen in the window's list, so the messages prove that the catalogue
    // itself was read. If the list decided, the entry "Άλλου" could be given the path of the new
    // file and lose its own.
    const struct
    {
        const char *what;
        QString description;
        QString path;
        QString message;
    } cases[] = {
        { "a description catalogued meanwhile, in other letters", QStringLiteral("ΆΛΛΟΥ"), mine,
            QStringLiteral("Βάση με όνομα \"ΆΛΛΟΥ\" υπάρχει ήδη.\r\nΔώστε ένα διαφορετικό όνομα ώστε να την "
                           "αναγνωρίζετε.") },
        { "a file catalogued meanwhile", QStringLiteral("Δική μου"), theirsToo,
            QStringLiteral("Η βάση \"") + theirsToo
                + QStringLiteral("\"\r\nυπάρχει ήδη με όνομα: \"Τρίτη\".") },
    };
    registerWith([&](frmInsertDB &dialog) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            clearMessages();
            dialog.Text1()->setText(c.description);
            dialog.Text2()->setText(c.path);
            dialog.cmdOk()->click();
            EXPECT_EQ(messageTexts(), QStringList { c.message });
            EXPECT_TRUE(dialog.isVisible()) << "it stays open for another try";
        }
        dialog.cmdCancel()->click();
    });
    EXPECT_EQ(catalogue(), catalogueBefore);
    // A refusal does not refresh the list: the window goes on showing what it read at the start.
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
}

// When the entry cannot be stored, the author gets a message and can try again without filling in
// the boxes a second time.
TEST_F(RegisterTest, AFailedCatalogueWriteKeepsTheDialogOpenWithItsEntries)
{
    const QString path = databaseFile(QStringLiteral("ormelina4.sqlite"));
    registerWith([&](frmInsertDB &dialog) {
        dialog.Text1()->setText(QStringLiteral("Νέα"));
        dialog.Text2()->setText(path);
        // Broken only now, after the dialog has opened and both boxes are filled, so that the
        // failure falls on the click on OK.
        breakRegistry();
        dialog.cmdOk()->click();
        EXPECT_EQ(messageTexts(), QStringList { "Λάθος κατά την εισαγωγή της βάσης\r\nΔοκιμάστε ξανά" });
        EXPECT_EQ(platform::MessageService::shown().front().icon, platform::MessageIcon::Information);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("Νέα"));
        EXPECT_EQ(dialog.Text2()->text(), path);
        dialog.cmdCancel()->click();
    });
    // The list gains no entry for a database that the catalogue did not take.
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
}

} // namespace
