/*
 * Runs the main workspace: an MDI frame that shows an activity's resources as a grid of numbered
 * buttons and opens its worksheet and tool windows. setSelectedScenario and then
 * setSelectedActivity choose the content; the second loads the window, and onLoad builds the
 * toolbar, reads the resources and shows the worksheet. Menu entries and toolbar keys largely
 * share the same handlers. Tool windows and worksheets come from provider tables shared by the
 * whole program. Leaving goes through unload: onQueryUnload decides whether to ask and whether the
 * program ends, then onUnload tears the content down.
 */
#include "viewer/shell/mdi_form1.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/media/media_player.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/end_program.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "toolbar_control/host/control_site.h"
#include "toolbar_control/host/frame_toolbar.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/frm_about.h"
#include "viewer/shell/frm_dikaiomata.h"
#include "viewer/shell/frm_ploigisi.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/mod_mail.h"
#include "viewer/shell/theme_menu.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <map>

namespace {

const QString kCaption = QStringLiteral("ΟΡΜΕΛΙΝΑ");
const QString kTitle = QStringLiteral("Ορμελίνα");

// The resources of an activity in the order of their position within it.
const QString kResourcesQuery = QStringLiteral(
    "SELECT Activities.ActivityID, Activities.Activity, Resources.ResourceID, Resources.ResTypeID, "
    "Resources.PlaceID, Resources.ChronologicalID, Resources.Author, Resources.Book, Resources.TextRTF, "
    "Resources.TextPath, Resources.PicturePath, Resources.Caption, Resources.Lezanda, Resources.Kind, "
    "Resources.Museum "
    "FROM (Resources INNER JOIN RelActivityResource ON Resources.ResourceID = "
    "RelActivityResource.ResourceID) "
    "INNER JOIN Activities ON Activities.ActivityID = RelActivityResource.ActivityID "
    "WHERE Activities.ActivityID = ? ORDER BY RelActivityResource.AA");

// Twips, so the sizes follow the screen's resolution: at 15 twips to the pixel, 615 gives a
// toolbar 41 pixels high.
constexpr int kToolbarHeightTwips = 615;
constexpr int kPicture1HeightTwips = 2445;
constexpr int kButtonGapTwips = 100;
constexpr int kButtonsPerRow = 6;

// How the workspace shows each tool window.
enum class ToolPlacement { Owned, Child };

// Owned windows stay outside the client area with the workspace as their owner; Child windows are
// adopted into it. A key that is not listed here is never shown, even when a provider is
// registered for it.
const std::map<QString, ToolPlacement> &toolPlacements()
{
    static const std::map<QString, ToolPlacement> placements {
        { QStringLiteral("Search"), ToolPlacement::Owned },
        { QStringLiteral("Notes"), ToolPlacement::Owned },
        { QStringLiteral("drawing"), ToolPlacement::Child },
        { QStringLiteral("SearchResources"), ToolPlacement::Child },
    };
    return placements;
}

// Held inside a function so that the table exists from its first use, whichever source file
// registers a provider first. The static table outlives a workspace.
std::map<QString, MDIForm1::FormProvider> &toolWindows()
{
    static std::map<QString, MDIForm1::FormProvider> providers;
    return providers;
}

// Keyed by activity number; ShowErgasia looks up 1 to 35 only.
std::map<int, MDIForm1::FormProvider> &worksheets()
{
    static std::map<int, MDIForm1::FormProvider> providers;
    return providers;
}

// A failed start as the main viewer reports it: the error number and its description.
void reportLaunchFailure(const platform::LaunchResult &result)
{
    platform::MessageService::show(
        platform::failureText(QStringLiteral("Το πρόγραμμα τηλεδιάσκεψης «%1» δεν ξεκίνησε")
                                  .arg(QFileInfo(modGlobal::conferenceProgram()).fileName()),
            result.errorNumber, result.description));
}

} // namespace

// Joins a tens part and a units part: 24 takes "XX" from tens[2] and "IV" from units[4] and gives
// "XXIV". Numbers outside 1 to kMaxResourceButtons give an empty string. The tables reach 39, so a
// limit above that needs more entries in tens.
QString RomanNumeral(int number)
{
    if (number < 1 || number > kMaxResourceButtons)
        return QString();
    static const char *const tens[] = { "", "X", "XX", "XXX" };
    static const char *const units[] = { "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX" };
    return QLatin1String(tens[number / 10]) + QLatin1String(units[number % 10]);
}

// The index counts from 1 and fills the grid row by row. A gap stands before each column and row
// as well as between them, hence the + 1. For index 8 and a button of 750 x 705 twips, column and
// row are both 1, which gives x = 750 + 2 * 100 = 950 and y = 705 + 2 * 100 = 905.
QPoint resourceButtonPositionTwips(int index, const QSize &buttonTwips)
{
    const int column = (index - 1) % kButtonsPerRow;
    const int row = (index - 1) / kButtonsPerRow;
    return QPoint(column * buttonTwips.width() + (column + 1) * kButtonGapTwips,
        row * buttonTwips.height() + (row + 1) * kButtonGapTwips);
}

MDIForm1::MDIForm1()
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kCaption);

    // The toolbar's row is only reserved here; createToolbar fills the slot when the window loads.
    const platform::MainFrameRows rows = platform::layOutMainFrame(this, kToolbarHeightTwips);
    QVBoxLayout *layout = rows.layout;
    m_menuBar = rows.menuBar;
    m_toolbarSlot = rows.toolbarSlot;

    m_area = new WorkspaceArea(this);
    // The stretch factor gives the client area the height that the fixed rows leave.
    layout->addWidget(m_area, 1);

    // The player is heard, never seen.
    m_picture1 = new QWidget(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFixedHeight(platform::Geometry::twipsToPixelsY(kPicture1HeightTwips));
    layout->addWidget(m_picture1);
    m_picture1->hide();

    QMenu *file = m_menuBar->addMenu(QStringLiteral("Πλοήγηση"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(platform::addMenuEntry(file, QStringLiteral("mnuThemes"), QStringLiteral("Θέματα")),
        &QAction::triggered, this, [this] { showThemeScreen(false); });
    connect(platform::addMenuEntry(file, QStringLiteral("mnuPrev"), QStringLiteral("Προηγούμενο")),
        &QAction::triggered, this, [this] { showThemeScreen(true); });
    file->addSeparator();
    connect(platform::addMenuEntry(file, QStringLiteral("mnuExit"), QStringLiteral("&Έξοδος")),
        &QAction::triggered, this, [this] { unload(platform::UnloadMode::UserClosing); });

    QMenu *view = m_menuBar->addMenu(QStringLiteral("Προβολή"));
    view->setObjectName(QStringLiteral("mnuView"));
    connect(platform::addMenuEntry(view, QStringLiteral("mnuStudNotes"), QStringLiteral("Σημειωματάριο")),
        &QAction::triggered, this, [this] { showToolWindow(QStringLiteral("Notes")); });
    m_mnuCatalogue
        = platform::addMenuEntry(view, QStringLiteral("mnuCatalogue"), QStringLiteral("Ευρετήριο"));
    m_mnuCatalogue->setCheckable(true);
    connect(m_mnuCatalogue, &QAction::triggered, this, &MDIForm1::catalogueClicked);
    connect(platform::addMenuEntry(view, QStringLiteral("mnuDraw"), QStringLiteral("Χώρος σχεδίασης")),
        &QAction::triggered, this, [this] { showToolWindow(QStringLiteral("drawing")); });
    m_mnuNotes = platform::addMenuEntry(view, QStringLiteral("mnuNotes"), QStringLiteral("Εργασίες"));
    // Only "Ευρετήριο" changes this tick; choosing the entry leaves it as it was.
    m_mnuNotes->setCheckable(true);
    connect(m_mnuNotes, &QAction::triggered, this, [this](bool checked) {
        // Qt has already flipped a checkable action when triggered arrives, so the opposite of
        // checked is the earlier state. setChecked does not emit triggered, so this handler does
        // not call itself.
        m_mnuNotes->setChecked(!checked);
        ShowErgasia();
    });

    QMenu *windows = m_menuBar->addMenu(QStringLiteral("Παράθυρα"));
    windows->setObjectName(QStringLiteral("mnuWndAlign"));
    connect(platform::addMenuEntry(windows, QStringLiteral("mnuCascade"), QStringLiteral("&Επικάλυψη")),
        &QAction::triggered, this, [this] { arrangeChildren(platform::WindowArrangement::Cascade); });
    connect(platform::addMenuEntry(
                windows, QStringLiteral("mnuTileHorizontal"), QStringLiteral("&Ορίζοντια Παράθεση")),
        &QAction::triggered, this, [this] { arrangeChildren(platform::WindowArrangement::SideBySide); });
    connect(platform::addMenuEntry(
                windows, QStringLiteral("mnuTileVertical"), QStringLiteral("&Κάθετη Παράθεση")),
        &QAction::triggered, this, [this] { arrangeChildren(platform::WindowArrangement::Stacked); });

    QMenu *museums = m_menuBar->addMenu(QStringLiteral("Μουσεία"));
    museums->setObjectName(QStringLiteral("mnumousia"));
    connect(platform::addMenuEntry(
                museums, QStringLiteral("mnuMous2"), QStringLiteral("Συλλογές ευρημάτων στο διαδίκτυο")),
        &QAction::triggered, this, &MDIForm1::showCollections);

    QMenu *help = m_menuBar->addMenu(QStringLiteral("Βοήθεια"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(platform::addMenuEntry(help, QStringLiteral("mnuHelpContents"), QStringLiteral("Περιεχόμενα")),
        &QAction::triggered, this, &MDIForm1::showHelpContents);
    help->addSeparator();
    connect(platform::addMenuEntry(help, QStringLiteral("mnuAbout"), QStringLiteral("Συγγραφείς")),
        &QAction::triggered, this, [this] { showInformationScreen(QStringLiteral("frmAbout")); });
    help->addSeparator();
    connect(
        platform::addMenuEntry(help, QStringLiteral("mnuDikaomata"), QStringLiteral("Πνευματικά δικαιώματα")),
        &QAction::triggered, this, [this] { showInformationScreen(QStringLiteral("frmDikaiomata")); });
}

MDIForm1::~MDIForm1()
{
    // The buttons and their viewers go before the client area that frames them.
    m_buttonList.clear();
    // The list above held plain pointers to the buttons that this vector owns, so it is emptied
    // first and never points at deleted ones.
    m_buttons.clear();
}

// Registering a key again replaces its provider, and an empty provider removes the key. The change
// counts from the next showToolWindow on; a window already open is not touched.
void MDIForm1::setToolWindow(const QString &buttonKey, FormProvider provider)
{
    if (provider)
        toolWindows()[buttonKey] = std::move(provider);
    else
        toolWindows().erase(buttonKey);
}

// Follows the same rules as setToolWindow, with the activity number as the key.
void MDIForm1::setWorksheet(int activityId, FormProvider provider)
{
    if (provider)
        worksheets()[activityId] = std::move(provider);
    else
        worksheets().erase(activityId);
}

void MDIForm1::clearProviders()
{
    toolWindows().clear();
    worksheets().clear();
}

// Call this before setSelectedActivity: that call loads the window, and onLoad picks the
// background picture by this number.
void MDIForm1::setSelectedScenario(int scenarioId)
{
    m_selectedScenario = scenarioId;
}

void MDIForm1::setSelectedActivity(int activityId)
{
    // The activity and the query must be in place before load() below, because onLoad reads the
    // resources with them. CurrentActivity is set as well, since ShowErgasia chooses the worksheet
    // by the global value.
    m_selectedActivity = activityId;
    modGlobal::CurrentActivity = activityId;
    m_resourcesQuery = kResourcesQuery;

    QString caption = kCaption;
    if (modGlobal::ContentDatabase) {
        auto names = modGlobal::ContentDatabase->openRecordset(
            QStringLiteral("SELECT Activity FROM Activities WHERE ActivityID = ?"), { activityId },
            platform::RecordsetType::Snapshot);
        // Without a database, a matching row or a name, the title stays the plain program caption.
        if (names && !names->eof()) {
            const QVariant name = names->value(QStringLiteral("Activity"));
            if (!name.isNull())
                caption += QStringLiteral(" - ") + name.toString();
        }
    }
    setWindowTitle(caption);
    // As with the caption of a window that is not loaded yet, this loads it.
    load();
}

// Measures the client area inside the frame, in twips, and not the window itself.
double MDIForm1::ScaleWidth() const
{
    return platform::clientAreaSize(m_area).width() * platform::Geometry::twipsPerPixelX();
}

double MDIForm1::ScaleHeight() const
{
    return platform::clientAreaSize(m_area).height() * platform::Geometry::twipsPerPixelY();
}

// Moves a form into the client area. One that is already there is left alone, so repeated calls
// for a worksheet or tool window that stays loaded change nothing.
void MDIForm1::adopt(platform::Form &child)
{
    if (child.mdiArea() != m_area)
        child.setMdiArea(m_area);
}

QWidget *MDIForm1::TlbMain() const
{
    return m_toolbarSite ? m_toolbarSite->control() : nullptr;
}

// Returns true when a toolbar control is there, whether it was made now or earlier. After a
// failure there is no site, so the next load tries again.
bool MDIForm1::createToolbar()
{
    if (TlbMain())
        return true;
    m_toolbarSite = component::createFrameToolbar(this, m_toolbarSlot, kTitle);
    if (!m_toolbarSite)
        return false;
    // Connected only on the path that creates a site; the early return above keeps a second call
    // from connecting twice, which would run each command twice.
    connect(m_toolbarSite, &component::ControlSite::ButtonClick, this, &MDIForm1::ButtonClick);
    return true;
}

void MDIForm1::onLoad()
{
    // Without its toolbar the workspace gets no frame geometry, background, buttons or worksheet.
    // On a first load m_frame then stays null, which showEvent checks for.
    if (!createToolbar())
        return;
    // The workspace can be minimised, restored and closed, never moved, sized or maximised.
    platform::setFixedFrameButtons(*this);
    // This is the outer rectangle, borders and title bar included; showEvent compares
    // frameGeometry() with it.
    m_frame = platform::centredOnScreen(QSize(800, 600));
    platform::pinOuterGeometry(*this, m_frame);
    platform::pinOuterGeometryOnceFramed(*this, m_frame);

    m_area->setPicture(ormelina::picture(QStringLiteral("BGR_") + QString::number(m_selectedScenario)));

    LoadResources();
    ShowErgasia();
    // showThemeScreen leaves the flag set after a successful unload. Clearing it here makes the
    // next stay in the workspace ask again before it closes.
    m_skipExitQuestion = false;
}

void MDIForm1::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // The frame's own size is known only once it is on screen.
    if (!m_frame.isNull() && frameGeometry() != m_frame)
        platform::pinOuterGeometry(*this, m_frame);
}

// Reads the selected activity's rows and turns them into placed buttons. With no query, no
// database, a failed read or no rows there are no buttons, but the worksheet is still shown.
void MDIForm1::LoadResources()
{
    if (!m_resourcesQuery.isEmpty() && modGlobal::ContentDatabase) {
        m_resourcesRecordset = modGlobal::ContentDatabase->openRecordset(
            m_resourcesQuery, { m_selectedActivity }, platform::RecordsetType::Snapshot);
        if (m_resourcesRecordset && m_resourcesRecordset->recordCount() > 0) {
            m_resourcesRecordset->moveLast();
            // createResourceButtons walks from the current row to the end, so the cursor must
            // stand on the first row.
            m_resourcesRecordset->moveFirst();
            createResourceButtons(*m_resourcesRecordset);
            arrangeResourceButtons();
        }
    }
    ShowErgasia();
}

void MDIForm1::createResourceButtons(platform::Recordset &rows)
{
    // Stops at kMaxResourceButtons, the same limit that RomanNumeral accepts, so no button is left
    // without a numeral. Further rows of the activity get no button.
    for (; !rows.eof() && ResourceButtonCount() < kMaxResourceButtons; rows.moveNext()) {
        // A row without a resource gets no button; the others still do. The rows carry every
        // column a button needs: it is given its row, in the order of the query.
        if (rows.value(QStringLiteral("ResourceID")).isNull())
            continue;
        auto button = std::make_unique<frmSmallButton>();
        adopt(*button);
        button->setResourceRow(resourceButtonRowOf(rows));
        // Numbers the buttons and not the rows, so a skipped row leaves no gap: if the second of
        // three rows has no resource, the third row's button becomes "II".
        button->setNumeral(RomanNumeral(ResourceButtonCount() + 1));
        // Comes after setResourceRow, because the picture's size depends on the bitmap that the
        // row selects.
        button->resize(button->pictureSize());
        button->load();
        // Both containers grow together and keep the query's order: m_buttons owns the button, and
        // m_buttonList gives access by position.
        m_buttonList << button.get();
        m_buttons.push_back(std::move(button));
    }
}

// Gives every button its place before the first one is shown, so none appears at a provisional
// spot.
void MDIForm1::arrangeResourceButtons()
{
    for (int i = 1; i <= ResourceButtonCount(); ++i) {
        frmSmallButton *button = m_buttonList.at(i - 1);
        // Each place is worked out from the button's own size, so columns and rows line up only
        // while all the pictures are equally large.
        const QSize sizeTwips = platform::Geometry::pixelsToTwips(button->pictureSize());
        const QPoint at = platform::Geometry::twipsToPixels(resourceButtonPositionTwips(i, sizeTwips));
        button->setOuterGeometry(QRect(at, button->pictureSize()));
    }
    for (frmSmallButton *button : std::as_const(m_buttonList))
        button->show();
}

// Shows the worksheet registered for the current activity, on loading and from the menu. Nothing
// happens when the number is outside 1 to 35, no provider is registered or the provider returns
// null.
void MDIForm1::ShowErgasia()
{
    const int activity = modGlobal::CurrentActivity;
    if (activity < 1 || activity > 35)
        return;
    const auto found = worksheets().find(activity);
    if (found == worksheets().end())
        return;
    platform::Form *worksheet = found->second();
    if (!worksheet)
        return;
    adopt(*worksheet);
    worksheet->show();
    // Remembered so that UnloadResources can close the worksheet together with the activity.
    m_formErgasia = worksheet;
}

// Closes the worksheet first and then the buttons.
void MDIForm1::UnloadResources()
{
    // A worksheet that keeps itself open (its student wants to save) stays; the switch goes on.
    if (m_formErgasia)
        m_formErgasia->unload();
    // The buttons move into a local vector, so the members are already empty while each one
    // unloads, and code that runs meanwhile finds no half-closed button. The objects are deleted
    // when this function returns, after all of them have unloaded.
    const auto buttons = std::move(m_buttons);
    m_buttons.clear();
    m_buttonList.clear();
    for (const auto &button : buttons)
        button->unload();
}

// Returning true keeps the window open. The mode plays no part: m_skipExitQuestion alone separates
// a change of screen, which closes without a question, from an exit, which must be confirmed and
// then ends the program.
bool MDIForm1::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    // Reset on each attempt: an earlier exit may have been confirmed and then held up by a child,
    // and its answer must not end the program when the user later only changes the screen.
    m_endOnUnload = false;
    if (m_skipExitQuestion)
        return false;
    if (!modGlobal::ConfirmExit())
        return true;
    m_endOnUnload = true;
    return false;
}

void MDIForm1::onUnload()
{
    // The worksheet, buttons and viewers close while the frame is still whole; the music and the
    // toolbar follow.
    UnloadResources();
    if (m_player && m_player->playState() == platform::MediaPlayer::Playing)
        m_player->stop();
    component::destroyFrameToolbar(m_toolbarSite);
    if (m_endOnUnload) {
        // Ending the program is the last step, after the content has been closed. The flag is
        // cleared first, so an unload during the shutdown does not ask for the end a second time.
        m_endOnUnload = false;
        platform::endProgram();
    }
}

// Maps the toolbar's key texts to the workspace's commands; a key that is not listed does nothing.
// The busy pointer lasts until the handler returns.
void MDIForm1::ButtonClick(const QString &buttonKey)
{
    platform::BusyPointer busy;
    if (buttonKey == QLatin1String("first")) {
        showThemeScreen(false);
    } else if (buttonKey == QLatin1String("prev")) {
        showThemeScreen(true);
    } else if (buttonKey == QLatin1String("exit")) {
        // Unloading can bring up the exit question, which the user should answer with the normal
        // pointer.
        platform::ScreenPointer::setBusy(false);
        unload(platform::UnloadMode::UserClosing);
    } else if (buttonKey == QLatin1String("Search") || buttonKey == QLatin1String("Notes")
        || buttonKey == QLatin1String("drawing") || buttonKey == QLatin1String("SearchResources")) {
        showToolWindow(buttonKey);
    } else if (buttonKey == QLatin1String("e-mail")) {
        modMail::SendMail(kTitle);
    } else if (buttonKey == QLatin1String("Network")) {
        startConference();
    } else if (buttonKey == QLatin1String("Ploigisi")) {
        platform::Form::shared<frmPloigisi>().showModal(this);
    } else if (buttonKey == QLatin1String("Sound")) {
        toggleMusic();
    }
}

// Needs both a provider and a placement for the key, and does nothing if either is missing or the
// provider returns null.
void MDIForm1::showToolWindow(const QString &buttonKey)
{
    const auto provider = toolWindows().find(buttonKey);
    const auto placement = toolPlacements().find(buttonKey);
    if (provider == toolWindows().end() || placement == toolPlacements().end())
        return;
    platform::Form *window = provider->second();
    if (!window)
        return;
    // An owned window gets the workspace as its owner only while it is hidden; one already on
    // screen keeps the owner it has and is just shown.
    if (placement->second == ToolPlacement::Child)
        adopt(*window);
    else if (window->parentWidget() != this && !window->isVisible())
        window->setOwner(this);
    window->show();
}

// Leaves the workspace for the menu of the current theme (previous) or for the theme chooser. A
// theme without a menu gives a null target, and the workspace then closes without showing another
// screen.
void MDIForm1::showThemeScreen(bool previous)
{
    platform::Form *target = nullptr;
    if (previous)
        target = ThemeMenu::menuOfTheme(modGlobal::CurrentTheme);
    else
        target = &platform::Form::shared<Form1>();
    // Must be read before show(), which loads the target. It tells a screen that was loaded all
    // along, and stays if the workspace cannot close, from one loaded just for this change.
    const bool targetWasLoaded = target && target->isLoaded();
    if (target)
        target->show();
    // Lets onQueryUnload pass without asking and leaves m_endOnUnload false, so the program goes
    // on after the workspace has closed.
    m_skipExitQuestion = true;
    // A child that keeps itself open keeps the workspace open too; its next close asks again. The
    // screen shown for the way out goes again, so that no other activity's screen stays loaded behind.
    if (!unload(platform::UnloadMode::Code)) {
        m_skipExitQuestion = false;
        if (target && !targetWasLoaded)
            target->unload();
    }
}

// Tries three things in order: music still playing from the start screen is ended, then the
// workspace's own player is stopped if it is playing, and otherwise the player is given the music
// file. One press therefore never ends one music and begins the other.
void MDIForm1::toggleMusic()
{
    if (platform::Form *music = platform::Form::findLoaded(QStringLiteral("frmMusic"))) {
        music->unload();
        return;
    }
    if (!m_player) {
        // Created at the first need and kept for later presses. Its parent is the hidden Picture1,
        // so the player itself stays out of sight.
        m_player = platform::MediaPlayerFactory::create(m_picture1);
        m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    }
    if (m_player->playState() == platform::MediaPlayer::Playing) {
        m_player->stop();
        return;
    }
    // A missing music file plays nothing; the next press tries again.
    const QString music = modGlobal::contentFile(modGlobal::ContentKind::Sounds, QStringLiteral("Coti2.wav"));
    if (!music.isEmpty() && QFileInfo(music).isFile())
        m_player->setFileName(music);
}

void MDIForm1::startConference()
{
    const platform::LaunchResult result = platform::Launcher::startProgram(modGlobal::conferenceProgram());
    if (!result)
        reportLaunchFailure(result);
}

// On failure the message names the full path of the help's index page and the reason, so the user
// can tell which file is concerned.
void MDIForm1::showHelpContents()
{
    const platform::LaunchResult result = platform::Launcher::showHelp();
    if (!result)
        platform::MessageService::show(
            QStringLiteral("Δεν μπορώ να ανοίξω τη Βοήθεια:\n%1\n%2")
                .arg(QDir::toNativeSeparators(
                         platform::joinPath(platform::Launcher::helpFolder(), QStringLiteral("index.html"))),
                    result.description),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
}

void MDIForm1::showCollections()
{
    if (!platform::Launcher::openDocument(modGlobal::collectionsPage()))
        platform::MessageService::show(
            QStringLiteral("Λάθος!\nΔέν μπορώ να εμφανίσω τις Συλλογές ευρημάτων στο διαδίκτυο!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information,
            QStringLiteral("Συλλογές ευρημάτων στο διαδίκτυο"));
}

// Any name other than "frmAbout" shows the rights notice, so a further screen needs its own branch
// here.
void MDIForm1::showInformationScreen(const QString &name)
{
    if (name == QLatin1String("frmAbout"))
        platform::Form::shared<frmAbout>().show();
    else
        platform::Form::shared<frmDikaiomata>().show();
}

// The argument is the tick after the click. Ticking this entry clears the one on "Εργασίες", while
// unticking it does not bring that one back. The search window is shown in both cases.
void MDIForm1::catalogueClicked(bool checked)
{
    if (checked)
        m_mnuNotes->setChecked(false);
    showToolWindow(QStringLiteral("Search"));
}

void MDIForm1::arrangeChildren(platform::WindowArrangement arrangement)
{
    // The resource buttons keep their places in the grid; the windows around them are arranged.
    platform::arrangeSubWindows(m_area, arrangement,
        [](QMdiSubWindow *window) { return !qobject_cast<frmSmallButton *>(window->widget()); });
}
