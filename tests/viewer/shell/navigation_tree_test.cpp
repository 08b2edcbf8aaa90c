// The navigation tree: the database's themes, scenarios and activities as nodes, the Go button's
// state, and Go switching the workspace to another activity.

#include "controls/buttons/dis_btn.h"
#include "platform/ui/busy_pointer.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/frm_ploigisi.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QTest>
#include <QTreeWidget>

using platform::Form;

namespace {

// Checks the navigation tree at two levels: first the keys and the node list that
// NavigationTree::read draws from the database, then the window itself, opened from the workspace
// toolbar. SetUp fills one small database that the fixture's tests share, so a key such as Ac2Sc7
// means the same activity in each. A window test opens the workspace, calls navigate, and does its
// work in a callback that runs while the tree is on screen; what Go changed is checked after
// navigate returns. The modGlobal values must be set before the workspace and the tree are opened,
// because the tree picks its starting node from them.
class NavigationTreeTest : public wstest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the rows below need its database. The odd rows are
        // deliberate: scenario 50 has a Null theme and 51 has theme 0, so activities 4 and 5,
        // linked to nothing else, must not show up in the tree. Activity 2 is linked to scenarios
        // 1 and 7 and so gets two nodes. Activities 1 and 2 have two and four resources, which
        // lets a test tell them apart by the button count.
        WorkspaceTest::SetUp();
        addTheme(0, QStringLiteral("Μηδέν"));
        addTheme(1, QStringLiteral("Κόρινθος"));
        addTheme(2, QStringLiteral("Αθήνα"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addScenario(2, 1, QStringLiteral("Το λιμάνι"));
        addScenario(7, 2, QStringLiteral("Η Ακρόπολη"));
        addScenario(50, QVariant(), QStringLiteral("Χωρίς θέμα"));
        addScenario(51, 0, QStringLiteral("Θέμα μηδέν"));
        addActivity(1, QStringLiteral("Η αγορά"), { 1 });
        addActivity(2, QStringLiteral("Ο ναός"), { 1, 7 });
        addActivity(3, QStringLiteral("Τα πλοία"), { 2 });
        addActivity(4, QStringLiteral("Κρυμμένη"), { 50 });
        addActivity(5, QVariant(), { 51 });
        addResources(1, 2);
        addResources(2, 4);
        MDIForm1::setWorksheet(1, [this] { return &worksheet1; });
        MDIForm1::setWorksheet(2, [this] { return &worksheet2; });
    }

    // The workspace as the Corinth menu opens it on activity 1 of scenario 1.
    MDIForm1 &open()
    {
        // Both globals are set before the workspace opens; together with activity 1 they make
        // Ac1Sc1 the node the tree starts on.
        modGlobal::CurrentTheme = 1;
        modGlobal::CurrentScenario = 1;
        return openWorkspace(1, 1);
    }

    // Shows the tree from the toolbar and hands it to `use` while it is on screen.
    void navigate(MDIForm1 &workspace, const std::function<void(frmPloigisi &)> &use)
    {
        // Without this flag a toolbar click that opened no window would pass unnoticed, since none
        // of the checks inside `use` would run.
        bool shown = false;
        // The handler has to be in place before the click, because the tree is shown from within
        // ButtonClick. The failed assertion leaves just this lambda, so `shown` stays false and
        // the check after the click fails too.
        platform::ScopedModalHandler handler([&](Form &form) {
            auto *tree = qobject_cast<frmPloigisi *>(&form);
            ASSERT_NE(tree, nullptr);
            shown = true;
            use(*tree);
        });
        workspace.ButtonClick(QStringLiteral("Ploigisi"));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }

    // Selects by key through the tree widget, so the window updates Go as it would for the
    // student's own selection. A missing key fails the test but returns from this helper alone;
    // the caller goes on with the old selection.
    static void choose(frmPloigisi &tree, const QString &key)
    {
        QTreeWidgetItem *item = tree.node(key);
        ASSERT_NE(item, nullptr) << qPrintable(key);
        tree.TreeView1()->setCurrentItem(item);
    }

    // Fixture members, so they live through the whole test body. SetUp registers functions that
    // return their addresses, which lets a test compare FormErgasia() with &worksheet2 directly.
    wstest::FakeWindow worksheet1 { QStringLiteral("frmErgasia1") };
    wstest::FakeWindow worksheet2 { QStringLiteral("frmErgasia2") };
};

TEST(NavigationKeys, ActivityAndParentNumbersComeOutOfTheKeys)
{
    // The activity number comes first and the scenario second: 12 and 3 give Ac12Sc3.
    EXPECT_EQ(NavigationTree::activityKey(12, 3), QStringLiteral("Ac12Sc3"));
    // The pairs have one and two digits on either side of "Sc". Ac1Sc10 must give 1, so reading
    // has to stop at the letters and must not take in the scenario's digits.
    const struct
    {
        const char *key;
        int activity;
    } activities[] = { { "Ac12Sc3", 12 }, { "Ac1Sc10", 1 }, { "Ac35Sc10", 35 } };
    for (const auto &c : activities)
        EXPECT_EQ(NavigationTree::activityOfKey(QString::fromLatin1(c.key)), c.activity) << c.key;
    EXPECT_EQ(NavigationTree::numberOfKey(QStringLiteral("Sc7")), 7);
    EXPECT_EQ(NavigationTree::numberOfKey(QStringLiteral("Th12")), 12);
}

TEST_F(NavigationTreeTest, TreeHoldsEveryThemeScenarioAndLinkedActivity)
{
    // Read straight from the database, with no workspace or window open.
    const QList<NavigationNode> nodes = NavigationTree::read(*modGlobal::ContentDatabase);
    QStringList shown;
    // Each node becomes one string, key<parent|text|picture, so a single comparison covers all
    // four fields and a failure prints the whole list. A theme has an empty parent, hence "Th0<|".
    for (const NavigationNode &node : nodes)
        shown << node.key + QLatin1Char('<') + node.parentKey + QLatin1Char('|') + node.text
                + QLatin1Char('|') + node.picture;
    // Both lists are sorted, so the order of siblings is left open; the one order that matters is
    // checked below on the unsorted nodes.
    shown.sort();
    // Theme 0 is itself a node although scenario 51, which names it, is not. Scenario 50 and
    // activities 4 and 5 are missing as well.
    QStringList expected = {
        QStringLiteral("Th0<|Θέμα: Μηδέν|Th"), QStringLiteral("Th1<|Θέμα: Κόρινθος|Th"),
        QStringLiteral("Th2<|Θέμα: Αθήνα|Th"), QStringLiteral("Sc1<Th1|Σενάριο: Η πόλη|Sc"),
        QStringLiteral("Sc2<Th1|Σενάριο: Το λιμάνι|Sc"), QStringLiteral("Sc7<Th2|Σενάριο: Η Ακρόπολη|Sc"),
        QStringLiteral("Ac1Sc1<Sc1|Δραστηριότητα: Η αγορά|Ac"),
        // One activity in two scenarios stands under both.
        QStringLiteral("Ac2Sc1<Sc1|Δραστηριότητα: Ο ναός|Ac"),
        QStringLiteral("Ac2Sc7<Sc7|Δραστηριότητα: Ο ναός|Ac"),
        QStringLiteral("Ac3Sc2<Sc2|Δραστηριότητα: Τα πλοία|Ac"),
        // Scenarios of no theme (Null or 0), and their activities, are left out.
    };
    expected.sort();
    EXPECT_EQ(shown, expected);
    // Parents always come before their children.
    QStringList seen;
    for (const NavigationNode &node : nodes) {
        if (!node.parentKey.isEmpty()) {
            EXPECT_TRUE(seen.contains(node.parentKey)) << qPrintable(node.key);
        }
        // Added after the check, so a node that named itself as its parent would fail too.
        seen << node.key;
    }
}

TEST_F(NavigationTreeTest, OpensOnTheWorkspacesActivityWithGoDisabled)
{
    MDIForm1 &workspace = open();
    navigate(workspace, [&](frmPloigisi &tree) {
        EXPECT_EQ(tree.windowTitle(), QStringLiteral("Θέματα - Σενάρια - Δραστηριότητες"));
        // The tree belongs to the workspace as its parent and is still a window of its own, not a
        // panel inside it.
        EXPECT_EQ(tree.parentWidget(), &workspace);
        EXPECT_TRUE(tree.isWindow());
        EXPECT_EQ(tree.frameGeometry().size(), QSize(640, 480));
        EXPECT_EQ(tree.palette().color(QPalette::Window), QColor(254, 238, 193));
        EXPECT_EQ(tree.cmdGo()->toolTip(), QStringLiteral("Πάμε!"));
        // At 15 twips to the pixel this is a button of 35 by 29 pixels.
        EXPECT_EQ(tree.cmdGo()->sizeTwips(), QSize(525, 435));
        QTreeWidgetItem *current = tree.TreeView1()->currentItem();
        // Stops here when nothing is selected, because the lines below go through the item to its
        // parents.
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(frmPloigisi::keyOf(current), QStringLiteral("Ac1Sc1"));
        // The scenario and the theme above it must both be open, or the selected activity would be
        // hidden in a closed branch.
        EXPECT_TRUE(current->parent()->isExpanded());
        EXPECT_TRUE(current->parent()->parent()->isExpanded());
        // Icons have no comparison of their own, so both are drawn at 16 by 16 and compared as
        // images.
        EXPECT_EQ(current->icon(0).pixmap(16, 16).toImage(),
            QIcon(ormelina::picture(QStringLiteral("NODEAC"))).pixmap(16, 16).toImage());
        EXPECT_FALSE(tree.cmdGo()->isEnabled());
        // The tree fills the window above Go, which sits centred at the bottom.
        EXPECT_EQ(tree.TreeView1()->geometry().bottom() + 1, tree.cmdGo()->geometry().top());
        // QRect::bottom() is top + height - 1, so the first row below a widget is bottom() + 1;
        // the same holds for the check before this one.
        EXPECT_EQ(tree.cmdGo()->geometry().bottom() + 1, tree.height());
    });
}

TEST_F(NavigationTreeTest, GoIsEnabledOnlyForAnotherActivity)
{
    MDIForm1 &workspace = open();
    navigate(workspace, [&](frmPloigisi &tree) {
        // The tree opens with Go disabled and the expected state flips at each of the seven steps,
        // so a Go left in its previous state fails at once. Themes and scenarios disable it, as
        // does the activity already open.
        const struct
        {
            const char *key;
            bool enabled;
        } cases[] = {
            { "Ac2Sc1", true },
            { "Th1", false },
            { "Ac3Sc2", true },
            { "Sc7", false },
            { "Ac2Sc7", true },
            { "Ac1Sc1", false }, // the workspace's own activity
            { "Ac2Sc7", true },
        };
        for (const auto &c : cases) {
            choose(tree, QString::fromLatin1(c.key));
            EXPECT_EQ(tree.cmdGo()->isEnabled(), c.enabled) << c.key;
        }
    });
}

TEST_F(NavigationTreeTest, CurrentActivityUnderAnotherScenarioStillLeavesGoDisabled)
{
    // Theme 1 does not match scenario 7, which belongs to theme 2. The node is still found, as
    // scenario and activity alone make up its key.
    modGlobal::CurrentTheme = 1;
    modGlobal::CurrentScenario = 7;
    MDIForm1 &workspace = openWorkspace(7, 2);
    navigate(workspace, [&](frmPloigisi &tree) {
        EXPECT_EQ(frmPloigisi::keyOf(tree.TreeView1()->currentItem()), QStringLiteral("Ac2Sc7"));
        choose(tree, QStringLiteral("Ac2Sc1"));
        // Ac2Sc1 and Ac2Sc7 are different nodes of the same activity 2. Go compares the activity,
        // so moving to the other node does not enable it.
        EXPECT_FALSE(tree.cmdGo()->isEnabled());
        // A disabled Go does nothing when clicked.
        QTest::mouseClick(tree.cmdGo(), Qt::LeftButton);
        // A Go that works unloads the tree, so a tree still loaded shows that the click had no
        // effect.
        EXPECT_TRUE(tree.isLoaded());
    });
}

TEST_F(NavigationTreeTest, ActivityMissingFromTheTreeSelectsNothing)
{
    // Activity 4 is linked to scenario 50 alone, which has no theme. Its key would be Ac4Sc50, and
    // the tree has no such node to start on.
    modGlobal::CurrentScenario = 50;
    MDIForm1 &workspace = openWorkspace(1, 4);
    navigate(workspace, [&](frmPloigisi &tree) {
        EXPECT_EQ(tree.TreeView1()->currentItem(), nullptr);
        EXPECT_FALSE(tree.cmdGo()->isEnabled());
        EXPECT_EQ(tree.node(QStringLiteral("Ac4Sc50")), nullptr);
    });
}

TEST_F(NavigationTreeTest, GoSwitchesTheWorkspaceToTheChosenActivityOnTheOldBackground)
{
    MDIForm1 &workspace = open();
    // The id is copied as a number before the switch, because the button it comes from does not
    // outlast the old activity.
    const QList<int> oldButtons = { workspace.ResourceButtons().at(0)->ResourceID() };
    navigate(workspace, [&](frmPloigisi &tree) {
        choose(tree, QStringLiteral("Ac2Sc7"));
        QTest::mouseClick(tree.cmdGo(), Qt::LeftButton);
        // Go has already unloaded the tree by the time the click returns, still inside the
        // handler.
        EXPECT_FALSE(tree.isLoaded());
    });
    // The scenario follows the chosen node: Ac2Sc7 sets 7, where Ac2Sc1 would have stood for the
    // same activity in scenario 1.
    EXPECT_EQ(modGlobal::CurrentScenario, 7);
    EXPECT_EQ(modGlobal::CurrentActivity, 2);
    EXPECT_EQ(workspace.selectedActivity(), 2);
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ - Ο ναός"));
    // Four is the count of activity 2 against two for activity 1. It is asserted because index 3
    // is read below.
    ASSERT_EQ(workspace.ResourceButtonCount(), 4);
    EXPECT_NE(workspace.ResourceButtons().at(0)->ResourceID(), oldButtons.at(0));
    EXPECT_EQ(workspace.ResourceButtons().at(3)->numeral(), QStringLiteral("IV"));
    EXPECT_FALSE(worksheet1.isLoaded());
    EXPECT_TRUE(worksheet2.isVisible());
    EXPECT_EQ(workspace.FormErgasia(), &worksheet2);
    // The background stays that of the scenario the workspace was opened with.
    EXPECT_EQ(
        workspace.clientArea()->picture().toImage(), ormelina::picture(QStringLiteral("BGR_1")).toImage());
    EXPECT_TRUE(workspace.isVisible());
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(NavigationTreeTest, ClosingWithoutGoChangesNothing)
{
    MDIForm1 &workspace = open();
    navigate(workspace, [&](frmPloigisi &tree) {
        // The choice enables Go but Go is not clicked; closing the window must drop the choice,
        // with scenario, activity, buttons and worksheet as before.
        choose(tree, QStringLiteral("Ac3Sc2"));
        EXPECT_TRUE(tree.cmdGo()->isEnabled());
        tree.close(); // its close box
    });
    EXPECT_EQ(modGlobal::CurrentScenario, 1);
    EXPECT_EQ(modGlobal::CurrentActivity, 1);
    EXPECT_EQ(workspace.ResourceButtonCount(), 2);
    EXPECT_TRUE(worksheet1.isVisible());
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ - Η αγορά"));

    // Opened again, it starts on the workspace's activity with Go disabled.
    navigate(workspace, [&](frmPloigisi &tree) {
        // The abandoned Ac3Sc2 is not remembered; the start is worked out again from the
        // workspace's state.
        EXPECT_EQ(frmPloigisi::keyOf(tree.TreeView1()->currentItem()), QStringLiteral("Ac1Sc1"));
        EXPECT_FALSE(tree.cmdGo()->isEnabled());
    });
}

} // namespace
