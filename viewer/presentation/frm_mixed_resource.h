#pragma once

#include "viewer/shell/viewer_contract.h"

#include <QString>

#include <optional>

class QLabel;
class HotWordTextBox;
class colHotWords;
class ViewerPicture;

namespace platform {
class Database;
}

// What the mixed viewer reads of its resource's row (Null reads as empty).
struct MixedResourceRecord
{
    QString picturePath;
    QString caption;
    QString textPath;
};

// Reads the row of the resource by its id (a bound value); nothing when there is no such row or it
// cannot be read.
std::optional<MixedResourceRecord> readMixedResourceRecord(platform::Database *database, int resourceId);

// The viewer of a mixed resource: its picture at natural size with a rich-text legend under it,
// whose hot words open the comment pop-up or the glossary. It reads its row when it loads and
// ignores every failure of that load silently: a missing row, picture or legend leaves that part
// empty. Its client area is exactly as wide as the picture, and its height springs back when
// something (tiling the workspace) makes it lower than it was laid out.
class frmMixedResource : public ResourceViewer
{
    Q_OBJECT
public:
    explicit frmMixedResource(QWidget *parent = nullptr);
    ~frmMixedResource() override;

    // Only stores the id; the row is read when the window loads.
    void setResourceID(int id) override { ResourceViewer::setResourceID(id); }

    // Empty until the window has loaded a row.
    const QString &PhotoPath() const { return m_photoPath; }
    const QString &PhotoCaption() const { return m_photoCaption; }
    const QString &LezPath() const { return m_lezPath; }

    // Finds the window's hot words in the legend and records their spans.
    void FillHotWords();
    // The legend's hot words, loaded with the window.
    const colHotWords &hotWords() const;

    ViewerPicture *imgPhoto() const { return m_image; }
    HotWordTextBox *rtfLezanda() const { return m_legend; }
    // The outer height (pixels) below which the window does not go; fixed at load.
    int minimumHeight() const { return m_minimumHeight; }

    // The double-click on the picture: shows it full screen. A window without a picture shows
    // nothing.
    void showFullPicture();

    void placeOpenedWindow(const QRect &outer) override;

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadRecord();
    void layOut();
    void keepMinimumHeight();

    QString m_photoPath;
    QString m_photoCaption;
    QString m_lezPath;
    ViewerPicture *m_image = nullptr;
    HotWordTextBox *m_legend = nullptr;
    QLabel *m_handCarrier = nullptr; // Label1
    int m_minimumHeight = 0;
    bool m_keepingHeight = false;
};
