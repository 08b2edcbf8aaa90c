#pragma once

#include "authoring/shell/grid_editor.h"

// The editor of the themes ("Διαχείριση Θεμάτων"): one grid line per theme, its name edited in place
// (a blank name is refused and the old one comes back), a command that adds a theme named after its
// own number ("Θέμα 7") and one that deletes the current theme after detaching its scenarios, both
// in one transaction. It changes the database only; other windows see the change when they next read.
class frmTheme : public GridEditor
{
    Q_OBJECT
public:
    frmTheme();

    void AddTheme();
    void DeleteTheme();

protected:
    void onLoad() override;
    void buttonClick(const QString &key) override;
};
