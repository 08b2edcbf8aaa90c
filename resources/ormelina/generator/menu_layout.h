#pragma once

// The theme menus' activity lines: their regions (the layout's, in twips) and how their titles are
// set in them. Shared by the generator and the test that measures the menus.

#include <QFont>
#include <QFontMetricsF>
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
constexpr int kSmallestSize = 11;
// A title on two rows leaves at least this much of its line's height free, so that it keeps clear
// of the lines above and below it.
constexpr int kRowGap = 3;

struct MenuSetting
{
    int pixelSize = 0;
    // The rows of each title, one or two.
    QList<QStringList> rows;
    // Whether every title fits its region at that size.
    bool fits = false;
    // The menu's one breaking rule: a title wider than this (in pixels, at the size) stands on two
    // balanced rows, every other title on one row.
    qreal breakWidth = 0;
};

// One size and one break width for all the titles of a menu: the largest size from kLargestSize
// down to kSmallestSize, and at it the largest break width, at which every title fits its region:
// a title up to the break width on one row, a wider one broken at the blank that balances its two
// rows, both rows with kRowGap to spare inside the region's height. So a shorter title never
// breaks where a longer one stands whole. `face` gives the family and style; its size is set here.
MenuSetting setMenu(const QStringList &titles, const QList<QRect> &regions, QFont face);

// The room of a title across its region, in pixels.
qreal titleRoom(const QRect &region);

// The distance between the tops of a title's rows, and the height its rows take one under the other.
qreal rowPitch(const QFontMetricsF &metrics);
qreal rowsHeight(int rows, const QFontMetricsF &metrics);

} // namespace menus
