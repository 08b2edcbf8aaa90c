#pragma once

#include "platform/ui/form.h"

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace controls {
class DisBtn;
class PictureButton;
} // namespace controls
namespace platform {
class Database;
}

// One node of the navigation tree.
struct NavigationNode
{
    QString key; // "Th3", "Sc7", "Ac12Sc7"
    QString text; // "Θέμα: ...", "Σενάριο: ...", "Δραστηριότητα: ..."
    QString picture; // "Th", "Sc", "Ac"
    QString parentKey; // empty for a theme
};

// The content of the database as a tree of themes, scenarios and activities, in the order the
// navigation window adds its nodes. A node whose parent is missing, or whose key is taken, is left
// out; an activity linked to several scenarios stands under each of them.
class NavigationTree
{
public:
    // Reads the three levels; a level that cannot be read stays empty.
    static QList<NavigationNode> read(platform::Database &database);

    static QString activityKey(int activityId, int scenarioId);
    // The activity of an activity node's key: the number between "Ac" and the first "Sc".
    static int activityOfKey(const QString &key);
    // The number of a theme or scenario key after its two letters ("Sc7" gives 7).
    static int numberOfKey(const QString &key);
};

// How the navigation window looks and behaves in the program that shows it; the main viewer's
// unless set.
struct NavigationWindowPolicy
{
    // The window's outer size: 640 x 480 pixels, centred on its owner at every load (the main
    // viewer shows it modal); otherwise the design size in twips, centred on the screen when first
    // shown and sizable with minimise and maximise boxes.
    bool fixedPixelSize = true;
    QSize designTwips { 8100, 5565 };
    // The hourglass while Go switches the activity.
    bool busyPointer = true;
    // Go: a button with a disabled picture and a tooltip, or a plain picture button that keeps
    // its picture when disabled and has no tooltip.
    bool plainGoButton = false;
};

// The navigation window: the database's themes, scenarios and activities as a tree, opened on the
// workspace's activity; Go switches the workspace to the chosen activity. Shown modal, owned by the
// workspace.
class frmPloigisi : public platform::Form
{
    Q_OBJECT
public:
    frmPloigisi();
    explicit frmPloigisi(const NavigationWindowPolicy &policy);

    QTreeWidget *TreeView1() const { return m_tree; }
    // The Go button; cmdGo() is null for a plain one.
    controls::DisBtn *cmdGo() const;
    controls::PictureButton *goButton() const { return m_go; }
    bool goEnabled() const;
    int ChosenActivity() const { return m_chosenActivity; }
    // The node of a key, null when the tree has none.
    QTreeWidgetItem *node(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *item);

    // Go: switches the workspace to the chosen activity and closes the window.
    void goClicked();

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeWindow();
    void nodeClicked(QTreeWidgetItem *item);
    void setGoEnabled(bool enabled);

    NavigationWindowPolicy m_policy;
    QTreeWidget *m_tree = nullptr;
    controls::PictureButton *m_go = nullptr;
    int m_chosenActivity = 0;
    bool m_placed = false;
};
