#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"
#include "viewer/shell/viewer_contract.h"

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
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

// How a resource button behaves in the program that shows it. The defaults are the main viewer's.
struct ResourceButtonPolicy
{
    ResourceButtonPolicy();

    // The look of a row: its bitmap set, tooltip and the title of its viewer.
    std::function<ResourceButtonLook(const ResourceButtonRow &)> look;
    // The numeral: its font, its colour (a role of the palette), its distance from the left edge,
    // and whether it and the picture show the hand pointer.
    QFont numeralFont;
    QPalette::ColorRole numeralColour = QPalette::WindowText;
    int numeralLeftTwips = 15;
    bool handPointer = true;
    // A click first checks that the resource's file is on disk, and says so when it is not.
    bool checkFileOnClick = false;
    // A click while the viewer is open gives the viewer the focus.
    bool focusOpenViewer = false;
    // The viewer opens in the middle of the host's client area (ViewerContext::centreInHost).
    bool centreViewer = false;
    // The button writes "[numeral] title" into its viewer's caption; otherwise only a map's caption
    // is written, its title alone, and the other viewers set their own.
    bool numeralInViewerCaption = true;
    // A map becomes the board's picture, original and backup (takeMapPicture), or its picture only
    // (showMapPicture).
    bool mapAsOriginal = true;
    // A viewer that does not open puts the button back to the bitmap it showed before the click;
    // a map that cannot be read is reported.
    bool reportFailedOpening = false;
};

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
    explicit frmSmallButton(ResourceButtonPolicy policy, QWidget *parent = nullptr);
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
    // Whether the resource's file is on disk: the picture (pictures, mixed resources and maps) in
    // the Pictures folder, the text (written resources) in the texts' folder, read from the
    // resource's row at the moment of asking. False without a viewer, a row or a file name.
    bool ResourceExists() const;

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
    void focusViewer();
    // Closes an open viewer; one that refuses stays on screen on its own and is deleted when it
    // closes later.
    void releaseViewer();

    ResourceButtonPolicy m_policy;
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
