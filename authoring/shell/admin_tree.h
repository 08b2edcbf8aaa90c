#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QMimeData;
class QToolBar;

namespace structure {
class StructureTreeView;
class SplitterBar;
} // namespace structure

// The structure window ("Προβολή Πηγών ανά Θέμα-Σενάριο-Δραστηριοτήτα"): the open database's themes,
// their scenarios and the activities of each scenario in a tree under one root, always rebuilt whole
// and fully expanded; beside it a list of the children of the node clicked, or of the sources linked
// to an activity. Its toolbar inserts (a theme, a scenario, an activity, or a source link through a
// source editor in link mode), renames, deletes, copies activities between scenarios and unlinks
// sources; dragging moves scenarios between themes and activities between scenarios. A double-click
// in the list opens the record's editor. Every change is written to the database first; the tree
// follows.
class Admin : public platform::Form
{
    Q_OBJECT
public:
    Admin();
    ~Admin() override;

    QToolBar *Toolbar1() const { return m_toolbar; }
    QTreeWidget *TreeView1() const;
    QListWidget *ListView1() const { return m_list; }
    QPushButton *split() const;

    // Rebuilds the tree from the database: fully expanded, scrolled to its top, no node selected; the
    // list then holds the themes.
    void RefreshTreeview();
    // Rebuilds the tree, then selects the node of that key, when the tree still has it, and lists
    // its children.
    void refreshAndSelect(const QString &key);
    // Fills the list for a node: a root, theme or scenario lists its children, an activity its
    // sources. Fails without a node, or when the sources cannot be read.
    std::optional<platform::DbError> ListChildren(QTreeWidgetItem *node);
    // Places a dialog in the middle of the main window's client area without showing it.
    static void CenterDialog(platform::Form &dialog);
    // A modal dialog of the main window, centred with CenterDialog and shown.
    static void showCentred(platform::Form &dialog);

    // The node of that key, or null.
    QTreeWidgetItem *findNode(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *node);
    static QString keyOf(const QListWidgetItem *item);
    // The selected node, or null.
    QTreeWidgetItem *selectedNode() const;
    // Selects a node as code does: no node-click handling follows.
    void selectNode(QTreeWidgetItem *node);
    // The list's selected item, or null.
    QListWidgetItem *selectedItem() const;

    // Copy mode: on while `Copy` is disabled and `cancel` enabled.
    bool copyMode() const;
    // The tree and list panes and the splitter, as the layout computed them, in twips.
    QRectF treeTwips() const { return m_treeTwips; }
    QRectF splitTwips() const { return m_splitTwips; }
    QRectF listTwips() const { return m_listTwips; }
    bool splitterDragging() const { return m_splitterDragging; }

    // The node-click, list-click and double-click handling, as the author's clicks run them (and
    // the keys that move to a node or an item run the first two).
    void nodeClick(QTreeWidgetItem *node);
    void listClick();
    void listDoubleClick();
    void buttonClick(const QString &key);

    // The stages of a drag in the tree (the view calls them; tests may too).
    void treeMouseDown(QTreeWidgetItem *node);
    void treeDragStarting();
    void treeDragOver(QTreeWidgetItem *node);
    void treeDragDrop();
    void treeDragEnded();
    QTreeWidgetItem *dropHighlight() const { return m_dropHighlight; }
    QString draggedKey() const { return m_draggedKey; }

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class structure::SplitterBar;

    QTreeWidgetItem *addNode(
        QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &picture);
    void addListItem(const QString &key, const QString &text, const QString &picture);
    // One level of the tree (scenarios, activities) read whole, by the id of the node above.
    struct TreeLevel;
    static TreeLevel readLevel(const QString &sql);
    void loadThemes(QTreeWidgetItem *root);
    void loadScenarios(QTreeWidgetItem *theme, qint32 themeId, std::optional<TreeLevel> &scenarios,
        std::optional<TreeLevel> &activities);
    void loadActivities(QTreeWidgetItem *scenario, qint32 scenarioId, std::optional<TreeLevel> &activities);
    std::optional<platform::DbError> listActivitySources(qint32 activityId);
    void layoutPanes();
    void applyPanes();
    void splitterPressed();
    void splitterReleased(int xPixels);
    void setButton(const QString &key, bool enabled);
    void setDropHighlight(QTreeWidgetItem *node);
    // When another window wrote the database since the tree was built (a name typed in a grid
    // editor, say), rebuilds it keeping the selected node, its list and the scroll position.
    void refreshIfChangedElsewhere();

    // The toolbar's commands.
    bool noSelection();
    void insertCommand();
    void modifyCommand();
    void deleteCommand();
    void deleteSourceLink();
    void showLegend();
    void ChooseSourceKind();
    void OpenLinkEditor();

    QToolBar *m_toolbar = nullptr;
    structure::StructureTreeView *m_tree = nullptr;
    QListWidget *m_list = nullptr;
    structure::SplitterBar *m_split = nullptr;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QRectF m_treeTwips;
    QRectF m_splitTwips;
    QRectF m_listTwips;
    bool m_splitterDragging = false;
    QString m_rememberedKey;
    // The database's change count, as other connections see it, when the tree was built.
    std::optional<qint64> m_builtAt;
    QMetaObject::Connection m_activation;

    // The drag in the tree.
    bool m_dragging = false;
    QString m_draggedKey;
    QString m_startParentKey; // the node the dragged one stood under when it was pressed
    QTreeWidgetItem *m_dropHighlight = nullptr;
};

namespace structure {

// Runs the drag of a tree node: the system's drag loop, or, in tests, a handler in its place that
// sends the tree the drag and drop events it wants.
class TreeDrag
{
public:
    static constexpr const char *kMimeType = "application/x-ormelina-structure-node";
    using Handler = std::function<void(QTreeWidget &tree, const QMimeData &data)>;
    static void run(QTreeWidget &tree, QMimeData *data);
    static void setHandler(Handler handler);
};

class ScopedTreeDragHandler
{
public:
    explicit ScopedTreeDragHandler(TreeDrag::Handler handler) { TreeDrag::setHandler(std::move(handler)); }
    ~ScopedTreeDragHandler() { TreeDrag::setHandler(nullptr); }
    ScopedTreeDragHandler(const ScopedTreeDragHandler &) = delete;
    ScopedTreeDragHandler &operator=(const ScopedTreeDragHandler &) = delete;
};

} // namespace structure
