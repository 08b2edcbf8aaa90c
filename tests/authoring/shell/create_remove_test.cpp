/*
 * Tests creating and removing databases from the start window's menu, mostly by checking the three
 * places that must agree: the folder on disk, the catalogue in the registry and the list in the
 * window. `create` and `remove` script the answers first and then trigger the menu action, because
 * the input box, the dialog and the confirmation are all answered while the action runs. The list
 * is filled when the start window first loads, so databases added straight to the catalogue have
 * to be there before the first helper that opens it. Failures are staged by breaking the registry,
 * by folders that exist already and by a second process that holds the database open.
 */
#include "authoring/shell/frm_delete_db.h"
#include "authoring/shell/frm_select_database.h"
#include "content_db/reg_access.h"
#include "platform/files/error_texts.h"
#include "platform/files/file_operations.h"
#include "platform/files/paths.h"
#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/forked_child.h"
#include "tests/support/label_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace admintest;
using platform::MessageAnswer;
using platform::MessageIcon;

namespace {

const QString kCreatePrompt = QStringLiteral("Δώστε μία περιγραφή για την βάση σας.\n"
                                             "Η περιγραφή αυτή θα χρησιμοποιηθεί και σαν όνομα της βάσης "
                                             "γι' αυτό φροντίστε να είναι σύντομη και να μην περιέχει "
                                             "τους χαρακτήρες\n/ \\ : * ? \" < > | .");
const QString kInvalid = QStringLiteral("Η περιγραφή που δώσατε δεν είναι έγκυρη.\nΠροσπαθήστε πάλι.");

class CreateRemoveTest : public AdminTest
{
protected:
    // Creates through the start window's menu with the typed answer.
    void create(const QString &typed)
    {
        // The answer is queued before the command starts, since the command asks for it and goes
        // on within the same call.
        platform::MessageService::scriptInputs({ typed });
        trigger(startWindow(), "mnuCreateDB");
    }
    QStringList entries(const QString &folder) const { return dbtest::folderEntries(folder); }

    // Removes the selected entry: the dialog is answered by ticking a box (or none) and pressing
    // a button; the confirmation by `answer`.
    void remove(
        QCheckBox *(frmDeleteDB::*box)() const, bool pressOk, MessageAnswer answer = MessageAnswer::Yes)
    {
        // The confirmation comes after the dialog but has to be scripted ahead of it, as both
        // happen inside the `trigger` below. When the dialog is cancelled the question is not
        // asked.
        platform::MessageService::scriptAnswers({ answer });
        // The handler must stay alive until `trigger` returns, because it stands in for the user
        // while the modal dialog is up. An assertion that fails inside it leaves only the handler,
        // not the test.
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto *dialog = qobject_cast<frmDeleteDB *>(&form);
            ASSERT_TRUE(dialog);
            // `box` is a pointer to one of the dialog's accessors, so the same helper can tick
            // either box; null ticks none.
            if (box)
                (dialog->*box)()->click();
            (pressOk ? dialog->cmdYes() : dialog->cmdNo())->click();
        });
        trigger(startWindow(), "mnuDeleteDB");
    }
};

TEST_F(CreateRemoveTest, CreatingMakesTheFolderTheDatabaseTheEntryAndTheSelectedItem)
{
    // With the built-in database these two make three listed entries, which is why the new file
    // below is number 4.
    addDatabase(QStringLiteral("Δεύτερη"), QStringLiteral("Δεύτερη"));
    addDatabase(QStringLiteral("Τρίτη"), QStringLiteral("Τρίτη"));
    // The outer spaces must be dropped while the inner ones and the dot of "v1.2" stay: the
    // folder, the catalogue entry and the list item all carry the same trimmed name.
    create(QStringLiteral("  Η Κόρινθος v1.2  "));
    ASSERT_EQ(platform::MessageService::inputsShown().size(), 1u);
    const platform::InputRequest &asked = platform::MessageService::inputsShown().front();
    EXPECT_EQ(asked.prompt, kCreatePrompt);
    EXPECT_EQ(asked.title, QStringLiteral("Δημιουργία βάσης"));
    EXPECT_EQ(asked.defaultText, QStringLiteral("Περιγραφή βάσης"));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();

    const QString folder = authoringFolder() + QStringLiteral("/Η Κόρινθος v1.2");
    EXPECT_EQ(entries(folder),
        (QStringList { "Actions", "Photos", "Pictures", "Piges", "Sounds", "Videos", "ormelina4.sqlite" }));
    const QString path = folder + QStringLiteral("/ormelina4.sqlite");
    // The rows show that the new file is a filled content database and not just an empty file of
    // the right name.
    EXPECT_EQ(contenttest::ContentRows(path).count(QStringLiteral("ResTypes")), 4);
    EXPECT_EQ(catalogue().last(), QStringLiteral("Η Κόρινθος v1.2=") + path);
    EXPECT_EQ(listTexts().last(), QStringLiteral("Η Κόρινθος v1.2"));
    // The new entry has to be selected as well as listed, so that the next menu command acts on
    // it.
    EXPECT_EQ(selectedText(), QStringLiteral("Η Κόρινθος v1.2"));
    EXPECT_EQ(startWindow().selectedEntry()->path, path);
}

// The box that asks for the description, over the start window: it stays inside the window's
// width and shows its whole prompt, wrapped.
TEST_F(CreateRemoveTest, TheDescriptionBoxFitsInsideTheStartWindow)
{
    // This call serves to record the request that the command makes. The real box is then built
    // from that request, so the test measures the texts the program asks with.
    create(QStringLiteral(""));
    ASSERT_EQ(platform::MessageService::inputsShown().size(), 1u);
    frmSelectDatabase &start = startWindow();
    start.show();
    const std::unique_ptr<QInputDialog> box(
        platform::makeInputBox(platform::MessageService::inputsShown().front(), &start));
    box->show();
    EXPECT_LE(box->frameGeometry().width(), start.width());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Δημιουργία βάσης"));
    EXPECT_EQ(box->textValue(), QStringLiteral("Περιγραφή βάσης"));
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), kCreatePrompt);
    EXPECT_EQ(labelfit::whatDoesNotFit(*box), QStringList());
    box->close();
}

// The start window and the dialogs of its menu show their texts whole.
TEST_F(CreateRemoveTest, TheStartWindowAndItsDialogsFitTheirTexts)
{
    // The delete command refuses the built-in entry before any dialog opens, so a removable
    // database is needed for `frmDeleteDB` to appear.
    create(QStringLiteral("Η βάση μου"));
    startWindow().show();
    QStringList misfits;
    // The backdrops are drawn larger than the window on purpose, cut at its edges.
    for (const QString &misfit : labelfit::whatDoesNotFit(startWindow())) {
        if (!misfit.startsWith(QLatin1String("frmSelectDatabase/Picture:"))
            && !misfit.startsWith(QLatin1String("frmSelectDatabase/Image2:")))
            misfits << misfit;
    }
    QStringList shown;
    // Each dialog is measured while it is open and then unloaded without an answer, so neither
    // command inserts or removes anything.
    platform::ScopedModalHandler handler([&](platform::Form &form) {
        shown << form.objectName();
        misfits << labelfit::whatDoesNotFit(form);
        form.unload();
    });
    trigger(startWindow(), "mnuInsertDB");
    ASSERT_TRUE(select(QStringLiteral("Η βάση μου")));
    trigger(startWindow(), "mnuDeleteDB");
    // The names are checked too, because a dialog that never opened would leave no misfits and the
    // test would pass without having measured it.
    EXPECT_EQ(shown, (QStringList { "frmInsertDB", "frmDeleteDB" }));
    EXPECT_EQ(misfits, QStringList());
}

TEST_F(CreateRemoveTest, ABlankOrInvalidOrListedDescriptionCreatesNothing)
{
    // The folder has a name unlike the description, so the refusal in the last case can come only
    // from the listed description and not from a folder that exists.
    addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("elsewhere"));
    const QString duplicate = QStringLiteral("Βάση με όνομα \"Η ΒΆΣΗ ΜΟΥ\" υπάρχει ήδη.\r\n"
                                             "Δώστε ένα διαφορετικό όνομα ώστε να την αναγνωρίζετε.");
    // Input that is blank from the start ends silently, like a cancel, while input that is used up
    // by the stripping gets the message. For "./." the slash is stripped first, which leaves "..",
    // and that is refused as only dots.
    const struct
    {
        const char *what;
        QString typed;
        QStringList messages;
    } cases[] = {
        { "cancelled", QString(), {} },
        { "only spaces", QStringLiteral("    "), {} },
        { "only the stripped characters", QStringLiteral("???"), { kInvalid } },
        { "only dots", QStringLiteral("..."), { kInvalid } },
        { "dots once the stripped characters are gone", QStringLiteral("./."), { kInvalid } },
        { "listed already, in other letters", QStringLiteral("Η ΒΆΣΗ ΜΟΥ"), { duplicate } },
    };
    // The window is loaded before the state is noted, so that nothing the loading does can be
    // taken for an effect of the command.
    startWindow();
    const QStringList catalogueBefore = catalogue();
    const QStringList folderBefore = entries(authoringFolder());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearMessages();
        create(c.typed);
        EXPECT_EQ(messageTexts(), c.messages);
        for (const platform::Message &message : platform::MessageService::shown()) {
            EXPECT_EQ(message.icon, MessageIcon::Information);
            EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
        }
        // The catalogue, the list and the disk are compared separately, since a refusal that comes
        // too late could leave a trace in just one of them.
        EXPECT_EQ(catalogue(), catalogueBefore);
        EXPECT_EQ(listTexts(), (QStringList { "Αρχαϊκή Βάση", "Η βάση μου" }));
        EXPECT_EQ(entries(authoringFolder()), folderBefore);
    }
}

TEST_F(CreateRemoveTest, ALongDescriptionNamesAShorterFolderAndKeepsItselfWhole)
{
    const QString description = QString(300, QLatin1Char('k'));
    create(description);
    // The folder name is cut to the first 250 of the 300 characters, while the list and the
    // catalogue keep the description at its full length.
    EXPECT_TRUE(QFileInfo(authoringFolder() + QLatin1Char('/') + QString(250, QLatin1Char('k'))).isDir());
    EXPECT_EQ(listTexts().last(), description);
    EXPECT_TRUE(catalogue().last().startsWith(description + QLatin1Char('=')));
}

TEST_F(CreateRemoveTest, AFolderThatExistsAlreadyIsError58AndChangesNothing)
{
    // The folder is on disk but not in the catalogue, so the check for listed descriptions lets
    // the name through and the clash shows only when the folder is to be made.
    QDir(authoringFolder()).mkpath(QStringLiteral("παλιά/Piges"));
    dbtest::writeFile(authoringFolder() + QStringLiteral("/παλιά/Piges/R0000001.rtf"), "{\\rtf1 }");
    startWindow();
    const QStringList catalogueBefore = catalogue();
    // The name is typed in capitals against a folder in small letters, so the clash must be found
    // without regard to case, even where the file system tells the two apart.
    create(QStringLiteral("ΠΑΛΙΆ"));
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    EXPECT_EQ(messageTexts().front(),
        QStringLiteral("Λάθος: 58\n") + platform::errorDescription(platform::kErrorFileExists));
    EXPECT_EQ(platform::MessageService::shown().front().icon, MessageIcon::Critical);
    EXPECT_EQ(catalogue(), catalogueBefore);
    // The folder must hold just what it held before: no media folders and no database file may be
    // added to it.
    EXPECT_EQ(entries(authoringFolder() + QStringLiteral("/παλιά")), QStringList { "Piges" });
    EXPECT_EQ(listTexts().size(), 1);
}

TEST_F(CreateRemoveTest, AFailedCatalogueWriteIsSaidAndTakesTheNewFolderAway)
{
    // The list is loaded while the registry can still be read; only the write made by the creation
    // is meant to fail.
    startWindow();
    breakRegistry();
    create(QStringLiteral("Νέα"));
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(
        QStringLiteral("Η νέα βάση δεν καταχωρήθηκε στον κατάλογο των βάσεων δεδομένων:\n")));
    EXPECT_TRUE(messageTexts().front().endsWith(QStringLiteral("\nΔοκιμάστε ξανά.")));
    // By the time the catalogue write fails the folder is already made, so it has to be taken away
    // again. If it stayed, another try with the same description would stop at the existing
    // folder.
    EXPECT_FALSE(QFileInfo::exists(authoringFolder() + QStringLiteral("/Νέα")));
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
}

// The number is the count of listed entries plus one. Three entries give `ormelina4.sqlite`;
// removing one of the four leaves three, so the next creation gives 4 again. The two files do not
// collide because each lies in a folder of its own.
TEST_F(CreateRemoveTest, NumberingFollowsTheListSoARemovalGivesTheSameNumberAgain)
{
    addDatabase(QStringLiteral("Δεύτερη"), QStringLiteral("Δεύτερη"));
    addDatabase(QStringLiteral("Τρίτη"), QStringLiteral("Τρίτη"));
    create(QStringLiteral("Πρώτη νέα"));
    EXPECT_TRUE(QFileInfo::exists(authoringFolder() + QStringLiteral("/Πρώτη νέα/ormelina4.sqlite")));
    select(QStringLiteral("Δεύτερη"));
    // Only the entry leaves the list here; its files stay on disk, which shows that the numbering
    // looks at the list and not at the folders.
    remove(&frmDeleteDB::chkRemoveFromList, true);
    create(QStringLiteral("Δεύτερη νέα"));
    EXPECT_TRUE(QFileInfo::exists(authoringFolder() + QStringLiteral("/Δεύτερη νέα/ormelina4.sqlite")));
    EXPECT_EQ(listTexts(), (QStringList { "Αρχαϊκή Βάση", "Τρίτη", "Πρώτη νέα", "Δεύτερη νέα" }));
}

TEST_F(CreateRemoveTest, TheDialogsOkWaitsForExactlyOneTickedBox)
{
    frmDeleteDB dialog;
    // The dialog is loaded without being run as a modal one, so the boxes can be clicked step by
    // step and the button read in between.
    dialog.load();
    QCheckBox *first = dialog.chkRemoveFromList();
    QCheckBox *second = dialog.chkDeleteAllFiles();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ορμελίνα"));
    EXPECT_FALSE(dialog.cmdYes()->isEnabled());
    // The steps build on each other. Ticking one box clears the other, yet a ticked box can also
    // be cleared by a second click, which leaves none ticked and OK disabled. In the fourth step
    // the second box is still ticked, so the click on the first has to move the tick across.
    const struct
    {
        QCheckBox *clicked;
        bool firstTicked, secondTicked, ok;
    } steps[] = {
        { first, true, false, true },
        { first, false, false, false },
        { second, false, true, true },
        { first, true, false, true },
        { second, false, true, true },
        { second, false, false, false },
    };
    for (const auto &step : steps) {
        step.clicked->click();
        EXPECT_EQ(first->isChecked(), step.firstTicked);
        EXPECT_EQ(second->isChecked(), step.secondTicked);
        EXPECT_EQ(dialog.cmdYes()->isEnabled(), step.ok);
    }
    dialog.unload();
}

TEST_F(CreateRemoveTest, TheBuiltInEntryCannotBeRemoved)
{
    // The built-in entry is registered again in small letters, so the protection must recognise it
    // without regard to case. This is done before the window first loads, and the list then shows
    // the usual spelling.
    RegAccess().DeleteDB(RegAccess::kBuiltInDescription);
    RegAccess().WriteDB(QStringLiteral("αρχαϊκή βάση"), builtInPath());
    select(QStringLiteral("Αρχαϊκή Βάση"));
    int dialogs = 0;
    // The refusal has to come before the dialog, so the handler merely counts and must not be
    // called at all.
    platform::ScopedModalHandler handler([&](platform::Form &) { ++dialogs; });
    trigger(startWindow(), "mnuDeleteDB");
    EXPECT_EQ(messageTexts(), QStringList { "Δεν επιτρέπεται η διαγραφή της Αρχαϊκής Βάσης" });
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
    EXPECT_EQ(catalogue().size(), 1);
}

TEST_F(CreateRemoveTest, ConfirmationAsksByTheBoxAndNoOrCancelChangesNothing)
{
    const QString path = addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
    const QStringList catalogueBefore = catalogue();
    // Each box has a question of its own, and the two refusals, No and Cancel, are spread over the
    // two cases.
    const struct
    {
        QCheckBox *(frmDeleteDB::*box)() const;
        MessageAnswer answer;
        QString question;
    } cases[] = {
        { &frmDeleteDB::chkRemoveFromList, MessageAnswer::No,
            QStringLiteral(
                "Επιλέξατε να απομακρύνετε τη βάση από τη λίστα\nχωρίς να διαγράψετε κανένα αρχείο.\n"
                "Θέλετε να προχωρήσετε στην απομάκρυνση;") },
        { &frmDeleteDB::chkDeleteAllFiles, MessageAnswer::Cancel,
            QStringLiteral("Επιλέξατε να διαγράψετε οριστικά την βάση\n"
                           "καθώς και όλα τα  αρχεία εικόνας, βίντεο και ήχου.\n"
                           "Είστε βέβαιοι πως θέλετε να προχωρήσετε στην οριστική διαγραφή;") },
    };
    for (const auto &c : cases) {
        // The entry is selected afresh for each round, because the remove command acts on the
        // selected item.
        select(QStringLiteral("Η βάση μου"));
        clearMessages();
        remove(c.box, true, c.answer);
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        const platform::Message &asked = platform::MessageService::shown().front();
        EXPECT_EQ(asked.text, c.question);
        EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(asked.icon, MessageIcon::Question);
        EXPECT_EQ(asked.defaultButton, 2);
        EXPECT_EQ(asked.title, QStringLiteral("Επιβεβαίωση διαγραφής"));
        EXPECT_EQ(catalogue(), catalogueBefore);
        EXPECT_EQ(listTexts().size(), 2);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    clearMessages();
    // Cancelling the dialog itself ends the command before the confirmation, hence no message at
    // all is expected.
    remove(nullptr, false); // "Άκυρο"
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(catalogue(), catalogueBefore);
}

TEST_F(CreateRemoveTest, RemovingFromTheListOnlyKeepsEveryFile)
{
    create(QStringLiteral("Η βάση μου"));
    const QString folder = authoringFolder() + QStringLiteral("/Η βάση μου");
    // A picture is placed inside a media folder because the listing of the database's folder does
    // not reach that deep; it gets a check of its own at the end.
    dbtest::writeFile(folder + QStringLiteral("/Pictures/P0000001.png"), "png");
    const QStringList before = entries(folder);
    remove(&frmDeleteDB::chkRemoveFromList, true);
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
    // The removed entry was the selected one, so the selection has to pass to an entry that is
    // still listed.
    EXPECT_EQ(selectedText(), QStringLiteral("Αρχαϊκή Βάση"));
    EXPECT_EQ(catalogue().size(), 1);
    EXPECT_EQ(entries(folder), before);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Pictures/P0000001.png")));
}

TEST_F(CreateRemoveTest, RemovingWithFilesDeletesOnlyWhatTheProgramMade)
{
    // Every case starts from a fresh second database, so its file is `ormelina2.sqlite`.
    // `remaining` is compared only when the folder stays, and `message` is what must follow the
    // confirmation, with nothing expected when it is empty.
    const struct
    {
        const char *what;
        // Prepares the folder of the new database "Η βάση μου"; returns the entries expected after.
        std::function<void(const QString &folder)> arrange;
        bool folderRemains;
        QStringList remaining;
        QString message;
    } cases[] = {
        { "a folder with only what was made goes whole",
            [](const QString &folder) {
                // A file inside one of the media folders counts as the program's own and goes with
                // the folder; it does not keep the folder as a file beside the database does.
                dbtest::writeFile(folder + QStringLiteral("/Sounds/S0000001.wav"), "RIFF");
            },
            false, {}, {} },
        { "what the author put there keeps the folder",
            [](const QString &folder) {
                // Removal is selective here: the database and the media folders go, while the
                // stray file and the folder that the program does not know stay.
                dbtest::writeFile(folder + QStringLiteral("/notes.txt"), "δικά μου");
                QDir(folder).mkpath(QStringLiteral("Extra"));
            },
            true, { "Extra", "notes.txt" }, {} },
        { "another database, its extension in capitals",
            [](const QString &folder) { dbtest::writeFile(folder + QStringLiteral("/OTHER.SQLITE"), "x"); },
            true,
            { "Actions", "OTHER.SQLITE", "Photos", "Pictures", "Piges", "Sounds", "Videos",
                "ormelina2.sqlite" },
            QStringLiteral("Υπάρχει και άλλη βάση στο φάκελο.\nΘα πρέπει να διαγράψετε μόνος/η τα αρχεία\n"
                           "που δεν χρειάζεστε") },
        { "the database file renamed and registered again: the new name is another database",
            [](const QString &folder) {
                // The catalogue still names `ormelina2.sqlite`, which is gone. The renamed file
                // therefore counts as another database in the folder, and its picture must not be
                // deleted along with the stale entry.
                QFile::rename(folder + QStringLiteral("/ormelina2.sqlite"),
                    folder + QStringLiteral("/ormelina7.sqlite"));
                dbtest::writeFile(folder + QStringLiteral("/Photos/P0000001.jpg"), "its picture");
            },
            true, { "Actions", "Photos", "Pictures", "Piges", "Sounds", "Videos", "ormelina7.sqlite" },
            QStringLiteral("Υπάρχει και άλλη βάση στο φάκελο.\nΘα πρέπει να διαγράψετε μόνος/η τα αρχεία\n"
                           "που δεν χρειάζεστε") },
        { "a folder deleted already", [](const QString &folder) { QDir(folder).removeRecursively(); }, false,
            {}, QStringLiteral("Ο φάκελος της βάσης δεν υπάρχει ή έχει ήδη διαγραφεί") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        create(QStringLiteral("Η βάση μου"));
        const QString folder = authoringFolder() + QStringLiteral("/Η βάση μου");
        c.arrange(folder);
        clearMessages();
        remove(&frmDeleteDB::chkDeleteAllFiles, true);
        ASSERT_GE(messageTexts().size(), 1); // the confirmation
        // The first message is the confirmation itself, so the outcome is read from the second one
        // on.
        EXPECT_EQ(messageTexts().mid(1), c.message.isEmpty() ? QStringList() : QStringList { c.message });
        EXPECT_EQ(QFileInfo(folder).isDir(), c.folderRemains);
        if (c.folderRemains) {
            EXPECT_EQ(entries(folder), c.remaining);
        }
        EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
        EXPECT_EQ(catalogue().size(), 1) << "the entry leaves the catalogue in every case";
        // What a case left behind is cleared away, because creating the same database in the next
        // round would otherwise stop at the existing folder.
        QDir(folder).removeRecursively();
    }
}

// The presentation viewer (another program) has the database open: its file and every picture
// stay, and its later saves reach the file.
TEST_F(CreateRemoveTest, ADatabaseOpenInAnotherProgramKeepsEveryFile)
{
    create(QStringLiteral("Η βάση μου"));
    const QString folder = authoringFolder() + QStringLiteral("/Η βάση μου");
    const QString database = folder + QStringLiteral("/ormelina2.sqlite");
    dbtest::writeFile(folder + QStringLiteral("/Pictures/P0000001.png"), "png");
    // The viewer is a real second process, so the database is held open from outside this program.
    // Its exit code tells where it failed: 1 when it could not open the file, 2 when the insert
    // failed, and 0 when all went well.
    testenv::ForkedChild viewer([&database](testenv::ForkedChild &self) {
        auto connection = platform::Database::open(database, platform::OpenMode::Shared);
        if (!connection)
            return 1;
        self.tellParent('O');
        self.waitForParent();
        return connection->execute(QStringLiteral("INSERT INTO Themes (Theme) VALUES ('Μετά')")) ? 2 : 0;
    });
    // The removal may start only after the child has reported its open connection; without this
    // wait the file could be deleted before it was in use.
    ASSERT_EQ(viewer.waitForChild(), 'O');
    const QStringList before = entries(folder);
    clearMessages();
    remove(&frmDeleteDB::chkDeleteAllFiles, true);
    EXPECT_EQ(messageTexts().mid(1),
        QStringList { QStringLiteral("Η βάση «") + database
            + QStringLiteral("» είναι ανοιχτή σε άλλο πρόγραμμα, γι' αυτό δεν διαγράφηκε κανένα αρχείο.\n"
                             "Θα πρέπει να διαγράψετε μόνος/η τα αρχεία\nπου δεν χρειάζεστε") });
    EXPECT_EQ(platform::MessageService::shown().back().icon, MessageIcon::Information);
    // An open database protects the whole folder, not just its own file: the media it refers to
    // must also stay, as the other program may still show them.
    EXPECT_EQ(entries(folder), before);
    EXPECT_EQ(dbtest::readFile(folder + QStringLiteral("/Pictures/P0000001.png")), "png");
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" })
        << "the entry leaves the catalogue as in every case";

    // The child saves only now, after the removal was tried, so the insert tests the state that
    // the removal left behind.
    viewer.tellChild('S');
    const testenv::ForkedChild::End end = viewer.wait();
    EXPECT_TRUE(end.exited && end.code == 0) << end.code;
    // The child's success alone would not prove enough, since on Unix a process can go on writing
    // to a deleted file. Opening the database again by its path shows that the row reached the
    // file that is still in the folder.
    auto reopened = platform::Database::open(database, platform::OpenMode::ReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(
        dbtest::scalar(*reopened, QStringLiteral("SELECT count(*) FROM Themes WHERE Theme = 'Μετά'")), 1);
}

TEST_F(CreateRemoveTest, AFolderTheProgramDidNotMakeIsNeverDeleted)
{
    // The folder lies outside the authoring folder. Its database has a name like the program's own
    // and is catalogued like any other, so the name alone must not be enough to allow the
    // deletion.
    const QString outside = testenv::freshDir(QStringLiteral("outside"));
    const QString path = contenttest::createContentDatabase(outside, QStringLiteral("ormelina5.sqlite"));
    RegAccess().WriteDB(QStringLiteral("Έξω"), path);
    select(QStringLiteral("Έξω"));
    remove(&frmDeleteDB::chkDeleteAllFiles, true);
    EXPECT_EQ(messageTexts().last(),
        QStringLiteral("Ο φάκελος της βάσης δεν δημιουργήθηκε από το πρόγραμμα.\n"
                       "Θα πρέπει να διαγράψετε μόνος/η τα αρχεία\nπου δεν χρειάζεστε"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The entry still leaves the list although the files are kept: the refusal concerns the folder
    // only.
    EXPECT_EQ(listTexts(), QStringList { "Αρχαϊκή Βάση" });
}

TEST_F(CreateRemoveTest, ACatalogueThatCannotBeChangedKeepsTheEntryListed)
{
    create(QStringLiteral("Η βάση μου"));
    // The registry breaks after the creation has been catalogued, so it is the removal of the
    // entry that fails.
    breakRegistry();
    clearMessages();
    remove(&frmDeleteDB::chkDeleteAllFiles, true);
    // The two messages are the confirmation and then the failure; nothing may be said about files.
    ASSERT_EQ(messageTexts().size(), 2);
    EXPECT_TRUE(messageTexts().last().startsWith(
        QStringLiteral("Η βάση δεν αφαιρέθηκε από τον κατάλογο των βάσεων δεδομένων:\n")));
    EXPECT_EQ(listTexts(), (QStringList { "Αρχαϊκή Βάση", "Η βάση μου" }));
    // Deleting the files while the entry stays would leave the catalogue pointing at nothing, so a
    // failed catalogue change must leave the database in place as well.
    EXPECT_TRUE(QFileInfo::exists(authoringFolder() + QStringLiteral("/Η βάση μου/ormelina2.sqlite")));
}

} // namespace
