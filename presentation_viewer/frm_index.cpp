/*
 * Lists glossary terms, shows the chosen one's explanation and opens its picture, sound or video.
 * A tab or hot word goes through FillListView, which fills the list and hands the first row to
 * ItemClick; that reads the term's entry and sets the text, the buttons and the media paths that
 * playMedium later uses. DisplayHotword then replaces that result with the text and picture
 * carried by the hot word, looking up only sound and video. While the window changes the list or
 * tabs itself, m_filling and m_settingTab keep the widgets' signals from counting as user clicks.
 * Tabs must exist before the list is filled, because FillListView looks for its type among them.
 */
#include "presentation_viewer/frm_index.h"

#include "controls/buttons/btn.h"
#include "platform/database/greek_text.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/glossary_index.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_artwork.h"
#include "viewer/presentation/frm_glossary_picture.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/shell/viewer_context.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>

namespace presentation {

namespace {

using platform::Geometry;

// Sizes and places are in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so
// this window is 537 by 393 pixels.
const QSize kWindowTwips(8055, 5895);
const QRect kTabsTwips(60, 60, 7935, 5775);
const QRect kPageTwips(172, 495, 7710, 5235);
// From here down to the button positions, places are relative to the page widget, while the tab
// and page rectangles above are relative to the window.
const QRect kBackgroundTwips(0, 0, 7695, 5175);
const QRect kListTwips(120, 90, 2550, 4335);
const QRect kExplanationTwips(2880, 90, 4605, 4320);
const QSize kButtonTwips(480, 480);
const QPoint kPictureButtonTwips(2640, 4560);
const QPoint kVideoButtonTwips(3600, 4560);
const QPoint kSoundButtonTwips(4560, 4560);
// The list's one column leaves this much of the list's width.
constexpr int kColumnMarginTwips = 240;
const QColor kBoxColour(255, 247, 211);
const QString kTickEntry = QStringLiteral("mnuCatalogue");
// The two media warnings carry the program's Latin name.
const QString kMediaWarningTitle = QStringLiteral("Ormelina");
// These two values are stored in MediaSelected and passed to the player with it, so they must stay
// in step with the meaning frm_index.h gives that member.
constexpr int kSound = 0;
constexpr int kVideo = 1;

// The full path of a media field: the folder and the file (the folder alone for an empty field).
// `named` tells whether the field named a bare file; any other name counts as a missing file.
QString mediaPathOf(ViewerContext::Media kind, const QString &name, bool *named)
{
    ViewerContext &context = ViewerContext::current();
    const QString folder = context.mediaFolder(kind);
    *named = platform::isBareFileName(name);
    if (*named)
        return context.mediaFile(kind, name);
    // The path is not empty even for an unusable name, so playMedium gets past its empty check and
    // warns about a missing file instead of doing nothing.
    return folder + QLatin1Char('/') + name;
}

controls::Btn *makeButton(
    QWidget *parent, const QString &name, artwork::GlossaryButton face, const QPoint &twips)
{
    auto *button = new controls::Btn(parent);
    button->setObjectName(name);
    button->initProperties();
    button->setPicture(controls::Picture(artwork::glossaryButtonFace(face, false)));
    button->setDownPicture(controls::Picture(artwork::glossaryButtonFace(face, true)));
    // The button takes its size in twips, but move is the plain widget call and needs pixels, so
    // only the position is converted.
    button->resizeTwips(kButtonTwips.width(), kButtonTwips.height());
    button->move(Geometry::twipsToPixels(twips));
    return button;
}

} // namespace

// Builds the widgets and their connections only. Nothing is read from the database here; onLoad
// does that, so each load starts with current terms.
frmIndex::frmIndex()
{
    setObjectName(QStringLiteral("frmIndex"));
    setWindowTitle(QStringLiteral("Ευρετήριο"));
    setFont(platform::Fonts::formFont());

    const QRect tabs = Geometry::twipsToPixels(kTabsTwips);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbs"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(QStringLiteral("Αλφαβητικό"));
    // The key in the tab data, not the tab's position or caption, tells which type a tab stands
    // for. FillListView and tabClick both read it back.
    m_tabs->setTabData(0, glossaryTabKey(0));
    // Measured after the first tab is added, so that the hint includes a tab's height.
    const int tabHeight = m_tabs->sizeHint().height();
    m_tabs->setGeometry(tabs.left(), tabs.top(), tabs.width(), tabHeight);
    // The bar also reports clicks beside the tabs, with index -1; tabClick ignores those.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &frmIndex::tabClick);
    // A tab chosen with the keys is a tab click too; a click has shown its tab by the time the bar
    // makes it current, and the window's own choices are not the user's.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_settingTab)
            tabClick(index);
    });
    // The tab strip's page, under the panel that every tab shares.
    auto *pageFrame = new QFrame(this);
    pageFrame->setObjectName(QStringLiteral("tbsPage"));
    pageFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The frame begins one pixel up under the tabs so that the borders meet, and is one pixel
    // taller to keep its bottom edge. With the strip at 4, 385 high and tabs of 25, it starts at
    // 28, is 361 high and still ends at 389.
    pageFrame->setGeometry(
        tabs.left(), tabs.top() + tabHeight - 1, tabs.width(), tabs.height() - tabHeight + 1);
    // Later siblings are stacked on top, so without this the frame would cover the edge of the tab
    // strip.
    pageFrame->lower();

    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("Picture1"));
    m_page->setGeometry(Geometry::twipsToPixels(kPageTwips));
    // Created before the page's other children so that it lies beneath them.
    m_background = new QLabel(m_page);
    m_background->setObjectName(QStringLiteral("Image1"));
    m_background->setScaledContents(true);
    m_background->setPixmap(artwork::glossaryMarble());
    m_background->setGeometry(Geometry::twipsToPixels(kBackgroundTwips));

    m_list = new QTreeWidget(m_page);
    m_list->setObjectName(QStringLiteral("LvEnnoia"));
    m_list->setGeometry(Geometry::twipsToPixels(kListTwips));
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(platform::Fonts::font(QStringLiteral("Times New Roman"), 9, true));
    // A stretched last column would fill the list and ignore the width that onLoad sets.
    m_list->header()->setStretchLastSection(false);
    // A row chosen by the mouse or the keys is a term click, and so is a click on the row shown.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // FillListView and DisplayHotword move the current row themselves and decide what is
        // shown, so their changes stop here.
        if (m_filling || !current)
            return;
        ItemClick(current);
        m_rowJustShown = current;
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) {
        // Pressing on a new row first changes the current row, which shows the term and remembers
        // the row; the release then reports a click on that same row, which is skipped. A click on
        // the row already current changes nothing at the press, so it is shown from here.
        if (row && row != m_rowJustShown)
            ItemClick(row);
        m_rowJustShown = nullptr;
    });
    // Mouse events reach an item view through its viewport, so a filter on the list itself would
    // miss the presses.
    m_list->viewport()->installEventFilter(this);

    m_explanation = new QTextEdit(m_page);
    m_explanation->setObjectName(QStringLiteral("rtfExp"));
    m_explanation->setGeometry(Geometry::twipsToPixels(kExplanationTwips));
    // The explanation is for reading; it can be selected and copied.
    m_explanation->setReadOnly(true);
    // Applies to text that brings no font of its own, such as a plain text explanation.
    m_explanation->document()->setDefaultFont(platform::Fonts::font(QStringLiteral("Times New Roman"), 9.75));

    m_pictureButton = makeButton(
        m_page, QStringLiteral("cmdPicture"), artwork::GlossaryButton::Picture, kPictureButtonTwips);
    m_videoButton
        = makeButton(m_page, QStringLiteral("cmdVideo"), artwork::GlossaryButton::Video, kVideoButtonTwips);
    m_soundButton
        = makeButton(m_page, QStringLiteral("cmdSound"), artwork::GlossaryButton::Sound, kSoundButtonTwips);
    m_videoButton->setEnabled(false);
    m_soundButton->setEnabled(false);
    connect(m_pictureButton, &controls::Btn::Click, this, &frmIndex::cmdPictureClick);
    connect(m_videoButton, &controls::Btn::Click, this, &frmIndex::cmdVideoClick);
    connect(m_soundButton, &controls::Btn::Click, this, &frmIndex::cmdSoundClick);

    setFixedSize(Geometry::twipsToPixels(kWindowTwips));
}

frmIndex::~frmIndex() = default;

void frmIndex::onLoad()
{
    if (QWidget *frame = subWindow()) {
        // A fixed single border with the close box only.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    m_lastTabType = 0;
    m_list->setColumnWidth(0, m_list->width() - Geometry::twipsToPixelsX(kColumnMarginTwips));
    // The tabs come first: FillListView looks up the tab of its type and ends by showing the first
    // term.
    FillTypeTabs();
    FillListView(0);
    // This follows FillListView because showing the first term may have enabled buttons; after a
    // load they stay off until a term is next shown.
    m_pictureButton->setEnabled(false);
    m_videoButton->setEnabled(false);
    m_soundButton->setEnabled(false);
    for (QWidget *box : { static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_explanation) }) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, kBoxColour);
        box->setPalette(colours);
    }
    ViewerContext::current().setMenuTick(kTickEntry, true);
}

void frmIndex::onUnload()
{
    closeAllPlayers();
    ViewerContext::current().setMenuTick(kTickEntry, false);
}

bool frmIndex::event(QEvent *event)
{
    // The base class goes first so that the list has the last word on focus, and the arrow keys
    // move through the terms at once.
    const bool handled = platform::Form::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        m_list->setFocus();
    return handled;
}

bool frmIndex::eventFilter(QObject *watched, QEvent *event)
{
    // Each press starts a click of its own: a row the keys showed before is shown again by it.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowJustShown = nullptr;
    // The press is only observed, never swallowed, so the list still handles it.
    return platform::Form::eventFilter(watched, event);
}

void frmIndex::reportReadFailure(const platform::DbError &error)
{
    modGlobal::showFailure(error);
}

void frmIndex::FillTypeTabs()
{
    // Removing the current tab makes another one current, which would otherwise run tabClick in
    // the middle of the rebuild. The guard restores the flag on the failure return as well.
    const QScopedValueRollback settingTab(m_settingTab, true);
    // Removed from the end, so the first tab, made in the constructor, is the one that survives.
    // If the types cannot be read it remains the only tab.
    while (m_tabs->count() > 1)
        m_tabs->removeTab(m_tabs->count() - 1);
    m_tabs->setCurrentIndex(0);
    platform::DbError error;
    const auto types = GlossaryIndex(ViewerContext::current().database()).types(&error);
    if (!types) {
        reportReadFailure(error);
        return;
    }
    for (const GlossaryType &type : *types) {
        const int index = m_tabs->addTab(type.name);
        m_tabs->setTabData(index, glossaryTabKey(type.id));
    }
}

// Leaves the strip, the list and the explanation agreeing on one type. It may be called with a
// type that is already shown, and then reads its terms again.
void frmIndex::FillListView(qint32 EuretirioTypeID)
{
    int tab = -1;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (glossaryTabType(m_tabs->tabData(i).toString()) == EuretirioTypeID) {
            tab = i;
            break;
        }
    }
    // A type whose row is gone has no tab: the list shows every term under "Αλφαβητικό".
    if (tab < 0) {
        // Falls back just once: if type 0 itself had no tab, the call returns instead of calling
        // itself for ever.
        if (EuretirioTypeID != 0)
            FillListView(0);
        return;
    }

    platform::DbError error;
    const auto terms = GlossaryIndex(ViewerContext::current().database()).terms(EuretirioTypeID, &error);
    // When called from a tab chosen with the keys the tab is already current and this is skipped;
    // after a mouse click or a hot word the strip still has to follow.
    if (tab != m_tabs->currentIndex()) {
        closePlayers();
        const QScopedValueRollback settingTab(m_settingTab, true);
        m_tabs->setCurrentIndex(tab);
    }
    // Recorded here too, because a hot word changes the type without going through tabClick.
    m_lastTabType = EuretirioTypeID;

    m_filling = true;
    // Dropped before clear deletes the rows, since a new row could be given the same address and
    // then be mistaken for the one just shown.
    m_rowJustShown = nullptr;
    m_list->clear();
    m_explanation->clear();
    // A failed read gives no value and leaves the list empty; a type without terms gives an empty
    // list and no message.
    if (terms) {
        QList<QTreeWidgetItem *> rows;
        rows.reserve(qsizetype(terms->size()));
        for (const GlossaryListItem &term : *terms) {
            auto *row = new QTreeWidgetItem(QStringList { term.term });
            // ItemClick and DisplayHotword find the entry by this id, so the text in the row is
            // for display and for matching hot words.
            row->setData(0, Qt::UserRole, term.id);
            rows.append(row);
        }
        // The list takes ownership of the rows and deletes them at the next clear.
        m_list->addTopLevelItems(rows);
    }
    QTreeWidgetItem *first = m_list->topLevelItem(0);
    if (first)
        m_list->setCurrentItem(first);
    // Lowered before anything is reported or shown. The signal for the first row was held back, so
    // ItemClick is called directly below and the term is shown exactly once.
    m_filling = false;
    if (!terms)
        reportReadFailure(error);
    if (first)
        ItemClick(first);
}

void frmIndex::closePopUps()
{
    // The picture window is shared, so it is closed only if this window opened a picture in it.
    // Asking for it only if created avoids making one just to close it.
    if (m_pictureShown) {
        if (frmFoto *foto = platform::Form::sharedIfCreated<frmFoto>())
            foto->unload();
        m_pictureShown = false;
    }
    closePlayers();
}

void frmIndex::closePlayers()
{
    // The flag says that a video was started, not that its window still exists, hence the pointer
    // check. The flag is cleared either way.
    if (m_videoOpen) {
        if (glossaryplayer::frmMediaPlayer *player = VideoPlayer())
            player->unload();
        m_videoOpen = false;
    }
    if (m_soundOpen) {
        if (glossaryplayer::frmMediaPlayer *player = SoundPlayer())
            player->unload();
        m_soundOpen = false;
    }
}

void frmIndex::closeAllPlayers()
{
    // Also reaches players that a later one has replaced as the last sound or video, which
    // closePlayers no longer sees.
    m_players.closeAll();
    m_videoOpen = false;
    m_soundOpen = false;
}

void frmIndex::showExplanation(const QString &explanation)
{
    // An explanation is normally rich text; anything else shows as plain text.
    if (explanation.left(64).trimmed().startsWith(QLatin1String("{\\rtf"))) {
        m_explanation->clear();
        platform::readRtf(QStringView(explanation), *m_explanation->document());
    } else {
        m_explanation->setPlainText(explanation);
    }
}

void frmIndex::followMedia(const QString &video, const QString &sound)
{
    // A button follows the field alone: it is enabled for a named file even if that file is
    // absent, and playMedium checks for the file at the click.
    m_videoButton->setEnabled(!video.isEmpty());
    VideoPath = mediaPathOf(ViewerContext::Media::Videos, video, &m_videoNamed);
    m_soundButton->setEnabled(!sound.isEmpty());
    SoundPath = mediaPathOf(ViewerContext::Media::Sounds, sound, &m_soundNamed);
}

void frmIndex::ItemClick(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // Pop-ups of the former term close before its paths are replaced.
    closePopUps();
    platform::DbError error;
    // No entry has two causes: a term that is gone leaves the error number at 0, and a failed read
    // sets it and is reported.
    const auto entry = GlossaryIndex(ViewerContext::current().database())
                           .entry(row->data(0, Qt::UserRole).toInt(), &error);
    if (!entry) {
        // A term removed since the list was filled shows nothing.
        m_explanation->clear();
        if (error.number != 0)
            reportReadFailure(error);
        return;
    }
    showExplanation(entry->explanation);
    m_pictureButton->setEnabled(!entry->picture.isEmpty());
    if (!entry->picture.isEmpty())
        m_pictureTag = entry->picture;
    followMedia(entry->video, entry->sound);
}

// The explanation and picture come from the hot word, not from the glossary entry. FillListView
// should have run first, as the term is looked for among the rows now listed.
void frmIndex::DisplayHotword(const QString &Item, const QString &Epexigisi, const QString &Photo)
{
    closePopUps();
    QStringList terms;
    terms.reserve(m_list->topLevelItemCount());
    // Taken in row order, so that the position found below is also the row's number.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        terms << m_list->topLevelItem(i)->text(0);
    const int found = findTermByWholeWord(terms, Item);
    std::optional<GlossaryEntry> entry;
    const GlossaryIndex index(ViewerContext::current().database());
    if (found >= 0) {
        QTreeWidgetItem *row = m_list->topLevelItem(found);
        // Without the flag the change of row would run ItemClick and put the term's own
        // explanation in place of the hot word's.
        m_filling = true;
        m_list->setCurrentItem(row);
        m_filling = false;
        m_list->scrollToItem(row);
        // No error is asked for: a failed read counts as no entry and leaves the sound and video
        // buttons off.
        entry = index.entry(row->data(0, Qt::UserRole).toInt());
    } else {
        // No row is the term's: none stays marked under an explanation that is not its own.
        m_filling = true;
        // The current row and the selection are separate things in an item view, so both are
        // cleared.
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
        m_filling = false;
        // The term may still be in the glossary under another type, so it is looked up by its text
        // to find its sound and video.
        entry = index.entryByTerm(Item);
    }
    showExplanation(Epexigisi);
    m_pictureButton->setEnabled(!Photo.isEmpty());
    m_pictureTag = Photo;
    // The sound and the video are those of the hot word's term, not of the term shown before.
    followMedia(entry ? entry->video : QString(), entry ? entry->sound : QString());
}

void frmIndex::tabClick(int index)
{
    if (index < 0)
        return;
    // Players close even when the tab clicked is the one already shown; only the refill below is
    // skipped then.
    closePlayers();
    const qint32 type = glossaryTabType(m_tabs->tabData(index).toString());
    // Both tab signals lead here, and this lets one choice fill the list once. A click from type 0
    // to type 3 records 3 and fills; when the bar then makes that tab current, the type is already
    // 3.
    if (type == m_lastTabType)
        return;
    m_lastTabType = type;
    FillListView(type);
}

void frmIndex::cmdPictureClick()
{
    ViewerContext &context = ViewerContext::current();
    const QString path = context.mediaFile(ViewerContext::Media::GlossaryPictures, m_pictureTag);
    // Only a regular file will do; a path that leads to a folder counts as not found.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        platform::MessageService::show(QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, kMediaWarningTitle);
        return;
    }
    // The pop-up is a window of its own, centred on the activity window; it says why a picture
    // that cannot be read does not show.
    if (platform::Form::shared<frmFoto>().ShowPictureCentred(path, context.hostWindow()))
        m_pictureShown = true;
}

void frmIndex::cmdSoundClick()
{
    playMedium(kSound);
}

void frmIndex::cmdVideoClick()
{
    playMedium(kVideo);
}

void frmIndex::playMedium(int medium)
{
    const bool video = medium == kVideo;
    const QString &path = video ? VideoPath : SoundPath;
    if (path.isEmpty())
        return;
    // An empty or unusable field still has a path, so the flag is tested along with the file.
    if (!(video ? m_videoNamed : m_soundNamed) || !QFileInfo(path).isFile()) {
        platform::MessageService::show(video ? QStringLiteral("Το αρχείο βίντεο δεν βρέθηκε !!!")
                                             : QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, kMediaWarningTitle);
        return;
    }
    // Set before the player is created, because it is handed over with both paths.
    MediaSelected = medium;
    ViewerContext &context = ViewerContext::current();
    glossaryplayer::frmMediaPlayer &player
        = m_players.create({ MediaSelected, SoundPath, VideoPath }, context.clientArea());
    context.centreInHost(player);
    (video ? m_videoOpen : m_soundOpen) = true;
    // Runs at each play, so the unique connection keeps a second and third play from adding
    // further calls. It needs a member function as its slot, not a lambda.
    connect(&MDIForm1::instance(), &MDIForm1::leavingActivity, this, &frmIndex::closeAllPlayers,
        Qt::UniqueConnection);
}

void openGlossaryAtHotWord(const CHotWord &word)
{
    // The hourglass lasts until this function returns, through both database reads.
    platform::BusyPointer busy;
    frmIndex &glossary = platform::Form::shared<frmIndex>();
    ViewerContext &context = ViewerContext::current();
    if (QMdiArea *area = context.clientArea(); area && glossary.mdiArea() != area)
        glossary.setMdiArea(area);
    context.centreInHost(glossary);
    // The order matters: loading the window fills the list with every term, then the word's type
    // is listed, and last the hot word replaces the first term that FillListView has shown.
    glossary.FillListView(word.IndexType);
    glossary.DisplayHotword(word.phrase, word.Comment, word.Photo);
}

void registerGlossaryWindow()
{
    // The window is created when the function is first called, not at registration.
    MDIForm1::setToolWindow(QStringLiteral("Search"), [] { return &platform::Form::shared<frmIndex>(); });
    HotWordActions::setGlossaryOpener(&openGlossaryAtHotWord);
}

} // namespace presentation
