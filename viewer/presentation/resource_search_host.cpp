/*
 * Acts as host to the resource search window: it supplies the database, the icons and the window's
 * position, and turns a chosen row into a viewer. openRow dims the row, reads the resource,
 * creates a viewer by type and hands it to m_viewers, which owns it until it unloads or the search
 * window is destroyed. ViewerSearchPolicy selects the variations on that path. The row-release
 * hook runs the other way, from a viewer back to the loaded search window.
 */
#include "viewer/presentation/resource_search_host.h"

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/search/resource_search_artwork.h"
#include "viewer/search/resource_search_results.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/viewer_context.h"
#include "viewer/shell/viewer_contract.h"
#include "viewer/shell/viewer_placement.h"

#include <QTreeView>

#include <algorithm>
#include <optional>

using platform::Geometry;

namespace {

// How a closing viewer un-dims its row: only while the search window is loaded.
void installRowRelease()
{
    // The window is looked up at each call and nothing is captured, so the hook holds no pointer
    // that could outlive the window or the host.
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

ViewerResourceSearch::ViewerResourceSearch(ViewerSearchPolicy policy)
    : m_policy(std::move(policy))
{
    installRowRelease();
}

platform::Database *ViewerResourceSearch::database() const
{
    return ViewerContext::current().database();
}

QString ViewerResourceSearch::iconKey(int type, const QString &book) const
{
    return resourceIconKey(type, book, m_policy.inscriptionRule);
}

void ViewerResourceSearch::loading(frmSearchResources &window)
{
    Q_UNUSED(window);
    if (!m_policy.reopenDatabase)
        return;
    // On success the context takes ownership of the new connection; on failure its old one is left
    // untouched, so database() keeps answering with it.
    platform::DbError error;
    std::unique_ptr<platform::Database> reopened = m_policy.reopenDatabase(&error);
    if (!reopened) {
        // The search goes on over the connection the program has.
        platform::MessageService::show(QStringLiteral("Η βάση δεδομένων δεν άνοιξε ξανά για την αναζήτηση:\n")
                + error.description + QStringLiteral("\nΗ αναζήτηση γίνεται στη βάση που είναι ήδη ανοιχτή."),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
        return;
    }
    ViewerContext::current().replaceDatabase(std::move(reopened));
}

void ViewerResourceSearch::reportFailedOpening(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
}

QIcon ViewerResourceSearch::icon(const QString &key) const
{
    return resourceSearchIcon(key);
}

void ViewerResourceSearch::centre(frmSearchResources &window)
{
    QMdiArea *area = ViewerContext::current().clientArea();
    // Centring applies only to a window that already sits in a subwindow of the host's own client
    // area.
    if (!area || !window.subWindow() || window.mdiArea() != area)
        return;
    QRect outer = window.outerGeometry();
    const int width = Geometry::pixelsToTwipsX(outer.width());
    const int height = Geometry::pixelsToTwipsY(outer.height());
    // The client area's size in twips (`ScaleWidth`, `ScaleHeight`).
    const QSize client = platform::clientAreaSize(area);
    const double scaleWidth = client.width() * Geometry::twipsPerPixelX();
    const double scaleHeight = client.height() * Geometry::twipsPerPixelY();
    // With 15 twips to the pixel, a client 1000 pixels wide and a window of 600 give 15000 - 9000
    // = 6000, halved to 3000 twips, which is 200 pixels. A window larger than the area gets a
    // negative offset.
    const int left = Geometry::wholeDivide(Geometry::roundHalfEven(scaleWidth - width), 2);
    const int top = Geometry::wholeDivide(Geometry::roundHalfEven(scaleHeight - height), 2);
    outer.moveTopLeft(Geometry::twipsToPixels(QPoint(left, top)));
    window.setOuterGeometry(outer);
}

void ViewerResourceSearch::openRow(frmSearchResources &window, int row)
{
    // Held in an optional so that the pointer, when the policy wants it, lasts until the function
    // returns by whichever path.
    std::optional<platform::BusyPointer> busy;
    if (m_policy.busyWhileOpening)
        busy.emplace();
    ResourceSearchResults *results = window.results();
    // The dimmed state doubles as the guard against opening a second viewer from the same row.
    if (row < 0 || results->isGhosted(row))
        return;
    // The viewers' lifetime is tied to the window that opened them. The connection is made when a
    // different window arrives, and UniqueConnection keeps it single if an earlier window comes
    // back.
    if (m_window != &window) {
        m_window = &window;
        connect(&window, &QObject::destroyed, this, &ViewerResourceSearch::dropViewers, Qt::UniqueConnection);
    }
    const int resourceId = results->resourceIdAt(row);
    window.lvwResources()->setFocus();
    // From here on, each return that opens nothing must clear the dimming again, or the row could
    // not be opened any more.
    results->setGhosted(row, true);

    ViewerContext &context = ViewerContext::current();
    std::optional<ResourceToOpen> resource;
    if (platform::Database *database = context.database())
        resource = readResourceToOpen(*database, resourceId);
    // A null viewer covers both failures: no resource was read, or no creator answered for its
    // type.
    std::unique_ptr<ResourceViewer> viewer = resource ? ViewerFactories::create(resource->type) : nullptr;
    if (!viewer) {
        // Nothing opens (the row is gone, or its type has no viewer): the row must not stay dimmed.
        results->setGhosted(row, false);
        if (m_policy.reportFailedOpening)
            reportFailedOpening(QStringLiteral("Η πηγή δεν είναι δυνατό να βρεθεί!!!"));
        return;
    }
    if (QMdiArea *area = context.clientArea(); area && viewer->mdiArea() != area)
        viewer->setMdiArea(area);
    if (resource->type == kMapResource) {
        const QImage map = loadMapPicture(resource->picturePath, m_policy.reportFailedOpening);
        // With reporting on, an unreadable map ends the opening here; the local unique_ptr then
        // destroys the unused viewer.
        if (map.isNull() && m_policy.reportFailedOpening) {
            results->setGhosted(row, false);
            return;
        }
        // Else a map whose picture cannot be read opens as an empty board.
        if (!map.isNull())
            viewer->putMapPicture(map, m_policy.mapAsOriginal);
    }
    viewer->setResourceID(resource->resourceId);
    viewer->LoadedFromTheFormSearchResources = true;
    if (m_policy.captionEveryViewer || resource->type == kMapResource)
        viewer->setWindowTitle(results->textAt(row));
    ResourceViewer *opened = viewer.get();
    // Connecting and storing come before showing, because a viewer may close itself while it is
    // being shown and viewerClosed must then find it in m_viewers. The raw pointer is taken first
    // since the unique_ptr is moved away.
    connect(opened, &ResourceViewer::OnUnload, this, [this, opened] { viewerClosed(opened); });
    m_viewers.push_back(std::move(viewer));
    // Replaces the previous entry for the type; the older viewer stays open in m_viewers. When the
    // newest one goes, the entry reads as null and does not fall back to the older one.
    m_newest[resource->type] = opened;
    if (m_policy.centreViewers) {
        // A viewer that cannot show its resource says why and closes, which un-dims its row.
        context.centreInHost(*opened);
        return;
    }
    opened->show();
    keepViewerInsideWorkspace(*opened);
}

void ViewerResourceSearch::viewerClosed(ResourceViewer *viewer)
{
    // A viewer no longer held, such as one that signals its unload twice, is ignored.
    const auto found = std::find_if(
        m_viewers.begin(), m_viewers.end(), [viewer](const auto &held) { return held.get() == viewer; });
    if (found == m_viewers.end())
        return;
    // The viewer is inside its own unload: it goes once that has finished.
    disconnect(viewer, nullptr, this, nullptr);
    // Ownership is released before the erase, so erasing the slot does not delete the viewer while
    // its signal is still running.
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
    // The host is in place before the workspace can create the window, which is built only when
    // the creator below is called.
    frmSearchResources::setHost(&viewerResourceSearch());
    MDIForm1::setToolWindow(
        QStringLiteral("SearchResources"), [] { return &platform::Form::shared<frmSearchResources>(); });
    installRowRelease();
}
