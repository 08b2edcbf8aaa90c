#pragma once

#include "platform/ui/form.h"
#include "viewer/search/resource_search.h"
#include "viewer/search/resource_search_index.h"

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QIcon;
class QLabel;
class QModelIndex;
class QTreeView;
class ResourceSearchResults;
class frmSearchResources;

// What a program gives its search window: the database, how the type filter matches, how the rows
// look, where the window stands and what a double-click on a row opens.
class ResourceSearchHost
{
public:
    virtual ~ResourceSearchHost() = default;

    // The open content database; null while there is none.
    virtual platform::Database *database() const = 0;
    // How the type filter matches (and so which types its list offers).
    virtual SearchTypeRule typeRule() const = 0;
    // True when the database does not change while the window is open: the searches then run over
    // an index read when the window loads. False: every search asks the database.
    virtual bool searchesAnIndex() const = 0;
    // The icon key of a result row by its type and Book, and the icon of a key.
    virtual QString iconKey(int type, const QString &book) const = 0;
    virtual QIcon icon(const QString &key) const = 0;
    // Places the loaded window in the program's main window.
    virtual void centre(frmSearchResources &window) = 0;
    // Opens the resource of a result row (the list's double-click).
    virtual void openRow(frmSearchResources &window, int row) = 0;

    // The window begins to load, before it reads the database (a program that opens its database
    // again for each loading does so here).
    virtual void loading(frmSearchResources &window) { Q_UNUSED(window); }
    // A chosen type empties the author or museum filter that does not apply to it.
    virtual bool typeClearsFilters() const { return true; }
    // A search gives the result list the focus.
    virtual bool focusResultsAfterSearch() const { return true; }
};

// The resource search `frmSearchResources`: a child window in which the user narrows the whole
// content database by place, period, keyword, type, author and museum, and opens a listed resource
// by double-clicking it. There is no search button: every real change of a filter searches again,
// once. What a row opens is the program's: the main viewer opens a new viewer and dims the row while
// it is open, the authoring program its editor on the source (ResourceSearchHost, setHost()).
//
// In the main viewer the searches run over an index of the content database
// (resource_search_index.h), built when the window loads and again when the connection it was built
// from is replaced; in the authoring program, whose database changes, each search asks the database.
//
// One instance, Form::shared<frmSearchResources>(); each loading starts with every filter unset.
class frmSearchResources : public platform::Form
{
    Q_OBJECT
public:
    frmSearchResources();
    ~frmSearchResources() override;

    // The program's host (it stays the program's to keep alive); null for none: no database.
    static void setHost(ResourceSearchHost *host);
    static ResourceSearchHost *host();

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
    // Opens the selected row (the double-click of the list); no row opens nothing.
    void OpenSelected();
    // The row selected in the list, -1 when none is.
    int selectedRow() const;
    // The viewer of a resource opened from here has closed: the first row whose Tag is the id in
    // decimal is no longer dimmed.
    void releaseRow(int resourceId);
    // Builds the index again from the content database now. A program that replaces the connection
    // while the window is loaded calls it so that the next search need not read the database first;
    // without it, the next search notices the new connection and builds the index itself.
    void rebuildIndex();

    // The row whose Tag is the text, as a whole; invalid when there is none.
    QModelIndex findRowByTag(const QString &tag) const;
    static QString rowIconKey(const QModelIndex &row);
    static bool isGhosted(const QModelIndex &row);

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
    platform::Database *database() const;
    SearchTypeRule typeRule() const;
    bool searchesAnIndex() const;
    // Places the filters and the result list for a window of that size (pixels): the layout's
    // places at its own size; in a window too narrow for two columns of filters, one column.
    void layOut(const QSize &size);
    // The window follows its frame when the main window tiles or cascades it.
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
};
