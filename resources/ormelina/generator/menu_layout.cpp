/*
 * Holds the table of theme menus and works out how the titles of one menu are set. Callers turn
 * each table line into pixels with regionPixels and hand titles and regions, in the same order, to
 * setMenu. That search walks from the largest size down and, at each size, from the widest break
 * width down, so the first setting in which all titles fit is the one wanted. balancedRows
 * supplies the broken titles and rowsFit judges them against the same measures that the drawing
 * code uses.
 */
#include "menu_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace menus {

namespace {

// The title broken at the blank whose longer row is shortest; a title of one word stays whole.
QStringList balancedRows(const QString &title, const QFontMetricsF &metrics)
{
    // Runs of blanks count as one; an empty title gives one empty row.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList best { words.join(QLatin1Char(' ')) };
    qreal bestWidth = std::numeric_limits<qreal>::max();
    // With words 40, 30 and 50 px wide and 5 px blanks, the first cut gives max(40, 85) = 85 and
    // the second max(75, 50) = 75, so the second wins. On a tie the earlier cut stays.
    for (int cut = 1; cut < words.size(); ++cut) {
        const QString first = words.mid(0, cut).join(QLatin1Char(' '));
        const QString second = words.mid(cut).join(QLatin1Char(' '));
        const qreal width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < bestWidth) {
            bestWidth = width;
            best = { first, second };
        }
    }
    return best;
}

// A single row is judged by width alone. Two rows must also leave kRowGap free: in a region 30 px
// high a face of height 14 needs 25.9 + 3 and fits, one of height 15 needs 27.75 + 3 and does not.
bool rowsFit(const QStringList &rows, const QFontMetricsF &metrics, const QRect &region)
{
    for (const QString &row : rows) {
        if (metrics.horizontalAdvance(row) > titleRoom(region))
            return false;
    }
    return rows.size() == 1 || rowsHeight(int(rows.size()), metrics) + kRowGap <= region.height();
}

} // namespace

const QList<ThemeMenu> &themeMenus()
{
    // Lines of one scenario must stay together, from top to bottom, because the menu drawing
    // starts a heading whenever the scenario changes.
    static const QList<ThemeMenu> menus = {
        { QStringLiteral("frmKorinthos"), QStringLiteral("KOR"), 1,
            { { 1, 1, 510, 2385, 4830, 450 }, { 2, 1, 510, 2835, 6330, 435 }, { 3, 2, 510, 3930, 5550, 435 },
                { 4, 2, 510, 4365, 6000, 435 }, { 5, 2, 510, 4800, 4695, 450 },
                { 6, 2, 510, 5250, 3600, 450 }, { 7, 3, 510, 6225, 7005, 420 },
                { 8, 3, 510, 6645, 4680, 435 }, { 9, 3, 510, 7080, 4005, 435 },
                { 10, 3, 510, 7515, 6945, 450 } } },
        { QStringLiteral("frmTexni"), QStringLiteral("TEX"), 3,
            { { 11, 4, 555, 1965, 5490, 450 }, { 12, 4, 555, 2415, 4125, 420 },
                { 13, 4, 555, 2835, 5400, 435 }, { 14, 4, 555, 3270, 5115, 450 },
                { 15, 4, 555, 3720, 6555, 435 }, { 16, 4, 555, 4155, 4770, 465 },
                { 17, 5, 555, 5355, 7395, 465 }, { 18, 5, 555, 5820, 4260, 450 },
                { 19, 5, 555, 6270, 7590, 420 }, { 20, 5, 555, 6690, 7455, 420 },
                { 21, 5, 555, 7110, 7935, 420 }, { 22, 5, 555, 7530, 8130, 435 },
                { 23, 5, 555, 7965, 6420, 465 } } },
        { QStringLiteral("frmAthina"), QStringLiteral("ATHINA"), 2,
            { { 24, 7, 555, 1605, 2385, 420 }, { 25, 7, 555, 2030, 2940, 480 },
                { 26, 8, 555, 3015, 3045, 420 }, { 27, 8, 555, 3435, 2130, 450 },
                { 28, 8, 555, 3885, 5700, 405 }, { 29, 8, 555, 4290, 6750, 435 },
                { 30, 9, 555, 5265, 2565, 465 }, { 31, 9, 555, 5730, 4230, 435 },
                { 32, 9, 555, 6165, 3585, 510 }, { 33, 10, 555, 7185, 3930, 435 },
                { 34, 10, 555, 7620, 4095, 435 }, { 35, 10, 555, 8055, 7710, 405 } } },
    };
    return menus;
}

QRect regionPixels(const MenuLine &line)
{
    const auto px = [](int twips) { return int(std::nearbyint(twips / 15.0)); };
    return QRect(px(line.left), px(line.top), px(line.width), px(line.height));
}

qreal titleRoom(const QRect &region)
{
    return region.width() - kIndent - kRightMargin;
}

qreal rowPitch(const QFontMetricsF &metrics)
{
    // The face's height keeps room for accented capitals over the tallest letters; the rows of a
    // title, set in lower case after its first letter, stand closer than that without touching.
    return metrics.height() * 0.85;
}

// At a face height of 20, two rows take 20 + 17 = 37 px.
qreal rowsHeight(int rows, const QFontMetricsF &metrics)
{
    return rows == 1 ? metrics.height() : metrics.height() + (rows - 1) * rowPitch(metrics);
}

MenuSetting setMenu(const QStringList &titles, const QList<QRect> &regions, QFont face)
{
    MenuSetting setting;
    for (int size = kLargestSize; size >= kSmallestSize; --size) {
        face.setPixelSize(size);
        const QFontMetricsF metrics(face);
        QList<qreal> widths;
        for (const QString &title : titles)
            widths << metrics.horizontalAdvance(title.simplified());
        // The break widths worth trying: each title's own width, widest first, and none at all
        // (every title breaks).
        QList<qreal> breakWidths = widths;
        std::sort(breakWidths.begin(), breakWidths.end(), std::greater<>());
        // No width is as small as -1, so this last try breaks each title that has a blank.
        breakWidths << -1;
        for (const qreal breakWidth : breakWidths) {
            setting = MenuSetting { size, {}, true, breakWidth };
            for (int i = 0; i < titles.size(); ++i) {
                const QString title = titles.at(i).simplified();
                const QStringList rows
                    = widths.at(i) <= breakWidth ? QStringList { title } : balancedRows(title, metrics);
                setting.rows << rows;
                // Rows are gathered even after a misfit, so the setting is complete for all titles
                // whatever the outcome.
                setting.fits = setting.fits && rowsFit(rows, metrics, regions.at(i));
            }
            if (setting.fits)
                return setting;
        }
    }
    // Nothing fitted: this is the last try, at kSmallestSize with break width -1 and fits false.
    return setting;
}

} // namespace menus
