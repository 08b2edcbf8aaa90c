/*
 * Shows picture screens whose regions light up under the pointer, and supplies the three theme
 * menus built on them. menuLayout() turns a table of lines into a layout, from which the
 * ThemeScreen constructor makes one region per line. A line's position in its table is therefore
 * also its region index, and it decides the hover picture and the scenario. A click passes through
 * regionClicked() to regionClick(), where a menu stores the choice in modGlobal and opens the
 * workspace on it.
 */
#include "viewer/shell/theme_menu.h"

#include "controls/buttons/btn.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/end_program.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_athina.h"
#include "viewer/shell/frm_korinthos.h"
#include "viewer/shell/frm_texni.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/screen_window.h"

#include <QMouseEvent>
#include <QPainter>

// ---------------------------------------------------------------------------------------------
// ThemeScreen

ThemeScreen::ThemeScreen(const Layout &layout)
    : m_layout(layout)
{
    setObjectName(layout.name);
    screenwindow::makeScreen(*this);
    // Without tracking, Qt reports moves only while a mouse button is held, and a highlight would
    // stay lit after the pointer had left its region.
    setMouseTracking(true);
    for (int i = 0; i < int(layout.regions.size()); ++i) {
        // The index must equal the region's position in m_regions, since the slots look the region
        // up by it.
        auto *region = new HotRegion(layout.regionArray, i, layout.regions.at(i), this);
        connect(region, &HotRegion::mouseMoved, this, &ThemeScreen::regionMouseMove);
        connect(region, &HotRegion::clicked, this, &ThemeScreen::regionClicked);
        m_regions << region;
    }
    m_cmdBack = screenwindow::makeButton(*this, QStringLiteral("cmdBack"), QStringLiteral("BTNBACK"),
        layout.backAt, layout.toolTips ? QStringLiteral("Επιστροφή") : QString());
    m_cmdexit = screenwindow::makeButton(*this, QStringLiteral("cmdexit"), QStringLiteral("BTNEXIT"),
        layout.exitAt, layout.toolTips ? QStringLiteral("Έξοδος") : QString());
    connect(m_cmdBack, &controls::Btn::Click, this, &ThemeScreen::cmdBackClick);
    connect(m_cmdexit, &controls::Btn::Click, this, &ThemeScreen::cmdexitClick);
}

// Returning null for a bad index lets clearHighlight() pass -1, the mark for no highlight, without
// a test of its own.
HotRegion *ThemeScreen::region(int index) const
{
    return index >= 0 && index < int(m_regions.size()) ? m_regions.at(index) : nullptr;
}

// Picture names count from 1 while regions count from 0: in the Corinth menu index 0 gives "KOR1"
// and index 9 gives "KOR10".
QString ThemeScreen::hoverBitmapName(int index) const
{
    return m_layout.hoverPrefix + QString::number(index + 1);
}

void ThemeScreen::onLoad()
{
    // Size first, because centring depends on it.
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);
    // The window is reused: a highlight left from its last showing must not come back with it.
    for (HotRegion *region : std::as_const(m_regions))
        region->setPixmap(QPixmap());
    m_hoveredIndex = -1;
}

void ThemeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The layout's name is both the object name and the name of the background picture, so a new
    // screen needs a picture called the same.
    painter.drawPixmap(0, 0, ormelina::picture(m_layout.name));
}

// Neighbouring lines touch: the first Corinth line ends at 2385 + 450 = 2835 twips, where the
// second begins. The pointer can cross without a move over the background, so the old highlight
// has to be cleared here too, or two lines would be lit.
void ThemeScreen::regionMouseMove(int index)
{
    // Loaded again on every move, also over the region that is already highlighted.
    clearHighlight();
    m_regions.at(index)->setPixmap(ormelina::picture(hoverBitmapName(index)));
    m_hoveredIndex = index;
}

// Moves over the bare background put out the highlight.
void ThemeScreen::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    clearHighlight();
    m_hoveredIndex = -1;
}

// Leaves m_hoveredIndex as it is; each caller gives it a new value afterwards.
void ThemeScreen::clearHighlight()
{
    if (HotRegion *hovered = region(m_hoveredIndex))
        hovered->setPixmap(QPixmap());
}

void ThemeScreen::regionClicked(int index)
{
    // Stays in scope until the function returns, so it also spans the unload.
    platform::BusyPointer busy;
    // A regionClick() that returns false keeps this screen open.
    if (regionClick(index))
        unload();
}

void ThemeScreen::cmdBackClick()
{
    // The other screen is shown before this one goes, so there is no gap with neither of them
    // visible.
    backTarget().show();
    unload();
}

void ThemeScreen::cmdexitClick()
{
    // Asked before anything is closed, so a refusal leaves the screen as it was.
    if (!modGlobal::ConfirmExit())
        return;
    unload();
    platform::endProgram();
}

// ---------------------------------------------------------------------------------------------
// ThemeMenu

namespace {

// One line of a menu: its activity and its place in twips.
struct LineLayout
{
    int activity;
    // Left, top, width and height, in that order.
    QRect twips;
};

// The order of the lines matters: scenarioOfLine() and the hover pictures go by position, not by
// activity number. Inserting or moving a line means adjusting both.
const QList<LineLayout> &corinthLines()
{
    static const QList<LineLayout> lines = {
        { 1, { 510, 2385, 4830, 450 } },
        { 2, { 510, 2835, 6330, 435 } },
        { 3, { 510, 3930, 5550, 435 } },
        { 4, { 510, 4365, 6000, 435 } },
        { 5, { 510, 4800, 4695, 450 } },
        { 6, { 510, 5250, 3600, 450 } },
        { 7, { 510, 6225, 7005, 420 } },
        { 8, { 510, 6645, 4680, 435 } },
        { 9, { 510, 7080, 4005, 435 } },
        { 10, { 510, 7515, 6945, 450 } },
    };
    return lines;
}

const QList<LineLayout> &artLines()
{
    static const QList<LineLayout> lines = {
        { 11, { 555, 1965, 5490, 450 } },
        { 12, { 555, 2415, 4125, 420 } },
        { 13, { 555, 2835, 5400, 435 } },
        { 14, { 555, 3270, 5115, 450 } },
        { 15, { 555, 3720, 6555, 435 } },
        { 16, { 555, 4155, 4770, 465 } },
        { 17, { 555, 5355, 7395, 465 } },
        { 18, { 555, 5820, 4260, 450 } },
        { 19, { 555, 6270, 7590, 420 } },
        { 20, { 555, 6690, 7455, 420 } },
        { 21, { 555, 7110, 7935, 420 } },
        { 22, { 555, 7530, 8130, 435 } },
        { 23, { 555, 7965, 6420, 465 } },
    };
    return lines;
}

const QList<LineLayout> &athensLines()
{
    static const QList<LineLayout> lines = {
        { 24, { 555, 1605, 2385, 420 } },
        { 25, { 555, 2030, 2940, 480 } },
        { 26, { 555, 3015, 3045, 420 } },
        { 27, { 555, 3435, 2130, 450 } },
        { 28, { 555, 3885, 5700, 405 } },
        { 29, { 555, 4290, 6750, 435 } },
        { 30, { 555, 5265, 2565, 465 } },
        { 31, { 555, 5730, 4230, 435 } },
        { 32, { 555, 6165, 3585, 510 } },
        { 33, { 555, 7185, 3930, 435 } },
        { 34, { 555, 7620, 4095, 435 } },
        { 35, { 555, 8055, 7710, 405 } },
    };
    return lines;
}

// Art leaves the switch and takes the final return, which also serves a value outside the enum.
const QList<LineLayout> &linesOf(Theme theme)
{
    switch (theme) {
    case Theme::Corinth:
        return corinthLines();
    case Theme::Athens:
        return athensLines();
    case Theme::Art:
        break;
    }
    return artLines();
}

ThemeScreen::Layout menuLayout(Theme theme)
{
    ThemeScreen::Layout layout;
    layout.regionArray = QStringLiteral("Image1");
    switch (theme) {
    case Theme::Corinth:
        layout.name = QStringLiteral("frmKorinthos");
        layout.hoverPrefix = QStringLiteral("KOR");
        break;
    case Theme::Athens:
        layout.name = QStringLiteral("frmAthina");
        layout.hoverPrefix = QStringLiteral("ATHINA");
        break;
    case Theme::Art:
        layout.name = QStringLiteral("frmTexni");
        layout.hoverPrefix = QStringLiteral("TEX");
        break;
    }
    // Keeps the table's order, on which the constructor of ThemeMenu relies when it matches
    // regions to activities.
    for (const LineLayout &line : linesOf(theme))
        layout.regions << line.twips;
    // The art menu's buttons stand a little further right and carry no tooltips.
    const bool art = theme == Theme::Art;
    layout.backAt = art ? QPoint(10320, 8160) : QPoint(10170, 8160);
    layout.exitAt = art ? QPoint(11070, 8160) : QPoint(10920, 8160);
    layout.toolTips = !art;
    return layout;
}

} // namespace

// The layout is built from the parameter because the base class is constructed before m_theme has
// its value.
ThemeMenu::ThemeMenu(Theme theme)
    : ThemeScreen(menuLayout(theme))
    , m_theme(theme)
{
    // The activity number is kept on the region as text, and regionClick() reads it back from
    // there. The layout gave one region per line of the same table, so at(i) stays in range.
    for (int i = 0; i < regionCount(); ++i)
        region(i)->setProperty("Tag", QString::number(linesOf(theme).at(i).activity));
}

int ThemeMenu::lineCount(Theme theme)
{
    return int(linesOf(theme).size());
}

// The cuts fall where the tables leave a vertical gap between groups of lines. In the Athens menu
// index 5 ends at 4725 twips and index 6 starts at 5265, so index 6 (activity 30) is the first of
// scenario 9. No line gives scenario 6.
int ThemeMenu::scenarioOfLine(Theme theme, int index)
{
    if (index < 0 || index >= lineCount(theme))
        return 0;
    switch (theme) {
    case Theme::Corinth:
        return index <= 1 ? 1 : index <= 5 ? 2 : 3;
    case Theme::Art:
        return index >= 6 ? 5 : 4;
    case Theme::Athens:
        return index <= 1 ? 7 : index <= 5 ? 8 : index <= 8 ? 9 : 10;
    }
    return 0;
}

ThemeMenuLine ThemeMenu::line(Theme theme, int index)
{
    // Tested here as well, because at() requires a valid index.
    if (index < 0 || index >= lineCount(theme))
        return {};
    return { scenarioOfLine(theme, index), linesOf(theme).at(index).activity };
}

// An index outside the menu gives an empty string, which regionClick() would turn into activity 0.
QString ThemeMenu::Tag(int index) const
{
    const HotRegion *line = region(index);
    return line ? line->property("Tag").toString() : QString();
}

// Takes a plain number, the form in which modGlobal holds the theme. Callers must be ready for
// null when the number is no theme.
ThemeMenu *ThemeMenu::menuOfTheme(int theme)
{
    switch (theme) {
    case int(Theme::Corinth):
        return &platform::Form::shared<frmKorinthos>();
    case int(Theme::Athens):
        return &platform::Form::shared<frmAthina>();
    case int(Theme::Art):
        return &platform::Form::shared<frmTexni>();
    default:
        return nullptr;
    }
}

bool ThemeMenu::regionClick(int index)
{
    // For index 8 of the Corinth menu this stores scenario 3, and the tag "9" gives activity 9.
    modGlobal::CurrentScenario = scenarioOfLine(m_theme, index);
    modGlobal::CurrentActivity = Tag(index).toInt();
    // The scenario first: the workspace paints its background when the activity loads it.
    MDIForm1 &workspace = platform::Form::shared<MDIForm1>();
    workspace.setSelectedScenario(modGlobal::CurrentScenario);
    workspace.setSelectedActivity(modGlobal::CurrentActivity);
    workspace.show();
    // Makes regionClicked() unload the menu, by which time the workspace has been shown.
    return true;
}

// cmdBackClick() shows the form returned here and then unloads the menu.
platform::Form &ThemeMenu::backTarget()
{
    return platform::Form::shared<Form1>();
}
