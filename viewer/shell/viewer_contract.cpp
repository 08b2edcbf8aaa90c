/*
 * Holds the common end of every resource viewer's unload, the table that turns a resource type
 * into a new viewer, and the loading of map pictures. The table and the search's release callback
 * are function-local statics shared by all viewers. Picture loading reports failure as a null
 * image, and only loadMapPicture may also show a message.
 */
#include "viewer/shell/viewer_contract.h"

#include "platform/files/open_database_files.h"
#include "platform/rtf/picture_bounds.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/viewer_context.h"

#include <QFileInfo>
#include <QImageReader>

#include <map>

namespace {

ResourceViewer::SearchRowRelease &searchRowRelease()
{
    static ResourceViewer::SearchRowRelease release;
    return release;
}

std::map<int, ViewerFactories::Creator> &creators()
{
    static std::map<int, ViewerFactories::Creator> table;
    return table;
}

} // namespace

ResourceViewer::ResourceViewer(QWidget *parent)
    : platform::Form(parent)
{
    // Connected first, so that it runs before any other handler of the unload.
    connect(this, &platform::Form::unloaded, this, &ResourceViewer::finishUnload);
}

void ResourceViewer::finishUnload()
{
    // The search window is only looked up, not created. A viewer opened by a resource button skips
    // the callback but still raises OnUnload.
    if (LoadedFromTheFormSearchResources && platform::Form::findLoaded(QStringLiteral("frmSearchResources"))
        && searchRowRelease())
        searchRowRelease()(m_resourceId);
    emit OnUnload();
}

void ResourceViewer::setSearchRowRelease(SearchRowRelease release)
{
    searchRowRelease() = std::move(release);
}

void ViewerFactories::setCreator(int resTypeId, Creator creator)
{
    // Empty creators are erased rather than stored, because create() calls whatever it finds and
    // calling an empty std::function throws.
    if (creator)
        creators()[resTypeId] = std::move(creator);
    else
        creators().erase(resTypeId);
}

std::unique_ptr<ResourceViewer> ViewerFactories::create(int resTypeId)
{
    const auto found = creators().find(resTypeId);
    if (found == creators().end())
        return nullptr;
    return found->second();
}

ScopedViewerCreator::ScopedViewerCreator(int resTypeId, ViewerFactories::Creator creator)
    : m_resTypeId(resTypeId)
{
    // Looked up with find, since operator[] would insert an empty creator. If there was none,
    // m_previous stays empty and the destructor's setCreator erases the entry again.
    const auto found = creators().find(resTypeId);
    if (found != creators().end())
        m_previous = found->second;
    ViewerFactories::setCreator(resTypeId, std::move(creator));
}

ScopedViewerCreator::~ScopedViewerCreator()
{
    ViewerFactories::setCreator(m_resTypeId, std::move(m_previous));
}

QImage loadContentPicture(const QString &path)
{
    // These checks come before the reader is made, so an open database file is turned away without
    // being opened here.
    if (path.isEmpty() || !QFileInfo(path).isFile() || platform::isOpenDatabaseFile(path))
        return QImage();
    // Pictures beyond the bounds the authoring program takes them within are refused rather than
    // decoded; those within are decoded whole.
    QImageReader reader(path);
    // The reader can usually tell the size without decoding the picture. An invalid size means it
    // cannot, and read() then decides, giving a null image on failure.
    const QSize size = reader.size();
    if (size.isValid() && !platform::withinPictureBounds(size))
        return QImage();
    return reader.read();
}

QImage loadMapPicture(const QString &pictureName, bool report)
{
    QImage map
        = loadContentPicture(ViewerContext::current().mediaFile(ViewerContext::Media::Pictures, pictureName));
    if (map.isNull() && report) {
        // The hourglass is taken off before the message waits for an answer, and it is not put
        // back afterwards.
        platform::ScreenPointer::setBusy(false);
        platform::MessageService::show(
            QStringLiteral("Δεν μπορώ να ανοίξω τον χάρτη «%1»: το αρχείο λείπει ή δεν είναι εικόνα.")
                .arg(pictureName),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
    }
    return map;
}
