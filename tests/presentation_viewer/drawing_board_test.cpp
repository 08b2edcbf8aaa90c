// The presentation viewer's drawing board: its tools without a stamp, the question before its own
// commands and on closing a changed picture, map boards that keep no original or undo picture,
// its dialogs' filters, pickers preset by colour, the tick of "Χώρος σχεδίασης", and the file it
// forgets.

#include "platform/database/database.h"
#include "platform/ui/dialog_service.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/file_dialog_listing.h"
#include "tests/support/photos.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/wal_witness.h"
#include "tests/viewer/tools/board_drawing.h"
#include "tests/viewer/tools/drawing_test_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/tools/drawing_surface_widget.h"
#include "viewer/tools/picker_colors.h"
#include "viewer/tools/picker_paste_picture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

namespace prtest {
namespace {

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;
using presentation::MDIForm1;
using presentation::modGlobal;

// Compared whole with the recorded message texts, so the CR LF between its two lines is part of
// what the board must show.
const QString kQuestion = QStringLiteral("Θέλετε να αποθηκεύσετε την εικόνα\r\nπριν συνεχίσετε");

// Each test scripts its answers and file names first, then clicks, then reads what was recorded: a
// click runs the whole command, questions and dialogs included, before it returns. Recorded
// messages and file requests pile up until they are cleared, so a test that counts them or reads
// entry [0] clears them just before the step it checks.
class PresentationBoardTest : public PresentationTest
{
protected:
    // Recording begins last, and from then on file dialogs are answered from the script and kept
    // as requests instead of being opened on the screen.
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
        DialogService::startRecording();
    }
    // A board with a changed picture asks before it closes, so the answers must be queued before
    // the base class takes the windows down; No lets a board close without saving.
    void TearDown() override
    {
        // Whatever is left on the boards is dropped.
        MessageService::scriptAnswers(std::vector<MessageAnswer>(8, MessageAnswer::No));
        DialogService::stopRecording();
        PresentationTest::TearDown();
    }

    MDIForm1 &activity() { return MDIForm1::instance(); }
    // The one shared board, opened by the "drawing" button. The reference can be taken before the
    // board is loaded and still serves after it is unloaded and loaded again, which the reload
    // case below depends on.
    presentation::frmDrawing &standing() { return platform::Form::shared<presentation::frmDrawing>(); }

    // A map resource of the activity (of one colour, or the picture given), opened from its button;
    // the board it opened.
    presentation::frmDrawing *openMap(const QSize &size = QSize(120, 90), const QImage &picture = QImage())
    {
        // A null picture means a plain dark blue one of the given size. When a picture is passed,
        // it is saved as it is and the size is not used.
        if (picture.isNull())
            writePicture(QStringLiteral("Pictures"), QStringLiteral("map.png"), size, Qt::darkBlue);
        else
            EXPECT_TRUE(picture.save(contentFolder + QStringLiteral("/Pictures/map.png"), "PNG"));
        link(1, addResource({ kMapResource, QStringLiteral("Η Κορινθία"), {}, QStringLiteral("map.png") }));
        MDIForm1 &window = openActivity(1, 1);
        if (window.ResourceButtons().isEmpty())
            return nullptr;
        // The lookup goes by the form's name, which the standing board shares, so a map has to be
        // opened while the standing board is not loaded. The result is null when no board came up.
        window.ResourceButtons().first()->openViewer();
        return qobject_cast<presentation::frmDrawing *>(
            platform::Form::findLoaded(QStringLiteral("frmDrawing")));
    }

    QString path(const QString &name) const { return contentFolder + QLatin1Char('/') + name; }
    // The texts in the order shown since the last clear. Error messages are listed here as well as
    // questions, which the failure test uses.
    QStringList questions() const
    {
        QStringList asked;
        for (const platform::Message &message : MessageService::shown())
            asked << message.text;
        return asked;
    }
    // The smallest stroke that counts as a change: press at (5, 5), release at (6, 6), with no
    // move between. On an empty board it also creates a picture, and it leaves the Pen as the
    // current tool.
    static void draw(frmDrawing &board)
    {
        board.ToolClick(QStringLiteral("Pen"));
        QTest::mousePress(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    }
};

TEST_F(PresentationBoardTest, TheToolsAreTheMainBoardsWithoutAStamp)
{
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    ASSERT_TRUE(board.isVisible());

    // The whole list is compared, so order matters too, and an extra action on the toolbar, even a
    // separator, would make the test fail.
    QStringList keys;
    for (QAction *action : board.tlbTools()->actions())
        keys << action->objectName();
    EXPECT_EQ(keys,
        QStringList({ "Arrow", "Pen", "Line", "Ellipse", "Rectangle", "FilledEllipse", "FilledRectangle",
            "FloodFill", "Text" }));

    // Each row gives the tool number and which property buttons it enables; the fill column stands
    // for both FillColor and FillStyle. Text, for example, enables BorderColor alone, because that
    // colour also serves the lettering. Arrow comes last, so BorderColor, enabled by Text just
    // before it, must be seen to go off again.
    const struct
    {
        const char *key;
        int tool;
        bool width, lineColour, fill;
    } cases[] = {
        { "Pen", 1, true, true, false },
        { "Line", 2, true, true, false },
        { "Rectangle", 3, true, true, false },
        { "FilledRectangle", 4, true, true, true },
        { "Ellipse", 5, true, true, false },
        { "FilledEllipse", 6, true, true, true },
        { "FloodFill", 8, false, false, true },
        { "Text", 9, false, true, false },
        { "Arrow", 0, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        board.ToolClick(QString::fromLatin1(c.key));
        EXPECT_EQ(board.CurrentTool(), c.tool);
        EXPECT_EQ(board.generalButton(QStringLiteral("BorderWidth"))->isEnabled(), c.width);
        EXPECT_EQ(board.generalButton(QStringLiteral("BorderColor"))->isEnabled(), c.lineColour);
        EXPECT_EQ(board.generalButton(QStringLiteral("FillColor"))->isEnabled(), c.fill);
        EXPECT_EQ(board.generalButton(QStringLiteral("FillStyle"))->isEnabled(), c.fill);
    }

    // A shape chosen in the shape picker changes neither the tool nor the picture.
    board.ToolClick(QStringLiteral("Line"));
    // Line is tool 2, so CurrentTool must still be 2 after the click in the picker. The board has
    // not been drawn on in this test, so a shape placed by mistake would show up as an image.
    board.ButtonClick(QStringLiteral("Shape"));
    ASSERT_NE(board.vFormPastePicture(), nullptr);
    QTest::mousePress(board.vFormPastePicture(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 45));
    QTest::mouseRelease(board.vFormPastePicture(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 45));
    EXPECT_EQ(board.CurrentTool(), 2);
    EXPECT_TRUE(board.engine().stampPicture().isEmpty());
    EXPECT_FALSE(board.engine().picture().hasImage());
}

TEST_F(PresentationBoardTest, AnUntouchedMapClosesAtOnceWhileItsOwnCommandsAskAndCancelKeepsIt)
{
    presentation::frmDrawing *board = openMap();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->picture().hasImage());
    // Gives Paste something to put on the board; with an empty clipboard the unchanged picture
    // would prove little.
    QGuiApplication::clipboard()->setImage(drawingtest::filled(20, 20, Qt::red));

    // These four commands ask about whatever picture is on the board, changed or not, while the
    // close box further down asks only about a changed one.
    for (const char *key : { "Exit", "New", "Open", "Paste" }) {
        SCOPED_TRACE(key);
        MessageService::clearShown();
        MessageService::scriptAnswers({ MessageAnswer::Cancel });
        // Keeps a hold on the same picture object. The check below compares identity and not
        // pixels, so it would also notice the map being loaded again with equal contents.
        const Picture before = board->picture();
        board->ButtonClick(QString::fromLatin1(key));
        EXPECT_EQ(questions(), QStringList { kQuestion });
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown()[0].title, QStringLiteral("Αποθήκευση"));
        EXPECT_TRUE(board->isLoaded());
        EXPECT_TRUE(board->picture().isSameObject(before));
        // Matters for Open: the question comes before the file dialog, so after Cancel no dialog
        // may have been asked for.
        EXPECT_TRUE(DialogService::fileRequests().empty());
    }

    // The close box asks nothing of an untouched map.
    MessageService::clearShown();
    EXPECT_TRUE(board->unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(MessageService::shown().empty());

    // An empty board's Exit closes at once.
    presentation::frmDrawing &empty = standing();
    activity().ButtonClick(QStringLiteral("drawing"));
    empty.ButtonClick(QStringLiteral("Exit"));
    EXPECT_FALSE(empty.isLoaded());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(PresentationBoardTest, AChangedPictureAsksBeforeItsWindowClosesAndExitAsksOnce)
{
    presentation::frmDrawing *board = openMap();
    ASSERT_NE(board, nullptr);
    draw(*board);

    // The close box, and the closing of the activity window, ask; Cancel keeps both open.
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    // A refused unload returns false and leaves the form loaded.
    EXPECT_FALSE(board->unload(platform::UnloadMode::UserClosing));
    EXPECT_EQ(questions(), QStringList { kQuestion });
    MessageService::clearShown();
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    // The activity window closes its boards with it, so the board's Cancel has to travel back and
    // stop the outer window too. One question is expected, not one for each window.
    EXPECT_FALSE(activity().unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(activity().isLoaded());
    EXPECT_TRUE(board->isLoaded());
    EXPECT_EQ(questions().size(), 1);

    // Yes goes on only when the picture was saved: a cancelled dialog keeps the board open.
    MessageService::clearShown();
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    // An empty name stands for a file dialog that was cancelled. Yes followed by no file counts as
    // not saved, so Exit must stop there.
    DialogService::scriptFileNames({ QString() });
    board->ButtonClick(QStringLiteral("Exit"));
    EXPECT_TRUE(board->isLoaded());
    EXPECT_EQ(questions().size(), 1);

    // Saved, the picture no longer counts as changed for the close; Exit still asks, once.
    MessageService::clearShown();
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    DialogService::scriptFileNames({ path(QStringLiteral("saved.bmp")) });
    // Exit asks, Yes saves to the chosen file, and the save clears the changed mark. The unload
    // that follows therefore finds nothing to ask about, which keeps the count at 1.
    board->ButtonClick(QStringLiteral("Exit"));
    EXPECT_FALSE(board->isLoaded());
    EXPECT_EQ(questions().size(), 1);
    // 120 by 90 is openMap's default size, so the file holds the whole map and not just the part
    // drawn on.
    EXPECT_EQ(QImageReader(path(QStringLiteral("saved.bmp"))).size(), QSize(120, 90));
}

// Ending the program, or leaving the activity, with a changed map asks once about that map: the
// icon window that closes its map on the way asks nothing more.
TEST_F(PresentationBoardTest, EndingWithAChangedMapAsksOnce)
{
    // "exit" ends the program unless cancelled, while "first" leaves the activity without ending
    // it. So "first" with No closes both windows but adds nothing to the count of ends.
    const struct
    {
        const char *button;
        MessageAnswer answer;
        bool ends;
    } cases[] = {
        { "exit", MessageAnswer::Cancel, false },
        { "exit", MessageAnswer::No, true },
        { "first", MessageAnswer::No, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.answer == MessageAnswer::No ? " No" : " Cancel"));
        presentation::frmDrawing *board = openMap();
        ASSERT_NE(board, nullptr);
        draw(*board);
        MessageService::clearShown();
        // The counter runs on through the whole test, so each round looks at the difference: 1 for
        // "exit" with No, 0 for the other two.
        const int endsBefore = ends.calls();
        MessageService::scriptAnswers({ c.answer });
        activity().ButtonClick(QString::fromLatin1(c.button));
        EXPECT_EQ(questions(), QStringList { kQuestion });
        EXPECT_EQ(ends.calls() - endsBefore, c.ends ? 1 : 0);
        const bool kept = c.answer == MessageAnswer::Cancel;
        EXPECT_EQ(activity().isLoaded(), kept);
        EXPECT_EQ(platform::Form::findLoaded(QStringLiteral("frmDrawing")) != nullptr, kept);
        // After Cancel both windows are still loaded with a changed map. They are closed here with
        // No, so that the next round's openMap starts with no board loaded.
        if (kept) {
            MessageService::scriptAnswers({ MessageAnswer::No });
            EXPECT_TRUE(activity().unload(platform::UnloadMode::Code));
        }
        MessageService::clearShown();
    }
}

TEST_F(PresentationBoardTest, OnAMapBoardPictureAndUndoHaveNothingToGoBackTo)
{
    presentation::frmDrawing *board = openMap();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Η Κορινθία"));
    const Picture map = board->picture();
    // A map reaches the board without filling these two pictures, and the results of Undo and
    // Picture below follow from their being empty.
    EXPECT_TRUE(board->OriginalPicture().isEmpty());
    EXPECT_TRUE(board->BackupPicture().isEmpty());

    // Undo before any drawing empties the surface; a second Undo brings the map back.
    board->ButtonClick(QStringLiteral("Undo"));
    EXPECT_FALSE(board->picture().hasImage());
    board->ButtonClick(QStringLiteral("Undo"));
    EXPECT_TRUE(board->picture().isSameObject(map));

    // "Picture" empties the surface of a board that nothing was opened or pasted on.
    board->ButtonClick(QStringLiteral("Picture"));
    EXPECT_FALSE(board->picture().hasImage());

    // After an Open it puts the opened file's picture back.
    const QImage opened = drawingtest::filled(30, 20, Qt::green);
    ASSERT_TRUE(opened.save(path(QStringLiteral("opened.bmp")), "BMP"));
    DialogService::scriptFileNames({ path(QStringLiteral("opened.bmp")) });
    // No answer is scripted, because the surface was just emptied and Open has no picture to ask
    // about.
    board->ButtonClick(QStringLiteral("Open"));
    ASSERT_EQ(board->picture().image().size(), QSize(30, 20));
    // The stroke makes the surface differ from the file, so the zero differences below can only
    // come from Picture having restored it.
    draw(*board);
    board->ButtonClick(QStringLiteral("Picture"));
    EXPECT_EQ(drawingtest::countDifferences(board->picture().image(), opened), 0);

    // New empties the surface and keeps the map's caption.
    MessageService::scriptAnswers({ MessageAnswer::No });
    board->ButtonClick(QStringLiteral("New"));
    EXPECT_FALSE(board->picture().hasImage());
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Η Κορινθία"));
}

TEST_F(PresentationBoardTest, OpenListsBitmapsAndSaveAsKeepsTheFilterTheDialogHad)
{
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    draw(board);

    DialogService::scriptFileNames({ path(QStringLiteral("first.bmp")) });
    board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    // Nothing has set a filter on this board's dialog yet. It is the Open below that sets one.
    EXPECT_TRUE(DialogService::fileRequests()[0].filter.isEmpty());
    EXPECT_EQ(DialogService::fileRequests()[0].defaultExtension, QStringLiteral(".bmp"));
    EXPECT_TRUE(DialogService::fileRequests()[0].overwritePrompt);

    DialogService::clearRequests();
    // The board still holds the drawing, so Open asks before showing its dialog, even though the
    // drawing was just saved.
    MessageService::scriptAnswers({ MessageAnswer::No });
    DialogService::scriptFileNames({ path(QStringLiteral("first.bmp")) });
    board.ButtonClick(QStringLiteral("Open"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests()[0].filter, QStringLiteral("Εικόνες (*.bmp)|*.bmp"));
    EXPECT_EQ(DialogService::fileRequests()[0].title, QStringLiteral("Άνοιγμα εικόνας"));

    DialogService::clearRequests();
    DialogService::scriptFileNames({ path(QStringLiteral("second.bmp")) });
    board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    // Same command as the first SaveAs, but now with the filter that Open left on the dialog.
    EXPECT_EQ(DialogService::fileRequests()[0].filter, QStringLiteral("Εικόνες (*.bmp)|*.bmp"));
}

// A map drawn over and saved under any name the student types is written as a bitmap, which the
// board's Open reads again under that name, pixel for pixel; so does a Save over it.
TEST_F(PresentationBoardTest, WhatTheBoardSavesUnderAnyNameItOpensAgainPixelForPixel)
{
    // A photograph has many fine colour changes, so if the .jpg name led to lossy writing, the
    // exact comparison below would show it.
    const QImage map = phototest::photo(QSize(1029, 1125));
    presentation::frmDrawing *board = openMap(map.size(), map);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(drawingtest::countDifferences(board->picture().image(), map), 0);
    // A typed extension is kept as it is, whatever it says; only the name without one, "Δίολκος",
    // gains ".bmp".
    const struct
    {
        const char *typed;
        const char *saved;
    } cases[] = {
        { "Κόρινθος.png", "Κόρινθος.png" },
        { "Κόρινθος.jpg", "Κόρινθος.jpg" },
        { "Κόρινθος.gif", "Κόρινθος.gif" },
        { "Κόρινθος.bmp", "Κόρινθος.bmp" },
        { "Δίολκος", "Δίολκος.bmp" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString saved = path(QString::fromUtf8(c.saved));
        // The same map board serves all the rounds, so strokes add up on it. The expected picture
        // is therefore taken afresh each time, just before saving.
        drawingtest::drawOnMap(*board);
        const QImage drawing = board->picture().image();
        MessageService::clearShown();
        DialogService::scriptFileNames({ path(QString::fromUtf8(c.typed)) });
        board->ButtonClick(QStringLiteral("SaveAs"));
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_EQ(board->CurrentFile(), saved);
        QImageReader reader(saved);
        // Makes the reader judge the format by the file's bytes. Otherwise a name ending in .png
        // or .jpg would have a say in the answer.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray("bmp"));

        // The standing board, empty, opens it.
        presentation::frmDrawing &again = standing();
        activity().ButtonClick(QStringLiteral("drawing"));
        DialogService::scriptFileNames({ saved });
        again.ButtonClick(QStringLiteral("Open"));
        EXPECT_EQ(questions(), QStringList {});
        EXPECT_EQ(again.CurrentFile(), saved);
        EXPECT_EQ(drawingtest::countDifferences(again.picture().image(), drawing), 0);

        // From the bottom left pixel to the top right one of the 1029 by 1125 picture, so the
        // stroke reaches the last row and the last column.
        drawingtest::drawStroke(again, QStringLiteral("Line"), { { 0, 1124 }, { 1028, 0 } });
        const QImage more = again.picture().image();
        DialogService::clearRequests();
        // The file was opened under this name, so Save writes straight to it without a dialog.
        // Reading it again then shows that the new stroke reached the disk.
        again.ButtonClick(QStringLiteral("Save"));
        EXPECT_TRUE(DialogService::fileRequests().empty());
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ saved });
        again.ButtonClick(QStringLiteral("Open"));
        EXPECT_EQ(drawingtest::countDifferences(again.picture().image(), more), 0);
        // Exit asks about the picture on the board, and No lets it close. The next round needs the
        // standing board empty, since it expects Open to ask nothing.
        MessageService::scriptAnswers({ MessageAnswer::No });
        again.ButtonClick(QStringLiteral("Exit"));
    }
}

// Save As starts where the student last saved: after a picture saved beside the content database,
// the real dialog lists the database's folder, the database among its files. With the database held
// open in write-ahead-log mode, the engine's lock stays and an outside SQLite program's open and close
// leaves the log in place.
TEST_F(PresentationBoardTest, SaveAsOnTheDatabasesFolderKeepsTheEnginesLocks)
{
    // The connection is let go before the journal mode is switched and opened again afterwards, so
    // the one under test works in write-ahead-log mode from its start.
    modGlobal::ContentDatabase.reset();
    dbtest::switchToWal(databasePath);
    modGlobal::ContentDatabase = platform::Database::open(databasePath, platform::OpenMode::Shared);
    ASSERT_TRUE(modGlobal::ContentDatabase);
    // SQLite puts off opening the log and taking its locks until the first statement, so this
    // query makes sure the connection really holds something that could be lost.
    exec(QStringLiteral("SELECT count(*) FROM Activities"));
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    draw(board);
    DialogService::scriptFileNames({ path(QStringLiteral("first.bmp")) });
    board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("first.bmp"))));

    // With recording off, the next SaveAs opens the real dialog. The helper that closes it must be
    // set up before the click, because the click does not return while the dialog is open.
    DialogService::stopRecording();
    QStringList listed;
    testdialogs::cancelOnceListed(contentFolder, &listed);
    board.ButtonClick(QStringLiteral("SaveAs"));
    DialogService::startRecording();
    EXPECT_TRUE(listed.contains(QStringLiteral("first.bmp"))) << qPrintable(listed.join(" | "));
    EXPECT_TRUE(listed.contains(QStringLiteral("ormelina1.sqlite")));
    // On POSIX systems, closing any descriptor of a file drops all locks the process holds on it.
    // A dialog that opened the database just to look at it would so release the engine's lock, and
    // an outside program, taking itself for the last user, would delete the log on closing. An
    // empty text means that the log stayed.
    EXPECT_EQ(dbtest::outsideClientLeavesLog(databasePath).toStdString(), "");
}

// Installed, the program's folder is read-only: the board's and the notebook's dialogs start in the
// student's documents folder, where the notebook proposes "Σημειωματάριο".
TEST_F(PresentationBoardTest, BoardAndNotebookDialogsStartInTheStudentsDocuments)
{
    // A small file system of its own can be made truly read-only; where it cannot be mounted, the
    // test is skipped.
    testenv::ScopedTmpfs installed(QStringLiteral("program"));
    SKIP_WITHOUT_TMPFS(installed);
    ASSERT_TRUE(installed.remountReadOnly());
    presentation::modGlobal::setProgramFolder(installed.path());
    const testenv::ScopedHome home;

    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    draw(board);
    board.ButtonClick(QStringLiteral("SaveAs")); // cancelled
    // The cancelled SaveAs left the drawing on the board, so Open asks first and needs a No to
    // reach its dialog.
    MessageService::scriptAnswers({ MessageAnswer::No });
    board.ButtonClick(QStringLiteral("Open")); // cancelled

    activity().ButtonClick(QStringLiteral("Notes"));
    auto &notebook = platform::Form::shared<presentation::frmNotes>();
    notebook.notes()->setPlainText(QStringLiteral("ο δίολκος"));
    DialogService::scriptFileNames({ home.documents() + QStringLiteral("/Σημειωματάριο") });
    notebook.menuItem(QStringLiteral("mnuSaveAs"))->trigger();

    // Three requests in the order of the clicks: the board's SaveAs, its Open, and the notebook's
    // SaveAs, which is why the proposed name is read from asked[2].
    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 3u);
    for (const platform::FileDialogRequest &request : asked)
        EXPECT_EQ(DialogService::openingFolder(request), home.documents()) << qPrintable(request.title);
    EXPECT_EQ(asked[2].fileName, QStringLiteral("Σημειωματάριο"));
    // The scripted name had no extension; the notebook adds ".rtf".
    EXPECT_TRUE(QFileInfo::exists(home.documents() + QStringLiteral("/Σημειωματάριο.rtf")));
    // The folder is a program-wide setting and the mount goes away with this test, so it is set
    // back for the tests that follow.
    presentation::modGlobal::setProgramFolder(QString());
}

TEST_F(PresentationBoardTest, TheFileIsForgottenOnNewPasteAndReloadSoSaveNeverWritesOverItUnasked)
{
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    const QImage first = drawingtest::filled(30, 20, Qt::green);
    ASSERT_TRUE(first.save(path(QStringLiteral("first.bmp")), "BMP"));

    // From the second round on the board holds a picture, so Open asks and No lets it go on. The
    // file must be the current one before each step, or its being forgotten would prove nothing.
    const auto openFirst = [&] {
        DialogService::scriptFileNames({ path(QStringLiteral("first.bmp")) });
        MessageService::scriptAnswers({ MessageAnswer::No });
        board.ButtonClick(QStringLiteral("Open"));
        ASSERT_EQ(board.CurrentFile(), path(QStringLiteral("first.bmp")));
    };
    // New and the reload leave an empty board, so they draw a stroke to give Save a picture; Paste
    // brings its own.
    const struct
    {
        const char *step;
        std::function<void()> run;
    } cases[] = {
        { "New",
            [&] {
                MessageService::scriptAnswers({ MessageAnswer::No });
                board.ButtonClick(QStringLiteral("New"));
                draw(board);
            } },
        { "Paste",
            [&] {
                QGuiApplication::clipboard()->setImage(drawingtest::filled(10, 10, Qt::red));
                MessageService::scriptAnswers({ MessageAnswer::No });
                board.ButtonClick(QStringLiteral("Paste"));
            } },
        { "reload",
            [&] {
                MessageService::scriptAnswers({ MessageAnswer::No });
                board.ButtonClick(QStringLiteral("Exit"));
                activity().ButtonClick(QStringLiteral("drawing"));
                draw(board);
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        openFirst();
        c.run();
        EXPECT_TRUE(board.CurrentFile().isEmpty());
        // Save asks where to; cancelled, the earlier file is untouched.
        DialogService::clearRequests();
        DialogService::scriptFileNames({ QString() });
        board.ButtonClick(QStringLiteral("Save"));
        // One request shows that Save had no file to write to and asked for one, as SaveAs does.
        EXPECT_EQ(DialogService::fileRequests().size(), 1u);
        QImage onDisk(path(QStringLiteral("first.bmp")));
        // The file may be read back in another pixel format, so it is converted before comparing.
        // If Save had written over it, the stroke or the red picture would show as differences.
        EXPECT_EQ(drawingtest::countDifferences(onDisk.convertToFormat(QImage::Format_RGB32), first), 0);
    }
}

TEST_F(PresentationBoardTest, OpenAndSaveFailuresShowTheBoardsMessages)
{
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    // The first two bytes are those of a real bitmap, but the rest is no valid header, so the file
    // exists and looks right yet cannot be decoded.
    writeFile(QString(), QStringLiteral("broken.bmp"), QByteArrayLiteral("BM not a bitmap"));
    DialogService::scriptFileNames({ path(QStringLiteral("broken.bmp")) });
    MessageService::clearShown();
    board.ButtonClick(QStringLiteral("Open"));
    EXPECT_EQ(questions(), QStringList { QStringLiteral("Υπάρχει πρόβλημα στο άνοιγμα της εικόνας.") });
    EXPECT_TRUE(board.CurrentFile().isEmpty());
    draw(board);
    // The folder does not exist, so the write is bound to fail whatever the picture is.
    DialogService::scriptFileNames({ contentFolder + QStringLiteral("/no/such/folder/x.bmp") });
    MessageService::clearShown();
    board.ButtonClick(QStringLiteral("SaveAs"));
    EXPECT_EQ(questions(), QStringList { QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας.") });
    EXPECT_TRUE(board.picture().hasImage());
    // A write that failed keeps the name chosen.
    EXPECT_EQ(board.CurrentFile(), contentFolder + QStringLiteral("/no/such/folder/x.bmp"));
}

TEST_F(PresentationBoardTest, ColourPickersShowTheBoardsColourMarked)
{
    presentation::frmDrawing &board = standing();
    openActivity(1, 1).ButtonClick(QStringLiteral("drawing"));
    // A filled shape is needed because it enables both colour buttons used below; Pen or Line
    // would leave FillColor disabled.
    board.ToolClick(QStringLiteral("FilledRectangle"));
    const struct
    {
        QColor colour;
        int cell;
    } cases[] = { { QColor(255, 255, 0), 27 }, { QColor(0, 0, 128), 6 }, { QColor(1, 2, 3), 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        board.engine().attributes().lineColor = c.colour;
        board.engine().attributes().fillColor = c.colour;
        board.ButtonClick(QStringLiteral("BorderColor"));
        ASSERT_NE(board.vFormBorderColor(), nullptr);
        // grab() makes the picker paint itself at once, and the marked cell is read only after
        // that.
        board.vFormBorderColor()->grab();
        EXPECT_EQ(board.vFormBorderColor()->SelectedIndex(), c.cell);
        EXPECT_EQ(board.vFormBorderColor()->windowTitle(), QStringLiteral("Περίγραμμα-Γραμματοσειρά"));
        // Each picker is unloaded before the next round, so that it opens anew with that round's
        // colour.
        board.vFormBorderColor()->unload();
        board.ButtonClick(QStringLiteral("FillColor"));
        board.vFormFillColor()->grab();
        EXPECT_EQ(board.vFormFillColor()->SelectedIndex(), c.cell);
        EXPECT_EQ(board.vFormFillColor()->windowTitle(), QStringLiteral("Γέμισμα"));
        board.vFormFillColor()->unload();
    }
    // A pick sets the colour, and the next palette shows it.
    board.ButtonClick(QStringLiteral("BorderColor"));
    QTest::mousePress(board.vFormBorderColor(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 70));
    QTest::mouseRelease(board.vFormBorderColor(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 70));
    // The last row left the line colour at (1, 2, 3), so cell 27's colour can only have come from
    // this click. The yellow row above expects the same cell.
    EXPECT_EQ(platform::numberFromColor(board.engine().attributes().lineColor), frmColors::cellColor(27));
    board.ButtonClick(QStringLiteral("BorderColor"));
    board.vFormBorderColor()->grab();
    EXPECT_EQ(board.vFormBorderColor()->SelectedIndex(), 27);
}

TEST_F(PresentationBoardTest, EveryBoardTicksDrawingSpaceWhileLoadedAndAnyClosingClearsIt)
{
    MDIForm1 &window = openActivity(1, 1);
    presentation::frmDrawing &board = standing();
    QAction *entry = window.menuEntry(QStringLiteral("mnuDraw"));
    ASSERT_NE(entry, nullptr);
    // The entry works as a switch: the first trigger opens the board and sets the tick, the second
    // closes the board and clears it.
    entry->trigger();
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(board.isLoaded());
    EXPECT_FALSE(entry->isChecked());

    window.ButtonClick(QStringLiteral("drawing"));
    EXPECT_TRUE(entry->isChecked());
    // A map board ticks it too, and its closing clears the tick while the standing board stays.
    window.unload();
    presentation::frmDrawing *map = openMap();
    ASSERT_NE(map, nullptr);
    // Without this the rest would prove nothing about two boards, because the lookup by name could
    // also have found the standing one.
    ASSERT_NE(map, &board);
    EXPECT_TRUE(activity().menuTick(QStringLiteral("mnuDraw")));
    activity().ButtonClick(QStringLiteral("drawing"));
    EXPECT_TRUE(board.isLoaded());
    // There is a single tick for all boards, not a count of them. Closing the map clears it
    // although the standing board, opened after it, is still loaded.
    map->unload(platform::UnloadMode::UserClosing);
    EXPECT_FALSE(activity().menuTick(QStringLiteral("mnuDraw")));
    EXPECT_TRUE(board.isLoaded());
}

} // namespace
} // namespace prtest
