/*
 * Shows the catalogue of content databases and runs the commands on it, after an intro in which a
 * timer moves picture strips down one after another. Loading fills the list and starts the timer;
 * runIntro() advances the slide, waits a second, then reveals the list and enables the menu. Each
 * list item carries its description as text and its path as data, and the commands rebuild a
 * CatalogueEntry from the selected item. The catalogue and file work is left to CatalogueCommands,
 * and the list is changed only after that has succeeded.
 */
#include "authoring/shell/frm_select_database.h"

#include "authoring/shell/frm_delete_db.h"
#include "authoring/shell/frm_insert_db.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_widgets.h"
#include "content_db/reg_access.h"
#include "platform/files/paths.h"
#include "platform/ui/end_program.h"
#include "platform/ui/geometry.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/message_service.h"
#include "resources/admin/admin_pictures.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using platform::Geometry;

const QString kTitle = QStringLiteral("Ορμελίνα");
// The item data role that holds a database's path; the visible text is only the description.
constexpr int kTagRole = Qt::UserRole;
// The slide's iterations run per timer event: the band comes down in about three quarters of a
// second and is seen on its way.
constexpr int kIterationsPerEvent = 20;

struct StripPlace
{
    int left;
    int width;
};
// Twips, as laid out; every strip is 8250 twips high and its top is at 360.
constexpr std::array<StripPlace, IntroSlide::kStrips> kStripPlaces { { { 480, 3165 }, { 3670, 3000 },
    { 6730, 1740 }, { 8530, 1380 }, { 9970, 1380 } } };
constexpr int kStripTop = 360;
constexpr int kStripHeight = 8250;

// Seconds since the first call, from a monotonic timer, so a change of the system's time cannot
// stretch or cut the pause after the intro. Only differences between two readings have a meaning.
double systemClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.nsecsElapsed() / 1e9;
}

// Holds the replacement clock given to setClock(). While it is empty, now() uses the system clock,
// so setting an empty function restores the normal behaviour.
std::function<double()> &introClock()
{
    static std::function<double()> current;
    return current;
}

double now()
{
    return introClock() ? introClock()() : systemClock();
}

using structure::twips;

} // namespace

// Each strip starts its own height above the resting place at 0. The first height sets the step
// for all of them: 8250 / 300 = 27.5 twips.
void IntroSlide::start(const std::array<double, kStrips> &heights)
{
    m_step = heights.front() / 300.0;
    for (int i = 0; i < kStrips; ++i) {
        m_tops.at(i) = -heights.at(i);
        m_shown.at(i) = false;
    }
    m_index = 0;
    m_running = m_tops.front();
}

// Moves one strip at a time. From -8250, 300 steps of 27.5 reach exactly 0, and one more iteration
// notices this and goes on to the next strip, so a strip takes 301. Five strips need 1505
// iterations, or 76 timer events of 20. The running position is reloaded at each change of strip,
// as it would otherwise carry on from the strip before.
bool IntroSlide::advance(int iterations)
{
    for (; iterations > 0 && m_index < kStrips; --iterations) {
        m_shown.at(m_index) = true;
        if (m_tops.at(m_index) >= 0) {
            ++m_index;
            if (m_index < kStrips)
                m_running = m_tops.at(m_index);
        } else {
            m_running += m_step;
            m_tops.at(m_index) = m_running;
        }
    }
    return finished();
}

frmSelectDatabase::frmSelectDatabase()
{
    setObjectName(QStringLiteral("frmSelectDatabase"));
    setWindowTitle(QStringLiteral("Βάσεις Δεδομένων"));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    // The layout reserves the menu bar's height, so the client widget begins below it and the
    // twips positions that follow are counted from there.
    layout->setMenuBar(m_menuBar);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    layout->addWidget(client, 1);

    // The window's own picture, under everything.
    auto *picture = new QLabel(client);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(AdminPictures::backdrop());
    picture->setGeometry(QRect(QPoint(0, 0), AdminPictures::backdrop().size()));

    for (int i = 0; i < IntroSlide::kStrips; ++i) {
        auto *strip = new QLabel(client);
        strip->setObjectName(QStringLiteral("Image1_%1").arg(i));
        strip->setScaledContents(true);
        strip->setPixmap(AdminPictures::introStrip(i));
        // Places and sizes the strip for a start; placeStrips() keeps x and the size but replaces
        // the top with the slide's position.
        strip->setGeometry(twips(kStripPlaces.at(i).left, kStripTop, kStripPlaces.at(i).width, kStripHeight));
        strip->setVisible(i == 0);
        m_strips.at(i) = strip;
    }

    m_backdrop = new QLabel(client);
    m_backdrop->setObjectName(QStringLiteral("Image2"));
    m_backdrop->setScaledContents(true);
    m_backdrop->setPixmap(AdminPictures::backdrop());
    // A provisional size: placeBackdrop() replaces it once the window's frame is known.
    m_backdrop->setGeometry(twips(0, 240, 12000, 7350));
    m_backdrop->hide();

    m_title = new QLabel(QStringLiteral("Πίνακας Βάσεων"), client);
    m_title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette navy = m_title->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_title->setPalette(navy);
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    m_title->move(twips(4440, 1320, 0, 0).topLeft());
    m_title->adjustSize();
    m_title->hide();

    m_list = new QTreeWidget(client);
    m_list->setObjectName(QStringLiteral("List2"));
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(twips(1920, 3000, 8010, 2595));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(11.25);
    listFont.setBold(true);
    m_list->setFont(listFont);
    QPalette listColours = m_list->palette();
    listColours.setColor(QPalette::Text, QColor(0x80, 0x00, 0x00));
    listColours.setBrush(QPalette::Base, QBrush(AdminPictures::listBackground()));
    m_list->setPalette(listColours);
    m_list->hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &frmSelectDatabase::runIntro);

    QMenu *options = m_menuBar->addMenu(QStringLiteral("&Επιλογές"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    // Ties a menu entry to a member function without arguments; the checked flag that triggered()
    // sends is dropped by the connection.
    const auto command
        = [this, options](const char *name, const QString &text, void (frmSelectDatabase::*slot)()) {
              QAction *action = options->addAction(text);
              action->setObjectName(QString::fromLatin1(name));
              connect(action, &QAction::triggered, this, slot);
          };
    command("mnuAdministrateDB", QStringLiteral("&Διαχείριση Βάσης"), &frmSelectDatabase::openSelected);
    command("mnuPresentDB", QStringLiteral("&Παρουσίαση Βάσης"), &frmSelectDatabase::presentSelected);
    options->addSeparator()->setObjectName(QStringLiteral("mnusplit"));
    command("mnuCreateDB", QStringLiteral("Δημιουργία &νέας Βάσης"), &frmSelectDatabase::createDatabase);
    command("mnuInsertDB", QStringLiteral("Ε&ισαγωγή Βάσης"), &frmSelectDatabase::registerDatabase);
    command("mnuDeleteDB", QStringLiteral("Διαγρα&φή Βάσης"), &frmSelectDatabase::removeSelected);
    options->addSeparator()->setObjectName(QStringLiteral("mnusplit2"));
    command("mnuExit", QStringLiteral("Έ&ξοδος"), &frmSelectDatabase::leave);
}

// Defined here, where frmDeleteDB is a complete type, because destroying the dialog held by
// m_frmDelDB needs it.
frmSelectDatabase::~frmSelectDatabase() = default;

void frmSelectDatabase::setClock(std::function<double()> clockFunction)
{
    introClock() = std::move(clockFunction);
}

void frmSelectDatabase::onLoad()
{
    // A fixed window without a maximise button, centred on the screen.
    platform::setFixedFrameButtons(*this);
    m_frame = platform::centredOnScreen(QSize(800, 600));
    if (m_sized) {
        // Loaded again, the window keeps the size it was pinned to; its frame as last seen may be
        // stale while it is hidden, so it is not measured again.
        move(m_frame.topLeft());
    } else {
        // The 800 by 600 are outer measures, title bar and borders included. The frame may not
        // exist before the window is first shown, so the size is pinned now and once more when the
        // frame is known.
        platform::pinOuterGeometry(*this, m_frame);
        platform::pinOuterGeometryOnceFramed(*this, m_frame);
    }
    placeBackdrop();

    for (const CatalogueEntry &entry : CatalogueCommands::readCatalogue()) {
        auto *item = new QTreeWidgetItem(m_list, { entry.description });
        item->setData(0, kTagRole, entry.path);
    }
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
        // selectedEntry() reads the selection and not the current item, so the first row is
        // selected explicitly and a command has something to act on at once.
        m_list->topLevelItem(0)->setSelected(true);
    }

    std::array<double, IntroSlide::kStrips> heights {};
    heights.fill(kStripHeight);
    m_slide.start(heights);
    placeStrips();
    // Makes the single column slightly narrower than the list, by 150 twips, or 10 pixels at 96
    // dpi.
    m_list->setColumnWidth(0, m_list->width() - Geometry::twipsToPixelsX(150));
    // No command runs while the intro plays.
    m_menuBar->setEnabled(false);
    m_slideEndedAt = -1;
    // Started last, when the list is filled and the slide is back at its beginning.
    m_timer->start();
}

void frmSelectDatabase::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // Corrects the size on the first showing only, if the real frame came out different. m_sized
    // is set after the test, and from then on onLoad() merely moves the window.
    if (!m_sized && !m_frame.isNull() && frameGeometry().size() != m_frame.size())
        platform::pinOuterGeometry(*this, m_frame);
    m_sized = true;
}

void frmSelectDatabase::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // Pinned again once the window manager's frame is known, the inner area is lower.
    if (!m_frame.isNull())
        placeBackdrop();
}

void frmSelectDatabase::placeBackdrop()
{
    // The backdrop covers the whole inner area and a little more.
    if (QLayout *frameLayout = layout())
        frameLayout->activate();
    const int innerHeight = m_list->parentWidget()->height();
    // The outer frame's width is used, which is at least the inner width, so no strip of
    // background shows at the right.
    m_backdrop->setGeometry(0, 0, m_frame.width(), innerHeight + Geometry::twipsToPixelsY(100));
}

void frmSelectDatabase::placeStrips()
{
    for (int i = 0; i < IntroSlide::kStrips; ++i) {
        QLabel *strip = m_strips.at(i);
        if (m_slide.shown(i) && !strip->isVisible()) {
            strip->lower();
            strip->show();
        }
        // Converts the slide's twips to whole pixels: at 15 twips a pixel, -8250 gives -550, and
        // the next position, -8222.5, gives -548.
        strip->move(strip->x(), Geometry::roundHalfEven(m_slide.top(i) / Geometry::twipsPerPixelY()));
    }
}

// Runs at each timer event, first for the slide and then for the pause. The strips are hidden in
// the same event in which the slide ends, and that moment is noted as the start of the pause.
void frmSelectDatabase::runIntro()
{
    if (!m_slide.finished()) {
        m_slide.advance(kIterationsPerEvent);
        placeStrips();
        if (m_slide.finished()) {
            for (QLabel *strip : m_strips)
                strip->hide();
            m_slideEndedAt = now();
        }
        return;
    }
    // One second after the band came to rest, the list appears.
    if (now() - m_slideEndedAt < 1.0)
        return;
    // Stops the timer for good; further events would only show the same widgets again.
    m_timer->stop();
    m_backdrop->show();
    m_list->show();
    m_title->show();
    m_title->raise();
    m_menuBar->setEnabled(true);
}

// Gives nothing when no row is selected, as when the list is empty, so callers must test the
// result before using it.
std::optional<CatalogueEntry> frmSelectDatabase::selectedEntry() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return CatalogueEntry { selected.front()->text(0), selected.front()->data(0, kTagRole).toString() };
}

// The old selection is cleared first, so the next command acts on the entry just added. The tree
// owns the new item.
void frmSelectDatabase::addEntry(const CatalogueEntry &entry)
{
    auto *item = new QTreeWidgetItem(m_list, { entry.description });
    item->setData(0, kTagRole, entry.path);
    m_list->clearSelection();
    m_list->setCurrentItem(item);
    item->setSelected(true);
}

// The main window appears only after the database has been opened; if that fails, or nothing is
// selected, this window stays as it is. It is hidden and not unloaded, so onUnload() does not run.
void frmSelectDatabase::openSelected()
{
    const std::optional<CatalogueEntry> entry = selectedEntry();
    if (!entry || !CatalogueCommands::openForAuthoring(*entry))
        return;
    auto &main = platform::Form::shared<OrmeliMain>();
    main.setWindowTitle(QStringLiteral("Διαχείριση Βάσης: ") + entry->description);
    main.show();
    hide();
}

void frmSelectDatabase::presentSelected()
{
    const std::optional<CatalogueEntry> entry = selectedEntry();
    if (!entry) {
        platform::MessageService::show(QStringLiteral("Πρέπει να επιλέξετε μία βάση"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return;
    }
    CatalogueCommands::present(*entry);
}

QList<CatalogueEntry> frmSelectDatabase::listedEntries() const
{
    QList<CatalogueEntry> listed;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        listed.append({ item->text(0), item->data(0, kTagRole).toString() });
    }
    return listed;
}

void frmSelectDatabase::createDatabase()
{
    // Receives all listed entries, selected or not. When no entry comes back, the list is left
    // unchanged.
    if (const std::optional<CatalogueEntry> created = CatalogueCommands::create(listedEntries()))
        addEntry(*created);
}

void frmSelectDatabase::registerDatabase()
{
    platform::Form::shared<frmInsertDB>().showModal(this);
}

void frmSelectDatabase::removeSelected()
{
    const std::optional<CatalogueEntry> entry = selectedEntry();
    if (!entry) {
        platform::MessageService::show(QStringLiteral("Πρέπει να επιλέξετε μία βάση"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return;
    }
    // The built-in database is recognised by its description, letter case aside, and is turned
    // away before any dialog opens.
    if (platform::equalsIgnoringCase(entry->description, RegAccess::kBuiltInDescription)) {
        platform::MessageService::show(QStringLiteral("Δεν επιτρέπεται η διαγραφή της Αρχαϊκής Βάσης"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
        return;
    }
    // A new dialog for each removal.
    m_frmDelDB = std::make_unique<frmDeleteDB>();
    connect(m_frmDelDB.get(), &frmDeleteDB::DeleteDatabase, this, &frmSelectDatabase::DeleteDatabase);
    m_frmDelDB->showModal();
}

void frmSelectDatabase::DeleteDatabase(bool includeFiles)
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.front();
    // Copied before the item is deleted, because deleteFiles() still needs the description and
    // path afterwards.
    const CatalogueEntry entry { item->text(0), item->data(0, kTagRole).toString() };
    // The catalogue goes first: if the entry cannot be removed there, the row and the files both
    // stay. The files are deleted last, and only when asked for.
    if (!CatalogueCommands::removeFromCatalogue(entry))
        return;
    delete item;
    m_list->clearSelection();
    if (m_list->topLevelItemCount() > 0) {
        // Selects the first remaining row, so the commands have an entry again; after the last
        // removal nothing is selected.
        m_list->setCurrentItem(m_list->topLevelItem(0));
        m_list->topLevelItem(0)->setSelected(true);
    }
    if (includeFiles)
        CatalogueCommands::deleteFiles(entry);
}

void frmSelectDatabase::leave()
{
    platform::endProgram(0);
}

bool frmSelectDatabase::onQueryUnload(platform::UnloadMode mode)
{
    // onUnload() is not told why the window unloads, so the reason is kept here: only a close by
    // the user ends the program, not an unload made by the code.
    m_endOnUnload = mode == platform::UnloadMode::UserClosing;
    return false;
}

void frmSelectDatabase::onUnload()
{
    // The window may be closed while the intro still plays; no further timer event should then
    // reach runIntro().
    m_timer->stop();
    // Closing the start window leaves the program.
    if (m_endOnUnload)
        platform::endProgram(0);
}
