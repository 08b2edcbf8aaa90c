#pragma once

// The theme menus' activity lines: their regions (the layout's, in twips) and how their titles are
// set in them. Shared by the generator and the test that measures the menus.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace menus {

struct MenuLine
{
    int activity;
    int scenario;
    int left, top, width, height; // twips
};

struct ThemeMenu
{
    QString window;
    QString prefix;
    int theme;
    QList<MenuLine> lines;
};

const QList<ThemeMenu> &themeMenus();

// A line's region in the picture's pixels (15 twips to the pixel, halves to the even neighbour).
QRect regionPixels(const MenuLine &line);

// The title stands after the bullet's indent and keeps a margin from the region's right edge.
constexpr int kIndent = 20;
constexpr int kRightMargin = 4;
// The sizes a menu's titles are set in, in pixels: as large as fits, never below the smallest.
constexpr int kLargestSize = 17;
constexpr int kSmallestSize = 12;

struct MenuSetting
{
    int pixelSize = 0;
    // The rows of each title, one or two.
    QList<QStringList> rows;
    // Whether every title fits its region at that size.
    bool fits = false;
};

// One size for all the titles of a menu: the largest from kLargestSize down to kSmallestSize at
// which every title fits its region, on one row or broken at a blank onto two rows that both stand
// inside the region's height. `face` gives the family and style; its size is set here.
MenuSetting setMenu(const QStringList &titles, const QList<QRect> &regions, QFont face);

// The room of a title across its region, in pixels.
qreal titleRoom(const QRect &region);

} // namespace menus
