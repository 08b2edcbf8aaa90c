/*
 * Holds the rules behind three dependent pick lists, in which a theme offers scenarios and a
 * scenario offers activities. PickerSource reads the rows from the database; PickerRules keeps
 * them with their ticks, the highlighted row and the chosen row of each list. User actions come in
 * through clicked and tickChanged, which refill the lists below the changed one and decide whether
 * Go is enabled; go then returns the chosen pair. Rows are counted from 1, with 0 for no highlight
 * and -1 for no choice. load has to run first, since it fills the themes.
 */
#include "presentation_viewer/picker_rules.h"

#include "platform/database/database.h"

namespace presentation {

// The database is neither owned nor deleted here and must stay open as long as reads are made. A
// null pointer is accepted: each read then fails with ObjectClosed.
PickerSource::PickerSource(platform::Database *database)
    : m_database(database)
{
}

// An empty optional means the read failed; an empty list means the query ran and found no rows.
// Callers that do not need the reason may leave error null.
std::optional<QList<PickerRow>> PickerSource::read(const QString &sql, const QVariantList &parameters,
    const QString &textField, const QString &idField, platform::DbError *error) const
{
    platform::DbError failure;
    if (!m_database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    std::optional<platform::Recordset> rows
        = m_database->openRecordset(sql, parameters, platform::RecordsetType::Snapshot, &failure);
    if (!rows) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QList<PickerRow> list;
    for (; !rows->eof(); rows->moveNext()) {
        const QVariant text = rows->value(textField);
        // A null text becomes an empty string, and an id that is null or not a number becomes 0.
        // An activity with id 0 cannot be opened, because 0 stands for none in m_activityToShow.
        list.append({ text.isNull() ? QString() : text.toString(), rows->value(idField).toInt(), false });
    }
    return list;
}

std::optional<QList<PickerRow>> PickerSource::themes(platform::DbError *error) const
{
    return read(QStringLiteral("SELECT ThemeID, Theme FROM Themes"), {}, QStringLiteral("Theme"),
        QStringLiteral("ThemeID"), error);
}

std::optional<QList<PickerRow>> PickerSource::scenarios(qint32 themeId, platform::DbError *error) const
{
    // Zero or a negative id means no filter, so the scenarios of all themes are listed.
    if (themeId <= 0)
        return read(QStringLiteral("SELECT ScenarioID, Scenario FROM Scenarios"), {},
            QStringLiteral("Scenario"), QStringLiteral("ScenarioID"), error);
    return read(QStringLiteral("SELECT ScenarioID, Scenario FROM Scenarios WHERE ThemeID = ?"), { themeId },
        QStringLiteral("Scenario"), QStringLiteral("ScenarioID"), error);
}

std::optional<QList<PickerRow>> PickerSource::activities(qint32 scenarioId, platform::DbError *error) const
{
    if (scenarioId <= 0)
        return read(QStringLiteral("SELECT ActivityID, Activity FROM Activities"), {},
            QStringLiteral("Activity"), QStringLiteral("ActivityID"), error);
    // The fields are read by name, so their order in the SELECT is free. The link table lets one
    // activity belong to several scenarios and appear under each.
    return read(
        QStringLiteral("SELECT Activities.Activity, Activities.ActivityID "
                       "FROM (Scenarios INNER JOIN RelScenarioActivity "
                       "ON Scenarios.ScenarioID = RelScenarioActivity.ScenarioID) "
                       "INNER JOIN Activities ON RelScenarioActivity.ActivityID = Activities.ActivityID "
                       "WHERE Scenarios.ScenarioID = ?"),
        { scenarioId }, QStringLiteral("Activity"), QStringLiteral("ActivityID"), error);
}

PickerRules::PickerRules(PickerSource source)
    : m_source(std::move(source))
{
}

// Sets everything back to the start before reading, so a failed read leaves three empty lists and
// Go disabled. On success the first theme is highlighted but neither ticked nor chosen, so the
// scenarios stay empty until the user acts.
std::optional<platform::DbError> PickerRules::load()
{
    m_chosenThemeRow = -1;
    m_chosenScenarioRow = -1;
    m_chosenActivityRow = -1;
    m_activityToShow = 0;
    m_goEnabled = false;
    m_activityFocus = false;
    emptyList(List::Themes);
    emptyList(List::Scenarios);
    emptyList(List::Activities);

    platform::DbError error;
    const std::optional<QList<PickerRow>> themes = m_source.themes(&error);
    if (!themes)
        return error;
    m_themes.rows = *themes;
    if (!m_themes.rows.isEmpty())
        m_themes.selected = 1;
    return std::nullopt;
}

PickerRules::ListState &PickerRules::state(List list)
{
    switch (list) {
    case List::Themes:
        return m_themes;
    case List::Scenarios:
        return m_scenarios;
    case List::Activities:
        return m_activities;
    }
    return m_themes;
}

const PickerRules::ListState &PickerRules::list(List list) const
{
    // state changes nothing itself and the result is handed out as const, so the cast just saves a
    // second copy of the switch.
    return const_cast<PickerRules *>(this)->state(list);
}

bool PickerRules::validRow(const ListState &list, int row)
{
    // With four rows, 1 to 4 are valid; the markers 0 and -1 always fall outside.
    return row >= 1 && row <= list.rows.size();
}

void PickerRules::setTick(List list, int row, bool ticked)
{
    ListState &rows = state(list);
    // A row out of range is ignored, so callers can pass a chosen row of -1 when there is no
    // earlier tick to remove.
    if (validRow(rows, row))
        rows.rows[row - 1].ticked = ticked;
}

// Leaves the chosen row alone; the caller has to reset it, or it would point into the next
// filling. The revision rises with each change of the rows as a whole.
void PickerRules::emptyList(List list)
{
    ListState &rows = state(list);
    rows.rows.clear();
    rows.selected = 0;
    ++rows.revision;
}

// Moves the highlight and nothing else: no tick, no choice and no refill follow.
void PickerRules::select(List list, int row)
{
    ListState &rows = state(list);
    if (validRow(rows, row))
        rows.selected = row;
}

bool PickerRules::takeActivityFocus()
{
    // The request is handed out once; further calls give false until fillActivities finds rows
    // again.
    const bool focus = m_activityFocus;
    m_activityFocus = false;
    return focus;
}

// Expects the list to be emptied beforehand, since a failed read leaves the rows as they are. No
// scenario gets highlighted.
void PickerRules::fillScenarios(qint32 themeId)
{
    // A list that cannot be read stays empty.
    if (const std::optional<QList<PickerRow>> rows = m_source.scenarios(themeId))
        m_scenarios.rows = *rows;
    ++m_scenarios.revision;
    m_chosenScenarioRow = -1;
    m_chosenActivityRow = -1;
}

qint32 PickerRules::fillActivities(qint32 scenarioId)
{
    if (const std::optional<QList<PickerRow>> rows = m_source.activities(scenarioId))
        m_activities.rows = *rows;
    ++m_activities.revision;
    m_chosenActivityRow = -1;
    if (m_activities.rows.isEmpty())
        return 0;
    m_activities.selected = 1;
    m_activityFocus = true;
    // The first activity is offered at once, before the user picks one. Its row is highlighted but
    // not yet chosen, and its id is returned; 0 tells the caller that there is nothing to show.
    return m_activities.rows.first().id;
}

void PickerRules::chooseTheme(int row)
{
    // The old tick is removed before the chosen row is overwritten. Going from row 2 to row 4
    // clears the tick of 2, stores 4 and reads the scenarios of row 4. The row must be valid, as
    // it is used as an index without a check.
    setTick(List::Themes, m_chosenThemeRow, false);
    m_chosenThemeRow = row;
    emptyList(List::Activities);
    emptyList(List::Scenarios);
    // The activity of another theme's scenario is no longer on offer: Go waits for a scenario of
    // this theme.
    m_goEnabled = false;
    fillScenarios(m_themes.rows[row - 1].id);
}

void PickerRules::chooseScenario()
{
    emptyList(List::Activities);
    // Needs a valid highlighted scenario. With activities 12 and 15 the value becomes 12 and Go is
    // enabled; a scenario without activities gives 0 and disables Go.
    m_activityToShow = fillActivities(m_scenarios.rows[m_scenarios.selected - 1].id);
    m_goEnabled = m_activityToShow != 0;
}

void PickerRules::chooseActivity()
{
    const int selected = m_activities.selected;
    // Going from activity row 1 to row 3 clears the tick of row 1. In a freshly filled list the
    // chosen row is -1 and there is nothing to clear.
    if (validRow(m_scenarios, m_scenarios.selected) && m_scenarios.selected == m_chosenScenarioRow
        && selected != m_chosenActivityRow && m_chosenActivityRow >= 1)
        setTick(List::Activities, m_chosenActivityRow, false);
    m_chosenActivityRow = selected;
    m_activityToShow = m_activities.rows[selected - 1].id;
    m_goEnabled = m_activityToShow != 0;
}

void PickerRules::tickChanged(List list, int row, bool ticked)
{
    ListState &rows = state(list);
    if (!validRow(rows, row))
        return;
    // The list first takes over what the check box already shows; the rules below may then correct
    // it.
    rows.rows[row - 1].ticked = ticked;

    switch (list) {
    case List::Themes:
        // Unticking the chosen theme leaves it chosen with an empty box.
        if (!ticked || row == m_chosenThemeRow)
            return;
        rows.selected = row;
        rows.rows[row - 1].ticked = true;
        chooseTheme(row);
        return;
    case List::Scenarios:
        if (!validRow(rows, rows.selected) || rows.rows[rows.selected - 1].text != rows.rows[row - 1].text)
            rows.selected = row;
        // This puts the tick back when the user removed it from the selected row.
        rows.rows[rows.selected - 1].ticked = true;
        // A tick on the scenario already chosen must not refill the activities, or the user's
        // choice there would be lost.
        if (rows.selected == m_chosenScenarioRow)
            return;
        setTick(List::Scenarios, m_chosenScenarioRow, false);
        m_chosenScenarioRow = rows.selected;
        chooseScenario();
        return;
    case List::Activities:
        if (validRow(rows, rows.selected) && rows.rows[rows.selected - 1].text == rows.rows[row - 1].text)
            rows.rows[rows.selected - 1].ticked = true;
        else
            rows.selected = row;
        chooseActivity();
        return;
    }
}

void PickerRules::clicked(List list, int row)
{
    ListState &rows = state(list);
    // A click outside the rows keeps the current highlight and acts on it; with no highlight
    // nothing happens.
    if (validRow(rows, row))
        rows.selected = row;
    if (!validRow(rows, rows.selected))
        return;
    PickerRow &selected = rows.rows[rows.selected - 1];

    switch (list) {
    case List::Themes:
        if (selected.ticked)
            return;
        selected.ticked = true;
        // This is the chosen theme after its box was emptied: it gets its tick back, and the lists
        // below keep their contents.
        if (rows.selected == m_chosenThemeRow)
            return;
        chooseTheme(rows.selected);
        return;
    case List::Scenarios:
        if (selected.ticked)
            return;
        selected.ticked = true;
        if (rows.selected == m_chosenScenarioRow)
            return;
        // The old tick goes while m_chosenScenarioRow still names its row.
        setTick(List::Scenarios, m_chosenScenarioRow, false);
        m_chosenScenarioRow = rows.selected;
        m_chosenActivityRow = -1;
        chooseScenario();
        return;
    case List::Activities:
        // A click makes the highlighted activity the one to open but sets no tick; that is done by
        // tickChanged.
        chooseActivity();
        return;
    }
}

std::optional<PickerRules::Choice> PickerRules::go() const
{
    // The scenario is the chosen one, whatever row the keyboard has highlighted since: Go never
    // opens an activity under a scenario it does not belong to.
    if (!m_goEnabled || m_activityToShow == 0 || !validRow(m_scenarios, m_chosenScenarioRow))
        return std::nullopt;
    // With scenario id 7 in the chosen row and activity 12 to show, the result is the pair 7 and
    // 12.
    return Choice { m_scenarios.rows[m_chosenScenarioRow - 1].id, m_activityToShow };
}

} // namespace presentation
