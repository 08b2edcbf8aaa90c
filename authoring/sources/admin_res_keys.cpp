/*
 * Shows the sources of the content database as a tree of places, periods and keywords, beside a
 * list of what the chosen node holds. onLoad has LoadPlacesAndTimes read the tables and build the
 * nodes. From then on the string key stored under kKeyRole steers everything: ListNodeContents
 * reads a node's key to fill the list, and itemClicked reads an item's key to pick the editor and
 * the id to open. The bar between tree and list is moved through eventFilter, while layOut sets
 * the default proportions.
 */
#include "authoring/sources/admin_res_keys.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/editor_ui.h"
#include "authoring/sources/lookup_list_window.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/key_choosing_tree.h"
#include "platform/ui/message_service.h"

#include <QHash>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <malloc.h>
#include <utility>
#include <vector>

using platform::DbError;
using platform::Geometry;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kSplitTwips = 68;

const QString kRootKey = QStringLiteral("root");

// Returns the text after the first `start` up to the next `end`, or the rest of the key when no
// `end` follows. `start` must occur in the key; idOfKey makes sure of that by testing the first
// two letters. For "Ti12Xo5" the text runs from 2 to 4 and gives "12".
QString between(const QString &key, const QString &start, const QString &end)
{
    const int from = int(key.indexOf(start)) + int(start.size());
    const int to = int(key.indexOf(end, from));
    return key.mid(from, to < 0 ? -1 : to - from);
}

} // namespace

AdminResKeys::AdminResKeys()
{
    setObjectName(QStringLiteral("AdminResKeys"));
    setWindowTitle(QStringLiteral("Προβολή Πηγών ανά Χώρο, Χρόνο και Λέξεις Κλειδιά"));
    setWindowIcon(SourceArtwork::kindIcon(QStringLiteral("Wk")));
    resize(Geometry::twipsToPixels(QSize(7470, 6030)));

    m_tree = new platform::KeyChoosingTree(this, [this](QTreeWidgetItem *node) { ListNodeContents(node); });
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(32, 32));
    // A bar three pixels wide: it shows no caption.
    m_split = new QPushButton(this);
    m_split->setObjectName(QStringLiteral("split"));
    m_split->setFlat(true);
    m_split->setAutoFillBackground(true);
    QPalette colours = m_split->palette();
    colours.setColor(QPalette::Button, editorui::kInputBackground);
    colours.setColor(QPalette::Window, editorui::kInputBackground);
    // The caption is far wider than the bar; a sliver of it would show as a stray mark.
    colours.setColor(QPalette::ButtonText, editorui::kInputBackground);
    m_split->setPalette(colours);
    m_split->setCursor(Qt::SplitHCursor);
    // The bar's mouse events come to eventFilter before the button handles them.
    m_split->installEventFilter(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    // The icons flow anew whenever the list's width changes, as it does when the bar is moved.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    // Icon mode by itself lets the user drag the icons about; this keeps them in place.
    m_list->setMovement(QListView::Static);
    editorui::colourInput(m_list);

    connect(
        m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { ListNodeContents(node); });
    connect(m_list, &QListWidget::itemClicked, this, &AdminResKeys::itemClicked);
    // Has to follow the creation of the tree, the bar and the list, which layOut uses without a
    // null test.
    layOut();
}

AdminResKeys::~AdminResKeys() = default;

QString AdminResKeys::keyOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString AdminResKeys::keyOf(const QListWidgetItem *item)
{
    return item ? item->data(kKeyRole).toString() : QString();
}

// Walks the whole tree from the top and returns the first exact match. The same keyword can stand
// under several periods, which is why its key also carries the period and the place: each node can
// then be found by itself.
QTreeWidgetItem *AdminResKeys::node(const QString &key) const
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if (keyOf(*it) == key)
            return *it;
    }
    return nullptr;
}

QListWidgetItem *AdminResKeys::item(const QString &key) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (keyOf(m_list->item(i)) == key)
            return m_list->item(i);
    }
    return nullptr;
}

// Reads the first number of a key: "Wk7Ti3Xo5" gives 7, "Ti3Xo5" gives 3, and "Xo5" or "Te5" gives
// 5. Text that is not a number gives 0, as with "root", where "ot" is left after the first two
// letters.
qint32 AdminResKeys::idOfKey(const QString &key)
{
    const QString kind = key.left(2);
    if (kind == QLatin1String("Ti"))
        return between(key, QStringLiteral("Ti"), QStringLiteral("Xo")).toInt();
    if (kind == QLatin1String("Wk"))
        return between(key, QStringLiteral("Wk"), QStringLiteral("Ti")).toInt();
    return key.mid(2).toInt();
}

// The new node belongs to its parent, or to the tree itself when `parent` is null. While the tree
// is being loaded the parents are not in the view yet, so nothing is redrawn for each node.
QTreeWidgetItem *AdminResKeys::addNode(
    QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &kind)
{
    auto *made = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    made->setText(0, text);
    made->setData(0, kKeyRole, key);
    made->setIcon(0, SourceArtwork::kindIcon(kind));
    return made;
}

void AdminResKeys::addItem(const QString &key, const QString &text, const QString &kind)
{
    // Giving the list to the constructor appends the item and makes the list its owner, so
    // m_list->clear() also deletes it.
    auto *made = new QListWidgetItem(SourceArtwork::kindIcon(kind), text, m_list);
    made->setData(kKeyRole, key);
}

void AdminResKeys::onLoad()
{
    editorui::fixChildFrame(*this, true);
    m_tree->clear();
    m_list->clear();
    m_dragging = false;
    // The tree is built apart from the view and handed to it whole: the view then takes it in at
    // once, not node by node.
    auto *root = new QTreeWidgetItem;
    root->setText(0, QStringLiteral("Αποθήκη Εκπαιδευτικού Υλικού"));
    root->setData(0, kKeyRole, kRootKey);
    root->setIcon(0, SourceArtwork::kindIcon(kRootKey));
    // If the reading fails, the list comes back empty and the tree shows the root alone.
    const QList<QTreeWidgetItem *> expanded = LoadPlacesAndTimes(root);
    // Must come before the expanding below: setExpanded has no effect on an item that is in no
    // tree. That is why LoadPlacesAndTimes returns the nodes to open instead of opening them.
    m_tree->addTopLevelItem(root);
    // Every place and period is open down to its keywords.
    for (QTreeWidgetItem *node : expanded)
        node->setExpanded(true);
    root->setExpanded(true);
    m_tree->scrollToItem(root);
    // Brings back the default proportions, whatever widths the bar was left at.
    layOut();
}

void AdminResKeys::onUnload()
{
    // The window is built anew at its next opening: what it showed is let go now, and the pages
    // that the nodes of a large database filled go back to the system.
    m_list->clear();
    m_tree->clear();
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

// Works in ranks, not names. Three queries read the places, periods and keywords in display order
// and number them; a fourth reads the links, each turned into three ranks. Sorting and thinning
// out those triples gives the order of the tree, and a single pass then makes a new node wherever
// a level changes.
QList<QTreeWidgetItem *> AdminResKeys::LoadPlacesAndTimes(QTreeWidgetItem *root)
{
    QList<QTreeWidgetItem *> expanded;
    platform::Database *db = Module1::ContentDatabase.get();
    // Starts as an error so that a missing or closed database, for which no query runs, ends in
    // the same message as a failed query. Each query that does run overwrites it.
    std::optional<DbError> error = platform::makeDbError(platform::dberr::ObjectClosed);
    // Places, periods and keywords in the tree's order (by name in Greek alphabetical order, then by
    // id): their place in it is what the links below are sorted by, so that no link's names are
    // compared again and again.
    struct Named
    {
        std::vector<std::pair<qint32, QString>> rows; // id and name, in order
        QHash<qint32, int> order; // id to its place among rows
    };
    const auto readNamed = [&](const QString &sql, Named &named) {
        error = db->forEachRow(sql, {}, [&named](const platform::QueryRow &row) {
            const qint32 id = qint32(row.integer(0));
            // Must come before the append: the size at this moment is the index the new row is
            // about to get.
            named.order.insert(id, int(named.rows.size()));
            named.rows.emplace_back(id, row.text(1));
        });
        return !error;
    };
    Named places;
    Named periods;
    Named keywords;
    // Each place and period pair of a source that carries a keyword, with that keyword: one entry per
    // keyword link, as the places of place, period and keyword in their orders (-1 for a keyword that
    // has no row: its pair is still listed).
    std::vector<std::array<int, 3>> links;
    if (db && db->isOpen()
        && readNamed(
            QStringLiteral("SELECT PlaceID, Place FROM Places ORDER BY Place COLLATE GREEK, PlaceID"), places)
        && readNamed(QStringLiteral("SELECT ChronologicalID, Chronological FROM Chronologicals "
                                    "ORDER BY Chronological COLLATE GREEK, ChronologicalID"),
            periods)
        && readNamed(QStringLiteral(
                         "SELECT KeywordID, Keyword FROM Keywords ORDER BY Keyword COLLATE GREEK, KeywordID"),
            keywords)) {
        error = db->forEachRow(QStringLiteral("SELECT Resources.PlaceID, Resources.ChronologicalID, "
                                              "RelKeywordResource.KeywordID FROM Resources "
                                              "INNER JOIN RelKeywordResource "
                                              "ON Resources.ResourceID = RelKeywordResource.ResourceID"),
            {}, [&](const platform::QueryRow &row) {
                // A source whose place or period has no row is not listed, as by a join.
                const int place = places.order.value(qint32(row.integer(0)), -1);
                const int period = periods.order.value(qint32(row.integer(1)), -1);
                // A null column has already been looked up as if it were an id, so it is ruled out
                // here whatever number it gave.
                if (place >= 0 && period >= 0 && !row.isNull(0) && !row.isNull(1))
                    links.push_back({ place, period,
                        row.isNull(2) ? -1 : keywords.order.value(qint32(row.integer(2)), -1) });
            });
    }
    // Links gathered before a failure are dropped, so a partly read tree is not shown.
    if (error) {
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Οι πηγές ανά τόπο και χρόνο δεν διαβάστηκαν"),
                error->number, error->description),
            platform::MessageButtons::Ok, platform::MessageIcon::None, QString());
        return expanded;
    }
    // Arrays compare by place, then period, then keyword, so each branch ends up in one run, and
    // equal triples stand side by side as std::unique needs. For example (0,2,4), (0,1,-1),
    // (0,2,4) becomes (0,1,-1), (0,2,4): place 0 gets two periods, the first without keywords and
    // the second with one.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());

    // The branch being filled; these carry over from one link to the next until the place or
    // period changes.
    QTreeWidgetItem *place = nullptr;
    QTreeWidgetItem *period = nullptr;
    QString periodKey;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const auto &[placeAt, periodAt, keywordAt] = links[i];
        // The test of i comes first because the first link has none before it to compare with.
        const bool newPlace = i == 0 || links[i - 1][0] != placeAt;
        const qint32 placeId = places.rows[placeAt].first;
        if (newPlace) {
            place = addNode(
                root, QStringLiteral("Xo%1").arg(placeId), places.rows[placeAt].second, QStringLiteral("Xo"));
            expanded << place;
        }
        // A new place needs a new period node even if the period's rank is unchanged: after
        // (0,3,1), the link (1,3,1) must not go under the period node of place 0.
        if (newPlace || links[i - 1][1] != periodAt) {
            periodKey = QStringLiteral("Ti%1Xo%2").arg(periods.rows[periodAt].first).arg(placeId);
            period = addNode(place, periodKey, periods.rows[periodAt].second, QStringLiteral("Ti"));
            expanded << period;
        }
        // With -1 the place and period nodes stay, but no keyword is put under them.
        if (keywordAt >= 0)
            LoadKeywords(period, periodKey, keywords.rows[keywordAt].first, keywords.rows[keywordAt].second);
    }
    return expanded;
}

// The keyword's part goes in front of the whole period key: keyword 7 under "Ti3Xo5" gets
// "Wk7Ti3Xo5".
void AdminResKeys::LoadKeywords(
    QTreeWidgetItem *periodNode, const QString &periodKey, qint32 keywordId, const QString &keyword)
{
    addNode(periodNode, QStringLiteral("Wk%1").arg(keywordId) + periodKey, keyword, QStringLiteral("Wk"));
}

// Empties the list, then fills it by the kind of the node. A null node has an empty key, which
// matches no kind, so the list just stays empty and `clicked` is not followed. The root is matched
// as "ro", the first two letters of "root".
void AdminResKeys::ListNodeContents(QTreeWidgetItem *clicked)
{
    m_list->clear();
    const QString key = keyOf(clicked);
    const QString kind = key.left(2);
    if (kind == QLatin1String("ro") || kind == QLatin1String("Xo") || kind == QLatin1String("Ti")) {
        for (int i = 0; i < clicked->childCount(); ++i) {
            const QTreeWidgetItem *child = clicked->child(i);
            // The child's full key is passed on, so the list item leads itemClicked to the same
            // record as the node.
            addItem(keyOf(child), child->text(0), keyOf(child).left(2));
        }
    } else if (kind == QLatin1String("Wk")) {
        ListKeywordSources(idOfKey(key));
    }
}

// Appends to a list that ListNodeContents has already emptied. If there is no database or the
// recordset does not open, nothing is added and no message appears.
void AdminResKeys::ListKeywordSources(qint32 keywordId)
{
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db)
        return;
    // Every source that carries the keyword, whatever its place and period.
    auto sources = db->openRecordset(
        QStringLiteral(
            "SELECT Resources.* FROM Resources "
            "INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID "
            "WHERE RelKeywordResource.KeywordID = ? "
            "ORDER BY Resources.ResTypeID, Resources.Book COLLATE GREEK, Resources.Caption COLLATE GREEK"),
        { keywordId }, platform::RecordsetType::Snapshot);
    if (!sources)
        return;
    for (; !sources->eof(); sources->moveNext()) {
        const int id = sources->value(QStringLiteral("ResourceID")).toInt();
        // The type decides both the letters of the key and the column shown, and the letters later
        // decide the editor: source 40 of type 6 becomes "Im40" under its Caption, and a click
        // opens it as a picture. Types without a case here are not listed.
        switch (sources->value(QStringLiteral("ResTypeID")).toInt()) {
        case 2:
            addItem(QStringLiteral("Te%1").arg(id), sources->value(QStringLiteral("Book")).toString(),
                QStringLiteral("Te"));
            break;
        case 1:
        case 6:
            addItem(QStringLiteral("Im%1").arg(id), sources->value(QStringLiteral("Caption")).toString(),
                QStringLiteral("Im"));
            break;
        case 5:
            addItem(QStringLiteral("Xa%1").arg(id), sources->value(QStringLiteral("Caption")).toString(),
                QStringLiteral("Xa"));
            break;
        default:
            break;
        }
    }
}

// Loads the named window, selects the row with that id if it can, and brings the window forward.
// An id that no row carries leaves the selection as it was, and a window that is not a
// LookupListWindow is only centred and raised.
void AdminResKeys::selectInLookupEditor(const QString &windowName, qint32 id)
{
    platform::Form *window = platform::Form::shared<OrmeliMain>().childWindow(windowName);
    if (!window)
        return;
    window->load();
    // An editor in the middle of an edit keeps its selection: it only comes forward.
    if (auto *lookup = dynamic_cast<authoring::LookupListWindow *>(window); lookup && !lookup->isEditing()) {
        QListWidget *list = lookup->List1();
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == id) {
                list->setCurrentRow(i);
                list->item(i)->setSelected(true);
                break;
            }
        }
    }
    Module1::CenterForm(*window);
    if (QWidget *frame = window->subWindow())
        frame->raise();
}

// Places, periods and keywords go to their lookup editors by window name; the source kinds go to
// the editor registered for them. Only the first id of the key is used, so "Ti3Xo5" selects period
// 3 and its place plays no part.
void AdminResKeys::itemClicked(QListWidgetItem *clicked)
{
    if (!clicked)
        return;
    const QString key = keyOf(clicked);
    const QString kind = key.left(2);
    const qint32 id = idOfKey(key);
    if (kind == QLatin1String("Xo")) {
        selectInLookupEditor(QStringLiteral("frmSrcPlaces"), id);
    } else if (kind == QLatin1String("Ti")) {
        selectInLookupEditor(QStringLiteral("frmSrcChronologicals"), id);
    } else if (kind == QLatin1String("Wk")) {
        selectInLookupEditor(QStringLiteral("frmSrcKeywords"), id);
    } else {
        // Set before the editor is asked for, so it already names this source while showSource
        // runs.
        Module1::SelectedResourceID = id;
        std::optional<authoring::SourceKind> source;
        if (kind == QLatin1String("Te"))
            source = authoring::SourceKind::Text;
        else if (kind == QLatin1String("Im"))
            source = authoring::SourceKind::Picture;
        else if (kind == QLatin1String("Xa"))
            source = authoring::SourceKind::Map;
        // Stays empty for a key of another kind, and then no editor is opened.
        if (source) {
            if (authoring::SourceEditor *editor = authoring::sourceEditor(*source))
                editor->showSource(id);
        }
    }
    // A second click on the same item acts again.
    m_list->clearSelection();
    // clearSelection removes the highlight but leaves the current item, so that is reset
    // separately.
    m_list->setCurrentItem(nullptr);
}

// Shares out the width in twips: two thirds for the tree, a third less 90 for the list, the 90
// making room for the bar's 68. A window 7470 wide gives 7470 / 3 * 2 = 4980 and 2490 - 90 = 2400.
// The division comes first and drops any remainder. In a very narrow window the list's share would
// fall below zero, so it is held at 0.
void AdminResKeys::layOut()
{
    const int width = Geometry::pixelsToTwipsX(this->width());
    const int height = this->height();
    const int treeWidth = width / 3 * 2;
    const int splitWidth = Geometry::twipsToPixelsX(kSplitTwips);
    const int treePixels = Geometry::twipsToPixelsX(treeWidth);
    m_tree->setGeometry(0, 0, treePixels, height);
    m_split->setGeometry(treePixels, 0, splitWidth, height);
    m_list->setGeometry(
        treePixels + splitWidth, 0, qMax(0, Geometry::twipsToPixelsX(width / 3 - 90)), height);
}

// Lays the window out from its new size alone, so widths set with the bar last only until the next
// resize.
void AdminResKeys::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // A minimised window is left alone.
    if (!(windowState() & Qt::WindowMinimized))
        layOut();
}

// Moves the bar on release, not while the pointer travels: the press only sets m_dragging, and a
// release without a press before it changes nothing.
bool AdminResKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_split) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int x = Geometry::pixelsToTwipsX(int(std::lround(mouse->position().x())));
            // The pointer's position counts from the bar's left edge, which is where the tree
            // ends, so the sum is its distance from the window's left edge. With a tree of 4980
            // twips, a release 300 to the right gives 5280. A release beyond the window's left
            // edge makes the sum negative, and std::abs turns it round: -120 becomes 120.
            const int treeWidth = std::abs(Geometry::pixelsToTwipsX(m_tree->width()) + x);
            const int oldListLeft = Geometry::pixelsToTwipsX(m_list->x());
            const int oldListWidth = Geometry::pixelsToTwipsX(m_list->width());
            const int treePixels = Geometry::twipsToPixelsX(treeWidth);
            m_tree->resize(treePixels, m_tree->height());
            m_split->move(treePixels, 0);
            // The list keeps its right edge.
            const int listWidth = std::abs(oldListWidth + (oldListLeft - treeWidth));
            m_list->setGeometry(treePixels, 0, Geometry::twipsToPixelsX(listWidth), m_list->height());
            m_dragging = false;
        }
    }
    // The bar's events are passed on as well, not swallowed after being handled above.
    return platform::Form::eventFilter(watched, event);
}
