/*
 * Checks the dialog service by three routes. With a recorder alive, requests are recorded and
 * answered in order from scripted lists, and a request that finds its list used up counts as a
 * cancel. Without one the real Qt dialog opens and blocks its caller, so each test queues a timer
 * before the call; it fires inside the dialog's event loop, inspects the dialog and closes it. The
 * last tests hold a database open in write-ahead-log mode and check, through a witness outside the
 * engine's connection, that listing its folder or choosing it as a print target leaves its log
 * alone.
 */
#include "platform/ui/dialog_service.h"
#include "platform/ui/greek_interface.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/ui/message_service.h"
#include "tests/support/content_test_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/file_dialog_listing.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

// The filter text is read as pairs divided by bars, a description and then its patterns, and each
// usable pair gives one entry with the patterns joined by blanks in brackets. An empty description
// borrows the pattern, so "|*.x" becomes "*.x (*.x)". A pair with no real pattern is dropped
// without shifting the others: "Empty|;|Bitmaps|*.bmp" splits into four parts, and only the second
// pair comes out.
TEST(DialogService, TurnsTheProgramsFiltersIntoQtFilters)
{
    const struct
    {
        QString filter;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("Εικόνες (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"),
            { QStringLiteral("Εικόνες (*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)") } },
        // The description is a pattern in capitals, the pattern itself mixed case.
        { QStringLiteral("*.RTF|*.Rtf|*.TXT|*.Txt"),
            { QStringLiteral("*.RTF (*.Rtf)"), QStringLiteral("*.TXT (*.Txt)") } },
        // Blanks around the separators do not reach the descriptions or the patterns.
        { QStringLiteral("Bitmap Files (*.bmp) |*.bmp| JPEG Files (*.jpg)|*.jpg| GIF files (*.gif)|*.gif"),
            { QStringLiteral("Bitmap Files (*.bmp) (*.bmp)"), QStringLiteral("JPEG Files (*.jpg) (*.jpg)"),
                QStringLiteral("GIF files (*.gif) (*.gif)") } },
        { QStringLiteral("Word documents (*.doc) |*.doc"),
            { QStringLiteral("Word documents (*.doc) (*.doc)") } },
        { QStringLiteral("|*.x"), { QStringLiteral("*.x (*.x)") } },
        { QString(), {} },
        { QStringLiteral("a description without a pattern"), {} },
        { QStringLiteral("Empty|;|Bitmaps|*.bmp"), { QStringLiteral("Bitmaps (*.bmp)") } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DialogService::nameFilters(c.filter), c.expected) << c.filter.toStdString();
}

// The extension may be given with or without its dot, and "notes" gets ".rtf" either way. An
// extension already there wins even when it is a different one, and its case is kept. A name that
// ends in a dot counts as having none, and the dot is not doubled: "picture." with ".bmp" gives
// "picture.bmp".
TEST(DialogService, AddsTheDefaultExtensionOnlyToANameWithoutOne)
{
    const struct
    {
        QString path;
        QString extension;
        QString expected;
    } cases[] = {
        { QStringLiteral("/home/m/Σημειωματάριο"), QStringLiteral(".rtf"),
            QStringLiteral("/home/m/Σημειωματάριο.rtf") },
        { QStringLiteral("/home/m/notes"), QStringLiteral("rtf"), QStringLiteral("/home/m/notes.rtf") },
        { QStringLiteral("/home/m/notes.RTF"), QStringLiteral(".rtf"), QStringLiteral("/home/m/notes.RTF") },
        { QStringLiteral("/home/m/picture.jpg"), QStringLiteral(".bmp"),
            QStringLiteral("/home/m/picture.jpg") },
        // A dot in a folder name is not an extension of the file.
        { QStringLiteral("/home/m.v/picture"), QStringLiteral(".bmp"),
            QStringLiteral("/home/m.v/picture.bmp") },
        { QStringLiteral("/home/m/picture."), QStringLiteral(".bmp"), QStringLiteral("/home/m/picture.bmp") },
        { QStringLiteral("/home/m/notes"), QString(), QStringLiteral("/home/m/notes") },
        // A cancel stays a cancel.
        { QString(), QStringLiteral(".rtf"), QString() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DialogService::withDefaultExtension(c.path, c.extension), c.expected)
            << c.path.toStdString();
}

TEST(DialogService, AnswersFileDialogsFromTheScriptAndRecordsTheRequests)
{
    ScopedDialogRecorder recorder;
    // One list serves saving and opening alike, and answers are taken in the order of the calls,
    // whatever their kind. The first answer has no extension, so that the save below also shows a
    // scripted name getting the request's default extension.
    DialogService::scriptFileNames({ QStringLiteral("/tmp/a/Σημειωματάριο"), QString() });

    FileDialogRequest save;
    save.title = QStringLiteral("Σώσιμο κειμένου ...");
    save.filter = QStringLiteral("Rich Text Format files (*.rtf) |*.rtf");
    save.defaultExtension = QStringLiteral(".rtf");
    save.fileName = QStringLiteral("/opt/ormelina/Σημειωματάριο");
    save.overwritePrompt = true;
    EXPECT_EQ(DialogService::saveFile(save), QStringLiteral("/tmp/a/Σημειωματάριο.rtf"));

    FileDialogRequest open;
    open.title = QStringLiteral("Άνοιγμα κειμένου ...");
    open.fileMustExist = true;
    EXPECT_EQ(DialogService::openFile(open), QString()) << "a scripted cancel";
    EXPECT_EQ(DialogService::openFile(open), QString()) << "nothing scripted is a cancel";

    // Every call leaves a request, cancelled or not, so three calls against two scripted answers
    // give three entries. The file name is recorded as it was asked for, not as it was answered.
    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, FileDialogKind::Save);
    EXPECT_EQ(asked[0].title, QStringLiteral("Σώσιμο κειμένου ..."));
    EXPECT_EQ(asked[0].fileName, QStringLiteral("/opt/ormelina/Σημειωματάριο"));
    EXPECT_TRUE(asked[0].overwritePrompt);
    EXPECT_EQ(asked[1].kind, FileDialogKind::Open);
    EXPECT_TRUE(asked[1].fileMustExist);
}

TEST(DialogService, DialogsForTheUsersFilesStartInTheDocumentsFolderMadeIfMissing)
{
    const struct
    {
        const char *what;
        QString documentsName;
    } cases[] = {
        { "a home without Documents", QString() },
        { "a Greek desktop's folder", QStringLiteral("Έγγραφα") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The home must be in place before the first dialog is asked for, because the start folder
        // is worked out from it at that moment.
        testenv::ScopedHome home(c.documentsName);
        // The folder has to be missing at this point, otherwise the check below that it is a
        // directory would not show that asking for a dialog made it.
        ASSERT_FALSE(QFileInfo::exists(home.documents()));
        ScopedDialogRecorder recorder;
        FileDialogRequest save;
        // A bare name carries no folder, so it does not replace the documents folder as the start,
        // and it reaches the dialog without a path put in front of it.
        save.fileName = QStringLiteral("Σημειωματάριο");
        DialogService::saveFile(save);
        DialogService::openFile(FileDialogRequest {});
        ASSERT_EQ(DialogService::fileRequests().size(), 2u);
        for (const FileDialogRequest &asked : DialogService::fileRequests())
            EXPECT_EQ(asked.initialFolder, home.documents());
        EXPECT_TRUE(QFileInfo(home.documents()).isDir());
        EXPECT_EQ(DialogService::fileRequests()[0].fileName, QStringLiteral("Σημειωματάριο"));
    }
}

TEST(DialogService, AHomeWhereNoDocumentsFolderCanBeMadeIsTheStart)
{
    // A read-only mount stops the folder from being made even when the tests run as root, whom
    // permission bits would not hold back. Where such a mount cannot be had, the test is skipped.
    testenv::ScopedTmpfs readOnly(QStringLiteral("home"));
    SKIP_WITHOUT_TMPFS(readOnly);
    ASSERT_TRUE(readOnly.remountReadOnly());
    testenv::ScopedHome home(QString(), readOnly.path());
    ScopedDialogRecorder recorder;
    DialogService::openFile(FileDialogRequest {});
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests().front().initialFolder, readOnly.path());
}

TEST(DialogService, AFolderChosenInThisRunIsWhereTheNextDialogStarts)
{
    testenv::ScopedHome home;
    ScopedDialogRecorder recorder;
    const QString chosen = testenv::freshDir(QStringLiteral("chosen"));
    const QString own = testenv::freshDir(QStringLiteral("own"));
    // Two answers for five calls. The first call is cancelled and must not change the start
    // folder; the second chooses a file in the chosen folder, which the third call then starts
    // from. The last three calls find nothing scripted and are cancels, so they cannot move the
    // start folder again.
    DialogService::scriptFileNames({ QString(), chosen + QStringLiteral("/σχέδιο.bmp") });

    DialogService::openFile(FileDialogRequest {}); // cancelled: nothing chosen
    DialogService::saveFile(FileDialogRequest {});
    DialogService::openFile(FileDialogRequest {});
    FileDialogRequest withFolder;
    withFolder.initialFolder = own;
    DialogService::openFile(withFolder);
    // A proposed name with a path already says where to start. The request's folder is therefore
    // left empty instead of being filled with the folder chosen earlier, which would compete with
    // the path.
    FileDialogRequest withPath;
    withPath.fileName = own + QStringLiteral("/Σημειωματάριο");
    DialogService::saveFile(withPath);

    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].initialFolder, home.documents());
    EXPECT_EQ(asked[1].initialFolder, home.documents());
    EXPECT_EQ(asked[2].initialFolder, chosen);
    EXPECT_EQ(asked[3].initialFolder, own) << "a folder of the request's own stays";
    EXPECT_TRUE(asked[4].initialFolder.isEmpty()) << "the proposed path's folder is the start";
    EXPECT_EQ(asked[4].fileName, own + QStringLiteral("/Σημειωματάριο"));

    // A new recording starts over.
    ScopedDialogRecorder again;
    DialogService::openFile(FileDialogRequest {});
    EXPECT_EQ(DialogService::fileRequests().front().initialFolder, home.documents());
}

TEST(DialogService, ScriptedPrintGivesAPdfPrinterWithTheCopies)
{
    ScopedDialogRecorder recorder;
    const QString pdf = testenv::freshDir(QStringLiteral("print")) + QStringLiteral("/out.pdf");
    // Each answer holds the output file and the number of copies; the empty optional stands for a
    // cancel. The list is used up after three calls, and the fourth shows what follows.
    DialogService::scriptPrints({ PrintAnswer { pdf, 3 }, PrintAnswer { pdf, 2 }, std::nullopt });

    PrintRequest byProgram;
    byProgram.title = QStringLiteral("Εκτύπωση κειμένου ως ...");
    byProgram.allowSelection = true;
    // With this set, the caller repeats the job itself, so the count comes back only in the
    // choice. If the printer held 3 as well, a caller looping 3 times would get 9 copies.
    byProgram.programPrintsCopies = true;
    PrintChoice first = DialogService::print(byProgram);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.copies, 3);
    // The program prints each copy as a job of its own; the printer must not repeat them.
    EXPECT_EQ(first.printer->copyCount(), 1);
    EXPECT_EQ(first.printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(first.printer->outputFileName(), pdf);

    // Without the flag the printer does the repeating, so the same number stands both in the
    // choice and on the printer.
    PrintRequest byPrinter;
    byPrinter.hidePrintToFile = true;
    PrintChoice second = DialogService::print(byPrinter);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.copies, 2);
    EXPECT_EQ(second.printer->copyCount(), 2);

    EXPECT_FALSE(DialogService::print(byPrinter)) << "a scripted cancel";
    EXPECT_FALSE(DialogService::print(byPrinter)) << "nothing scripted is a cancel";

    ASSERT_EQ(DialogService::printRequests().size(), 4u);
    EXPECT_TRUE(DialogService::printRequests()[0].allowSelection);
    EXPECT_EQ(DialogService::printRequests()[0].title, QStringLiteral("Εκτύπωση κειμένου ως ..."));
    EXPECT_TRUE(DialogService::printRequests()[1].hidePrintToFile);
}

// No recorder is made here, so the toolkit's own dialog opens. The button is ticked only when a
// selection may be printed and the program asks for it; a request for the selection without leave
// to print one must leave it disabled or hidden, and unticked.
TEST(DialogService, ThePrintDialogOpensWithTheSelectionTickedWhenTheProgramAsks)
{
    const struct
    {
        bool allowSelection;
        bool selectionChosen;
        bool ticked;
    } cases[] = {
        { true, true, true }, { true, false, false }, { false, true, false }, // no selection to print
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowSelection << c.selectionChosen);
        PrintRequest request;
        request.allowSelection = c.allowSelection;
        request.selectionChosen = c.selectionChosen;
        request.allowPageRange = true;
        bool seen = false;
        bool enabled = false; // and shown
        bool ticked = false;
        // Queued before the call because print does not return while its dialog is open. The timer
        // runs in the dialog's event loop, and the captured locals are still alive then, since
        // this pass of the loop is waiting inside print.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The button is found by the object name the toolkit's dialog gives it, so this test
            // depends on the toolkit keeping that name.
            if (auto *selection = dialog->findChild<QRadioButton *>(QStringLiteral("printSelection"))) {
                seen = true;
                // isHidden tells whether the button itself was hidden, where isVisible would also
                // be false merely because a parent is not on the screen yet.
                enabled = selection->isEnabled() && !selection->isHidden();
                ticked = selection->isChecked();
            }
            dialog->reject();
        });
        EXPECT_FALSE(DialogService::print(request));
        // Checked before the other two, as those start out false: without this, a dialog whose
        // button was never found would pass the row that expects neither.
        ASSERT_TRUE(seen);
        EXPECT_EQ(enabled, c.allowSelection);
        EXPECT_EQ(ticked, c.ticked);
    }
}

TEST(DialogService, FontAndColourDialogsCancelWithNoResult)
{
    ScopedDialogRecorder recorder;
    QFont times(QStringLiteral("Times New Roman"), 12);
    times.setStrikeOut(true);
    // The two scripts mark a cancel differently: fonts use an empty optional, colours an invalid
    // QColor. The strike-out set above shows that the whole font comes back, and not just its
    // family and size.
    DialogService::scriptFonts({ FontChoice { times, Qt::red }, std::nullopt });
    DialogService::scriptColors({ QColor(Qt::blue), QColor() });

    const auto font = DialogService::chooseFont(FontRequest {});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->font.family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(font->font.strikeOut());
    EXPECT_EQ(font->color, QColor(Qt::red));
    EXPECT_FALSE(DialogService::chooseFont(FontRequest {}));

    EXPECT_EQ(DialogService::chooseColor(ColorRequest {}), QColor(Qt::blue));
    EXPECT_FALSE(DialogService::chooseColor(ColorRequest {})) << "an invalid colour is a cancel";
    EXPECT_FALSE(DialogService::chooseColor(ColorRequest {})) << "nothing scripted is a cancel";
    EXPECT_EQ(DialogService::fontRequests().size(), 2u);
    EXPECT_EQ(DialogService::colorRequests().size(), 3u);
}

// CommonDialog keeps the last name, filter and font between uses and fills them into a later
// request that brings none of its own. Only a real choice replaces them. The second save therefore
// still proposes "/p/map.bmp", since the first save was cancelled, and "/p/copy.bmp" becomes the
// kept name only after that second save is answered.
TEST(CommonDialog, NextUseStartsFromWhatTheLastChoiceLeft)
{
    ScopedDialogRecorder recorder;
    CommonDialog dialog;
    DialogService::scriptFileNames(
        { QStringLiteral("/p/map.bmp"), QString(), QStringLiteral("/p/copy.bmp") });

    FileDialogRequest open;
    open.filter = QStringLiteral("Εικόνες (*.bmp)|*.bmp");
    EXPECT_EQ(dialog.showOpen(open), QStringLiteral("/p/map.bmp"));

    // No file name and no filter of its own: the dialog proposes the last choice and keeps its filter.
    FileDialogRequest saveAs;
    saveAs.defaultExtension = QStringLiteral(".bmp");
    EXPECT_EQ(dialog.showSave(saveAs), QString());
    EXPECT_EQ(dialog.fileName, QStringLiteral("/p/map.bmp")) << "a cancel leaves the name as it was";
    EXPECT_EQ(dialog.showSave(saveAs), QStringLiteral("/p/copy.bmp"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("/p/copy.bmp"));

    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].fileName, QStringLiteral("/p/map.bmp"));
    EXPECT_EQ(asked[1].filter, QStringLiteral("Εικόνες (*.bmp)|*.bmp"));
    EXPECT_EQ(asked[2].fileName, QStringLiteral("/p/map.bmp"));

    // The font dialog starts from its previous choice; a cancel keeps it.
    const QFont arial(QStringLiteral("Arial"), 10);
    DialogService::scriptFonts({ FontChoice { arial, Qt::green }, std::nullopt });
    ASSERT_TRUE(dialog.showFont(FontRequest {}));
    EXPECT_FALSE(dialog.showFont(FontRequest {}));
    ASSERT_EQ(DialogService::fontRequests().size(), 2u);
    // Nothing had been chosen before the first use, so no starting font was passed. The second
    // request carries both the family and the colour of the first answer, and its own cancel
    // leaves the font in place.
    EXPECT_FALSE(DialogService::fontRequests()[0].initialFont);
    ASSERT_TRUE(DialogService::fontRequests()[1].initialFont);
    EXPECT_EQ(DialogService::fontRequests()[1].initialFont->family(), QStringLiteral("Arial"));
    EXPECT_EQ(DialogService::fontRequests()[1].initialColor, QColor(Qt::green));
    EXPECT_EQ(dialog.font->family(), QStringLiteral("Arial"));
}

// The real dialog, answered as soon as it shows: filters, folder and default extension reach it.
TEST(DialogService, RealSaveDialogGetsTheRequestAndAddsTheExtension)
{
    const QString folder = testenv::freshDir(QStringLiteral("save-dialog"));
    FileDialogRequest save;
    save.title = QStringLiteral("Αποθήκευση εικόνας");
    save.filter = QStringLiteral("Εικόνες (*.bmp)|*.bmp|Όλα|*.*");
    // The index counts from 1, so 2 picks the second pair, the one for all files, and not a third
    // that does not exist.
    save.filterIndex = 2;
    save.initialFolder = folder;
    save.defaultExtension = QStringLiteral(".bmp");
    save.overwritePrompt = true;

    QStringList seenFilters;
    QString seenFolder;
    QString seenTitle;
    QString seenSelectedFilter;
    bool confirmsOverwrite = false;
    // The timer has to be queued first, because saveFile blocks until the dialog closes. What the
    // dialog shows is copied into locals here, as the dialog is out of reach once the call has
    // returned.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seenFilters = dialog->nameFilters();
        seenFolder = dialog->directory().absolutePath();
        seenTitle = dialog->windowTitle();
        seenSelectedFilter = dialog->selectedNameFilter();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Typed without an extension, and with the all-files filter selected, so the ".bmp"
        // expected below can come only from the request's default extension.
        dialog->selectFile(QStringLiteral("drawing"));
        // QFileDialog declares its accept as protected while QDialog's is public. The call through
        // the base pointer is virtual, so the file dialog's override still runs.
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own accept, as its button does
    });
    EXPECT_EQ(DialogService::saveFile(save), folder + QStringLiteral("/drawing.bmp"));
    EXPECT_EQ(seenFilters, DialogService::nameFilters(save.filter));
    // Only the description shows; the second entry is chosen first.
    EXPECT_EQ(seenSelectedFilter.toStdString(), "Όλα");
    EXPECT_EQ(seenFolder, folder);
    EXPECT_EQ(seenTitle, QStringLiteral("Αποθήκευση εικόνας"));
    EXPECT_TRUE(confirmsOverwrite);

    // The first timer was spent on the save dialog. The second dialog needs its own, or openFile
    // would wait for a user.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_EQ(DialogService::openFile(save), QString());
}

// The file list's columns show their Greek captions whole side by side in the list, the date's
// too, with no scroll bar across.
TEST(DialogService, TheFileListsColumnsFitTheirCaptions)
{
    startGreekInterface(QIcon());
    const QString folder = testenv::freshDir(QStringLiteral("columns-dialog"));
    QFile file(folder + QStringLiteral("/ormelina1.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sqlite");
    file.close();
    FileDialogRequest open;
    open.title = QStringLiteral("Επιλογή βάσης");
    open.filter = QStringLiteral("Βάσεις Δεδομένων (*.sqlite)|*.sqlite");
    open.initialFolder = folder;

    QStringList misfits;
    int columns = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // The detail view may be hidden, depending on the view the dialog opened in; it is shown
        // so that its header and viewport have real widths to measure.
        list->setVisible(true);
        QHeaderView *header = list->header();
        columns = header->count();
        int right = 0;
        for (int column = 0; column < header->count(); ++column) {
            const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
            // A caption needs its text width plus the header's margin on both sides: a text 60
            // wide with a margin of 4 needs a section of at least 68.
            const int needed = header->fontMetrics().horizontalAdvance(caption)
                + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            if (header->sectionSize(column) < needed)
                misfits << QStringLiteral("%1: %2 < %3")
                               .arg(caption)
                               .arg(header->sectionSize(column))
                               .arg(needed);
            // The furthest right end is kept rather than the last one, since a section's position
            // on the screen need not follow its column number.
            right = qMax(right, header->sectionViewportPosition(column) + header->sectionSize(column));
        }
        // A list whose columns end beyond its viewport gets a scroll bar across, so columns ending
        // at 640 in a viewport 600 wide are reported even when each caption fits its own section.
        if (right > list->viewport()->width())
            misfits << QStringLiteral("columns end at %1 in a list %2 wide")
                           .arg(right)
                           .arg(list->viewport()->width());
        dialog->reject();
    });
    EXPECT_EQ(DialogService::openFile(open), QString());
    // The count starts at 0, so this also catches the case where the timer never measured anything
    // and the list of misfits is empty for that reason.
    EXPECT_EQ(columns, 4);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString();
    stopGreekInterface();
    QApplication::setWindowIcon(QIcon());
}

// A content database made by our creation routine, switched to write-ahead logging and held open as
// the programs hold theirs, something read from it.
struct HeldDatabase
{
    // The order matters: the file is made, then switched to write-ahead logging, a mode SQLite
    // stores in the file itself, and only then opened for holding. The path is declared before the
    // connection because the constructor's body needs it ready.
    explicit HeldDatabase(const QString &folder)
        : path(contenttest::createContentDatabase(folder, QStringLiteral("ormelina1.sqlite")))
    {
        dbtest::switchToWal(path);
        database = Database::open(path, OpenMode::Shared);
        // SQLite opens a database lazily, so it is this first read that brings in the log and
        // takes the locks the tests are about. A result that tests true means the read failed; the
        // connection is then dropped, so that one check of the pointer covers both opening and
        // reading.
        if (database && database->execute(QStringLiteral("SELECT count(*) FROM Resources")))
            database.reset();
    }
    QString path;
    std::unique_ptr<Database> database;
};

// A file dialog lists the folder of a database held open in write-ahead-log mode, as one does after
// the user chose a file there once. Its list tells the files' types by their names: the engine's
// lock stays, and an outside SQLite program's open and close leaves the log in place, whether the
// filter lists the database or hides it.
TEST(DialogService, AFileDialogOnAnOpenDatabasesFolderKeepsTheEnginesLocks)
{
    // On POSIX systems a process that closes any descriptor of a file loses all its record locks
    // on that file. A dialog that opened the database to find out its type would thus drop the
    // engine's lock, and an outside SQLite program, taking itself for the last user, would fold
    // the log into the database and delete it on closing.
    const QString folder = testenv::freshDir(QStringLiteral("dialog-beside-database"));
    QFile picture(folder + QStringLiteral("/picture.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("BM");
    picture.close();
    const HeldDatabase held(folder);
    ASSERT_TRUE(held.database);
    const QString &path = held.path;

    const struct
    {
        const char *what;
        FileDialogKind kind;
        QString filter;
        QStringList listed;
    } cases[] = {
        { "open, the database hidden", FileDialogKind::Open, QStringLiteral("Εικόνες (*.bmp)|*.bmp"),
            { QStringLiteral("picture.bmp") } },
        { "save, the database hidden", FileDialogKind::Save, QStringLiteral("Εικόνες (*.bmp)|*.bmp"),
            { QStringLiteral("picture.bmp") } },
        { "open, the database listed", FileDialogKind::Open,
            QStringLiteral("Βάσεις Δεδομένων (*.sqlite)|*.sqlite"), { QStringLiteral("ormelina1.sqlite") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FileDialogRequest request;
        request.filter = c.filter;
        request.initialFolder = folder;
        QStringList listed;
        // Set up before the call, which blocks. It cancels the dialog only once the folder has
        // been listed, since a dialog closed earlier might not have touched the files yet.
        testdialogs::cancelOnceListed(folder, &listed);
        const QString chosen = c.kind == FileDialogKind::Open ? DialogService::openFile(request)
                                                              : DialogService::saveFile(request);
        EXPECT_EQ(chosen, QString());
        // Proves that the list was really filled and the filter applied; without it the lock check
        // below could pass on a dialog that never read the folder.
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
    }
}

// The print dialog completes the name of a file to print to from a list of the files of its folder,
// the home folder at first: with a database held open there, the list tells the files' types by
// their names, and the engine's lock and the log stay.
TEST(DialogService, ThePrintDialogBesideAnOpenDatabaseKeepsTheEnginesLocks)
{
    const QString home = testenv::freshDir(QStringLiteral("home-with-database"));
    const HeldDatabase held(home);
    ASSERT_TRUE(held.database);
    const QByteArray homeBefore = qgetenv("HOME");
    // The print dialog takes its first folder from the home, so the variable is changed only now,
    // with the database already made and held there, and is put back right after the call, before
    // any check can fail.
    qputenv("HOME", home.toUtf8());
    QStringList listed;
    testdialogs::cancelOnceListed(home, &listed);
    const PrintChoice choice = DialogService::print(PrintRequest {});
    qputenv("HOME", homeBefore);
    EXPECT_FALSE(choice);
    EXPECT_TRUE(listed.contains(QStringLiteral("ormelina1.sqlite"))) << qPrintable(listed.join(" | "));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(held.path).toStdString(), "");
}

namespace {

// The print dialog shown, its printer set to "print to file" with `file` in the field. Returns the
// dialog, or null when no print dialog is the active modal window.
QPrintDialog *printingToFile(const QString &file)
{
    auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return nullptr;
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!printers || !name)
        return nullptr;
    // The entry is chosen before the name is set, in the order a user would do it. With two
    // printers ahead of it the list has three entries, and the index is 2.
    printers->setCurrentIndex(printers->count() - 1); // "print to file (PDF)", the last entry
    name->setText(file);
    return dialog;
}

// Any message box the toolkit itself shows (it asks before replacing a file) is answered with No.
void answerToolkitQuestionsNo(QObject *context)
{
    // A repeating timer is needed because a question box blocks the click that raised it and can
    // come up at any moment. Every 10 milliseconds the active window is looked at, and anything
    // but a message box is left alone. The context owns the timer, so the polling ends when the
    // context is destroyed.
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::No);
    });
    timer->start(10);
}

} // namespace

// The print dialog's "..." with the name of a database held open in its file field: the toolkit's own
// save dialog is made on that name and lists its folder. It tells the files' types by their names from
// its making on, so the engine's locks stay and an outside SQLite program leaves the log.
TEST(DialogService, ThePrintDialogsFileDialogOnAnOpenDatabaseKeepsTheEnginesLocks)
{
    startGreekInterface(QIcon());
    const QString folder = testenv::freshDir(QStringLiteral("print-browse-database"));
    const HeldDatabase held(folder);
    ASSERT_TRUE(held.database);
    for (const QString &file : { held.path, held.path + QStringLiteral("-wal") }) {
        SCOPED_TRACE(file.toStdString());
        bool browsed = false;
        // Starts with a text that fails the check below, so a file dialog that never opened cannot
        // pass for one that kept the locks.
        QString witness = QStringLiteral("not run");
        QTimer::singleShot(0, [&] {
            QPrintDialog *dialog = printingToFile(file);
            ASSERT_NE(dialog, nullptr);
            auto *browse = dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
            ASSERT_NE(browse, nullptr);
            // Two dialogs are nested here, each with an event loop of its own. The inner timer is
            // queued before the click because the click does not return until the file dialog
            // closes. Its reject lets the click return, and the reject after that ends the print
            // dialog.
            QTimer::singleShot(0, [&] {
                auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(files, nullptr);
                browsed = true;
                // Asked while the file dialog is still open, and again after both dialogs are
                // gone, since the locks could be lost on opening the list as well as on closing
                // it.
                witness = dbtest::outsideClientLeavesLog(held.path);
                files->reject();
            });
            browse->click();
            dialog->reject();
        });
        EXPECT_FALSE(DialogService::print(PrintRequest {}));
        EXPECT_TRUE(browsed);
        EXPECT_EQ(witness.toStdString(), "");
        EXPECT_EQ(dbtest::outsideClientLeavesLog(held.path).toStdString(), "");
    }
    stopGreekInterface();
    QApplication::setWindowIcon(QIcon());
}

// "Print" with a database held open, one of its side files or a link to it as the file to print to
// is refused with the reason the readers give, before the toolkit opens the file to ask about
// replacing it: the engine's locks stay, nothing is written, and the dialog stays open for another
// name.
TEST(DialogService, ThePrintDialogRefusesToPrintIntoAnOpenDatabase)
{
    const QString folder = testenv::freshDir(QStringLiteral("print-into-database"));
    const HeldDatabase held(folder);
    ASSERT_TRUE(held.database);
    const QString hardLink = folder + QStringLiteral("/ormelina1 (αντίγραφο).pdf");
    const QString symbolicLink = folder + QStringLiteral("/εκτύπωση.pdf");
    // Both links have harmless names ending in .pdf, so they can be refused only by finding out
    // which file they lead to. The hard link is the harder case, as it is the same file under a
    // second name with no target to follow.
    ASSERT_EQ(::link(QFile::encodeName(held.path).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_TRUE(QFile::link(held.path, symbolicLink));
    // The bytes are fetched by the helper and not by a QFile in this test, whose closing would
    // itself release the engine's locks.
    const QByteArray before = dbtest::readOutside(held.path);

    ScopedMessageRecorder messages;
    for (const QString &file :
        { held.path, held.path + QStringLiteral("-wal"), held.path + QStringLiteral("-shm"),
            held.path + QStringLiteral("-journal"), hardLink, symbolicLink }) {
        SCOPED_TRACE(file.toStdString());
        // Cleared on each pass, so that a count of one below means one message for this very file.
        MessageService::clearShown();
        bool stayedOpen = false;
        QObject context;
        answerToolkitQuestionsNo(&context);
        QTimer::singleShot(0, [&] {
            QPrintDialog *dialog = printingToFile(file);
            ASSERT_NE(dialog, nullptr);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
            // Looked at straight after the click: had the dialog accepted the name, it would be
            // closed by now. The reject that follows is what ends the call, which is why print
            // returns no choice.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        EXPECT_FALSE(DialogService::print(PrintRequest {}));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_TRUE(MessageService::shown().front().text.contains(QFileInfo(file).fileName()))
            << qPrintable(MessageService::shown().front().text);
        EXPECT_TRUE(MessageService::shown().front().text.contains(reasonAfterColon(openDatabaseFileReason())))
            << qPrintable(MessageService::shown().front().text);
        // A database in write-ahead-log mode has no rollback journal, so this name is free at the
        // start, and the refusal must not leave a new file behind under it.
        EXPECT_FALSE(QFileInfo::exists(held.path + QStringLiteral("-journal")));
        EXPECT_EQ(dbtest::outsideClientLeavesLog(held.path).toStdString(), "");
    }
    EXPECT_EQ(dbtest::readOutside(held.path), before);

    // Another file of the same folder prints.
    const QString pdf = folder + QStringLiteral("/σημειώσεις.pdf");
    // The counterpart to the refusals, showing that the folder itself is not barred. The file does
    // not exist yet, so no question about replacing comes up, and OK closes the dialog without a
    // reject.
    QTimer::singleShot(0, [&] {
        QPrintDialog *dialog = printingToFile(pdf);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    const PrintChoice choice = DialogService::print(PrintRequest {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice.printer->outputFileName(), pdf);
    EXPECT_EQ(choice.printer->outputFormat(), QPrinter::PdfFormat);
}

// A scripted answer that names such a file is refused the same way, and the next answer is taken, as
// the dialog that stays open takes the user's next choice.
TEST(DialogService, AScriptedPrintIntoAnOpenDatabaseIsRefused)
{
    const QString folder = testenv::freshDir(QStringLiteral("scripted-print-into-database"));
    const HeldDatabase held(folder);
    ASSERT_TRUE(held.database);
    ScopedDialogRecorder dialogs;
    ScopedMessageRecorder messages;
    const QString pdf = folder + QStringLiteral("/out.pdf");
    // Four answers serve two calls. The first call is refused the log, which gives message one,
    // and goes on to the PDF, which it accepts. The second is refused the database, which gives
    // message two, and then meets the cancel.
    DialogService::scriptPrints({ PrintAnswer { held.path + QStringLiteral("-wal") }, PrintAnswer { pdf },
        PrintAnswer { held.path }, std::nullopt });
    const PrintChoice chosen = DialogService::print(PrintRequest {});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen.printer->outputFileName(), pdf);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_FALSE(DialogService::print(PrintRequest {}));
    ASSERT_EQ(MessageService::shown().size(), 2u);
    EXPECT_TRUE(MessageService::shown().back().text.contains(reasonAfterColon(openDatabaseFileReason())));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(held.path).toStdString(), "");
}
