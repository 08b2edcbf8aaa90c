#pragma once

#include "platform/database/recordset.h"
#include "platform/ui/form.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/mdi_windows.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenuBar;
class frmSmallButton;

namespace component {
class ControlSite;
}
namespace platform {
class MediaPlayer;
}

// The standard subtractive Roman numeral of 1 to 30 ("I" .. "XXX"); empty for any other number.
QString RomanNumeral(int number);

// Where the workspace places resource button i (counting from 1) whose picture is the given size
// in twips: six to a row, 100 twips apart and from the edges.
QPoint resourceButtonPositionTwips(int index, const QSize &buttonTwips);

// The workspace holds at most this many resource buttons: the numerals end at "XXX".
inline constexpr int kMaxResourceButtons = 30;

// The client area of the workspace: the scenario's background picture at its top left, over the
// application-workspace colour.
class WorkspaceArea : public platform::PictureMdiArea
{
    Q_OBJECT
public:
    using PictureMdiArea::PictureMdiArea;
};

// The activity workspace: the MDI frame in which one activity is worked on, with the scenario's
// background, one resource button per resource of the activity, the activity's worksheet, the
// toolbar and the menus that open the tool windows. One instance, MDIForm1::instance(), reused after
// every close.
//
// Opening on an activity: setSelectedScenario(), setSelectedActivity() (whose first use loads the
// window), then show(). Switching the open window to another activity: UnloadResources(),
// setSelectedActivity(), LoadResources().
class MDIForm1 : public platform::Form
{
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    static MDIForm1 &instance() { return platform::Form::shared<MDIForm1>(); }

    // `SelectedActivity`: sets CurrentActivity, builds the resource query and the caption; loads
    // the window when it is not loaded.
    void setSelectedActivity(int activityId);
    // `SelectedScenario`: the scenario whose background the next load shows.
    void setSelectedScenario(int scenarioId);
    int selectedActivity() const { return m_selectedActivity; }
    int selectedScenario() const { return m_selectedScenario; }

    // Creates, places and shows the activity's resource buttons, then shows the worksheet.
    void LoadResources();
    // Closes the worksheet (which may refuse and stay) and every resource button with its viewer.
    void UnloadResources();
    // Shows the worksheet of CurrentActivity (1 to 35) when one is registered for it.
    void ShowErgasia();

    // The worksheet that ShowErgasia() showed last (it may have been closed since).
    platform::Form *FormErgasia() const { return m_formErgasia.data(); }
    bool SkipExitQuestion() const { return m_skipExitQuestion; }
    // The query of the current activity's resources; empty until an activity is set.
    const QString &ResourcesQuery() const { return m_resourcesQuery; }
    const QList<frmSmallButton *> &ResourceButtons() const { return m_buttonList; }
    int ResourceButtonCount() const { return int(m_buttonList.size()); }

    // The client area, where the MDI children live, and its size in twips (`ScaleWidth`,
    // `ScaleHeight`), read by the worksheets, the notebook and the search to place themselves.
    WorkspaceArea *clientArea() const { return m_area; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Makes the window a child of the client area from its next load.
    void adopt(platform::Form &child);

    // `TlbMain`, while the window is loaded and the toolbar could be created.
    QWidget *TlbMain() const;
    // `MediaPlayer1`: the hidden player of the music toggle.
    platform::MediaPlayer *MediaPlayer1() const { return m_player; }

    // The toolbar's ButtonClick: runs the command of the key (compared exactly).
    void ButtonClick(const QString &buttonKey);

    // The tool windows that later parts of the program provide, each by the toolbar key that opens
    // it: "Search" (the glossary) and "Notes" (the notebook) are shown owned by the workspace;
    // "drawing" (the standing drawing board) and "SearchResources" (the resource search) are shown
    // as children of the client area. The provider gives the window's one instance.
    using FormProvider = std::function<platform::Form *()>;
    static void setToolWindow(const QString &buttonKey, FormProvider provider);
    // The worksheet window of an activity (1 to 35), by the same means.
    static void setWorksheet(int activityId, FormProvider provider);
    // For tests: forgets every provider.
    static void clearProviders();

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void showEvent(QShowEvent *event) override;

private:
    bool createToolbar();
    void createResourceButtons(platform::Recordset &rows);
    void arrangeResourceButtons();
    void showToolWindow(const QString &buttonKey);
    void showThemeScreen(bool previous);
    void toggleMusic();
    void startConference();
    void showHelpContents();
    void showCollections();
    void showInformationScreen(const QString &name);
    void catalogueClicked(bool checked);
    void arrangeChildren(platform::WindowArrangement arrangement);

    int m_selectedActivity = 0;
    int m_selectedScenario = 0;
    QString m_resourcesQuery;
    std::optional<platform::Recordset> m_resourcesRecordset;
    std::vector<std::unique_ptr<frmSmallButton>> m_buttons;
    QList<frmSmallButton *> m_buttonList;
    QPointer<platform::Form> m_formErgasia;
    bool m_skipExitQuestion = false;
    bool m_endOnUnload = false;
    QRect m_frame; // the window's outer place and size, in pixels

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_toolbarSlot = nullptr;
    component::ControlSite *m_toolbarSite = nullptr;
    WorkspaceArea *m_area = nullptr;
    QWidget *m_picture1 = nullptr;
    platform::MediaPlayer *m_player = nullptr;
    QAction *m_mnuCatalogue = nullptr;
    QAction *m_mnuNotes = nullptr;
};
