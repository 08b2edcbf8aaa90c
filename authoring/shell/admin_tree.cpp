/*
 * Shows the open content database as a tree of themes, scenarios and activities beside a list of
 * the selected node's contents, and edits it through a toolbar and drag and drop. Tree nodes and
 * list items carry a key string that is parsed into a kind and an id when a command needs them.
 * Commands write through Module1 and then usually rebuild the tree; since that destroys the nodes,
 * selections are carried over as keys and not as pointers. The tree view and the splitter bar
 * report mouse events to the window, which acts on them.
 */
#include "authoring/shell/admin_tree.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/frm_ins.h"
#include "authoring/shell/frm_memo.h"
#include "authoring/shell/frm_modify.h"
#include "authoring/shell/frm_new_items.h"
#include "authoring/shell/frm_theme.h"
#include "authoring/shell/frm_view_activs.h"
#include "authoring/shell/frm_view_scenarios.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/shell/structure_keys.h"
#include "authoring/shell/structure_widgets.h"
#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/key_choosing_tree.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "resources/admin/structure_pictures.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>

#include <cmath>
#include <utility>

using structure::DropEffect;
using structure::NodeKey;
using structure::NodeKind;

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");
const QString kRootText = QStringLiteral("Αποθήκη Εκπαιδευτικού Υλικού");
constexpr int kKeyRole = Qt::UserRole;
// The picture's name is kept beside the icon so that ListChildren can give a list item the same
// look as its tree node.
constexpr int kPictureRole = Qt::UserRole + 1;
// In twips, 1440 to the inch: at 96 pixels to the inch, 15 twips make a pixel and the bar is about
// 4.5 pixels wide.
constexpr double kSplitWidth = 68;

// Each picture is turned into an icon once and shared by the nodes that use it. The reference
// points into the hash, where a later insert may move entries, so it is to be used before the next
// call.
const QIcon &pictureIcon(const QString &key)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.find(key);
    if (found == icons.end())
        found = icons.insert(key, QIcon(StructurePictures::nodePicture(key)));
    return *found;
}

// A failure the tree's loaders meet: what was not read, why, and the number, in an untitled box.
void showLoaderFailure(const platform::DbError &error)
{
    platform::MessageService::show(
        platform::failureText(
            QStringLiteral("Η δομή της βάσης δεν διαβάστηκε όλη"), error.number, error.description),
        platform::MessageButtons::Ok, platform::MessageIcon::None);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

OrmeliMain &mainWindow()
{
    return platform::Form::shared<OrmeliMain>();
}

// Makes the window a child of the main window's client area, unless it is loaded already.
template <typename T> T &inClientArea(T &window)
{
    QMdiArea *area = mainWindow().clientArea();
    if (!window.isLoaded() && window.mdiArea() != area)
        window.setMdiArea(area);
    return window;
}

// A window of the main window's client area, reached by its registered name when there is one.
template <typename T> T &childWindow(const char *name)
{
    // The cast gives null both when no window has that name and when the one that has it is of
    // another type; either way the shared instance is used.
    if (auto *window = qobject_cast<T *>(mainWindow().childWindow(QString::fromLatin1(name))))
        return *window;
    return inClientArea(platform::Form::shared<T>());
}

// A source editor's window, made a child of the main window's client area before it loads.
platform::Form *editorWindow(authoring::SourceEditor &editor)
{
    platform::Form *form = editor.form();
    return form ? &inClientArea(*form) : nullptr;
}

// The query must return one row with a column named CountRecs, as a count(*) without grouping does
// even on an empty table, so no end-of-rows test is made. An empty result means the query did not
// open and `error` says why.
std::optional<qint64> countOf(
    const QString &sql, const QVariantList &values, std::optional<platform::DbError> &error)
{
    std::optional<platform::Recordset> count
        = AdminEngine::openContentRows(sql, values, platform::RecordsetType::ForwardOnly, error);
    if (!count)
        return std::nullopt;
    return count->value(QStringLiteral("CountRecs")).toLongLong();
}

// How often other connections have changed the open database (SQLite's data_version, which this
// connection's own writes leave alone); nothing when it cannot be read.
std::optional<qint64> changeCount()
{
    platform::Database *database = Module1::ContentDatabase.get();
    if (!database || !database->isOpen())
        return std::nullopt;
    std::optional<qint64> count;
    // A result that tests true is a failure. SQLite's number has meaning only against one read
    // earlier on the same connection, so it is compared for equality with m_builtAt and nothing
    // more.
    if (database->forEachRow(QStringLiteral("PRAGMA data_version"), {},
            [&count](const platform::QueryRow &row) { count = row.integer(0); }))
        return std::nullopt;
    return count;
}

} // namespace

namespace structure {

// The structure window's tree with its own drag: a press selects the node under
// the pointer (without the node-click handling), a move with the left button held drags it, and the
// window decides what a drop does. A node the keys select is chosen as a click chooses it.
class StructureTreeView : public platform::KeyChoosingTree
{
public:
    explicit StructureTreeView(Admin *window)
        : KeyChoosingTree(window, [window](QTreeWidgetItem *node) { window->nodeClick(node); })
        , m_window(window)
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        // The view's built-in drag would carry its own model data and could move rows by itself;
        // mouseMoveEvent starts the drag instead.
        setDragEnabled(false);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QTreeWidget::mousePressEvent(event);
        m_pressPosition = event->position().toPoint();
        QTreeWidgetItem *node = itemAt(m_pressPosition);
        // A press on empty space must not let a later move drag the node that is still selected.
        m_pressedOnNode = node != nullptr;
        m_window->treeMouseDown(node);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() != Qt::LeftButton || !m_pressedOnNode) {
            QTreeWidget::mouseMoveEvent(event);
            return;
        }
        // Small jitters during a click are no drag. With a start distance of 10, a move of 4
        // across and 5 down sums to 9 and is ignored, while 6 and 4 reach 10 and start it.
        if ((event->position().toPoint() - m_pressPosition).manhattanLength()
            < QApplication::startDragDistance())
            return;
        m_pressedOnNode = false;
        QTreeWidgetItem *selected = m_window->selectedNode();
        if (!selected)
            return;
        m_window->treeDragStarting();
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(TreeDrag::kMimeType), Admin::keyOf(selected).toUtf8());
        scrollToItem(selected);
        m_dragged = true;
        // The drop is handled inside this call and can rebuild the tree, so `selected` must not be
        // touched afterwards.
        TreeDrag::run(*this, data);
        // A cancelled drag brings no drop event, so the clean-up is done here as well; after a
        // drop it runs a second time on state already cleared and changes nothing.
        m_window->treeDragEnded();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_pressedOnNode = false;
        // The release that ends a drag is no click on a node.
        if (std::exchange(m_dragged, false)) {
            // The base release handler is skipped on this path, so the view is taken out of any
            // selecting state by hand.
            setState(NoState);
            event->accept();
            return;
        }
        QTreeWidget::mouseReleaseEvent(event);
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasFormat(QString::fromLatin1(TreeDrag::kMimeType)))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // Every position is accepted, even over a node that can take nothing; whether the drop has
        // an effect is settled by treeDragDrop, and here the node is just highlighted.
        m_window->treeDragOver(itemAt(event->position().toPoint()));
        event->acceptProposedAction();
    }

    void dragLeaveEvent(QDragLeaveEvent *event) override
    {
        m_window->treeDragOver(nullptr);
        event->accept();
    }

    void dropEvent(QDropEvent *event) override
    {
        // treeDragDrop takes its target from the highlight, so the highlight is first brought to
        // the exact drop position. Empty space gives null, and the drop then changes nothing.
        m_window->treeDragOver(itemAt(event->position().toPoint()));
        event->acceptProposedAction();
        m_window->treeDragDrop();
    }

private:
    Admin *m_window;
    QPoint m_pressPosition;
    bool m_pressedOnNode = false;
    bool m_dragged = false;
};

// The bar between the tree and the list: pressed, then released where the tree's edge goes.
class SplitterBar : public QPushButton
{
public:
    explicit SplitterBar(Admin *window)
        : QPushButton(window)
        , m_window(window)
    {
        setFlat(true);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

protected:
    // The base handlers are not called for press, move or release, so the button neither sinks nor
    // emits clicked; it serves purely as a handle.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_window->splitterPressed();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        setCursor(StructurePictures::splitterCursor());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // The position is relative to the bar's own left edge and becomes negative when the bar is
        // dragged left. Qt keeps sending the mouse to the pressed widget, so releases outside the
        // bar arrive here too.
        m_window->splitterReleased(qRound(event->position().x()));
    }

private:
    Admin *m_window;
};

namespace {
TreeDrag::Handler &dragHandler()
{
    // Empty until setHandler is called, and an empty handler makes run use a real QDrag.
    static TreeDrag::Handler handler;
    return handler;
}
} // namespace

// Takes ownership of `data` on both paths: with a handler it is freed when the handler returns,
// otherwise setMimeData passes it to the drag object.
void TreeDrag::run(QTreeWidget &tree, QMimeData *data)
{
    if (dragHandler()) {
        std::unique_ptr<QMimeData> owned(data);
        dragHandler()(tree, *owned);
        return;
    }
    auto *drag = new QDrag(&tree);
    drag->setMimeData(data);
    if (QTreeWidgetItem *node = tree.currentItem())
        drag->setPixmap(node->icon(0).pixmap(32, 32));
    // The resulting action is ignored, since treeDragDrop has already changed the database and the
    // tree; no rows are removed from the view here, even for a move.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TreeDrag::setHandler(Handler handler)
{
    dragHandler() = std::move(handler);
}

} // namespace structure

Admin::Admin()
{
    setObjectName(QStringLiteral("Admin"));
    setWindowTitle(QStringLiteral("Προβολή Πηγών ανά Θέμα-Σενάριο-Δραστηριοτήτα"));
    resize(platform::Geometry::twipsToPixels(QSize(11880, 8595)));

    // These key strings are what buttonClick, setButton and copyMode compare against, so a key
    // changed here must be changed there too.
    m_toolbar = structure::makeToolbar(this,
        { { QStringLiteral("close"), QStringLiteral("Κλείσιμο"), true },
            { QStringLiteral("memo"), QStringLiteral("Υπόμνημα"), true },
            { QStringLiteral("Insert"), QStringLiteral("Εισαγωγή") },
            { QStringLiteral("modify"), QStringLiteral("Τροποποίηση") },
            { QStringLiteral("Delete"), QStringLiteral("Διαγραφή") },
            { QStringLiteral("Copy"), QStringLiteral("Αντιγραφή δραστηριότητας") },
            { QStringLiteral("cancel"), QStringLiteral("Ακύρωση αντιγραφής") },
            { QStringLiteral("delrelation"), QStringLiteral("Διαγραφή συσχέτισης πηγής και δραστηριότητας") },
            { QStringLiteral("Refresh"), QStringLiteral("Ανανέωση"), true } },
        false, [this](const QString &key) { buttonClick(key); });

    m_tree = new structure::StructureTreeView(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(32, 32));
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setSortingEnabled(false);

    m_split = new structure::SplitterBar(this);
    m_split->setObjectName(QStringLiteral("split"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setGridSize(QSize(120, 72));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { nodeClick(node); });
    connect(m_list, &QListWidget::itemClicked, this, [this] { listClick(); });
    // An item the keys select is chosen as a click chooses it.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { listClick(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { listDoubleClick(); });
}

Admin::~Admin() = default;

QTreeWidget *Admin::TreeView1() const
{
    return m_tree;
}

QPushButton *Admin::split() const
{
    return m_split;
}

void Admin::onLoad()
{
    // An opener may have shown the hourglass.
    platform::ScreenPointer::setBusy(false);
    for (QWidget *pane : std::initializer_list<QWidget *> { m_list, m_split }) {
        QPalette colours = pane->palette();
        colours.setColor(QPalette::Base, structure::kFieldColour);
        colours.setColor(QPalette::Button, structure::kFieldColour);
        pane->setPalette(colours);
    }
    for (const char *key : { "close", "memo", "Insert", "modify", "Delete", "Refresh" })
        setButton(QString::fromLatin1(key), true);
    for (const char *key : { "Copy", "cancel", "delrelation" })
        setButton(QString::fromLatin1(key), false);
    m_splitterDragging = false;
    m_rememberedKey.clear();
    m_dragging = false;
    m_dropHighlight = nullptr;
    m_draggedKey.clear();
    m_startParentKey.clear();
    // A source editor that links a source refills the list for the node selected here.
    Module1::setListRefill([this] {
        if (QTreeWidgetItem *node = selectedNode())
            ListChildren(node);
    });
    RefreshTreeview();
    layoutPanes();
    // Coming back to the tree shows what the other windows wrote meanwhile.
    if (QMdiArea *area = mdiArea())
        m_activation = connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
            if (window && window == subWindow())
                refreshIfChangedElsewhere();
        });
}

void Admin::onUnload()
{
    disconnect(m_activation);
    // The refill captures this window, so it is withdrawn before the tree is emptied.
    Module1::setListRefill(nullptr);
    m_dropHighlight = nullptr;
    m_nodes.clear();
    m_tree->clear();
    m_list->clear();
}

void Admin::setButton(const QString &key, bool enabled)
{
    structure::enableButton(m_toolbar, key, enabled);
}

// There is no separate flag: the two buttons are the state. Copy on and cancel off means that
// copying can be started, Copy off and cancel on is copy mode, and both off means that no activity
// has been chosen.
bool Admin::copyMode() const
{
    return !structure::buttonEnabled(m_toolbar, QStringLiteral("Copy"))
        && structure::buttonEnabled(m_toolbar, QStringLiteral("cancel"));
}

// --- Building the tree and the list

QString Admin::keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString Admin::keyOf(const QListWidgetItem *item)
{
    return item ? item->data(kKeyRole).toString() : QString();
}

QTreeWidgetItem *Admin::findNode(const QString &key) const
{
    return m_nodes.value(key, nullptr);
}

QTreeWidgetItem *Admin::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Null clears the selection and the current item together. Otherwise the node must be in the tree
// already, not in a detached branch.
void Admin::selectNode(QTreeWidgetItem *node)
{
    if (!node) {
        m_tree->selectionModel()->clear();
        return;
    }
    m_tree->setCurrentItem(node);
    node->setSelected(true);
}

QListWidgetItem *Admin::selectedItem() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *Admin::addNode(
    QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &picture)
{
    // Without a parent the node starts out detached, and the caller has to put it into the tree,
    // as RefreshTreeview does with the root once its branches are complete.
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    node->setText(0, text);
    node->setIcon(0, pictureIcon(picture));
    node->setData(0, kKeyRole, key);
    node->setData(0, kPictureRole, picture);
    // Keys must be unique, as a repeated one would replace the earlier entry. An activity in two
    // scenarios has two nodes, kept apart because its key holds the scenario's id as well.
    m_nodes.insert(key, node);
    return node;
}

void Admin::addListItem(const QString &key, const QString &text, const QString &picture)
{
    auto *item = new QListWidgetItem(pictureIcon(picture), text);
    item->setData(kKeyRole, key);
    item->setData(kPictureRole, picture);
    m_list->addItem(item);
}

void Admin::RefreshTreeview()
{
    // Read before the loading starts: a change another connection makes meanwhile then leaves an
    // older number here, and the next activation rebuilds again instead of missing it.
    m_builtAt = changeCount();
    // The highlighted node is deleted below, and setDropHighlight would otherwise still write to
    // it.
    m_dropHighlight = nullptr;
    m_list->clear();
    m_nodes.clear();
    m_tree->clear();
    // The whole tree is built before it is shown, then opened out at once.
    QTreeWidgetItem *root = addNode(nullptr, structure::rootKey(), kRootText, QStringLiteral("root"));
    loadThemes(root);
    m_tree->addTopLevelItem(root);
    m_tree->expandAll();
    // No node is selected after a rebuild, and the list shows the themes that loadThemes put
    // there, as if the root had been chosen.
    m_tree->selectionModel()->clear();
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    m_tree->scrollToTop();
}

void Admin::refreshIfChangedElsewhere()
{
    // Rebuilding during a drag would delete the nodes in use. For the rest the numbers decide:
    // built at 5, this connection's own writes leave 5 and nothing happens, while another
    // connection's commit gives a different number and a rebuild.
    if (m_dragging || !m_builtAt || changeCount() == m_builtAt)
        return;
    const QString selected = selectedNode() ? keyOf(selectedNode()) : QString();
    const int scrolled = m_tree->verticalScrollBar()->value();
    if (selected.isEmpty())
        RefreshTreeview();
    else
        refreshAndSelect(selected);
    // Restored last, because the rebuild scrolls to the top and selecting a node can scroll to it.
    // A tree that has become shorter stops at its own end.
    m_tree->verticalScrollBar()->setValue(scrolled);
}

void Admin::refreshAndSelect(const QString &key)
{
    RefreshTreeview();
    // A key whose node is gone, for example deleted by another program, leaves nothing selected
    // and the themes in the list.
    if (QTreeWidgetItem *node = findNode(key)) {
        selectNode(node);
        ListChildren(node);
    }
}

// One level of the tree, read by a single query and grouped by the node above. When `failure` is
// set, `children` is empty.
struct Admin::TreeLevel
{
    struct Row
    {
        qint32 id = 0;
        QString text;
    };
    std::optional<platform::DbError> failure;
    QHash<qint32, QList<Row>> children;
};

// The query's three columns are the id of the node above, the row's id and its name; the rows keep
// the order read.
Admin::TreeLevel Admin::readLevel(const QString &sql)
{
    TreeLevel level;
    std::optional<platform::Recordset> rows
        = AdminEngine::openContentRows(sql, {}, platform::RecordsetType::ForwardOnly, level.failure);
    if (!rows)
        return level;
    const QStringList fields = rows->fieldNames();
    // Grouping goes by the first column: rows (3, 10), (3, 12) and (4, 11) give 3 the children 10
    // and 12, and 4 the child 11. Columns are taken by position, so a query may name them freely
    // but must keep their order.
    for (; !rows->eof(); rows->moveNext())
        level.children[rows->value(fields.at(0)).toInt()].append(
            { rows->value(fields.at(1)).toInt(), textOf(rows->value(fields.at(2))) });
    return level;
}

void Admin::loadThemes(QTreeWidgetItem *root)
{
    std::optional<platform::DbError> error;
    std::optional<platform::Recordset> themes = AdminEngine::openContentRows(
        QStringLiteral("SELECT * FROM Themes"), {}, platform::RecordsetType::ForwardOnly, error);
    if (!themes) {
        showLoaderFailure(*error);
        return;
    }
    // Each lower level is read whole, once, the first time a node needs it.
    std::optional<TreeLevel> scenarios;
    std::optional<TreeLevel> activities;
    // The two optionals travel down by reference and are filled by the first node that asks. Ten
    // themes with eight scenarios each thus take 3 queries, where one per node would take 1 + 10 +
    // 80 = 91.
    for (; !themes->eof(); themes->moveNext()) {
        const qint32 id = themes->value(QStringLiteral("ThemeID")).toInt();
        // A theme without a name is shown with an empty one, its scenarios under it.
        const QString text = textOf(themes->value(QStringLiteral("Theme")));
        const QString key = structure::themeKey(id);
        QTreeWidgetItem *node = addNode(root, key, text, QStringLiteral("Th"));
        loadScenarios(node, id, scenarios, activities);
        addListItem(key, text, QStringLiteral("Th"));
    }
}

void Admin::loadScenarios(QTreeWidgetItem *theme, qint32 themeId, std::optional<TreeLevel> &scenarios,
    std::optional<TreeLevel> &activities)
{
    if (!scenarios)
        scenarios = readLevel(QStringLiteral("SELECT ThemeID, ScenarioID, Scenario FROM Scenarios "
                                             "WHERE ThemeID IS NOT NULL ORDER BY ThemeID, ScenarioID"));
    // A level that cannot be read is reported under every node that needed it.
    if (scenarios->failure) {
        showLoaderFailure(*scenarios->failure);
        return;
    }
    for (const TreeLevel::Row &scenario : scenarios->children.value(themeId)) {
        QTreeWidgetItem *node
            = addNode(theme, structure::scenarioKey(scenario.id), scenario.text, QStringLiteral("Sc"));
        loadActivities(node, scenario.id, activities);
    }
}

void Admin::loadActivities(QTreeWidgetItem *scenario, qint32 scenarioId, std::optional<TreeLevel> &activities)
{
    // The inner join leaves out links whose activity does not exist; an activity linked to several
    // scenarios comes back once for each and gets a node under each.
    if (!activities)
        activities = readLevel(QStringLiteral(
            "SELECT RelScenarioActivity.ScenarioID, Activities.ActivityID, Activities.Activity FROM "
            "RelScenarioActivity INNER JOIN Activities ON Activities.ActivityID = "
            "RelScenarioActivity.ActivityID ORDER BY RelScenarioActivity.ScenarioID, "
            "RelScenarioActivity.ActivityID"));
    if (activities->failure) {
        showLoaderFailure(*activities->failure);
        return;
    }
    for (const TreeLevel::Row &activity : activities->children.value(scenarioId))
        addNode(
            scenario, structure::activityKey(activity.id, scenarioId), activity.text, QStringLiteral("Qu"));
}

// Refills the list for one node and leaves nothing in it selected. The nodes below a root, theme
// or scenario are copied from the tree, so they are as old as its last update, while an activity's
// sources are read from the database each time. On failure the list is empty and the caller
// decides whether to show the returned reason.
std::optional<platform::DbError> Admin::ListChildren(QTreeWidgetItem *node)
{
    m_list->clear();
    if (!node)
        return platform::DbError { 91, QStringLiteral("Δεν έχει επιλεγεί κόμβος του δέντρου.") };
    const QString key = keyOf(node);
    std::optional<platform::DbError> failure;
    switch (structure::kindOf(key)) {
    case NodeKind::Root:
    case NodeKind::Theme:
    case NodeKind::Scenario:
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem *child = node->child(i);
            addListItem(keyOf(child), child->text(0), child->data(0, kPictureRole).toString());
        }
        break;
    case NodeKind::Activity: {
        const NodeKey parsed = structure::parseKey(key);
        if (parsed.valid)
            failure = listActivitySources(parsed.id);
        break;
    }
    default:
        break;
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    return failure;
}

std::optional<platform::DbError> Admin::listActivitySources(qint32 activityId)
{
    std::optional<platform::DbError> error;
    std::optional<platform::Recordset> sources = AdminEngine::openContentRows(
        QStringLiteral(
            "SELECT Resources.* FROM Resources INNER JOIN (RelActivityResource INNER JOIN Activities ON "
            "RelActivityResource.ActivityID = Activities.ActivityID) ON Resources.ResourceID = "
            "RelActivityResource.ResourceID WHERE Activities.ActivityID = ?"),
        { activityId }, platform::RecordsetType::ForwardOnly, error);
    if (!sources)
        return error;
    for (; !sources->eof(); sources->moveNext()) {
        const qint32 id = sources->value(QStringLiteral("ResourceID")).toInt();
        // These numbers must agree with the grouping in ChooseSourceKind: 2 is text, 1 and 6 are
        // pictures, 5 is a map. A source of another type is left out of the list without a
        // message.
        switch (sources->value(QStringLiteral("ResTypeID")).toInt()) {
        case 2:
            addListItem(structure::sourceKey(NodeKind::TextSource, id),
                QStringLiteral("Κειμενική:") + textOf(sources->value(QStringLiteral("Book"))),
                QStringLiteral("Te"));
            break;
        case 1:
        case 6: // a mixed source is a picture with its legend, linked and opened as a picture
            addListItem(structure::sourceKey(NodeKind::PictureSource, id),
                QStringLiteral("Εικονική:") + textOf(sources->value(QStringLiteral("Caption"))),
                QStringLiteral("Im"));
            break;
        case 5:
            addListItem(structure::sourceKey(NodeKind::MapSource, id),
                QStringLiteral("Χάρτης:") + textOf(sources->value(QStringLiteral("Caption"))),
                QStringLiteral("Xa"));
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// --- Clicks

void Admin::nodeClick(QTreeWidgetItem *node)
{
    setButton(QStringLiteral("delrelation"), false);
    if (auto error = ListChildren(node))
        showLoaderFailure(*error);
    // A click on a node leaves copy mode, as copyMode() needs cancel enabled; Copy is then offered
    // again if the node is an activity.
    setButton(QStringLiteral("cancel"), false);
    setButton(QStringLiteral("Copy"), structure::kindOf(keyOf(node)) == NodeKind::Activity);
}

void Admin::listClick()
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    setButton(QStringLiteral("delrelation"), structure::isSource(structure::kindOf(keyOf(item))));
}

void Admin::listDoubleClick()
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    const NodeKey key = structure::parseKey(keyOf(item));
    if (key.valid) {
        switch (key.kind) {
        case NodeKind::Theme:
            Module1::SelectedThemeID = key.id;
            childWindow<frmTheme>("frmTheme").showOnRecord(QStringLiteral("ThemeID"), key.id);
            break;
        case NodeKind::Scenario:
            Module1::SelectedScenarioID = key.id;
            childWindow<frmViewScenarios>("frmViewScenarios")
                .showOnRecord(QStringLiteral("ScenarioID"), key.id);
            break;
        case NodeKind::Activity:
            Module1::SelectedActivityID = key.id;
            childWindow<frmViewActivs>("frmViewActivs").showOnRecord(QStringLiteral("ActivityID"), key.id);
            break;
        case NodeKind::TextSource:
        case NodeKind::PictureSource:
        case NodeKind::MapSource: {
            Module1::SelectedResourceID = key.id;
            const authoring::SourceKind kind = key.kind == NodeKind::TextSource ? authoring::SourceKind::Text
                : key.kind == NodeKind::PictureSource ? authoring::SourceKind::Picture
                                                      : authoring::SourceKind::Map;
            if (authoring::SourceEditor *editor = authoring::sourceEditor(kind)) {
                if (platform::Form *form = editorWindow(*editor)) {
                    editor->showSource(key.id);
                    Module1::CenterForm(*form);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    // The source id stands just while its editor is opened; it is zero again after every double
    // click on an item, whatever the item's kind.
    Module1::SelectedResourceID = 0;
}

// --- Layout and splitter

void Admin::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layoutPanes();
}

void Admin::layoutPanes()
{
    // A minimised window keeps its layout.
    const QWidget *frame = subWindow() ? subWindow() : this;
    if (frame->isMinimized())
        return;
    m_toolbar->setGeometry(0, 0, width(), m_toolbar->sizeHint().height());
    const double toolbar = platform::Geometry::pixelsToTwipsY(m_toolbar->height());
    const double width = platform::Geometry::pixelsToTwipsX(this->width());
    const double height = platform::Geometry::pixelsToTwipsY(this->height());
    const double paneHeight = std::abs(height - toolbar);
    // Two thirds go to the tree, the rest to bar and list. For a width of 11880 twips the tree
    // gets 7920, the bar 68, and the list starts at 7988 with 3960 - 90 = 3870, ending at 11858,
    // which is 22 short of the edge. A resize that gets this far replaces a split set by dragging.
    m_treeTwips = QRectF(0, toolbar, width / 3 * 2, paneHeight);
    m_splitTwips = QRectF(m_treeTwips.width(), toolbar, kSplitWidth, paneHeight);
    m_listTwips = QRectF(m_treeTwips.width() + kSplitWidth, toolbar, width / 3 - 90, m_treeTwips.height());
    applyPanes();
}

void Admin::applyPanes()
{
    m_tree->setGeometry(structure::twips(m_treeTwips));
    m_split->setGeometry(structure::twips(m_splitTwips));
    m_list->setGeometry(structure::twips(m_listTwips));
}

void Admin::splitterPressed()
{
    m_splitterDragging = true;
}

void Admin::splitterReleased(int xPixels)
{
    if (!m_splitterDragging)
        return;
    // The tree's edge goes where the bar was released; the list keeps its right edge.
    const double x = platform::Geometry::pixelsToTwipsX(xPixels);
    // Releasing the bar 100 pixels to the left, at 15 twips each, turns a tree width of 7920 into
    // 7920 - 1500 = 6420. The list then runs from 6420 to its old right edge 7988 + 3870 = 11858,
    // a width of 5438. abs() keeps both widths from going negative.
    const double tree = std::abs(m_treeTwips.width() + x);
    const double listLeft = m_listTwips.left();
    const double listWidth = m_listTwips.width();
    m_treeTwips.setWidth(tree);
    m_splitTwips.moveLeft(tree);
    m_listTwips
        = QRectF(tree, m_listTwips.top(), std::abs(listWidth + listLeft - tree), m_listTwips.height());
    m_splitterDragging = false;
    applyPanes();
}

void Admin::CenterDialog(platform::Form &dialog)
{
    platform::placeInClientArea(dialog, mainWindow().clientArea());
}

void Admin::showCentred(platform::Form &dialog)
{
    // Owned by the main window first, so that the place it is given is where it shows.
    dialog.setOwner(&mainWindow());
    CenterDialog(dialog);
    dialog.showModal();
}

// --- Toolbar

void Admin::buttonClick(const QString &key)
{
    if (key == QLatin1String("close"))
        unload();
    else if (key == QLatin1String("memo"))
        showLegend();
    else if (key == QLatin1String("Insert"))
        insertCommand();
    else if (key == QLatin1String("modify"))
        modifyCommand();
    else if (key == QLatin1String("Delete"))
        deleteCommand();
    else if (key == QLatin1String("Copy")) {
        // Nothing is copied yet: switching the two buttons is what turns copy mode on, and the
        // copy itself happens when the activity is dropped on a scenario.
        setButton(QStringLiteral("Copy"), false);
        setButton(QStringLiteral("cancel"), true);
    } else if (key == QLatin1String("cancel")) {
        setButton(QStringLiteral("Copy"), true);
        setButton(QStringLiteral("cancel"), false);
    } else if (key == QLatin1String("delrelation")) {
        deleteSourceLink();
        // deleteSourceLink notes the selected node's key before any of its later exits, so the
        // same node is selected again even when the question was answered with no.
        refreshAndSelect(m_rememberedKey);
    } else if (key == QLatin1String("Refresh"))
        RefreshTreeview();
}

bool Admin::noSelection()
{
    if (selectedNode())
        return false;
    platform::MessageService::show(
        QStringLiteral(
            "Πρέπει να επιλέξετε έναν από τους κόμβους του παρακάτω δέντρου για να προχωρήσετε παρακάτω"),
        platform::MessageButtons::Ok, platform::MessageIcon::None);
    return true;
}

void Admin::showLegend()
{
    frmMemo &legend = inClientArea(platform::Form::shared<frmMemo>());
    CenterDialog(legend);
    legend.show();
}

void Admin::insertCommand()
{
    if (noSelection())
        return;
    QTreeWidgetItem *node = selectedNode();
    const QString key = keyOf(node);
    const NodeKey parsed = structure::parseKey(key);
    // The key outlives the rebuild that follows a successful dialog, whereas `node` does not. It
    // is read from Module1 again afterwards, so the node selected is the one the variable names by
    // then.
    Module1::SelectedNodeKey = key;
    switch (parsed.kind) {
    case NodeKind::Root: {
        frmNewTheme &dialog = platform::Form::shared<frmNewTheme>();
        dialog.load();
        showCentred(dialog);
        if (dialog.written())
            refreshAndSelect(Module1::SelectedNodeKey);
        break;
    }
    case NodeKind::Theme: {
        if (!parsed.valid)
            break;
        Module1::SelectedThemeID = parsed.id;
        frmNewScenario &dialog = platform::Form::shared<frmNewScenario>();
        dialog.load();
        dialog.lblTheme()->setText(node->text(0));
        showCentred(dialog);
        if (dialog.written())
            refreshAndSelect(Module1::SelectedNodeKey);
        break;
    }
    case NodeKind::Scenario: {
        if (!parsed.valid)
            break;
        Module1::SelectedScenarioID = parsed.id;
        frmNewActivity &dialog = platform::Form::shared<frmNewActivity>();
        dialog.load();
        dialog.lblTheme()->setText(node->parent() ? node->parent()->text(0) : QString());
        dialog.lblScen()->setText(node->text(0));
        showCentred(dialog);
        if (dialog.written())
            refreshAndSelect(Module1::SelectedNodeKey);
        break;
    }
    case NodeKind::Activity:
        ChooseSourceKind();
        break;
    default:
        break;
    }
    // The selection is asked for anew because `node` may have been deleted by a rebuild above. The
    // flags are set outside this function and say which kind of source was chosen.
    if ((Module1::InsertTextSource || Module1::InsertImageSource || Module1::InsertMapSource)
        && structure::kindOf(keyOf(selectedNode())) == NodeKind::Activity)
        OpenLinkEditor();
    // Cleared whatever was inserted, so that an old choice cannot open an editor at the next
    // Insert.
    Module1::InsertTextSource = Module1::InsertImageSource = Module1::InsertMapSource = false;
}

void Admin::ChooseSourceKind()
{
    // The sources of each kind are counted in the one pass over them.
    std::optional<platform::DbError> error;
    // A comparison counts as 1 or 0, and total() gives 0.0 where sum() would give null. Sources of
    // types 1, 2 and 6 yield CountRecs 3, Texts 1, Pictures 2 and Maps 0, so the chooser is
    // prepared with true, true, false.
    std::optional<platform::Recordset> counts = AdminEngine::openContentRows(
        QStringLiteral("SELECT count(*) AS CountRecs, total(ResTypeID = 2) AS Texts, "
                       "total(ResTypeID = 1 OR ResTypeID = 6) AS Pictures, total(ResTypeID = 5) AS Maps "
                       "FROM Resources"),
        {}, platform::RecordsetType::ForwardOnly, error);
    if (!counts) {
        showLoaderFailure(*error);
        return;
    }
    if (counts->value(QStringLiteral("CountRecs")).toLongLong() == 0) {
        platform::MessageService::show(QStringLiteral("Πρέπει προηγουμένως να εισάγετε μία τουλάχιστον πηγή"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return;
    }
    const auto any
        = [&counts](const char *field) { return counts->value(QString::fromLatin1(field)).toDouble() > 0; };
    frmIns &choice = platform::Form::shared<frmIns>();
    choice.prepareInsertMode(any("Texts"), any("Pictures"), any("Maps"));
    showCentred(choice);
}

void Admin::OpenLinkEditor()
{
    const NodeKey activity = structure::parseKey(keyOf(selectedNode()));
    if (activity.kind != NodeKind::Activity || !activity.valid)
        return;
    Module1::LinkTargetActivityID = activity.id;
    // Text is tested first, then picture, and map is what remains, so the caller must have made
    // sure that one flag is set.
    const authoring::SourceKind kind = Module1::InsertTextSource ? authoring::SourceKind::Text
        : Module1::InsertImageSource                             ? authoring::SourceKind::Picture
                                                                 : authoring::SourceKind::Map;
    authoring::SourceEditor *editor = authoring::sourceEditor(kind);
    if (!editor)
        return;
    platform::Form *form = editorWindow(*editor);
    if (!form)
        return;
    form->load();
    editor->setRelateEnabled(true);
    // In front of the structure window, with the focus: also when it was open behind it, and once
    // the main window, back from the kind chooser, gives the focus back to where it was.
    Module1::CenterForm(*form);
    if (form->isVisible())
        platform::bringToFront(*form);
}

void Admin::modifyCommand()
{
    if (noSelection())
        return;
    const QString key = keyOf(selectedNode());
    const NodeKey parsed = structure::parseKey(key);
    QString caption;
    switch (parsed.kind) {
    case NodeKind::Theme:
        caption = QStringLiteral("Τροποποίηση Θέματος");
        break;
    case NodeKind::Scenario:
        caption = QStringLiteral("Τροποποίηση Σεναρίου");
        break;
    case NodeKind::Activity:
        caption = QStringLiteral("Τροποποίηση Δραστηριότητας");
        break;
    // The root and anything unrecognised have no name to change here, so no dialog appears.
    default:
        return;
    }
    if (!parsed.valid)
        return;
    const QString old = selectedNode()->text(0);
    frmModify &dialog = platform::Form::shared<frmModify>();
    dialog.load();
    dialog.Text1()->setText(old);
    dialog.Label1()->setText(caption);
    dialog.Label1()->adjustSize();
    dialog.setOwner(&mainWindow());
    dialog.move(platform::centredOnScreen(dialog.frameGeometry().size()).topLeft());
    dialog.showModal();
    const std::optional<QString> typed = dialog.accepted();
    // An empty optional means the dialog was not confirmed; an unchanged name is treated the same
    // way and causes no write.
    if (!typed || *typed == old)
        return;
    // The database first; the tree shows the name only once it is stored.
    std::optional<platform::DbError> failure;
    if (parsed.kind == NodeKind::Theme)
        failure = Module1::RenameTheme(parsed.id, *typed);
    else if (parsed.kind == NodeKind::Scenario)
        failure = Module1::RenameScenario(parsed.id, *typed);
    else
        failure = Module1::RenameActivity(parsed.id, *typed);
    if (failure) {
        showLoaderFailure(*failure);
        return;
    }
    if (parsed.kind == NodeKind::Activity) {
        // Every node of the activity, under every scenario, shows the new name.
        RefreshTreeview();
        selectNode(findNode(key));
    } else if (QTreeWidgetItem *node = findNode(key)) {
        // A theme or scenario has a single node, so changing its text is enough and the tree need
        // not be rebuilt.
        node->setText(0, *typed);
    }
}

void Admin::deleteCommand()
{
    if (noSelection())
        return;
    QTreeWidgetItem *node = selectedNode();
    const QString key = keyOf(node);
    const NodeKey parsed = structure::parseKey(key);
    if (!parsed.valid)
        return;
    std::optional<platform::DbError> failure;
    // Chosen before the rebuild and kept as a key, because refreshAndSelect destroys `node`. A
    // theme gives way to the root, a scenario to its theme, an activity to its scenario.
    QString selectAfter;
    switch (parsed.kind) {
    case NodeKind::Theme: {
        const platform::MessageAnswer answer = platform::MessageService::show(
            QStringLiteral(
                "Θέλετε να διαγραφεί το θέμα που έχει επιλεγεί με όλα τα συσχετισμένα \rσενάρια και "
                "δραστηριότητες;"),
            platform::MessageButtons::YesNo, platform::MessageIcon::None, QStringLiteral("Διαγραφή θέματος"),
            2);
        if (answer != platform::MessageAnswer::Yes)
            return;
        failure = Module1::DeleteTheme(parsed.id);
        selectAfter = structure::rootKey();
        break;
    }
    case NodeKind::Scenario: {
        const platform::MessageAnswer answer = platform::MessageService::show(
            QStringLiteral("Θέλετε να διαγραφεί το Σενάριο που έχει επιλεγεί με όλες τις\rσυσχετισμένες "
                           "δραστηριότητες;"),
            platform::MessageButtons::YesNo, platform::MessageIcon::None, QStringLiteral("Διαγραφή Σεναρίου"),
            2);
        if (answer != platform::MessageAnswer::Yes)
            return;
        selectAfter = keyOf(node->parent());
        failure = Module1::DeleteScenario(parsed.id);
        break;
    }
    case NodeKind::Activity: {
        frmIns &choice = platform::Form::shared<frmIns>();
        choice.prepareDeleteMode();
        showCentred(choice);
        if (Module1::ChoiceCancelled)
            return;
        selectAfter = structure::scenarioKey(parsed.scenarioId);
        // Either the activity itself is deleted or just its link to the scenario under which it
        // was selected; for the second, the key has to carry both ids.
        if (Module1::DeleteWholeActivity) {
            failure = Module1::DeleteActivity(parsed.id);
        } else {
            Module1::UnlinkActivityFromScenario(parsed.id, parsed.scenarioId);
        }
        break;
    }
    default:
        return;
    }
    if (failure) {
        showLoaderFailure(*failure);
        return;
    }
    refreshAndSelect(selectAfter);
}

void Admin::deleteSourceLink()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    m_rememberedKey = keyOf(node);
    setButton(QStringLiteral("delrelation"), false);
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    const NodeKey source = structure::parseKey(keyOf(item));
    const NodeKey activity = structure::parseKey(m_rememberedKey);
    if (!structure::isSource(source.kind) || !source.valid)
        return;
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral(
            "Θέλετε να διαγραφεί η συσχέτιση μεταξύ της επιλεγμένης δραστηριότητας και της επιλεγμένης "
            "πηγής?"),
        platform::MessageButtons::YesNo, platform::MessageIcon::Critical,
        QStringLiteral("Διαγραφή δραστηριότητας"), 2);
    if (answer == platform::MessageAnswer::Yes && activity.kind == NodeKind::Activity && activity.valid)
        Module1::UnlinkResourceFromActivity(activity.id, source.id);
    ListChildren(node);
}

// --- Drag and drop

void Admin::treeMouseDown(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // nodeClick is not called here, because it would switch cancel off and so end copy mode before
    // the activity could be dropped.
    selectNode(node);
    m_draggedKey = keyOf(node);
    // The scenario an activity leaves is needed at the drop. For the root, which has no parent,
    // the key is empty.
    m_startParentKey = keyOf(node->parent());
}

void Admin::treeDragStarting()
{
    m_dragging = true;
}

void Admin::setDropHighlight(QTreeWidgetItem *node)
{
    if (m_dropHighlight == node)
        return;
    if (m_dropHighlight) {
        // At most one node is coloured. Empty brushes give the old one back the view's normal
        // colours; it must still exist, so m_dropHighlight is set to null wherever the tree is
        // emptied.
        m_dropHighlight->setBackground(0, QBrush());
        m_dropHighlight->setForeground(0, QBrush());
    }
    m_dropHighlight = node;
    if (node) {
        node->setBackground(0, m_tree->palette().highlight());
        node->setForeground(0, m_tree->palette().highlightedText());
    }
}

void Admin::treeDragOver(QTreeWidgetItem *node)
{
    if (!m_dragging)
        return;
    setDropHighlight(node);
    m_list->clear();
}

void Admin::treeDragDrop()
{
    QTreeWidgetItem *target = m_dropHighlight;
    if (target && !m_draggedKey.isEmpty()) {
        const QString targetKey = keyOf(target);
        const NodeKey dragged = structure::parseKey(m_draggedKey);
        const NodeKey to = structure::parseKey(targetKey);
        std::optional<platform::DbError> failure;
        QString refusal;
        // The two keys and copy mode decide the effect. The parsed ids are copies and survive a
        // rebuild; `target` does not, so no branch uses it after RefreshTreeview.
        switch (structure::dropEffect(m_draggedKey, targetKey, copyMode())) {
        case DropEffect::MoveScenario:
            failure = Module1::MoveScenarioToTheme(dragged.id, to.id);
            if (!failure) {
                setDropHighlight(nullptr);
                QTreeWidgetItem *node = findNode(m_draggedKey);
                // A scenario's key does not hold its theme, so the one node can be moved without a
                // rebuild and m_nodes stays right. Dropped on the theme it is already in, it stays
                // where it is.
                if (node && node->parent() && node->parent() != target) {
                    // removeChild hands the node over without deleting it; it loses its expanded
                    // state on the way, which is why that is set again below.
                    node->parent()->removeChild(node);
                    target->addChild(node);
                    target->setExpanded(true);
                    node->setExpanded(true);
                }
            }
            break;
        case DropEffect::MoveActivity: {
            const NodeKey from = structure::parseKey(m_startParentKey);
            if (from.kind != NodeKind::Scenario || !from.valid)
                break;
            failure = Module1::MoveActivityToScenario(dragged.id, to.id, from.id);
            // Rebuilt instead of moved in place: an activity's key holds its scenario's id, so the
            // old key would be wrong under the new parent.
            if (!failure)
                RefreshTreeview();
            break;
        }
        case DropEffect::CopyActivity: {
            // Asked first so that a second link between the same scenario and activity is answered
            // with a sentence naming both, not attempted.
            const std::optional<qint64> held
                = countOf(QStringLiteral("SELECT count(*) AS CountRecs FROM RelScenarioActivity WHERE "
                                         "ScenarioID = ? AND ActivityID = ?"),
                    { to.id, dragged.id }, failure);
            if (!held)
                break; // failure says why
            if (*held > 0) {
                // Copy mode stays on: the author may drop on another scenario or cancel.
                const QTreeWidgetItem *node = findNode(m_draggedKey);
                refusal = QStringLiteral("Η δραστηριότητα «%1» ανήκει ήδη στο σενάριο «%2».")
                              .arg(node ? node->text(0) : QString(), target->text(0));
            } else {
                failure = Module1::CopyActivityToScenario(dragged.id, to.id);
                if (!failure) {
                    // A completed copy ends copy mode; a failed one leaves it on for another try.
                    setButton(QStringLiteral("Copy"), true);
                    setButton(QStringLiteral("cancel"), false);
                    RefreshTreeview();
                }
            }
            break;
        }
        case DropEffect::None:
            break;
        }
        // At most one of the two is filled: a refusal is set only when the count was read and no
        // copy was attempted.
        if (failure || !refusal.isEmpty())
            platform::MessageService::show(failure ? failure->description : refusal,
                platform::MessageButtons::Ok, platform::MessageIcon::None);
    }
    // Reached on every path, also for a drop on empty space, so no highlight or key survives into
    // the next drag.
    treeDragEnded();
}

void Admin::treeDragEnded()
{
    setDropHighlight(nullptr);
    m_dragging = false;
    m_draggedKey.clear();
    m_startParentKey.clear();
}
