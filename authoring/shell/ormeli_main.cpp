/*
 * Builds the authoring program's main frame and its menus, opens child windows by name and shuts
 * the content database down. A menu command carries a window name, which is looked up in a
 * process-wide table of providers at the click, so a provider may be registered after the frame is
 * built. Closing runs onQueryUnload, which notes how the close was asked for, then onUnload, which
 * drops the shared recordset, closes the connections and compacts the file. goBack and exitProgram
 * unload by code and choose what follows themselves; onUnload shows the start window only after a
 * close by the user.
 */
#include "authoring/shell/ormeli_main.h"

#include "authoring/shell/catalogue_commands.h"
#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/mod_messages.h"
#include "authoring/shell/module1.h"
#include "platform/database/compaction.h"
#include "platform/database/database.h"
#include "platform/ui/end_program.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "resources/admin/admin_pictures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <map>

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");

std::map<QString, OrmeliMain::ChildWindowProvider> &childWindows()
{
    // Built on the first call, so a registration made during the start-up of another source file
    // finds the table ready, whatever the order of initialisation.
    static std::map<QString, OrmeliMain::ChildWindowProvider> providers;
    return providers;
}

} // namespace

void OrmeliMain::setChildWindow(const QString &name, ChildWindowProvider provider)
{
    // A second registration under a name replaces the first. An empty provider is never stored: it
    // erases the entry, and erasing an unknown name does nothing.
    if (provider)
        childWindows()[name] = std::move(provider);
    else
        childWindows().erase(name);
}

void OrmeliMain::clearChildWindows()
{
    childWindows().clear();
}

OrmeliMain::OrmeliMain()
{
    setObjectName(QStringLiteral("OrmeliMain"));
    setWindowTitle(kTitle);

    const platform::MainFrameRows rows = platform::layOutMainFrame(this);
    m_menuBar = rows.menuBar;
    // The client area: the workspace colour with the window's picture at its top left.
    auto *area = new platform::PictureMdiArea(this);
    area->setPicture(AdminPictures::mainBackground());
    m_area = area;
    // The stretch factor of 1 gives the client area the space that the frame's other rows leave.
    rows.layout->addWidget(m_area, 1);

    QMenu *navigate = m_menuBar->addMenu(QStringLiteral("Πλοή&γηση"));
    navigate->setObjectName(QStringLiteral("mnuNavigate"));
    connect(platform::addMenuEntry(navigate, QStringLiteral("mnuBackwards"), QStringLiteral("Επιστρο&φή")),
        &QAction::triggered, this, &OrmeliMain::goBack);
    connect(platform::addMenuEntry(navigate, QStringLiteral("mnuFileExit"), QStringLiteral("Ε&ξοδος")),
        &QAction::triggered, this, &OrmeliMain::exitProgram);

    QMenu *tools = m_menuBar->addMenu(QStringLiteral("Ε&ργαλεία Διαχείρισης"));
    tools->setObjectName(QStringLiteral("mnuFile"));
    // Adds one menu entry that opens a registered window. The inner lambda holds its own copies of
    // the name and the opening mode, because it runs long after the constructor's locals are gone.
    const auto command
        = [this](QMenu *menu, const char *name, const QString &text, const char *window, Opening opening) {
              const QString windowName = QString::fromLatin1(window);
              connect(platform::addMenuEntry(menu, QString::fromLatin1(name), text), &QAction::triggered,
                  this, [this, windowName, opening] { openChild(windowName, opening); });
          };
    command(tools, "mnuAdministrateTree1", QStringLiteral("Διαχείριση Δομής και &Υλικού Βάσης"), "Admin",
        Opening::Show);
    tools->addSeparator()->setObjectName(QStringLiteral("mnuSplit1"));
    command(tools, "mnuMThemes", QStringLiteral("Διαχείριση &Θεμάτων"), "frmTheme", Opening::CentreToFront);
    command(tools, "mnuMScens", QStringLiteral("Διαχείριση &Σεναρίων"), "frmViewScenarios", Opening::Centre);
    command(tools, "mnuActivities", QStringLiteral("Διαχείριση &Δραστηριοτήτων"), "frmViewActivs",
        Opening::CentreToFront);
    tools->addSeparator()->setObjectName(QStringLiteral("mnusp"));

    QMenu *parameters = tools->addMenu(QStringLiteral("Διαχείριση Παρα&μέτρων Πηγών"));
    parameters->setObjectName(QStringLiteral("mnuSrcParameters"));
    command(parameters, "mnukeywords", QStringLiteral("Λέ&ξεις-κλειδιά"), "frmSrcKeywords",
        Opening::CentreToFront);
    command(parameters, "mnuResKinds", QStringLiteral("Εί&δη εικονικών πηγών"), "frmSrcImageKind",
        Opening::CentreToFront);
    command(parameters, "mnuResPlaces", QStringLiteral("Χ&ώρος"), "frmSrcPlaces", Opening::CentreToFront);
    command(
        parameters, "mnuResTime", QStringLiteral("Χ&ρόνος"), "frmSrcChronologicals", Opening::CentreToFront);

    QMenu *sources = tools->addMenu(QStringLiteral("Διαχείριση Υλικού &Πηγών"));
    sources->setObjectName(QStringLiteral("mnuResources"));
    // Like `command`, but the click goes through openSourceEditor, which may show a message
    // instead of opening the editor.
    const auto sourceCommand = [this, sources](const char *name, const QString &text, const char *window) {
        const QString windowName = QString::fromLatin1(window);
        connect(platform::addMenuEntry(sources, QString::fromLatin1(name), text), &QAction::triggered, this,
            [this, windowName] { openSourceEditor(windowName); });
    };
    sourceCommand("mnuToolsTexts", QStringLiteral("&Κείμενα"), "frmSrcText");
    sourceCommand("mnuToolsImages", QStringLiteral("&Εικόνες"), "frmSrcImages");
    sourceCommand("mnuResMaps", QStringLiteral("&Χάρτες"), "frmSrcXartes");

    tools->addSeparator()->setObjectName(QStringLiteral("mnuSplit2"));
    command(tools, "mnuEuretirioType", QStringLiteral("&Κατηγορίες Εννοιών Ευρετηρίου"), "frmEuretirioTypes",
        Opening::Centre);
    command(
        tools, "mnuToolsIndex", QStringLiteral("Διαχείριση &Ευρετηρίου"), "frmEuretirio", Opening::Centre);

    QMenu *searching = m_menuBar->addMenu(QStringLiteral("&Αναζήτηση"));
    searching->setObjectName(QStringLiteral("mnuSearching"));
    command(searching, "mnuAdministrateTree2",
        QStringLiteral("Προ&βολή Πηγών ανά Χώρο, Χρόνο και Λέξεις-Κλειδιά"), "AdminResKeys", Opening::Show);
    command(searching, "mnuSearchDB", QStringLiteral("Ανα&ζήτηση στη Βάση Δεδομένων"), "frmSearchResources",
        Opening::Show);

    // Here "horizontal" tiling lays the windows one above another and "vertical" side by side.
    m_windowMenu = m_menuBar->addMenu(QStringLiteral("Παράθ&υρα"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindows"));
    const auto arrange
        = [this](const char *name, const QString &text, platform::WindowArrangement arrangement) {
              QAction *action = platform::addMenuEntry(m_windowMenu, QString::fromLatin1(name), text);
              connect(action, &QAction::triggered, this,
                  [this, arrangement] { platform::arrangeSubWindows(m_area, arrangement); });
              // Kept so that fillWindowMenu can tell these fixed entries from the window entries
              // that it throws away.
              m_arrangeActions << action;
          };
    arrange("mnuWindowsTileHor", QStringLiteral("&Οριζόντια Παράθεση"), platform::WindowArrangement::Stacked);
    arrange("mnuWindowsTileVer", QStringLiteral("&Κάθετη Παράθεση"), platform::WindowArrangement::SideBySide);
    arrange(
        "mnuWindowsCascade", QStringLiteral("&Τακτοποίηση Cascade"), platform::WindowArrangement::Cascade);
    // The list is rebuilt each time the menu is about to open, so nothing has to follow child
    // windows as they open, close or change title.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &OrmeliMain::fillWindowMenu);
}

OrmeliMain::~OrmeliMain() = default;

platform::Form *OrmeliMain::childWindow(const QString &name)
{
    const auto found = childWindows().find(name);
    if (found == childWindows().end() || !found->second)
        return nullptr;
    // The provider may create the window here. It may also return null, which is passed on to the
    // caller.
    platform::Form *window = found->second();
    if (window && window->mdiArea() != m_area) {
        if (window->isLoaded())
            return window; // a window of another frame is left where it is
        // Reached only for a window that is not loaded yet: it must belong to this client area
        // before the first show loads it.
        window->setMdiArea(m_area);
    }
    return window;
}

void OrmeliMain::openChild(const QString &name, Opening opening)
{
    platform::Form *window = childWindow(name);
    if (!window)
        return;
    if (opening == Opening::Show)
        window->show();
    else
        Module1::CenterForm(*window);
    // Plain Centre leaves the stacking order alone. The visibility test skips a window that the
    // call above did not bring on screen.
    if (opening != Opening::Centre && window->isVisible()) {
        // Inside the client area the sub-window around the form is what is stacked among its
        // siblings, so that is the widget to raise; a form without one is raised itself.
        if (QWidget *frame = window->subWindow())
            frame->raise();
        else
            window->raise();
    }
}

// Opens a text, picture or map editor only when PlacesAndTimesWarning reports neither a failure
// nor a warning. Either one is shown to the author and ends the command.
void OrmeliMain::openSourceEditor(const QString &name)
{
    std::optional<platform::DbError> failure;
    const QString warning = modMessages::PlacesAndTimesWarning(&failure);
    // Tested before the warning: when the check itself failed, its text says nothing about the
    // data.
    if (failure) {
        platform::MessageService::show(CatalogueCommands::errorText(failure->number, failure->description),
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, kTitle);
        return;
    }
    if (!warning.isEmpty()) {
        platform::MessageService::show(
            warning, platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return;
    }
    openChild(name, Opening::Centre);
}

void OrmeliMain::fillWindowMenu()
{
    // The arrangement commands, then one entry per open child window; the active one is ticked.
    for (QAction *action : m_windowMenu->actions()) {
        // Whatever is not an arrangement command comes from the previous filling, the separator
        // included. The loop runs over a copy of the action list, so removing entries does not
        // disturb it.
        if (!m_arrangeActions.contains(action)) {
            m_windowMenu->removeAction(action);
            // removeAction only detaches the entry. Its deletion waits for the event loop, so an
            // action is not destroyed while one of its signals may still be running.
            action->deleteLater();
        }
    }
    // Creation order keeps a window's number from changing when another window is activated.
    const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *window : windows) {
        // A hidden child stays in the area's list, so it is filtered out here and gets no number.
        if (window->isVisible())
            shown << window;
    }
    // Returning before the separator is added keeps the menu from ending in an empty section.
    if (shown.isEmpty())
        return;
    m_windowMenu->addSeparator();
    int number = 0;
    for (QMdiSubWindow *window : shown) {
        // The second window, titled "Maps", becomes "&2 Maps", with 2 as its access key. The title
        // is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction *action
            = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        action->setObjectName(QStringLiteral("mnuWindowList%1").arg(number));
        action->setCheckable(true);
        action->setChecked(window == m_area->activeSubWindow());
        // Activating a minimised window would leave it minimised, so it is restored first.
        connect(action, &QAction::triggered, this, [this, window] {
            if (window->isMinimized())
                window->showNormal();
            m_area->setActiveSubWindow(window);
        });
    }
}

void OrmeliMain::onLoad()
{
    // It can be minimised and closed, never maximised or sized.
    platform::setFixedFrameButtons(*this);
    // This is the outer size, title bar and borders included, not the size of the contents.
    const QRect frame = platform::centredOnScreen(QSize(800, 600));
    if (m_sized) {
        // Hidden, the window still has the size it was given; its frame as last seen may be stale,
        // so it is not measured again: opened again, the window is the same as the first time.
        m_frame = frame;
        move(frame.topLeft());
        return;
    }
    m_frame = frame;
    // Pinned now so that the window appears in place, and again once framed, because the borders
    // may not be measurable before the window is on screen.
    platform::pinOuterGeometry(*this, m_frame);
    platform::pinOuterGeometryOnceFramed(*this, m_frame);
}

void OrmeliMain::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // The frame's own size is known, where it is known at all, once the window is on screen the
    // first time.
    if (!m_sized && !m_frame.isNull() && frameGeometry() != m_frame)
        platform::pinOuterGeometry(*this, m_frame);
    // Set after the correction above, which therefore runs on the first show only. From then on
    // onLoad just moves the window.
    m_sized = true;
}

bool OrmeliMain::onQueryUnload(platform::UnloadMode mode)
{
    // It never refuses: it only notes whether its own close box closes it.
    m_returnOnUnload = mode == platform::UnloadMode::UserClosing;
    return false;
}

void OrmeliMain::onUnload()
{
    // The child windows have unloaded (and written what they were editing) by now.
    const QString path = Module1::ContentDatabase ? Module1::ContentDatabase->name() : QString();
    // The recordset is released while its database is still open. The path was read first because
    // the steps below close the database.
    Module1::ActivitiesRecordset.reset();
    if (!path.isEmpty())
        CompactDatabaseFile(path);
    // True only after a close by the user. goBack unloads by code, so the flag is false then and
    // the start window is not shown from two places.
    if (m_returnOnUnload) {
        m_returnOnUnload = false;
        platform::Form::shared<frmSelectDatabase>().show();
    }
}

bool OrmeliMain::CompactDatabaseFile(const QString &path)
{
    // Compaction replaces the file in place, so no connection may still hold it. The shared
    // Database object is closed as well but stays allocated.
    platform::Database::closeAllConnections(path);
    if (Module1::ContentDatabase)
        Module1::ContentDatabase->close();
    // The call returns an error or nothing, so an empty result means success.
    return !platform::compactDatabaseFile(path).has_value();
}

void OrmeliMain::goBack()
{
    // When the unload is refused, the frame stays open and the start window is not shown.
    if (unload(platform::UnloadMode::Code))
        platform::Form::shared<frmSelectDatabase>().show();
}

void OrmeliMain::exitProgram()
{
    // The program ends only after the unload has succeeded, and with it the compaction in
    // onUnload.
    if (unload(platform::UnloadMode::Code))
        platform::endProgram(0);
}
