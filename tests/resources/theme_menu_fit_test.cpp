// The theme menus' activity lines as the picture generator sets them, measured with the faces it
// draws them in and the titles of the demo content: every title stands whole inside its line's
// region, at one readable size per menu, under one breaking rule: a title breaks onto two balanced
// rows only where every longer title of the menu breaks too, and two rows keep clear of the lines
// above and below.

#include "resources/ormelina/generator/art.h"
#include "resources/ormelina/generator/menu_layout.h"
#include "resources/ormelina/generator/texts.h"

#include <QFontMetricsF>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class ThemeMenuFit : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(art::loadFonts(QStringLiteral(ORMELINA_DEJAVU_DIR)));
        QString error;
        ASSERT_TRUE(texts::loadTitles(QStringLiteral(ORMELINA_CONTENT_STRUCTURE), &error))
            << qPrintable(error);
    }
};

TEST_F(ThemeMenuFit, EveryTitleStandsWholeInsideItsLineAtOneReadableSizePerMenu)
{
    QStringList problems;
    ASSERT_EQ(menus::themeMenus().size(), 3);
    for (const menus::ThemeMenu &menu : menus::themeMenus()) {
        QStringList titles;
        QList<QRect> regions;
        for (const menus::MenuLine &line : menu.lines) {
            titles << texts::activityTitle(line.activity);
            regions << menus::regionPixels(line);
        }
        const menus::MenuSetting setting = menus::setMenu(titles, regions, art::serif(menus::kLargestSize));
        EXPECT_GE(setting.pixelSize, menus::kSmallestSize) << qPrintable(menu.window);
        const QFontMetricsF metrics(art::serif(setting.pixelSize));
        ASSERT_EQ(setting.rows.size(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            const QStringList &rows = setting.rows.at(i);
            const QString where
                = QStringLiteral("%1 line %2 \"%3\"").arg(menu.window).arg(i + 1).arg(titles.at(i));
            if (rows.join(QLatin1Char(' ')) != titles.at(i).simplified())
                problems << where + QStringLiteral(": set as \"%1\"").arg(rows.join(QLatin1Char('|')));
            if (rows.size() > 2)
                problems << where + QStringLiteral(": %1 rows").arg(rows.size());
            for (const QString &row : rows) {
                if (metrics.horizontalAdvance(row) > menus::titleRoom(regions.at(i)))
                    problems << where
                            + QStringLiteral(": \"%1\" needs %2 px, has %3")
                                  .arg(row)
                                  .arg(metrics.horizontalAdvance(row))
                                  .arg(menus::titleRoom(regions.at(i)));
            }
            if (rows.size() == 2 && menus::rowsHeight(2, metrics) + menus::kRowGap > regions.at(i).height())
                problems << where
                        + QStringLiteral(": two rows need %1 px and a gap, the line is %2 high")
                              .arg(menus::rowsHeight(2, metrics))
                              .arg(regions.at(i).height());
            if (rows.size() == 2) {
                // Balanced: the longer row is no longer than it must be, given the words.
                const qreal longer
                    = std::max(metrics.horizontalAdvance(rows.at(0)), metrics.horizontalAdvance(rows.at(1)));
                const qreal whole = metrics.horizontalAdvance(titles.at(i).simplified());
                qreal longestWord = 0;
                for (const QString &word : titles.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
                if (longer > std::max(whole / 2, longestWord) + longestWord)
                    problems << where + QStringLiteral(": rows \"%1\" are not balanced").arg(rows.join('|'));
            }
        }
        // One breaking rule: no title on two rows is narrower than a title standing on one.
        for (int i = 0; i < titles.size(); ++i) {
            for (int j = 0; j < titles.size(); ++j) {
                const qreal broken = metrics.horizontalAdvance(titles.at(i).simplified());
                const qreal whole = metrics.horizontalAdvance(titles.at(j).simplified());
                if (setting.rows.at(i).size() == 2 && setting.rows.at(j).size() == 1 && broken <= whole)
                    problems << QStringLiteral("%1: \"%2\" breaks while the longer \"%3\" does not")
                                    .arg(menu.window, titles.at(i), titles.at(j));
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
