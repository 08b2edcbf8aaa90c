#pragma once

#include "viewer/tour/museum_screen.h"

#include <QPixmap>
#include <QRect>

// The six showcases of the museum's rooms, one for Corinth and one for Athens in each. Their
// exhibits are the hot regions Image1(0..n-1); clicking exhibit i opens the zoom window on the
// bitmap named by the showcase's prefix and i ("ATH_NOM_14"), modal over the showcase, which stays
// and is usable again when the zoom window closes. Back leads to the showcase's room.
class ShowcaseScreen : public MuseumScreen
{
    Q_OBJECT
public:
    museumlayout::Showcase showcase() const { return m_showcase; }
    // The name of exhibit i's bitmap.
    QString exhibitBitmap(int index) const;

protected:
    explicit ShowcaseScreen(museumlayout::Showcase showcase);
    platform::Form &backTarget() override;

private:
    void exhibitClick(int index);

    museumlayout::Showcase m_showcase;
};

class frmKorAgia : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmKorAgia()
        : ShowcaseScreen(museumlayout::KorAgia)
    {
    }
};

class frmAthAgia : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmAthAgia()
        : ShowcaseScreen(museumlayout::AthAgia)
    {
    }
};

class frmKorNomismata : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmKorNomismata()
        : ShowcaseScreen(museumlayout::KorNomismata)
    {
    }
};

class frmAthNomismata : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmAthNomismata()
        : ShowcaseScreen(museumlayout::AthNomismata)
    {
    }
};

class frmKorGlipta : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmKorGlipta()
        : ShowcaseScreen(museumlayout::KorGlipta)
    {
    }
};

class frmAthGlipta : public ShowcaseScreen
{
    Q_OBJECT
public:
    frmAthGlipta()
        : ShowcaseScreen(museumlayout::AthGlipta)
    {
    }
};

// The single instance of a showcase's window.
ShowcaseScreen &showcaseScreen(museumlayout::Showcase showcase);

// Where the zoom window goes for a picture, in twips: its outer size makes the inner area exactly as
// large as the picture (the picture's HIMETRIC size, whole numbers, in twips, plus the frame: the
// outer size less the inner size), and it stands in the middle of the screen, at
// (screen - window) \ 2 on each axis.
QSizeF zoomSize(const QSize &pictureHimetric, const QSize &frame);
QPoint zoomPlace(const QSize &screen, const QSize &window);

// The zoom window: a small modal window with a title bar, an empty caption and a close box, whose
// background is the exhibit's bitmap drawn at the top left. Each time its size changes, which
// includes its first display, it fits itself to the picture and moves to the middle of the screen;
// without a picture it keeps its size (1440 x 1200 twips as laid out) and its place.
class frmMuseumFinito : public platform::Form
{
    Q_OBJECT
public:
    frmMuseumFinito();

    // The window's background picture; loads the window when it is not loaded.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void onLoad() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeAsLaidOut();
    void fitToPicture();

    QPixmap m_picture;
    bool m_fitting = false;
    bool m_placePending = false;
};
