#pragma once

#include "platform/ui/form.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class HotRegion;

namespace controls {
class Btn;
}

// The four theme screens (the theme chooser and the three theme menus) are full-screen picture
// screens of one kind: a background picture with the choices drawn in it, a hot region over each
// choice that shows its highlight bitmap while the pointer is over it, and the Back and Exit
// buttons. ThemeScreen is that kind; each screen says what its regions and Back lead to.
class ThemeScreen : public platform::Form
{
    Q_OBJECT
public:
    struct Layout
    {
        QString name; // the window's name, also the name of its background picture
        QString regionArray; // the name of the region array ("img", "Image1")
        QString hoverPrefix; // highlight bitmap of region i: this prefix and i + 1
        QList<QRect> regions; // place and size of each region, in twips
        QPoint backAt; // top left of cmdBack, in twips
        QPoint exitAt; // top left of cmdexit, in twips
        bool toolTips = true; // "Επιστροφή" and "Έξοδος" on the buttons
    };

    explicit ThemeScreen(const Layout &layout);

    int regionCount() const { return int(m_regions.size()); }
    HotRegion *region(int index) const;
    controls::Btn *cmdBack() const { return m_cmdBack; }
    controls::Btn *cmdexit() const { return m_cmdexit; }
    // The region that shows its highlight bitmap, -1 when none does.
    int HoveredIndex() const { return m_hoveredIndex; }
    // The name of region i's highlight bitmap.
    QString hoverBitmapName(int index) const;

protected:
    void onLoad() override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // A click on a region, the pointer already the hourglass; the screen unloads itself when this
    // returns true, which it does once it has shown the screen the choice leads to.
    virtual bool regionClick(int index) = 0;
    // The screen that Back leads to.
    virtual platform::Form &backTarget() = 0;

private:
    void regionMouseMove(int index);
    void regionClicked(int index);
    void cmdBackClick();
    void cmdexitClick();
    void clearHighlight();

    Layout m_layout;
    QList<HotRegion *> m_regions;
    controls::Btn *m_cmdBack = nullptr;
    controls::Btn *m_cmdexit = nullptr;
    int m_hoveredIndex = -1;
};

// The three theme menus. Each lists its theme's activities line by line under their scenarios; a
// line's activity is the decimal text in its region's Tag, its scenario follows from its index.
enum class Theme { Corinth = 1, Athens = 2, Art = 3 };

// What a menu line opens.
struct ThemeMenuLine
{
    int scenario = 0;
    int activity = 0;
};

class ThemeMenu : public ThemeScreen
{
    Q_OBJECT
public:
    // How many lines the theme's menu has.
    static int lineCount(Theme theme);
    // The scenario and the activity of line i of the theme's menu; zeros for an index that the menu
    // does not have.
    static ThemeMenuLine line(Theme theme, int index);
    // The scenario of line i, from its index alone: the lines are grouped under their scenarios.
    static int scenarioOfLine(Theme theme, int index);

    // The activity id in line i's Tag, as text.
    QString Tag(int index) const;
    Theme theme() const { return m_theme; }

    // The menu of a theme (1 Corinth, 2 Athens, 3 art); null for any other number.
    static ThemeMenu *menuOfTheme(int theme);

protected:
    explicit ThemeMenu(Theme theme);

    bool regionClick(int index) override;
    platform::Form &backTarget() override;

private:
    Theme m_theme;
};
