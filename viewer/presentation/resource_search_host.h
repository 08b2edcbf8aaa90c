#pragma once

#include "viewer/search/frm_search_resources.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ResourceViewer;

// Where the viewers' search windows differ. The defaults are the main viewer's; a program that
// shows the window otherwise sets the values in which it differs.
struct ViewerSearchPolicy
{
    // How the type filter matches, and so which types the type list offers.
    SearchTypeRule typeRule = SearchTypeRule::PictorialIncludesMixed;
    // A chosen type empties the author or museum filter that does not apply to it.
    bool typeClearsFilters = true;
    // Which written resources show the inscription icon.
    InscriptionRule inscriptionRule = InscriptionRule::NamesCorpus;
    // A search gives the result list the focus.
    bool focusResultsAfterSearch = true;
    // The hourglass shows while a resource opens.
    bool busyWhileOpening = true;
    // Opens the content database again for each loading of the window, to replace the program's
    // connection; null (with the reason) when it cannot be opened, and the window goes on with the
    // connection it has. Unset: the window uses the connection as it is.
    std::function<std::unique_ptr<platform::Database>(platform::DbError *error)> reopenDatabase;
    // Opened viewers are centred in the host window's client area (else kept inside it where they
    // open).
    bool centreViewers = false;
    // Every viewer is captioned with its row's text; else only a map board is, and the other
    // viewers caption themselves.
    bool captionEveryViewer = true;
    // A map becomes the board's picture as opened and its undo picture (else its picture only).
    bool mapAsOriginal = true;
    // A resource that cannot be opened is reported (else a map whose picture cannot be read opens an
    // empty board, and a row that is gone opens nothing).
    bool reportFailedOpening = false;
};

// The viewers' side of the resource search: the window searches the content database of the viewer
// context (viewer_context.h) over an index, stands in the middle of the host window's client area,
// and opens a row in a new viewer window of its type (a new drawing board for a map); the policy
// says how (by default the main viewer's way: pictorial and mixed resources listed together under
// the pictorial type). A row stays dimmed (ghosted) while the viewer opened from it is open; such a
// viewer un-dims its row when it closes, while the window is loaded, and never opens the window. The
// viewers opened here belong to no resource button: they stay until the student closes them, also
// after the window itself has closed, and go with the window when it is destroyed.
class ViewerResourceSearch : public QObject, public ResourceSearchHost
{
    Q_OBJECT
public:
    explicit ViewerResourceSearch(ViewerSearchPolicy policy = {});

    const ViewerSearchPolicy &policy() const { return m_policy; }
    platform::Database *database() const override;
    SearchTypeRule typeRule() const override { return m_policy.typeRule; }
    bool searchesAnIndex() const override { return true; }
    QString iconKey(int type, const QString &book) const override;
    QIcon icon(const QString &key) const override;
    void centre(frmSearchResources &window) override;
    // A dimmed row opens nothing.
    void openRow(frmSearchResources &window, int row) override;
    void loading(frmSearchResources &window) override;
    bool typeClearsFilters() const override { return m_policy.typeClearsFilters; }
    bool focusResultsAfterSearch() const override { return m_policy.focusResultsAfterSearch; }

    // The newest viewer of a resource type opened from the window, while it is open.
    ResourceViewer *newestViewer(int resTypeId) const;
    // The viewers opened from the window that are still open.
    int openViewerCount() const { return int(m_viewers.size()); }

private:
    void viewerClosed(ResourceViewer *viewer);
    void dropViewers();
    void reportFailedOpening(const QString &text);

    ViewerSearchPolicy m_policy;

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
