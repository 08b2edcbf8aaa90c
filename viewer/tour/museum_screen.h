#pragma once

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "resources/tour/museum_layout.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class HotRegion;
class PictureBox;
class QTimer;

namespace controls {
class Btn;
}

// The screens of the virtual museum share one design: a borderless 12000 x 9000 twip window with the
// caption "Ορμελίνα", the screen's picture in a picture box (Picture1) whose hot regions move with
// it, and a bar along the bottom (Picture2) with the back button and, on all screens but the
// exterior, the exit button. Every screen loads afresh each time it is shown; a move shows the
// target first and then unloads the screen. Exit always leads to the theme chooser.
class MuseumScreen : public platform::Form
{
    Q_OBJECT
public:
    PictureBox *Picture1() const { return m_picture; }
    QWidget *Picture2() const { return m_bar; }
    controls::Btn *btnBack() const { return m_btnBack; }
    // Null on the exterior, which has none.
    controls::Btn *btnExit() const { return m_btnExit; }
    // A named hot region ("imgVideo"), or region i of the array Image1; null when there is none.
    HotRegion *region(const QString &name) const;
    HotRegion *Image1(int index) const;
    int regionCount() const { return int(m_regions.size()); }
    // The bar's colour as a colour number.
    platform::ColorNumber barColor() const;

protected:
    struct Layout
    {
        QString name; // the window's name, also its picture's
        QSize pictureSize; // the picture's size in pixels, kept when the picture is missing
        bool centred = true; // the picture centred by Load, else left where laid out
        QPoint laidOut; // where the layout puts the picture (twips), when not centred
        int barHeight = 555; // twips
        platform::ColorNumber barColor = platform::rgb(236, 226, 204);
        int backLeft = 5063; // twips within the bar
        int exitLeft = 6188; // twips within the bar; below 0 for none
    };

    explicit MuseumScreen(const Layout &layout);

    // A hot region of Picture1, in the picture's own twips. Named regions keep their name; the
    // regions of the array Image1 are named "Image1" followed by their index.
    HotRegion *addRegion(const QString &name, const museumlayout::Area &area);
    HotRegion *addArrayRegion(int index, const museumlayout::Area &area);
    // A bar button of 660 x 510 twips at top 45 within the bar.
    controls::Btn *addBarButton(
        const QString &name, const QPixmap &face, const QPixmap &pressed, int left, const QString &toolTip);

    void onLoad() override;
    // Shows the target (loading it) and then unloads this screen.
    void moveTo(platform::Form &target);
    // Where btnBack leads.
    virtual platform::Form &backTarget() = 0;

    // The window's inner width in twips (the picture's room).
    int innerWidthTwips() const;

private:
    Layout m_layout;
    PictureBox *m_picture = nullptr;
    QWidget *m_bar = nullptr;
    controls::Btn *m_btnBack = nullptr;
    controls::Btn *m_btnExit = nullptr;
    QList<HotRegion *> m_regions;
};

// The entrance hall and the three rooms: panoramas twice as wide as the window, centred at every
// load and panned sideways in 45-twip steps every 5 ms while an arrow is held with the left button.
// cmdLeft (at the bar's right end) moves the picture left, cmdRight (at its left end) moves it right;
// reaching an end stops the pan and disables that direction's arrow.
class PanoramaScreen : public MuseumScreen
{
    Q_OBJECT
public:
    controls::Btn *cmdLeft() const { return m_cmdLeft; }
    controls::Btn *cmdRight() const { return m_cmdRight; }
    QTimer *Timer1() const { return m_timer; }
    // "Left" or "Right" as the arrows set it; any other value pans as "Right" does.
    const QString &PanDirection() const { return m_panDirection; }

protected:
    // `leftToolTip` is the tooltip of cmdLeft, which the vases room spells with two blanks.
    PanoramaScreen(const QString &name, const QString &leftToolTip = QStringLiteral("Δεξιά μετακίνηση"));

    void onLoad() override;

private:
    void panTick();
    void arrowDown(const QString &direction, int button);
    void arrowUp(int button);

    controls::Btn *m_cmdLeft = nullptr;
    controls::Btn *m_cmdRight = nullptr;
    QTimer *m_timer = nullptr;
    QString m_panDirection;
};
