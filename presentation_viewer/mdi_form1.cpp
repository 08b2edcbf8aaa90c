/*
 * Runs the frame window in which one activity is worked. setSelectedActivity stores the activity
 * and the query, LoadResources turns the rows of that query into numbered buttons in the client
 * area, and UnloadResources closes them again when the activity is left. Menu entries and toolbar
 * keys meet in the same few methods, which fetch a tool window from a provider registered under
 * its key. The ticks beside the menu entries live in m_ticks and are written through setMenuTick.
 * An activity has to be set before the window loads, since without a query the load makes no
 * buttons.
 */
#include "presentation_viewer/mdi_form1.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/ui/end_program.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/activity_document.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_artwork.h"
#include "presentation_viewer/presentation_windows.h"
#include "toolbar_control/host/control_site.h"
#include "toolbar_control/host/frame_toolbar.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_mail.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <map>

namespace presentation {

namespace {

using platform::Geometry;

// The capitals go into the window's title bar; the mixed-case kTitle below serves the toolbar, the
// mail call and the message boxes.
const QString kCaption = QStringLiteral("ΟΡΜΕΛΙΝΑ");
const QString kTitle = QStringLiteral("Ορμελίνα");
// In twips, 1440 to the inch: at 96 dots per inch one pixel is 15 twips, so 615 twips make 41
// pixels.
constexpr int kToolbarHeightTwips = 615;

// The activity's resources in the order the database gives them, with what their buttons show and
// what their picture viewers read.
const QString kResourcesSQL
    = QStringLiteral("SELECT Resources.ResourceID, Resources.ResTypeID, Resources.Book, Resources.Caption, "
                     "Resources.PicturePath, Resources.Kind, Resources.Lezanda, Resources.TextPath "
                     "FROM (Resources INNER JOIN RelActivityResource "
                     "ON Resources.ResourceID = RelActivityResource.ResourceID) "
                     "INNER JOIN Activities ON RelActivityResource.ActivityID = Activities.ActivityID "
                     "WHERE Activities.ActivityID = ?");

// The registry belongs to the process and not to a window, so providers can be registered before
// the activity window exists. Being a local static, the map is built on first use and is ready
// whenever the first registration comes.
std::map<QString, MDIForm1::FormProvider> &toolWindows()
{
    static std::map<QString, MDIForm1::FormProvider> providers;
    return providers;
}

// The minimised windows side by side along the bottom of the client area.
void arrangeIcons(QMdiArea *area)
{
    // Each icon starts where the one before it ended: with widths of 160 and 200 the left edges
    // are 0 and 160, and a third icon would start at 360. A client area 600 high puts an icon 30
    // high at 570.
    int left = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || !window->isMinimized())
            continue;
        window->move(left, bottom - window->height());
        left += window->width();
    }
}

} // namespace

// Builds the menus and the empty client area. The toolbar waits for onLoad, because making it can
// fail and a constructor has no way to report that.
MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kCaption);

    const platform::MainFrameRows rows = platform::layOutMainFrame(this, kToolbarHeightTwips);
    m_menuBar = rows.menuBar;
    m_toolbarSlot = rows.toolbarSlot;
    m_area = new WorkspaceArea(this);
    rows.layout->addWidget(m_area, 1);

    QMenu *file = m_menuBar->addMenu(QStringLiteral("Πλοήγηση"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(platform::addMenuEntry(file, QStringLiteral("mnuPrev"), QStringLiteral("Επιστροφή")),
        &QAction::triggered, this, [this] { leave(false); });
    file->addSeparator()->setObjectName(QStringLiteral("sep"));
    // Despite its caption this entry does the same as mnuPrev: it passes false to leave, so the
    // window closes and the program goes on.
    connect(platform::addMenuEntry(file, QStringLiteral("mnuExit"), QStringLiteral("&Έξοδος")),
        &QAction::triggered, this, [this] { leave(false); });

    QMenu *museums = m_menuBar->addMenu(QStringLiteral("Μουσεία"));
    museums->setObjectName(QStringLiteral("mnumousia"));
    platform::addMenuEntry(museums, QStringLiteral("mnuMoys1"), QStringLiteral("Εικονικό μουσείο"));
    platform::addMenuEntry(
        museums, QStringLiteral("mnuMous2"), QStringLiteral("Συλλογές ευρημάτων στο διαδίκτυο"));
    // Hiding the menu's own action takes the whole menu off the bar. Its entries still exist and
    // menuEntry still finds them.
    museums->menuAction()->setVisible(false);

    QMenu *choices = m_menuBar->addMenu(QStringLiteral("Επιλογές"));
    choices->setObjectName(QStringLiteral("mnuChoices"));
    connect(platform::addMenuEntry(
                choices, QStringLiteral("mnufacilities"), QStringLiteral("Αναζήτηση στη βάση δεδομένων")),
        &QAction::triggered, this, [this] { showToolWindow(QStringLiteral("SearchResources")); });
    // The search stays reachable through the toolbar key "SearchResources", which ends in the same
    // showToolWindow call.
    choices->menuAction()->setVisible(false);

    QMenu *view = m_menuBar->addMenu(QStringLiteral("Προβολή"));
    view->setObjectName(QStringLiteral("mnuView"));
    // Two names go in for one entry: the first is the key of its tick in m_ticks, the last is the
    // key under which the tool window's provider is registered.
    addTickedEntry(
        view, QStringLiteral("mnuStudNotes"), QStringLiteral("Σημειωματάριο"), QStringLiteral("Notes"));
    addTickedEntry(
        view, QStringLiteral("mnuCatalogue"), QStringLiteral("Ευρετήριο"), QStringLiteral("Search"));
    addTickedEntry(
        view, QStringLiteral("mnuDraw"), QStringLiteral("Χώρος σχεδίασης"), QStringLiteral("drawing"));
    connect(platform::addMenuEntry(view, QStringLiteral("mnuNotes"), QStringLiteral("Εργασίες")),
        &QAction::triggered, this, &MDIForm1::OpenActivityDocument);

    QMenu *windows = m_menuBar->addMenu(QStringLiteral("Παράθυρα"));
    windows->setObjectName(QStringLiteral("mnuWndAlign"));
    connect(platform::addMenuEntry(windows, QStringLiteral("mnuCascade"), QStringLiteral("&Επικάλυψη")),
        &QAction::triggered, this,
        [this] { platform::arrangeSubWindows(m_area, platform::WindowArrangement::Cascade); });
    // The entries keep their names: "Ορίζοντια" sets the windows side by side, "Κάθετη" one above
    // the other.
    connect(platform::addMenuEntry(
                windows, QStringLiteral("mnuTileHorizontal"), QStringLiteral("&Ορίζοντια Παράθεση")),
        &QAction::triggered, this,
        [this] { platform::arrangeSubWindows(m_area, platform::WindowArrangement::SideBySide); });
    connect(platform::addMenuEntry(
                windows, QStringLiteral("mnuTileVertical"), QStringLiteral("&Κάθετη Παράθεση")),
        &QAction::triggered, this,
        [this] { platform::arrangeSubWindows(m_area, platform::WindowArrangement::Stacked); });
    connect(platform::addMenuEntry(
                windows, QStringLiteral("mnuArrangeIcons"), QStringLiteral("&Τακτοποίηση Παραθύρων")),
        &QAction::triggered, this, [this] { arrangeIcons(m_area); });
    m_windowListSeparator = windows->addSeparator();
    m_windowListSeparator->setObjectName(QStringLiteral("WindowListSeparator"));
    m_windowListSeparator->setVisible(false);
    // The separator and this entry stay hidden until showWindowListEntry gives the entry a
    // caption.
    m_windowListEntry = platform::addMenuEntry(windows, QStringLiteral("mnuList"), QStringLiteral("List"));
    m_windowListEntry->setCheckable(true);
    m_windowListEntry->setVisible(false);
    // The entry has no command: a choice leaves its tick as it was.
    connect(m_windowListEntry, &QAction::triggered, this,
        [this] { m_windowListEntry->setChecked(m_ticks.value(QStringLiteral("mnuList"))); });

    QMenu *help = m_menuBar->addMenu(QStringLiteral("Βοήθεια"));
    help->setObjectName(QStringLiteral("mnuHelp"));
}

MDIForm1::~MDIForm1()
{
    // The buttons and their viewers go before the client area that holds them.
    m_buttonList.clear();
    // The plain pointers in m_buttonList point at the objects owned here, so that list is emptied
    // first and no pointer outlives its button.
    m_buttons.clear();
}

QAction *MDIForm1::addTickedEntry(
    QMenu *menu, const QString &name, const QString &text, const QString &toolKey)
{
    QAction *action = platform::addMenuEntry(menu, name, text);
    action->setCheckable(true);
    // Qt flips a checkable action before it emits triggered, so the tick is first put back to the
    // value in m_ticks. setChecked does not emit triggered, so this cannot call itself again. If
    // the window then opens or closes, its own setMenuTick call moves the tick.
    connect(action, &QAction::triggered, this, [this, action, name, toolKey] {
        // The tick is the tool window's to set; the entry only reads it.
        action->setChecked(m_ticks.value(name));
        toggleToolWindow(name, toolKey);
    });
    return action;
}

// Searches the actions first and the menus second. "mnuPrev" is found in the first loop; "mnuFile"
// needs the second, because its name sits on the QMenu and not on the action that represents it.
// The search covers descendants of the menu bar, so an action with another parent would not be
// found.
QAction *MDIForm1::menuEntry(const QString &name) const
{
    for (QAction *action : m_menuBar->findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>()) {
        if (menu->objectName() == name)
            return menu->menuAction();
    }
    return nullptr;
}

void MDIForm1::setMenuTick(const QString &entry, bool ticked)
{
    // The map holds the true state and the action merely shows it. A name without a menu entry is
    // still remembered, and menuTick reports it.
    m_ticks[entry] = ticked;
    if (QAction *action = menuEntry(entry))
        action->setChecked(ticked);
}

bool MDIForm1::menuTick(const QString &entry) const
{
    // An entry that was never set reads as not ticked.
    return m_ticks.value(entry);
}

// There is a single entry, so a second call replaces the caption of the first.
void MDIForm1::showWindowListEntry(const QString &caption)
{
    m_windowListSeparator->setVisible(true);
    m_windowListEntry->setVisible(true);
    m_windowListEntry->setText(caption);
}

// An empty provider removes the key; a second provider for the same key replaces the first. The
// provider is called again on each lookup, so it must return the same window every time for the
// ticks and the owner to stay meaningful.
void MDIForm1::setToolWindow(const QString &buttonKey, FormProvider provider)
{
    if (provider)
        toolWindows()[buttonKey] = std::move(provider);
    else
        toolWindows().erase(buttonKey);
}

void MDIForm1::clearProviders()
{
    toolWindows().clear();
}

void MDIForm1::setSelectedActivity(int activityId)
{
    // The window and modGlobal hold the same number and must change together. The number is not
    // written into the SQL text: LoadResources binds it to the question mark, so the text is the
    // same for every activity.
    m_selectedActivity = activityId;
    modGlobal::CurrentActivity = activityId;
    m_resourcesSQL = kResourcesSQL;
}

QWidget *MDIForm1::TlbMain() const
{
    return m_toolbarSite ? m_toolbarSite->control() : nullptr;
}

bool MDIForm1::createToolbar()
{
    // A toolbar that is already there is kept. Connecting ButtonClick a second time would run each
    // command twice per click.
    if (TlbMain())
        return true;
    m_toolbarSite = component::createFrameToolbar(this, m_toolbarSlot, kTitle);
    if (!m_toolbarSite)
        return false;
    connect(m_toolbarSite, &component::ControlSite::ButtonClick, this, &MDIForm1::ButtonClick);
    return true;
}

void MDIForm1::onLoad()
{
    // Without a toolbar the load stops here, before the picture, the fixed frame and the buttons.
    // m_frame then keeps its former value, null on a first load.
    if (!createToolbar())
        return;
    m_area->setPicture(artwork::background());

    // It can be moved, minimised and closed, never sized or maximised.
    platform::setFixedFrameButtons(*this);
    // The rectangle is the outer one, title bar and borders included, and is kept so that
    // showEvent can compare the real frame with it.
    m_frame = platform::centredOnScreen(QSize(800, 600));
    platform::pinOuterGeometry(*this, m_frame);
    platform::pinOuterGeometryOnceFramed(*this, m_frame);

    // Comes last, so that the buttons are laid out in a window that already has its final size.
    LoadResources();
}

void MDIForm1::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // The frame's own size is known only once it is on screen.
    if (!m_frame.isNull() && frameGeometry() != m_frame)
        platform::pinOuterGeometry(*this, m_frame);
}

void MDIForm1::releaseButtons()
{
    // The buttons are moved into a local vector before the first unload, so code that runs during
    // an unload already finds an empty list and a count of zero. The button objects are destroyed
    // when the local vector goes out of scope.
    const auto buttons = std::move(m_buttons);
    m_buttons.clear();
    m_buttonList.clear();
    for (const auto &button : buttons)
        button->unload();
}

void MDIForm1::LoadResources()
{
    // The old buttons and rows go before the checks below, so an early return leaves an empty
    // window and never the buttons of the previous activity.
    releaseButtons();
    m_resources.reset();
    platform::Database *database = modGlobal::ContentDatabase.get();
    // With no activity set or no database open there is nothing to report, so this return is
    // silent; a query that fails shows a box.
    if (m_resourcesSQL.isEmpty() || !database)
        return;
    platform::DbError error;
    m_resources = database->openRecordset(
        m_resourcesSQL, { m_selectedActivity }, platform::RecordsetType::Snapshot, &error);
    if (!m_resources) {
        // A damaged database leaves the window without buttons; the program goes on.
        modGlobal::showFailure(error);
        return;
    }
    if (m_resources->recordCount() == 0)
        return;
    // CreateResourceButtons reads from the current row to the end, so the cursor has to stand on
    // the first row when it is called.
    m_resources->moveLast();
    m_resources->moveFirst();
    CreateResourceButtons();
    ArrangeResourceButtons();
}

// Uses up the recordset: the loop leaves it past its last row, so a second call without a new
// LoadResources adds no buttons.
void MDIForm1::CreateResourceButtons()
{
    if (!m_resources)
        return;
    // Fetched on the first call and then shared by the buttons of later activities too.
    static const ResourceButtonPolicy policy = resourceButtonPolicy();
    // The picture viewers take their records from the rows read here.
    ResPhotoRecordsHandedOver records;
    // The numerals count from 1 in row order, so the third resource carries "3" whatever its
    // ResourceID is.
    for (int number = 1; !m_resources->eof(); m_resources->moveNext(), ++number) {
        const ResourceButtonRow row = resourceButtonRowOf(*m_resources);
        records.add(row.resourceId, resPhotoRecordOf(*m_resources));
        auto button = std::make_unique<frmSmallButton>(policy);
        // Area, row, numeral and size are given before load, so that the button can rely on them
        // while it loads.
        button->setMdiArea(m_area);
        button->setResourceRow(row);
        button->setNumeral(QString::number(number));
        button->resize(button->pictureSize());
        button->load();
        // The pointer has to be taken before the move in the next line, which leaves the local
        // pointer null.
        m_buttonList << button.get();
        m_buttons.push_back(std::move(button));
    }
}

void MDIForm1::ArrangeResourceButtons()
{
    for (int i = 1; i <= ResourceCount(); ++i) {
        frmSmallButton *button = m_buttonList.at(i - 1);
        // The position rule works in twips, while Qt's size and move work in pixels, so the size
        // is converted on the way in and the position on the way out. It counts buttons from 1:
        // button 1 is entry 0 of the list.
        const QSize sizeTwips = Geometry::pixelsToTwips(button->size());
        button->move(Geometry::twipsToPixels(resourceButtonPositionTwips(i, sizeTwips)));
    }
    // Shown in a second pass, when all of them have their places, so none appears first in a wrong
    // spot.
    for (frmSmallButton *button : std::as_const(m_buttonList))
        button->show();
}

// The button objects stay in the list after their unload, so ResourceCount keeps its value until
// the next LoadResources frees them.
void MDIForm1::UnloadResources()
{
    emit leavingActivity();
    for (frmSmallButton *button : std::as_const(m_buttonList)) {
        if (button->isLoaded())
            button->unload();
    }
}

void MDIForm1::goToActivity(int activityId)
{
    if (isLoaded()) {
        // Must run while the old activity is still set. Going from activity 3 to 7,
        // leavingActivity goes out with CurrentActivity at 3; then 7 is stored and LoadResources
        // binds 7.
        UnloadResources();
        setSelectedActivity(activityId);
        LoadResources();
        return;
    }
    // The window was closed while the tree stayed open: it opens on the activity, as from the first
    // window, whose load makes the buttons once.
    setSelectedActivity(activityId);
    show();
    // If the load did not go through, the first window stays, so the user is not left without a
    // window. sharedIfCreated avoids making that window just to close it.
    if (isLoaded()) {
        if (frmNewFirst *first = platform::Form::sharedIfCreated<frmNewFirst>())
            first->unload();
    }
}

// Returning true refuses the unload. Windows that closed before another one refused stay closed.
bool MDIForm1::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    // The windows it owns (the notebook) close first; one that keeps itself open keeps this window
    // open too.
    for (platform::Form *form : platform::Form::loadedForms()) {
        // The order of the tests matters: unload comes last, so it is tried just on top-level
        // windows owned by this one and not on unrelated forms.
        if (form != this && form->isWindow() && form->parentWidget() == this && !form->unload())
            return true;
    }
    return false;
}

void MDIForm1::onUnload()
{
    // The activity is left first, while the toolbar and the client area still exist; the first
    // window comes up after both steps.
    UnloadResources();
    component::destroyFrameToolbar(m_toolbarSite);
    frmNewFirst &first = platform::Form::shared<frmNewFirst>();
    first.show();
    if (first.loadError())
        modGlobal::showFailure(*first.loadError());
}

void MDIForm1::leave(bool endProgram)
{
    // By the time the program is ended, owned windows have had their chance to refuse and
    // leavingActivity has gone out.
    if (!unload(platform::UnloadMode::UserClosing))
        return; // a window that keeps itself open keeps this one open
    if (endProgram)
        platform::endProgram();
}

platform::Form *MDIForm1::toolWindow(const QString &buttonKey) const
{
    const auto provider = toolWindows().find(buttonKey);
    if (provider == toolWindows().end())
        return nullptr;
    platform::Form *window = provider->second();
    // The notebook is left out because it is a window of its own, owned by this one, and not a
    // child in the client area. The others are moved there when they are not in it yet.
    if (window && buttonKey != QLatin1String("Notes") && window->mdiArea() != m_area)
        window->setMdiArea(m_area);
    return window;
}

void MDIForm1::showToolWindow(const QString &buttonKey)
{
    platform::Form *window = toolWindow(buttonKey);
    if (!window)
        return;
    // The owner is set just while the notebook is hidden. Ownership is what lets onQueryUnload
    // find it and close it together with this window.
    if (buttonKey == QLatin1String("Notes")) {
        if (window->parentWidget() != this && !window->isVisible())
            window->setOwner(this);
        window->show();
    } else if (buttonKey == QLatin1String("Search")) {
        modGlobal::CenterInMDI(*window);
    } else {
        window->show();
    }
}

void MDIForm1::toggleToolWindow(const QString &tickEntry, const QString &buttonKey)
{
    platform::Form *window = toolWindow(buttonKey);
    if (!window)
        return;
    // The tick decides, not the window's visibility: with "mnuDraw" ticked the drawing board is
    // unloaded, otherwise it is centred and shown. A tool window that did not keep its tick up to
    // date would never be closed from here.
    if (m_ticks.value(tickEntry)) {
        window->unload();
        return;
    }
    if (buttonKey == QLatin1String("Notes"))
        showToolWindow(buttonKey);
    else
        modGlobal::CenterInMDI(*window);
}

// Keys are compared with their letter case, so "Exit" would not match "exit". An unknown key, or a
// tool key without a provider, does nothing.
void MDIForm1::ButtonClick(const QString &buttonKey)
{
    if (buttonKey == QLatin1String("first") || buttonKey == QLatin1String("prev")) {
        leave(false);
    } else if (buttonKey == QLatin1String("exit")) {
        leave(true);
    } else if (buttonKey == QLatin1String("Search") || buttonKey == QLatin1String("Notes")
        || buttonKey == QLatin1String("drawing") || buttonKey == QLatin1String("SearchResources")) {
        showToolWindow(buttonKey);
    } else if (buttonKey == QLatin1String("e-mail")) {
        modMail::SendMail(kTitle);
    } else if (buttonKey == QLatin1String("Network")) {
        startConference();
    } else if (buttonKey == QLatin1String("Ploigisi")) {
        platform::Form::shared<frmPloigisi>().show();
    }
}

void MDIForm1::startConference()
{
    // Success needs no message. On failure the box names just the last part of the path, together
    // with the error's number and description.
    const platform::LaunchResult result = platform::Launcher::startProgram(modGlobal::conferenceProgram());
    if (!result)
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Το πρόγραμμα τηλεδιάσκεψης «%1» δεν ξεκίνησε")
                                      .arg(QFileInfo(modGlobal::conferenceProgram()).fileName()),
                result.errorNumber, result.description),
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, kTitle);
}

void MDIForm1::OpenActivityDocument()
{
    const ActivityDocument::Result result = ActivityDocument::open(
        modGlobal::ContentDatabase.get(), m_selectedActivity, modGlobal::DatabaseFolder);
    // Other outcomes show no box here.
    if (result.outcome == ActivityDocument::Outcome::Failed)
        platform::MessageService::show(
            result.message, platform::MessageButtons::Ok, platform::MessageIcon::Critical, kTitle);
}

} // namespace presentation
