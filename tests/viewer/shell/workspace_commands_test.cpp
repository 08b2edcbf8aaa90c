// The workspace's toolbar keys and menus: the exit question and the closes that skip it, the tool
// windows, the music toggle, help, mail, the collections page and the conferencing program.

#include "platform/media/fake_media_player.h"
#include "platform/ui/busy_pointer.h"
#include "tests/support/desktop_env.h"
#include "tests/support/test_env.h"
#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

using platform::Form;
using platform::MessageAnswer;
using platform::MessageService;

namespace {

// Finds a menu entry by its object name, not by its Greek caption. EXPECT is used because an
// ASSERT may only stand in a function that returns void; a wrong name is reported with the name
// itself and null is returned.
QAction *menuAction(MDIForm1 &workspace, const char *name)
{
    auto *action = workspace.findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Creates the missing folders of the path first, since opening a file for writing does not. An
// existing file is overwritten. A failed ASSERT here leaves only this helper, not the test that
// called it.
void writeFile(const QString &path, const QByteArray &bytes = QByteArrayLiteral("x"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The fixture gives its two activities different numbers of resources and a worksheet each, so a
// button count and a window tell which activity the workspace is showing.
class WorkspaceCommands : public wstest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addActivity(1, QStringLiteral("Α"), { 1 });
        addActivity(2, QStringLiteral("Β"), { 1 });
        // Three resources for activity 1 and two for activity 2: a count of 3 means the first
        // activity's buttons stand, 2 the second's, and 0 that they are gone.
        addResources(1, 3);
        addResources(2, 2);
        // The functions hand out the fixture's own windows, so each request for a worksheet yields
        // the same object and a test can look at its state and load count after the workspace has
        // used it.
        MDIForm1::setWorksheet(1, [this] { return &worksheet1; });
        MDIForm1::setWorksheet(2, [this] { return &worksheet2; });
    }

    // Opening again after a close reuses the same workspace object, so a reference taken from an
    // earlier call can still be read.
    MDIForm1 &open() { return openWorkspace(1, 1); }

    wstest::FakeWindow worksheet1 { QStringLiteral("frmErgasia1") };
    wstest::FakeWindow worksheet2 { QStringLiteral("frmErgasia2") };
};

// Runs three ways of closing against four answers, twelve openings in one test. What adds up from
// one pass to the next is therefore cleared or compared with its value at the start of the pass.
TEST_F(WorkspaceCommands, ClosingAsksTheExitQuestionAndOnlyYesEndsTheProgram)
{
    const struct
    {
        const char *way;
        // Takes the workspace as an argument because the table is built before any workspace is
        // open.
        std::function<void(MDIForm1 &)> close;
    } ways[] = {
        { "toolbar exit", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("exit")); } },
        { "menu Έξοδος", [](MDIForm1 &w) { menuAction(w, "mnuExit")->trigger(); } },
        { "close box", [](MDIForm1 &w) { w.close(); } },
    };
    const struct
    {
        const char *what;
        // An empty script leaves the box to its default button, which is expected to keep the
        // program running just as No and Cancel do.
        std::vector<MessageAnswer> script;
        bool ends;
    } answers[] = {
        { "Yes", { MessageAnswer::Yes }, true },
        { "No", { MessageAnswer::No }, false },
        { "Cancel", { MessageAnswer::Cancel }, false },
        { "default button", {}, false },
    };
    for (const auto &way : ways) {
        for (const auto &answer : answers) {
            SCOPED_TRACE(std::string(way.way) + " / " + answer.what);
            MDIForm1 &workspace = open();
            // The count of program ends runs on through all passes. The second way's Yes takes it
            // from 1 to 2, so only the difference of 1 says what this pass did.
            const int endsBefore = ends.calls();
            MessageService::clearShown();
            MessageService::scriptAnswers(answer.script);
            way.close(workspace);

            // Exactly one question, whichever way the close was asked for. ASSERT stops the test
            // here because front() on an empty list would be undefined.
            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(
                MessageService::shown().front().text, QStringLiteral("Θέλετε να βγείτε από το πρόγραμμα;"));
            EXPECT_EQ(ends.calls() - endsBefore, answer.ends ? 1 : 0);
            // A close that is turned down must leave everything as it was: workspace and worksheet
            // loaded, all three buttons in place. After Yes all of it is gone.
            EXPECT_EQ(workspace.isLoaded(), !answer.ends);
            EXPECT_EQ(worksheet1.isLoaded(), !answer.ends);
            EXPECT_EQ(workspace.ResourceButtonCount(), answer.ends ? 0 : 3);
            EXPECT_FALSE(platform::ScreenPointer::isBusy());
            if (!answer.ends) {
                EXPECT_TRUE(workspace.isVisible());
                workspace.ButtonClick(QStringLiteral("first")); // out without a question, for the next case
            }
        }
    }
}

// Each row leaves the workspace by a command that skips the exit question, checks the screen that
// follows, then opens the workspace again to see that the skipping does not carry over.
TEST_F(WorkspaceCommands, ThemesAndPreviousLeaveWithoutTheQuestion)
{
    const struct
    {
        const char *what;
        // The previous command picks its screen by this number: 1 gives frmKorinthos, 2 frmAthina,
        // 3 frmTexni and 0 none. The themes command shows Form1 whether the number is 1 or 2.
        int theme;
        std::function<void(MDIForm1 &)> command;
        const char *shown; // the screen shown, or null for none
    } cases[] = {
        { "toolbar first", 1, [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("first")); }, "Form1" },
        { "menu Θέματα", 2, [](MDIForm1 &w) { menuAction(w, "mnuThemes")->trigger(); }, "Form1" },
        { "toolbar prev, Corinth", 1, [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("prev")); },
            "frmKorinthos" },
        { "toolbar prev, Athens", 2, [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("prev")); },
            "frmAthina" },
        { "menu Προηγούμενο, art", 3, [](MDIForm1 &w) { menuAction(w, "mnuPrev")->trigger(); }, "frmTexni" },
        { "prev without a theme", 0, [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("prev")); }, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        modGlobal::CurrentTheme = c.theme;
        MDIForm1 &workspace = open();
        c.command(workspace);
        // The object outlives its own close, so it can still be asked whether it is loaded.
        EXPECT_FALSE(workspace.isLoaded());
        EXPECT_FALSE(worksheet1.isLoaded());
        EXPECT_TRUE(MessageService::shown().empty());
        // Leaving for another screen is not the end of the program, so no end may be counted in
        // any row.
        EXPECT_EQ(ends.calls(), 0);
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        // The row without a theme names no screen; for it the checks above are all there is: the
        // workspace closes without a message.
        if (c.shown) {
            Form *screen = Form::findLoaded(QString::fromLatin1(c.shown));
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->isVisible());
            // Two rows expect Form1. Left loaded, the first row's screen would satisfy the second
            // row's search even if its command had shown nothing.
            screen->unload();
        }
        // The next opening asks again.
        EXPECT_TRUE(workspace.SkipExitQuestion());
        // The flag is still true after the close and goes back to false only with this opening.
        // The reference taken before the close sees the change because it is the same object.
        open();
        EXPECT_FALSE(workspace.SkipExitQuestion());
        // Closes the workspace so that the next row starts without it; the Form1 this brings up is
        // unloaded for the same reason as above.
        workspace.ButtonClick(QStringLiteral("first"));
        Form::findLoaded(QStringLiteral("Form1"))->unload();
    }
}

// The worksheet has the last word on a close. The test goes through the exit and the ways back
// while it refuses, then lets it agree and checks that the question is asked as usual.
TEST_F(WorkspaceCommands, WorksheetThatKeepsItselfOpenKeepsTheWorkspaceOpen)
{
    MDIForm1 &workspace = open();
    worksheet1.refuseClose = true;

    // Yes to the exit question, but the worksheet stays: so does the program.
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    workspace.ButtonClick(QStringLiteral("exit"));
    EXPECT_TRUE(workspace.isLoaded());
    EXPECT_TRUE(worksheet1.isVisible());
    // The refusal must leave the activity whole, so the buttons are counted as well as the
    // windows.
    EXPECT_EQ(workspace.ResourceButtonCount(), 3);
    EXPECT_EQ(ends.calls(), 0);

    // Going back to the themes or the theme menu: the workspace stays, no other screen is left
    // loaded behind it, and its next close asks the question again.
    MessageService::clearShown();
    const struct
    {
        const char *what;
        int theme;
        const char *command;
        const char *screen;
    } ways[] = {
        { "first", 1, "first", "Form1" },
        { "prev, Corinth", 1, "prev", "frmKorinthos" },
        { "prev, Athens", 2, "prev", "frmAthina" },
    };
    // The workspace is not reopened between the rows: each of these closes is refused, so the same
    // open workspace serves all three.
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        modGlobal::CurrentTheme = way.theme;
        workspace.ButtonClick(QString::fromLatin1(way.command));
        EXPECT_TRUE(workspace.isLoaded());
        EXPECT_TRUE(worksheet1.isVisible());
        // The screen the command was heading for must not stay loaded, even hidden, once the
        // workspace has failed to close.
        EXPECT_EQ(Form::findLoaded(QString::fromLatin1(way.screen)), nullptr);
        // These commands skip the question by setting this flag. If it stayed true after a refused
        // close, the exit further down would close the workspace without asking.
        EXPECT_FALSE(workspace.SkipExitQuestion());
    }
    // The earlier exit question was cleared before the loop, so an entry here could only come from
    // the three ways back.
    EXPECT_TRUE(MessageService::shown().empty());
    // With the worksheet willing to close again, the answer No is the only thing left that can
    // keep the workspace open at the end.
    worksheet1.refuseClose = false;
    MessageService::scriptAnswers({ MessageAnswer::No });
    workspace.ButtonClick(QStringLiteral("exit"));
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(workspace.isLoaded());
}

// Changes the activity while the old worksheet refuses to go: the old window stays on screen, but
// the workspace's own worksheet and buttons are those of the new activity.
TEST_F(WorkspaceCommands, SwitchingKeepsAWorksheetThatRefusesBesideTheNextOne)
{
    MDIForm1 &workspace = open();
    worksheet1.refuseClose = true;
    // The order matters: the old activity's windows are unloaded first, then the selection
    // changes, and loading works from the activity selected by then.
    workspace.UnloadResources();
    workspace.setSelectedActivity(2);
    workspace.LoadResources();
    EXPECT_TRUE(worksheet1.isVisible());
    EXPECT_TRUE(worksheet2.isVisible());
    // Two worksheets are visible now, and the workspace must point to the new one, not to the one
    // that stayed behind.
    EXPECT_EQ(workspace.FormErgasia(), &worksheet2);
    EXPECT_EQ(workspace.ResourceButtonCount(), 2);
}

TEST_F(WorkspaceCommands, WorksheetsMenuShowsTheWorksheetAgainAfterItWasClosed)
{
    MDIForm1 &workspace = open();
    // Closes the worksheet on its own while the workspace stays open.
    worksheet1.unload();
    QAction *notes = menuAction(workspace, "mnuNotes");
    notes->trigger();
    EXPECT_TRUE(worksheet1.isVisible());
    // One load came from opening the workspace, the second from the menu entry.
    EXPECT_EQ(worksheet1.loads, 2);
    // Showing the worksheet leaves its menu entry without a tick, unlike the glossary's entry,
    // which changes its tick at each use.
    EXPECT_FALSE(notes->isChecked());
}

// Glossary and notebook become separate windows owned by the workspace, drawing and search become
// children inside its client area. Notebook and drawing are reached both by a toolbar key and by a
// menu entry.
TEST_F(WorkspaceCommands, ToolWindowsAreShownOwnedOrAsChildren)
{
    wstest::FakeWindow glossary(QStringLiteral("frmIndx"));
    wstest::FakeWindow notebook(QStringLiteral("frmNotes"));
    wstest::FakeWindow drawing(QStringLiteral("frmDrawing"));
    wstest::FakeWindow search(QStringLiteral("frmSearchResources"));
    MDIForm1::setToolWindow(QStringLiteral("Search"), [&] { return &glossary; });
    MDIForm1::setToolWindow(QStringLiteral("Notes"), [&] { return &notebook; });
    MDIForm1::setToolWindow(QStringLiteral("drawing"), [&] { return &drawing; });
    MDIForm1::setToolWindow(QStringLiteral("SearchResources"), [&] { return &search; });
    MDIForm1 &workspace = open();

    const struct
    {
        std::function<void()> command;
        wstest::FakeWindow *window;
        bool child;
    } cases[] = {
        { [&] { workspace.ButtonClick(QStringLiteral("Search")); }, &glossary, false },
        { [&] { workspace.ButtonClick(QStringLiteral("Notes")); }, &notebook, false },
        { [&] { menuAction(workspace, "mnuStudNotes")->trigger(); }, &notebook, false },
        { [&] { workspace.ButtonClick(QStringLiteral("drawing")); }, &drawing, true },
        { [&] { menuAction(workspace, "mnuDraw")->trigger(); }, &drawing, true },
        { [&] { workspace.ButtonClick(QStringLiteral("SearchResources")); }, &search, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.window->objectName()));
        // Counted afresh for each row because two windows appear twice: the notebook's second row
        // starts at 1 load and must end at 2.
        const int loads = c.window->loads;
        c.command();
        EXPECT_TRUE(c.window->isVisible());
        if (c.child) {
            // A child belongs to the workspace's own area; an owned window is top level but has
            // the workspace as its parent.
            EXPECT_EQ(c.window->mdiArea(), workspace.clientArea());
        } else {
            EXPECT_TRUE(c.window->isWindow());
            EXPECT_EQ(c.window->parentWidget(), &workspace);
        }
        // Showing it again only brings it forward.
        c.command();
        // The command ran twice but may load the window only once.
        EXPECT_EQ(c.window->loads, loads + 1);
        // Unloaded so that a later row with the same window has to load it again; otherwise its
        // count would not rise.
        c.window->unload();
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
}

// No tool window is registered here, so the first four keys are known but have nothing to show.
// "EXIT" and "Exit " show that keys are matched exactly, with case and spaces counting.
TEST_F(WorkspaceCommands, KeysWithoutAWindowOrCommandDoNothing)
{
    MDIForm1 &workspace = open();
    // Taken after the opening, so that a form opened or closed by one of the keys changes the
    // number.
    const int loaded = int(Form::loadedForms().size());
    for (const char *key :
        { "Search", "Notes", "drawing", "SearchResources", "EXIT", "Exit ", "", "Unknown" }) {
        workspace.ButtonClick(QString::fromLatin1(key));
        EXPECT_EQ(int(Form::loadedForms().size()), loaded) << key;
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
    EXPECT_TRUE(workspace.isLoaded());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorkspaceCommands, GlossaryMenuEntryTogglesItsTickAndClearsTheWorksheetsTick)
{
    wstest::FakeWindow glossary(QStringLiteral("frmIndx"));
    // Counts how often the workspace asks for the glossary window, which tells a second showing
    // from a window that merely stayed.
    int shows = 0;
    MDIForm1::setToolWindow(QStringLiteral("Search"), [&] {
        ++shows;
        return &glossary;
    });
    MDIForm1 &workspace = open();
    QAction *catalogue = menuAction(workspace, "mnuCatalogue");
    QAction *notes = menuAction(workspace, "mnuNotes");
    // Ticked by hand, because the clearing of this tick could not be seen if it were off from the
    // start.
    notes->setChecked(true);

    catalogue->trigger();
    EXPECT_TRUE(catalogue->isChecked());
    EXPECT_FALSE(notes->isChecked());
    EXPECT_TRUE(glossary.isVisible());
    // Closing the glossary does not take its tick away. The second use therefore clears the tick
    // and yet shows the window again: the tick follows the uses, not the window.
    glossary.unload();

    catalogue->trigger();
    EXPECT_FALSE(catalogue->isChecked());
    EXPECT_TRUE(glossary.isVisible());
    EXPECT_EQ(shows, 2);
}

// Follows five presses of one key: the first ends the start music, the second plays, the third
// stops, the fourth plays again, and the fifth restarts after the music has run out.
TEST_F(WorkspaceCommands, MusicKeyEndsTheStartMusicThenTogglesItsOwn)
{
    writeFile(programFolder + QStringLiteral("/Ormelina/Sounds/Coti2.wav"));
    wstest::FakeWindow music(QStringLiteral("frmMusic"));
    // A loaded form of this name is what the first press finds and closes. Without it the first
    // press would already start the workspace's own music.
    music.load();
    MDIForm1 &workspace = open();

    workspace.ButtonClick(QStringLiteral("Sound"));
    EXPECT_FALSE(music.isLoaded());
    EXPECT_EQ(workspace.MediaPlayer1(), nullptr); // nothing started
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    workspace.ButtonClick(QStringLiteral("Sound"));
    // The player is made only by the second press. The cast gives null if the workspace does not
    // use a fake player, hence the check before its state is read.
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(workspace.MediaPlayer1());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Playing);
    EXPECT_TRUE(player->fileName().endsWith(QStringLiteral("/Ormelina/Sounds/Coti2.wav")));
    EXPECT_FALSE(player->isVisible());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    workspace.ButtonClick(QStringLiteral("Sound"));
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Stopped);
    // One call for the start and one for the stop; a press must not do more to the player than
    // that.
    EXPECT_EQ(player->calls().size(), 2);

    // After the music has played to its end, the key starts it again.
    workspace.ButtonClick(QStringLiteral("Sound"));
    // Plays the music to its end. The next press must look at the player's real state: a toggle
    // that only remembered its last press would stop here instead of starting.
    player->finish();
    workspace.ButtonClick(QStringLiteral("Sound"));
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Playing);
    EXPECT_TRUE(MessageService::shown().empty());
}

// A missing file is no error for the user: the player is created but never called, and no message
// appears.
TEST_F(WorkspaceCommands, MusicKeyWithoutTheMusicFilePlaysNothingAndSaysNothing)
{
    MDIForm1 &workspace = open();
    workspace.ButtonClick(QStringLiteral("Sound"));
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(workspace.MediaPlayer1());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->calls().isEmpty());
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    // Once the file is there the next press plays it.
    writeFile(programFolder + QStringLiteral("/Ormelina/Sounds/Coti2.wav"));
    workspace.ButtonClick(QStringLiteral("Sound"));
    // The file is looked for at each press, so the earlier failure is not remembered, and the same
    // player is used.
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Playing);
}

TEST_F(WorkspaceCommands, ClosingTheWorkspaceStopsItsMusic)
{
    writeFile(programFolder + QStringLiteral("/Ormelina/Sounds/Coti2.wav"));
    MDIForm1 &workspace = open();
    workspace.ButtonClick(QStringLiteral("Sound"));
    // Fetched before the close and read after it: closing stops the player but does not destroy
    // it.
    platform::MediaPlayer *player = workspace.MediaPlayer1();
    workspace.ButtonClick(QStringLiteral("first"));
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Stopped);
}

TEST_F(WorkspaceCommands, MissingOutsideProgramsAndPagesAreReportedAndChangeNothing)
{
    // A fresh folder holds no index.html, so the help page is missing. The folder's path also
    // appears in the expected message.
    const QString helpFolder = testenv::freshDir(QStringLiteral("help"));
    platform::Launcher::setHelpFolder(helpFolder);
    MDIForm1 &workspace = open();
    const struct
    {
        const char *what;
        std::function<void()> command;
        QString text;
        platform::MessageIcon icon;
        QString title;
    } cases[] = {
        { "conferencing program", [&] { workspace.ButtonClick(QStringLiteral("Network")); },
            QStringLiteral(
                "Το πρόγραμμα τηλεδιάσκεψης «conference» δεν ξεκίνησε: το αρχείο δεν βρέθηκε (53)."),
            platform::MessageIcon::None, QStringLiteral("Ορμελίνα") },
        { "help page", [&] { menuAction(workspace, "mnuHelpContents")->trigger(); },
            QStringLiteral("Δεν μπορώ να ανοίξω τη Βοήθεια:\n%1/index.html\nΤο αρχείο δεν βρέθηκε")
                .arg(helpFolder),
            platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα") },
        { "collections page", [&] { menuAction(workspace, "mnuMous2")->trigger(); },
            QStringLiteral("Λάθος!\nΔέν μπορώ να εμφανίσω τις Συλλογές ευρημάτων στο διαδίκτυο!"),
            platform::MessageIcon::Information, QStringLiteral("Συλλογές ευρημάτων στο διαδίκτυο") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageService::clearShown();
        // Cleared along with the messages, so each row can expect exactly one attempt and one box.
        platform::Launcher::clearCalls();
        c.command();
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, c.title);
        // The attempt is really made and recorded as failed; the message follows from its result.
        ASSERT_EQ(platform::Launcher::calls().size(), 1u);
        EXPECT_FALSE(platform::Launcher::calls().front().succeeded);
        EXPECT_TRUE(workspace.isVisible());
        EXPECT_EQ(workspace.ResourceButtonCount(), 3);
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
    // The help folder is shared by the whole process, so it is set back for the tests that follow.
    platform::Launcher::setHelpFolder(QString());
}

TEST_F(WorkspaceCommands, OutsideProgramsAndPagesThatArePresentAreStarted)
{
    const QString helpFolder = testenv::freshDir(QStringLiteral("help"));
    writeFile(helpFolder + QStringLiteral("/index.html"));
    platform::Launcher::setHelpFolder(helpFolder);
    const QString conference = programFolder + QStringLiteral("/Network/conference");
    writeFile(conference);
    // The file also needs its owner's permission to execute before it can be started as a program.
    QFile::setPermissions(conference, QFile::permissions(conference) | QFileDevice::ExeOwner);
    writeFile(programFolder + QStringLiteral("/Ormelina/index.html"));
    MDIForm1 &workspace = open();

    workspace.ButtonClick(QStringLiteral("Network"));
    menuAction(workspace, "mnuHelpContents")->trigger();
    menuAction(workspace, "mnuMous2")->trigger();
    workspace.ButtonClick(QStringLiteral("e-mail"));

    EXPECT_TRUE(MessageService::shown().empty());
    const auto &calls = platform::Launcher::calls();
    // Four commands give four launches, recorded in the order of the commands. ASSERT guards the
    // lookups by index below.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, platform::LaunchKind::Program);
    EXPECT_EQ(calls[0].target, conference);
    EXPECT_EQ(calls[1].kind, platform::LaunchKind::Help);
    EXPECT_EQ(calls[1].target, helpFolder + QStringLiteral("/index.html"));
    // The page's folder is written in lower case; the folder on disk is found all the same.
    EXPECT_EQ(calls[2].kind, platform::LaunchKind::Document);
    EXPECT_EQ(calls[2].target, programFolder + QStringLiteral("/Ormelina/index.html"));
    EXPECT_EQ(calls[3].kind, platform::LaunchKind::Mail);
    for (const auto &call : calls)
        EXPECT_TRUE(call.succeeded);
    platform::Launcher::setHelpFolder(QString());
}

// The desktop's own opener, which has no application for help pages or mail.
TEST_F(WorkspaceCommands, HelpAndMailTheDesktopCannotOpenAreSaid)
{
    const QString helpFolder = testenv::freshDir(QStringLiteral("help"));
    writeFile(helpFolder + QStringLiteral("/index.html"));
    platform::Launcher::setHelpFolder(helpFolder);
    MDIForm1 &workspace = open();
    // From here on launches go to the desktop's opener, whose place the fake takes before the
    // first command is given.
    platform::Launcher::stopRecording();
    testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);

    menuAction(workspace, "mnuHelpContents")->trigger();
    workspace.ButtonClick(QStringLiteral("e-mail"));

    // Both requests reach the opener in turn: the page as a file path, the mail as a bare
    // "mailto:" without a recipient.
    EXPECT_EQ(opener.targets(),
        (QStringList { helpFolder + QStringLiteral("/index.html"), QStringLiteral("mailto:") }));
    ASSERT_EQ(MessageService::shown().size(), 2u);
    // The page exists this time, so the message gives the lack of a suitable program as the
    // reason, where a missing page is reported as a file not found.
    EXPECT_EQ(MessageService::shown()[0].text,
        QStringLiteral(
            "Δεν μπορώ να ανοίξω τη Βοήθεια:\n%1/index.html\nΔεν υπάρχει στον υπολογιστή πρόγραμμα "
            "που να ανοίγει αυτό το είδος αρχείου.")
            .arg(helpFolder));
    EXPECT_EQ(MessageService::shown()[1].text,
        QStringLiteral(
            "Δεν μπορώ να βρώ κάποιο πρόγραμμα αποστολής e-mail\nεγκατεστημένο στον υπολογιστή σας"));
    platform::Launcher::setHelpFolder(QString());
}

TEST_F(WorkspaceCommands, NoMailProgramIsReportedOnce)
{
    MDIForm1 &workspace = open();
    // Makes the next launch fail without involving the desktop, so the message depends on the
    // result alone.
    platform::Launcher::scriptResults({ false });
    workspace.ButtonClick(QStringLiteral("e-mail"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &box = MessageService::shown().front();
    EXPECT_EQ(box.text,
        QStringLiteral(
            "Δεν μπορώ να βρώ κάποιο πρόγραμμα αποστολής e-mail\nεγκατεστημένο στον υπολογιστή σας"));
    EXPECT_EQ(box.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

TEST_F(WorkspaceCommands, InformationScreensOpenFromTheHelpMenu)
{
    MDIForm1 &workspace = open();
    menuAction(workspace, "mnuAbout")->trigger();
    Form *about = Form::findLoaded(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->unload();
    menuAction(workspace, "mnuDikaomata")->trigger();
    // The menu entry's name and the form's name are spelled differently; each must be written as
    // it stands to be found.
    Form *rights = Form::findLoaded(QStringLiteral("frmDikaiomata"));
    ASSERT_NE(rights, nullptr);
    EXPECT_TRUE(rights->isVisible());
}

TEST_F(WorkspaceCommands, TilingPlacesTheWindowsSideBySideOrOneAboveTheOther)
{
    wstest::FakeWindow drawing(QStringLiteral("frmDrawing"));
    wstest::FakeWindow search(QStringLiteral("frmSearchResources"));
    MDIForm1::setToolWindow(QStringLiteral("drawing"), [&] { return &drawing; });
    MDIForm1::setToolWindow(QStringLiteral("SearchResources"), [&] { return &search; });
    MDIForm1 &workspace = open();
    workspace.ButtonClick(QStringLiteral("drawing"));
    workspace.ButtonClick(QStringLiteral("SearchResources"));
    const QRect area = workspace.clientArea()->viewport()->rect();
    // Recorded before the first arrangement, so that the end of the test can show that none of the
    // three moved a button.
    const QList<QRect> buttonsBefore = [&] {
        QList<QRect> places;
        for (frmSmallButton *button : workspace.ResourceButtons())
            places << button->outerGeometry();
        return places;
    }();
    // The three windows of the activity: its worksheet and the two tools.
    const QList<QWidget *> frames = { worksheet1.subWindow(), drawing.subWindow(), search.subWindow() };

    menuAction(workspace, "mnuTileHorizontal")->trigger();
    int left = 0;
    for (QWidget *frame : frames) {
        EXPECT_EQ(frame->geometry().top(), 0);
        EXPECT_EQ(frame->geometry().height(), area.height());
        EXPECT_EQ(frame->geometry().left(), left);
        // QRect's right() is the last column inside, so a frame at 0 with width 265 ends at 264
        // and the next must start at 265, without gap or overlap.
        left = frame->geometry().right() + 1;
    }
    // The last frame must reach the edge exactly, even where the width does not divide by three:
    // 796 leaves a remainder of 1 that has to go somewhere.
    EXPECT_EQ(left, area.width());

    menuAction(workspace, "mnuTileVertical")->trigger();
    int top = 0;
    for (QWidget *frame : frames) {
        EXPECT_EQ(frame->geometry().left(), 0);
        EXPECT_EQ(frame->geometry().width(), area.width());
        EXPECT_EQ(frame->geometry().top(), top);
        // The same reckoning with bottom(), now with full width and the heights adding up to the
        // area's.
        top = frame->geometry().bottom() + 1;
    }
    EXPECT_EQ(top, area.height());

    menuAction(workspace, "mnuCascade")->trigger();
    // Only the direction of the steps is checked, down from the first frame to the second and
    // right from the second to the third, not their size.
    EXPECT_LT(frames[0]->geometry().top(), frames[1]->geometry().top());
    EXPECT_LT(frames[1]->geometry().left(), frames[2]->geometry().left());

    // The resource buttons keep their places in the grid throughout.
    for (int i = 0; i < workspace.ResourceButtonCount(); ++i)
        EXPECT_EQ(workspace.ResourceButtons().at(i)->outerGeometry(), buttonsBefore.at(i));
}

} // namespace
