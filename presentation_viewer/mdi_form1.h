#pragma once

#include "platform/database/recordset.h"
#include "platform/ui/form.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class WorkspaceArea;
class frmSmallButton;

namespace component {
class ControlSite;
}

namespace presentation {

// The activity window: the frame in which one activity of the presented database is worked, with
// the background "BGR_1", the toolbar, one numbered resource button per resource of the activity
// (six to a row, no limit) and the menus and toolbar keys that open the tool windows. One instance,
// MDIForm1::instance(), whose activity, query and buttons outlive its unloading.
//
// Calling orders: the first window sets SelectedActivity and shows the window, whose load runs
// LoadResources; the navigation tree runs UnloadResources, SelectedActivity, LoadResources (or,
// with the window closed, goToActivity opens it on the activity). Every way of closing it shows the
// first window again once the unload went through; only the toolbar key "exit" ends the program.
class MDIForm1 : public platform::Form
{
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    static MDIForm1 &instance() { return platform::Form::shared<MDIForm1>(); }

    // `SelectedActivity`: stores the activity, makes it the current one and builds the resources
    // query; loads and shows nothing.
    void setSelectedActivity(int activityId);
    int selectedActivity() const { return m_selectedActivity; }
    // The query of the activity's resources (empty until an activity is set); its one parameter
    // is the activity.
    const QString &ResourcesSQL() const { return m_resourcesSQL; }

    // Creates, places and shows the buttons of the activity's resources, in the order the database
    // gives them. A query that fails is reported; the window stays.
    void LoadResources();
    // Unloads every button (and the viewer it opened); a button no longer loaded is skipped.
    // The activity is being left: leavingActivity goes out first.
    void UnloadResources();
    void CreateResourceButtons();
    void ArrangeResourceButtons();
    int ResourceCount() const { return int(m_buttonList.size()); }
    const QList<frmSmallButton *> &ResourceButtons() const { return m_buttonList; }

    // The tree's Go: another activity in this window, opening it when it is closed (the first
    // window then goes).
    void goToActivity(int activityId);

    WorkspaceArea *clientArea() const { return m_area; }
    QWidget *TlbMain() const;
    // A menu entry by its name ("mnuPrev", "mnuCatalogue", ...); null for none.
    QAction *menuEntry(const QString &name) const;
    // The ticks that the tool windows keep ("mnuStudNotes", "mnuCatalogue", "mnuDraw", "mnuList").
    void setMenuTick(const QString &entry, bool ticked);
    bool menuTick(const QString &entry) const;
    // Shows the window list's one entry with a caption.
    void showWindowListEntry(const QString &caption);

    // The toolbar's ButtonClick: runs the command of the key (compared exactly).
    void ButtonClick(const QString &buttonKey);
    // The menu "Εργασίες": the activity's document as a new document.
    void OpenActivityDocument();

    // The tool windows, each by the toolbar key that opens it: "Search" (the glossary, a child
    // centred in the client area), "Notes" (the notebook, owned by this window), "drawing" (the
    // drawing board, a child) and "SearchResources" (the resource search, a child). The provider
    // gives the window's one instance.
    using FormProvider = std::function<platform::Form *()>;
    static void setToolWindow(const QString &buttonKey, FormProvider provider);
    static void clearProviders();

signals:
    // The window leaves its activity, for another or on closing: what belongs to the activity
    // closes.
    void leavingActivity();

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void showEvent(QShowEvent *event) override;

private:
    QAction *addTickedEntry(QMenu *menu, const QString &name, const QString &text, const QString &toolKey);
    bool createToolbar();
    void releaseButtons();
    platform::Form *toolWindow(const QString &buttonKey) const;
    void showToolWindow(const QString &buttonKey);
    void toggleToolWindow(const QString &tickEntry, const QString &buttonKey);
    // Unloads the window and, when that went through, ends the program if asked.
    void leave(bool endProgram);
    void startConference();

    int m_selectedActivity = 0;
    QString m_resourcesSQL;
    std::optional<platform::Recordset> m_resources;
    std::vector<std::unique_ptr<frmSmallButton>> m_buttons;
    QList<frmSmallButton *> m_buttonList;
    QMap<QString, bool> m_ticks;
    QRect m_frame;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_toolbarSlot = nullptr;
    component::ControlSite *m_toolbarSite = nullptr;
    WorkspaceArea *m_area = nullptr;
    QAction *m_windowListSeparator = nullptr;
    QAction *m_windowListEntry = nullptr;
};

} // namespace presentation
