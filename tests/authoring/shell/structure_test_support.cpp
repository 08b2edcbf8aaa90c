/*
 * Prepares a database on disk for each structure-window test, and drives the windows through
 * toolbar actions, cell editors and mouse clicks. The fixture's constructor creates the database
 * and its media folders, then connects to it, so a test can write rows before it opens the main
 * window and, from there, the tree. Helpers that return a value report trouble without stopping,
 * while the void ones leave early through fatal assertions. A fatal assertion ends only the
 * helper, so the calling test carries on unless it checks for the failure itself. The tree fixture
 * adds a fixed set of linked rows on top.
 */
#include "tests/authoring/shell/structure_test_support.h"

#include "authoring/shell/admin_tree.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_windows.h"
#include "content_db/content_folder.h"
#include "platform/datagrid/data_grid.h"
#include "tests/support/db_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace admintest {

StructureTest::StructureTest()
{
    path = addDatabase(QStringLiteral("Δομή"), QStringLiteral("Δομή"));
    folder = authoringFolder() + QStringLiteral("/Δομή");
    // mkpath also creates missing parents, so the database's own folder exists after the first
    // pass.
    for (const char *media : { "Actions", "Piges", "Pictures", "Photos", "Sounds", "Videos" })
        QDir(folder).mkpath(QString::fromLatin1(media));
    // Needs the path that addDatabase returned, so it cannot move above that call.
    m_rows = std::make_unique<contenttest::ContentRows>(path);
    registerStructureWindows();
    // As the program has it: a box without a title of its own bears the program's name.
    m_defaultTitle = platform::MessageService::defaultTitle();
    platform::MessageService::setDefaultTitle(QStringLiteral("Admin"));
}

StructureTest::~StructureTest()
{
    // The default title is static and outlives the fixture, so without this it would carry over
    // into later tests in the same process.
    platform::MessageService::setDefaultTitle(m_defaultTitle);
    // Both row helpers go before the base class's destructor runs. Resetting the second is
    // harmless when no test asked for it.
    m_rows.reset();
    m_builtInRows.reset();
}

contenttest::ContentRows &StructureTest::builtInRows()
{
    // Created on first use and kept, so later calls return the same object. The reference stays
    // valid until the fixture is destroyed.
    if (!m_builtInRows) {
        QDir(authoringFolder() + QStringLiteral("/ormelina")).mkpath(QStringLiteral("Actions"));
        m_builtInRows = std::make_unique<contenttest::ContentRows>(builtInPath());
    }
    return *m_builtInRows;
}

OrmeliMain &StructureTest::openStructure(const QString &description)
{
    OrmeliMain &main = openDatabase(description);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one must return a reference.
    EXPECT_TRUE(main.isVisible());
    return main;
}

void StructureTest::click(QToolBar *toolbar, const char *key)
{
    QAction *button = nullptr;
    for (QAction *action : toolbar->actions()) {
        // The loop does not stop at a match, so if two actions shared a key the last would be
        // triggered, whereas enabled() answers for the first.
        if (action->objectName() == QLatin1String(key))
            button = action;
    }
    ASSERT_TRUE(button) << key;
    // trigger() does nothing on a disabled action, so without this check the test would go on as
    // if the click had worked.
    ASSERT_TRUE(button->isEnabled()) << key << " is disabled";
    button->trigger();
}

bool StructureTest::enabled(QToolBar *toolbar, const char *key)
{
    for (QAction *action : toolbar->actions()) {
        if (action->objectName() == QLatin1String(key))
            return action->isEnabled();
    }
    ADD_FAILURE() << "no button " << key;
    return false;
}

// With "a" enabled and "b" disabled, the keys a and b give "a=1 b=0". A key without a button gives
// 0 and also records a failure.
QString StructureTest::states(QToolBar *toolbar, const QStringList &keys)
{
    QStringList parts;
    for (const QString &key : keys)
        parts << key + QLatin1Char('=') + (enabled(toolbar, key.toLatin1().constData()) ? u'1' : u'0');
    return parts.join(QLatin1Char(' '));
}

QLineEdit *StructureTest::startTyping(platform::DataGrid *grid, int row, int column, const QString &text)
{
    grid->selectCell(row, column);
    grid->edit(grid->model()->index(row, column));
    QLineEdit *editor = nullptr;
    // Editors sit below the grid's viewport, so the search is recursive. The visibility test
    // passes over line edits that are hidden at the moment.
    for (QLineEdit *each : grid->findChildren<QLineEdit *>()) {
        if (each->isVisible())
            editor = each;
    }
    if (!editor)
        return nullptr;
    // Greek letters have no key codes in the test's key simulation: the text goes in as typing
    // inserts it.
    editor->selectAll();
    // insert() replaces the selection, so selecting everything first makes the text overwrite the
    // cell's old content instead of adding to it.
    editor->insert(text);
    return editor;
}

void StructureTest::typeInto(platform::DataGrid *grid, int row, int column, const QString &text)
{
    QLineEdit *editor = startTyping(grid, row, column, text);
    // Stops before the key press, which needs a real widget.
    ASSERT_TRUE(editor) << "no editor in row " << row << " column " << column;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits a cell confirmed with Enter from its event queue.
    QCoreApplication::processEvents();
}

QString StructureTest::cell(platform::DataGrid *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

Admin &StructureTest::openTree(const QString &description)
{
    OrmeliMain &main = openStructure(description);
    // The menu action runs before the shared form is fetched, so the visibility check below shows
    // whether the menu opened it.
    trigger(main, "mnuAdministrateTree1");
    Admin &tree = platform::Form::shared<Admin>();
    EXPECT_TRUE(tree.isVisible());
    return tree;
}

QStringList StructureTest::treeKeys(QTreeWidget *tree)
{
    QStringList keys;
    // A std::function captured by reference, so that the lambda can call itself. A node is written
    // before its children: depth 0 gets no blanks, depth 2 gets four.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
        keys << QString(depth * 2, QLatin1Char(' ')) + Admin::keyOf(node);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return keys;
}

QStringList StructureTest::listKeys(QListWidget *list)
{
    QStringList keys;
    for (int i = 0; i < list->count(); ++i)
        keys << Admin::keyOf(list->item(i));
    return keys;
}

QStringList StructureTest::listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void StructureTest::clickNode(Admin &tree, const QString &key)
{
    QTreeWidgetItem *node = tree.findNode(key);
    ASSERT_TRUE(node) << qPrintable(key);
    QTreeWidget *view = tree.TreeView1();
    // Scrolling also expands collapsed parents. It must precede the rectangle below, which is in
    // viewport coordinates and is empty for a node that is not shown.
    view->scrollToItem(node);
    const QPoint at = view->visualItemRect(node).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Confirms that the click landed on the intended node, not merely that it was sent.
    ASSERT_EQ(tree.selectedNode(), node) << qPrintable(key);
}

void StructureTest::clickItem(Admin &tree, const QString &key)
{
    QListWidget *list = tree.ListView1();
    for (int i = 0; i < list->count(); ++i) {
        if (Admin::keyOf(list->item(i)) == key) {
            list->scrollToItem(list->item(i));
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            ASSERT_EQ(tree.selectedItem(), list->item(i)) << qPrintable(key);
            // The first item with the key is the one clicked; reaching the end of the loop means
            // there was none.
            return;
        }
    }
    ADD_FAILURE() << "no list item " << qPrintable(key);
}

TreeTest::TreeTest()
{
    contenttest::ContentRows &r = rows();
    const int greece = r.addTheme(QStringLiteral("Αρχαία Ελλάδα"));
    const int byzantium = r.addTheme(QStringLiteral("Βυζάντιο"));
    const int games = r.addScenario(greece, QStringLiteral("Ολυμπιακοί Αγώνες"));
    const int theatre = r.addScenario(greece, QStringLiteral("Θέατρο"));
    r.addScenario(byzantium, QStringLiteral("Αγία Σοφία"));
    // The null variant leaves the scenario without a theme.
    const int hidden = r.addScenario(QVariant(), QStringLiteral("Χωρίς θέμα"));
    const int events = r.addActivity(QStringLiteral("Αγωνίσματα"));
    const int winners = r.addActivity(QStringLiteral("Νικητές"));
    const int tragedy = r.addActivity(QStringLiteral("Τραγωδία"));
    const int unseen = r.addActivity(QStringLiteral("Κρυμμένη"));
    r.addActivity(QStringLiteral("Ορφανή"));
    r.linkScenarioActivity(games, events);
    r.linkScenarioActivity(games, winners);
    // The second link to this activity makes it appear under two scenarios, so one activity has
    // two parents.
    r.linkScenarioActivity(theatre, winners);
    r.linkScenarioActivity(theatre, tragedy);
    r.linkScenarioActivity(hidden, unseen);
    r.addPlace(QStringLiteral("Ολυμπία"));
    r.addPeriod(QStringLiteral("Κλασική"));
    r.exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"));
    contenttest::Resource text;
    text.book = QStringLiteral("Ιλιάδα");
    contenttest::Resource picture;
    picture.type = 1;
    picture.caption = QStringLiteral("Αγγείο");
    contenttest::Resource map;
    map.type = 5;
    map.caption = QStringLiteral("Αιγαίο");
    contenttest::Resource mixed;
    mixed.type = 6;
    mixed.caption = QStringLiteral("Ανάγλυφο");
    // Left at its defaults, it differs from the first text source only in having no book.
    contenttest::Resource noBook;
    contenttest::Resource noCaption;
    noCaption.type = 1;
    // Each source is inserted first, and the id that returns is linked to the shared activity, in
    // the order listed.
    for (const contenttest::Resource &each : { text, picture, map, mixed, noBook, noCaption })
        r.linkActivityResource(winners, r.addResource(each));
    // A second row with the same values as the first text source, making seven sources of which
    // six are linked.
    r.addResource(text); // linked to nothing
}

} // namespace admintest
