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

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

using platform::DbError;
using platform::Geometry;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kSplitTwips = 68;

const QString kRootKey = QStringLiteral("root");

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
    setWindowIcon(QIcon(SourceArtwork::kindPicture(QStringLiteral("Wk"))));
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
    m_split->installEventFilter(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_list->setMovement(QListView::Static);
    editorui::colourInput(m_list);

    connect(
        m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { ListNodeContents(node); });
    connect(m_list, &QListWidget::itemClicked, this, &AdminResKeys::itemClicked);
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

qint32 AdminResKeys::idOfKey(const QString &key)
{
    const QString kind = key.left(2);
    if (kind == QLatin1String("Ti"))
        return between(key, QStringLiteral("Ti"), QStringLiteral("Xo")).toInt();
    if (kind == QLatin1String("Wk"))
        return between(key, QStringLiteral("Wk"), QStringLiteral("Ti")).toInt();
    return key.mid(2).toInt();
}

QTreeWidgetItem *AdminResKeys::addNode(
    QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &kind)
{
    auto *made = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    made->setText(0, text);
    made->setData(0, kKeyRole, key);
    made->setIcon(0, QIcon(SourceArtwork::kindPicture(kind)));
    return made;
}

void AdminResKeys::addItem(const QString &key, const QString &text, const QString &kind)
{
    auto *made = new QListWidgetItem(QIcon(SourceArtwork::kindPicture(kind)), text, m_list);
    made->setData(kKeyRole, key);
}

void AdminResKeys::onLoad()
{
    editorui::fixChildFrame(*this, true);
    m_tree->clear();
    m_list->clear();
    m_dragging = false;
    QTreeWidgetItem *root
        = addNode(nullptr, kRootKey, QStringLiteral("Αποθήκη Εκπαιδευτικού Υλικού"), kRootKey);
    LoadPlacesAndTimes();
    root->setExpanded(true);
    m_tree->scrollToItem(root);
    layOut();
}

void AdminResKeys::LoadPlacesAndTimes()
{
    platform::Database *db = Module1::ContentDatabase.get();
    DbError error = platform::makeDbError(platform::dberr::ObjectClosed);
    std::optional<platform::Recordset> pairs;
    // A place and period pair is listed when a source of that place and period carries a keyword.
    if (db && db->isOpen())
        pairs = db->openRecordset(
            QStringLiteral(
                "SELECT DISTINCT Chronologicals.Chronological, Places.Place, Places.PlaceID, "
                "Chronologicals.ChronologicalID FROM Resources "
                "INNER JOIN Places ON Resources.PlaceID = Places.PlaceID "
                "INNER JOIN Chronologicals ON Resources.ChronologicalID = Chronologicals.ChronologicalID "
                "INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID "
                "ORDER BY Places.Place COLLATE GREEK, Places.PlaceID, "
                "Chronologicals.Chronological COLLATE GREEK, Chronologicals.ChronologicalID"),
            {}, platform::RecordsetType::Snapshot, &error);
    if (!pairs) {
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Οι πηγές ανά τόπο και χρόνο δεν διαβάστηκαν"), error.number,
                error.description),
            platform::MessageButtons::Ok, platform::MessageIcon::None, QString());
        return;
    }
    QTreeWidgetItem *root = node(kRootKey);
    for (; !pairs->eof(); pairs->moveNext()) {
        const qint32 placeId = pairs->value(QStringLiteral("PlaceID")).toInt();
        const qint32 periodId = pairs->value(QStringLiteral("ChronologicalID")).toInt();
        const QString placeKey = QStringLiteral("Xo%1").arg(placeId);
        QTreeWidgetItem *place = node(placeKey);
        if (!place)
            place = addNode(
                root, placeKey, pairs->value(QStringLiteral("Place")).toString(), QStringLiteral("Xo"));
        QTreeWidgetItem *period = addNode(place, QStringLiteral("Ti%1%2").arg(periodId).arg(placeKey),
            pairs->value(QStringLiteral("Chronological")).toString(), QStringLiteral("Ti"));
        LoadKeywords(placeId, periodId, period);
        place->setExpanded(true);
        period->setExpanded(true);
    }
}

void AdminResKeys::LoadKeywords(qint32 placeId, qint32 periodId, QTreeWidgetItem *periodNode)
{
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db)
        return;
    // A keyword that several sources of the place and period carry gives one node.
    auto keywords = db->openRecordset(
        QStringLiteral(
            "SELECT DISTINCT Keywords.KeywordID, Keywords.Keyword FROM Resources "
            "INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID "
            "INNER JOIN Keywords ON RelKeywordResource.KeywordID = Keywords.KeywordID "
            "WHERE Resources.PlaceID = ? AND Resources.ChronologicalID = ? "
            "ORDER BY Keywords.Keyword COLLATE GREEK, Keywords.KeywordID"),
        { placeId, periodId }, platform::RecordsetType::Snapshot);
    if (!keywords)
        return;
    const QString periodKey = keyOf(periodNode);
    for (; !keywords->eof(); keywords->moveNext()) {
        const QString key = QStringLiteral("Wk%1%2")
                                .arg(keywords->value(QStringLiteral("KeywordID")).toInt())
                                .arg(periodKey);
        bool exists = false;
        for (int i = 0; i < periodNode->childCount() && !exists; ++i)
            exists = keyOf(periodNode->child(i)) == key;
        if (!exists)
            addNode(
                periodNode, key, keywords->value(QStringLiteral("Keyword")).toString(), QStringLiteral("Wk"));
    }
}

void AdminResKeys::ListNodeContents(QTreeWidgetItem *clicked)
{
    m_list->clear();
    const QString key = keyOf(clicked);
    const QString kind = key.left(2);
    if (kind == QLatin1String("ro") || kind == QLatin1String("Xo") || kind == QLatin1String("Ti")) {
        for (int i = 0; i < clicked->childCount(); ++i) {
            const QTreeWidgetItem *child = clicked->child(i);
            addItem(keyOf(child), child->text(0), keyOf(child).left(2));
        }
    } else if (kind == QLatin1String("Wk")) {
        ListKeywordSources(idOfKey(key));
    }
}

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
        Module1::SelectedResourceID = id;
        std::optional<authoring::SourceKind> source;
        if (kind == QLatin1String("Te"))
            source = authoring::SourceKind::Text;
        else if (kind == QLatin1String("Im"))
            source = authoring::SourceKind::Picture;
        else if (kind == QLatin1String("Xa"))
            source = authoring::SourceKind::Map;
        if (source) {
            if (authoring::SourceEditor *editor = authoring::sourceEditor(*source))
                editor->showSource(id);
        }
    }
    // A second click on the same item acts again.
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}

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

void AdminResKeys::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    // A minimised window is left alone.
    if (!(windowState() & Qt::WindowMinimized))
        layOut();
}

bool AdminResKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_split) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const int x = Geometry::pixelsToTwipsX(int(std::lround(mouse->position().x())));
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
    return platform::Form::eventFilter(watched, event);
}
