#pragma once

#include "viewer/search/frm_search_resources.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class ResourceViewer;

// The main viewer's side of the resource search: the window searches the viewer's content database
// over an index, lists pictorial and mixed resources together under the pictorial type, stands in
// the middle of the workspace, and opens a row in a new viewer window of its type (a new drawing
// board for a map). A row stays dimmed (ghosted) while the viewer opened from it is open; such a
// viewer un-dims its row when it closes, while the window is loaded, and never opens the window. The
// viewers opened here belong to no resource button: they stay until the student closes them, also
// after the window itself has closed, and go with the window when it is destroyed.
class ViewerResourceSearch : public QObject, public ResourceSearchHost
{
    Q_OBJECT
public:
    platform::Database *database() const override;
    SearchTypeRule typeRule() const override { return SearchTypeRule::PictorialIncludesMixed; }
    bool searchesAnIndex() const override { return true; }
    QString iconKey(int type, const QString &book) const override;
    QIcon icon(const QString &key) const override;
    void centre(frmSearchResources &window) override;
    // A dimmed row opens nothing.
    void openRow(frmSearchResources &window, int row) override;

    // The newest viewer of a resource type opened from the window, while it is open.
    ResourceViewer *newestViewer(int resTypeId) const;
    // The viewers opened from the window that are still open.
    int openViewerCount() const { return int(m_viewers.size()); }

private:
    void viewerClosed(ResourceViewer *viewer);
    void dropViewers();

    std::vector<std::unique_ptr<ResourceViewer>> m_viewers;
    std::map<int, QPointer<ResourceViewer>> m_newest;
    QPointer<frmSearchResources> m_window; // the window whose going takes the viewers
};

// The main viewer's search host (one for the program).
ViewerResourceSearch &viewerResourceSearch();

// Plugs the resource search into the workspace (toolbar key "SearchResources") and into the viewer
// contract (how a closing viewer un-dims its row), with the main viewer's host. Called once at
// start-up.
void registerResourceSearch();
