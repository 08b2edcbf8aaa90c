// The first window's single-choice lists: the rules by which ticks and clicks choose a theme, a
// scenario and an activity, and what Go opens.

#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/picker_rules.h"
#include "tests/presentation_viewer/presentation_support.h"

namespace prtest {
namespace {

using presentation::PickerRules;
using List = PickerRules::List;

// The rules for choosing a theme, a scenario and an activity are exercised here without a window,
// by calling what a click, a tick or a keyboard highlight would call. Choices flow downwards: a
// theme fills the scenarios, a scenario fills the activities, and go answers with the pair to open
// once both are settled. Being selected, being ticked and being chosen are three separate states,
// and most tests pin down where they part. Each test loads its own rules from the small database
// built in SetUp, with rows numbered from 1.
class PickerRulesTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // Two themes; Corinth has two scenarios, the second without activities; Athens one.
        addTheme(1, QStringLiteral("Κόρινθος"));
        addTheme(2, QStringLiteral("Αθήνα"));
        addScenario(11, 1, QStringLiteral("Η πόλη"));
        // The second number is the theme, so 11 and 12 belong to Corinth and 21 to Athens.
        // Scenario 12 gets no activities, for the case where Go has nothing to open.
        addScenario(12, 1, QStringLiteral("Οι αποικίες"));
        addScenario(21, 2, QStringLiteral("Ο Σόλων"));
        addActivity(101, QStringLiteral("Ο δίολκος"), { 11 });
        addActivity(102, QStringLiteral("Τα νομίσματα"), { 11 });
        addActivity(103, QStringLiteral("Ο Κύψελος"), { 11 });
        // The last argument lists the scenarios that show the activity. Athens has an activity of
        // its own, so a pair left over from Corinth can be told from a new one.
        addActivity(201, QStringLiteral("Η σεισάχθεια"), { 21 });
    }

    // Rows that a test adds or deletes must be in place before this is called, because the rules
    // read the themes here. A load that succeeded returns something that tests false.
    PickerRules loaded()
    {
        PickerRules rules(presentation::PickerSource(presentation::modGlobal::ContentDatabase.get()));
        EXPECT_FALSE(rules.load());
        return rules;
    }

    // A list as "text" with "✓" for a tick and "<" for the selected row.
    static QStringList shown(const PickerRules &rules, List list)
    {
        QStringList rows;
        const PickerRules::ListState &state = rules.list(list);
        // The selected row counts from 1 while the loop counts from 0, hence the i + 1. A first
        // row both ticked and selected reads "Κόρινθος✓<".
        for (int i = 0; i < state.rows.size(); ++i)
            rows << state.rows[i].text + (state.rows[i].ticked ? QStringLiteral("✓") : QString())
                    + (state.selected == i + 1 ? QStringLiteral("<") : QString());
        return rows;
    }
};

TEST_F(PickerRulesTest, LoadListsTheThemesWithTheFirstSelectedAndNothingChosen)
{
    const PickerRules rules = loaded();
    EXPECT_EQ(
        shown(rules, List::Themes), (QStringList { QStringLiteral("Κόρινθος<"), QStringLiteral("Αθήνα") }));
    EXPECT_TRUE(shown(rules, List::Scenarios).isEmpty());
    EXPECT_TRUE(shown(rules, List::Activities).isEmpty());
    // The highlight on the first theme is no choice: the chosen row is -1 and the scenarios stay
    // empty until a click or tick.
    EXPECT_EQ(rules.chosenThemeRow(), -1);
    EXPECT_FALSE(rules.goEnabled());
    EXPECT_FALSE(rules.go());
}

TEST_F(PickerRulesTest, ClickingTheSelectedFirstThemeChoosesIt)
{
    PickerRules rules = loaded();
    // The row is already selected, so the selection does not change; the click itself has to make
    // the choice.
    rules.clicked(List::Themes, 1);
    EXPECT_EQ(
        shown(rules, List::Themes), (QStringList { QStringLiteral("Κόρινθος✓<"), QStringLiteral("Αθήνα") }));
    EXPECT_EQ(shown(rules, List::Scenarios),
        (QStringList { QStringLiteral("Η πόλη"), QStringLiteral("Οι αποικίες") }));
    EXPECT_TRUE(shown(rules, List::Activities).isEmpty());
    EXPECT_FALSE(rules.goEnabled());
}

TEST_F(PickerRulesTest, ClickingAnotherThemesTextActsAsTickingIt)
{
    for (const bool byTick : { false, true }) {
        SCOPED_TRACE(byTick ? "tick" : "click");
        PickerRules rules = loaded();
        // Corinth and its first scenario are chosen beforehand, so that the switch has a tick to
        // remove and activities to empty.
        rules.clicked(List::Themes, 1);
        rules.clicked(List::Scenarios, 1);
        if (byTick)
            rules.tickChanged(List::Themes, 2, true);
        else
            rules.clicked(List::Themes, 2);
        EXPECT_EQ(shown(rules, List::Themes),
            (QStringList { QStringLiteral("Κόρινθος"), QStringLiteral("Αθήνα✓<") }));
        EXPECT_EQ(shown(rules, List::Scenarios), QStringList { QStringLiteral("Ο Σόλων") });
        EXPECT_TRUE(shown(rules, List::Activities).isEmpty());
        EXPECT_EQ(rules.chosenThemeRow(), 2);
    }
}

TEST_F(PickerRulesTest, ChoosingAScenarioListsItsActivitiesAndGoOpensTheFirst)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.tickChanged(List::Scenarios, 1, true);
    EXPECT_EQ(shown(rules, List::Scenarios),
        (QStringList { QStringLiteral("Η πόλη✓<"), QStringLiteral("Οι αποικίες") }));
    EXPECT_EQ(shown(rules, List::Activities),
        (QStringList {
            QStringLiteral("Ο δίολκος<"), QStringLiteral("Τα νομίσματα"), QStringLiteral("Ο Κύψελος") }));
    // Asking for the focus also uses it up: the first call says true, the second false, so one
    // choice moves the focus once.
    EXPECT_TRUE(rules.takeActivityFocus());
    EXPECT_FALSE(rules.takeActivityFocus());
    ASSERT_TRUE(rules.go());
    EXPECT_EQ(rules.go()->scenarioId, 11);
    EXPECT_EQ(rules.go()->activityId, 101);
}

TEST_F(PickerRulesTest, RemovingTheChosenScenariosTickPutsItBackWithoutRefilling)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    // The revision tells one filling of a list from the next. Equal numbers before and after prove
    // that the rows were left alone, which comparing their text could not show.
    const int revision = rules.list(List::Activities).revision;
    // A chosen scenario cannot be unticked: the tick comes back, and activity 101 stays on show.
    rules.tickChanged(List::Scenarios, 1, false);
    EXPECT_EQ(shown(rules, List::Scenarios),
        (QStringList { QStringLiteral("Η πόλη✓<"), QStringLiteral("Οι αποικίες") }));
    EXPECT_EQ(rules.list(List::Activities).revision, revision);
    EXPECT_EQ(rules.activityToShow(), 101);
}

TEST_F(PickerRulesTest, RemovingTheChosenThemesTickLeavesItChosen)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    const int revision = rules.list(List::Scenarios).revision;
    // Themes differ from scenarios here: the tick does stay off, yet row 1 remains the chosen one.
    rules.tickChanged(List::Themes, 1, false);
    EXPECT_EQ(
        shown(rules, List::Themes), (QStringList { QStringLiteral("Κόρινθος<"), QStringLiteral("Αθήνα") }));
    EXPECT_EQ(rules.chosenThemeRow(), 1);
    rules.tickChanged(List::Themes, 1, true);
    EXPECT_EQ(shown(rules, List::Themes).first(), QStringLiteral("Κόρινθος✓<"));
    // Ticking the theme again only restores its mark, since it was still chosen; the scenarios are
    // not filled a second time.
    EXPECT_EQ(rules.list(List::Scenarios).revision, revision);
}

TEST_F(PickerRulesTest, AScenarioWithoutActivitiesLeavesGoDisabled)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    rules.clicked(List::Scenarios, 2);
    EXPECT_TRUE(shown(rules, List::Activities).isEmpty());
    // Activity 101 was on show from the first scenario. Choosing one without activities resets it
    // to 0, so Go cannot open the earlier activity under the new scenario.
    EXPECT_EQ(rules.activityToShow(), 0);
    EXPECT_FALSE(rules.goEnabled());
    EXPECT_FALSE(rules.go());
}

TEST_F(PickerRulesTest, AnotherThemeKeepsTheActivityButGoWaitsForAScenarioOfIt)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    rules.clicked(List::Themes, 2);
    EXPECT_TRUE(shown(rules, List::Activities).isEmpty());
    // The activity list is empty but 101 is still the one to show, so an activity number alone
    // must not enable Go.
    EXPECT_EQ(rules.activityToShow(), 101);
    EXPECT_FALSE(rules.goEnabled());
    EXPECT_FALSE(rules.go());
    // A row of the new theme highlighted by the keyboard is no choice either.
    rules.select(List::Scenarios, 1);
    // Highlighting a scenario fills in no choice, and go would otherwise pair it with activity 101
    // of the former theme.
    EXPECT_FALSE(rules.go());
    rules.clicked(List::Scenarios, 1);
    // The click chooses scenario 21 and its first activity replaces 101, so both halves of the
    // answer now belong to Athens.
    ASSERT_TRUE(rules.go());
    EXPECT_EQ(rules.go()->scenarioId, 21);
    EXPECT_EQ(rules.go()->activityId, 201);
}

TEST_F(PickerRulesTest, GoTakesTheChosenScenarioWhateverRowIsHighlighted)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    // select moves only the highlight, to row 2, while scenario 11 in row 1 stays chosen and is
    // what go returns.
    rules.select(List::Scenarios, 2);
    ASSERT_TRUE(rules.go());
    EXPECT_EQ(rules.go()->scenarioId, 11);
}

TEST_F(PickerRulesTest, TwoScenariosOfOneNameKeepTheSelectionWhereItWas)
{
    // This gives Corinth a third scenario named like its first, with activity 104 to tell which of
    // the two was taken.
    addScenario(13, 1, QStringLiteral("Η πόλη"));
    addActivity(104, QStringLiteral("Ο λιμένας"), { 13 });
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.select(List::Scenarios, 1);
    // The user ticks the box of the third row, named as the selected first one.
    rules.tickChanged(List::Scenarios, 3, true);
    EXPECT_EQ(shown(rules, List::Scenarios),
        (QStringList {
            QStringLiteral("Η πόλη✓<"), QStringLiteral("Οι αποικίες"), QStringLiteral("Η πόλη✓") }));
    // The choice lands on the first row of that name although row 3 was ticked, so activity 101 is
    // shown and not 104. Row 3 keeps the tick the user gave it.
    EXPECT_EQ(rules.chosenScenarioRow(), 1);
    EXPECT_EQ(rules.activityToShow(), 101);
}

TEST_F(PickerRulesTest, ClickingAnActivitysTextAfterTickingAnotherLeavesNoTick)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    rules.tickChanged(List::Activities, 2, true);
    EXPECT_EQ(shown(rules, List::Activities),
        (QStringList {
            QStringLiteral("Ο δίολκος"), QStringLiteral("Τα νομίσματα✓<"), QStringLiteral("Ο Κύψελος") }));
    EXPECT_EQ(rules.activityToShow(), 102);
    // A click on an activity's text selects it without ticking it, and clears the tick on row 2.
    // The activity to show follows the selection, from 102 to 103, so Go stays enabled with no
    // tick in the list.
    rules.clicked(List::Activities, 3);
    EXPECT_EQ(shown(rules, List::Activities),
        (QStringList {
            QStringLiteral("Ο δίολκος"), QStringLiteral("Τα νομίσματα"), QStringLiteral("Ο Κύψελος<") }));
    EXPECT_EQ(rules.activityToShow(), 103);
    EXPECT_TRUE(rules.goEnabled());
}

TEST_F(PickerRulesTest, RemovingTheSelectedActivitysTickPutsItBack)
{
    PickerRules rules = loaded();
    rules.clicked(List::Themes, 1);
    rules.clicked(List::Scenarios, 1);
    rules.tickChanged(List::Activities, 1, true);
    // An activity behaves like a scenario here: the tick of the selected row returns when it is
    // removed.
    rules.tickChanged(List::Activities, 1, false);
    EXPECT_EQ(shown(rules, List::Activities).first(), QStringLiteral("Ο δίολκος✓<"));
    EXPECT_EQ(rules.activityToShow(), 101);
}

TEST_F(PickerRulesTest, AnEmptyThemeTableLeavesOnlyExit)
{
    // Rows that point at others go first, so no step leaves a scenario or a relation referring to
    // something already deleted.
    exec(QStringLiteral("DELETE FROM RelScenarioActivity"));
    exec(QStringLiteral("DELETE FROM Scenarios"));
    exec(QStringLiteral("DELETE FROM Themes"));
    PickerRules rules = loaded();
    // Row 0 stands for no row, as in a click on an empty list, and must be accepted without
    // choosing anything.
    rules.clicked(List::Themes, 0);
    rules.clicked(List::Scenarios, 0);
    rules.clicked(List::Activities, 0);
    EXPECT_TRUE(shown(rules, List::Themes).isEmpty());
    EXPECT_TRUE(shown(rules, List::Scenarios).isEmpty());
    EXPECT_FALSE(rules.goEnabled());
}

TEST_F(PickerRulesTest, NullNamesShowAsEmptyRows)
{
    addTheme(3, QVariant());
    const PickerRules rules = loaded();
    // The null name becomes an empty string, and the row is still listed. The comparison also
    // shows that it carries neither a tick nor the selection mark.
    EXPECT_EQ(shown(rules, List::Themes).last(), QString());
}

} // namespace
} // namespace prtest
