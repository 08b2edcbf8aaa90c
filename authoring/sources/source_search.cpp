/*
 * Connects the shared resource search window to the authoring program. The window works through
 * the host's virtual methods: it gets the open database, turns a source's type into a key and the
 * key into a picture, asks for its position, and hands over the row to open. The host keeps no
 * state of its own and reads Module1's database afresh on each call, so a database opened or
 * closed in between is noticed.
 */
#include "authoring/sources/source_search.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/database.h"
#include "platform/ui/geometry.h"
#include "viewer/search/resource_search_results.h"

#include <QIcon>
#include <QMdiArea>
#include <QTreeView>

using platform::Geometry;

AuthoringResourceSearch &authoringResourceSearch()
{
    static AuthoringResourceSearch host;
    return host;
}

// The pointer is borrowed from Module1, which keeps ownership. A missing database and a closed one
// both give null, so one test is enough for callers, as in openRow.
platform::Database *AuthoringResourceSearch::database() const
{
    platform::Database *db = Module1::ContentDatabase.get();
    return db && db->isOpen() ? db : nullptr;
}

QString AuthoringResourceSearch::iconKey(int type, const QString &book) const
{
    Q_UNUSED(book);
    // Types 1 and 6 share one picture, as they share one editor in openRow. Any other type gives
    // an empty key, for which icon() returns a null icon.
    switch (type) {
    case 1:
    case 6:
        return QStringLiteral("foto");
    case 2:
        return QStringLiteral("keimeno");
    case 5:
        return QStringLiteral("xartis");
    default:
        return QString();
    }
}

QIcon AuthoringResourceSearch::icon(const QString &key) const
{
    if (key == QLatin1String("foto"))
        return QIcon(SourceArtwork::kindPicture(QStringLiteral("Im")));
    if (key == QLatin1String("keimeno"))
        return QIcon(SourceArtwork::kindPicture(QStringLiteral("Te")));
    if (key == QLatin1String("xartis"))
        return QIcon(SourceArtwork::kindPicture(QStringLiteral("Xa")));
    return QIcon();
}

void AuthoringResourceSearch::centre(frmSearchResources &window)
{
    OrmeliMain *main = platform::Form::sharedIfCreated<OrmeliMain>();
    if (!main || !window.subWindow() || window.mdiArea() != main->clientArea())
        return;
    // Both sizes are halved in twips and only the corner is converted back to pixels. With an area
    // 12000 twips wide and a window of 9000, the left edge falls at 1500.
    const QSize area = Geometry::pixelsToTwips(platform::clientAreaSize(main->clientArea()));
    QRect outer = window.outerGeometry();
    const QSize size = Geometry::pixelsToTwips(outer.size());
    outer.moveTopLeft(Geometry::twipsToPixels(
        QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2)));
    window.setOuterGeometry(outer);
}

void AuthoringResourceSearch::openRow(frmSearchResources &window, int row)
{
    const int resourceId = window.results()->resourceIdAt(row);
    window.lvwResources()->setFocus();
    platform::Database *db = database();
    // The source is read again by its number, since the results list may be older than the
    // database. A null database ends in the same empty optional as an unreadable source.
    const std::optional<ResourceToOpen> resource = db ? readResourceToOpen(*db, resourceId) : std::nullopt;
    if (!resource)
        return;
    std::optional<authoring::SourceKind> kind;
    if (resource->type == 1 || resource->type == 6)
        kind = authoring::SourceKind::Picture;
    else if (resource->type == 2)
        kind = authoring::SourceKind::Text;
    else if (resource->type == 5)
        kind = authoring::SourceKind::Map;
    if (!kind)
        return;
    if (authoring::SourceEditor *editor = authoring::sourceEditor(*kind))
        editor->showSource(resourceId);
}
