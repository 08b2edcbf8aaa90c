#pragma once

#include "platform/ui/form.h"
#include "viewer/presentation/resource_search.h"
#include "viewer/presentation/resource_search_index.h"

#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QModelIndex;
class QTreeView;
class ResourceSearchResults;
class ResourceViewer;

// The resource search `frmSearchResources`: a child window of the workspace in which the student
// narrows the whole content database by place, period, keyword, type, author and museum, and opens
// any listed resource in a new viewer window of its type (a new drawing board for a map). There is
// no search button: every real change of a filter searches again, once.
//
// A row stays dimmed (ghosted) while the viewer opened from it is open; such a viewer un-dims its
// row when it closes, while this window is loaded, and never opens this window. The viewers opened
// here belong to no resource button: this window keeps them until the student closes them, also
// after the window itself has closed.
//
// The searches run over an index of the content database (resource_search_index.h), built when the
// window loads and again when the connection it was built from is replaced.
//
// One instance, Form::shared<frmSearchResources>(); each loading starts with every filter unset.
class frmSearchResources : public platform::Form
{
    Q_OBJECT
public:
    frmSearchResources();
    ~frmSearchResources() override;

    QFrame *Frame1() const { return m_frame; }
    QComboBox *cmbPlace() const { return m_lists[0]; }
    QComboBox *cmbTime() const { return m_lists[1]; }
    QComboBox *cmbKeyWord() const { return m_lists[2]; }
    QComboBox *cmbResType() const { return m_lists[3]; }
    QComboBox *cmbAuthor() const { return m_lists[4]; }
    QComboBox *cmbMuseum() const { return m_lists[5]; }
    // The result list: a view over the rows of results().
    QTreeView *lvwResources() const { return m_list; }
    ResourceSearchResults *results() const { return m_results; }

    bool SearchEnabled() const { return m_searchEnabled; }
    const ResourceSearchFilters &filters() const { return m_criteria.filters(); }

    // Rebuilds the result list from the six filters (nothing while searching is off).
    void RunSearch();
    // Opens the selected row in a new viewer (the double-click of the list). A dimmed row, or no
    // row, opens nothing.
    void OpenSelected();
    // The viewer of a resource opened from here has closed: the first row whose Tag is the id in
    // decimal is no longer dimmed.
    void releaseRow(int resourceId);
    // Builds the index again from the content database now. A program that replaces the connection
    // while the window is loaded calls it so that the next search need not read the database first;
    // without it, the next search notices the new connection and builds the index itself.
    void rebuildIndex();

    // The row whose Tag is the text, as a whole; invalid when there is none.
    QModelIndex findRowByTag(const QString &tag) const;
    static QString rowTag(const QModelIndex &row);
    static QString rowIconKey(const QModelIndex &row);
    static bool isGhosted(const QModelIndex &row);
    // The newest viewer of a resource type that this window opened, while it is open.
    ResourceViewer *newestViewer(int resTypeId) const;
    // The viewers opened here that are still open.
    int openViewerCount() const { return int(m_viewers.size()); }

signals:
    // A search has rebuilt the result list.
    void searchRun();

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(SearchFilterList list);
    void listClicked(SearchFilterList list);
    void typeClicked(int type);
    void clearList(SearchFilterList list);
    std::shared_ptr<const ResourceSearchIndex> currentIndex();
    void viewerClosed(ResourceViewer *viewer);
    void centreInWorkspace();
    // Places the filters and the result list for a window of that size (pixels): the layout's
    // places at its own size; in a window too narrow for two columns of filters, one column.
    void layOut(const QSize &size);
    // The window follows its frame when the workspace tiles or cascades it.
    void fitToSubWindow();
    void fitResultsColumn();
    QComboBox *list(SearchFilterList which) const { return m_lists[size_t(which)]; }

    QFrame *m_frame = nullptr;
    std::array<QComboBox *, 6> m_lists {};
    std::array<QLabel *, 6> m_labels {};
    QTreeView *m_list = nullptr;
    ResourceSearchResults *m_results = nullptr;
    ResourceSearchIndexBuild m_index;
    ResourceSearchCriteria m_criteria;
    bool m_searchEnabled = false;
    std::vector<std::unique_ptr<ResourceViewer>> m_viewers;
    std::map<int, QPointer<ResourceViewer>> m_newest;
};

// Plugs the resource search into the workspace (toolbar key "SearchResources") and into the viewer
// contract (how a closing viewer un-dims its row). Called once at start-up.
void registerResourceSearch();
