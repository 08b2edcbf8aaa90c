/*
 * Runs the glossary window: a picture of a book whose tabs choose a section, with a term list, a
 * search box and an explanation with buttons for photo, sound and video. A tab, or a hot word in a
 * text, opens a section and fills the list; a chosen row or typed text then looks up one entry and
 * shows its explanation and media. Changing the search box runs typeAhead() even when the program
 * does it, so the order of steps around each such change matters. The photo pop-up is a shared
 * window whose state is also kept in a global flag, while the sound and video players belong to
 * this window.
 */
#include "viewer/presentation/frm_indx.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/presentation/frm_glossary_picture.h"
#include "viewer/presentation/glossary_artwork.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/shell/frm_media_player.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_context.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>

#include <functional>

namespace {

using platform::Geometry;

// The element of modGlobal::OpenWindowFlags that frmFoto raises and lowers; both files must use
// the same index.
constexpr int kPicturePopupFlag = 2;
// These values go into MediaSelected, which the player window reads back through its callback.
constexpr int kSound = 0;
constexpr int kVideo = 1;

const QColor kWindowColour(60, 30, 20);
const QColor kPageColour(249, 235, 197);

const QSize kWindowTwips(7995, 6300);
const QRect kImage1Twips(0, 360, 7995, 6000);
const QRect kExitTwips(7680, 0, 375, 345);
const QRect kTxtEnnoiaTwips(600, 960, 3315, 285);
const QRect kLvEnnoiaTwips(600, 1320, 3315, 4335);
const QRect kFotoTwips(4080, 840, 525, 435);
const QRect kSoundTwips(4710, 840, 525, 465);
const QRect kVideoTwips(5340, 840, 525, 465);
const QRect kTxtExpTwips(4080, 1320, 3255, 4325);
// The list's one column leaves this much of the list's width free.
constexpr int kColumnMarginTwips = 300;

// The item's key ("17 EuretirioID") and tag ("L17").
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// The position in this array is the tab number. kTabNames, glossaryTabAreaTwips() and the two
// halves of GlossaryTabArrangement are indexed by the same number, so their orders must agree.
const std::array<GlossarySection, 4> kTabSections { GlossarySection::Notions, GlossarySection::People,
    GlossarySection::Places, GlossarySection::Alphabetical };
const std::array<const char *, 4> kTabNames { "ImgTerms", "ImgPerson", "ImgGeo", "Vocabulary" };

QRect pixels(const QRect &twips)
{
    return Geometry::twipsToPixels(twips);
}

// A transparent area over the book that answers a click.
class TabArea : public QLabel
{
public:
    TabArea(const QString &name, const QRect &twips, std::function<void()> onClick, QWidget *parent)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(name);
        setGeometry(pixels(twips));
        setCursor(ormelina::cursor(QStringLiteral("HAND")));
    }

protected:
    // Accepting the press keeps it from reaching the window, which would otherwise begin to drag
    // itself.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // Qt sends the release to the widget that was pressed, even when the cursor has left it.
        // The test lets the user cancel a click by moving off the tab.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

void reportDatabaseError(const platform::DbError &error)
{
    // Number 0 means that the query ran but found no entry, which is not reported as an error.
    if (error.number == 0)
        return;
    platform::MessageService::show(platform::failureText(
        QStringLiteral("Το ευρετήριο δεν διαβάστηκε"), error.number, error.description));
}

GlossaryBook glossaryBook()
{
    // Built afresh for each query, so it uses the database that the current context holds at that
    // moment.
    return GlossaryBook(ViewerContext::current().database());
}

} // namespace

// With raiseOnRelease the button comes up as soon as the mouse is released, as for sound and
// video. Without it the button stays down until other code calls showUp(): the photo button thus
// looks pressed while its picture is open.
GlossaryPictureButton::GlossaryPictureButton(const QString &name, const QString &upPicture,
    const QString &downPicture, bool raiseOnRelease, QWidget *parent)
    : QLabel(parent)
    , m_up(upPicture)
    , m_downPicture(downPicture)
    , m_raiseOnRelease(raiseOnRelease)
{
    setObjectName(name);
    setScaledContents(true);
    showUp();
}

void GlossaryPictureButton::showUp()
{
    m_down = false;
    setPixmap(glossaryPicture(m_up));
}

void GlossaryPictureButton::showDown()
{
    m_down = true;
    setPixmap(glossaryPicture(m_downPicture));
}

void GlossaryPictureButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The picture changes at the press, whereas clicked() waits for a left release inside the
    // button.
    showDown();
    emit pressed();
}

void GlossaryPictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_raiseOnRelease)
        showUp();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

GlossaryTermList::GlossaryTermList(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void GlossaryTermList::setDropHighlightedItem(QTreeWidgetItem *item)
{
    if (m_dropHighlight == item)
        return;
    if (m_dropHighlight) {
        // An empty QVariant removes the row's own colours, so the list's normal ones show again.
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
        m_dropHighlight->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropHighlight = item;
    if (item) {
        item->setBackground(0, palette().brush(QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::HighlightedText));
    }
}

void GlossaryTermList::clearItems()
{
    // The pointer is dropped before the rows are deleted; otherwise the next call of
    // setDropHighlightedItem() would write to a deleted row. Empty the list through this method,
    // not through clear().
    m_dropHighlight = nullptr;
    clear();
}

void GlossaryTermList::keyPressEvent(QKeyEvent *event)
{
    // The base class moves the current row, so the row is noted before and compared afterwards. A
    // key that leaves it where it was, such as Up on the first row, emits nothing.
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Moving through the list with the keys chooses the item as a click does.
    if (currentItem() && currentItem() != before)
        emit itemChosen(currentItem());
}

frmIndx::frmIndx()
{
    setObjectName(QStringLiteral("frmIndx"));
    // No title bar and no task bar button: the strip at the top moves the window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setFixedSize(Geometry::twipsToPixels(kWindowTwips));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(pixels(kImage1Twips));
    m_image->setScaledContents(true);
    // The book itself does not move the window; only the strip above it does.
    m_image->setAttribute(Qt::WA_NoMousePropagation);

    m_imgExit = new GlossaryPictureButton(
        QStringLiteral("imgExit"), QStringLiteral("EYR_EXIT_UP"), QStringLiteral("EYR_EXIT_DN"), false, this);
    m_imgExit->setGeometry(pixels(kExitTwips));
    connect(m_imgExit, &GlossaryPictureButton::clicked, this, [this] { unload(); });

    // Each of the four tabs gets two areas, index 0 at the book's right edge and index 1 at its
    // left. The arrangement for the open section decides which of them answer. They are created
    // after the book picture and so lie in front of it.
    for (int tab = 0; tab < 4; ++tab) {
        for (int index = 0; index < 2; ++index) {
            const bool leftEdge = index == 1;
            const GlossarySection section = kTabSections[size_t(tab)];
            m_tabs[size_t(tab)][size_t(index)] = new TabArea(
                QString::fromLatin1(kTabNames[size_t(tab)]) + QString::number(index),
                glossaryTabAreaTwips(tab, leftEdge), [this, section] { openSection(section, true); }, this);
        }
    }

    m_txtEnnoia = new QLineEdit(this);
    m_txtEnnoia->setObjectName(QStringLiteral("TxtEnnoia"));
    m_txtEnnoia->setGeometry(pixels(kTxtEnnoiaTwips));
    // textChanged is also emitted for setText() and clear(), not just for typing, provided that
    // the text really changes.
    connect(m_txtEnnoia, &QLineEdit::textChanged, this, &frmIndx::typeAhead);

    m_list = new GlossaryTermList(this);
    m_list->setObjectName(QStringLiteral("LvEnnoia"));
    m_list->setGeometry(pixels(kLvEnnoiaTwips));
    const QFont listFont = platform::Fonts::font(QStringLiteral("Times New Roman"), 9, true);
    m_list->setFont(listFont);
    // Mouse and keyboard lead to the same handler, so both ways of choosing a row behave alike.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { itemClicked(item); });
    connect(m_list, &GlossaryTermList::itemChosen, this, &frmIndx::itemClicked);

    m_imgFoto = new GlossaryPictureButton(
        QStringLiteral("imgFoto"), QStringLiteral("EYR_FOTO_UP"), QStringLiteral("EYR_FOTO_DN"), false, this);
    m_imgFoto->setGeometry(pixels(kFotoTwips));
    connect(m_imgFoto, &GlossaryPictureButton::clicked, this, &frmIndx::showPicture);
    m_imgSound = new GlossaryPictureButton(QStringLiteral("imgSound"), QStringLiteral("EYR_SOUND_UP"),
        QStringLiteral("EYR_SOUND_DN"), true, this);
    m_imgSound->setGeometry(pixels(kSoundTwips));
    connect(m_imgSound, &GlossaryPictureButton::clicked, this, [this] { playMedium(kSound); });
    m_imgVideo = new GlossaryPictureButton(QStringLiteral("imgVideo"), QStringLiteral("EYR_VIDEO_UP"),
        QStringLiteral("EYR_VIDEO_DN"), true, this);
    m_imgVideo->setGeometry(pixels(kVideoTwips));
    connect(m_imgVideo, &GlossaryPictureButton::clicked, this, [this] { playMedium(kVideo); });

    m_txtExp = new QTextEdit(this);
    m_txtExp->setObjectName(QStringLiteral("TxtExp"));
    m_txtExp->setGeometry(pixels(kTxtExpTwips));
    m_txtExp->setReadOnly(true);
    const QFont explanationFont = platform::Fonts::font(QStringLiteral("Times New Roman"), 9.75);
    m_txtExp->document()->setDefaultFont(explanationFont);
    // The photo button stands in front of the explanation.
    m_imgFoto->raise();
}

// Defined here, where frm_media_player.h is included, so that the player's unique_ptr members can
// delete a complete type.
frmIndx::~frmIndx() = default;

void frmIndx::onLoad()
{
    // The colours are put into copies of the present palettes, so the other roles stay as they
    // are.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kWindowColour);
    setPalette(windowPalette);
    for (QWidget *page : { static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_txtExp) }) {
        QPalette pagePalette = page->palette();
        pagePalette.setColor(QPalette::Base, kPageColour);
        page->setPalette(pagePalette);
    }

    // A new opening starts at the title page with nothing listed.
    m_section = GlossarySection::TitlePage;
    m_bookPicture = QStringLiteral("EYR_TITLE");
    m_image->setPixmap(glossaryPicture(m_bookPicture));
    const GlossaryTabArrangement arrangement = glossaryTabArrangement(m_section);
    for (size_t tab = 0; tab < 4; ++tab) {
        m_tabs[tab][0]->setEnabled(arrangement.right[tab]);
        m_tabs[tab][1]->setEnabled(arrangement.left[tab]);
    }
    {
        // Without the blocker, emptying a filled box would run typeAhead() in the middle of the
        // reset.
        const QSignalBlocker blocker(m_txtEnnoia);
        m_txtEnnoia->clear();
    }
    m_list->clearItems();
    m_txtExp->clear();
    for (QWidget *hidden :
        std::initializer_list<QWidget *> { m_list, m_txtEnnoia, m_txtExp, m_imgFoto, m_imgSound, m_imgVideo })
        hidden->hide();
    m_imgExit->showUp();
    m_imgFoto->showUp();
    m_dragging = false;

    // The 800 by 600 rectangle stands in when no screen is reported, so the window still gets a
    // sensible place.
    QRect screen(QPoint(0, 0), QSize(800, 600));
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    move(screen.center() - QPoint(width() / 2, height() / 2));
}

void frmIndx::onUnload()
{
    m_dragging = false;
    // The photo pop-up is a window of its own, so it is closed explicitly along with the glossary.
    closePicturePopup();
}

void frmIndx::DisplayGeo()
{
    openSection(GlossarySection::Places, false);
}

void frmIndx::DisplayPeople()
{
    openSection(GlossarySection::People, false);
}

void frmIndx::DisplayNotions()
{
    openSection(GlossarySection::Notions, false);
}

void frmIndx::openSection(GlossarySection section, bool byClick)
{
    // Loading comes first, because onLoad() goes back to the title page and empties the list; run
    // later, it would undo the section chosen here.
    load();
    if (byClick && modGlobal::OpenWindowFlags[kPicturePopupFlag])
        closePicturePopup();
    m_section = section;
    m_bookPicture = glossarySectionPicture(section);
    m_image->setPixmap(glossaryPicture(m_bookPicture));
    const GlossaryTabArrangement arrangement = glossaryTabArrangement(section);
    for (size_t tab = 0; tab < 4; ++tab) {
        m_tabs[tab][0]->setEnabled(arrangement.right[tab]);
        m_tabs[tab][1]->setEnabled(arrangement.left[tab]);
    }
    fillList(section);
    // A section opened by the program ends here: DisplayTerm() follows in openGlossaryAtHotWord()
    // and fills the search box and the explanation itself. A click on a tab instead starts with an
    // empty right-hand page and the cursor in the search box.
    if (!byClick)
        return;
    m_txtExp->hide();
    m_imgFoto->hide();
    m_imgSound->hide();
    m_imgVideo->hide();
    m_txtEnnoia->show();
    m_txtEnnoia->clear();
    m_txtEnnoia->setFocus();
}

void frmIndx::fillList(GlossarySection section)
{
    platform::BusyPointer busy;
    // The old rows go before the query, so after a failed one the list is empty rather than
    // showing another section's terms.
    m_list->clearItems();
    platform::DbError error;
    const auto items = glossaryBook().sectionItems(section, &error);
    if (items) {
        QList<QTreeWidgetItem *> rows;
        rows.reserve(qsizetype(items->size()));
        for (const GlossaryListItem &entry : *items) {
            auto *row = new QTreeWidgetItem(QStringList { entry.term });
            // Both texts are made from the entry's id. itemClicked() gets the id back from the
            // tag, so the entry is found by number and not by its wording.
            row->setData(0, kKeyRole, glossaryItemKey(entry.id));
            row->setData(0, kTagRole, glossaryItemTag(entry.id));
            rows << row;
        }
        // The rows are collected first and added in one call, which spares the list an update for
        // every term.
        m_list->addTopLevelItems(rows);
    }
    // At 15 twips per pixel the list is 221 pixels wide and the margin 20, so the column gets 201.
    m_list->setColumnWidth(0, m_list->width() - Geometry::twipsToPixelsX(kColumnMarginTwips));
    m_list->show();
    // Reported last, once the emptied list is in place, so the window behind the message is
    // already in its final state.
    if (!items)
        reportDatabaseError(error);
}

QStringList frmIndx::listTerms() const
{
    // The terms keep the order of the rows, so a position found in this list is also the row
    // number for topLevelItem().
    QStringList terms;
    terms.reserve(m_list->topLevelItemCount());
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        terms << m_list->topLevelItem(i)->text(0);
    return terms;
}

void frmIndx::selectItem(QTreeWidgetItem *item)
{
    // While the flag is set itemClicked() returns at once, so a row chosen by the program cannot
    // start another lookup. The item must not be null; the callers check that.
    m_settingCurrent = true;
    m_list->scrollToItem(item);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_settingCurrent = false;
}

void frmIndx::itemClicked(QTreeWidgetItem *item)
{
    if (!item || m_settingCurrent)
        return;
    // A row whose tag yields no id is ignored and leaves the page as it was.
    const auto id = glossaryIdFromTag(item->data(0, kTagRole).toString());
    if (!id)
        return;
    selectItem(item);
    // The players are modal, so none can still be playing; what is left of them goes now.
    if (m_videoPlayerOpened) {
        if (m_videoPlayer)
            m_videoPlayer->unload();
        m_videoPlayerOpened = false;
    }
    if (m_soundPlayerOpened) {
        if (m_soundPlayer)
            m_soundPlayer->unload();
        m_soundPlayerOpened = false;
    }
    platform::DbError error;
    // No entry can mean a failed query or an id that is gone; reportDatabaseError() speaks up for
    // the first and stays silent for the second.
    const auto entry = glossaryBook().entryById(*id, &error);
    if (!entry) {
        reportDatabaseError(error);
        return;
    }
    if (!entry->explanation.isEmpty())
        showExplanation(entry->explanation);
    m_txtExp->show();
    showMediaOf(*entry);
    // When this changes the text, the type-ahead rule shows the entry again.
    m_txtEnnoia->setText(item->text(0));
}

void frmIndx::typeAhead(const QString &text)
{
    // An emptied box hides the explanation but leaves the list and its selection alone.
    if (text.isEmpty()) {
        hideExplanation();
        return;
    }
    // A negative result means that no term begins with the text. Passing the null item on then
    // also takes the highlight off the previous match.
    const int found = findTermByPrefix(listTerms(), text);
    QTreeWidgetItem *item = found >= 0 ? m_list->topLevelItem(found) : nullptr;
    m_list->setDropHighlightedItem(item);
    if (!item) {
        hideExplanation();
        return;
    }
    platform::DbError error;
    // Looked up by the row's full term, not by the typed text, which may be just its beginning.
    const auto entry = glossaryBook().entryByTerm(item->text(0), &error);
    // The row is selected without moving the focus, so the user can go on typing in the box.
    selectItem(item);
    showExplanation(entry ? entry->explanation : QString());
    if (entry)
        showMediaOf(*entry);
    else
        reportDatabaseError(error);
}

void frmIndx::DisplayTerm(
    const QString &Item, const QString &ExactItem, const QString &Epexigisi, const QString &Photo)
{
    Q_UNUSED(ExactItem);
    load();
    if (modGlobal::OpenWindowFlags[kPicturePopupFlag])
        closePicturePopup();
    // Searches the rows that are in the list now, so the section has to be opened before this
    // call. When nothing matches, the selection stays as it is and the passed explanation is still
    // handed on.
    const int found = findTermByWholeWord(listTerms(), Item);
    if (found >= 0) {
        selectItem(m_list->topLevelItem(found));
        m_list->setFocus();
    }
    showExplanation(Epexigisi);
    m_txtEnnoia->show();
    m_txtEnnoia->setText(Item);
    // Comes after setText() on purpose: a changed text runs typeAhead(), which may set the photo
    // button from the database entry. Done last, the photo that was passed in wins.
    if (Photo.isEmpty()) {
        m_photoName.clear();
        m_imgFoto->hide();
    } else {
        m_imgFoto->show();
        m_imgFoto->raise();
        m_imgFoto->showUp();
        m_photoName = Photo;
    }
}

void frmIndx::showMediaOf(const GlossaryEntry &entry)
{
    // An empty name means that the entry has no such medium. The stored name is cleared together
    // with the button, so showPicture() cannot open the previous entry's photo.
    if (entry.picture.isEmpty()) {
        m_imgFoto->hide();
        m_photoName.clear();
    } else {
        m_imgFoto->show();
        m_imgFoto->showUp();
        m_photoName = entry.picture;
    }
    m_imgSound->setVisible(!entry.sound.isEmpty());
    // Despite their names, SoundPath and VideoPath hold the entry's stored file names;
    // playMedium() turns them into full paths.
    SoundPath = entry.sound;
    m_imgVideo->setVisible(!entry.video.isEmpty());
    VideoPath = entry.video;
}

void frmIndx::hideExplanation()
{
    m_txtExp->clear();
    m_txtExp->hide();
}

void frmIndx::showExplanation(const QString &explanation)
{
    QTextDocument &document = *m_txtExp->document();
    // A stored explanation is normally rich text; plain text is shown as it stands.
    const QString start = explanation.left(64).trimmed();
    if (start.startsWith(QLatin1String("{\\rtf")))
        platform::readRtf(QStringView(explanation), document);
    else
        platform::readRtf(explanation.toUtf8(), document);
    m_txtExp->show();
}

void frmIndx::playMedium(int medium)
{
    const bool sound = medium == kSound;
    const QString &name = sound ? SoundPath : VideoPath;
    if (name.isEmpty())
        return;
    const QString file = ViewerContext::current().mediaFile(
        sound ? ViewerContext::Media::Sounds : ViewerContext::Media::Videos, name);
    // Checked before any player is made, so a missing file costs a message and leaves the player
    // state unchanged.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        platform::MessageService::show(sound ? QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!")
                                             : QStringLiteral("Το αρχείο βίντεο δεν βρέθηκε !!!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
        return;
    }
    // Must be set before the window is shown, since the callback below reads the members when it
    // is called and not when it is created.
    MediaSelected = sound ? kSound : kVideo;
    (sound ? m_soundPlayerOpened : m_videoPlayerOpened) = true;
    // Sound and video have separate players. Assigning a new one destroys the earlier player of
    // the same kind; the opened flag tells itemClicked() that there is one to unload.
    std::unique_ptr<frmMediaPlayer> &player = sound ? m_soundPlayer : m_videoPlayer;
    // The window reads the choice back from here while it loads.
    player = std::make_unique<frmMediaPlayer>([this] {
        return MediaSelection { MediaSelected, SoundPath, VideoPath };
    });
    QTreeWidgetItem *current = m_list->currentItem();
    player->setWindowTitle(current ? current->text(0) : QString());
    player->showModal(this);
}

void frmIndx::showPicture()
{
    if (m_photoName.isEmpty())
        return;
    frmFoto &popup = platform::Form::shared<frmFoto>();
    // The pop-up is shared and this runs at every click, so the unique connection prevents a
    // further identical one from being added each time.
    connect(
        &popup, &frmFoto::pictureClicked, m_imgFoto, &GlossaryPictureButton::showUp, Qt::UniqueConnection);
    const QString path
        = ViewerContext::current().mediaFile(ViewerContext::Media::GlossaryPictures, m_photoName);
    // The button went down at the press. If no picture opens, no pictureClicked() will follow to
    // raise it, so it is raised here.
    if (!popup.ShowPicture(path, this, m_imgFoto->geometry()))
        m_imgFoto->showUp();
}

void frmIndx::closePicturePopup()
{
    // Asks for the pop-up only if it already exists, so that closing does not create one. The flag
    // is lowered in either case.
    if (frmFoto *popup = platform::Form::sharedIfCreated<frmFoto>())
        popup->unload();
    modGlobal::OpenWindowFlags[kPicturePopupFlag] = false;
}

void frmIndx::mousePressEvent(QMouseEvent *event)
{
    // Keeps the point inside the window where it was grabbed; moveWithCursor() holds that point
    // under the cursor.
    m_pressTwips = Geometry::pixelsToTwips(event->position().toPoint());
    m_dragging = true;
    event->accept();
}

void frmIndx::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveWithCursor(event->globalPosition().toPoint());
    event->accept();
}

void frmIndx::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        // One last move, as the cursor may have travelled since the last move event.
        moveWithCursor(event->globalPosition().toPoint());
        m_dragging = false;
    }
    event->accept();
}

void frmIndx::moveWithCursor(const QPoint &globalPosition)
{
    // Grabbed at 100,10 inside the window with the cursor now at 500,300 on the screen, the window
    // goes to 400,290. Screen coordinates are needed because the window moves during the drag, and
    // window coordinates would shift with it.
    const QPoint topLeft = Geometry::pixelsToTwips(globalPosition) - m_pressTwips;
    move(Geometry::twipsToPixels(topLeft));
}

void openGlossaryAtHotWord(qint32 indexType, const QString &phrase, const QString &exactPhrase,
    const QString &explanation, const QString &photo)
{
    platform::BusyPointer busy;
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    QWidget *workspace = ViewerContext::current().hostWindow();
    // The glossary is attached to the host window only while hidden; one that is already open
    // keeps its owner.
    if (workspace && glossary.parentWidget() != workspace && !glossary.isVisible())
        glossary.setOwner(workspace);
    glossary.show();
    // The section must be opened before DisplayTerm(), which looks for the phrase in the list that
    // this fills. Any number other than 0, 1 or 2 leaves section and list as they are, so a
    // freshly loaded window stays on the title page.
    switch (indexType) {
    case 0:
        glossary.DisplayPeople();
        break;
    case 1:
        glossary.DisplayGeo();
        break;
    case 2:
        glossary.DisplayNotions();
        break;
    default:
        break;
    }
    glossary.DisplayTerm(phrase, exactPhrase, explanation, photo);
    glossary.activateWindow();
    glossary.setFocus();
}

void registerGlossaryWindow()
{
    // The shared window is requested inside the function, so registering does not create it.
    MDIForm1::setToolWindow(QStringLiteral("Search"), [] { return &platform::Form::shared<frmIndx>(); });
    // Gives hot words their way into the glossary without their code having to know this window.
    HotWordActions::setGlossaryOpener([](const CHotWord &word) {
        openGlossaryAtHotWord(word.IndexType, word.phrase, word.ExactPhrase, word.Comment, word.Photo);
    });
}
