#pragma once

#include "viewer/shell/viewer_contract.h"

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QTextEdit;
class QWidget;
class ViewerPicture;

namespace presentation {

// Where the picture window puts its panel and what is in it, in twips. The content width is the
// picture's width, at least 400 pixels; the caption above it and the legend below it are as wide,
// everything centred in a panel 240 twips wider, 120 twips apart.
struct ResPhotoLayout
{
    static constexpr int kMinContentPixels = 400;
    static constexpr int kGap = 120; // twips
    static constexpr int kMaxTextLines = 8;

    struct Input
    {
        QSize picturePixels; // empty for no picture
        int captionHeight = 0; // twips, as fitted
        int legendHeight = 0;
        QMargins frameTwips; // the window's frame around its client area
        double twipsPerPixelX = 15;
        double twipsPerPixelY = 15;
    };

    int contentWidth = 0; // W
    QRect panel;
    QRect caption;
    QRect picture;
    QRect legend;
    // The window's outer size once laid out; it is never made smaller than that.
    QSize minimumWindow;

    static ResPhotoLayout compute(const Input &input);
    // The height of a text box of so many lines in a font whose letter is so high: 0 for no text,
    // at most 8 lines.
    static int fitTextHeight(bool empty, int lines, int letterHeight);
    // The panel's place in a client area: centred.
    static QPoint panelPlace(const QSize &client, const QSize &panel);
};

// The presentation viewer's window of a pictorial or mixed resource: a cream panel with the
// caption at the top, the picture and the legend (the Lezanda text of a pictorial resource, the
// rich-text file of a mixed one) under it, all centred, in a sizable child window of the activity
// window that never becomes smaller than its laid-out size. A double-click shows the picture full
// screen; the picture is dragged out as a bitmap and the texts copied, never moved.
//
// Writing ResourceID reads the record at once; loading lays it out. A picture that cannot be read
// is reported and the window does not open; a legend file that is missing or damaged is reported
// and the window opens without it (or with what could be read).
class frmResPhoto : public ResourceViewer
{
    Q_OBJECT
public:
    static inline const QColor kBackground { 255, 224, 175 };

    explicit frmResPhoto(QWidget *parent = nullptr);
    ~frmResPhoto() override;

    // True after the last GetRecord found the row and a picture file name.
    bool OK = false;

    void setResourceID(int id) override;
    // Reads the record; a table that cannot be opened, a look-up that fails and a missing row are
    // each reported (no icon, title "Ορμελίνα"); a row without a picture only clears OK.
    void GetRecord(int id);

    const QString &PhotoPath() const { return m_photoPath; }
    const QString &PhotoCaption() const { return m_photoCaption; }
    const QString &PhotoLezanda() const { return m_photoLezanda; }
    QString PhotoType() const { return QString::number(m_type); }

    QWidget *picContainer() const { return (makeParts(), m_panel); }
    QTextEdit *rtfCaption() const { return (makeParts(), m_caption); }
    ViewerPicture *Image1() const { return (makeParts(), m_image); }
    QTextEdit *rtfLezanda() const { return (makeParts(), m_legend); }
    const ResPhotoLayout &layout() const { return m_layout; }

    void showFullPicture();

protected:
    void onLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The panel with its caption, picture and legend, made when first needed (the opener makes a
    // viewer for every picture of an activity, and most are never opened).
    void makeParts() const;
    // Fits a text box to its text at the given width: its height in twips.
    int fitText(QTextEdit &box, int widthTwips);
    void centrePanel();

    int m_type = 0;
    QString m_pictureName;
    QString m_photoPath;
    QString m_photoCaption;
    QString m_photoLezanda;
    ResPhotoLayout m_layout;
    bool m_laidOut = false;
    mutable QWidget *m_panel = nullptr; // picContainer
    mutable QTextEdit *m_caption = nullptr; // rtfCaption
    mutable ViewerPicture *m_image = nullptr; // Image1
    mutable QTextEdit *m_legend = nullptr; // rtfLezanda
};

} // namespace presentation
