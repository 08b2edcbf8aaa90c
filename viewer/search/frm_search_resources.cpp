/*
 * Runs a search window in which six drop-down lists narrow a result list. onLoad() fills the lists
 * with searching off and then makes the first search; afterwards a change in a list goes through
 * listClicked() into m_criteria and on to RunSearch(), which refills the result model from an
 * index or from the database, as the host decides. The m_searchEnabled flag holds searches back
 * while the code itself changes several lists. The host, one pointer shared through a static,
 * supplies database, rules and icons and opens the rows; without one the window lists nothing.
 */
#include "viewer/search/frm_search_resources.h"

#include "platform/database/database.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "viewer/search/resource_search_artwork.h"
#include "viewer/search/resource_search_results.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTreeView>

#include <algorithm>

namespace {

using platform::Geometry;

// The designed places add up to the window: 90 + 8700 + 120 and 45 + 8790 + 75 both give its width
// of 8910, and 1890 + 3930 + 45 its height of 5865. Changing one of them means changing the
// margins below too, or layOut() at the designed size no longer gives these rectangles.
const QSize kWindowTwips(8910, 5865);
const QRect kFrameTwips(90, 90, 8700, 1680);
const QRect kResultsTwips(45, 1890, 8790, 3930);
const QSize kListTwips(3030, 315);
// Margins of the frame and of the result list in the window, and the gap between them.
constexpr int kFrameRightMarginTwips = 120;
constexpr int kResultsRightMarginTwips = 75;
constexpr int kResultsBottomMarginTwips = 45;
constexpr int kFrameToResultsTwips = 120;
// One column of filters: a row every 450 twips, as the layout's rows.
constexpr int kFirstRowTopTwips = 225;
constexpr int kRowPitchTwips = 450;
constexpr int kFrameBottomMarginTwips = 240;
constexpr int kLabelGapPixels = 4;
const QColor kWindowColour(243, 195, 112);
const QColor kFrameColour(254, 232, 176);
// Above this many rows the column leaves room for the vertical scroll bar.
constexpr int kRowsWithoutScrollBar = 8;
constexpr int kNarrowColumnMarginTwips = 315;
constexpr int kWideColumnMarginTwips = 90;

// Where one filter and its label stand, measured from the frame's corner, since both are children
// of the frame.
struct ListLayout
{
    const char *name;
    QPoint listTwips;
    const char *caption;
    QPoint labelTwips;
};

// In the order of SearchFilterList.
const std::array<ListLayout, 6> kListLayouts { {
    { "cmbPlace", { 1110, 225 }, "Τόπος:", { 570, 270 } },
    { "cmbTime", { 1110, 675 }, "Χρόνος:", { 480, 720 } },
    { "cmbKeyWord", { 1110, 1125 }, "Λέξη κλειδί:", { 165, 1170 } },
    { "cmbResType", { 5355, 225 }, "Τύπος πηγής:", { 4320, 270 } },
    { "cmbAuthor", { 5355, 675 }, "Συγγραφέας:", { 4275, 675 } },
    { "cmbMuseum", { 5355, 1125 }, "Μουσείο:", { 4590, 1170 } },
} };

// Returns a reference to the static pointer, so that setHost() can assign through it. It is null
// until a host is installed.
ResourceSearchHost *&installedHost()
{
    static ResourceSearchHost *host = nullptr;
    return host;
}

// These two filters are held as text, the other four as numbers. They also start with no entry
// chosen, where the others start on the empty one.
bool isTextList(SearchFilterList list)
{
    return list == SearchFilterList::Author || list == SearchFilterList::Museum;
}

} // namespace

frmSearchResources::frmSearchResources()
{
    setObjectName(QStringLiteral("frmSearchResources"));
    setWindowTitle(QStringLiteral("Αναζήτηση"));
    setWindowIcon(resourceSearchIcon(QStringLiteral("agio")));
    setAutoFillBackground(true);
    setFont(platform::Fonts::formFont());

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setAutoFillBackground(true);

    // The counter i is both the place in kListLayouts and the SearchFilterList value, so the
    // table, the enum and the cmb accessors must keep one order.
    for (size_t i = 0; i < kListLayouts.size(); ++i) {
        const ListLayout &layout = kListLayouts[i];
        auto *combo = new QComboBox(m_frame);
        combo->setObjectName(QString::fromLatin1(layout.name));
        combo->setEditable(false);
        auto *label = new QLabel(QString::fromUtf8(layout.caption), m_frame);
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(layout.name).mid(3));
        label->adjustSize();
        m_lists[i] = combo;
        m_labels[i] = label;
        const auto which = SearchFilterList(i);
        // The list's Click: the student's choice, and any change that the program makes.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, which] { listClicked(which); });
        // This signal also fires when the current entry is picked again, and a new choice fires
        // both. The second call finds the filter already set and does not search again.
        connect(combo, &QComboBox::activated, this, [this, which] { listClicked(which); });
    }

    m_results = new ResourceSearchResults(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("lvwResources"));
    m_list->setGeometry(Geometry::twipsToPixels(kResultsTwips));
    m_list->setModel(m_results);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setIconSize(QSize(32, 31));
    m_list->header()->setStretchLastSection(false);
    QPalette listPalette = m_list->palette();
    listPalette.setBrush(QPalette::Base, QBrush(resourceSearchBackground()));
    m_list->setPalette(listPalette);
    m_results->setIconSize(m_list->iconSize());
    m_results->setDimmedText(m_list->palette().brush(QPalette::Disabled, QPalette::Text));
    connect(m_list, &QTreeView::doubleClicked, this, [this] { OpenSelected(); });

    const QSize designed = Geometry::twipsToPixels(kWindowTwips);
    setFixedSize(designed);
    layOut(designed);
}

void frmSearchResources::setHost(ResourceSearchHost *host)
{
    installedHost() = host;
}

ResourceSearchHost *frmSearchResources::host()
{
    return installedHost();
}

platform::Database *frmSearchResources::database() const
{
    return host() ? host()->database() : nullptr;
}

SearchTypeRule frmSearchResources::typeRule() const
{
    return host() ? host()->typeRule() : SearchTypeRule::PictorialIncludesMixed;
}

bool frmSearchResources::searchesAnIndex() const
{
    // With no host the answer is yes; currentIndex() then returns null for want of a database, and
    // the search ends in an empty list.
    return !host() || host()->searchesAnIndex();
}

void frmSearchResources::layOut(const QSize &size)
{
    const int width = Geometry::pixelsToTwipsX(size.width());
    const int height = Geometry::pixelsToTwipsY(size.height());
    const int frameWidth = std::max(0, width - kFrameTwips.left() - kFrameRightMarginTwips);
    // Two columns while the right-hand lists fit the frame, with the layout's margin after them.
    int rightmost = 0;
    // The right-hand lists decide: 5355 + 3030 + 90 = 8475 twips. The designed frame of 8700 has
    // room for that; a window narrower than 8475 + 90 + 120 = 8685 twips falls back to one column.
    for (const ListLayout &layout : kListLayouts)
        rightmost = std::max(rightmost, layout.listTwips.x() + kListTwips.width() + kFrameTwips.left());
    const bool twoColumns = frameWidth >= rightmost;

    int frameHeight = kFrameTwips.height();
    if (twoColumns) {
        for (size_t i = 0; i < kListLayouts.size(); ++i) {
            const ListLayout &layout = kListLayouts[i];
            QComboBox *combo = m_lists[i];
            QLabel *label = m_labels[i];
            combo->setGeometry(
                QRect(Geometry::twipsToPixels(layout.listTwips), Geometry::twipsToPixels(kListTwips)));
            // The label sizes itself to its caption and ends just before its list, whatever the font.
            const QPoint place = Geometry::twipsToPixels(layout.labelTwips);
            // The designed x is only an upper limit. With a list at x 74 and a label 50 pixels
            // wide, the label may start no further right than 74 - 50 - 4 = 20, so a designed 38
            // becomes 20; a very wide label stops at 0.
            label->move(qMax(0, qMin(place.x(), combo->x() - label->width() - kLabelGapPixels)),
                combo->y() + (combo->height() - label->height()) / 2);
        }
    } else {
        // The labels in a column of their own, the lists after the widest, one filter a row.
        int labelsWidth = 0;
        for (QLabel *label : m_labels)
            labelsWidth = std::max(labelsWidth, label->width());
        const int listLeft = Geometry::twipsToPixelsX(kFrameTwips.left()) + labelsWidth + kLabelGapPixels;
        // At most the designed width, less in a narrow frame so that a margin stays on its right,
        // and at least 1 pixel however small the window.
        const int listWidth = std::max(1,
            std::min(Geometry::twipsToPixelsX(kListTwips.width()),
                Geometry::twipsToPixelsX(frameWidth - kFrameTwips.left()) - listLeft));
        for (size_t i = 0; i < kListLayouts.size(); ++i) {
            QComboBox *combo = m_lists[i];
            QLabel *label = m_labels[i];
            const int top = Geometry::twipsToPixelsY(kFirstRowTopTwips + int(i) * kRowPitchTwips);
            combo->setGeometry(listLeft, top, listWidth, Geometry::twipsToPixelsY(kListTwips.height()));
            label->move(listLeft - label->width() - kLabelGapPixels,
                combo->y() + (combo->height() - label->height()) / 2);
        }
        // Six rows need 225 + 5 * 450 + 315 + 240 = 3030 twips instead of 1680, which pushes the
        // result list down to 90 + 3030 + 120 = 3240.
        frameHeight = kFirstRowTopTwips + int(kListLayouts.size() - 1) * kRowPitchTwips + kListTwips.height()
            + kFrameBottomMarginTwips;
    }
    m_frame->setGeometry(
        Geometry::twipsToPixels(QRect(kFrameTwips.left(), kFrameTwips.top(), frameWidth, frameHeight)));

    const int resultsTop = kFrameTwips.top() + frameHeight + kFrameToResultsTwips;
    m_list->setGeometry(Geometry::twipsToPixels(QRect(kResultsTwips.left(), resultsTop,
        std::max(0, width - kResultsTwips.left() - kResultsRightMarginTwips),
        std::max(0, height - resultsTop - kResultsBottomMarginTwips))));
    fitResultsColumn();
}

void frmSearchResources::fitToSubWindow()
{
    QWidget *frame = subWindow();
    if (!frame)
        return;
    const QSize room = frame->contentsRect().size();
    // The size test also ends a possible loop: if setFixedSize() below makes the frame resize
    // again, eventFilter() leads back here with the sizes already equal.
    if (room.isEmpty() || room == size())
        return;
    setFixedSize(room);
    move(frame->contentsRect().topLeft());
    layOut(room);
}

// The column depends on both the list's width and its row count, so layOut() and RunSearch() each
// call this. In a list 8790 twips wide it gets about 8700 with up to 8 rows and about 8475 from 9
// rows on.
void frmSearchResources::fitResultsColumn()
{
    const int margin
        = m_results->rowCount() > kRowsWithoutScrollBar ? kNarrowColumnMarginTwips : kWideColumnMarginTwips;
    m_list->setColumnWidth(0, m_list->width() - Geometry::twipsToPixelsX(margin));
}

bool frmSearchResources::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == subWindow() && event->type() == QEvent::Resize)
        fitToSubWindow();
    return platform::Form::eventFilter(watched, event);
}

frmSearchResources::~frmSearchResources() = default;

// The order matters: the host's loading() may open the database, so it runs before anything here
// asks for one; the index is started before the lists that need it; and searching goes on only
// after the lists are filled.
void frmSearchResources::onLoad()
{
    if (QWidget *frame = subWindow()) {
        // A fixed dialog frame with the close box only.
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->installEventFilter(this);
    }
    m_criteria.reset();
    if (ResourceSearchHost *program = host())
        program->loading(*this);
    // fillList() chooses an entry in four of the lists, and each choice could otherwise start a
    // search on half-filled filters. One search follows at the end instead.
    m_searchEnabled = false;
    // The functions keep the host pointer itself, so the host must live as long as the model may
    // call them. A host installed later supplies the icons from the next loading on.
    if (ResourceSearchHost *program = host())
        m_results->setIcons([program](int type, const QString &book) { return program->iconKey(type, book); },
            [program](const QString &key) { return program->icon(key); });
    // The index is read now and built on a worker while the other lists fill; the author and
    // museum lists and the first search wait for it.
    if (searchesAnIndex())
        m_index.start(database());
    for (SearchFilterList which :
        { SearchFilterList::Place, SearchFilterList::Time, SearchFilterList::Keyword,
            SearchFilterList::ResType, SearchFilterList::Author, SearchFilterList::Museum })
        fillList(which);
    m_searchEnabled = true;
    RunSearch();

    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kWindowColour);
    setPalette(windowPalette);
    QPalette framePalette = m_frame->palette();
    framePalette.setColor(QPalette::Window, kFrameColour);
    m_frame->setPalette(framePalette);
    if (host())
        host()->centre(*this);
}

void frmSearchResources::onUnload()
{
    // Filters and rows go with the window; the viewers it opened stay open.
    m_searchEnabled = false;
    // Clearing a list changes its current entry; with its signals blocked, listClicked() is not
    // called for lists that are being emptied.
    for (QComboBox *combo : m_lists) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
    m_results->clear();
    m_index.clear();
    m_criteria.reset();
    // The next loading opens at the layout's size.
    const QSize designed = Geometry::twipsToPixels(kWindowTwips);
    setFixedSize(designed);
    layOut(designed);
}

void frmSearchResources::rebuildIndex()
{
    // Before loading there is nothing to do, as onLoad() starts the index itself.
    if (isLoaded() && searchesAnIndex())
        m_index.start(database());
}

// Searches and the author and museum lists get their index here, so a replaced connection is
// noticed by its serial and the index is started again before use. Callers must test for null, the
// answer when there is no database.
std::shared_ptr<const ResourceSearchIndex> frmSearchResources::currentIndex()
{
    platform::Database *database = this->database();
    if (!database) {
        m_index.clear();
        return nullptr;
    }
    if (m_index.connectionSerial() != database->serial())
        m_index.start(database);
    return m_index.index();
}

void frmSearchResources::fillList(SearchFilterList which)
{
    QComboBox *combo = list(which);
    QList<SearchFilterEntry> entries;
    if (isTextList(which) && searchesAnIndex()) {
        // The authors and museums are those of the index, already in order.
        const auto index = currentIndex();
        // The empty entry is put in front by hand because the index's entries are not sorted
        // again; the other branch appends it and lets the sort place it.
        entries << SearchFilterEntry();
        if (index)
            entries << (which == SearchFilterList::Author ? index->authors() : index->museums());
    } else {
        if (platform::Database *db = database()) {
            // A list that cannot be read keeps only its empty entry.
            if (auto read = readSearchFilterEntries(*db, which, typeRule()))
                entries = *read;
        }
        entries << SearchFilterEntry();
        sortSearchFilterEntries(entries);
    }
    {
        // Adding the first item to an empty list selects it, which would call listClicked().
        // Ending the block at -1, with signals on again after it, makes the setCurrentIndex()
        // further down a real change, so that one does call it.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const SearchFilterEntry &entry : entries)
            combo->addItem(entry.text, entry.number);
        combo->setCurrentIndex(-1);
    }
    if (isTextList(which))
        return; // the box stays blank
    // Choosing the empty entry records the list's value; searching is still off.
    const int empty = combo->findData(0);
    combo->setCurrentIndex(empty);
}

void frmSearchResources::listClicked(SearchFilterList which)
{
    QComboBox *combo = list(which);
    // No current entry counts as an empty text or the number 0, the same as choosing the empty
    // entry.
    const int index = combo->currentIndex();
    if (isTextList(which)) {
        const QString value = index >= 0 ? combo->itemText(index) : QString();
        if (m_criteria.chooseText(which, value))
            RunSearch();
        return;
    }
    const int value = index >= 0 ? combo->itemData(index).toInt() : 0;
    if (which == SearchFilterList::ResType) {
        typeClicked(value);
        return;
    }
    if (m_criteria.chooseNumber(which, value))
        RunSearch();
}

void frmSearchResources::typeClicked(int type)
{
    if (!m_criteria.chooseNumber(SearchFilterList::ResType, type))
        return;
    // Emptying the lists that do not apply to the type must not search once per list.
    const bool enabled = m_searchEnabled;
    m_searchEnabled = false;
    const SearchTypeClears clears
        = !host() || host()->typeClearsFilters() ? filtersClearedByType(type) : SearchTypeClears();
    if (clears.author)
        clearList(SearchFilterList::Author);
    if (clears.museum)
        clearList(SearchFilterList::Museum);
    m_searchEnabled = enabled;
    RunSearch();
}

void frmSearchResources::clearList(SearchFilterList which)
{
    // This reaches listClicked() only if an entry was chosen; the chooseText() below empties the
    // filter in either case.
    list(which)->setCurrentIndex(-1);
    // The list shows no entry; its filter and its last value are empty.
    m_criteria.chooseText(which, QString());
}

void frmSearchResources::RunSearch()
{
    if (!m_searchEnabled)
        return;
    // A database that cannot be read lists nothing.
    if (searchesAnIndex()) {
        const auto index = currentIndex();
        if (index)
            m_results->setResult(index, index->find(m_criteria.filters(), typeRule()));
        else
            m_results->clear();
    } else {
        // The optional stays unset without a database and when the read yields nothing usable, so
        // both cases end in clear().
        std::optional<std::vector<ResourceSearchRow>> rows;
        if (platform::Database *db = database())
            rows = runResourceSearch(*db, m_criteria.statement(typeRule()));
        if (rows)
            m_results->setRows(std::move(*rows));
        else
            m_results->clear();
    }
    // The new row count may have crossed the limit at which the column makes room for the scroll
    // bar.
    fitResultsColumn();
    if (isVisible() && (!host() || host()->focusResultsAfterSearch()))
        m_list->setFocus();
    // Sent also when the list was emptied for want of data, but not when searching is off.
    emit searchRun();
}

int frmSearchResources::selectedRow() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    // The view allows a single selection, so the first row is the whole of it.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void frmSearchResources::OpenSelected()
{
    const int row = selectedRow();
    if (row < 0 || !host())
        return;
    host()->openRow(*this, row);
}

void frmSearchResources::releaseRow(int resourceId)
{
    m_results->setGhosted(m_results->rowOfResource(resourceId), false);
}

QModelIndex frmSearchResources::findRowByTag(const QString &tag) const
{
    bool number = false;
    // toInt() also accepts forms such as +7. That gives 7, which is written back as 7 and not +7,
    // so the text is refused.
    const int resourceId = tag.toInt(&number);
    // Tags are written in plain decimal: "007" is no Tag.
    if (!number || QString::number(resourceId) != tag)
        return QModelIndex();
    const int row = m_results->rowOfResource(resourceId);
    return row >= 0 ? m_results->index(row) : QModelIndex();
}

QString frmSearchResources::rowIconKey(const QModelIndex &row)
{
    return row.data(ResourceSearchResults::IconKeyRole).toString();
}

bool frmSearchResources::isGhosted(const QModelIndex &row)
{
    return row.data(ResourceSearchResults::GhostedRole).toBool();
}
