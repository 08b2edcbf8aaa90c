#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"
#include "presentation_viewer/picker_rules.h"

#include <QListWidget>

#include <optional>

class QLabel;

namespace controls {
class Btn;
}

namespace presentation {

// A list of the first window: one column of rows, each with a tick box. The box is drawn from the
// row's tick but never changed by the list itself: a click on it, or the space key on the current
// row, is reported (ticked()) and leaves the selection where it was; a click elsewhere in the list
// selects the row under the pointer and is reported (clicked(), 0 for no row).
class PickerListView : public QListWidget
{
    Q_OBJECT
public:
    explicit PickerListView(QWidget *parent = nullptr);

    // Shows the rows of a list state: rebuilt when its revision changed, else ticks and selection
    // brought up to date. Raises nothing.
    void showState(const PickerRules::ListState &state);
    // Where the tick box of a row is drawn (viewport pixels); an empty rectangle for no such row.
    QRect tickBoxRect(int row) const;

signals:
    void ticked(int row, bool ticked);
    void clicked(int row);
    void selectedByKeyboard(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int tickBoxRowAt(const QPoint &point) const;

    int m_revision = -1;
    int m_pressedTickRow = 0;
};

// The first window: the presented database's name, its themes, the scenarios of the chosen theme
// and the activities of the chosen scenario, each a single-choice list (PickerRules); Go opens the
// chosen activity in the activity window, Exit ends the program. One instance,
// Form::shared<frmNewFirst>(), loaded afresh at each showing.
class frmNewFirst : public platform::Form
{
    Q_OBJECT
public:
    frmNewFirst();
    ~frmNewFirst() override;

    // Why the last load could not list the themes (the database has no table Themes); nullopt when
    // it could.
    const std::optional<platform::DbError> &loadError() const { return m_loadError; }

    const PickerRules &rules() const { return *m_rules; }
    PickerListView *List2() const { return m_themes; }
    PickerListView *List1() const { return m_scenarios; }
    PickerListView *lvwActivities() const { return m_activities; }
    controls::Btn *cmdGo() const { return m_cmdGo; }
    controls::Btn *cmdExit() const { return m_cmdExit; }
    QLabel *Label4() const { return m_title; }

    // The buttons' clicks.
    void goClicked();
    void exitClicked();

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void paintEvent(QPaintEvent *event) override;

private:
    PickerListView *makeList(const QString &name, const QRect &twips, PickerRules::List list);
    QLabel *makeLabel(const QString &name, const QString &text, const QRect &twips);
    void showRules();

    std::unique_ptr<PickerRules> m_rules;
    std::optional<platform::DbError> m_loadError;
    bool m_closedByUser = false;
    PickerListView *m_themes = nullptr; // List2
    PickerListView *m_scenarios = nullptr; // List1
    PickerListView *m_activities = nullptr; // lvwActivities
    controls::Btn *m_cmdGo = nullptr;
    controls::Btn *m_cmdExit = nullptr;
    QLabel *m_title = nullptr; // Label4
};

} // namespace presentation
