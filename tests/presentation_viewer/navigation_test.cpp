// The presentation viewer's navigation tree: modeless and without owner, opened on the activity on
// screen, and its Go, also after the activity window has closed.

#include "controls/buttons/btn.h"
#include "platform/ui/busy_pointer.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "viewer/shell/frm_small_button.h"

#include <QTest>
#include <QTreeWidget>

namespace prtest {
namespace {

using presentation::MDIForm1;
using presentation::modGlobal;

class NavigationTest : public PresentationTest
{
protected:
    // Activity 101 lies under scenarios 11 and 12 and so has two nodes in the tree, while 102 has
    // one. Scenario 13 has no theme, and activity 131 hangs on it alone. The different text
    // counts, 2 and 3, let a test tell from the number of resources which activity is open.
    void SetUp() override
    {
        PresentationTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(11, 1, QStringLiteral("Η πόλη"));
        addScenario(12, 1, QStringLiteral("Οι αποικίες"));
        addScenario(13, QVariant(), QStringLiteral("Χωρίς θέμα"));
        addActivity(101, QStringLiteral("Ο δίολκος"), { 11, 12 });
        addActivity(102, QStringLiteral("Τα νομίσματα"), { 11 });
        addActivity(131, QStringLiteral("Ορφανή"), { 13 });
        addTexts(101, 2);
        addTexts(102, 3);
    }

    // The form is shared, so a second call gives the same tree, whether or not it was unloaded in
    // between.
    presentation::frmPloigisi &openTree(MDIForm1 &window)
    {
        window.ButtonClick(QStringLiteral("Ploigisi"));
        return platform::Form::shared<presentation::frmPloigisi>();
    }

    // Sets the current item directly, which also works for a node inside a collapsed branch, where
    // a click would have nothing to hit. A missing key ends only this helper, not the test.
    static void choose(presentation::frmPloigisi &tree, const QString &key)
    {
        QTreeWidgetItem *item = tree.node(key);
        ASSERT_TRUE(item) << qPrintable(key);
        tree.TreeView1()->setCurrentItem(item);
    }
};

TEST_F(NavigationTest, OpensModelessWithoutOwnerOnTheActivityOnScreen)
{
    MDIForm1 &window = openActivity(12, 101);
    presentation::frmPloigisi &tree = openTree(window);
    ASSERT_TRUE(tree.isVisible());
    EXPECT_EQ(tree.parentWidget(), nullptr);
    EXPECT_FALSE(tree.isModal());
    // A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips and the window measures 540 x 371
    // pixels, frame included.
    EXPECT_EQ(tree.frameGeometry().size(), platform::Geometry::twipsToPixels(QSize(8100, 5565)));
    EXPECT_TRUE(tree.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(tree.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(tree.cmdGo(), nullptr);
    EXPECT_NE(qobject_cast<controls::Btn *>(tree.goButton()), nullptr);
    EXPECT_TRUE(tree.goButton()->toolTip().isEmpty());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    QTreeWidgetItem *current = tree.TreeView1()->currentItem();
    ASSERT_TRUE(current);
    // The current node is 101 under scenario 12, the one the activity was opened through, and not
    // its twin under 11. Its scenario and theme above it must be expanded, or the node would be
    // current but hidden.
    EXPECT_EQ(presentation::frmPloigisi::keyOf(current), QStringLiteral("Ac101Sc12"));
    EXPECT_TRUE(current->parent()->isExpanded());
    EXPECT_TRUE(current->parent()->parent()->isExpanded());
    EXPECT_FALSE(tree.goEnabled());
    // The user goes on working in the activity window.
    EXPECT_TRUE(window.isEnabled());
}

// Go's picture covers the whole button: up or pressed, every pixel of it belongs to the plate on
// the window's cream ground, none to a grey button face around it.
TEST_F(NavigationTest, GoIsDrawnOnTheWindowsGroundWithoutAGreyPatch)
{
    MDIForm1 &window = openActivity(12, 101);
    presentation::frmPloigisi &tree = openTree(window);
    QWidget *go = tree.goButton();
    ASSERT_EQ(go->size(), platform::Geometry::twipsToPixels(QSize(660, 510)));
    const QColor face = go->palette().color(QPalette::Button);
    const QColor cream(254, 238, 193);
    for (bool pressed : { false, true }) {
        SCOPED_TRACE(pressed);
        if (pressed)
            QTest::mousePress(go, Qt::LeftButton);
        // The picture is taken while the mouse button is still down; after the release the button
        // would be drawn up again and the pressed state would go unchecked.
        const QImage drawn = go->grab().toImage();
        if (pressed)
            QTest::mouseRelease(go, Qt::LeftButton);
        int grey = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                grey += drawn.pixelColor(x, y) == face ? 1 : 0;
        }
        EXPECT_EQ(grey, 0);
        for (const QPoint corner : { QPoint(0, 0), QPoint(drawn.width() - 1, drawn.height() - 1) })
            EXPECT_EQ(drawn.pixelColor(corner), cream) << corner.x() << "," << corner.y();
    }
}

TEST_F(NavigationTest, GoIsOnlyForAnotherActivity)
{
    MDIForm1 &window = openActivity(11, 101);
    presentation::frmPloigisi &tree = openTree(window);
    const struct
    {
        // Keys are built from ids: "Th1" is theme 1, "Sc11" scenario 11, and "Ac102Sc11" activity
        // 102 under scenario 11.
        const char *key;
        bool enabled;
    } nodes[] = {
        { "Ac102Sc11", true },
        { "Ac101Sc12", false }, // the activity on screen, under its other scenario
        { "Th1", false },
        { "Sc11", false },
        { "Ac101Sc11", false },
    };
    // The one node that enables Go comes first, so the nodes after it must switch it off again and
    // not merely leave it off.
    for (const auto &n : nodes) {
        choose(tree, QString::fromLatin1(n.key));
        EXPECT_EQ(tree.goEnabled(), n.enabled) << n.key;
    }
}

TEST_F(NavigationTest, AScenarioWithoutAThemeIsLeftOutWithItsActivities)
{
    MDIForm1 &window = openActivity(11, 101);
    presentation::frmPloigisi &tree = openTree(window);
    EXPECT_TRUE(tree.node(QStringLiteral("Ac101Sc11")));
    EXPECT_TRUE(tree.node(QStringLiteral("Ac101Sc12")));
    for (const char *key : { "Sc13", "Ac131Sc13" })
        EXPECT_FALSE(tree.node(QString::fromLatin1(key))) << key;
}

TEST_F(NavigationTest, GoSwitchesTheWindowToTheActivityUnderTheChosenScenario)
{
    MDIForm1 &window = openActivity(11, 102);
    presentation::frmPloigisi &tree = openTree(window);
    choose(tree, QStringLiteral("Ac101Sc12"));
    QTest::mouseClick(tree.goButton(), Qt::LeftButton);
    EXPECT_FALSE(tree.isLoaded());
    EXPECT_TRUE(window.isVisible());
    // Activity 101 also lies under scenario 11, where the window was before. The scenario must
    // come from the chosen node, so 12 is expected.
    EXPECT_EQ(modGlobal::CurrentScenario, 12);
    EXPECT_EQ(modGlobal::CurrentActivity, 101);
    // Activity 102 had three texts and 101 has two, so buttons left over from the old activity
    // would show in this count.
    EXPECT_EQ(window.ResourceCount(), 2);
    EXPECT_EQ(window.ResourceButtons().first()->numeral(), QStringLiteral("1"));
}

TEST_F(NavigationTest, GoAfterTheActivityWindowClosedOpensItOnceOnTheActivity)
{
    MDIForm1 &window = openActivity(11, 102);
    presentation::frmPloigisi &tree = openTree(window);
    // This closes the activity window and brings up the first window. The tree has no owner, so it
    // stays open and its Go can still be used.
    window.ButtonClick(QStringLiteral("first"));
    ASSERT_FALSE(window.isLoaded());
    auto *first = platform::Form::sharedIfCreated<presentation::frmNewFirst>();
    ASSERT_TRUE(first && first->isVisible());
    EXPECT_TRUE(tree.isVisible());

    choose(tree, QStringLiteral("Ac101Sc11"));
    QTest::mouseClick(tree.goButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(window.ResourceCount(), 2);
    // Counts the tiles among all loaded forms and not through the window, so tiles left behind by
    // a second opening would be found even if ResourceCount() said 2.
    int tiles = 0;
    for (platform::Form *form : platform::Form::loadedForms())
        tiles += qobject_cast<frmSmallButton *>(form) ? 1 : 0;
    EXPECT_EQ(tiles, 2);
}

TEST_F(NavigationTest, ShowingItAgainBringsItForwardWithoutRebuilding)
{
    MDIForm1 &window = openActivity(11, 101);
    presentation::frmPloigisi &tree = openTree(window);
    // The new theme serves as a marker: it can appear only if the tree is built again, which must
    // happen after unload() but not when an open tree is shown once more.
    addTheme(2, QStringLiteral("Αθήνα"));
    openTree(window);
    EXPECT_FALSE(tree.node(QStringLiteral("Th2")));
    tree.unload();
    openTree(window);
    EXPECT_TRUE(tree.node(QStringLiteral("Th2")));
}

TEST_F(NavigationTest, MinimisingKeepsTheLayout)
{
    MDIForm1 &window = openActivity(11, 101);
    presentation::frmPloigisi &tree = openTree(window);
    const QRect treeArea = tree.TreeView1()->geometry();
    const QRect go = tree.goButton()->geometry();
    tree.showMinimized();
    tree.showNormal();
    EXPECT_EQ(tree.TreeView1()->geometry(), treeArea);
    EXPECT_EQ(tree.goButton()->geometry(), go);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The button ends at the
    // window's lower edge, and the tree ends where the button begins, with no gap or overlap.
    EXPECT_EQ(go.bottom() + 1, tree.height());
    EXPECT_EQ(treeArea.bottom() + 1, go.top());
}

} // namespace
} // namespace prtest
