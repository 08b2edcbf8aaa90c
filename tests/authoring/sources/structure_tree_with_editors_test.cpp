/*
 * Runs the structure window and the source editors together over a small seeded database. With an
 * activity node clicked, the insert key asks for a kind and opens that kind's editor with its
 * relate key on; relating stores the link, closes the editor and puts the source in the tree's
 * list. A double-click on a listed source opens the editor on it with relate off. The two sides
 * meet in shared state: the editor registry, which hands out the form, and the link target and
 * selected source in Module1. A node has to be selected and clicked before the list or the insert
 * means anything.
 */
#include "authoring/shell/admin_tree.h"
#include "authoring/shell/frm_ins.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/shell/structure_keys.h"
#include "authoring/shell/structure_windows.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_text.h"
#include "tests/authoring/support/editor_test_support.h"

#include "authoring/shell/ormeli_main.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The structure tree with the real source editors behind its link mode and its double-click.
class StructureTreeWithEditors : public editortest::EditorTest
{
protected:
    StructureTreeWithEditors()
    {
        // Done in the constructor, so that it is over before a test body opens a window by its
        // name.
        registerStructureWindows();
        rows->addPlace(QStringLiteral("Αθήνα"));
        rows->addPeriod(QStringLiteral("Κλασική"));
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"));
        // The type keeps the default of contenttest::Resource; the tests expect this source under
        // a Te key and in the text editor.
        contenttest::Resource text;
        text.book = QStringLiteral("Πολιτεία");
        textSource = rows->addResource(text);
        contenttest::Resource mixed;
        // Type 6 is the mixed source, which the last test expects under an Im key and in the
        // picture editor.
        mixed.type = 6;
        mixed.caption = QStringLiteral("Ανάγλυφο");
        mixedSource = rows->addResource(mixed);
        const int theme = rows->addTheme(QStringLiteral("Φιλοσοφία"));
        scenario = rows->addScenario(theme, QStringLiteral("Πλάτων"));
        activity = rows->addActivity(QStringLiteral("Η σπηλιά"));
        // The tests look the node up by a key made of both ids, so the activity has to hang under
        // this scenario.
        rows->linkScenarioActivity(scenario, activity);
    }

    // Gives the keys in list order, so comparing with a list of one key also shows that nothing
    // else is listed.
    QStringList listKeys(Admin &tree)
    {
        QStringList keys;
        for (int i = 0; i < tree.ListView1()->count(); ++i)
            keys << Admin::keyOf(tree.ListView1()->item(i));
        return keys;
    }

    int textSource = 0;
    int mixedSource = 0;
    int scenario = 0;
    int activity = 0;
};

TEST_F(StructureTreeWithEditors, TheEditorsRelateLinksToTheActivityChosenInTheTree)
{
    Admin &tree = open<Admin>(QStringLiteral("Admin"));
    QTreeWidgetItem *node = tree.findNode(structure::activityKey(activity, scenario));
    ASSERT_TRUE(node);
    // Selecting and clicking are two calls here, and the list is read or the insert pressed after
    // both.
    tree.selectNode(node);
    tree.nodeClick(node);
    // Set up before the press, because the chooser is modal and is answered while the press is
    // still running. The cast relies on the chooser being the window that comes up.
    platform::ScopedModalHandler choice([](platform::Form &window) {
        auto &dialog = static_cast<frmIns &>(window);
        dialog.OptText()->click();
        dialog.cmdOk()->click();
    });
    press(tree, QStringLiteral("Insert"));
    auto *editor = dynamic_cast<frmSrcText *>(authoring::sourceEditor(authoring::SourceKind::Text)->form());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(isEnabled(*editor, QStringLiteral("relate")));
    EXPECT_EQ(Module1::LinkTargetActivityID, activity);

    press(*editor, QStringLiteral("relate"));
    EXPECT_FALSE(editor->isLoaded()) << "a link made closes the editor";
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource"),
                  QStringLiteral("ActivityID = ? AND ResourceID = ?"), { activity, textSource }),
        1);
    // The node was not clicked again, so the relate itself must have brought the list up to date.
    // A source with id 7 would be listed as Te7.
    EXPECT_EQ(listKeys(tree), QStringList { QStringLiteral("Te%1").arg(textSource) });

    // A double-click on the listed source opens the editor on it again, relate off.
    tree.ListView1()->item(0)->setSelected(true);
    tree.listDoubleClick();
    // The pointer taken before the relate is used again: closing unloads the form, but the
    // registry's object stays.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->shownResourceId(), textSource);
    EXPECT_FALSE(isEnabled(*editor, QStringLiteral("relate")));
    EXPECT_EQ(Module1::SelectedResourceID, 0);
}

// The editor that the insert opens comes up in front of the structure window, active and with the
// focus, so its "Συσχέτιση" button is in sight: also when it was open behind it, and once the kind
// chooser has given the main window back its focus.
TEST_F(StructureTreeWithEditors, TheEditorOpenedByTheInsertComesToTheFront)
{
    OrmeliMain &frame = main();
    frame.activateWindow();
    // Qt reports a focus widget just for the active application, so the focus checks below need a
    // main window that is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Admin &tree = open<Admin>(QStringLiteral("Admin"));
    // The closed case runs first and each pass ends with an unload, so the second pass alone finds
    // the editor open beforehand.
    for (const bool openBefore : { false, true }) {
        SCOPED_TRACE(openBefore ? "open behind the structure window" : "closed");
        auto *editor
            = dynamic_cast<frmSrcText *>(authoring::sourceEditor(authoring::SourceKind::Text)->form());
        ASSERT_TRUE(editor);
        if (openBefore)
            open(QStringLiteral("frmSrcText"));
        // Brings the tree forward; on the second pass this puts the editor opened a moment ago
        // behind it.
        frame.clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(tree.subWindow()));
        QTreeWidgetItem *node = tree.findNode(structure::activityKey(activity, scenario));
        ASSERT_TRUE(node);
        tree.selectNode(node);
        tree.nodeClick(node);
        // The focus starts inside the tree, so finding it in the editor at the end shows that the
        // insert moved it.
        tree.TreeView1()->setFocus();
        platform::ScopedModalHandler choice([](platform::Form &window) {
            auto &dialog = static_cast<frmIns &>(window);
            // A modal chooser takes the activation from the main window while it is up.
            dialog.show();
            dialog.activateWindow();
            // A failed ASSERT in here leaves the lambda, not the test; the checks after the press
            // still run.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.OptText()->click();
            dialog.cmdOk()->click();
        });
        press(tree, QStringLiteral("Insert"));
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        // Lets pending activation and focus events run before their outcome is read.
        QCoreApplication::processEvents();

        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(isEnabled(*editor, QStringLiteral("relate")));
        EXPECT_EQ(frame.clientArea()->activeSubWindow(), editor->subWindow());
        // Stacking order runs from the bottom window to the top one, so the last entry is the one
        // in front.
        EXPECT_EQ(frame.clientArea()->subWindowList(QMdiArea::StackingOrder).last(), editor->subWindow());
        EXPECT_EQ(QApplication::activeWindow(), &frame);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
        editor->unload();
    }
}

// A double-click on another source while the editor is in the middle of an edit leaves the edit
// where it is and says that it must be saved or cancelled first.
TEST_F(StructureTreeWithEditors, AnEditorInTheMiddleOfAnEditSaysWhyItStays)
{
    contenttest::Resource other;
    other.book = QStringLiteral("Συμπόσιο");
    const int otherSource = rows->addResource(other);
    rows->linkActivityResource(activity, textSource);
    rows->linkActivityResource(activity, otherSource);
    Admin &tree = open<Admin>(QStringLiteral("Admin"));
    QTreeWidgetItem *node = tree.findNode(structure::activityKey(activity, scenario));
    tree.selectNode(node);
    tree.nodeClick(node);
    // Sets the selection of each row to match or not, which also clears the row picked by an
    // earlier call; a source that is not listed leaves nothing selected.
    const auto openListed = [&](int source) {
        for (int i = 0; i < tree.ListView1()->count(); ++i)
            tree.ListView1()->item(i)->setSelected(
                Admin::keyOf(tree.ListView1()->item(i)) == QStringLiteral("Te%1").arg(source));
        tree.listDoubleClick();
    };
    openListed(textSource);
    auto *editor = dynamic_cast<frmSrcText *>(authoring::sourceEditor(authoring::SourceKind::Text)->form());
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->shownResourceId(), textSource);
    press(*editor, QStringLiteral("modify"));

    openListed(otherSource);
    EXPECT_EQ(editor->shownResourceId(), textSource);
    EXPECT_TRUE(editor->InModifyMode);
    // The whole message list is compared, so the first opening and the modify must have said
    // nothing.
    EXPECT_EQ(messageTexts(), QStringList { SourceEditorWindow::kFinishEditFirst });
}

// A mixed source goes by the picture kind all the way: its list key starts with Im and the
// double-click is answered by the picture editor, not the text one.
TEST_F(StructureTreeWithEditors, AMixedSourceLinkedThroughThePictureEditorIsListedAndOpensThere)
{
    rows->linkActivityResource(activity, mixedSource);
    Admin &tree = open<Admin>(QStringLiteral("Admin"));
    QTreeWidgetItem *node = tree.findNode(structure::activityKey(activity, scenario));
    tree.selectNode(node);
    tree.nodeClick(node);
    EXPECT_EQ(listKeys(tree), QStringList { QStringLiteral("Im%1").arg(mixedSource) });
    tree.ListView1()->item(0)->setSelected(true);
    tree.listDoubleClick();
    auto *editor
        = dynamic_cast<frmSrcImages *>(authoring::sourceEditor(authoring::SourceKind::Picture)->form());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->shownResourceId(), mixedSource);
}

} // namespace
