/*
 * Shows one resource as a small picture tile with a numeral and opens the matching viewer when it
 * is clicked. A database row is turned into a look (picture set, tooltip, viewer title) and into a
 * viewer made for the resource type, both replaced whenever another row is set. The tile's picture
 * follows the viewer: normal at first, open while the viewer is shown, visited once it has
 * unloaded. The tile owns its viewer and gives it up only if the viewer refuses to close. Mouse
 * events arrive at the two labels, so an event filter on them recognises the click.
 */
#include "viewer/shell/frm_small_button.h"

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/viewer_context.h"
#include "viewer/shell/viewer_placement.h"

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

// The tiles are 50 x 47 pixels.
const QSize kTileSize(50, 47);

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A workspace shows up to 30 tiles from a few sets: each picture is decoded once.
QPixmap tilePicture(const QString &name)
{
    // The cache lives as long as the program and is shared by the tiles. A name that yields no
    // picture is stored too, as a null pixmap, and is not looked up again.
    static QHash<QString, QPixmap> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, ormelina::picture(name));
    return found.value();
}

const QCursor &handPointer()
{
    // Created at the first call rather than at program start, because a cursor is of use only once
    // the application object exists.
    static const QCursor hand = ormelina::cursor(QStringLiteral("HAND"));
    return hand;
}

} // namespace

QString ResourceButtonLook::bitmapSetForKind(std::optional<int> kind)
{
    // No kind, or one outside 1 to 5, gives an empty set name, which leaves the tile without a
    // picture.
    if (!kind)
        return QString();
    switch (*kind) {
    case 1:
        return QStringLiteral("AGEIA");
    case 2:
        return QStringLiteral("NOMISMA");
    case 3:
        return QStringLiteral("EPIGRAFI");
    case 4:
        return QStringLiteral("NAOS");
    case 5:
        return QStringLiteral("AGALMA");
    default:
        return QString();
    }
}

ResourceButtonLook ResourceButtonLook::forRow(const ResourceButtonRow &row)
{
    ResourceButtonLook look;
    // A pictorial resource of kind 2 gets the set "NOMISMA" and its caption as both tooltip and
    // title. An unlisted type keeps the empty look: no picture, no tooltip, no title.
    switch (row.resTypeId) {
    case kPictorialResource:
    case kMixedResource:
        look.bitmapSet = bitmapSetForKind(row.kind);
        look.toolTip = row.caption;
        look.viewerTitle = row.caption;
        break;
    case kWrittenResource:
        // A written resource with a caption is an inscription; its window is still titled by the
        // book.
        look.bitmapSet = row.caption.isEmpty() ? QStringLiteral("KEIMENO") : QStringLiteral("EPIGRAFI");
        look.toolTip = row.caption.isEmpty() ? row.book : row.caption;
        look.viewerTitle = row.book;
        break;
    case kMapResource:
        look.bitmapSet = QStringLiteral("XARTIS");
        look.toolTip = row.caption;
        look.viewerTitle = row.caption;
        break;
    default:
        break;
    }
    return look;
}

std::optional<ResourceButtonRow> readResourceButtonRow(
    platform::Database &database, int resourceId, platform::DbError *error)
{
    platform::DbError failure;
    auto recordset = database.openRecordset(
        QStringLiteral("SELECT ResourceID, ResTypeID, Book, Caption, PicturePath, Kind "
                       "From Resources WHERE Resources.ResourceID = ?"),
        { resourceId }, platform::RecordsetType::Snapshot, &failure);
    // Two failures are kept apart for the caller: the query's own error, and NoCurrentRecord when
    // the query ran but the ID has no row. The error pointer may be null in both cases.
    if (!recordset) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (recordset->eof()) {
        if (error)
            *error = platform::makeDbError(platform::dberr::NoCurrentRecord);
        return std::nullopt;
    }
    const ResourceButtonRow row = resourceButtonRowOf(*recordset);
    recordset->close();
    return row;
}

ResourceButtonRow resourceButtonRowOf(const platform::Recordset &recordset)
{
    // Reads the record the recordset stands on, so the caller must have made sure it is not at its
    // end. The recordset is neither moved nor closed here.
    ResourceButtonRow row;
    row.resourceId = recordset.value(QStringLiteral("ResourceID")).toInt();
    row.resTypeId = recordset.value(QStringLiteral("ResTypeID")).toInt();
    row.book = textOf(recordset.value(QStringLiteral("Book")));
    row.caption = textOf(recordset.value(QStringLiteral("Caption")));
    row.picturePath = textOf(recordset.value(QStringLiteral("PicturePath")));
    const QVariant kind = recordset.value(QStringLiteral("Kind"));
    // A Null kind stays unset instead of becoming 0, so the look can tell "no kind" from a number.
    if (!kind.isNull())
        row.kind = kind.toInt();
    return row;
}

ResourceButtonPolicy::ResourceButtonPolicy()
    : look(&ResourceButtonLook::forRow)
    , numeralFont(platform::Fonts::font(QStringLiteral("Times New Roman"), 9, true))
{
}

frmSmallButton::frmSmallButton(QWidget *parent)
    : frmSmallButton(ResourceButtonPolicy(), parent)
{
}

frmSmallButton::frmSmallButton(ResourceButtonPolicy policy, QWidget *parent)
    : platform::Form(parent)
    , m_policy(std::move(policy))
{
    setObjectName(QStringLiteral("frmSmallButton"));
    // Closing the tile must not delete it; its lifetime is left to its parent or creator.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMdiPlacement(platform::MdiPlacement::Tile);
    // A click gives the tile the focus, which it hands on at once.
    setFocusPolicy(Qt::ClickFocus);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setScaledContents(false);
    m_image->move(0, 0);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAutoFillBackground(false);
    m_label->setFont(m_policy.numeralFont);
    QPalette palette = m_label->palette();
    // The policy names a palette role, not a colour. The role is looked up in the active group and
    // stored as WindowText for all groups, so the numeral looks the same when the window is
    // inactive.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, m_policy.numeralColour));
    m_label->setPalette(palette);

    for (QLabel *part : { m_image, m_label }) {
        if (m_policy.handPointer)
            part->setCursor(handPointer());
        // The labels cover the tile and receive the mouse first, so clicks are picked up there by
        // eventFilter().
        part->installEventFilter(this);
    }
    // The numeral lies over the picture and would be hidden if the picture label were on top.
    m_label->raise();
    resize(kTileSize);
}

frmSmallButton::~frmSmallButton()
{
    // Runs while the labels still exist, because unloading an open viewer calls back into
    // viewerUnloaded(), which changes the picture.
    releaseViewer();
}

bool frmSmallButton::setResourceID(int id, platform::DbError *error)
{
    platform::Database *database = ViewerContext::current().database();
    // Without an open database the tile is left untouched and the caller gets ObjectClosed.
    if (!database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return false;
    }
    return setResourceID(*database, id, error);
}

bool frmSmallButton::setResourceID(platform::Database &database, int id, platform::DbError *error)
{
    // The row is read before anything changes, so after a failure the tile still shows its former
    // resource and keeps its viewer.
    const std::optional<ResourceButtonRow> row = readResourceButtonRow(database, id, error);
    if (!row)
        return false;
    setResourceRow(*row);
    return true;
}

void frmSmallButton::setResourceRow(const ResourceButtonRow &row)
{
    // The old viewer goes first: its unloading shows the old visited picture, which the normal
    // picture set further down then replaces. In the reverse order the new tile would look
    // visited.
    releaseViewer();
    const int id = row.resourceId;
    m_resourceId = id;
    m_row = row;

    const ResourceButtonLook look = m_policy.look(m_row);
    m_viewerTitle = look.viewerTitle;
    // The factory may give no viewer for a type; the tile then still gets its look, but a click
    // opens nothing.
    m_viewer = ViewerFactories::create(m_row.resTypeId);
    if (m_viewer) {
        // The drawing board of a map only keeps its picture, not the id.
        if (m_row.resTypeId != kMapResource)
            m_viewer->setResourceID(id);
        connect(m_viewer.get(), &ResourceViewer::OnUnload, this, &frmSmallButton::viewerUnloaded);
    }

    if (look.bitmapSet.isEmpty()) {
        m_normalBitmap.clear();
        m_openBitmap.clear();
        m_visitedBitmap.clear();
    } else {
        // The three states share one stem: "NAOS" is the normal picture, "NAOS1" the open one and
        // "NAOS2" the visited one.
        m_normalBitmap = look.bitmapSet;
        m_openBitmap = look.bitmapSet + QLatin1Char('1');
        m_visitedBitmap = look.bitmapSet + QLatin1Char('2');
    }
    // Both labels need the tooltip, as the pointer may rest on either of them.
    m_image->setToolTip(look.toolTip);
    m_label->setToolTip(look.toolTip);
    showBitmap(m_normalBitmap);
    m_viewerOpen = false;
}

QString frmSmallButton::numeral() const
{
    return m_label->text();
}

void frmSmallButton::setNumeral(const QString &numeral)
{
    m_label->setText(numeral);
    // The label is fitted to the new text, since no layout does it: a change from "9" to "10"
    // would otherwise be cut off.
    m_label->adjustSize();
}

QString frmSmallButton::toolTipText() const
{
    return m_image->toolTip();
}

QSize frmSmallButton::pictureSize() const
{
    const QPixmap pixmap = m_image->pixmap();
    return pixmap.isNull() ? kTileSize : pixmap.size();
}

ResourceViewer *frmSmallButton::viewerOfType(int resTypeId) const
{
    // The tile keeps ownership. The pointer is valid only until another row is set or the viewer
    // is released.
    return m_row.resTypeId == resTypeId ? m_viewer.get() : nullptr;
}

void frmSmallButton::showBitmap(const QString &name)
{
    // The name is remembered even if no picture is found for it, so that openViewer() can return
    // to the former state.
    m_shownBitmap = name;
    if (name.isEmpty()) {
        m_image->clear();
        m_image->resize(kTileSize);
        return;
    }
    const QPixmap pixmap = tilePicture(name);
    m_image->setPixmap(pixmap);
    // A missing picture keeps the label at 50 x 47, so the tile still has an area to click.
    m_image->resize(pixmap.isNull() ? kTileSize : pixmap.size());
}

void frmSmallButton::openViewer()
{
    // The busy pointer covers the whole opening and ends with the function, whichever return is
    // taken.
    platform::BusyPointer busy;
    if (m_policy.checkFileOnClick && !ResourceExists()) {
        // Switched off before the message, which waits for the student and should not do so under
        // a busy pointer.
        platform::ScreenPointer::setBusy(false);
        platform::MessageService::show(QStringLiteral("Η πηγή δεν είναι δυνατό να βρεθεί!!!"),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, QStringLiteral("Ορμελίνα"));
        return;
    }
    if (m_viewerOpen) {
        // A second click never loads the resource again; at most it brings the open viewer
        // forward, if the policy says so.
        if (m_policy.focusOpenViewer && m_viewer)
            focusViewer();
        return;
    }
    if (!m_viewer)
        return;

    // The map is loaded before the viewer or the tile's picture is touched, so a failure leaves
    // nothing to undo.
    QImage map;
    if (m_row.resTypeId == kMapResource) {
        // A missing or unreadable map leaves the button as it was; the next click tries again.
        map = loadMapPicture(m_row.picturePath, m_policy.reportFailedOpening);
        if (map.isNull())
            return;
    }

    // The viewer joins the tile's workspace area before it is shown, unless it already has one.
    if (!m_viewer->mdiArea() && mdiArea())
        m_viewer->setMdiArea(mdiArea());
    if (m_row.resTypeId == kMapResource) {
        if (!m_viewer->putMapPicture(map, m_policy.mapAsOriginal))
            return;
        if (!m_policy.numeralInViewerCaption)
            m_viewer->setWindowTitle(m_viewerTitle);
    }
    // Remembered because the tile may have been normal or visited, and a failed opening has to
    // restore the right one.
    const QString before = m_shownBitmap;
    showBitmap(m_openBitmap);
    if (m_policy.centreViewer)
        ViewerContext::current().centreInHost(*m_viewer);
    else
        m_viewer->show();
    // Showing the viewer loads it, and the load can give up; m_viewerOpen then stays false and the
    // next click tries again.
    if (!m_viewer->isLoaded()) {
        // Its load gave up (and said why).
        if (m_policy.reportFailedOpening)
            showBitmap(before);
        return;
    }
    // Tile 3 with the title "Ναός" gives the caption "[3] Ναός".
    if (m_policy.numeralInViewerCaption)
        m_viewer->setWindowTitle(QLatin1Char('[') + numeral() + QStringLiteral("] ") + m_viewerTitle);
    if (!m_policy.centreViewer)
        keepViewerInsideWorkspace(*m_viewer);
    // Set only after every early return, so the flag stands for a viewer that did load.
    m_viewerOpen = true;
}

void frmSmallButton::focusViewer()
{
    // Inside a workspace the area has to activate the viewer's frame; a viewer standing on its own
    // is raised and activated as a window.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(m_viewer->subWindow()); frame && m_viewer->mdiArea()) {
        m_viewer->mdiArea()->setActiveSubWindow(frame);
        m_viewer->setFocus();
        return;
    }
    m_viewer->raise();
    m_viewer->activateWindow();
    m_viewer->setFocus();
}

bool frmSmallButton::ResourceExists() const
{
    if (!m_viewer)
        return false;
    // A written resource is checked by its text file, every other type by its picture file. The
    // field name is one of these two literals, and the ID is passed as a parameter.
    const bool text = m_row.resTypeId == kWrittenResource;
    const QString field = text ? QStringLiteral("TextPath") : QStringLiteral("PicturePath");
    ViewerContext &context = ViewerContext::current();
    platform::Database *database = context.database();
    if (!database)
        return false;
    std::optional<platform::Recordset> row = database->openRecordset(
        QStringLiteral("SELECT ") + field + QStringLiteral(" FROM Resources WHERE ResourceID = ?"),
        { m_resourceId }, platform::RecordsetType::Snapshot);
    if (!row || row->eof())
        return false;
    const QString name = row->value(field).toString();
    row->close();
    if (name.isEmpty())
        return false;
    const QString path
        = context.mediaFile(text ? ViewerContext::Media::Texts : ViewerContext::Media::Pictures, name);
    // The answer is true only if the row, the file name and the file itself exist; a folder of
    // that name does not count.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void frmSmallButton::viewerUnloaded()
{
    // Reached through the viewer's OnUnload, so closing by the student and closing by
    // releaseViewer() both mark the tile as visited.
    showBitmap(m_visitedBitmap);
    m_viewerOpen = false;
}

void frmSmallButton::releaseViewer()
{
    if (!m_viewer)
        return;
    if (m_viewer->isLoaded())
        m_viewer->unload(); // its OnUnload shows the visited bitmap
    // Disconnected after the unload attempt so that OnUnload still arrives, yet before the viewer
    // may outlive the tile, so that it cannot call back later.
    disconnect(m_viewer.get(), nullptr, this, nullptr);
    if (m_viewer->isLoaded()) {
        // It refused to close (a changed map the student keeps): it stays on screen on its own
        // and goes when the student closes it.
        ResourceViewer *orphan = m_viewer.release();
        connect(orphan, &platform::Form::unloaded, orphan, &QObject::deleteLater);
    }
    m_viewer.reset();
    m_viewerOpen = false;
}

void frmSmallButton::onUnload()
{
    // A viewer that is not open stays with the tile and is released by the next row or by the
    // destructor.
    if (m_viewerOpen)
        releaseViewer();
}

void frmSmallButton::focusInEvent(QFocusEvent *event)
{
    platform::Form::focusInEvent(event);
    handOnFocus();
}

void frmSmallButton::handOnFocus()
{
    // The tiles never stay the active window: the first other window takes the focus.
    for (platform::Form *form : platform::Form::loadedForms()) {
        // Tiles are passed over, because giving the focus to another tile would only make it hand
        // the focus on again. Just the first other form is considered; if it is not visible, the
        // focus stays where it is.
        if (qobject_cast<frmSmallButton *>(form))
            continue;
        if (form->mdiArea() && form->subWindow() && form->subWindow()->isVisible())
            form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->subWindow()));
        else if (form->isVisible())
            form->setFocus();
        return;
    }
}

void frmSmallButton::sendToBack()
{
    lower();
}

bool frmSmallButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_image && watched != m_label)
        return platform::Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press only notes that the left button went down; the viewer opens on release, so
        // dragging off the tile cancels the click.
        m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        sendToBack();
        return true;
    // A double-click arrives as press, release, double-click, release. m_pressed is not set here,
    // so the second release is no click and the viewer is opened once.
    case QEvent::MouseButtonDblClick:
        sendToBack();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position and the rectangle both use the watched label's own coordinates, so the test
        // holds for the picture and the numeral alike.
        const bool click = m_pressed && mouse->button() == Qt::LeftButton
            && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
        // Cleared before openViewer(), which may show a message and let further events in.
        m_pressed = false;
        if (click)
            openViewer();
        return true;
    }
    default:
        return platform::Form::eventFilter(watched, event);
    }
}

void frmSmallButton::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // The policy gives the numeral's left offset in twips, converted here on each resize; its top
    // stays at 0.
    m_label->move(platform::Geometry::twipsToPixelsX(m_policy.numeralLeftTwips), 0);
    m_image->move(0, 0);
    m_label->raise();
}
