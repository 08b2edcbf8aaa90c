// The activity window: its frame, its numbered resource buttons, the ways out of it, its tool
// windows and menus, mail and the conferencing program.

#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/frm_res_photo.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/test_env.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>

namespace prtest {
namespace {

using platform::Geometry;
using presentation::MDIForm1;
using presentation::modGlobal;

// Drives the activity window over a small test database and checks what the user would see:
// captions, button tiles, viewers, tool windows, menus, messages and launches. SetUp stores the
// theme, the scenario and two activities; a test adds resources, links or broken tables next and
// only then calls openActivity, because the window reads its rows as it opens. From there the
// tests press toolbar keys through ButtonClick, trigger menu entries or open a button's viewer.
// Results are read from the window itself, from the shared forms and from the recorders for
// messages, launches and program ends, which add up within a test.
class ActivityWindowTest : public PresentationTest
{
protected:
    // The base fixture must be set up first, since the add calls need its database. Activity 2
    // gets no resources here, so a test that adds none to it has an empty activity to open.
    void SetUp() override
    {
        PresentationTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addActivity(1, QStringLiteral("Ο δίολκος"), { 1 });
        addActivity(2, QStringLiteral("Τα νομίσματα"), { 1 });
    }

    // Reads the labels in the order the window keeps its buttons, so a comparison checks both the
    // numbering and the sequence.
    static QStringList numerals(const MDIForm1 &window)
    {
        QStringList all;
        for (frmSmallButton *button : window.ResourceButtons())
            all << button->numeral();
        return all;
    }
    // Gives the resource numbers in button order, to be compared with the list addTexts returns.
    static QList<int> ids(const MDIForm1 &window)
    {
        QList<int> all;
        for (frmSmallButton *button : window.ResourceButtons())
            all << button->ResourceID();
        return all;
    }
    // Looks a menu entry up by its internal name, not its Greek caption. A name that is not found
    // is reported with the name itself, which the failing line alone would not show.
    static QAction *entry(const MDIForm1 &window, const char *name)
    {
        QAction *action = window.menuEntry(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Asks for the shared first window without creating it, so the result is null until some way
    // out has brought it up. Callers test the pointer before they use it.
    presentation::frmNewFirst *first() const
    {
        return platform::Form::sharedIfCreated<presentation::frmNewFirst>();
    }
};

TEST_F(ActivityWindowTest, IsAnEightHundredBySixHundredFrameCaptionedOrmelina)
{
    MDIForm1 &window = openActivity(1, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ"));
    EXPECT_EQ(window.frameGeometry().size(), QSize(800, 600));
    // The corner position is checked only on a screen of exactly 800 by 600, which the frame
    // fills. On any other screen the test leaves the position open.
    if (window.screen()->geometry() == QRect(0, 0, 800, 600)) {
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
    }
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(window.TlbMain(), nullptr);
    // The background picture has the size of the whole frame, not of the smaller client area
    // inside it.
    EXPECT_EQ(window.clientArea()->picture().size(), QSize(800, 600));
    // These entries exist in the menu but stay hidden, so the lookup must succeed while isVisible
    // is false. A removed entry would fail in the lookup instead.
    EXPECT_EQ(entry(window, "mnumousia")->isVisible(), false);
    EXPECT_EQ(entry(window, "mnuChoices")->isVisible(), false);
    EXPECT_EQ(entry(window, "mnuList")->isVisible(), false);
    EXPECT_EQ(entry(window, "WindowListSeparator")->isVisible(), false);
    // The help entry owns a menu with nothing in it, so menu() has to be non-null here even though
    // there is nothing to choose.
    EXPECT_TRUE(entry(window, "mnuHelp")->menu()->actions().isEmpty());
}

TEST_F(ActivityWindowTest, SevenButtonsMakeARowOfSixAndOneBelow)
{
    // Seven is the smallest number that wraps: six tiles fill the first row and one starts the
    // second.
    addTexts(1, 7);
    MDIForm1 &window = openActivity(1, 1);
    ASSERT_EQ(window.ResourceCount(), 7);
    EXPECT_EQ(numerals(window),
        (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7") }));
    // Tiles of 50 x 47 pixels (750 x 705 twips), 100 twips apart and from the edges.
    const QList<frmSmallButton *> &buttons = window.ResourceButtons();
    // The step of 850 twips is a tile of 750 plus a gap of 100. For i = 5 the left edge is 100 +
    // 4250 = 4350 twips, which at 15 twips to the pixel is 290. Other positions do not divide
    // evenly, as 950 twips is 63.33 pixels, so the expected value goes through the same conversion
    // while the size stays fixed at 50 by 47.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            buttons[i]->geometry(), QRect(Geometry::twipsToPixels(QPoint(100 + i * 850, 100)), QSize(50, 47)))
            << i + 1;
    // The second row starts again at the left margin. Its top is 100 for the margin, 705 for the
    // tile above and 100 for the gap, 905 twips in all.
    EXPECT_EQ(buttons[6]->pos(), Geometry::twipsToPixels(QPoint(100, 905)));
    for (frmSmallButton *button : buttons)
        EXPECT_TRUE(button->isVisible());
}

// The background's decoration keeps clear of the buttons: under every button and the gaps around
// it the picture is plain parchment, without the border's terracotta.
TEST_F(ActivityWindowTest, TheButtonsStandOnPlainGroundClearOfTheBorder)
{
    // Thirteen buttons make rows of six, six and one, so the check reaches a third row as well as
    // the full width of a row.
    addTexts(1, 13);
    MDIForm1 &window = openActivity(1, 1);
    const QImage ground = window.clientArea()->picture().toImage();
    // A pixel counts as border colour when its red exceeds its green by more than 60.
    const auto terracotta = [](const QColor &c) { return c.red() - c.green() > 60; };
    // Tries the predicate on a known terracotta first: 150 - 62 = 88, which is over 60. If the
    // predicate could not recognise the colour, the count below would be zero for the wrong
    // reason.
    ASSERT_TRUE(terracotta(QColor(150, 62, 32)));
    for (frmSmallButton *button : window.ResourceButtons()) {
        // Widens the tile by one pixel on each side and then clips it to the picture, so that
        // pixelColor is not asked for a point outside the image. Button positions serve directly
        // as picture coordinates.
        const QRect around = button->geometry().adjusted(-1, -1, 1, 1) & ground.rect();
        int decorated = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence the
        // loops that include them.
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x)
                decorated += terracotta(ground.pixelColor(x, y)) ? 1 : 0;
        }
        EXPECT_EQ(decorated, 0) << button->numeral().toStdString();
    }
}

TEST_F(ActivityWindowTest, EveryResourceGetsAButtonNumberedOnPastThirty)
{
    // Goes past thirty to show that the numbering has no ceiling there and that no resource is
    // dropped.
    addTexts(1, 33);
    MDIForm1 &window = openActivity(1, 1);
    ASSERT_EQ(window.ResourceCount(), 33);
    // The list counts from zero, so mid(29) starts at the thirtieth button and leaves the last
    // four numerals.
    EXPECT_EQ(numerals(window).mid(29),
        (QStringList {
            QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33") }));
}

TEST_F(ActivityWindowTest, ButtonsFollowTheDatabasesOrderNotThePositionField)
{
    // Keeps the resource numbers in the order they were added, which is the order the buttons are
    // expected to follow.
    const QList<int> resources = addTexts(1, 4);
    // Turns the position field round: a row with 1 gets 9 and a row with 4 gets 6. Buttons sorted
    // by that field would now come out reversed, and the comparison would fail.
    exec(QStringLiteral("UPDATE RelActivityResource SET AA = 10 - AA"));
    MDIForm1 &window = openActivity(1, 1);
    EXPECT_EQ(ids(window), resources);
}

TEST_F(ActivityWindowTest, AnActivityWithoutResourcesShowsOnlyTheBackground)
{
    // Opens the second activity, which has no resources. An empty result is a normal case: the
    // window shows, no button is made and no message appears.
    MDIForm1 &window = openActivity(1, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ResourceCount(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActivityWindowTest, EveryWayOutShowsTheFirstWindowAndOnlyExitEndsTheProgram)
{
    addTexts(1, 2);
    const struct
    {
        const char *way;
        std::function<void(MDIForm1 &)> leave;
        // True for the toolbar key "exit" alone. The menu entry mnuExit leads back to the first
        // window like the others, in spite of its caption.
        bool ends;
    } ways[] = {
        { "first", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("first")); }, false },
        { "prev", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("prev")); }, false },
        { "Επιστροφή", [](MDIForm1 &w) { w.menuEntry(QStringLiteral("mnuPrev"))->trigger(); }, false },
        { "Έξοδος", [](MDIForm1 &w) { w.menuEntry(QStringLiteral("mnuExit"))->trigger(); }, false },
        { "close box", [](MDIForm1 &w) { w.close(); }, false },
        { "exit", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("exit")); }, true },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // The counter runs on through the whole test, so each round measures only its own
        // increase.
        const int endsBefore = ends.calls();
        MDIForm1 &window = openActivity(1, 1);
        // A copy of the list, because the window is unloaded before the buttons are looked at
        // again. The button objects must outlive the unload for the isLoaded calls below.
        const QList<frmSmallButton *> buttons = window.ResourceButtons();
        // Leaves a text viewer open, so that the way out has a viewer to close as well as the
        // buttons.
        buttons.first()->openViewer();
        way.leave(window);
        // Unloading does not destroy the window object: the reference stays usable, and the checks
        // below read the activity and its query from it.
        EXPECT_FALSE(window.isLoaded());
        for (frmSmallButton *button : buttons)
            EXPECT_FALSE(button->isLoaded());
        EXPECT_FALSE(platform::Form::findLoaded(QStringLiteral("frmTextResource")));
        ASSERT_TRUE(first());
        EXPECT_TRUE(first()->isVisible());
        EXPECT_EQ(ends.calls(), endsBefore + (way.ends ? 1 : 0));
        EXPECT_TRUE(messages().empty());
        // The activity and its query outlive the unload.
        EXPECT_EQ(window.selectedActivity(), 1);
        EXPECT_FALSE(window.ResourcesSQL().isEmpty());
        // Puts the first window away again, so that the next round cannot pass on a window left
        // visible by this one.
        first()->unload();
    }
}

TEST_F(ActivityWindowTest, AWindowThatKeepsItselfOpenKeepsTheActivityWindowOpen)
{
    registerFakeTools();
    const int map
        = addResource({ kMapResource, QStringLiteral("Η Κόρινθος"), {}, QStringLiteral("map.png") });
    writePicture(QStringLiteral("Pictures"), QStringLiteral("map.png"), QSize(120, 90));
    // The map is the activity's only resource, so the first button is the one that opens a board.
    link(1, map);
    const struct
    {
        const char *way;
        std::function<void(MDIForm1 &)> leave;
    } ways[] = {
        { "first", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("first")); } },
        { "prev", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("prev")); } },
        { "Επιστροφή", [](MDIForm1 &w) { w.menuEntry(QStringLiteral("mnuPrev"))->trigger(); } },
        { "Έξοδος", [](MDIForm1 &w) { w.menuEntry(QStringLiteral("mnuExit"))->trigger(); } },
        { "close box", [](MDIForm1 &w) { w.close(); } },
        { "exit", [](MDIForm1 &w) { w.ButtonClick(QStringLiteral("exit")); } },
    };
    // Two kinds of child are tried with all six ways out: the notebook, a tool window, and the
    // board that a map's viewer opens. Either must be able to hold the activity window.
    for (const char *child : { "notebook", "board" }) {
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(child) + " / " + way.way);
            const int endsBefore = ends.calls();
            MDIForm1 &window = openActivity(1, 1);
            if (std::string(child) == "notebook") {
                window.ButtonClick(QStringLiteral("Notes"));
                // The switch is set after the window has opened, so the refusal is met only on the
                // way out.
                tool(QStringLiteral("Notes"))->refuseClose = true;
            } else {
                window.ResourceButtons().first()->openViewer();
                // Both conditions matter: lastBoard may be null, and a board that is not loaded
                // would have no say in the closing.
                ASSERT_TRUE(lastBoard() && lastBoard()->isLoaded());
                lastBoard()->refuseClose = true;
            }
            way.leave(window);
            EXPECT_TRUE(window.isVisible());
            // On the first round the first window has not been made and the pointer is null; on
            // later rounds it exists but is unloaded. Both count as not shown.
            EXPECT_FALSE(first() && first()->isLoaded());
            // A refused close must also stop the program from ending, which matters for the "exit"
            // key.
            EXPECT_EQ(ends.calls(), endsBefore);

            // Once the child lets go, the same way out goes through.
            tool(QStringLiteral("Notes"))->refuseClose = false;
            // Both switches are cleared whichever child is being tried. The guard covers the
            // notebook rounds, where lastBoard may still be null.
            if (lastBoard())
                lastBoard()->refuseClose = false;
            way.leave(window);
            EXPECT_FALSE(window.isLoaded());
            ASSERT_TRUE(first());
            EXPECT_TRUE(first()->isVisible());
            first()->unload();
        }
    }
    // Each child sees "exit" twice, once refused and once carried through, and only the second
    // adds to the count. Two children therefore give 2.
    EXPECT_EQ(ends.calls(), 2); // "exit", once for each child
}

TEST_F(ActivityWindowTest, SwitchingActivitiesClosesButtonsAndViewersAndKeepsToolWindows)
{
    registerFakeTools();
    addTexts(1, 3);
    const QList<int> second = addTexts(2, 2);
    MDIForm1 &window = openActivity(1, 1);
    // Taken before the switch, to open a viewer that belongs to the activity about to be left.
    const QList<frmSmallButton *> old = window.ResourceButtons();
    old.first()->openViewer();
    ASSERT_TRUE(platform::Form::findLoaded(QStringLiteral("frmTextResource")));
    // Four tool windows are opened by their toolbar keys. They belong to the window and not to the
    // activity, so the switch must leave them visible.
    for (const char *key : { "Search", "Notes", "drawing", "SearchResources" })
        window.ButtonClick(QString::fromLatin1(key));

    presentation::presentationContext().goToActivity(2);

    // The same window object now carries the second activity's resources, and the numerals start
    // again from 1 instead of running on from the three old buttons.
    EXPECT_EQ(ids(window), second);
    EXPECT_EQ(numerals(window), (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
    EXPECT_FALSE(platform::Form::findLoaded(QStringLiteral("frmTextResource")));
    for (const QString &key : { QStringLiteral("Search"), QStringLiteral("Notes"), QStringLiteral("drawing"),
             QStringLiteral("SearchResources") })
        EXPECT_TRUE(tool(key)->isVisible()) << qPrintable(key);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ"));
    EXPECT_EQ(modGlobal::CurrentActivity, 2);
}

// Each button's viewer is made with the activity, from the rows the window read (a picture viewer
// holds its record at once); what it shows inside is made when it first opens.
TEST_F(ActivityWindowTest, ViewersAreMadeWithTheActivityAndFilledInWhenTheyOpen)
{
    addTexts(1, 2);
    writePicture(QStringLiteral("Pictures"), QStringLiteral("k.png"), QSize(120, 80));
    const int kouros = addResource({ kPictorialResource, QStringLiteral("Κούρος"), QStringLiteral("Βιβλίο"),
        QStringLiteral("k.png"), {}, QStringLiteral("Λεζάντα") });
    // Linked after the two texts, so the picture is the last button, which the test relies on
    // below.
    link(1, kouros);
    MDIForm1 &window = openActivity(1, 1);
    ASSERT_EQ(window.ResourceCount(), 3);
    for (frmSmallButton *button : window.ResourceButtons()) {
        ASSERT_TRUE(button->viewer());
        // The viewer object exists before it is opened but has no text boxes yet, which shows that
        // its contents are not built in advance.
        EXPECT_TRUE(button->viewer()->findChildren<QTextEdit *>().isEmpty());
    }
    frmSmallButton *pictureButton = window.ResourceButtons().last();
    auto *photo = qobject_cast<presentation::frmResPhoto *>(pictureButton->viewer());
    ASSERT_TRUE(photo);
    // The picture's record is already readable here, before anything has been opened: the title
    // arrives as PhotoCaption and the legend as PhotoLezanda.
    EXPECT_TRUE(photo->OK);
    EXPECT_EQ(photo->PhotoCaption(), QStringLiteral("Κούρος"));
    EXPECT_EQ(photo->PhotoLezanda(), QStringLiteral("Λεζάντα"));

    // One text viewer and the picture viewer stand for the two kinds. After opening, each must
    // hold at least one text box, and every box must be visible.
    for (frmSmallButton *button : { window.ResourceButtons().first(), pictureButton }) {
        button->openViewer();
        ASSERT_TRUE(button->viewer()->isVisible());
        const QList<QTextEdit *> boxes = button->viewer()->findChildren<QTextEdit *>();
        ASSERT_FALSE(boxes.isEmpty());
        for (QTextEdit *box : boxes)
            EXPECT_TRUE(box->isVisible()) << qPrintable(box->objectName());
    }
    EXPECT_EQ(photo->rtfCaption()->toPlainText(), QStringLiteral("Κούρος"));
    // Having a text box is not enough: the text viewer's first box must also have been filled.
    EXPECT_FALSE(window.ResourceButtons()
                     .first()
                     ->viewer()
                     ->findChildren<QTextEdit *>()
                     .first()
                     ->toPlainText()
                     .isEmpty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActivityWindowTest, TheViewMenuFollowsTheToolWindowsTicks)
{
    registerFakeTools();
    MDIForm1 &window = openActivity(1, 1);
    // Pairs each menu entry with the toolbar key under which the same tool window is registered.
    const struct
    {
        const char *entry;
        const char *key;
    } entries[] = { { "mnuCatalogue", "Search" }, { "mnuStudNotes", "Notes" }, { "mnuDraw", "drawing" } };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.entry);
        FakeTool *window2 = tool(QString::fromLatin1(e.key));
        // The entry works as a switch. The first trigger opens the tool and sets the tick; the
        // second unloads the tool and clears it.
        entry(window, e.entry)->trigger();
        EXPECT_TRUE(window2->isVisible());
        EXPECT_TRUE(entry(window, e.entry)->isChecked());
        entry(window, e.entry)->trigger();
        EXPECT_FALSE(window2->isLoaded());
        EXPECT_FALSE(entry(window, e.entry)->isChecked());
    }
    // The notebook is owned by the window; the glossary and the board are its children.
    window.ButtonClick(QStringLiteral("Notes"));
    // A parent together with isWindow means a top-level window that belongs to the activity
    // window, not one confined to its client area.
    EXPECT_EQ(tool(QStringLiteral("Notes"))->parentWidget(), &window);
    EXPECT_TRUE(tool(QStringLiteral("Notes"))->isWindow());
    window.ButtonClick(QStringLiteral("drawing"));
    EXPECT_EQ(tool(QStringLiteral("drawing"))->mdiArea(), window.clientArea());
}

TEST_F(ActivityWindowTest, TheGlossaryKeyAlwaysLeavesItOpenInTheMiddle)
{
    registerFakeTools();
    MDIForm1 &window = openActivity(1, 1);
    FakeTool *glossary = tool(QStringLiteral("Search"));
    window.ButtonClick(QStringLiteral("Search"));
    ASSERT_TRUE(glossary->isVisible());
    const QRect centred = glossary->outerGeometry();
    // Moves the glossary 60 pixels left and 30 up, so that the second press has something to put
    // right. Unlike the menu entry, the toolbar key does not close a glossary that is already
    // open.
    glossary->setOuterGeometry(centred.translated(-60, -30));
    window.ButtonClick(QStringLiteral("Search"));
    EXPECT_TRUE(glossary->isVisible());
    EXPECT_EQ(glossary->outerGeometry(), centred);
    const QSize client = window.clientArea()->viewport()->size();
    // Dividing by 2.0 keeps the half pixel that integer division would drop, and halves go to the
    // even side: a spare width of 5 gives 2, a spare width of 7 gives 4.
    EXPECT_EQ(centred.left(), Geometry::roundHalfEven((client.width() - centred.width()) / 2.0));
    EXPECT_EQ(centred.top(), Geometry::roundHalfEven((client.height() - centred.height()) / 2.0));
}

TEST_F(ActivityWindowTest, TheTilingEntriesKeepTheirSwappedNames)
{
    registerFakeTools();
    MDIForm1 &window = openActivity(1, 1);
    // Tiling needs at least two child windows, otherwise there would be no difference in position
    // to check.
    window.ButtonClick(QStringLiteral("drawing"));
    window.ButtonClick(QStringLiteral("SearchResources"));
    const QSize client = window.clientArea()->viewport()->size();

    // The entry named horizontal sets the windows side by side: both take the full height and
    // share a top edge, and only their left edges differ.
    entry(window, "mnuTileHorizontal")->trigger();
    QRect board = tool(QStringLiteral("drawing"))->outerGeometry();
    QRect search = tool(QStringLiteral("SearchResources"))->outerGeometry();
    EXPECT_EQ(board.height(), client.height());
    EXPECT_EQ(search.height(), client.height());
    EXPECT_EQ(board.top(), search.top());
    EXPECT_NE(board.left(), search.left());

    // The entry named vertical stacks them: both take the full width and share a left edge.
    // Correcting the names without exchanging the behaviour would break this test.
    entry(window, "mnuTileVertical")->trigger();
    // The rectangles are copies, so they have to be read again after each tiling.
    board = tool(QStringLiteral("drawing"))->outerGeometry();
    search = tool(QStringLiteral("SearchResources"))->outerGeometry();
    EXPECT_EQ(board.width(), client.width());
    EXPECT_EQ(search.width(), client.width());
    EXPECT_EQ(board.left(), search.left());
    EXPECT_NE(board.top(), search.top());
}

TEST_F(ActivityWindowTest, MailAndTheConferencingProgramStartThroughTheLauncherOrSayWhy)
{
    // An empty folder stands in as the program's own, so no conferencing program can be found
    // under it.
    const QString program = testenv::freshDir(QStringLiteral("program"));
    modGlobal::setProgramFolder(program);
    MDIForm1 &window = openActivity(1, 1);

    // Scripts one failed launch. The second press of the mail key is past the script and adds no
    // message.
    platform::Launcher::scriptResults({ false });
    window.ButtonClick(QStringLiteral("e-mail"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
        QStringLiteral(
            "Δεν μπορώ να βρώ κάποιο πρόγραμμα αποστολής e-mail\nεγκατεστημένο στον υπολογιστή σας"));
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));
    window.ButtonClick(QStringLiteral("e-mail"));
    EXPECT_EQ(messages().size(), 1u);

    // There is no conferencing program beside this one.
    window.ButtonClick(QStringLiteral("Network"));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text,
        QStringLiteral("Το πρόγραμμα τηλεδιάσκεψης «conference» δεν ξεκίνησε: το αρχείο δεν βρέθηκε (53)."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ends.calls(), 0);

    std::vector<platform::LaunchKind> kinds;
    for (const platform::LaunchCall &call : platform::Launcher::calls())
        kinds.push_back(call.kind);
    // Mail was asked for first and the conferencing program last. The program launch is on record
    // even though it failed, which lets the path be checked.
    EXPECT_EQ(kinds.front(), platform::LaunchKind::Mail);
    EXPECT_EQ(kinds.back(), platform::LaunchKind::Program);
    EXPECT_EQ(platform::Launcher::calls().back().target, program + QStringLiteral("/Network/conference"));

    // Sound and unknown keys do nothing.
    window.ButtonClick(QStringLiteral("Sound"));
    // Keys are matched by exact case: "exit" ends the program, while "EXIT" is unknown and leaves
    // the window and the message count as they were.
    window.ButtonClick(QStringLiteral("EXIT"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ActivityWindowTest, AResourceQueryThatFailsIsReportedAndTheWindowStays)
{
    addTexts(1, 2);
    // Dropped before the window opens, so that its own query for the resources is what fails.
    exec(QStringLiteral("DROP TABLE RelActivityResource"));
    MDIForm1 &window = openActivity(1, 1);
    EXPECT_TRUE(window.isVisible());
    // A failed query leaves the window open with no buttons. The error is told once, and the
    // program goes on.
    EXPECT_EQ(window.ResourceCount(), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Λάθος # ")));
    EXPECT_EQ(ends.calls(), 0);
}

} // namespace
} // namespace prtest
