/*
 * Checks the structure window of the authoring shell from its key parser up to its dialogs,
 * against a small sample database. The key and drop tests are plain tables of cases; the others
 * open the Admin window through the fixture, click nodes, list items and toolbar buttons, and then
 * compare three things: the tree, the list beside it and the rows in the database. Modal windows
 * are answered by a handler and message boxes by scripted answers, so both have to be in place
 * before the click that opens them. The handlers share flags with their test by reference, which
 * lets one handler serve several passes. Recorded messages add up until they are cleared, so tests
 * that look at one command's message clear them first.
 */
#include "authoring/shell/admin_tree.h"
#include "authoring/shell/frm_ins.h"
#include "authoring/shell/frm_memo.h"
#include "authoring/shell/frm_modify.h"
#include "authoring/shell/frm_new_items.h"
#include "authoring/shell/frm_theme.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_keys.h"
#include "authoring/shell/structure_widgets.h"
#include "platform/ui/geometry.h"
#include "tests/authoring/shell/structure_test_support.h"
#include "tests/support/label_fit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace admintest;
using platform::MessageAnswer;

namespace {

// The expected tree in display order, two blanks of indent for a level. Activity 2 stands under
// both Sc1 and Sc2, which is why an activity's key carries its scenario: Qu2Sc1 and Qu2Sc2 are two
// nodes of one row in Activities.
const QStringList kSampleTree { "root", "  Th1", "    Sc1", "      Qu1Sc1", "      Qu2Sc1", "    Sc2",
    "      Qu2Sc2", "      Qu3Sc2", "  Th2", "    Sc3" };
// Insert, modify and Delete share this one text when no node is selected.
const QString kNoSelection = QStringLiteral(
    "Πρέπει να επιλέξετε έναν από τους κόμβους του παρακάτω δέντρου για να προχωρήσετε παρακάτω");

// --- Keys and drop rules

TEST(StructureKeys, ReadIdsOfThirtyTwoBitsAndNothingElse)
{
    using structure::NodeKind;
    // A row gives the key text and what parseKey must make of it. The id and scenario columns
    // count only where valid is true; the zeros in the other rows are not compared.
    struct Case
    {
        const char *key;
        NodeKind kind;
        bool valid;
        qint32 id;
        qint32 scenario;
    };
    // The limits matter here: 40000, 50000 and 70000 do not fit in a signed 16-bit number,
    // 2147483647 is the last id that fits in qint32, and one more makes the key invalid. Prefixes
    // are case sensitive, so th4 is Other, and an activity without both its numbers (Qu5, QuSc5)
    // is refused.
    const Case cases[] = {
        { "root", NodeKind::Root, true, 0, 0 },
        { "Th7", NodeKind::Theme, true, 7, 0 },
        { "Sc40000", NodeKind::Scenario, true, 40000, 0 },
        { "Qu70000Sc50000", NodeKind::Activity, true, 70000, 50000 },
        { "Qu2147483647Sc1", NodeKind::Activity, true, 2147483647, 1 },
        { "Qu2147483648Sc1", NodeKind::Activity, false, 0, 0 },
        { "Te12", NodeKind::TextSource, true, 12, 0 },
        { "Im3", NodeKind::PictureSource, true, 3, 0 },
        { "Xa9", NodeKind::MapSource, true, 9, 0 },
        { "Th", NodeKind::Theme, false, 0, 0 },
        { "Th-4", NodeKind::Theme, false, 0, 0 },
        { "Th 4", NodeKind::Theme, false, 0, 0 },
        { "Qu5", NodeKind::Activity, false, 0, 0 },
        { "QuSc5", NodeKind::Activity, false, 0, 0 },
        { "th4", NodeKind::Other, false, 0, 0 },
        { "Xo1", NodeKind::Other, false, 0, 0 },
    };
    // The kind is compared for invalid keys as well: Th-4 is still recognised as a Theme and fails
    // on its number alone. A caller therefore has to look at valid before it uses the id, not just
    // at the kind.
    for (const Case &each : cases) {
        const structure::NodeKey key = structure::parseKey(QString::fromLatin1(each.key));
        EXPECT_EQ(key.kind, each.kind) << each.key;
        EXPECT_EQ(key.valid, each.valid) << each.key;
        if (each.valid) {
            EXPECT_EQ(key.id, each.id) << each.key;
            EXPECT_EQ(key.scenarioId, each.scenario) << each.key;
        }
    }
    // The way back: the builder puts the activity first and the scenario second, the order the
    // parser read above as id 70000 and scenario 50000.
    EXPECT_EQ(structure::activityKey(70000, 50000), QStringLiteral("Qu70000Sc50000"));
}

// The rules work on key texts alone, so they need no window and no database. The target decides
// together with the dragged kind, and copy mode changes the outcome for activities but not for
// scenarios.
TEST(StructureDropRules, OnlyScenariosOnThemesAndActivitiesOnScenarios)
{
    using structure::DropEffect;
    struct Case
    {
        const char *dragged;
        const char *target;
        bool copyMode;
        DropEffect effect;
    };
    // Copy mode turns Qu1Sc1 on Sc2 from a move into a copy, while Sc3 on Th1 stays a move in both
    // modes. Dropping Qu1Sc1 on its own scenario Sc1 still counts as a move at this level. The
    // last two rows cover a drop on no node (an empty key) and on a target of the right kind whose
    // key has no number; both give None.
    const Case cases[] = {
        { "Sc3", "Th1", false, DropEffect::MoveScenario },
        { "Sc3", "Th1", true, DropEffect::MoveScenario },
        { "Qu1Sc1", "Sc2", false, DropEffect::MoveActivity },
        { "Qu1Sc1", "Sc2", true, DropEffect::CopyActivity },
        { "Qu1Sc1", "Sc1", false, DropEffect::MoveActivity },
        { "Th1", "Th2", false, DropEffect::None },
        { "Th1", "root", false, DropEffect::None },
        { "Sc1", "Sc2", false, DropEffect::None },
        { "Sc1", "root", false, DropEffect::None },
        { "Qu1Sc1", "Th1", true, DropEffect::None },
        { "Qu1Sc1", "root", false, DropEffect::None },
        { "Qu1Sc1", "Qu2Sc1", false, DropEffect::None },
        { "root", "Th1", false, DropEffect::None },
        { "Sc3", "", false, DropEffect::None },
        { "Sc3", "Th", false, DropEffect::None },
    };
    // The dragged key, the target and the mode are printed on failure, because the loop goes on
    // after a mismatch and the effect alone would not tell which row it was.
    for (const Case &each : cases)
        EXPECT_EQ(structure::dropEffect(
                      QString::fromLatin1(each.dragged), QString::fromLatin1(each.target), each.copyMode),
            each.effect)
            << each.dragged << " on " << each.target << (each.copyMode ? " (copy)" : "");
}

// --- The tree

TEST_F(StructureTest, ADatabaseWithoutThemesShowsTheRootAlone)
{
    // The root is drawn by the window itself and not read from a row, so it stands there with an
    // empty Themes table. An empty database is an ordinary state and must not raise a message.
    Admin &tree = openTree();
    EXPECT_EQ(tree.windowTitle(), QStringLiteral("Προβολή Πηγών ανά Θέμα-Σενάριο-Δραστηριοτήτα"));
    EXPECT_EQ(treeKeys(tree.TreeView1()), QStringList { "root" });
    EXPECT_EQ(tree.TreeView1()->topLevelItem(0)->text(0), QStringLiteral("Αποθήκη Εκπαιδευτικού Υλικού"));
    EXPECT_EQ(tree.ListView1()->count(), 0);
    EXPECT_FALSE(tree.selectedNode());
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(TreeTest, TheTreeIsBuiltWholeFullyExpandedWithNothingSelected)
{
    // The whole tree is there right after opening, with no click to load a branch. The list
    // already holds the themes although no node is selected, so a filled list does not imply a
    // selection.
    Admin &tree = openTree();
    EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree);
    // The scenario without a theme and its activity, and the activity in no scenario, are nowhere.
    EXPECT_FALSE(tree.findNode(QStringLiteral("Sc4")));
    // The sample has four scenarios and five activities, but the tree shows three scenarios and
    // three different activities, one of them twice.
    EXPECT_EQ(tree.findNode(QStringLiteral("Qu2Sc2"))->text(0), QStringLiteral("Νικητές"));
    // The nodes named here are those with children in the sample; Sc3 and the activities have
    // nothing to expand.
    for (const char *key : { "root", "Th1", "Sc1", "Sc2", "Th2" })
        EXPECT_TRUE(tree.findNode(QString::fromLatin1(key))->isExpanded()) << key;
    EXPECT_FALSE(tree.selectedNode());
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2" }));
    EXPECT_EQ(listTexts(tree.ListView1()),
        QStringList({ QStringLiteral("Αρχαία Ελλάδα"), QStringLiteral("Βυζάντιο") }));
    EXPECT_FALSE(tree.selectedItem());
    const QStringList keys { "close", "memo", "Insert", "modify", "Delete", "Copy", "cancel", "delrelation",
        "Refresh" };
    // The helper writes one entry per button in the order of the keys, 1 for enabled and 0 for
    // disabled. Insert, modify and Delete are enabled even without a selection; they answer with a
    // message instead, as a later test checks.
    EXPECT_EQ(states(tree.Toolbar1(), keys),
        QStringLiteral("close=1 memo=1 Insert=1 modify=1 Delete=1 Copy=0 cancel=0 delrelation=0 Refresh=1"));
}

TEST_F(TreeTest, AScenarioOfAThemeThatDoesNotExistIsShownNowhere)
{
    // Foreign keys are switched off just for the insert of a scenario whose theme 999 has no row,
    // and switched on again before the next write. The activity linked to it afterwards is
    // activity 1, which must still show under Sc1 and nowhere else.
    rows().exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    const int dangling = rows().addScenario(999, QStringLiteral("Χαμένο θέμα"));
    rows().exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    rows().linkScenarioActivity(dangling, 1);
    Admin &tree = openTree();
    EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree);
}

TEST_F(TreeTest, MissingNamesShowAsEmptyTextsWithEverythingUnderThem)
{
    // One NULL at each level: theme 1, scenario 2 and activity 3. The keys come from the ids, so
    // the shape of the tree must not change; a loader that dropped rows without a name would also
    // lose the branch below them.
    rows().exec(QStringLiteral("UPDATE Themes SET Theme = NULL WHERE ThemeID = 1"));
    rows().exec(QStringLiteral("UPDATE Scenarios SET Scenario = NULL WHERE ScenarioID = 2"));
    rows().exec(QStringLiteral("UPDATE Activities SET Activity = NULL WHERE ActivityID = 3"));
    Admin &tree = openTree();
    EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree);
    EXPECT_EQ(tree.findNode(QStringLiteral("Th1"))->text(0), QString());
    EXPECT_EQ(tree.findNode(QStringLiteral("Qu3Sc2"))->text(0), QString());
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(TreeTest, AFailingLoaderShowsItsErrorAndTheRestIsBuilt)
{
    // Renaming the link table makes the reading of activities fail, while themes and scenarios can
    // still be read. The tree must then hold both upper levels complete, with no activities under
    // them.
    rows().exec(QStringLiteral("ALTER TABLE RelScenarioActivity RENAME TO Gone"));
    Admin &tree = openTree();
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "    Sc1", "    Sc2", "  Th2", "    Sc3" }));
    // Three, not four: the activities are read for Sc1, Sc2 and Sc3, and Sc4 has no node to fill.
    // ASSERT stops the test here, since the next line indexes into the list of messages.
    ASSERT_EQ(platform::MessageService::shown().size(), 3u) << "one message per scenario";
    const platform::Message &shown = platform::MessageService::shown()[0];
    EXPECT_EQ(shown.text,
        QStringLiteral("Η δομή της βάσης δεν διαβάστηκε όλη: δεν βρέθηκε ο πίνακας ή το ερώτημα "
                       "'RelScenarioActivity' (3078)."));
    EXPECT_EQ(shown.title, QStringLiteral("Admin")) << "a box without a title of its own";
    EXPECT_EQ(shown.icon, platform::MessageIcon::None);
}

TEST_F(TreeTest, ClickingANodeListsItsChildrenOrItsSources)
{
    // The clicks go down the tree and back to the root, so every expected list differs from the
    // one before it and a list that was not refilled would be noticed. Sc3 has no activities and
    // must empty the list.
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Th1"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Sc1", "Sc2" }));
    clickNode(tree, QStringLiteral("Sc1"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Qu1Sc1", "Qu2Sc1" }));
    clickNode(tree, QStringLiteral("Sc3"));
    EXPECT_EQ(tree.ListView1()->count(), 0);
    clickNode(tree, QStringLiteral("root"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2" }));

    // Both nodes of an activity list the same sources; a mixed source is listed as a picture.
    const QStringList sources { "Te1", "Im2", "Xa3", "Im4", "Te5", "Im6" };
    // The visible text is the kind of source, a colon and the name. Te5 and Im6 have no name to
    // show, so their prefix stands alone; they are listed all the same, in their place among the
    // others.
    const QStringList texts { QStringLiteral("Κειμενική:Ιλιάδα"), QStringLiteral("Εικονική:Αγγείο"),
        QStringLiteral("Χάρτης:Αιγαίο"), QStringLiteral("Εικονική:Ανάγλυφο"), QStringLiteral("Κειμενική:"),
        QStringLiteral("Εικονική:") };
    // The sources hang on the activity and not on its place in a scenario, so both nodes must give
    // six items in the same order. Refilling the list also leaves no item selected.
    for (const QString &node : { QStringLiteral("Qu2Sc1"), QStringLiteral("Qu2Sc2") }) {
        clickNode(tree, node);
        EXPECT_EQ(listKeys(tree.ListView1()), sources) << qPrintable(node);
        EXPECT_EQ(listTexts(tree.ListView1()), texts) << qPrintable(node);
        EXPECT_FALSE(tree.selectedItem());
    }
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    EXPECT_EQ(tree.ListView1()->count(), 0);
}

TEST_F(TreeTest, ClicksSwitchTheCopyAndUnlinkButtons)
{
    // The states follow two selections: Copy depends on the node, delrelation on an item picked in
    // the list of an activity's sources. A new node click empties the second, so delrelation goes
    // back to 0.
    Admin &tree = openTree();
    const QStringList keys { "Copy", "cancel", "delrelation" };
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=1 cancel=0 delrelation=0"));
    clickItem(tree, QStringLiteral("Xa3"));
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=1 cancel=0 delrelation=1"));
    // A click on the list where there is no item changes nothing.
    QTest::mouseClick(tree.ListView1()->viewport(), Qt::LeftButton, {},
        QPoint(tree.ListView1()->viewport()->width() - 3, tree.ListView1()->viewport()->height() - 3));
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=1 cancel=0 delrelation=1"));
    // Copy and cancel are exchanged while copy mode is on. The chosen source stays chosen, so
    // delrelation keeps its 1.
    click(tree.Toolbar1(), "Copy");
    EXPECT_TRUE(tree.copyMode());
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=0 cancel=1 delrelation=1"));
    // A node click ends copy mode; Copy comes back only on an activity.
    clickNode(tree, QStringLiteral("Th1"));
    EXPECT_FALSE(tree.copyMode());
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=0 cancel=0 delrelation=0"));
    // This item is a scenario listed under a theme. There is no link between an activity and a
    // source to remove, so picking it must not enable the button.
    clickItem(tree, QStringLiteral("Sc1"));
    EXPECT_FALSE(enabled(tree.Toolbar1(), "delrelation"));
    // Here copy mode is ended by its own button instead of a node click. The selected node is
    // still an activity, so Copy comes back at once.
    clickNode(tree, QStringLiteral("Qu3Sc2"));
    click(tree.Toolbar1(), "Copy");
    click(tree.Toolbar1(), "cancel");
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=1 cancel=0 delrelation=0"));
}

// The keys that move to a node choose it as a click does: its children or sources are listed and
// the buttons follow; so do the keys that move to a list item.
TEST_F(TreeTest, TheKeysChooseANodeOrAnItemAsAClickDoes)
{
    // The mouse is used once, to start from Th1; from then on the selection moves by keys alone.
    // That separates a reaction to a changed selection from a reaction to a mouse click.
    Admin &tree = openTree();
    const QStringList buttons { "Copy", "cancel", "delrelation" };
    const QStringList sources { "Te1", "Im2", "Xa3", "Im4", "Te5", "Im6" };
    clickNode(tree, QStringLiteral("Th1"));
    // Qt gives keyboard focus only inside the active window, so the window is activated and waited
    // for first. Both ASSERTs on the focus stop the test before keys go to a wrong widget, which
    // would give misleading failures.
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    tree.TreeView1()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tree.TreeView1());

    // A row holds the key to press and then what must be seen after it: the node, the list and the
    // button states.
    const struct
    {
        Qt::Key key;
        const char *node;
        QStringList list;
        const char *states;
    } treeCases[] = {
        { Qt::Key_Down, "Sc1", { "Qu1Sc1", "Qu2Sc1" }, "Copy=0 cancel=0 delrelation=0" },
        { Qt::Key_Down, "Qu1Sc1", {}, "Copy=1 cancel=0 delrelation=0" },
        { Qt::Key_Down, "Qu2Sc1", sources, "Copy=1 cancel=0 delrelation=0" },
        { Qt::Key_End, "Sc3", {}, "Copy=0 cancel=0 delrelation=0" },
        { Qt::Key_Up, "Th2", { "Sc3" }, "Copy=0 cancel=0 delrelation=0" },
        { Qt::Key_Home, "root", { "Th1", "Th2" }, "Copy=0 cancel=0 delrelation=0" },
        // A key that moves nowhere lists nothing anew.
        { Qt::Key_Up, "root", { "Th1", "Th2" }, "Copy=0 cancel=0 delrelation=0" },
    };
    // The rows form one walk, each starting where the one before ended: Th1, Down to Sc1, Down to
    // Qu1Sc1, Down to Qu2Sc1, End to Sc3, Up to Th2, Home to root. Moving or removing a row
    // changes what the next ones must expect.
    for (const auto &c : treeCases) {
        SCOPED_TRACE(c.node);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QLatin1String(c.node));
        EXPECT_EQ(listKeys(tree.ListView1()), c.list);
        EXPECT_EQ(states(tree.Toolbar1(), buttons), QLatin1String(c.states));
    }

    // In the list of an activity's sources, an item reached with the keys allows the unlinking.
    clickNode(tree, QStringLiteral("Qu2Sc2"));
    // A node click fills the list but leaves it without a selection, so End is what picks the last
    // of the six sources, Im6. That alone must enable delrelation.
    tree.ListView1()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tree.ListView1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(Admin::keyOf(tree.selectedItem()), QStringLiteral("Im6"));
    EXPECT_EQ(states(tree.Toolbar1(), buttons), QStringLiteral("Copy=1 cancel=0 delrelation=1"));
}

TEST_F(TreeTest, TheSplitterMovesTheTreesEdgeAndTheListKeepsItsRightEdge)
{
    Admin &tree = openTree();
    tree.subWindow()->resize(tree.subWindow()->size() + QSize(0, 0));
    tree.resize(600, 400); // 9000 x 6000 twips at 15 twips to the pixel
    const double toolbar = platform::Geometry::pixelsToTwipsY(tree.Toolbar1()->height());
    // The tree takes two thirds of the width: 9000 / 3 * 2 = 6000 twips. It begins below the
    // toolbar, so the toolbar's height comes off the 6000 twips of window height.
    EXPECT_EQ(tree.treeTwips(), QRectF(0, toolbar, 6000, 6000 - toolbar));
    EXPECT_EQ(tree.splitTwips(), QRectF(6000, toolbar, 68, 6000 - toolbar));
    // The list begins after the bar, at 6000 + 68 = 6068, and is a third of the window less 90:
    // 3000 - 90 = 2910. Its right edge is therefore at 8978.
    EXPECT_EQ(tree.listTwips(), QRectF(6068, toolbar, 2910, 6000 - toolbar));
    // The same rectangle in pixels: 6000 twips / 15 = 400.
    EXPECT_EQ(tree.TreeView1()->geometry(),
        QRect(0, tree.Toolbar1()->height(), 400, 400 - tree.Toolbar1()->height()));

    // Grabbed 30 twips into the bar and released 990 twips further right: the tree widens by both.
    QTest::mousePress(tree.split(), Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_TRUE(tree.splitterDragging());
    // Positions are relative to the bar, which still stands at 6000 at this moment. The release is
    // 68 pixels from its left edge, 68 * 15 = 1020 twips, so the tree's new edge is 6000 + 1020 =
    // 7020.
    QTest::mouseRelease(tree.split(), Qt::LeftButton, {}, QPoint(2 + 66, 5));
    EXPECT_FALSE(tree.splitterDragging());
    EXPECT_EQ(tree.treeTwips().width(), 6000 + 990 + 30);
    EXPECT_EQ(tree.splitTwips().left(), 7020);
    EXPECT_EQ(tree.listTwips().left(), 7020) << "the splitter's left edge, not past the splitter";
    // Dragging moves the list's left edge alone, so its width shrinks by as much as that edge
    // moves: 8978 - 7020 = 1958.
    EXPECT_EQ(tree.listTwips().right(), 6068 + 2910);
    // 7020 / 15 = 468 pixels, so the widget has followed the layout kept in twips.
    EXPECT_EQ(tree.TreeView1()->width(), 468);

    // Dropped left of the window's edge: the tree is as wide as the distance to the drop point.
    QTest::mousePress(tree.split(), Qt::LeftButton, {}, QPoint(0, 5));
    // The bar stands at 7020 twips, 468 pixels. The release 488 pixels to its left is 7320 twips
    // away, at 7020 - 7320 = -300, and the width is that distance without its sign, 300.
    QTest::mouseRelease(tree.split(), Qt::LeftButton, {}, QPoint(-7020 / 15 - 20, 5));
    EXPECT_EQ(tree.treeTwips().width(), 300);
    EXPECT_EQ(tree.listTwips().left(), 300);
    EXPECT_EQ(tree.listTwips().width(), 8978 - 300);

    // A release without a press moves nothing; the next resize brings back the thirds.
    QTest::mouseRelease(tree.split(), Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(tree.treeTwips().width(), 300);
    // The dragged width is not kept over a resize. At 900 pixels the window is 13500 twips wide,
    // so the tree gets 9000 and the list 4500 - 90 = 4410.
    tree.resize(900, 400);
    EXPECT_EQ(tree.treeTwips().width(), 9000);
    EXPECT_EQ(tree.listTwips().width(), 4500 - 90);
}

TEST_F(TreeTest, MinimisingKeepsTheLayoutAndRestoringRecomputesIt)
{
    Admin &tree = openTree();
    tree.subWindow()->resize(660, 420);
    // Taken before minimising, for two comparisons: the layout must be equal to it while the
    // window is minimised and different once it is restored at a new size.
    const QRectF before = tree.treeTwips();
    tree.subWindow()->showMinimized();
    EXPECT_EQ(tree.treeTwips(), before);
    tree.subWindow()->showNormal();
    tree.subWindow()->resize(750, 450);
    // The expected width is worked out from the window's real width, because the sub-window's
    // frame takes part of the 750 pixels. The doubles are compared exactly, so the order of
    // dividing and multiplying can matter here.
    EXPECT_EQ(tree.treeTwips().width(), platform::Geometry::pixelsToTwipsX(tree.width()) / 3.0 * 2);
    EXPECT_NE(tree.treeTwips(), before);
}

// --- The commands

TEST_F(TreeTest, InsertModifyAndDeleteNeedASelectedNode)
{
    Admin &tree = openTree();
    // Cleared in each round, so that the one expected text and the message at index 0 belong to
    // the command just clicked.
    for (const char *command : { "Insert", "modify", "Delete" }) {
        clearMessages();
        click(tree.Toolbar1(), command);
        EXPECT_EQ(messageTexts(), QStringList { kNoSelection }) << command;
        EXPECT_EQ(platform::MessageService::shown()[0].title, QStringLiteral("Admin"));
    }
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 2);
    // sharedIfCreated gives a null pointer when the form was never made, so it is tested before
    // isLoaded is asked. Either way the new theme dialog must not be open after the refused
    // Insert.
    EXPECT_FALSE(platform::Form::sharedIfCreated<frmNewTheme>()
        && platform::Form::sharedIfCreated<frmNewTheme>()->isLoaded());
}

TEST_F(TreeTest, DeleteAndModifyDoNothingOnTheRoot)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("root"));
    std::vector<QString> modal;
    // The handler notes the name of any window opened as modal. Nothing may be noted for Delete
    // and modify on the root, and no message may be shown either.
    platform::ScopedModalHandler handler(
        [&](platform::Form &window) { modal.push_back(window.objectName()); });
    click(tree.Toolbar1(), "Delete");
    click(tree.Toolbar1(), "modify");
    EXPECT_TRUE(modal.empty());
    EXPECT_TRUE(platform::MessageService::shown().empty());
    // Insert does open a window on the root. This also proves that the handler was listening, so
    // the empty list above means that no dialog came up.
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(modal, std::vector<QString> { QStringLiteral("frmNewTheme") });
}

TEST_F(TreeTest, DeletingAThemeTakesItsScenariosAndActivities)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Th1"));
    // No comes first: the question's text, buttons, default and title are checked, and the two
    // themes still there show that the question is asked before anything is deleted.
    platform::MessageService::scriptAnswers({ MessageAnswer::No });
    click(tree.Toolbar1(), "Delete");
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    const platform::Message &question = platform::MessageService::shown()[0];
    EXPECT_EQ(question.text,
        QStringLiteral("Θέλετε να διαγραφεί το θέμα που έχει επιλεγεί με όλα τα συσχετισμένα \rσενάρια και "
                       "δραστηριότητες;"));
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.icon, platform::MessageIcon::None);
    EXPECT_EQ(question.title, QStringLiteral("Διαγραφή θέματος"));
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 2);

    // The same node is still selected after No, so Delete can be clicked again without choosing it
    // anew.
    platform::MessageService::scriptAnswers({ MessageAnswer::Yes });
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 1);
    EXPECT_EQ(rows().count(QStringLiteral("Scenarios")), 2) << "Αγία Σοφία and the one without a theme";
    // Activities 1, 2 and 3 were those under Sc1 and Sc2, the scenarios of the deleted theme.
    // Those left are the one under the scenario without a theme and the one in no scenario.
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT group_concat(ActivityID) FROM Activities")).toString(),
        QStringLiteral("4,5"));
    EXPECT_EQ(rows().count(QStringLiteral("Resources")), 7) << "the sources stay";
    EXPECT_EQ(treeKeys(tree.TreeView1()), QStringList({ "root", "  Th2", "    Sc3" }));
    // After a delete the parent of the deleted node is selected and the list shows what is left
    // under it. For a theme the parent is the root.
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("root"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList { "Th2" });

    // A theme without scenarios goes at once.
    clickNode(tree, QStringLiteral("Sc3"));
    // Sc3 is deleted first, so that Th2 has nothing below it when its turn comes. After it no
    // theme is left in the table.
    platform::MessageService::scriptAnswers({ MessageAnswer::Yes });
    click(tree.Toolbar1(), "Delete");
    clickNode(tree, QStringLiteral("Th2"));
    platform::MessageService::scriptAnswers({ MessageAnswer::Yes });
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 0);
}

TEST_F(TreeTest, DeletingAScenarioTakesActivitiesOtherScenariosHoldToo)
{
    Admin &tree = openTree();
    // Sc1 holds activities 1 and 2, and 2 is also in Sc2. The whole row of activity 2 goes, so
    // Qu2Sc2 vanishes from a scenario that was not touched, and Sc2 is left with Qu3Sc2.
    clickNode(tree, QStringLiteral("Sc1"));
    platform::MessageService::scriptAnswers({ MessageAnswer::Yes });
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(messageTexts().value(0),
        QStringLiteral(
            "Θέλετε να διαγραφεί το Σενάριο που έχει επιλεγεί με όλες τις\rσυσχετισμένες δραστηριότητες;"));
    EXPECT_EQ(platform::MessageService::shown()[0].title, QStringLiteral("Διαγραφή Σεναρίου"));
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "    Sc2", "      Qu3Sc2", "  Th2", "    Sc3" }));
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Th1"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList { "Sc2" });
}

TEST_F(TreeTest, DeletingAnActivityAsksWhetherTheWholeActivityGoes)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu2Sc2"));
    // The two flags steer one handler through three outcomes: cancel, take out of this scenario,
    // delete altogether. The handler holds them by reference, so a change before the next click is
    // enough.
    bool deleteWhole = false;
    bool cancel = true;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        // The cast is unchecked and relies on frmIns being the window that Delete opens for an
        // activity. The checks below run on every pass, so a choice left over from the pass before
        // would show as an enabled OK.
        auto &choice = static_cast<frmIns &>(window);
        EXPECT_EQ(choice.windowTitle(), QStringLiteral("Διαγραφή"));
        EXPECT_FALSE(choice.Frame1()->isVisible());
        EXPECT_TRUE(choice.Frame3()->isVisible());
        EXPECT_FALSE(choice.Label1()->isVisible());
        EXPECT_FALSE(choice.cmdOk()->isEnabled());
        // Cancel is taken before a choice is made. The five links counted afterwards are the four
        // activity nodes of the tree and the one of the scenario without a theme.
        if (cancel) {
            choice.cmdCancel()->click();
            return;
        }
        (deleteWhole ? choice.optNew() : choice.optExist())->click();
        choice.cmdOk()->click();
    });
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 5);

    // Only its place in this scenario: it stays in the other one.
    cancel = false;
    // deleteWhole is still false, so optExist is chosen: one row of RelScenarioActivity goes, all
    // five activities stay, and the selection moves to the parent Sc2.
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 5);
    EXPECT_FALSE(tree.findNode(QStringLiteral("Qu2Sc2")));
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu2Sc1")));
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Sc2"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList { "Qu3Sc2" });

    // Taking it out of its last scenario leaves it in the database, shown nowhere.
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("Activities"), QStringLiteral("ActivityID = 2")), 1);
    // Activity 2 is in no scenario any more, yet its six source links remain. Taking an activity
    // out of scenarios and deleting it are separate, even when no scenario is left.
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource")), 6);

    // The whole activity: gone from every scenario with its source links; the sources stay.
    clickNode(tree, QStringLiteral("Qu3Sc2"));
    // From here optNew is chosen, which removes the row in Activities itself. Sc2 has then lost
    // both its activities and stays as an empty node.
    deleteWhole = true;
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("Activities"), QStringLiteral("ActivityID = 3")), 0);
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "    Sc1", "      Qu1Sc1", "    Sc2", "  Th2", "    Sc3" }));
}

TEST_F(TreeTest, DeletingAnActivityWithSourcesRemovesItsLinksOnly)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    platform::ScopedModalHandler handler([](platform::Form &window) {
        auto &choice = static_cast<frmIns &>(window);
        // A choice is what enables OK, so optNew is clicked before the button is checked and
        // pressed.
        choice.optNew()->click();
        EXPECT_TRUE(choice.cmdOk()->isEnabled());
        choice.cmdOk()->click();
    });
    click(tree.Toolbar1(), "Delete");
    // The dialog passes its answer on through this variable of Module1, which keeps its value
    // after the dialog is gone and can be read here.
    EXPECT_TRUE(Module1::DeleteWholeActivity);
    EXPECT_FALSE(tree.findNode(QStringLiteral("Qu2Sc1")));
    EXPECT_FALSE(tree.findNode(QStringLiteral("Qu2Sc2")));
    // All six links in the sample belong to activity 2, so none is left. The seven sources are not
    // touched, since other activities could use them.
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource")), 0);
    EXPECT_EQ(rows().count(QStringLiteral("Resources")), 7);
}

// Adds to the sample tree a way to drive the rename dialog and a log of the updates. Reading a
// name back cannot tell a needless write of the same text from no write at all; the log can.
class RenameTest : public TreeTest
{
protected:
    // Renames the node through the dialog; `typed` is what the author types, or nothing for Cancel.
    QString rename(Admin &tree, const QString &key, const std::optional<QString> &typed, bool enter = false)
    {
        clickNode(tree, key);
        // Holds the caption and the old name as the dialog showed them, joined by a bar. They are
        // read before anything is typed, so the result also shows that the dialog opened with the
        // node's current name.
        QString shownText;
        platform::ScopedModalHandler handler([&](platform::Form &window) {
            auto &dialog = static_cast<frmModify &>(window);
            shownText = dialog.Label1()->text() + QLatin1Char('|') + dialog.Text1()->text();
            // The optional keeps two cases apart: no value means Cancel, while an empty string is
            // a text to be typed and confirmed.
            if (!typed) {
                dialog.cmdCancel()->click();
                return;
            }
            dialog.Text1()->setText(*typed);
            if (enter)
                QTest::keyClick(dialog.Text1(), Qt::Key_Return);
            else
                dialog.cmdOk()->click();
        });
        click(tree.Toolbar1(), "modify");
        return shownText;
    }
    // Needs logUpdates to have run in the same test, as the table it counts is created there.
    int updates() { return rows().scalar(QStringLiteral("SELECT count(*) FROM RenameLog")).toInt(); }
    // A trigger on each of the three tables writes one entry per updated row. SQLite fires it even
    // when the new value equals the old one, which is what makes a needless write visible. The
    // triggers should be set before the first rename, or that one is not counted.
    void logUpdates()
    {
        rows().exec(QStringLiteral("CREATE TABLE RenameLog (Entry INTEGER)"));
        // The table name is put into the text because SQL cannot bind a name as a parameter. Both
        // places marked %1 are filled, giving for example log_Themes on Themes.
        for (const char *table : { "Themes", "Scenarios", "Activities" })
            rows().exec(QStringLiteral("CREATE TRIGGER log_%1 AFTER UPDATE ON %1 BEGIN INSERT INTO RenameLog "
                                       "VALUES (1); END")
                            .arg(QString::fromLatin1(table)));
    }
};

TEST_F(RenameTest, RenamesWriteTheDatabaseThenTheTree)
{
    logUpdates();
    Admin &tree = openTree();
    // The new name holds single and double quotes. Either kind could end a string early in a
    // statement put together from text, so the name must come back from the database exactly as
    // typed.
    EXPECT_EQ(rename(tree, QStringLiteral("Th1"), QStringLiteral("Η 'Αρχαία' \"Ελλάδα\"")),
        QStringLiteral("Τροποποίηση Θέματος|Αρχαία Ελλάδα"));
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 1")).toString(),
        QStringLiteral("Η 'Αρχαία' \"Ελλάδα\""));
    EXPECT_EQ(tree.findNode(QStringLiteral("Th1"))->text(0), QStringLiteral("Η 'Αρχαία' \"Ελλάδα\""));
    // This one is confirmed with Enter in the text box instead of the OK button; the result has to
    // be the same.
    EXPECT_EQ(rename(tree, QStringLiteral("Sc3"), QStringLiteral("Ναός"), true),
        QStringLiteral("Τροποποίηση Σεναρίου|Αγία Σοφία"));
    EXPECT_EQ(tree.findNode(QStringLiteral("Sc3"))->text(0), QStringLiteral("Ναός"));
    EXPECT_EQ(updates(), 2);

    // An activity under two scenarios: both nodes change, the edited one is selected again and the
    // list shows the themes of the rebuilt tree.
    EXPECT_EQ(rename(tree, QStringLiteral("Qu2Sc2"), QStringLiteral("Ολυμπιονίκες")),
        QStringLiteral("Τροποποίηση Δραστηριότητας|Νικητές"));
    EXPECT_EQ(tree.findNode(QStringLiteral("Qu2Sc1"))->text(0), QStringLiteral("Ολυμπιονίκες"));
    EXPECT_EQ(tree.findNode(QStringLiteral("Qu2Sc2"))->text(0), QStringLiteral("Ολυμπιονίκες"));
    // The key is compared in full: selecting by the activity's id alone could land on Qu2Sc1,
    // which comes first in the tree.
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Qu2Sc2"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2" }));

    // The same text, or Cancel, writes nothing.
    rename(tree, QStringLiteral("Sc1"), QStringLiteral("Ολυμπιακοί Αγώνες"));
    rename(tree, QStringLiteral("Sc1"), std::nullopt);
    // Three in all: Th1, Sc3 and activity 2, which is one row although it has two nodes. The last
    // two calls added none.
    EXPECT_EQ(updates(), 3);
    EXPECT_EQ(tree.findNode(QStringLiteral("Sc1"))->text(0), QStringLiteral("Ολυμπιακοί Αγώνες"));
}

TEST_F(RenameTest, AnEmptyBlankOrOverlongNameIsRefusedInTheDialog)
{
    logUpdates();
    Admin &tree = openTree();
    // Nothing, plain blanks, a mix of tab, no-break space and blank, and 256 letters, one more
    // than the limit. The mix matters because a test for the ordinary blank alone would let it
    // through.
    for (const QString &typed :
        { QString(), QStringLiteral("   "), QStringLiteral("\t\u00a0 "), QString(256, QChar(u'α')) }) {
        clearMessages();
        bool stayedOpen = false;
        clickNode(tree, QStringLiteral("Th2"));
        platform::ScopedModalHandler handler([&](platform::Form &window) {
            auto &dialog = static_cast<frmModify &>(window);
            dialog.Text1()->setText(typed);
            dialog.cmdOk()->click();
            // Read inside the handler, straight after OK: at this moment the dialog has either
            // closed itself or is still waiting for a better name.
            stayedOpen = dialog.isVisible();
        });
        click(tree.Toolbar1(), "modify");
        EXPECT_TRUE(stayedOpen) << typed.size();
        EXPECT_EQ(messageTexts().size(), 1);
    }
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(tree.findNode(QStringLiteral("Th2"))->text(0), QStringLiteral("Βυζάντιο"));
    // 255 characters are a name.
    rename(tree, QStringLiteral("Th2"), QString(255, QChar(u'β')));
    EXPECT_EQ(tree.findNode(QStringLiteral("Th2"))->text(0).size(), 255);
}

// A name typed in a grid editor (on a connection of its own) shows in the tree when the author comes
// back to it, with the node that was selected still selected and its list shown.
TEST_F(TreeTest, TheTreeShowsNamesAGridEditorChangedWhenTheAuthorComesBack)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Th1"));
    OrmeliMain &main = platform::Form::shared<OrmeliMain>();
    trigger(main, "mnuMThemes");
    frmTheme &themes = platform::Form::shared<frmTheme>();
    ASSERT_TRUE(themes.isVisible());
    // Row 0 and column 1 hold the name of theme 1, as the query below confirms.
    typeInto(themes.DBGrid1(), 0, 1, QStringLiteral("Ελλάδα"));
    // The edit is written out explicitly, and the ASSERT makes sure that it reached the database.
    // Otherwise an old name in the tree could mean no more than an unfinished edit.
    themes.DBGrid1()->writePendingEdit();
    ASSERT_EQ(rows().scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 1")).toString(),
        QStringLiteral("Ελλάδα"));

    // Activating the sub-window stands for the author's return; Refresh is not clicked. The node
    // is looked up afterwards by its key, so the test does not hold on to a tree item that a
    // rebuild could have replaced.
    main.clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(tree.subWindow()));
    EXPECT_EQ(tree.findNode(QStringLiteral("Th1"))->text(0), QStringLiteral("Ελλάδα"));
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Th1"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Sc1", "Sc2" }));
}

TEST_F(RenameTest, ARenameTheDatabaseRefusesLeavesTheNodeAsItWas)
{
    // The trigger aborts each update of Scenarios, so the name passes the dialog's own checks and
    // fails in the database. The node may not show a name that was not stored, and the author gets
    // one message.
    rows().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Scenarios BEGIN SELECT RAISE(ABORT, "
                               "'refused'); END"));
    Admin &tree = openTree();
    rename(tree, QStringLiteral("Sc2"), QStringLiteral("Κωμωδία"));
    EXPECT_EQ(tree.findNode(QStringLiteral("Sc2"))->text(0), QStringLiteral("Θέατρο"));
    EXPECT_EQ(messageTexts().size(), 1);
}

TEST_F(TreeTest, RemovingASourceLinkAsksAndRebuildsWithTheNodeSelected)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    clickItem(tree, QStringLiteral("Im2"));
    platform::MessageService::scriptAnswers({ MessageAnswer::No });
    click(tree.Toolbar1(), "delrelation");
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    const platform::Message &question = platform::MessageService::shown()[0];
    EXPECT_EQ(question.text,
        QStringLiteral("Θέλετε να διαγραφεί η συσχέτιση μεταξύ της επιλεγμένης δραστηριότητας και της "
                       "επιλεγμένης πηγής?"));
    EXPECT_EQ(question.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(question.title, QStringLiteral("Διαγραφή δραστηριότητας"));
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource")), 6);
    // After No the node is still selected and the list still has its six items, but delrelation is
    // off again.
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Qu2Sc1"));
    EXPECT_EQ(tree.ListView1()->count(), 6);
    EXPECT_FALSE(enabled(tree.Toolbar1(), "delrelation"));

    // The source has to be chosen again, because the button was switched off after the refusal.
    clickItem(tree, QStringLiteral("Im2"));
    platform::MessageService::scriptAnswers({ MessageAnswer::Yes });
    click(tree.Toolbar1(), "delrelation");
    // One link of six is gone and all seven sources remain. The list is shown again without Im2,
    // the others in their old order.
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource")), 5);
    EXPECT_EQ(rows().count(QStringLiteral("Resources")), 7);
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Te1", "Xa3", "Im4", "Te5", "Im6" }));
}

// --- The new-item dialogs

TEST_F(TreeTest, TheDialogsStandInTheMiddleOfTheMainWindowsClientArea)
{
    Admin &tree = openTree();
    QMdiArea *area = platform::Form::shared<OrmeliMain>().clientArea();
    // The client area in screen coordinates. The dialogs are top-level windows whose frameGeometry
    // is measured on the screen, so the two centres can be compared directly.
    const QRect client(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    std::vector<QPoint> offsets;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        offsets.push_back(window.frameGeometry().center() - client.center());
        window.close();
    });
    // Two different dialogs are measured: the new theme dialog and the delete choice of an
    // activity. The count of two is asserted first, since the loop below would pass without
    // checking anything if no dialog had opened.
    clickNode(tree, QStringLiteral("root"));
    click(tree.Toolbar1(), "Insert");
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    click(tree.Toolbar1(), "Delete");
    ASSERT_EQ(offsets.size(), 2u);
    // Within the client area's border and the rounding to whole pixels.
    for (const QPoint &offset : offsets) {
        EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
    }
}

TEST_F(TreeTest, OkWithAnEmptyNameWaitsButEnterCloses)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("root"));
    bool stayedOpen = false;
    bool enter = false;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        // NewItemDialog is the common base through which these tests reach the text box and
        // buttons of the dialogs for themes, scenarios and activities.
        auto &dialog = static_cast<NewItemDialog &>(window);
        EXPECT_TRUE(dialog.Text1()->text().isEmpty());
        if (enter) {
            QTest::keyClick(dialog.Text1(), Qt::Key_Return);
        } else {
            dialog.cmdOk()->click();
        }
        // OK keeps the dialog open with an empty name, Enter closes it. Neither may store
        // anything, so the count of themes is still 2 at the end.
        stayedOpen = dialog.isVisible();
    });
    click(tree.Toolbar1(), "Insert");
    EXPECT_TRUE(stayedOpen);
    enter = true;
    click(tree.Toolbar1(), "Insert");
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(rows().count(QStringLiteral("Themes")), 2);
}

// A name of blanks only would make a node no one sees: each dialog says so and stays open with it,
// after OK and after Enter alike.
TEST_F(TreeTest, ANewNameOfBlanksOnlyIsRefusedAndTheDialogStaysOpen)
{
    Admin &tree = openTree();
    // Set anew for every round. stayedOpen goes back to false before the click, so a round in
    // which no dialog appears fails instead of passing on the value of the round before.
    bool enter = false;
    bool stayedOpen = false;
    QString kept;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        dialog.Text1()->setText(QStringLiteral(" \t\u00a0 "));
        if (enter)
            QTest::keyClick(dialog.Text1(), Qt::Key_Return);
        else
            dialog.cmdOk()->click();
        stayedOpen = dialog.isVisible();
        kept = dialog.Text1()->text();
        // Visibility and text are read before this click, since cancelling closes the dialog. It
        // must be closed for the next node to be chosen.
        dialog.cancelButton()->click();
    });
    // The link table is in the sum as well, so a refused activity that left only a link to its
    // scenario would be found too.
    const auto count = [this] {
        return rows().count(QStringLiteral("Themes")) + rows().count(QStringLiteral("Scenarios"))
            + rows().count(QStringLiteral("Activities"))
            + rows().count(QStringLiteral("RelScenarioActivity"));
    };
    const int before = count();
    // Root, theme and scenario lead to the dialogs for a new theme, a new scenario and a new
    // activity. With OK and Enter that makes six rounds.
    for (const char *key : { "root", "Th1", "Sc1" }) {
        for (const bool withEnter : { false, true }) {
            SCOPED_TRACE(std::string(key) + (withEnter ? " Enter" : " OK"));
            clearMessages();
            enter = withEnter;
            stayedOpen = false;
            clickNode(tree, QString::fromLatin1(key));
            click(tree.Toolbar1(), "Insert");
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(kept, QStringLiteral(" \t\u00a0 "));
            EXPECT_EQ(messageTexts(), QStringList { QStringLiteral("Το όνομα δεν μπορεί να είναι κενό.") });
        }
    }
    EXPECT_EQ(count(), before);
}

// A name the database refuses (over 255 characters) is reported by the item's kind, the start of
// its name, why and the engine's number at the end; the dialog stays open with it.
TEST_F(TreeTest, ARefusedNewItemIsNamedInTheMessageWithTheNumberAtTheEnd)
{
    Admin &tree = openTree();
    // Six characters and 300 letters make 306, well over 255. It does not begin with blanks, so
    // the name passes the check for blanks and it is the length that has it refused.
    const QString name = QStringLiteral("Αθήνα ") + QString(300, QChar(0x03b1));
    bool stayedOpen = false;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        dialog.Text1()->setText(name);
        dialog.cmdOk()->click();
        stayedOpen = dialog.isVisible();
        dialog.cancelButton()->click();
    });
    // The article and adjective change with the gender of the noun, so the whole opening of the
    // sentence is given for each kind. The texts are UTF-8, hence fromUtf8 below, where the keys
    // can use fromLatin1.
    const struct
    {
        const char *key;
        const char *kind;
    } cases[] = { { "root", "Το νέο θέμα" }, { "Th1", "Το νέο σενάριο" }, { "Sc1", "Η νέα δραστηριότητα" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        clearMessages();
        clickNode(tree, QString::fromLatin1(c.key));
        click(tree.Toolbar1(), "Insert");
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(messageTexts().size(), 1);
        const QString shown = messageTexts().front();
        // The name is cut to its first 40 characters, here the six of the first word with its
        // blank and 34 letters, and an ellipsis marks the cut.
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.kind) + QStringLiteral(" «") + name.left(40)
            + QStringLiteral("…» δεν αποθηκεύτηκε: ")))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" (3163)."))) << shown.toStdString();
    }
}

TEST_F(TreeTest, NewItemsAreStoredAsTypedAndTheirParentIsSelectedAgain)
{
    Admin &tree = openTree();
    QString name;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        dialog.Text1()->setText(name);
        dialog.cmdOk()->click();
    });
    // Sets the name after the node click and before Insert, as the handler reads it while the
    // dialog is open. It also checks after every insert that the parent, not the new item, is
    // selected.
    const auto insertUnder = [&](const QString &key, const QString &typed) {
        clickNode(tree, key);
        name = typed;
        click(tree.Toolbar1(), "Insert");
        EXPECT_EQ(Admin::keyOf(tree.selectedNode()), key);
    };
    insertUnder(QStringLiteral("root"), QStringLiteral("Ο \"Μεγάλος\" Αλέξανδρος'"));
    // The sample has two themes, so the new one gets id 3. Both kinds of quotes must arrive
    // unchanged.
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT Theme FROM Themes WHERE ThemeID = 3")).toString(),
        QStringLiteral("Ο \"Μεγάλος\" Αλέξανδρος'"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2", "Th3" }));
    EXPECT_EQ(Module1::NewItemText, QStringLiteral("Ο \"Μεγάλος\" Αλέξανδρος'"));

    // Two scenarios of one name under one theme: both stored, both shown. Blanks are kept.
    insertUnder(QStringLiteral("Th2"), QStringLiteral(" Ψηφιδωτά "));
    insertUnder(QStringLiteral("Th2"), QStringLiteral(" Ψηφιδωτά "));
    // Ids 5 and 6, although the tree shows three scenarios: Sc4 has no theme but does take up an
    // id.
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Sc3", "Sc5", "Sc6" }));
    EXPECT_EQ(
        rows().count(QStringLiteral("Scenarios"), QStringLiteral("Scenario = ' Ψηφιδωτά ' AND ThemeID = 2")),
        2);

    // A new activity belongs to the chosen scenario only.
    insertUnder(QStringLiteral("Sc1"), QStringLiteral("Δρόμος"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Qu1Sc1", "Qu2Sc1", "Qu6Sc1" }));
    // group_concat joins all scenarios of activity 6 into one text, so a second link would show,
    // for example as 1,2.
    EXPECT_EQ(rows()
                  .scalar(QStringLiteral("SELECT group_concat(ScenarioID) FROM RelScenarioActivity WHERE "
                                         "ActivityID = 6"))
                  .toString(),
        QStringLiteral("1"));
    EXPECT_EQ(Module1::NewActivityText, QStringLiteral("Δρόμος"));
    const QStringList keys { "Copy", "cancel", "delrelation" };
    // The scenario is selected again after the insert, and Copy is for activities, so it is off.
    EXPECT_EQ(states(tree.Toolbar1(), keys), QStringLiteral("Copy=0 cancel=0 delrelation=0"));
}

TEST_F(TreeTest, ANewActivityIsNeverLeftWithoutItsScenario)
{
    // Storing a new activity takes two inserts, one in Activities and one in the link table. The
    // trigger refuses the second.
    rows().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RelScenarioActivity BEGIN SELECT "
                               "RAISE(ABORT, 'refused'); END"));
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Sc3"));
    bool stayedOpen = false;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        dialog.Text1()->setText(QStringLiteral("Τρούλος"));
        QTest::keyClick(dialog.Text1(), Qt::Key_Return);
        stayedOpen = dialog.isVisible();
    });
    click(tree.Toolbar1(), "Insert");
    EXPECT_TRUE(stayedOpen) << "the name stays for the author";
    // Still five, so the activity inserted before the refused link was taken back with it. A sixth
    // row here would be an activity that no tree shows.
    EXPECT_EQ(rows().count(QStringLiteral("Activities")), 5);
    EXPECT_EQ(messageTexts().size(), 1);
}

TEST_F(TreeTest, TheNameLabelsWidenOrWrapTheDialogs)
{
    rows().exec(QStringLiteral("UPDATE Themes SET Theme = ? WHERE ThemeID = 2"),
        { QStringLiteral("Η ιστορία της Βυζαντινής Αυτοκρατορίας από την ίδρυση της Κωνσταντινούπολης ως την "
                         "Άλωση") });
    rows().exec(QStringLiteral("UPDATE Scenarios SET Scenario = ? WHERE ScenarioID = 3"),
        { QStringLiteral("Η Αγία Σοφία και οι ψηφιδωτές της εικόνες μέσα στους αιώνες") });
    Admin &tree = openTree();
    // Filled while the dialog is open and read after it has been cancelled. Sizes are in twips,
    // the unit of the expected numbers below.
    struct Seen
    {
        int width = 0;
        double okLeft = 0;
        double cancelLeft = 0;
        bool wraps = false;
        int labelWidth = 0;
        int labelHeight = 0;
    } seen;
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        seen.width = dialog.widthTwips();
        seen.okLeft = dialog.okLeftTwips();
        seen.cancelLeft = dialog.cancelLeftTwips();
        // The cast gives null for the other dialogs, so these three values keep what the last
        // scenario dialog left in them. They are checked after scenario dialogs only.
        if (auto *scenario = qobject_cast<frmNewScenario *>(&window)) {
            seen.wraps = scenario->lblTheme()->wordWrap();
            seen.labelWidth = scenario->themeLabelWidthTwips();
            seen.labelHeight = scenario->themeLabelHeightTwips();
        }
        // Twips are turned into pixels at 15 to one and rounded: 4345 / 15 = 289.67 gives 290, and
        // 5495 / 15 = 366.33 gives 366.
        EXPECT_EQ(window.width(), platform::Geometry::roundHalfEven(seen.width / 15.0));
        dialog.cancelButton()->click();
    });

    // A short theme name: the dialog fits the text box.
    clickNode(tree, QStringLiteral("Th1"));
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(seen.width, 4095 + 250);
    EXPECT_FALSE(seen.wraps);
    // In the dialog that was not widened the button stands at 960. The rule used for the wider
    // ones would put it at 4345 / 2 - 250 - 975 = 947.5.
    EXPECT_EQ(seen.okLeft, 960);

    // A name wider than 4000 twips wraps at 4000 with twice its height; the buttons stand centred.
    const int oneLine = platform::Geometry::pixelsToTwipsY(QLabel(QStringLiteral("Θ")).sizeHint().height());
    clickNode(tree, QStringLiteral("Th2"));
    click(tree.Toolbar1(), "Insert");
    EXPECT_TRUE(seen.wraps);
    EXPECT_EQ(seen.labelWidth, 4000);
    EXPECT_GE(seen.labelHeight, oneLine);
    EXPECT_EQ(seen.width, 4000 + 1395 + 100);
    // Half the width less half the gap of 500 and a button of 975: 2747.5 - 250 - 975 = 1522.5.
    // Cancel then begins at 2997.5 and ends at 3972.5, which leaves 1522.5 on its right as well.
    EXPECT_EQ(seen.okLeft, 5495 / 2.0 - 250 - 975);
    EXPECT_EQ(seen.cancelLeft, seen.okLeft + 975 + 500);

    // The activity dialog widens to its longer name label instead.
    clickNode(tree, QStringLiteral("Sc3"));
    click(tree.Toolbar1(), "Insert");
    auto &dialog = platform::Form::shared<frmNewActivity>();
    // The label's width depends on the font, so the expected width is built from its size hint and
    // not from a fixed number. The check against 4215 makes sure that the long theme name really
    // is what widens the dialog.
    const int theme = platform::Geometry::pixelsToTwipsX(dialog.lblTheme()->sizeHint().width());
    EXPECT_GT(theme, 4215);
    EXPECT_EQ(seen.width, 1200 + theme + 100);
    EXPECT_EQ(seen.okLeft, seen.width / 2.0 - 250 - 975);
}

// --- The choice dialog

TEST_F(TreeTest, TheChoiceDialogStartsEmptyAndCountsOnlyOk)
{
    frmIns &choice = platform::Form::shared<frmIns>();
    // The first argument is false, and the check two lines below shows its effect: OptText cannot
    // be chosen. OK stays disabled until one of the allowed choices is made.
    choice.prepareInsertMode(false, true, true);
    EXPECT_FALSE(choice.cmdOk()->isEnabled());
    EXPECT_FALSE(choice.OptText()->isEnabled());
    choice.OptMap()->click();
    EXPECT_TRUE(choice.cmdOk()->isEnabled());
    // Set to true on purpose: without it the false expected after OK could simply be the value
    // from before.
    Module1::DeleteWholeActivity = true;
    choice.cmdOk()->click();
    EXPECT_FALSE(choice.isLoaded());
    EXPECT_TRUE(Module1::InsertMapSource);
    EXPECT_FALSE(Module1::InsertImageSource || Module1::InsertTextSource);
    EXPECT_FALSE(Module1::DeleteWholeActivity) << "in insert mode OK leaves it False";
    EXPECT_FALSE(Module1::ChoiceCancelled);

    // The next use starts with nothing chosen; closing it any other way is a cancel.
    choice.prepareDeleteMode();
    EXPECT_FALSE(
        choice.optNew()->isChecked() || choice.optExist()->isChecked() || choice.OptMap()->isChecked());
    EXPECT_FALSE(choice.cmdOk()->isEnabled());
    // A choice is made and the window then closed without OK. That must count as a cancel whatever
    // was chosen.
    choice.optNew()->click();
    choice.show();
    choice.close();
    EXPECT_TRUE(Module1::ChoiceCancelled);
    // The caption beside the second choice chooses it too.
    choice.prepareDeleteMode();
    choice.show();
    // The caption is a label of its own beside the button, so a click on it reaches the button
    // only if the dialog passes it on.
    QTest::mouseClick(choice.optExistCaption(), Qt::LeftButton);
    EXPECT_TRUE(choice.optExist()->isChecked());
    choice.cmdOk()->click();
    EXPECT_FALSE(Module1::DeleteWholeActivity);
    // The cancel from the step before must not stick: OK sets it back to false.
    EXPECT_FALSE(Module1::ChoiceCancelled);
}

// Both delete choices lie on their frame's light ground, each button level with the first line of
// its caption.
TEST_F(TreeTest, TheDeleteChoicesAreDrawnOnTheirFrameBesideTheirCaptions)
{
    frmIns &choice = platform::Form::shared<frmIns>();
    choice.prepareDeleteMode();
    choice.show();
    // The dialog is drawn into an image, so the test sees the colour that really ends up on the
    // screen area, including any ground painted by the button itself.
    const QImage drawn = choice.grab().toImage();
    for (QWidget *option : std::initializer_list<QWidget *> { choice.optNew(), choice.optExist() }) {
        SCOPED_TRACE(option->objectName().toStdString());
        // The right end of the button's row, past its caption.
        const QPoint right = option->mapTo(&choice, QPoint(option->width() - 3, option->height() / 2));
        EXPECT_EQ(drawn.pixelColor(right), structure::kDialogButtonColour);
    }
    // The second choice's button and the first line of its wrapped caption share their middle.
    QLabel *caption = choice.optExistCaption();
    // Its lines run down from its top, the first one beside the button.
    EXPECT_EQ(caption->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
    // Half a line height below the top of the caption's text area, in the dialog's coordinates.
    // The caption runs over several lines, so the middle of the whole label would be too low.
    const int lineMiddle = caption->mapTo(&choice, QPoint(0, 0)).y()
        + (caption->contentsRect().top() + caption->fontMetrics().height() / 2);
    const QRadioButton *second = choice.optExist();
    QStyleOptionButton option;
    // initFrom takes over the widget's size, state and palette. The style needs them to say where
    // it draws the round indicator inside the button.
    option.initFrom(second);
    const QRect indicator = second->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, second);
    const int buttonMiddle = second->mapTo(&choice, indicator.center()).y();
    // One pixel is allowed for the rounding when odd and even heights are halved.
    EXPECT_LE(std::abs(buttonMiddle - lineMiddle), 1) << buttonMiddle << " " << lineMiddle;
    const QRadioButton *first = choice.optNew();
    // The option is filled again for the first button; with the second one's rectangle in it the
    // style would answer for the wrong widget. The two indicators must then start at the same x.
    option.initFrom(first);
    EXPECT_EQ(
        first
            ->mapTo(&choice,
                first->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, first).topLeft())
            .x(),
        second->mapTo(&choice, indicator.topLeft()).x());
    choice.close();
}

} // namespace

namespace {

// --- Texts fit their controls

TEST_F(TreeTest, EveryTextOfTheStructureWindowsFitsItsControl)
{
    Admin &tree = openTree();
    EXPECT_EQ(labelfit::whatDoesNotFit(tree), QStringList());
    OrmeliMain &main = platform::Form::shared<OrmeliMain>();
    // Each menu entry opens one window, and the last in the list of loaded forms is taken to be
    // the one just opened.
    for (const char *menu : { "mnuMThemes", "mnuMScens", "mnuActivities" }) {
        trigger(main, menu);
        const QList<platform::Form *> loaded = platform::Form::loadedForms();
        EXPECT_EQ(labelfit::whatDoesNotFit(*loaded.back()), QStringList()) << menu;
    }
    click(tree.Toolbar1(), "memo");
    frmMemo &legend = platform::Form::shared<frmMemo>();
    EXPECT_TRUE(legend.isVisible());
    EXPECT_EQ(legend.mdiArea(), main.clientArea());
    // The number of labels is fixed so that the check below cannot pass on a legend that came up
    // without its texts.
    EXPECT_EQ(legend.findChildren<QLabel *>().size(), 20);
    EXPECT_EQ(labelfit::whatDoesNotFit(legend), QStringList());

    QStringList misfits;
    // Misfits of all dialogs are gathered and compared once at the end, so one run names every
    // text that is too long. The window is closed in the handler, or the next click could not
    // follow.
    platform::ScopedModalHandler handler([&](platform::Form &window) {
        misfits << labelfit::whatDoesNotFit(window);
        window.close();
    });
    // Insert goes through the three new-item dialogs. modify opens the rename dialog for Th1 and
    // Sc1, while on the root it does nothing, so the loop needs no exception for it.
    for (const char *node : { "root", "Th1", "Sc1" }) {
        clickNode(tree, QString::fromLatin1(node));
        click(tree.Toolbar1(), "Insert");
        click(tree.Toolbar1(), "modify");
    }
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    click(tree.Toolbar1(), "Insert");
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(misfits, QStringList());
}

} // namespace
