#pragma once

#include "authoring/shell/grid_editor.h"

namespace structure {
class LockableComboBox;
}

// The editor of the scenarios ("Διαχείριση Σεναρίων"): one grid line per scenario with its theme's
// number, the name edited in place, and below the grid the list of themes showing the current
// scenario's theme. Commands add a scenario named after its number, link the scenario to the theme
// chosen in the list (after `change` unlocks it), detach it from its theme, delete it with its
// activities (one transaction) and re-read the lists. It changes the database only.
class frmViewScenarios : public GridEditor
{
    Q_OBJECT
public:
    frmViewScenarios();

    structure::LockableComboBox *Combo1() const { return m_themes; }
    bool LinkMode() const { return m_linkMode; }

    // Selects in the theme list the theme of the scenario on the current grid line.
    void ShowTheme();

protected:
    void onLoad() override;
    void buttonClick(const QString &key) override;

private:
    std::optional<platform::DbError> runCommand(const QString &key);
    std::optional<platform::DbError> showTheme();
    // `new`: a scenario named after its number becomes the grid's current line. A failure goes to
    // the toolbar's handler.
    std::optional<platform::DbError> AddScenario();
    // `save`: links the scenario on the current line to the theme chosen in the list, once the author
    // agrees. A failure goes to the toolbar's handler.
    std::optional<platform::DbError> LinkTheme();
    std::optional<platform::DbError> deleteScenario();
    void fillThemes();
    void themeChosen();

    structure::LockableComboBox *m_themes = nullptr;
    bool m_linkMode = false;
};
