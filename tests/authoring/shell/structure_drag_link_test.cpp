/*
 * Exercises the structure tree of themes, scenarios and activities with synthetic mouse and drag
 * events: moving and copying nodes, linking sources to an activity, and opening records by
 * double-click. A test acts on the tree as the author would, then compares the node keys, the list
 * beside the tree, the database rows and the messages, since a change has to agree in all of them.
 * A handler replaces the system's drag loop and others answer the modal dialogs, so both run
 * inside the call that starts them and must be set beforehand. Three fake source editors are
 * registered for the length of a test and record what they are asked to do.
 */
#include "authoring/shell/admin_tree.h"
#include "authoring/shell/frm_ins.h"
#include "authoring/shell/frm_modify.h"
#include "authoring/shell/frm_new_items.h"
#include "authoring/shell/frm_theme.h"
#include "authoring/shell/frm_view_activs.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/shell/structure_keys.h"
#include "tests/authoring/shell/structure_test_support.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace admintest;
using platform::MessageAnswer;

namespace {

// Two spaces stand for one level. A key is a prefix and an id, and an activity's key also names
// its scenario, so Qu2Sc1 and Qu2Sc2 are two places of activity 2. Four activity nodes are shown
// here while the tests count five rows in RelScenarioActivity, so a row count must not be worked
// out from this list.
const QStringList kSampleTree { "root", "  Th1", "    Sc1", "      Qu1Sc1", "      Qu2Sc1", "    Sc2",
    "      Qu2Sc2", "      Qu3Sc2", "  Th2", "    Sc3" };

// A source editor as the source editors register themselves: it records what the tree asks of it.
class FakeSourceEditor : public authoring::SourceEditor
{
public:
    explicit FakeSourceEditor(const QString &name)
        : window(name)
    {
    }
    platform::Form *form() override { return &window; }
    // Loads the window first, as the window must exist before it can show a record, then notes the
    // id. The ids stay in the order asked, so a test can see two requests reach the same editor.
    bool showSource(qint32 resourceId) override
    {
        window.load();
        shown.push_back(resourceId);
        return true;
    }
    void setRelateEnabled(bool enabled) override
    {
        // The editor's window is loaded before its relate button is enabled.
        EXPECT_TRUE(window.isLoaded());
        relate = enabled;
    }

    // Held by value, so the pointer form() gives out is good only while this editor lives.
    FakeEditor window;
    std::vector<qint32> shown;
    // Stays false when a source is merely opened; link mode is what turns it on.
    bool relate = false;
};

class DragLinkTest : public TreeTest
{
protected:
    DragLinkTest()
    {
        // The registry gets functions that hand out pointers to this fixture's members, so they
        // must not outlive it; the destructor takes them back.
        authoring::setSourceEditor(authoring::SourceKind::Text, [this] { return &texts; });
        authoring::setSourceEditor(authoring::SourceKind::Picture, [this] { return &pictures; });
        authoring::setSourceEditor(authoring::SourceKind::Map, [this] { return &maps; });
    }
    // The body runs before the members are destroyed, which is the last moment the fake windows
    // can be unloaded and detached from the main window's area.
    ~DragLinkTest() override
    {
        for (FakeSourceEditor *editor : { &texts, &pictures, &maps }) {
            editor->window.unload();
            editor->window.setMdiArea(nullptr);
        }
        // An empty function ends the registration, so later tests cannot reach editors that no
        // longer exist.
        for (auto kind :
            { authoring::SourceKind::Text, authoring::SourceKind::Picture, authoring::SourceKind::Map })
            authoring::setSourceEditor(kind, {});
    }

    // How a drag ends: dropped on the named node, dropped on empty space in the tree, or carried
    // out of the tree without any drop. The target key is ignored in the last two.
    enum class Release { OnNode, OutsideNodes, LeavingTheTree };

    // Drags a node as the author does: a press on it, a move with the left button held, then the drag
    // over the target node and the drop there (or over empty space, or out of the tree).
    void drag(Admin &tree, const QString &from, const QString &to, Release release = Release::OnNode)
    {
        QTreeWidget *view = tree.TreeView1();
        QTreeWidgetItem *source = tree.findNode(from);
        ASSERT_TRUE(source) << qPrintable(from);
        bool ran = false;
        // Called with the tree and the dragged data in place of a real drag, which would block
        // until the user lets go. It runs inside the mouse move sent below, so its results are
        // there when that call returns, and it is removed when drag() ends.
        structure::ScopedTreeDragHandler handler([&](QTreeWidget &widget, const QMimeData &data) {
            ran = true;
            // A point 2 pixels from the lower right corner stands for empty space, which holds as
            // long as the nodes do not fill the view.
            QPoint at(widget.viewport()->width() - 2, widget.viewport()->height() - 2);
            if (release == Release::OnNode) {
                QTreeWidgetItem *target = tree.findNode(to);
                // A failed assertion leaves just this lambda; the mouse release and the checks
                // after it still run.
                ASSERT_TRUE(target) << qPrintable(to);
                at = widget.visualItemRect(target).center();
            }
            const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
            QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget.viewport(), &enter);
            QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget.viewport(), &move);
            // Read between the move and the drop, since the highlight is gone once the drag is
            // over. Both values are kept for the test to compare.
            highlightSeen = Admin::keyOf(tree.dropHighlight());
            listWhileDragging = tree.ListView1()->count();
            if (release == Release::LeavingTheTree) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(widget.viewport(), &leave);
                // No drop event follows a leave, so the tree has to clear its drag state from the
                // leave alone.
                return;
            }
            QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget.viewport(), &drop);
        });
        // A node outside the visible part has a rectangle outside the viewport, and a press there
        // would miss it.
        view->scrollToItem(source);
        const QPoint start = view->visualItemRect(source).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        // Built by hand so that it carries the left button as held. The 12 pixels are more than
        // Qt's default drag distance of 10, below which a press and move still counts as a click.
        QMouseEvent moved(QEvent::MouseMove, QPointF(start + QPoint(0, 12)),
            view->viewport()->mapToGlobal(QPointF(start + QPoint(0, 12))), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &moved);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(0, 12));
        EXPECT_TRUE(ran) << "no drag began";
        // Holds for each way a drag can end, even a refused one: a leftover highlight or key would
        // affect the next drag.
        EXPECT_FALSE(tree.dropHighlight());
        EXPECT_TRUE(tree.draggedKey().isEmpty());
    }

    // Answers the choice dialog: the kind to link, or a cancel; records which kinds it offered.
    void chooseKind(QRadioButton *(frmIns::*option)() const)
    {
        // A plain assignment would construct the new handler while the old one is alive and
        // destroy the old one last.
        m_choice.reset(); // the handler it set goes first
        // The option is captured by value because the handler outlives this call: it answers each
        // choice dialog until chooseKind runs again or the test ends. The cast below relies on
        // frmIns being the one dialog opened in that time.
        m_choice = std::make_unique<platform::ScopedModalHandler>([this, option](platform::Form &window) {
            auto &choice = static_cast<frmIns &>(window);
            // One place for each kind, with a dash where it is disabled: --M means that just maps
            // can be chosen.
            offered = QStringLiteral("%1%2%3")
                          .arg(choice.OptText()->isEnabled() ? 'T' : '-')
                          .arg(choice.OptImage()->isEnabled() ? 'I' : '-')
                          .arg(choice.OptMap()->isEnabled() ? 'M' : '-');
            caption = choice.windowTitle();
            // A null option stands for the author cancelling; what was offered has been noted by
            // then.
            if (!option) {
                choice.cmdCancel()->click();
                return;
            }
            (choice.*option)()->click();
            choice.cmdOk()->click();
        });
    }

    // The click comes first because opening acts on the selected item. A key that is not in the
    // list fails the test, so a double-click that never happened cannot pass unnoticed.
    void doubleClickItem(Admin &tree, const QString &key)
    {
        QListWidget *list = tree.ListView1();
        for (int i = 0; i < list->count(); ++i) {
            if (Admin::keyOf(list->item(i)) == key) {
                const QPoint at = list->visualItemRect(list->item(i)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no list item " << qPrintable(key);
    }

    FakeSourceEditor texts { QStringLiteral("frmSrcText") };
    FakeSourceEditor pictures { QStringLiteral("frmSrcImages") };
    FakeSourceEditor maps { QStringLiteral("frmSrcXartes") };
    QString highlightSeen;
    // Starts at -1, a count no list can have, so a test that expects 0 cannot pass without a drag
    // having run.
    int listWhileDragging = -1;
    QString offered;
    QString caption;

private:
    // Declared last and therefore destroyed first, while the strings its handler writes to still
    // exist.
    std::unique_ptr<platform::ScopedModalHandler> m_choice;
};

// --- Drag and drop

TEST_F(DragLinkTest, AScenarioDroppedOnAThemeMovesThereWithItsActivities)
{
    Admin &tree = openTree();
    // The item's address is kept to show later that the very same item was moved, with its
    // children, and not created anew.
    QTreeWidgetItem *games = tree.findNode(QStringLiteral("Sc1"));
    drag(tree, QStringLiteral("Sc1"), QStringLiteral("Th2"));
    EXPECT_EQ(highlightSeen, QStringLiteral("Th2"));
    EXPECT_EQ(listWhileDragging, 0) << "the list empties while the drag moves";
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT ThemeID FROM Scenarios WHERE ScenarioID = 1")).toInt(), 2);
    // The scenario goes behind the ones the theme already holds, so Sc1 comes after Sc3 and brings
    // both its activities along.
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "    Sc2", "      Qu2Sc2", "      Qu3Sc2", "  Th2", "    Sc3",
            "    Sc1", "      Qu1Sc1", "      Qu2Sc1" }));
    EXPECT_EQ(tree.findNode(QStringLiteral("Sc1")), games) << "the tree is not rebuilt";
    EXPECT_EQ(tree.ListView1()->count(), 0);
    // A moved scenario changes its own ThemeID and nothing else; the rows that tie activities to
    // it stay as they were.
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 5);

    // Back onto the theme it now belongs to: nothing changes.
    drag(tree, QStringLiteral("Sc1"), QStringLiteral("Th2"));
    // Entries 0 to 4 are the root and what is left of Th1, so the comparison begins at Th2. Sc1
    // must appear there once.
    EXPECT_EQ(treeKeys(tree.TreeView1()).mid(5),
        QStringList({ "  Th2", "    Sc3", "    Sc1", "      Qu1Sc1", "      Qu2Sc1" }));
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(DragLinkTest, AnActivityDroppedOnAScenarioMovesThere)
{
    Admin &tree = openTree();
    drag(tree, QStringLiteral("Qu1Sc1"), QStringLiteral("Sc3"));
    // Joining the scenario ids gives 3 alone, which shows both that the new link exists and that
    // the old one is gone.
    EXPECT_EQ(rows()
                  .scalar(QStringLiteral("SELECT group_concat(ScenarioID) FROM RelScenarioActivity WHERE "
                                         "ActivityID = 1"))
                  .toString(),
        QStringLiteral("3"));
    // The scenario is part of the key, so the move renames the node from Qu1Sc1 to Qu1Sc3.
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu1Sc3")));
    EXPECT_FALSE(tree.findNode(QStringLiteral("Qu1Sc1")));
    // A moved activity rebuilds the tree, unlike a moved scenario. Nothing is selected afterwards,
    // the list goes back to the themes, and item pointers taken earlier are no longer good.
    EXPECT_FALSE(tree.selectedNode()) << "rebuilt";
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2" }));

    // Onto its own scenario, or onto one that holds it already: the database keeps it where it was.
    drag(tree, QStringLiteral("Qu1Sc3"), QStringLiteral("Sc3"));
    // Scenario 2 already has activity 2, so moving the link there would make a second, equal row.
    // Outside copy mode this is passed over without a message.
    drag(tree, QStringLiteral("Qu2Sc1"), QStringLiteral("Sc2"));
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 5);
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu2Sc1")));
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu2Sc2")));
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(DragLinkTest, InCopyModeAnActivityJoinsTheScenarioAndCopyModeEnds)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu3Sc2"));
    // Copy mode is entered from the toolbar with the activity selected; the same drag without it
    // would be a move.
    click(tree.Toolbar1(), "Copy");
    drag(tree, QStringLiteral("Qu3Sc2"), QStringLiteral("Sc1"));
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu3Sc1")));
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu3Sc2")));
    // The two rows are the old place in scenario 2 and the new one in scenario 1; a move would
    // have left one.
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity"), QStringLiteral("ActivityID = 3")), 2);
    EXPECT_FALSE(tree.copyMode());
    EXPECT_EQ(states(tree.Toolbar1(), { "Copy", "cancel" }), QStringLiteral("Copy=1 cancel=0"));

    // A copied activity is one activity: renaming it changes both nodes.
    clickNode(tree, QStringLiteral("Qu3Sc1"));
    // Set before the button is clicked, because the dialog is modal and the click does not return
    // until it has been answered.
    platform::ScopedModalHandler rename([](platform::Form &window) {
        auto &dialog = static_cast<frmModify &>(window);
        dialog.Text1()->setText(QStringLiteral("Κωμωδία"));
        dialog.cmdOk()->click();
    });
    click(tree.Toolbar1(), "modify");
    // The rename was made on Qu3Sc1, so the text is read from the other node.
    EXPECT_EQ(tree.findNode(QStringLiteral("Qu3Sc2"))->text(0), QStringLiteral("Κωμωδία"));
}

TEST_F(DragLinkTest, CopyingToAScenarioThatHoldsTheActivitySaysSoAndStaysInCopyMode)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    click(tree.Toolbar1(), "Copy");
    drag(tree, QStringLiteral("Qu2Sc1"), QStringLiteral("Sc2"));
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    const platform::Message &refusal = platform::MessageService::shown()[0];
    // The message names the activity and the scenario by their titles; here they are activity 2
    // and scenario 2.
    EXPECT_EQ(refusal.text, QStringLiteral("Η δραστηριότητα «Νικητές» ανήκει ήδη στο σενάριο «Θέατρο»."));
    EXPECT_EQ(refusal.title, QStringLiteral("Admin"));
    // The refusal keeps the mode, so the author can drop again without pressing Copy a second
    // time. A copy that succeeds ends it, as the last line shows.
    EXPECT_TRUE(tree.copyMode());
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 5);
    EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree);
    // It can go on to another scenario.
    drag(tree, QStringLiteral("Qu2Sc1"), QStringLiteral("Sc3"));
    EXPECT_TRUE(tree.findNode(QStringLiteral("Qu2Sc3")));
    EXPECT_FALSE(tree.copyMode());
}

TEST_F(DragLinkTest, DropsOutsideTheRulesChangeNothing)
{
    Admin &tree = openTree();
    struct Case
    {
        const char *from;
        const char *to;
        Release release;
    };
    // A scenario goes on a theme and an activity on a scenario; these pairs are outside that.
    // Dropping on another activity is not taken as a drop on its scenario, and themes and the root
    // can be dragged but have nowhere to go, so the rule is applied at the drop and not at the
    // start.
    const Case cases[] = {
        { "Sc1", "", Release::OutsideNodes },
        { "Sc1", "", Release::LeavingTheTree },
        { "Th1", "Th2", Release::OnNode },
        { "Th1", "root", Release::OnNode },
        { "Sc1", "Sc3", Release::OnNode },
        { "Qu1Sc1", "Th2", Release::OnNode },
        { "Qu1Sc1", "root", Release::OnNode },
        { "Qu1Sc1", "Qu3Sc2", Release::OnNode },
        { "root", "Th1", Release::OnNode },
    };
    // One tree serves all the cases. The check after each drag also ensures that the next one
    // starts from the unchanged sample.
    for (const Case &each : cases) {
        drag(tree, QString::fromLatin1(each.from), QString::fromLatin1(each.to), each.release);
        EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree) << each.from << " on " << each.to;
    }
    // The themes of scenarios 1, 2 and 3 in turn: two in theme 1 and one in theme 2, as in the
    // sample.
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT group_concat(ThemeID) FROM Scenarios")).toString(),
        QStringLiteral("1,1,2"));
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 5);
    EXPECT_TRUE(platform::MessageService::shown().empty());
}

TEST_F(DragLinkTest, TheRightButtonSelectsButStartsNoDrag)
{
    Admin &tree = openTree();
    bool dragged = false;
    // Set up here instead of through drag(), which reports a failure when no drag begins.
    structure::ScopedTreeDragHandler handler([&](QTreeWidget &, const QMimeData &) { dragged = true; });
    QTreeWidget *view = tree.TreeView1();
    const QPoint at = view->visualItemRect(tree.findNode(QStringLiteral("Sc2"))).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    // The 20 pixels are further than the 12 that start a drag with the left button, so it is the
    // button and not the distance that makes the difference.
    QMouseEvent moved(QEvent::MouseMove, QPointF(at + QPoint(0, 20)),
        view->viewport()->mapToGlobal(QPointF(at + QPoint(0, 20))), Qt::NoButton, Qt::RightButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &moved);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Sc2"));
}

TEST_F(DragLinkTest, ADropTheDatabaseRefusesLeavesTheTreeAsItWas)
{
    // Makes SQLite abort any update of a scenario. The drop that follows is within the rules, so
    // the refusal comes from the database alone.
    rows().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Scenarios BEGIN SELECT RAISE(ABORT, "
                               "'no moves today'); END"));
    Admin &tree = openTree();
    drag(tree, QStringLiteral("Sc3"), QStringLiteral("Th1"));
    // The tree must not run ahead of the database: after a failed update the scenario still stands
    // where its row says.
    EXPECT_EQ(treeKeys(tree.TreeView1()), kSampleTree);
    ASSERT_EQ(platform::MessageService::shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::shown()[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(rows().scalar(QStringLiteral("SELECT ThemeID FROM Scenarios WHERE ScenarioID = 3")).toInt(), 2);
}

// The large ids lie beyond 32767, the highest signed 16-bit number, and 70000 is also beyond
// 65535, so an id cut down to 16 bits anywhere in the keys, the queries or the drag data would
// show.
TEST_F(StructureTest, IdsAboveThirtyTwoThousandWorkThroughout)
{
    rows().addTheme(QStringLiteral("Μικρό"), 1);
    rows().addTheme(QStringLiteral("Μεγάλο"), 40000);
    rows().addScenario(40000, QStringLiteral("Σενάριο"), 50000);
    rows().addScenario(1, QStringLiteral("Άλλο"), 2);
    rows().addActivity(QStringLiteral("Δραστηριότητα"), 70000);
    rows().linkScenarioActivity(50000, 70000);
    Admin &tree = openTree();
    // Small ids sit beside the large ones, so a shortened id could not be hidden by an empty tree:
    // theme 1 holds scenario 2, and theme 40000 holds scenario 50000 with activity 70000.
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "    Sc2", "  Th40000", "    Sc50000", "      Qu70000Sc50000" }));

    // A rename.
    clickNode(tree, QStringLiteral("Qu70000Sc50000"));
    platform::ScopedModalHandler handler([](platform::Form &window) {
        // This handler stays in force to the end of the test, so it asks which dialog it was given
        // instead of casting straight to one type.
        if (auto *dialog = qobject_cast<frmModify *>(&window)) {
            dialog->Text1()->setText(QStringLiteral("Νέο όνομα"));
            dialog->cmdOk()->click();
        } else if (auto *choice = qobject_cast<frmIns *>(&window)) {
            choice->optExist()->click();
            choice->cmdOk()->click();
        }
    });
    click(tree.Toolbar1(), "modify");
    EXPECT_EQ(
        rows().scalar(QStringLiteral("SELECT Activity FROM Activities WHERE ActivityID = 70000")).toString(),
        QStringLiteral("Νέο όνομα"));

    // A drop: the activity moves to scenario 2, then its scenario moves to theme 40000.
    structure::ScopedTreeDragHandler drops([&](QTreeWidget &widget, const QMimeData &data) {
        // The press that began the drag made the dragged node current, so one handler can choose
        // the target for both turns: the activity goes to Sc2, and Sc2 goes to Th40000.
        const QString target = Admin::keyOf(widget.currentItem()) == QLatin1String("Qu70000Sc50000")
            ? QStringLiteral("Sc2")
            : QStringLiteral("Th40000");
        const QPoint at = widget.visualItemRect(tree.findNode(target)).center();
        // The drag enters the tree first: only then is the tree the drag's target.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.viewport(), &drop);
    });
    // The order matters: the activity has to be in scenario 2 before that scenario moves, so that
    // the second drop carries it along.
    for (const QString &key : { QStringLiteral("Qu70000Sc50000"), QStringLiteral("Sc2") }) {
        QTreeWidget *view = tree.TreeView1();
        // Looked up afresh in each turn, since the first drop rebuilds the tree and the nodes lie
        // elsewhere afterwards.
        const QPoint start = view->visualItemRect(tree.findNode(key)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        QMouseEvent moved(QEvent::MouseMove, QPointF(start + QPoint(12, 0)),
            view->viewport()->mapToGlobal(QPointF(start + QPoint(12, 0))), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &moved);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start);
    }
    // Scenario 2 comes last in theme 40000 with the activity below it, scenario 50000 is left
    // empty, and so is theme 1.
    EXPECT_EQ(treeKeys(tree.TreeView1()),
        QStringList({ "root", "  Th1", "  Th40000", "    Sc50000", "    Sc2", "      Qu70000Sc2" }));
    EXPECT_EQ(
        rows().scalar(QStringLiteral("SELECT ThemeID FROM Scenarios WHERE ScenarioID = 2")).toInt(), 40000);

    // A delete of its place in the scenario.
    clickNode(tree, QStringLiteral("Qu70000Sc2"));
    click(tree.Toolbar1(), "Delete");
    EXPECT_EQ(rows().count(QStringLiteral("RelScenarioActivity")), 0);
    // The deleted node cannot stay selected, so the selection goes to the scenario that held it.
    EXPECT_EQ(Admin::keyOf(tree.selectedNode()), QStringLiteral("Sc2"));
}

// --- Link mode

TEST_F(StructureTest, WithoutSourcesInsertOnAnActivityOpensNothing)
{
    const int theme = rows().addTheme(QStringLiteral("Θ"));
    const int scenario = rows().addScenario(theme, QStringLiteral("Σ"));
    const int activity = rows().addActivity(QStringLiteral("Δ"));
    rows().linkScenarioActivity(scenario, activity);
    Admin &tree = openTree();
    // A marker that is not the id of the activity created here; finding it unchanged shows that no
    // link mode was begun.
    Module1::LinkTargetActivityID = 99;
    clickNode(tree, structure::activityKey(activity, scenario));
    std::vector<QString> modal;
    // Notes the name of any dialog that opens, so the check below can show that the message came
    // instead of the choice.
    platform::ScopedModalHandler handler(
        [&](platform::Form &window) { modal.push_back(window.objectName()); });
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(messageTexts(),
        QStringList { QStringLiteral("Πρέπει προηγουμένως να εισάγετε μία τουλάχιστον πηγή") });
    EXPECT_EQ(platform::MessageService::shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(modal.empty());
    EXPECT_EQ(Module1::LinkTargetActivityID, 99);
}

TEST_F(DragLinkTest, TheChoiceOffersOnlyKindsThatHaveSources)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    // Cancelling each time lets Insert be used again on the same node, with no link made in
    // between.
    chooseKind(nullptr);
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(offered, QStringLiteral("TIM"));
    EXPECT_EQ(caption, QStringLiteral("Εισαγωγή πηγής"));
    // The tree is not refreshed after the rows go. The next Insert must still offer maps alone, so
    // what can be chosen is read from the database each time.
    rows().exec(QStringLiteral("DELETE FROM Resources WHERE ResTypeID <> 5"));
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(offered, QStringLiteral("--M"));
    // A mixed source counts as a picture.
    rows().addResource({ 6, {}, QStringLiteral("Μικτή") });
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(offered, QStringLiteral("-IM"));
    // Finding out what can be offered must not load any editor, and neither must a cancelled
    // choice.
    EXPECT_FALSE(texts.window.isLoaded() || pictures.window.isLoaded() || maps.window.isLoaded());
}

TEST_F(DragLinkTest, LinkModeOpensTheChosenEditorAndKeepsItsTarget)
{
    Admin &tree = openTree();
    OrmeliMain &main = platform::Form::shared<OrmeliMain>();
    // Stands for the target of an earlier link mode, so it can be seen when the value changes.
    Module1::LinkTargetActivityID = 99;
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    chooseKind(nullptr);
    click(tree.Toolbar1(), "Insert");
    EXPECT_EQ(Module1::LinkTargetActivityID, 99) << "a cancelled choice keeps the earlier target";
    EXPECT_FALSE(texts.window.isLoaded());

    chooseKind(&frmIns::OptText);
    click(tree.Toolbar1(), "Insert");
    // The target is set once a kind has been chosen: 99 gives way to 1, the activity in Qu1Sc1.
    EXPECT_EQ(Module1::LinkTargetActivityID, 1);
    EXPECT_TRUE(texts.relate);
    EXPECT_TRUE(texts.window.isVisible());
    EXPECT_EQ(texts.window.mdiArea(), main.clientArea());
    EXPECT_FALSE(Module1::InsertTextSource || Module1::InsertImageSource || Module1::InsertMapSource);
    EXPECT_FALSE(pictures.window.isLoaded());

    // The author moves on in the tree; the editor's relate still links to activity 1, and the list
    // shows what the node now selected holds.
    clickNode(tree, QStringLiteral("Sc2"));
    // Called directly, as the fake editor has no working relate button. The target is passed from
    // Module1 and not from the tree, whose selection is now a scenario.
    Module1::LinkResourceToActivity(Module1::LinkTargetActivityID, 7);
    EXPECT_EQ(rows().count(
                  QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 1 AND ResourceID = 7")),
        1);
    // The list belongs to the selected node, so a link made for activity 1 must not put its source
    // among the activities of scenario 2.
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Qu2Sc2", "Qu3Sc2" }));
    clickNode(tree, QStringLiteral("Qu1Sc1"));
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList { "Te7" });

    // Linking it again adds nothing; with no node selected the link is made and the list stays.
    Module1::LinkResourceToActivity(1, 7);
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 1")), 1);
    // Refreshing leaves no node selected and the themes in the list, which is the state the next
    // link is made in.
    click(tree.Toolbar1(), "Refresh");
    Module1::LinkResourceToActivity(1, 2);
    EXPECT_EQ(rows().count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = 1")), 2);
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList({ "Th1", "Th2" }));

    // A second link mode, for another activity and another editor, takes the target.
    clickNode(tree, QStringLiteral("Qu3Sc2"));
    chooseKind(&frmIns::OptImage);
    click(tree.Toolbar1(), "Insert");
    // There is one target for all editors: after this the text editor, still open, would link to
    // activity 3 as well.
    EXPECT_EQ(Module1::LinkTargetActivityID, 3);
    EXPECT_TRUE(pictures.relate);
    // A mixed source linked through the picture editor shows as a picture.
    Module1::LinkResourceToActivity(Module1::LinkTargetActivityID, 4);
    EXPECT_EQ(listKeys(tree.ListView1()), QStringList { "Im4" });
}

// --- Opening records

TEST_F(DragLinkTest, ADoubleClickOpensTheGridEditorOnTheRecord)
{
    Admin &tree = openTree();
    // A theme added through the tree is found: the editor reads its table again first.
    clickNode(tree, QStringLiteral("Th1"));
    // Opening a record also leaves its id in Module1, here 2 from the key Sc2.
    doubleClickItem(tree, QStringLiteral("Sc2"));
    EXPECT_EQ(Module1::SelectedScenarioID, 2);
    clickNode(tree, QStringLiteral("root"));
    doubleClickItem(tree, QStringLiteral("Th2"));
    frmTheme &themes = platform::Form::shared<frmTheme>();
    EXPECT_TRUE(themes.isVisible());
    // Column 1 holds the name, so this shows that the grid stands on theme 2 and not on its first
    // row.
    EXPECT_EQ(themes.DBGrid1()->columnValue(1).toString(), QStringLiteral("Βυζάντιο"));
    // The dialog that Insert opens on the root is answered with a name, and the new theme becomes
    // Th3.
    platform::ScopedModalHandler handler([](platform::Form &window) {
        auto &dialog = static_cast<NewItemDialog &>(window);
        dialog.Text1()->setText(QStringLiteral("Ρώμη"));
        dialog.cmdOk()->click();
    });
    click(tree.Toolbar1(), "Insert");
    // The theme editor was already open when theme 3 was added, so without a fresh read it would
    // have no such row to go to.
    doubleClickItem(tree, QStringLiteral("Th3"));
    EXPECT_EQ(themes.DBGrid1()->columnValue(1).toString(), QStringLiteral("Ρώμη"));
    EXPECT_EQ(themes.mdiArea(), platform::Form::shared<OrmeliMain>().clientArea());

    // Either node of an activity opens the same activity.
    frmViewActivs &activities = platform::Form::shared<frmViewActivs>();
    // Qu2Sc1 and Qu2Sc2 differ in the scenario part of the key, and both must lead to activity 2.
    for (const QString &scenario : { QStringLiteral("Sc1"), QStringLiteral("Sc2") }) {
        clickNode(tree, scenario);
        doubleClickItem(tree, QStringLiteral("Qu2") + scenario);
        EXPECT_TRUE(activities.isVisible());
        EXPECT_EQ(activities.DBGrid1()->columnValue(0).toInt(), 2) << qPrintable(scenario);
    }
    EXPECT_EQ(Module1::SelectedActivityID, 2);
}

TEST_F(DragLinkTest, SourcesOpenInOneEditorPerKind)
{
    Admin &tree = openTree();
    clickNode(tree, QStringLiteral("Qu2Sc1"));
    doubleClickItem(tree, QStringLiteral("Te1"));
    doubleClickItem(tree, QStringLiteral("Te5"));
    EXPECT_EQ(texts.shown, std::vector<qint32>({ 1, 5 }));
    // The second text goes to the window that is already open; loading it again would throw away
    // what the author has there.
    EXPECT_EQ(texts.window.loads, 1);
    EXPECT_TRUE(texts.window.isVisible());
    // An editor opened from the list is for viewing and editing, so its relate button is not
    // enabled.
    EXPECT_FALSE(texts.relate);
    doubleClickItem(tree, QStringLiteral("Im4"));
    doubleClickItem(tree, QStringLiteral("Xa3"));
    EXPECT_EQ(pictures.shown, std::vector<qint32> { 4 });
    EXPECT_EQ(maps.shown, std::vector<qint32> { 3 });
    // A source is handed to its editor through showSource, so this id stays 0, unlike the scenario
    // and activity ids, which are set on opening.
    EXPECT_EQ(Module1::SelectedResourceID, 0);

    // A double-click where no item is selected opens nothing.
    tree.ListView1()->clearSelection();
    // Called directly, because a real double-click on an item would select it first.
    tree.listDoubleClick();
    // Two texts, one picture and one map were opened before, so a total of 4 means this call added
    // none.
    EXPECT_EQ(texts.shown.size() + pictures.shown.size() + maps.shown.size(), 4u);
}

} // namespace
