// The theme chooser and the three theme menus: their regions and highlight bitmaps, each choice and
// each menu line with where it leads, Back and Exit.

#include "controls/buttons/btn.h"
#include "platform/ui/busy_pointer.h"
#include "tests/viewer/shell/theme_test_support.h"
#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/form0.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_athina.h"
#include "viewer/shell/frm_korinthos.h"
#include "viewer/shell/frm_texni.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/tour_screens.h"

#include <QTest>

using platform::Form;
using platform::MessageAnswer;
using platform::MessageService;
using themetest::moveOver;
using themetest::showsPicture;

namespace {

// One line of a theme menu as the program's menus are laid out.
struct MenuLine
{
    const char *menu;
    int index;
    int activity;
    int scenario;
    // Left, top, width and height in twips. At 96 dots per inch 15 twips make a pixel, so a left
    // edge of 510 lies at pixel 34 and a height of 450 is 30 pixels.
    QRect twips;
    const char *bitmap;
};

// The 35 rows number the activities 1 to 35 without a gap, while scenario 6 has no line. Lines of
// one scenario lie directly below each other, and a new scenario starts after a space: the first
// Corinth line ends at 2385 + 450 = 2835, where the second begins, but the second ends at 3270 and
// the third, in scenario 2, begins at 3930. The second Athens line alone starts 5 twips after its
// neighbour's end.
const MenuLine kMenuLines[] = {
    { "frmKorinthos", 0, 1, 1, { 510, 2385, 4830, 450 }, "KOR1" },
    { "frmKorinthos", 1, 2, 1, { 510, 2835, 6330, 435 }, "KOR2" },
    { "frmKorinthos", 2, 3, 2, { 510, 3930, 5550, 435 }, "KOR3" },
    { "frmKorinthos", 3, 4, 2, { 510, 4365, 6000, 435 }, "KOR4" },
    { "frmKorinthos", 4, 5, 2, { 510, 4800, 4695, 450 }, "KOR5" },
    { "frmKorinthos", 5, 6, 2, { 510, 5250, 3600, 450 }, "KOR6" },
    { "frmKorinthos", 6, 7, 3, { 510, 6225, 7005, 420 }, "KOR7" },
    { "frmKorinthos", 7, 8, 3, { 510, 6645, 4680, 435 }, "KOR8" },
    { "frmKorinthos", 8, 9, 3, { 510, 7080, 4005, 435 }, "KOR9" },
    { "frmKorinthos", 9, 10, 3, { 510, 7515, 6945, 450 }, "KOR10" },
    { "frmTexni", 0, 11, 4, { 555, 1965, 5490, 450 }, "TEX1" },
    { "frmTexni", 1, 12, 4, { 555, 2415, 4125, 420 }, "TEX2" },
    { "frmTexni", 2, 13, 4, { 555, 2835, 5400, 435 }, "TEX3" },
    { "frmTexni", 3, 14, 4, { 555, 3270, 5115, 450 }, "TEX4" },
    { "frmTexni", 4, 15, 4, { 555, 3720, 6555, 435 }, "TEX5" },
    { "frmTexni", 5, 16, 4, { 555, 4155, 4770, 465 }, "TEX6" },
    { "frmTexni", 6, 17, 5, { 555, 5355, 7395, 465 }, "TEX7" },
    { "frmTexni", 7, 18, 5, { 555, 5820, 4260, 450 }, "TEX8" },
    { "frmTexni", 8, 19, 5, { 555, 6270, 7590, 420 }, "TEX9" },
    { "frmTexni", 9, 20, 5, { 555, 6690, 7455, 420 }, "TEX10" },
    { "frmTexni", 10, 21, 5, { 555, 7110, 7935, 420 }, "TEX11" },
    { "frmTexni", 11, 22, 5, { 555, 7530, 8130, 435 }, "TEX12" },
    { "frmTexni", 12, 23, 5, { 555, 7965, 6420, 465 }, "TEX13" },
    { "frmAthina", 0, 24, 7, { 555, 1605, 2385, 420 }, "ATHINA1" },
    { "frmAthina", 1, 25, 7, { 555, 2030, 2940, 480 }, "ATHINA2" },
    { "frmAthina", 2, 26, 8, { 555, 3015, 3045, 420 }, "ATHINA3" },
    { "frmAthina", 3, 27, 8, { 555, 3435, 2130, 450 }, "ATHINA4" },
    { "frmAthina", 4, 28, 8, { 555, 3885, 5700, 405 }, "ATHINA5" },
    { "frmAthina", 5, 29, 8, { 555, 4290, 6750, 435 }, "ATHINA6" },
    { "frmAthina", 6, 30, 9, { 555, 5265, 2565, 465 }, "ATHINA7" },
    { "frmAthina", 7, 31, 9, { 555, 5730, 4230, 435 }, "ATHINA8" },
    { "frmAthina", 8, 32, 9, { 555, 6165, 3585, 510 }, "ATHINA9" },
    { "frmAthina", 9, 33, 10, { 555, 7185, 3930, 435 }, "ATHINA10" },
    { "frmAthina", 10, 34, 10, { 555, 7620, 4095, 435 }, "ATHINA11" },
    { "frmAthina", 11, 35, 10, { 555, 8055, 7710, 405 }, "ATHINA12" },
};

// The theme chooser's choices.
struct Choice
{
    int index;
    QRect twips;
    const char *bitmap;
};

// For the choices 1 to 3 the index is also the theme number. Athens comes before art here,
// although the art menu holds the lower activities, 11 to 23 against 24 to 35, so the two orders
// must not be mixed up.
const Choice kChoices[] = {
    { 0, { 4650, 855, 2850, 840 }, "THEMA1" }, // introduction
    { 1, { 4650, 2005, 4605, 1005 }, "THEMA2" }, // Corinth
    { 2, { 4650, 3480, 4380, 1050 }, "THEMA3" }, // Athens
    { 3, { 4650, 5025, 4245, 1065 }, "THEMA4" }, // art
    { 4, { 315, 7800, 1350, 1005 }, "THEMA5" }, // museum
};

// Gives the shared instance, the same one the screens themselves open. Any name but the three
// menus' leads to the chooser, so a screen added to the tables needs a branch of its own here.
ThemeScreen &screenNamed(const QString &name)
{
    if (name == QLatin1String("frmKorinthos"))
        return Form::shared<frmKorinthos>();
    if (name == QLatin1String("frmAthina"))
        return Form::shared<frmAthina>();
    if (name == QLatin1String("frmTexni"))
        return Form::shared<frmTexni>();
    return Form::shared<Form1>();
}

// Each name serves twice: screenNamed() finds the screen by it, and the background picture is
// stored under it.
const QStringList kScreens = { "Form1", "frmKorinthos", "frmAthina", "frmTexni" };

// A screen of the tour that has not been written yet, as registered by its part of the program.
class TourStandIn : public Form
{
public:
    explicit TourStandIn(const QString &name) { setObjectName(name); }
};

// The point lies just inside the top left corner, within even the lowest menu line of 405 twips,
// or 27 pixels. A null widget is reported and ends only this function, so the test's next checks
// still run.
void click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

using ThemeScreens = themetest::ScreensTest;

// ---------------------------------------------------------------------------------------------
// Layout and highlight bitmaps

TEST_F(ThemeScreens, EveryMenuLineLiesWhereItsTitleIsAndHoldsItsActivity)
{
    for (const MenuLine &row : kMenuLines) {
        SCOPED_TRACE(QStringLiteral("%1 line %2").arg(row.menu).arg(row.index).toStdString());
        // The cast holds because the rows name only the three theme menus; the chooser is not
        // among them.
        auto &menu = static_cast<ThemeMenu &>(screenNamed(QString::fromLatin1(row.menu)));
        HotRegion *line = menu.region(row.index);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->objectName(), QStringLiteral("Image1%1").arg(row.index));
        EXPECT_EQ(line->geometry(), platform::Geometry::twipsToPixels(row.twips));
        // The tag carries the activity number as text; together with the index it ties the line on
        // the screen to its row in the table.
        EXPECT_EQ(menu.Tag(row.index), QString::number(row.activity));
        EXPECT_EQ(menu.hoverBitmapName(row.index), QString::fromLatin1(row.bitmap));
    }
    // The rows above prove that each listed line is there; the counts prove that a menu has no
    // further ones. They add up to the 35 rows.
    EXPECT_EQ(Form::shared<frmKorinthos>().regionCount(), 10);
    EXPECT_EQ(Form::shared<frmTexni>().regionCount(), 13);
    EXPECT_EQ(Form::shared<frmAthina>().regionCount(), 12);
}

// The highlight covers its region exactly: a bitmap of another size would show beside the title
// or cut it.
TEST_F(ThemeScreens, EveryHighlightBitmapIsExactlyTheSizeOfItsRegion)
{
    for (const QString &name : kScreens) {
        ThemeScreen &screen = screenNamed(name);
        // Goes by the screen's own count and names, not by the tables, so a region added to a
        // screen is checked here without a new row.
        for (int i = 0; i < screen.regionCount(); ++i) {
            SCOPED_TRACE(screen.hoverBitmapName(i).toStdString());
            const QPixmap bitmap = ormelina::picture(screen.hoverBitmapName(i));
            ASSERT_FALSE(bitmap.isNull());
            EXPECT_EQ(bitmap.size(), screen.region(i)->size());
        }
        EXPECT_FALSE(ormelina::picture(name).isNull()) << "background of " << name.toStdString();
    }
}

TEST_F(ThemeScreens, TheChooserOffersItsFiveChoicesWhereTheyAreDrawn)
{
    Form1 &chooser = Form::shared<Form1>();
    // ASSERT, since the loop below uses region() without looking for null.
    ASSERT_EQ(chooser.regionCount(), 5);
    for (const Choice &choice : kChoices) {
        SCOPED_TRACE(choice.index);
        EXPECT_EQ(chooser.region(choice.index)->objectName(), QStringLiteral("img%1").arg(choice.index));
        EXPECT_EQ(chooser.region(choice.index)->geometry(), platform::Geometry::twipsToPixels(choice.twips));
        EXPECT_EQ(chooser.hoverBitmapName(choice.index), QString::fromLatin1(choice.bitmap));
    }
}

TEST_F(ThemeScreens, ScreensAreBorderless800By600WithTheirButtons)
{
    struct Buttons
    {
        const char *screen;
        QPoint back;
        QPoint exit;
        const char *backTip;
        const char *exitTip;
    };
    // The art menu differs from the others: its two buttons sit 150 twips further right, 10 pixels
    // at 96 dots per inch, and have no tool tips. The button size of 660 by 510 is common to all
    // four screens.
    const Buttons rows[] = {
        { "Form1", { 10170, 8160 }, { 10920, 8160 }, "Επιστροφή", "Έξοδος" },
        { "frmKorinthos", { 10170, 8160 }, { 10920, 8160 }, "Επιστροφή", "Έξοδος" },
        { "frmAthina", { 10170, 8160 }, { 10920, 8160 }, "Επιστροφή", "Έξοδος" },
        { "frmTexni", { 10320, 8160 }, { 11070, 8160 }, "", "" },
    };
    for (const Buttons &row : rows) {
        SCOPED_TRACE(row.screen);
        ThemeScreen &screen = screenNamed(QString::fromLatin1(row.screen));
        screen.show();
        EXPECT_EQ(screen.size(), QSize(800, 600));
        EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Ορμελίνα"));
        EXPECT_EQ(screen.cmdBack()->geometry(),
            platform::Geometry::twipsToPixels(QRect(row.back, QSize(660, 510))));
        EXPECT_EQ(screen.cmdexit()->geometry(),
            platform::Geometry::twipsToPixels(QRect(row.exit, QSize(660, 510))));
        EXPECT_EQ(screen.cmdBack()->toolTip(), QString::fromUtf8(row.backTip));
        EXPECT_EQ(screen.cmdexit()->toolTip(), QString::fromUtf8(row.exitTip));
    }
}

// ---------------------------------------------------------------------------------------------
// Hover

TEST_F(ThemeScreens, TheHighlightFollowsThePointerFromRegionToRegionAndLeavesOnTheBackground)
{
    for (const QString &name : kScreens) {
        SCOPED_TRACE(name.toStdString());
        ThemeScreen &screen = screenNamed(name);
        screen.show();
        // -1 stands for no highlighted region.
        EXPECT_EQ(screen.HoveredIndex(), -1);

        moveOver(screen.region(0));
        EXPECT_EQ(screen.HoveredIndex(), 0);
        EXPECT_TRUE(showsPicture(screen.region(0)->pixmap(), screen.hoverBitmapName(0)));

        // Straight onto the next region: one step, the first one cleared.
        moveOver(screen.region(1));
        EXPECT_EQ(screen.HoveredIndex(), 1);
        EXPECT_TRUE(screen.region(0)->pixmap().isNull());
        EXPECT_TRUE(showsPicture(screen.region(1)->pixmap(), screen.hoverBitmapName(1)));

        // Moving within the highlighted region keeps it.
        moveOver(screen.region(1), QPoint(10, 5));
        EXPECT_EQ(screen.HoveredIndex(), 1);
        EXPECT_TRUE(showsPicture(screen.region(1)->pixmap(), screen.hoverBitmapName(1)));

        // A spot free of regions and buttons on all four screens. At 15 twips to the pixel the
        // widest line, in the art menu, ends at (555 + 8130) / 15 = 579, the widest choice at 617
        // and the Exit button furthest right at 782, all short of 790.
        moveOver(&screen, QPoint(790, 10));
        EXPECT_EQ(screen.HoveredIndex(), -1);
        // Looks at every region and not just the last one, so a highlight left behind earlier in
        // the walk would show too.
        for (int i = 0; i < screen.regionCount(); ++i)
            EXPECT_TRUE(screen.region(i)->pixmap().isNull()) << i;

        // On the background with nothing highlighted nothing changes.
        moveOver(&screen, QPoint(790, 20));
        EXPECT_EQ(screen.HoveredIndex(), -1);
    }
}

// Leaves the menu while a line is highlighted, because the shared form is used again: whatever it
// kept from the last visit would be seen on the next.
TEST_F(ThemeScreens, AScreenShownAgainStartsWithoutHighlight)
{
    frmAthina &menu = Form::shared<frmAthina>();
    menu.show();
    moveOver(menu.region(5));
    ASSERT_EQ(menu.HoveredIndex(), 5);

    click(menu.cmdBack());
    ASSERT_FALSE(menu.isLoaded());
    // Back has opened the chooser in the menu's place; it is closed so that the menu comes up
    // alone.
    Form::shared<Form1>().unload();

    // The reference is still good: unloading takes the form off the screen but keeps the shared
    // object, and show() loads it again.
    menu.show();
    EXPECT_EQ(menu.HoveredIndex(), -1);
    for (int i = 0; i < menu.regionCount(); ++i)
        EXPECT_TRUE(menu.region(i)->pixmap().isNull()) << i;
}

// ---------------------------------------------------------------------------------------------
// Theme menu lines open the workspace

// The workspace as the program has it: its toolbar registered and a content database with the
// 35 activities.
class ThemeMenuLines : public wstest::WorkspaceTest
{
protected:
    // The base class goes first, as it prepares what addActivity() writes to. One activity is
    // added for each row of kMenuLines, and its number is part of its title, so the workspace's
    // window title later tells which one was opened.
    void SetUp() override
    {
        wstest::WorkspaceTest::SetUp();
        for (int activity = 1; activity <= 35; ++activity)
            addActivity(activity, QStringLiteral("Δραστηριότητα %1").arg(activity));
    }
};

// Follows each line from the click to the open workspace: the scenario and activity are set in
// modGlobal, the workspace shows the same two, the menu is gone and the busy pointer is off again.
TEST_F(ThemeMenuLines, EveryMenuLineOpensTheWorkspaceOnItsScenarioAndActivity)
{
    for (const MenuLine &row : kMenuLines) {
        SCOPED_TRACE(QStringLiteral("%1 line %2").arg(row.menu).arg(row.index).toStdString());
        // The same theme for the lines of all three menus: a line sets scenario and activity but
        // must leave the theme to the chooser, and the value is checked again after the click.
        modGlobal::CurrentTheme = 2;
        // Fetched anew in each pass, because destroySharedForms() at the end of the pass takes the
        // shared menu away.
        auto &menu = static_cast<ThemeMenu &>(screenNamed(QString::fromLatin1(row.menu)));
        menu.show();

        // No hover before the click: the highlight plays no part in it.
        click(menu.region(row.index));

        EXPECT_EQ(modGlobal::CurrentScenario, row.scenario);
        EXPECT_EQ(modGlobal::CurrentActivity, row.activity);
        EXPECT_EQ(modGlobal::CurrentTheme, 2);
        MDIForm1 &workspace = MDIForm1::instance();
        EXPECT_EQ(workspace.selectedScenario(), row.scenario);
        EXPECT_EQ(workspace.selectedActivity(), row.activity);
        EXPECT_TRUE(workspace.isVisible());
        EXPECT_EQ(workspace.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ - Δραστηριότητα %1").arg(row.activity));
        // The background is painted when the activity loads the workspace: the scenario must
        // already be there.
        EXPECT_TRUE(
            showsPicture(workspace.clientArea()->picture(), QStringLiteral("BGR_%1").arg(row.scenario)));
        EXPECT_FALSE(menu.isLoaded());
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        EXPECT_TRUE(MessageService::shown().empty());

        // The next line starts from a closed workspace, as after "Θέματα".
        Form::destroySharedForms();
    }
    EXPECT_EQ(ends.calls(), 0);
}

// A workspace that was open on another scenario before keeps nothing of it.
TEST_F(ThemeMenuLines, AWorkspaceReopenedFromAnotherMenuTakesTheNewScenario)
{
    frmKorinthos &corinth = Form::shared<frmKorinthos>();
    corinth.show();
    // The first Corinth line opens activity 1 in scenario 1, which gives the background BGR_1 that
    // must be gone later.
    click(corinth.region(0));
    MDIForm1 &workspace = MDIForm1::instance();
    ASSERT_TRUE(showsPicture(workspace.clientArea()->picture(), QStringLiteral("BGR_1")));

    // "Θέματα" in the workspace, then the art theme.
    workspace.ButtonClick(QStringLiteral("first"));
    // The workspace has to be closed at this point, or the test would only show a change of
    // activity in an open one.
    ASSERT_FALSE(workspace.isLoaded());
    Form1 &chooser = Form::shared<Form1>();
    click(chooser.region(Form1::Art));
    frmTexni &art = Form::shared<frmTexni>();
    ASSERT_TRUE(art.isVisible());
    click(art.region(6));

    EXPECT_TRUE(workspace.isVisible());
    EXPECT_EQ(workspace.selectedActivity(), 17);
    EXPECT_TRUE(showsPicture(workspace.clientArea()->picture(), QStringLiteral("BGR_5")));
    // Set by the click on the chooser, not by the menu line; "prev" below has to lead to the menu
    // of this theme.
    EXPECT_EQ(modGlobal::CurrentTheme, 3);

    // "Προηγούμενο" leads back to the art menu.
    workspace.ButtonClick(QStringLiteral("prev"));
    EXPECT_TRUE(art.isVisible());
}

TEST_F(ThemeScreens, LinesAreGroupedUnderTheirScenariosByIndex)
{
    struct Group
    {
        Theme theme;
        int first;
        int last;
        int scenario;
    };
    // First and last are both part of the group. The nine groups cover 10 Corinth, 13 art and 12
    // Athens lines, so each line of the menus is asked for once.
    const Group groups[] = {
        { Theme::Corinth, 0, 1, 1 },
        { Theme::Corinth, 2, 5, 2 },
        { Theme::Corinth, 6, 9, 3 },
        { Theme::Art, 0, 5, 4 },
        { Theme::Art, 6, 12, 5 },
        { Theme::Athens, 0, 1, 7 },
        { Theme::Athens, 2, 5, 8 },
        { Theme::Athens, 6, 8, 9 },
        { Theme::Athens, 9, 11, 10 },
    };
    for (const Group &group : groups)
        for (int i = group.first; i <= group.last; ++i)
            EXPECT_EQ(ThemeMenu::scenarioOfLine(group.theme, i), group.scenario)
                << int(group.theme) << " line " << i;
    // No line leads to scenario 6, and an index past the menu leads nowhere.
    for (Theme theme : { Theme::Corinth, Theme::Athens, Theme::Art }) {
        // An index on either side of the menu gives 0, which is no scenario. For Corinth these are
        // -1 and 10, the last line being 9; line() answers the second with activity 0 instead of
        // reading past the table.
        EXPECT_EQ(ThemeMenu::scenarioOfLine(theme, -1), 0);
        EXPECT_EQ(ThemeMenu::scenarioOfLine(theme, ThemeMenu::lineCount(theme)), 0);
        EXPECT_EQ(ThemeMenu::line(theme, ThemeMenu::lineCount(theme)).activity, 0);
    }
}

// Theme numbers start at 1. Both 0, the value before a theme is chosen, and 4, one past the last,
// give null, so a caller has to check the result. Comparing addresses shows that the shared menu
// itself is returned and not another of its kind.
TEST_F(ThemeScreens, EachThemeNumberHasItsMenu)
{
    EXPECT_EQ(ThemeMenu::menuOfTheme(1), &Form::shared<frmKorinthos>());
    EXPECT_EQ(ThemeMenu::menuOfTheme(2), &Form::shared<frmAthina>());
    EXPECT_EQ(ThemeMenu::menuOfTheme(3), &Form::shared<frmTexni>());
    EXPECT_EQ(ThemeMenu::menuOfTheme(0), nullptr);
    EXPECT_EQ(ThemeMenu::menuOfTheme(4), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The theme chooser's choices

TEST_F(ThemeScreens, AThemeChoiceSetsTheThemeAndShowsItsMenu)
{
    struct Row
    {
        int index;
        const char *menu;
    };
    for (const Row &row : { Row { 1, "frmKorinthos" }, Row { 2, "frmAthina" }, Row { 3, "frmTexni" } }) {
        SCOPED_TRACE(row.menu);
        // Cleared in each pass, so that the number found afterwards can only come from this click.
        modGlobal::CurrentTheme = 0;
        Form1 &chooser = Form::shared<Form1>();
        chooser.show();
        click(chooser.region(row.index));

        // One column serves for both the choice and the theme, as the two numbers are the same for
        // 1 to 3.
        EXPECT_EQ(modGlobal::CurrentTheme, row.index);
        Form *menu = Form::findLoaded(QString::fromLatin1(row.menu));
        // findLoaded() gives null for a form that is not loaded, and the lines below use the
        // pointer.
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(chooser.isLoaded());
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        menu->unload();
    }
}

// Introduction and museum are choices 0 and 4, outside the theme numbers 1 to 3. Taking the index
// for the theme here, as the other choices allow, would overwrite the theme chosen before.
TEST_F(ThemeScreens, TheIntroductionAndTheMuseumLeaveTheThemeAsItWas)
{
    struct Row
    {
        int index;
        TourScreen screen;
        const char *name;
    };
    for (const Row &row : { Row { 0, TourScreen::Introduction, "frmEisag0" },
             Row { 4, TourScreen::MuseumExterior, "frmMuseum1" } }) {
        SCOPED_TRACE(row.name);
        // Declared before the registration, which refers to it: locals go in reverse order, so the
        // registration ends while the form still exists.
        TourStandIn target { QString::fromLatin1(row.name) };
        ScopedTourScreen registered(row.screen, [&target] { return &target; });

        // A theme was chosen before.
        Form1 &chooser = Form::shared<Form1>();
        chooser.show();
        // Sets theme 2 the way a user does. The menu this opens is closed again, leaving the
        // chooser free to be shown for the second choice.
        click(chooser.region(Form1::Athens));
        Form::shared<frmAthina>().unload();
        ASSERT_EQ(modGlobal::CurrentTheme, 2);

        chooser.show();
        click(chooser.region(row.index));
        EXPECT_TRUE(target.isVisible());
        EXPECT_FALSE(chooser.isLoaded());
        EXPECT_EQ(modGlobal::CurrentTheme, 2);
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        target.unload();
    }
}

// Until the tour's screens are part of the program their choices lead nowhere, and the chooser
// stays rather than leave the student without a window.
TEST_F(ThemeScreens, AChoiceOfATourScreenThatIsNotThereKeepsTheChooser)
{
    Form1 &chooser = Form::shared<Form1>();
    chooser.show();
    for (int index : { int(Form1::Introduction), int(Form1::Museum) }) {
        click(chooser.region(index));
        EXPECT_TRUE(chooser.isVisible()) << index;
        // The pointer must not stay busy when the choice comes to nothing, since the user goes on
        // working in the chooser.
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
    // The chooser alone: neither attempt left a form loaded out of sight.
    EXPECT_EQ(Form::loadedForms().size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Back and Exit

TEST_F(ThemeScreens, BackLeadsFromTheChooserToTheStartMenuAndFromAMenuToTheChooser)
{
    struct Row
    {
        const char *screen;
        const char *target;
    };
    const Row rows[] = {
        { "Form1", "Form0" },
        { "frmKorinthos", "Form1" },
        { "frmAthina", "Form1" },
        { "frmTexni", "Form1" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.screen);
        ThemeScreen &screen = screenNamed(QString::fromLatin1(row.screen));
        screen.show();
        click(screen.cmdBack());
        EXPECT_FALSE(screen.isLoaded());
        Form *target = Form::findLoaded(QString::fromLatin1(row.target));
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        // One form in all, so the screen left behind was unloaded and not just covered by its
        // target.
        EXPECT_EQ(Form::loadedForms().size(), 1);
        // Each row starts with nothing loaded; otherwise the chooser opened by one menu would
        // upset the count in the next row.
        target->unload();
    }
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(programEnd.calls(), 0);
}

// Runs the three answers on each of the four screens. Cancel has to act like No: the program goes
// on and the screen stays as it was, highlight included.
TEST_F(ThemeScreens, ExitEndsTheProgramOnlyOnYes)
{
    struct Row
    {
        MessageAnswer answer;
        bool ends;
    };
    const Row rows[]
        = { { MessageAnswer::Yes, true }, { MessageAnswer::No, false }, { MessageAnswer::Cancel, false } };
    for (const QString &name : kScreens) {
        for (const Row &row : rows) {
            SCOPED_TRACE(name.toStdString() + " answer " + std::to_string(int(row.answer)));
            MessageService::clearShown();
            // The count keeps growing over the rows, one for each Yes, so only the difference made
            // by this click says anything.
            const int endsBefore = programEnd.calls();
            // Values unlike a fresh start's, so that an Exit which cleared the choice would be
            // noticed. They are checked after every answer, Yes included.
            modGlobal::CurrentTheme = 3;
            modGlobal::CurrentScenario = 4;
            modGlobal::CurrentActivity = 12;
            ThemeScreen &screen = screenNamed(name);
            screen.show();
            // Region 2 exists on all four screens, the chooser having the fewest with five.
            moveOver(screen.region(2));

            // Must come before the click, which asks the question and needs its answer at once.
            MessageService::scriptAnswers({ row.answer });
            click(screen.cmdexit());

            ASSERT_EQ(MessageService::shown().size(), 1u);
            EXPECT_EQ(
                MessageService::shown().front().text, QStringLiteral("Θέλετε να βγείτε από το πρόγραμμα;"));
            EXPECT_EQ(programEnd.calls() - endsBefore, row.ends ? 1 : 0);
            // On Yes the screen is unloaded as well; the end of the program is only counted here,
            // so the test can go on and look.
            EXPECT_EQ(screen.isLoaded(), !row.ends);
            if (!row.ends) {
                EXPECT_TRUE(screen.isVisible());
                EXPECT_EQ(screen.HoveredIndex(), 2);
                EXPECT_TRUE(showsPicture(screen.region(2)->pixmap(), screen.hoverBitmapName(2)));
            }
            EXPECT_EQ(modGlobal::CurrentTheme, 3);
            EXPECT_EQ(modGlobal::CurrentScenario, 4);
            EXPECT_EQ(modGlobal::CurrentActivity, 12);
            // After No and Cancel the screen is still loaded; it is closed so that the next answer
            // meets it newly shown.
            screen.unload();
        }
    }
}

} // namespace
