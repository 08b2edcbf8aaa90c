#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"
#include "viewer/shell/viewer_contract.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QLabel;

namespace platform {
class Database;
class Recordset;
} // namespace platform

// The columns of a resource row that a resource button reads.
struct ResourceButtonRow
{
    int resourceId = 0;
    int resTypeId = 0;
    QString book; // Null reads as empty
    QString caption;
    QString picturePath;
    std::optional<int> kind;
};

// How a resource button shows its resource: the name of its bitmap set (the normal bitmap; the
// open and visited ones add "1" and "2"), its tooltip, and the title that follows the numeral in
// its viewer's caption. A row without a set of its own (an unknown type or kind) has an empty set.
struct ResourceButtonLook
{
    QString bitmapSet;
    QString toolTip;
    QString viewerTitle;

    static ResourceButtonLook forRow(const ResourceButtonRow &row);
    // "AGEIA", "NOMISMA", "EPIGRAFI", "NAOS", "AGALMA" for the kinds 1 to 5; empty otherwise.
    static QString bitmapSetForKind(std::optional<int> kind);
};

// Reads the row of a resource ("SELECT ResourceID, ResTypeID, Book, Caption, PicturePath, Kind
// From Resources ..."). nullopt, with the reason in error, when it cannot be read or there is no
// such row.
std::optional<ResourceButtonRow> readResourceButtonRow(
    platform::Database &database, int resourceId, platform::DbError *error = nullptr);
// The button's columns of the current row of a recordset that carries them (the resource's own row,
// or the rows of an activity's resources that the workspace reads).
ResourceButtonRow resourceButtonRowOf(const platform::Recordset &recordset);

// The resource button: one small picture tile per resource of the activity, an MDI child of the
// workspace that sits as a tile below its windows (no frame; the workspace places it). Given its
// resource, it reads the row, creates (without showing) the viewer that suits the type and picks its
// bitmaps; a click shows the viewer with the button's numeral in its caption; when the viewer
// unloads, the button shows its visited bitmap. The button owns its viewer.
class frmSmallButton : public platform::Form
{
    Q_OBJECT
public:
    explicit frmSmallButton(QWidget *parent = nullptr);
    ~frmSmallButton() override;

    int ResourceID() const { return m_resourceId; }
    // Reads the resource's row from the content database, creates its viewer and picks its
    // bitmaps. False, with the reason in error, when the row cannot be read; the button then has
    // no resource.
    bool setResourceID(int id, platform::DbError *error = nullptr);
    // The same with a given database.
    bool setResourceID(platform::Database &database, int id, platform::DbError *error = nullptr);
    // The same with the row already read by the opener.
    void setResourceRow(const ResourceButtonRow &row);

    // The numeral shown on the button ("I" to "XXX").
    QString numeral() const;
    void setNumeral(const QString &numeral);

    bool ViewerOpen() const { return m_viewerOpen; }
    const QString &NormalBitmap() const { return m_normalBitmap; }
    const QString &OpenBitmap() const { return m_openBitmap; }
    const QString &VisitedBitmap() const { return m_visitedBitmap; }
    // The name of the bitmap on show (one of the three, or empty).
    const QString &shownBitmap() const { return m_shownBitmap; }
    QString toolTipText() const;

    const QString &PicturePath() const { return m_row.picturePath; }
    const QString &Caption() const { return m_row.caption; }
    const QString &Book() const { return m_row.book; }

    // The viewer of the button by the resource's type; at most one of them is set.
    ResourceViewer *MyTextForm() const { return viewerOfType(kWrittenResource); }
    ResourceViewer *MyPhotoForm() const { return viewerOfType(kPictorialResource); }
    ResourceViewer *MyDrawingForm() const { return viewerOfType(kMapResource); }
    ResourceViewer *MyMixedForm() const { return viewerOfType(kMixedResource); }
    ResourceViewer *viewer() const { return m_viewer.get(); }

    // The size of the button's picture in pixels (its bitmap's; 50 x 47 when it has none).
    QSize pictureSize() const;

    // The click on the picture or the numeral: shows the viewer, unless it is open already.
    void openViewer();

protected:
    void onUnload() override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ResourceViewer *viewerOfType(int resTypeId) const;
    void showBitmap(const QString &name);
    void viewerUnloaded();
    void sendToBack();
    void handOnFocus();
    // Closes an open viewer; one that refuses stays on screen on its own and is deleted when it
    // closes later.
    void releaseViewer();

    int m_resourceId = 0;
    ResourceButtonRow m_row;
    QString m_viewerTitle;
    bool m_viewerOpen = false;
    QString m_normalBitmap;
    QString m_openBitmap;
    QString m_visitedBitmap;
    QString m_shownBitmap;
    std::unique_ptr<ResourceViewer> m_viewer;
    QLabel *m_image = nullptr; // Image1
    QLabel *m_label = nullptr; // Label1
    bool m_pressed = false;
};
