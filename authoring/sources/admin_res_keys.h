#pragma once

#include "platform/ui/form.h"

#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The browser of the sources by place, period and keyword. The tree lists the places that have
// sources with keywords, under each place the periods of those sources, under each period their
// keywords; the list shows what the clicked node holds, and for a keyword every source that carries
// it. A click on a list item opens the matching editor on that row: the places or periods editor, the
// keyword window, or the text, picture or map source editor. The window only reads the database.
//
// Nodes and items carry keys whose first two letters give the kind: "root", "Xo" + place,
// "Ti" + period + "Xo" + place, "Wk" + keyword + "Ti" + period + "Xo" + place, and in the list
// "Te", "Im" or "Xa" + source. Places, periods and keywords are sorted in Greek alphabetical order.
class AdminResKeys : public platform::Form
{
    Q_OBJECT
public:
    AdminResKeys();
    ~AdminResKeys() override;

    QTreeWidget *TreeView1() const { return m_tree; }
    QListWidget *ListView1() const { return m_list; }
    QPushButton *split() const { return m_split; }

    // The node or item of that key, or null.
    QTreeWidgetItem *node(const QString &key) const;
    QListWidgetItem *item(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *node);
    static QString keyOf(const QListWidgetItem *item);

    // What a click on a node (or the keys that move to it) and on a list item do.
    void ListNodeContents(QTreeWidgetItem *node);
    void itemClicked(QListWidgetItem *item);

    // The id an item's key carries, by its kind.
    static qint32 idOfKey(const QString &key);

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Builds the place and period nodes under `root`, and the keyword nodes under each period, from
    // one query; returns the places and periods, to be expanded once the tree is in the view.
    QList<QTreeWidgetItem *> LoadPlacesAndTimes(QTreeWidgetItem *root);
    // Adds one keyword's node under a period node whose key is `periodKey`.
    void LoadKeywords(
        QTreeWidgetItem *periodNode, const QString &periodKey, qint32 keywordId, const QString &keyword);
    void ListKeywordSources(qint32 keywordId);
    QTreeWidgetItem *addNode(
        QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &kind);
    void addItem(const QString &key, const QString &text, const QString &kind);
    void layOut();
    void selectInLookupEditor(const QString &windowName, qint32 id);

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_split = nullptr;
    QListWidget *m_list = nullptr;
    bool m_dragging = false;
};
