#pragma once

#include "platform/database/db_error.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Database;
}

namespace presentation {

// One row of a picker list: its text, the id it stands for and its tick.
struct PickerRow
{
    QString text; // Null reads as empty
    qint32 id = 0;
    bool ticked = false;
};

// Where the pickers' rows come from: the themes, the scenarios of a theme (every scenario for 0 or
// less) and the activities of a scenario (every activity for 0 or less), each in the order the
// database gives them. A list that cannot be read gives nullopt and the reason.
class PickerSource
{
public:
    explicit PickerSource(platform::Database *database);

    std::optional<QList<PickerRow>> themes(platform::DbError *error = nullptr) const;
    std::optional<QList<PickerRow>> scenarios(qint32 themeId, platform::DbError *error = nullptr) const;
    std::optional<QList<PickerRow>> activities(qint32 scenarioId, platform::DbError *error = nullptr) const;

private:
    std::optional<QList<PickerRow>> read(const QString &sql, const QVariantList &parameters,
        const QString &textField, const QString &idField, platform::DbError *error) const;

    platform::Database *m_database;
};

// The three single-choice lists of the first window (themes, scenarios of the chosen theme,
// activities of the chosen scenario) and the rules by which the user's ticks and clicks choose.
// Rows are numbered from 1; a list has at most one selected (highlighted) row, 0 for none. Only the
// user's actions run rules; what the rules tick or untick raises nothing.
class PickerRules
{
public:
    enum class List { Themes, Scenarios, Activities };

    struct ListState
    {
        QList<PickerRow> rows;
        int selected = 0;
        // Goes up each time the rows are replaced, so a view knows when to rebuild them.
        int revision = 0;
    };

    // What Go opens: the scenario and the activity.
    struct Choice
    {
        qint32 scenarioId = 0;
        qint32 activityId = 0;
    };

    explicit PickerRules(PickerSource source);

    // The start of each showing: the themes listed with the first one selected, nothing chosen or
    // ticked, the other lists empty, Go disabled. A theme table that cannot be read is returned.
    std::optional<platform::DbError> load();

    // The user changed the tick of a row (its new state is given); the user clicked in a list, the
    // clicked row (0 for none) becoming the selected row.
    void tickChanged(List list, int row, bool ticked);
    void clicked(List list, int row);
    // The user moved the selection without a click (the keyboard): no rule runs.
    void select(List list, int row);

    // Go: the chosen scenario and the activity to show; nullopt while Go has nothing to open.
    std::optional<Choice> go() const;

    const ListState &list(List list) const;
    int chosenThemeRow() const { return m_chosenThemeRow; }
    int chosenScenarioRow() const { return m_chosenScenarioRow; }
    int chosenActivityRow() const { return m_chosenActivityRow; }
    qint32 activityToShow() const { return m_activityToShow; }
    bool goEnabled() const { return m_goEnabled; }
    // True once after a rule listed activities: the activity list is to take the keyboard focus.
    bool takeActivityFocus();

private:
    ListState &state(List list);
    static bool validRow(const ListState &list, int row);
    void setTick(List list, int row, bool ticked);
    void emptyList(List list);
    void fillScenarios(qint32 themeId);
    qint32 fillActivities(qint32 scenarioId);
    void chooseTheme(int row);
    void chooseScenario();
    void chooseActivity();

    PickerSource m_source;
    ListState m_themes;
    ListState m_scenarios;
    ListState m_activities;
    int m_chosenThemeRow = -1;
    int m_chosenScenarioRow = -1;
    int m_chosenActivityRow = -1;
    qint32 m_activityToShow = 0;
    bool m_goEnabled = false;
    bool m_activityFocus = false;
};

} // namespace presentation
