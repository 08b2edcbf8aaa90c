// The worksheet engine without widgets: docking, the title toggle, the tab panels and their
// heights, the changed flag and the close question.

#include "platform/ui/message_service.h"
#include "viewer/worksheets/worksheet_engine.h"

#include <gtest/gtest.h>

using namespace worksheets;
using platform::MessageService;

namespace {

// The frame (title bar and borders) of the window, in twips; the heights do not depend on it.
constexpr int kFrame = 405;

WorksheetDefinition tabbed(int collapsed, std::vector<int> panelHeights, int loadHeight = 0)
{
    WorksheetDefinition d;
    d.number = 40;
    d.shape = WorksheetShape::Tabbed;
    d.width = 6885;
    d.collapsedHeight = collapsed;
    d.loadHeight = loadHeight;
    for (int height : panelHeights) {
        WorksheetPanel panel;
        panel.width = 6700;
        panel.height = height;
        d.panels.push_back(panel);
    }
    return d;
}

WorksheetDefinition singlePanel(int collapsed, int expanded)
{
    WorksheetDefinition d;
    d.number = 41;
    d.shape = WorksheetShape::SinglePanel;
    d.width = 4860;
    d.collapsedHeight = collapsed;
    d.expandedHeight = expanded;
    WorksheetPanel panel;
    panel.left = 45;
    panel.top = 510;
    panel.height = expanded - 900;
    d.panels.push_back(panel);
    return d;
}

TEST(WorksheetEngine, DocksAtTheTopRightOfTheClientArea)
{
    WorksheetEngine engine(tabbed(1815, { 2000 }));
    engine.load(11880);
    EXPECT_EQ(engine.left(), 4995);
    EXPECT_EQ(engine.top(), 0);
    EXPECT_EQ(engine.width(), 6885);
    EXPECT_EQ(engine.height(), 1815);
    EXPECT_EQ(engine.currentPanel(), -1);
    EXPECT_FALSE(engine.textChanged());
    EXPECT_EQ(engine.panelLeft(0), kPanelHiddenLeft);
    EXPECT_TRUE(engine.panelEnabled(0));
    EXPECT_EQ(engine.tabColour(0), WorksheetLabelColour::Black);
}

TEST(WorksheetEngine, TabOpensSwitchesAndCollapses)
{
    WorksheetEngine engine(tabbed(1815, { 3000, 2000, 4860 }));
    engine.load(12000);

    // Panel 2 from the collapsed window: collapsed + panel + 30.
    EXPECT_EQ(engine.clickTab(2, kFrame), 2);
    EXPECT_EQ(engine.height(), 6705);
    EXPECT_EQ(engine.width(), 6885);
    EXPECT_EQ(engine.panelLeft(2), kPanelShownLeft);
    const int top = engine.panelTop(2);
    EXPECT_EQ(top, 1815 - kFrame); // where the collapsed window's client area ends
    EXPECT_EQ(engine.tabColour(2), WorksheetLabelColour::Blue);
    EXPECT_FALSE(engine.panelEnabled(0));
    EXPECT_FALSE(engine.panelEnabled(1));
    EXPECT_TRUE(engine.panelEnabled(2));

    // Straight to panel 0: panel 2 goes out of sight, its tab black; panel 0 at the same top.
    EXPECT_EQ(engine.clickTab(0, kFrame), 0);
    EXPECT_EQ(engine.height(), 1815 + 3000 + 30);
    EXPECT_EQ(engine.panelLeft(2), kPanelHiddenLeft);
    EXPECT_EQ(engine.tabColour(2), WorksheetLabelColour::Black);
    EXPECT_EQ(engine.panelTop(0), top);
    EXPECT_EQ(engine.tabColour(0), WorksheetLabelColour::Blue);

    // The open panel's own tab collapses; that panel stays enabled though out of sight.
    EXPECT_EQ(engine.clickTab(0, kFrame), -1);
    EXPECT_EQ(engine.height(), 1815);
    EXPECT_EQ(engine.currentPanel(), -1);
    EXPECT_EQ(engine.panelLeft(0), kPanelHiddenLeft);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine.tabColour(i), WorksheetLabelColour::Black) << i;
    EXPECT_TRUE(engine.panelEnabled(0));
    EXPECT_FALSE(engine.panelEnabled(1));
}

// A load height above the collapsed height: the first panel opened from it and every panel after
// are placed from the collapsed height, and a collapse gives the collapsed height.
TEST(WorksheetEngine, LoadHeightAboveTheCollapsedHeight)
{
    WorksheetEngine engine(tabbed(1425, { 4020, 5415 }, 1575));
    engine.load(10000);
    EXPECT_EQ(engine.height(), 1575);
    engine.clickTab(1, kFrame);
    EXPECT_EQ(engine.height(), 6870);
    EXPECT_EQ(engine.panelTop(1), 1425 - kFrame);
    engine.clickTab(1, kFrame);
    EXPECT_EQ(engine.height(), 1425);
    engine.clickTab(0, kFrame);
    EXPECT_EQ(engine.height(), 5475);
    EXPECT_EQ(engine.panelTop(0), 1425 - kFrame);
}

// Every tabbed record: each panel gives its listed height whether opened from the collapsed
// window or straight from any other panel.
TEST(WorksheetEngine, EveryRecordOpensEachPanelAtItsListedHeight)
{
    const WorksheetCatalogue &catalogue = WorksheetCatalogue::standard();
    for (int number : catalogue.numbers()) {
        const WorksheetDefinition &d = *catalogue.find(number);
        if (d.shape != WorksheetShape::Tabbed)
            continue;
        WorksheetEngine engine(d);
        const int count = int(d.panels.size());
        for (int from = -1; from < count; ++from) {
            for (int to = 0; to < count; ++to) {
                if (to == from)
                    continue;
                engine.load(12000);
                if (from >= 0)
                    engine.clickTab(from, kFrame);
                engine.clickTab(to, kFrame);
                EXPECT_EQ(engine.height(), d.panels[size_t(to)].openHeight)
                    << d.windowName().toStdString() << " " << from << " -> " << to;
                EXPECT_EQ(engine.width(), d.width);
            }
        }
        engine.clickTab(engine.currentPanel(), kFrame);
        EXPECT_EQ(engine.height(), d.collapsedHeight) << number;
    }
}

TEST(WorksheetEngine, TitleTogglesByTheExactHeight)
{
    WorksheetEngine engine(singlePanel(795, 6105));
    engine.load(9000);
    EXPECT_EQ(engine.height(), 795);
    EXPECT_EQ(engine.titleColour(), WorksheetLabelColour::Layout);
    engine.clickTitle();
    EXPECT_EQ(engine.height(), 6105);
    EXPECT_EQ(engine.titleColour(), WorksheetLabelColour::Blue);
    engine.clickTitle();
    EXPECT_EQ(engine.height(), 795);
    EXPECT_EQ(engine.titleColour(), WorksheetLabelColour::Black);
    for (int i = 0; i < 5; ++i)
        engine.clickTitle();
    EXPECT_EQ(engine.height(), 6105);
    // The panel keeps its place; only the height changes.
    EXPECT_EQ(engine.panelLeft(0), 45);
    EXPECT_EQ(engine.panelTop(0), 510);
    EXPECT_EQ(engine.width(), 4860);
}

TEST(WorksheetEngine, FocusBoxIsTheLowestUnlockedBox)
{
    WorksheetPanel panel;
    EXPECT_EQ(WorksheetEngine::focusBoxOf(panel), -1);
    panel.boxes
        = { { .index = 5 }, { .index = 1, .locked = true }, { .index = 0, .locked = true }, { .index = 3 } };
    EXPECT_EQ(WorksheetEngine::focusBoxOf(panel), 3);
    panel.boxes = { { .index = 0, .locked = true } };
    EXPECT_EQ(WorksheetEngine::focusBoxOf(panel), -1);
}

TEST(WorksheetEngine, CloseQuestion)
{
    platform::ScopedMessageRecorder recorder;
    WorksheetEngine engine(tabbed(1000, { 1000 }));
    engine.load(5000);
    // Nothing changed: no question.
    EXPECT_EQ(engine.closeQuestion(), WorksheetCloseDecision::Close);
    EXPECT_TRUE(MessageService::shown().empty());

    engine.boxChanged();
    const struct
    {
        platform::MessageAnswer answer;
        WorksheetCloseDecision decision;
    } cases[] = {
        { platform::MessageAnswer::Yes, WorksheetCloseDecision::KeepAndExport },
        { platform::MessageAnswer::No, WorksheetCloseDecision::Close },
    };
    for (const auto &c : cases) {
        MessageService::clearShown();
        MessageService::scriptAnswers({ c.answer });
        EXPECT_EQ(engine.closeQuestion(), c.decision);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        EXPECT_EQ(box.text, QStringLiteral("Θέλετε να αποθηκεύσετε την εργασία σας;"));
        EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(box.icon, platform::MessageIcon::Question);
        EXPECT_EQ(box.title, QStringLiteral("Εργασία"));
        EXPECT_EQ(box.defaultButton, 1);
        EXPECT_TRUE(engine.textChanged()); // asking changes nothing
    }
}

} // namespace
