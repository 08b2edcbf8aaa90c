#include "viewer/presentation/resource_search_host.h"

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/geometry.h"
#include "viewer/search/resource_search_artwork.h"
#include "viewer/search/resource_search_results.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_contract.h"
#include "viewer/shell/viewer_placement.h"

#include <QTreeView>

#include <algorithm>

using platform::Geometry;

namespace {

// How a closing viewer un-dims its row: only while the search window is loaded.
void installRowRelease()
{
    ResourceViewer::setSearchRowRelease([](int resourceId) {
        if (auto *search = qobject_cast<frmSearchResources *>(
                platform::Form::findLoaded(QStringLiteral("frmSearchResources"))))
            search->releaseRow(resourceId);
    });
}

} // namespace

ViewerResourceSearch &viewerResourceSearch()
{
    // Never destroyed: the viewers it holds are windows, which must not outlive the application.
    static auto *host = new ViewerResourceSearch;
    return *host;
}

platform::Database *ViewerResourceSearch::database() const
{
    return modGlobal::ContentDatabase.get();
}

QString ViewerResourceSearch::iconKey(int type, const QString &book) const
{
    return resourceIconKey(type, book);
}

QIcon ViewerResourceSearch::icon(const QString &key) const
{
    return resourceSearchIcon(key);
}

void ViewerResourceSearch::centre(frmSearchResources &window)
{
    MDIForm1 *workspace = platform::Form::sharedIfCreated<MDIForm1>();
    if (!workspace || !window.subWindow() || window.mdiArea() != workspace->clientArea())
        return;
    QRect outer = window.outerGeometry();
    const int width = Geometry::pixelsToTwipsX(outer.width());
    const int height = Geometry::pixelsToTwipsY(outer.height());
    const int left = Geometry::wholeDivide(Geometry::roundHalfEven(workspace->ScaleWidth() - width), 2);
    const int top = Geometry::wholeDivide(Geometry::roundHalfEven(workspace->ScaleHeight() - height), 2);
    outer.moveTopLeft(Geometry::twipsToPixels(QPoint(left, top)));
    window.setOuterGeometry(outer);
}

void ViewerResourceSearch::openRow(frmSearchResources &window, int row)
{
    platform::BusyPointer busy;
    ResourceSearchResults *results = window.results();
    if (row < 0 || results->isGhosted(row))
        return;
    if (m_window != &window) {
        m_window = &window;
        connect(&window, &QObject::destroyed, this, &ViewerResourceSearch::dropViewers, Qt::UniqueConnection);
    }
    const int resourceId = results->resourceIdAt(row);
    window.lvwResources()->setFocus();
    results->setGhosted(row, true);

    std::optional<ResourceToOpen> resource;
    if (modGlobal::ContentDatabase)
        resource = readResourceToOpen(*modGlobal::ContentDatabase, resourceId);
    std::unique_ptr<ResourceViewer> viewer = resource ? ViewerFactories::create(resource->type) : nullptr;
    if (!viewer) {
        // Nothing opens (the row is gone, or its type has no viewer): the row must not stay dimmed.
        results->setGhosted(row, false);
        return;
    }
    MDIForm1::instance().adopt(*viewer);
    if (resource->type == kMapResource) {
        // A map whose picture cannot be read opens as an empty board.
        const QImage map = loadContentPicture(
            modGlobal::contentFile(modGlobal::ContentKind::Pictures, resource->picturePath));
        if (!map.isNull())
            viewer->takeMapPicture(map);
    }
    viewer->setResourceID(resource->resourceId);
    viewer->LoadedFromTheFormSearchResources = true;
    viewer->setWindowTitle(results->textAt(row));
    ResourceViewer *opened = viewer.get();
    connect(opened, &ResourceViewer::OnUnload, this, [this, opened] { viewerClosed(opened); });
    m_viewers.push_back(std::move(viewer));
    m_newest[resource->type] = opened;
    opened->show();
    keepViewerInsideWorkspace(*opened);
}

void ViewerResourceSearch::viewerClosed(ResourceViewer *viewer)
{
    const auto found = std::find_if(
        m_viewers.begin(), m_viewers.end(), [viewer](const auto &held) { return held.get() == viewer; });
    if (found == m_viewers.end())
        return;
    // The viewer is inside its own unload: it goes once that has finished.
    disconnect(viewer, nullptr, this, nullptr);
    found->release()->deleteLater();
    m_viewers.erase(found);
}

void ViewerResourceSearch::dropViewers()
{
    // The viewers still open go with the window; their closing must not call back here.
    for (auto &viewer : m_viewers)
        disconnect(viewer.get(), nullptr, this, nullptr);
    m_viewers.clear();
    m_newest.clear();
}

ResourceViewer *ViewerResourceSearch::newestViewer(int resTypeId) const
{
    const auto found = m_newest.find(resTypeId);
    return found == m_newest.end() ? nullptr : found->second.data();
}

void registerResourceSearch()
{
    frmSearchResources::setHost(&viewerResourceSearch());
    MDIForm1::setToolWindow(
        QStringLiteral("SearchResources"), [] { return &platform::Form::shared<frmSearchResources>(); });
    installRowRelease();
}
