// The activity workspace on screen: caption, frame, background, the resource buttons in their grid
// and order, the worksheet, and what happens when the toolbar cannot be created.

#include "platform/ui/end_program.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QGuiApplication>
#include <QScreen>

using platform::Form;
using platform::MessageService;

namespace {

// Adds one theme and three scenarios to what WorkspaceTest prepares. Activities, resources and
// links are left to the tests, because they decide which buttons, worksheet and caption appear.
class WorkspaceLayout : public wstest::WorkspaceTest
{
protected:
    // The base SetUp has to run first, since it opens the database these rows are written to.
    // Scenarios 1 and 3 have a background picture and 6 has none, which the background test relies
    // on.
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addScenario(3, 1, QStringLiteral("Το λιμάνι"));
        addScenario(6, 1, QStringLiteral("Χωρίς εικόνα"));
    }

    QStringList numerals(const MDIForm1 &workspace) const
    {
        QStringList list;
        for (const frmSmallButton *button : workspace.ResourceButtons())
            list << button->numeral();
        return list;
    }
    QList<int> resourceIds(const MDIForm1 &workspace) const
    {
        QList<int> list;
        for (const frmSmallButton *button : workspace.ResourceButtons())
            list << button->ResourceID();
        return list;
    }
};

// 1 to 30 is the range a full grid of buttons needs. Outside it, as with 0, 31 and -1, the result
// is an empty string rather than a longer numeral.
TEST(WorkspaceNumerals, StandardSubtractiveNumeralsUpToThirty)
{
    const struct
    {
        int number;
        const char *numeral;
    } cases[] = { { 1, "I" }, { 4, "IV" }, { 5, "V" }, { 9, "IX" }, { 12, "XII" }, { 14, "XIV" },
        { 19, "XIX" }, { 24, "XXIV" }, { 29, "XXIX" }, { 30, "XXX" }, { 0, "" }, { 31, "" }, { -1, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(RomanNumeral(c.number), QString::fromLatin1(c.numeral)) << c.number;
}

TEST_F(WorkspaceLayout, CaptionCarriesTheActivityNameWhenThereIsOne)
{
    addActivity(1, QStringLiteral("Η αγορά της Κορίνθου"), { 1 });
    addActivity(2, QVariant(), { 1 });
    const struct
    {
        int activity;
        QString caption;
    } cases[] = {
        { 1, QStringLiteral("ΟΡΜΕΛΙΝΑ - Η αγορά της Κορίνθου") },
        { 2, QStringLiteral("ΟΡΜΕΛΙΝΑ") }, // Null name
        { 77, QStringLiteral("ΟΡΜΕΛΙΝΑ") }, // no such activity
    };
    // The shared window is not unloaded between the cases, so the second one also shows that the
    // name left by activity 1 is taken off the caption again.
    for (const auto &c : cases) {
        MDIForm1 &workspace = openWorkspace(1, c.activity);
        EXPECT_EQ(workspace.windowTitle(), c.caption) << c.activity;
        EXPECT_EQ(modGlobal::CurrentActivity, c.activity);
        EXPECT_FALSE(workspace.ResourcesQuery().isEmpty());
    }
}

TEST_F(WorkspaceLayout, SelectingTheActivityLoadsTheWindowWithoutShowingIt)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addResources(1, 2);
    // openWorkspace() would end with show(), so the steps are written out here to look at the
    // window between loading and showing.
    MDIForm1 &workspace = MDIForm1::instance();
    workspace.setSelectedScenario(1);
    workspace.setSelectedActivity(1);
    EXPECT_TRUE(workspace.isLoaded());
    EXPECT_FALSE(workspace.isVisible());
    EXPECT_EQ(workspace.ResourceButtonCount(), 2);
    ASSERT_NE(workspace.TlbMain(), nullptr);
    workspace.show();
    EXPECT_TRUE(workspace.TlbMain()->isVisible());
}

TEST_F(WorkspaceLayout, FrameIsAFixedEightHundredBySixHundredWindowCentredOnTheScreen)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    MDIForm1 &workspace = openWorkspace(1, 1);
    // frameGeometry() takes in the title bar and borders, so 800 x 600 is the outer size and not
    // that of the client area.
    EXPECT_EQ(workspace.frameGeometry().size(), QSize(800, 600));
    EXPECT_EQ(workspace.minimumSize(), workspace.maximumSize());
    EXPECT_FALSE(workspace.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(workspace.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(workspace.windowFlags() & Qt::WindowCloseButtonHint);
    // The whole screen counts, not the part left free by a task bar. On a 1920 x 1080 screen at
    // the origin the window starts at (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(workspace.frameGeometry().left(), screen.left() + (screen.width() - 800) / 2);
    EXPECT_EQ(workspace.frameGeometry().top(), screen.top() + (screen.height() - 600) / 2);
}

TEST_F(WorkspaceLayout, BackgroundIsTheScenarioPictureOfTheLoad)
{
    addActivity(1, QStringLiteral("Α"), { 1, 3, 6 });
    const struct
    {
        int scenario;
        QString picture; // empty: the plain workspace colour
    } cases[] = {
        { 3, QStringLiteral("BGR_3") }, { 1, QStringLiteral("BGR_1") },
        { 6, QString() }, // there is no picture for scenario 6
        { 0, QString() }, // no scenario set
    };
    // The cases without a picture come after two that have one, so a background left over from an
    // earlier load would show up here.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        MDIForm1 &workspace = openWorkspace(c.scenario, 1);
        if (c.picture.isEmpty())
            EXPECT_TRUE(workspace.clientArea()->picture().isNull());
        else
            EXPECT_EQ(workspace.clientArea()->picture().toImage(), ormelina::picture(c.picture).toImage());
        // Leaving for the theme chooser closes it without a question, ready for the next opening.
        workspace.ButtonClick(QStringLiteral("first"));
        // The background is chosen while the window loads, so the next case means nothing unless
        // this one has really unloaded it; hence an assertion that stops the test.
        ASSERT_FALSE(workspace.isLoaded());
    }
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorkspaceLayout, ScenarioSetWhileLoadedWaitsForTheNextLoad)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addActivity(2, QStringLiteral("Β"), { 3 });
    MDIForm1 &workspace = openWorkspace(1, 1);
    // The window is already loaded, so the new scenario does not reach the background.
    // UnloadResources() and LoadResources() then swap the activity's contents without unloading
    // the window itself, which is why the caption changes and the picture stays.
    workspace.setSelectedScenario(3);
    workspace.UnloadResources();
    workspace.setSelectedActivity(2);
    workspace.LoadResources();
    EXPECT_EQ(
        workspace.clientArea()->picture().toImage(), ormelina::picture(QStringLiteral("BGR_1")).toImage());
    EXPECT_EQ(workspace.windowTitle(), QStringLiteral("ΟΡΜΕΛΙΝΑ - Β"));
}

TEST_F(WorkspaceLayout, ButtonsStandSixToARowInTheGrid)
{
    // At 15 twips per pixel a 50 x 47 tile is 750 x 705 twips; the gaps are 100 twips.
    const struct
    {
        int index;
        QPoint pixels;
    } cases[] = {
        { 1, QPoint(7, 7) }, // 100, 100 twips
        { 2, QPoint(63, 7) }, // 950 twips
        { 6, QPoint(290, 7) }, // 4350 twips
        { 7, QPoint(7, 60) }, // second row: 905 twips
        { 13, QPoint(7, 114) }, // 1710 twips
        { 30, QPoint(290, 221) }, // fifth row, last column: 3320 twips
    };
    // Indexes start at 1, with column (index - 1) % 6 and row (index - 1) / 6. Steps are 750 + 100
    // = 850 twips across and 705 + 100 = 805 down, so button 30 has column 5 and row 4: 100 + 5 *
    // 850 = 4350 and 100 + 4 * 805 = 3320 twips. Pixels are rounded to the nearest: 4350 / 15 =
    // 290, 3320 / 15 = 221.3 gives 221, and 100 / 15 = 6.7 gives 7.
    for (const auto &c : cases) {
        const QPoint twips = resourceButtonPositionTwips(c.index, QSize(750, 705));
        EXPECT_EQ(platform::Geometry::twipsToPixels(twips), c.pixels) << c.index;
    }

    addActivity(1, QStringLiteral("Α"), { 1 });
    addResources(1, 7);
    MDIForm1 &workspace = openWorkspace(1, 1);
    ASSERT_EQ(workspace.ResourceButtonCount(), 7);
    EXPECT_EQ(numerals(workspace),
        QStringList({ QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
            QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII") }));
    const auto &buttons = workspace.ResourceButtons();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i]->outerGeometry().top(), 7) << i;
        EXPECT_TRUE(buttons[i]->isVisible());
        EXPECT_EQ(buttons[i]->outerGeometry().size(), QSize(50, 47));
    }
    EXPECT_EQ(buttons[1]->outerGeometry().topLeft(), QPoint(63, 7));
    // The seventh starts the second row at the left.
    EXPECT_EQ(buttons[6]->outerGeometry().topLeft(), QPoint(7, 60));
}

TEST_F(WorkspaceLayout, ThirtyResourcesFillFiveRowsAndTheThirtyFirstGetsNoButton)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    const QList<int> ids = addResources(1, 31);
    MDIForm1 &workspace = openWorkspace(1, 1);
    ASSERT_EQ(workspace.ResourceButtonCount(), 30);
    EXPECT_EQ(resourceIds(workspace), ids.mid(0, 30));
    EXPECT_EQ(workspace.ResourceButtons().first()->numeral(), QStringLiteral("I"));
    EXPECT_EQ(workspace.ResourceButtons().last()->numeral(), QStringLiteral("XXX"));
    EXPECT_EQ(workspace.ResourceButtons().last()->outerGeometry().topLeft(), QPoint(290, 221));
}

TEST_F(WorkspaceLayout, ButtonsFollowThePositionFieldWithNullFirst)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    const auto add = [&](const QVariant &aa) {
        const int id = addResource({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Β") });
        link(1, id, aa);
        return id;
    };
    // The names tell the expected place, not the order of creation. Ids grow as rows are added, so
    // sorting by id would put `third` first and fail.
    const int third = add(30);
    const int first = add(QVariant());
    const int second = add(2);
    // A position of 400 still gives the fourth button: the field sorts the resources and is not a
    // place in the grid.
    const int fourth = add(400);
    MDIForm1 &workspace = openWorkspace(1, 1);
    EXPECT_EQ(resourceIds(workspace), QList<int>({ first, second, third, fourth }));
    EXPECT_EQ(workspace.ResourceButtons().at(1)->numeral(), QStringLiteral("II"));
}

TEST_F(WorkspaceLayout, EachButtonShowsItsOwnRowInTheOrderOfThePositionField)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addActivity(2, QStringLiteral("Β"), { 1 });
    const struct
    {
        QVariant aa;
        wstest::ResourceRow row;
    } rows[] = {
        { 40,
            { kPictorialResource, 3, QStringLiteral("Επιγραφή"), QStringLiteral("Παυσανίας"),
                QStringLiteral("e.png") } },
        { QVariant(), { kWrittenResource, QVariant(), QVariant(), QStringLiteral("Θουκυδίδης") } },
        { 7, { kMixedResource, 5, QStringLiteral("Κούρος"), QVariant(), QStringLiteral("k.png") } },
        { 12, { kMapResource, QVariant(), QStringLiteral("Χάρτης"), QVariant(), QStringLiteral("m.png") } },
        { 9,
            { kWrittenResource, QVariant(), QStringLiteral("Στήλη"), QStringLiteral("Ηρόδοτος"),
                QStringLiteral("s.png") } },
        { 2, { kPictorialResource, QVariant(), QVariant(), QVariant(), QVariant() } }, // no kind
    };
    QList<int> ids;
    for (const auto &r : rows) {
        ids << addResource(r.row);
        link(1, ids.last(), r.aa);
    }
    // Another activity holds the last resource first and the first one last: only activity 1's
    // positions count.
    link(2, ids.last(), 1);
    link(2, ids.first(), 99);

    MDIForm1 &workspace = openWorkspace(1, 1);
    // Indexes into rows, sorted by position: Null, 2, 7, 9, 12, 40. The comparison has to be
    // numeric, since as text 12 would come before 2.
    const QList<int> order = { 1, 5, 2, 4, 3, 0 };
    ASSERT_EQ(workspace.ResourceButtonCount(), int(order.size()));
    for (int i = 0; i < int(order.size()); ++i) {
        const frmSmallButton *button = workspace.ResourceButtons().at(i);
        const wstest::ResourceRow &written = rows[order[i]].row;
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(button->ResourceID(), ids[order[i]]);
        EXPECT_EQ(button->numeral(), RomanNumeral(i + 1));
        // The expectation comes from what the test wrote, not from the button. toString() turns a
        // Null column into an empty string, so that is what Book(), Caption() and PicturePath()
        // must return for Null.
        ResourceButtonRow expected;
        expected.resTypeId = written.type;
        expected.book = written.book.toString();
        expected.caption = written.caption.toString();
        expected.picturePath = written.picturePath.toString();
        // toInt() on Null would give 0, so the kind is left unset to keep a missing kind apart
        // from a number.
        if (!written.kind.isNull())
            expected.kind = written.kind.toInt();
        // forRow() supplies the expected bitmap and tooltip, so the loop shows that the buttons
        // agree with it; the bitmap names spelled out after the loop pin four of its choices
        // independently.
        const ResourceButtonLook look = ResourceButtonLook::forRow(expected);
        EXPECT_EQ(button->Book(), expected.book);
        EXPECT_EQ(button->Caption(), expected.caption);
        EXPECT_EQ(button->PicturePath(), expected.picturePath);
        EXPECT_EQ(button->NormalBitmap(), look.bitmapSet);
        EXPECT_EQ(button->shownBitmap(), look.bitmapSet);
        EXPECT_EQ(button->toolTipText(), look.toolTip);
    }
    EXPECT_EQ(workspace.ResourceButtons().at(0)->NormalBitmap(), QStringLiteral("KEIMENO"));
    EXPECT_EQ(workspace.ResourceButtons().at(1)->NormalBitmap(), QString()) << "a picture of no kind";
    EXPECT_EQ(workspace.ResourceButtons().at(2)->NormalBitmap(), QStringLiteral("AGALMA"));
    EXPECT_EQ(workspace.ResourceButtons().at(5)->NormalBitmap(), QStringLiteral("EPIGRAFI"));
}

TEST_F(WorkspaceLayout, OnlyTheActivitysOwnResourcesGetButtons)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addActivity(2, QStringLiteral("Β"), { 1 });
    const QList<int> mine = addResources(1, 2);
    // These links use positions 1 to 3, overlapping with positions 1 and 2 of activity 1, so it
    // takes the activity number to tell the two sets apart.
    addResources(2, 3);
    EXPECT_EQ(resourceIds(openWorkspace(1, 1)), mine);
}

TEST_F(WorkspaceLayout, WorksheetOfTheActivityDocksBesideTheButtons)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addActivity(36, QStringLiteral("Πέρα από τις εργασίες"), { 1 });
    addResources(36, 1);
    wstest::FakeWindow worksheet1(QStringLiteral("frmErgasia1"));
    wstest::FakeWindow worksheet36(QStringLiteral("frmErgasia36"));
    MDIForm1::setWorksheet(1, [&] { return &worksheet1; });
    MDIForm1::setWorksheet(36, [&] { return &worksheet36; });

    // No resources: no buttons, and the worksheet all the same, as a child of the workspace.
    MDIForm1 &workspace = openWorkspace(1, 1);
    EXPECT_EQ(workspace.ResourceButtonCount(), 0);
    EXPECT_TRUE(worksheet1.isVisible());
    EXPECT_EQ(worksheet1.mdiArea(), workspace.clientArea());
    EXPECT_EQ(workspace.FormErgasia(), &worksheet1);
    // Loading shows it twice in a row; the second only brings it forward.
    EXPECT_EQ(worksheet1.loads, 1);

    // An activity outside 1..35 has no worksheet, even when something claims to be one.
    workspace.UnloadResources();
    workspace.setSelectedActivity(36);
    workspace.LoadResources();
    // A window is registered for 36 and stays unloaded all the same, so the range decides and not
    // the registration.
    EXPECT_FALSE(worksheet36.isLoaded());
    EXPECT_FALSE(worksheet1.isLoaded());
    EXPECT_EQ(workspace.ResourceButtonCount(), 1);
}

TEST_F(WorkspaceLayout, ClientAreaSizeIsReadInTwips)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    MDIForm1 &workspace = openWorkspace(1, 1);
    const QWidget *viewport = workspace.clientArea()->viewport();
    EXPECT_GT(viewport->width(), 0);
    // The fixture fixes 15 twips per pixel, so the factor does not depend on the screen. A
    // viewport 780 pixels wide gives 11700 twips.
    EXPECT_DOUBLE_EQ(workspace.ScaleWidth(), viewport->width() * 15.0);
    EXPECT_DOUBLE_EQ(workspace.ScaleHeight(), viewport->height() * 15.0);
}

TEST_F(WorkspaceLayout, UnregisteredToolbarEndsTheProgramWithTheReason)
{
    addActivity(1, QStringLiteral("Α"), { 1 });
    addResources(1, 3);
    wstest::FakeWindow worksheet(QStringLiteral("frmErgasia1"));
    MDIForm1::setWorksheet(1, [&] { return &worksheet; });
    // Created after SetUp() has registered the toolbar library and before the window loads, so the
    // load looks into a registry without it. Its destructor puts the test's own registry back at
    // the end of the scope.
    wstest::ScopedEmptyRegistry noLibrary;

    MDIForm1 &workspace = MDIForm1::instance();
    workspace.setSelectedScenario(1);
    workspace.setSelectedActivity(1);

    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &box = MessageService::shown().front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("0x80040154\n"))) << qPrintable(box.text);
    EXPECT_TRUE(box.text.contains(QStringLiteral("δεν είναι καταχωρημένη"))) << qPrintable(box.text);
    EXPECT_EQ(box.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Ορμελίνα"));
    // The fixture's interceptor counts the request to end the program, so the test process runs on
    // and can look at what the window was left with.
    EXPECT_EQ(ends.calls(), 1);
    // Nothing of the activity was made.
    EXPECT_EQ(workspace.ResourceButtonCount(), 0);
    EXPECT_EQ(workspace.TlbMain(), nullptr);
    // A worksheet is registered for activity 1, so its staying unloaded shows that the load
    // stopped before reaching it.
    EXPECT_FALSE(worksheet.isLoaded());
}

} // namespace
