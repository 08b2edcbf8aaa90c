#pragma once

#include "platform/ui/form.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

// Resource type numbers (`ResTypeID`).
inline constexpr int kPictorialResource = 1;
inline constexpr int kWrittenResource = 2;
inline constexpr int kMapResource = 5;
inline constexpr int kMixedResource = 6;

// The viewer-window contract: every window that shows one resource (the picture, text and mixed
// viewers and the drawing board showing a map) is a ResourceViewer. Its opener, a resource button
// or the resource search, creates a new instance per opening, sets `ResourceID` (and the search its
// flag), places it in the workspace and shows it.
//
// The unload of a viewer ends with two steps, in this order: when the search opened it and the
// search window is loaded, the search's row of this resource is un-ghosted (the search window is
// never opened for it); then OnUnload() is raised. Nothing follows it.
class ResourceViewer : public platform::Form
{
    Q_OBJECT
public:
    explicit ResourceViewer(QWidget *parent = nullptr);

    int ResourceID() const { return m_resourceId; }
    // Stores the id without loading the window. A viewer that reads its row as soon as the id is
    // known (the picture viewer) does so in its override, after calling this one.
    virtual void setResourceID(int id) { m_resourceId = id; }

    // Set by the resource search on the viewers it opens; false for a resource button's.
    bool LoadedFromTheFormSearchResources = false;

    // A board that shows a map takes its picture here: it loads itself when it is not loaded,
    // makes the picture its drawing surface's picture, its original and its backup picture (so that
    // closing an untouched map asks nothing), and fits its scroll bars. Only the drawing board does;
    // every other viewer answers false and changes nothing.
    virtual bool takeMapPicture(const QImage &picture)
    {
        Q_UNUSED(picture);
        return false;
    }
    // The same without making the map the board's original and backup picture; a board that keeps
    // no such pictures of its own takes it as takeMapPicture does.
    virtual bool showMapPicture(const QImage &picture) { return takeMapPicture(picture); }
    // takeMapPicture when the map is to be the board's original, else showMapPicture.
    bool putMapPicture(const QImage &picture, bool asOriginal)
    {
        return asOriginal ? takeMapPicture(picture) : showMapPicture(picture);
    }

    // Its opener moves the shown window (and, when it is larger than the workspace, makes it
    // smaller) to keep it inside the workspace. A viewer that holds a minimum height takes the new
    // height as the height it was loaded with.
    virtual void placeOpenedWindow(const QRect &outer) { setOuterGeometry(outer); }

    // The search window's side of the contract: how the row of a resource is un-ghosted. The
    // search installs it; it is called only while the window named "frmSearchResources" is loaded.
    using SearchRowRelease = std::function<void(int resourceId)>;
    static void setSearchRowRelease(SearchRowRelease release);

signals:
    // The viewer's closing event, the very last step of its unload.
    void OnUnload();

private:
    void finishUnload();

    int m_resourceId = 0;
};

// Which viewer window each resource type opens. The resource-presentation windows and the drawing
// board register their creators here at start-up; a type without a creator opens nothing.
class ViewerFactories
{
public:
    using Creator = std::function<std::unique_ptr<ResourceViewer>()>;

    // An empty creator removes the type's entry.
    static void setCreator(int resTypeId, Creator creator);
    // A new, not loaded viewer for the type; null when the type has no creator.
    static std::unique_ptr<ResourceViewer> create(int resTypeId);
};

// Installs a creator for the life of a scope (tests), restoring the one it replaced.
class ScopedViewerCreator
{
public:
    ScopedViewerCreator(int resTypeId, ViewerFactories::Creator creator);
    ~ScopedViewerCreator();
    ScopedViewerCreator(const ScopedViewerCreator &) = delete;
    ScopedViewerCreator &operator=(const ScopedViewerCreator &) = delete;

private:
    int m_resTypeId;
    ViewerFactories::Creator m_previous;
};

// Reads a picture of the content folder for a map. A null image when the file is missing or is no
// picture that can be read.
QImage loadContentPicture(const QString &path);

// The picture of a map resource, the file a row's PicturePath names in the viewer context's
// pictures. A null image when it is missing or unreadable; when `report` is set the student is
// then told which map could not be opened.
QImage loadMapPicture(const QString &pictureName, bool report);
