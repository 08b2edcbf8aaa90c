#pragma once

#include "platform/ui/form.h"

#include <QPixmap>
#include <QString>

#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

// The authoring program's main window: an MDI frame of 800 x 600 pixels, centred on the screen,
// that cannot be maximised or sized. Its menus open the editors as child windows; its window menu
// arranges and lists them. Closing it in any way closes the child windows, then every connection
// to the open database, and compacts the file (CompactDatabaseFile); the close box and "Επιστροφή"
// then show the start window again, "Έξοδος" ends the program.
//
// The editors are built elsewhere. Each registers how its one window is reached, under the name the
// menus know it by; until a window is registered its command opens nothing:
//   "Admin" (structure), "AdminResKeys" (sources by place, time and keyword), "frmSearchResources",
//   "frmTheme", "frmViewScenarios", "frmViewActivs", "frmSrcKeywords", "frmSrcImageKind",
//   "frmSrcPlaces", "frmSrcChronologicals", "frmSrcText", "frmSrcImages", "frmSrcXartes",
//   "frmEuretirioTypes", "frmEuretirio".
// The provider returns the window's single instance (usually &platform::Form::shared<T>()); the frame
// makes it one of its MDI children before it is loaded.
class OrmeliMain : public platform::Form
{
    Q_OBJECT
public:
    using ChildWindowProvider = std::function<platform::Form *()>;
    // Registers (or, with an empty provider, removes) the window reached under `name`.
    static void setChildWindow(const QString &name, ChildWindowProvider provider);
    static void clearChildWindows();

    OrmeliMain();
    ~OrmeliMain() override;

    QMdiArea *clientArea() const { return m_area; }
    // The registered window of that name as a child of this frame, or null.
    platform::Form *childWindow(const QString &name);

    // Closes every connection of the process to the database file, then compacts it in place
    // (platform::compactDatabaseFile). True when the compacted file took the original's place;
    // false when the original was kept as it was (nothing is reported to the author).
    bool CompactDatabaseFile(const QString &path);

    // The commands of "Πλοήγηση".
    void goBack();
    void exitProgram();

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void showEvent(QShowEvent *event) override;

private:
    // The window's commands: shown and brought to the front, or centred (and brought to the front).
    enum class Opening { Show, Centre, CentreToFront };
    void openChild(const QString &name, Opening opening);
    void openSourceEditor(const QString &name);
    void fillWindowMenu();

    QMenuBar *m_menuBar = nullptr;
    QMdiArea *m_area = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_arrangeActions;
    QRect m_frame;
    bool m_sized = false; // the size was fixed when it was first shown
    bool m_returnOnUnload = false;
};
