/*
 * Feeds a Qt list view from one of two sources: positions into a shared search index, or rows the
 * model owns. Whether m_index is set decides which one the accessors read, so setResult() and
 * setRows() each empty the other source inside a model reset. Dimming is kept by row number and is
 * therefore dropped whenever the rows are replaced. Text and icons are worked out only when data()
 * is asked for them, and icons are then cached by key.
 */
#include "viewer/search/resource_search_results.h"

#include "viewer/search/resource_search_artwork.h"

#include <algorithm>

namespace {

// The four resource types are the only ones that occur; any other has no row.
bool hasRow(int type)
{
    return type == 1 || type == 2 || type == 5 || type == 6;
}

} // namespace

ResourceSearchResults::ResourceSearchResults(QObject *parent)
    : QAbstractListModel(parent)
    , m_iconKeyOf([](int type, const QString &book) { return resourceIconKey(type, book); })
    , m_iconOf(&resourceSearchIcon)
{
}

void ResourceSearchResults::setIcons(IconKeyOf keyOf, IconOf iconOf)
{
    // Both caches are keyed by the icon key alone, so pictures from the previous functions would
    // still be found under an equal key if they were not emptied here.
    beginResetModel();
    m_iconKeyOf = std::move(keyOf);
    m_iconOf = std::move(iconOf);
    m_icons.clear();
    m_dimmedIcons.clear();
    endResetModel();
}

void ResourceSearchResults::setRows(std::vector<ResourceSearchRow> rows)
{
    beginResetModel();
    // Dropping the index is what switches the accessors over to m_rows.
    m_index.reset();
    m_positions.clear();
    m_ghosted.clear();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (ResourceSearchRow &row : rows) {
        // Rows close up over those left out: types 1, 3, 5 give list rows 0 and 1, so a list row
        // need not equal its place in the input.
        if (hasRow(row.type))
            m_rows.push_back(std::move(row));
    }
    endResetModel();
}

int ResourceSearchResults::typeAt(int row) const
{
    // Does no range check; data() has checked the row before it calls this or bookAt().
    return m_index ? m_index->type(m_positions[size_t(row)]) : m_rows[size_t(row)].type;
}

QString ResourceSearchResults::bookAt(int row) const
{
    return m_index ? m_index->book(m_positions[size_t(row)]) : m_rows[size_t(row)].book;
}

void ResourceSearchResults::setResult(
    std::shared_ptr<const ResourceSearchIndex> index, const std::vector<int> &positions)
{
    beginResetModel();
    m_index = std::move(index);
    m_positions.clear();
    m_rows.clear();
    m_ghosted.clear();
    if (m_index) {
        m_positions.reserve(positions.size());
        for (int position : positions) {
            // Skipping positions keeps the rest ascending, which the binary search in
            // rowOfResource() depends on.
            if (hasRow(m_index->type(position)))
                m_positions.push_back(position);
        }
    }
    endResetModel();
}

void ResourceSearchResults::clear()
{
    // With a null index the model falls back to m_rows, which setResult() has emptied, so the row
    // count is 0.
    setResult(nullptr, {});
}

int ResourceSearchResults::resourceIdAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return m_index ? m_index->resourceId(m_positions[size_t(row)]) : m_rows[size_t(row)].resourceId;
}

QString ResourceSearchResults::textAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    if (!m_index)
        return resourceRowText(
            m_rows[size_t(row)].type, m_rows[size_t(row)].book, m_rows[size_t(row)].caption);
    const int position = m_positions[size_t(row)];
    return resourceRowText(m_index->type(position), m_index->book(position), m_index->caption(position));
}

int ResourceSearchResults::rowOfResource(int resourceId) const
{
    if (!m_index) {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(),
            [resourceId](const ResourceSearchRow &row) { return row.resourceId == resourceId; });
        return found == m_rows.end() ? -1 : int(found - m_rows.begin());
    }
    // An unknown resource gives -1, which the test below rejects. With positions 2, 5, 9, a
    // resource at 5 is row 1; one at 6 lands on 9, does not match and gives -1.
    const int position = m_index->positionOf(resourceId);
    const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    return position >= 0 && found != m_positions.end() && *found == position
        ? int(found - m_positions.begin())
        : -1;
}

void ResourceSearchResults::setGhosted(int row, bool ghosted)
{
    // An unchanged state returns early, so the view is not asked to repaint for nothing.
    if (row < 0 || row >= rowCount() || isGhosted(row) == ghosted)
        return;
    if (ghosted)
        m_ghosted.insert(row);
    else
        m_ghosted.remove(row);
    const QModelIndex changed = index(row);
    // These are the roles whose value in data() depends on isGhosted(); a new role that does so
    // belongs in this list too.
    emit dataChanged(changed, changed, { Qt::DecorationRole, Qt::ForegroundRole, GhostedRole });
}

int ResourceSearchResults::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_index ? m_positions.size() : m_rows.size());
}

QVariant ResourceSearchResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return textAt(row);
    case Qt::DecorationRole:
        return icon(m_iconKeyOf(typeAt(row), bookAt(row)), isGhosted(row));
    case Qt::ForegroundRole:
        // An invalid QVariant leaves the text in the view's own colour.
        return isGhosted(row) ? QVariant(m_dimmedText) : QVariant();
    case TagRole:
        return QString::number(resourceIdAt(row));
    case IconKeyRole:
        return m_iconKeyOf(typeAt(row), bookAt(row));
    case GhostedRole:
        return isGhosted(row);
    default:
        return QVariant();
    }
}

QVariant ResourceSearchResults::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Πηγές");
    return QVariant();
}

QIcon ResourceSearchResults::icon(const QString &key, bool dimmed) const
{
    // Runs under the const data(), hence the mutable caches; m_iconOf is called once for each key
    // until setIcons() empties them.
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, m_iconOf(key));
    if (!dimmed)
        return *found;
    // A dimmed row shows its icon greyed.
    auto grey = m_dimmedIcons.constFind(key);
    // The grey icon is derived from the normal one, which is why that is looked up or made first.
    // Inserting into the second hash leaves the iterator into the first valid.
    if (grey == m_dimmedIcons.constEnd())
        grey = m_dimmedIcons.insert(key, QIcon(found->pixmap(m_iconSize, QIcon::Disabled)));
    return *grey;
}
