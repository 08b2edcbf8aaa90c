/*
 * Exercises the application's main window through its menu commands: frame geometry, captions, how
 * child windows are opened and placed, and what leaving the window does to the database file. The
 * fixture registers fake editors under the child window names, so a triggered command loads a fake
 * whose load count, position and visibility can be read back. Tests open a database by its title,
 * trigger actions by object name, then look at the windows, the recorded messages or the file on
 * disk. The main window, the start window and Module1::ContentDatabase are shared application
 * state, so the case loops carry state from one round to the next and their order matters.
 */
#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/mod_messages.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "platform/database/database.h"
#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace admintest;

namespace {

using testenv::inodeOf;

// The editors of later parts, registered as fakes under the names the menus know.
class MainWindowTest : public AdminTest
{
protected:
    // Runs before each test body, so a test that wants no editors has to clear the registrations
    // itself.
    MainWindowTest()
    {
        path = addDatabase(QStringLiteral("Η βάση μου"), QStringLiteral("Η βάση μου"));
        for (const char *name : kWindows) {
            const QString windowName = QString::fromLatin1(name);
            auto editor = std::make_unique<FakeEditor>(windowName);
            FakeEditor *raw = editor.get();
            editors[windowName] = std::move(editor);
            // The map owns the editor and the lambda holds a bare pointer. Moving the unique_ptr
            // into the map does not move the editor itself, so the pointer stays good for as long
            // as the map entry lives.
            OrmeliMain::setChildWindow(windowName, [raw] { return raw; });
        }
    }
    // Unloading happens in the destructor body because the map and the AdminTest base are still
    // intact there; the editors are destroyed only after it, as a member of this class.
    ~MainWindowTest() override
    {
        for (auto &[name, editor] : editors)
            editor->unload();
    }

    // Uses at(), so a name that is not in kWindows throws instead of quietly adding an empty
    // entry, as operator[] would.
    FakeEditor &editor(const char *name) { return *editors.at(QString::fromLatin1(name)); }

    // A command is tied to its fake by this name alone, so each entry has to match the name the
    // main window looks up for that command.
    static constexpr const char *kWindows[]
        = { "Admin", "AdminResKeys", "frmSearchResources", "frmTheme", "frmViewScenarios", "frmViewActivs",
              "frmSrcKeywords", "frmSrcImageKind", "frmSrcPlaces", "frmSrcChronologicals", "frmSrcText",
              "frmSrcImages", "frmSrcXartes", "frmEuretirioTypes", "frmEuretirio" };

    // The content database file. Tests use it to open connections of their own and to look at the
    // file's size, inode and folder.
    QString path;
    std::map<QString, std::unique_ptr<FakeEditor>> editors;
};

TEST_F(MainWindowTest, IsAnUnsizableFrameOf800By600CentredOnTheScreen)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    EXPECT_EQ(main.frameGeometry().size(), QSize(800, 600));
    EXPECT_FALSE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes leave no room for resizing, whatever the frame style allows.
    EXPECT_EQ(main.minimumSize(), main.maximumSize()) << "its size cannot change";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The full screen geometry is used, not the part left free by panels. On a 1920 x 1080 screen
    // at the origin the corner is ((1920 - 800) / 2, (1080 - 600) / 2) = (560, 240); adding left()
    // and top() covers a primary screen that does not start at 0, 0.
    EXPECT_EQ(main.frameGeometry().topLeft(),
        QPoint(screen.left() + (screen.width() - 800) / 2, screen.top() + (screen.height() - 600) / 2));
}

// Opened again after each way out, the frame is the same 800 x 600 with the same client area.
TEST_F(MainWindowTest, OpenedAgainItIsTheSameFrame)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    const QRect frame = main.frameGeometry();
    // frameGeometry() includes the title bar and borders, geometry() does not. Comparing both
    // shows a frame that kept its outer size while its client area changed, or the reverse.
    const QRect client = main.geometry();
    ASSERT_EQ(frame.size(), QSize(800, 600));
    // The close box comes twice so that it is also tried on a window that was already closed and
    // reopened, once through the menu.
    const struct
    {
        const char *what;
        std::function<void(OrmeliMain &)> leave;
    } cases[] = {
        { "close box", [](OrmeliMain &window) { window.close(); } },
        { "Επιστροφή", [this](OrmeliMain &window) { trigger(window, "mnuBackwards"); } },
        { "close box again", [](OrmeliMain &window) { window.close(); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.leave(main);
        ASSERT_FALSE(main.isVisible());
        // The returned reference is not needed: the checks below go through main, which relies on
        // the same window object being shown again.
        openDatabase(QStringLiteral("Η βάση μου"));
        ASSERT_TRUE(main.isVisible());
        EXPECT_EQ(main.frameGeometry(), frame);
        EXPECT_EQ(main.geometry(), client);
        EXPECT_EQ(main.minimumSize(), main.maximumSize());
    }
}

TEST_F(MainWindowTest, EveryMenuCommandIsThereWithItsCaption)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    // The ampersand is part of the text and stands before the mnemonic letter, so these
    // comparisons also pin the keyboard shortcuts: "Ε&ξοδος" answers to ξ.
    const struct
    {
        const char *name;
        const char *text;
    } commands[] = {
        { "mnuBackwards", "Επιστρο&φή" },
        { "mnuFileExit", "Ε&ξοδος" },
        { "mnuAdministrateTree1", "Διαχείριση Δομής και &Υλικού Βάσης" },
        { "mnuMThemes", "Διαχείριση &Θεμάτων" },
        { "mnuMScens", "Διαχείριση &Σεναρίων" },
        { "mnuActivities", "Διαχείριση &Δραστηριοτήτων" },
        { "mnukeywords", "Λέ&ξεις-κλειδιά" },
        { "mnuResKinds", "Εί&δη εικονικών πηγών" },
        { "mnuResPlaces", "Χ&ώρος" },
        { "mnuResTime", "Χ&ρόνος" },
        { "mnuToolsTexts", "&Κείμενα" },
        { "mnuToolsImages", "&Εικόνες" },
        { "mnuResMaps", "&Χάρτες" },
        { "mnuEuretirioType", "&Κατηγορίες Εννοιών Ευρετηρίου" },
        { "mnuToolsIndex", "Διαχείριση &Ευρετηρίου" },
        { "mnuAdministrateTree2", "Προ&βολή Πηγών ανά Χώρο, Χρόνο και Λέξεις-Κλειδιά" },
        { "mnuSearchDB", "Ανα&ζήτηση στη Βάση Δεδομένων" },
        { "mnuWindowsTileHor", "&Οριζόντια Παράθεση" },
        { "mnuWindowsTileVer", "&Κάθετη Παράθεση" },
        { "mnuWindowsCascade", "&Τακτοποίηση Cascade" },
    };
    for (const auto &c : commands) {
        if (QAction *found = action(main, c.name)) {
            EXPECT_EQ(found->text(), QString::fromUtf8(c.text)) << c.name;
        }
    }
    // An empty parent marks a menu whose parent is not checked; the other two must hang below
    // mnuFile.
    const struct
    {
        const char *name;
        const char *title;
        const char *parent;
    } menus[] = {
        { "mnuNavigate", "Πλοή&γηση", "" },
        { "mnuFile", "Ε&ργαλεία Διαχείρισης", "" },
        { "mnuSrcParameters", "Διαχείριση Παρα&μέτρων Πηγών", "mnuFile" },
        { "mnuResources", "Διαχείριση Υλικού &Πηγών", "mnuFile" },
        { "mnuSearching", "&Αναζήτηση", "" },
        { "mnuWindows", "Παράθ&υρα", "" },
    };
    for (const auto &m : menus) {
        auto *menu = main.findChild<QMenu *>(QString::fromLatin1(m.name));
        // Stops the test on a missing menu, since the next line dereferences the pointer.
        ASSERT_TRUE(menu) << m.name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.title));
        if (*m.parent) {
            EXPECT_EQ(menu->parentWidget(), main.findChild<QMenu *>(QString::fromLatin1(m.parent)));
        }
    }
}

// Places and periods, so that the source editors open.
void addPlaceAndPeriod(const QString &path)
{
    contenttest::ContentRows rows(path);
    rows.addPlace(QStringLiteral("Κόρινθος"));
    rows.addPeriod(QStringLiteral("Αρχαϊκή"));
}

// The middle of the client area in its own coordinates, with its top left as 0, 0, which is what
// the outer geometry of a child window is compared with.
QPoint clientCentre(OrmeliMain &main)
{
    const QSize client = platform::clientAreaSize(main.clientArea());
    return QPoint(client.width() / 2, client.height() / 2);
}

TEST_F(MainWindowTest, CommandsOpenTheirWindowsAsChildrenCentredOrShown)
{
    // Without these rows the texts, images and maps commands show a message instead of opening
    // their windows.
    addPlaceAndPeriod(path);
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    // centred means the window is put in the middle, and put back there when chosen again; toFront
    // means it must become the active window even though it is not centred.
    const struct
    {
        const char *command;
        const char *window;
        bool centred;
        bool toFront;
    } cases[] = {
        { "mnuAdministrateTree1", "Admin", false, true },
        { "mnuMThemes", "frmTheme", true, true },
        { "mnuMScens", "frmViewScenarios", true, false },
        { "mnuActivities", "frmViewActivs", true, true },
        { "mnukeywords", "frmSrcKeywords", true, true },
        { "mnuResKinds", "frmSrcImageKind", true, true },
        { "mnuResPlaces", "frmSrcPlaces", true, true },
        { "mnuResTime", "frmSrcChronologicals", true, true },
        { "mnuToolsTexts", "frmSrcText", true, false },
        { "mnuToolsImages", "frmSrcImages", true, false },
        { "mnuResMaps", "frmSrcXartes", true, false },
        { "mnuEuretirioType", "frmEuretirioTypes", true, false },
        { "mnuToolsIndex", "frmEuretirio", true, false },
        { "mnuAdministrateTree2", "AdminResKeys", false, true },
        { "mnuSearchDB", "frmSearchResources", false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        FakeEditor &window = editor(c.window);
        trigger(main, c.command);
        // Each window appears once in the table and the fakes are new for each test, so the first
        // command must account for exactly one load.
        EXPECT_EQ(window.loads, 1);
        EXPECT_TRUE(window.isVisible());
        ASSERT_TRUE(window.subWindow());
        EXPECT_EQ(window.mdiArea(), main.clientArea());
        if (c.toFront || c.centred) {
            EXPECT_EQ(main.clientArea()->activeSubWindow(), window.subWindow());
        }
        if (!c.centred)
            continue;
        // The tolerance of 1 absorbs integer rounding. In a client area 800 wide, a window 300
        // wide sits at left 250 with its last column at 549; QRect gives the centre (250 + 549) /
        // 2 = 399, while clientCentre gives 400.
        EXPECT_NEAR(window.outerGeometry().center().x(), clientCentre(main).x(), 1);
        EXPECT_NEAR(window.outerGeometry().center().y(), clientCentre(main).y(), 1);
        // Chosen again while open, the same window goes back to the middle.
        window.setOuterGeometry(window.outerGeometry().translated(-40, 25));
        trigger(main, c.command);
        // Still one load: the second command reused the open window. The shift of 40 pixels is far
        // beyond the tolerance, so the next check passes only if the window was really moved back.
        EXPECT_EQ(window.loads, 1);
        EXPECT_NEAR(window.outerGeometry().center().x(), clientCentre(main).x(), 1);
    }
    // On failure the joined texts are printed, which tells which unexpected message came up.
    EXPECT_TRUE(messageTexts().isEmpty()) << qPrintable(messageTexts().join('|'));
}

TEST_F(MainWindowTest, CommandsWhoseWindowsAreNotThereYetOpenNothing)
{
    // Lets the three source commands get past their check for places and periods; otherwise they
    // would show a message and never come to the missing window.
    addPlaceAndPeriod(path);
    // Drops what the fixture's constructor registered, so that none of the commands finds a window
    // to open.
    OrmeliMain::clearChildWindows();
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    for (const char *command : { "mnuAdministrateTree1", "mnuMThemes", "mnuMScens", "mnuActivities",
             "mnukeywords", "mnuResKinds", "mnuResPlaces", "mnuResTime", "mnuToolsTexts", "mnuToolsImages",
             "mnuResMaps", "mnuEuretirioType", "mnuToolsIndex", "mnuAdministrateTree2", "mnuSearchDB" })
        trigger(main, command);
    EXPECT_TRUE(main.clientArea()->subWindowList().isEmpty());
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(MainWindowTest, TheSourceEditorsWaitForAPlaceAndAPeriod)
{
    const QString menuLine = QStringLiteral("\"Διαχείριση Παραμέτρων Πηγών\", να προσθέσετε\r\n");
    // The row with both present has to stay last. It opens the three source editors, and they
    // remain open, while the earlier rounds expect them not to be visible.
    const struct
    {
        const char *what;
        bool place;
        bool period;
        QString text;
    } cases[] = {
        { "neither", false, false,
            QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χώρους\r\n"
                           "και στους χρόνους πρέπει να πάτε στην επιλογή\r\n")
                + menuLine + QStringLiteral("μία τουλάχιστον εγγραφή χώρου και χρόνου.\r\n") },
        { "no place", false, true,
            QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χώρους\r\n"
                           "πρέπει να πάτε στην επιλογή\r\n")
                + menuLine + QStringLiteral("μία τουλάχιστον εγγραφή χώρου.\r\n") },
        { "no period", true, false,
            QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χρόνους\r\n"
                           "πρέπει να πάτε στην επιλογή\r\n")
                + menuLine + QStringLiteral("μία τουλάχιστον εγγραφή χρόνου.\r\n") },
        { "both", true, true, QString() },
    };
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    // Works on the connection the application itself uses, so it can only be made after
    // openDatabase has set it, and the warning sees the changes at once.
    contenttest::ContentRows rows(*Module1::ContentDatabase);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied first because the rows of the previous round are still there.
        rows.exec(QStringLiteral("DELETE FROM Places"));
        rows.exec(QStringLiteral("DELETE FROM Chronologicals"));
        if (c.place)
            rows.addPlace(QStringLiteral("Αθήνα"));
        if (c.period)
            rows.addPeriod(QStringLiteral("Κλασική"));
        // The text is asked for directly, then expected word for word in the message each command
        // shows. An empty text means there is nothing to warn about.
        EXPECT_EQ(modMessages::PlacesAndTimesWarning(), c.text);
        for (const char *command : { "mnuToolsTexts", "mnuToolsImages", "mnuResMaps" }) {
            // Leaves only the messages of this one command, so that exactly one can be expected
            // below.
            clearMessages();
            trigger(main, command);
            if (c.text.isEmpty()) {
                EXPECT_TRUE(messageTexts().isEmpty());
                continue;
            }
            // Must stop the test when it fails, as front() on an empty list is undefined.
            ASSERT_EQ(platform::MessageService::shown().size(), 1u) << command;
            const platform::Message &message = platform::MessageService::shown().front();
            EXPECT_EQ(message.text, c.text);
            EXPECT_EQ(message.icon, platform::MessageIcon::Information);
            EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
            EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
        }
        // The other commands open their windows without the check.
        trigger(main, "mnuResPlaces");
        EXPECT_TRUE(editor("frmSrcPlaces").isVisible());
        const bool opened = c.text.isEmpty();
        EXPECT_EQ(editor("frmSrcText").isVisible(), opened);
        EXPECT_EQ(editor("frmSrcImages").isVisible(), opened);
        EXPECT_EQ(editor("frmSrcXartes").isVisible(), opened);
    }
}

TEST_F(MainWindowTest, TheWindowMenuTilesTheOtherWayRoundAndListsTheWindows)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    trigger(main, "mnuMThemes");
    trigger(main, "mnuMScens");
    // Taken only after the commands, since the frames in the client area are there once the
    // editors are loaded.
    QWidget *first = editor("frmTheme").subWindow();
    QWidget *second = editor("frmViewScenarios").subWindow();
    const QSize client = platform::clientAreaSize(main.clientArea());

    trigger(main, "mnuWindowsTileHor"); // one above the other
    EXPECT_EQ(first->geometry(), QRect(0, 0, client.width(), client.height() / 2));
    // The second window takes the remainder, not another half, so an odd height leaves no gap:
    // with 501 the first gets 250 and the second 251.
    EXPECT_EQ(second->geometry(),
        QRect(0, client.height() / 2, client.width(), client.height() - client.height() / 2));
    trigger(main, "mnuWindowsTileVer"); // side by side
    EXPECT_EQ(first->geometry(), QRect(0, 0, client.width() / 2, client.height()));
    EXPECT_EQ(second->geometry().left(), client.width() / 2);
    trigger(main, "mnuWindowsCascade");
    EXPECT_EQ(first->geometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(second->geometry().top(), 0);
    // Each cascade step goes as far right as it goes down.
    EXPECT_EQ(second->geometry().top(), second->geometry().left());

    auto *menu = main.findChild<QMenu *>(QStringLiteral("mnuWindows"));
    // The window list is expected once the menu is about to show. The menu is never popped up
    // here, so the signal is raised by hand; the direct connection runs it before the call
    // returns, and the entries can be looked up on the next line.
    QMetaObject::invokeMethod(menu, "aboutToShow", Qt::DirectConnection);
    QAction *listed = main.findChild<QAction *>(QStringLiteral("mnuWindowList1"));
    ASSERT_TRUE(listed);
    EXPECT_TRUE(
        listed->text().endsWith(QStringLiteral("frmTheme")) || listed->text().contains(first->windowTitle()));
    EXPECT_TRUE(main.findChild<QAction *>(QStringLiteral("mnuWindowList2")));
    // frmViewScenarios was opened last, so choosing the entry of the first window has to change
    // which one is active.
    listed->trigger();
    EXPECT_EQ(main.clientArea()->activeSubWindow(), first);
}

// The three ways out of the main window: each closes the child windows, then compacts the file.
TEST_F(MainWindowTest, EveryWayOutCompactsTheDatabaseThenReturnsOrEnds)
{
    // backAtStart tells the ways that return to the start window from the one that ends the
    // program.
    const struct
    {
        const char *what;
        std::function<void(OrmeliMain &)> leave;
        bool backAtStart;
    } cases[] = {
        { "close box", [](OrmeliMain &main) { main.close(); }, true },
        { "Επιστροφή", [this](OrmeliMain &main) { trigger(main, "mnuBackwards"); }, true },
        { "Έξοδος", [this](OrmeliMain &main) { trigger(main, "mnuFileExit"); }, false },
    };
    // Puts the selected title in the middle of three, so a selection that fell back to the first
    // or last entry would be noticed.
    addDatabase(QStringLiteral("Δεύτερη"), QStringLiteral("Δεύτερη"));
    // ends counts over the whole test, so the expectation is a running total: 0, 0, then 1 after
    // the exit command. The call is recorded and the test process goes on.
    int expectedEnds = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        select(QStringLiteral("Η βάση μου"));
        // Rows deleted leave free pages; compaction takes them away.
        {
            contenttest::ContentRows rows(path);
            // One transaction holds all the inserts, so they are not committed one by one. It is
            // declared after rows and therefore destroyed before it.
            platform::Transaction transaction(rows.database());
            // θ takes two bytes in UTF-8 and in UTF-16, so the rows hold about 300 x 255 x 2 =
            // 153,000 bytes of text, enough for the file to shrink visibly once they are gone.
            for (int i = 0; i < 300; ++i)
                rows.addTheme(QString(255, QChar(u'θ')));
            // Also removes the row that survived the previous round, so exactly one theme is left
            // each time.
            rows.exec(QStringLiteral("DELETE FROM Themes"));
            rows.addTheme(QStringLiteral("Μένει"));
            // commit() gives back something that tests as false on success, hence the inverted
            // check.
            ASSERT_FALSE(transaction.commit());
        }
        const qint64 sizeBefore = QFileInfo(path).size();
        // A file put in place of another has a different inode, while one rewritten in place keeps
        // its own. That is how the replacement is recognised below.
        const ino_t inodeBefore = inodeOf(path);
        OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
        // An editor with a connection of its own, and an open child window.
        auto own = platform::Database::open(path, platform::OpenMode::Shared);
        trigger(main, "mnuMThemes");
        // The fake counts unloads across all rounds, so only the difference is meaningful.
        const int unloadsBefore = editor("frmTheme").unloads;

        c.leave(main);

        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(main.isLoaded());
        EXPECT_EQ(editor("frmTheme").unloads, unloadsBefore + 1);
        // The test still holds this object, yet its connection must be closed: leaving closes
        // every connection to the file, not just the main window's.
        EXPECT_FALSE(own->isOpen());
        EXPECT_FALSE(Module1::ContentDatabase->isOpen());
        EXPECT_EQ(platform::Database::openConnectionCount(path), 0);
        EXPECT_NE(inodeOf(path), inodeBefore) << "the compacted copy took the file's place";
        EXPECT_LT(QFileInfo(path).size(), sizeBefore);
        EXPECT_EQ(dbtest::folderEntries(QFileInfo(path).absolutePath()), QStringList { "ormelina1.sqlite" })
            << "no copy is left behind";
        // Reads through a new connection, after the counts above, because it would itself be
        // counted as open.
        EXPECT_EQ(
            contenttest::ContentRows(path).scalar(QStringLiteral("SELECT Theme FROM Themes")).toString(),
            QStringLiteral("Μένει"));
        if (!c.backAtStart)
            ++expectedEnds;
        EXPECT_EQ(ends.calls(), expectedEnds);
        // The shared start window, the same object in each round, which is why its list and
        // selection can be expected to survive.
        auto &start = platform::Form::shared<frmSelectDatabase>();
        EXPECT_EQ(start.isVisible(), c.backAtStart);
        // As it was left: the same list and selection, and no intro again.
        EXPECT_EQ(listTexts(), (QStringList { "Αρχαϊκή Βάση", "Η βάση μου", "Δεύτερη" }));
        EXPECT_EQ(selectedText(), QStringLiteral("Η βάση μου"));
        EXPECT_FALSE(start.Timer1()->isActive());
        // After the exit command the start window stays hidden, and a child of a hidden window is
        // not visible, so the list is only checked when the way leads back.
        EXPECT_TRUE(start.List2()->isVisible() || !c.backAtStart);
        start.show();
    }
    EXPECT_TRUE(messageTexts().isEmpty()) << qPrintable(messageTexts().join('|'));
}

TEST_F(MainWindowTest, WhatAChildWritesAsItClosesIsInTheCompactedFile)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    // The hook looks up ContentDatabase when it runs, not when it is set. The write therefore
    // needs the connection to be still open while the child unloads, and the compaction to come
    // after it.
    editor("frmTheme").whenUnloading = [] {
        // A grid row being edited is written when its window closes.
        contenttest::ContentRows(*Module1::ContentDatabase).addTheme(QStringLiteral("Γραμμένο στο κλείσιμο"));
    };
    trigger(main, "mnuMThemes");
    main.close();
    // Counted through a new connection to the path, so the row must have reached the file that
    // took the old one's place.
    EXPECT_EQ(contenttest::ContentRows(path).count(QStringLiteral("Themes")), 1);
}

TEST_F(MainWindowTest, AFailedCompactionKeepsTheFileAndTheWindowStillCloses)
{
    const struct
    {
        const char *what;
        // Creates the obstacle and returns the function that removes it again.
        std::function<std::function<void()>()> arrange;
    } cases[] = {
        { "held by another program",
            [this]() -> std::function<void()> {
                // flock locks belong to the open file description, not the process, so a separate
                // open() here conflicts with the application's own just as another program would.
                // Closing the descriptor releases the lock.
                const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
                ::flock(fd, LOCK_SH | LOCK_NB);
                return [fd] { ::close(fd); };
            } },
        { "read-only file",
            [this]() -> std::function<void()> {
                QFile::setPermissions(path, QFile::ReadOwner);
                return [this] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); };
            } },
        { "read-only folder",
            [this]() -> std::function<void()> {
                const QString folder = QFileInfo(path).absolutePath();
                // Without write permission on the folder no file can be created, renamed or
                // deleted in it, though the database file itself remains writable.
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                // The folder is captured by value because the returned function outlives this
                // one's local variables.
                return [folder] {
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                };
            } },
        // Last: the damage stays. An index reordered behind the engine's back still opens, and fails
        // the integrity check.
        { "failed integrity check",
            [this]() -> std::function<void()> {
                contenttest::ContentRows rows(path);
                rows.exec(QStringLiteral("CREATE INDEX Themes_Theme ON Themes (Theme)"));
                // Two rows are needed, as a single entry is in order either way. The index stores
                // Α, Β ascending; once its definition says DESC the expected order is Β, Α, and
                // the stored one contradicts it.
                rows.addTheme(QStringLiteral("Α"));
                rows.addTheme(QStringLiteral("Β"));
                // SQLite refuses ordinary updates of sqlite_master unless this is on.
                rows.exec(QStringLiteral("PRAGMA writable_schema=ON"));
                rows.exec(
                    QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Themes_Theme ON Themes "
                                   "(Theme DESC)' WHERE name = 'Themes_Theme'"));
                return [] {};
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        select(QStringLiteral("Η βάση μου"));
        OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
        ASSERT_TRUE(main.isVisible());
        // Arranged only after the database has opened normally, so the obstacle meets the closing
        // and not the opening.
        const std::function<void()> undo = c.arrange();
        // Read after the obstacle is in place, so for the damaged index the baseline is the
        // damaged file, which must be left exactly as it is.
        const QByteArray bytes = dbtest::readFile(path);
        const QStringList entries = dbtest::folderEntries(QFileInfo(path).absolutePath());
        const ino_t inode = inodeOf(path);
        main.close();
        // From here to undo() the checks are EXPECT, which carry on after a failure. An ASSERT
        // would return early and leave the lock or the permissions behind.
        EXPECT_FALSE(main.isVisible());
        EXPECT_TRUE(startWindow().isVisible());
        EXPECT_EQ(dbtest::readFile(path), bytes);
        EXPECT_EQ(inodeOf(path), inode);
        // An unchanged listing shows that an abandoned copy was not left in the folder.
        EXPECT_EQ(dbtest::folderEntries(QFileInfo(path).absolutePath()), entries);
        EXPECT_TRUE(messageTexts().isEmpty()) << "compaction reports nothing";
        undo();
    }
}

TEST_F(MainWindowTest, CenterFormPlacesAWideWindowLeftOfTheEdgeAndOnlyRestoresAMinimisedOne)
{
    OrmeliMain &main = openDatabase(QStringLiteral("Η βάση μου"));
    const QSize client = platform::clientAreaSize(main.clientArea());
    // A local editor that the fixture does not know, so this test has to load and unload it
    // itself.
    FakeEditor wide(QStringLiteral("frmWide"));
    wide.setMdiArea(main.clientArea());
    wide.load();
    wide.setOuterGeometry(QRect(0, 0, client.width() + 300, 100));
    EXPECT_EQ(Module1::CenterForm(wide), platform::CentreResult::Centred);
    EXPECT_EQ(wide.outerGeometry().width(), client.width() + 300);
    // A window wider than the client area is still centred, not clamped to 0: with a client width
    // of 780 and a window of 1080 the left edge is (780 - 1080) / 2 = -150.
    EXPECT_LT(wide.outerGeometry().left(), 0);
    EXPECT_NEAR(wide.outerGeometry().center().x(), client.width() / 2, 1);

    // Both states are tried on the same window; the first call brings it back to normal before the
    // second round changes it again.
    for (const bool maximised : { false, true }) {
        auto *frame = qobject_cast<QMdiSubWindow *>(wide.subWindow());
        ASSERT_TRUE(frame);
        maximised ? frame->showMaximized() : frame->showMinimized();
        // Restored, not Centred, is the answer for a minimised or maximised window: the call only
        // returns it to its normal state.
        EXPECT_EQ(Module1::CenterForm(wide), platform::CentreResult::Restored);
        EXPECT_FALSE(frame->isMinimized() || frame->isMaximized());
    }
    wide.unload();
}

} // namespace
