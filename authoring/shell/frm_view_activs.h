#pragma once

#include "authoring/shell/grid_editor.h"
#include "platform/ui/dialog_service.h"

#include <QPrinter>

class QLabel;
class QListWidget;

namespace structure {
class LockableComboBox;
}

// The editor of the activities ("Διαχείριση Δραστηριοτήτων"): one grid line per activity (its name
// and its worksheet document's name edited in place), the scenarios the current activity belongs
// to, and a list of every scenario to link it to in link mode (`change`). Commands add an activity
// named after its number, link and unlink scenarios, attach and remove the worksheet document, delete
// the activity (its document field, row and links in one transaction, the file after) and re-read
// everything. Toolbar commands report nothing, except a failed attachment. It changes the database
// only.
class frmViewActivs : public GridEditor
{
    Q_OBJECT
public:
    frmViewActivs();

    QListWidget *List1() const { return m_linked; }
    structure::LockableComboBox *Combo1() const { return m_scenarios; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QLabel *Label3() const { return m_label3; }
    bool LinkMode() const { return m_linkMode; }
    // The file last chosen for a worksheet document.
    QString WorksheetSourcePath() const { return m_worksheetSourcePath; }

    // Refills the list of the scenarios linked to the activity on the current grid line, for the
    // grid's row change, `refresh` and `save`. A failure ends the listing and goes to the caller; a
    // grid without a current record is no failure.
    std::optional<platform::DbError> ListScenarios();
    void AttachWorksheet();
    void RemoveWorksheet();

protected:
    void onLoad() override;
    void buttonClick(const QString &key) override;

private:
    std::optional<platform::DbError> runCommand(const QString &key);
    std::optional<platform::DbError> addActivity();
    std::optional<platform::DbError> linkScenario();
    std::optional<platform::DbError> unlinkScenario(const QVariant &scenarioId, const QVariant &activityId);
    std::optional<platform::DbError> deleteActivity();
    void chooseWorksheet();
    void endLinkMode();
    void fillScenarios();
    void scenarioChosen();
    bool currentRowHasDocument() const;
    qint32 currentActivityId(bool *ok) const;

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QListWidget *m_linked = nullptr;
    structure::LockableComboBox *m_scenarios = nullptr;
    bool m_linkMode = false;
    QString m_worksheetSourcePath;
    platform::CommonDialog m_dialog;
};
