/*
 * Presents the rows of one search to a one-column list view. A result is a shared index plus the
 * positions in it that matched: row n stands for the n-th kept position, and its id, text and icon
 * are read from the index on demand. setResult() replaces index, positions and dimming together,
 * so m_index is not null whenever there are rows, and the accessors rely on that. Icons are made
 * once per key and outlive the result they were made for.
 */
#include "viewer/presentation/resource_search_results.h"

#include "viewer/presentation/resource_search_artwork.h"
#include "viewer/shell/viewer_contract.h"

#include <algorithm>

ResourceSearchResults::ResourceSearchResults(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ResourceSearchResults::setResult(
    std::shared_ptr<const ResourceSearchIndex> index, const std::vector<int> &positions)
{
    beginResetModel();
    m_index = std::move(index);
    m_positions.clear();
    // Dimming is kept by row number, so it has to go with the old rows; otherwise row 3 of the new
    // result would inherit it.
    m_ghosted.clear();
    if (m_index) {
        m_positions.reserve(positions.size());
        // The four resource types are the only ones that occur; any other has no row.
        for (int position : positions) {
            const int type = m_index->type(position);
            if (type == kPictorialResource || type == kWrittenResource || type == kMapResource
                || type == kMixedResource)
                m_positions.push_back(position);
        }
    }
    endResetModel();
}

void ResourceSearchResults::clear()
{
    setResult(nullptr, {});
}

int ResourceSearchResults::resourceIdAt(int row) const
{
    // Outside the rows the answer is 0. The row test also covers an unset index, as there are no
    // rows then.
    return row >= 0 && row < rowCount() ? m_index->resourceId(m_positions[size_t(row)]) : 0;
}

QString ResourceSearchResults::textAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int position = m_positions[size_t(row)];
    return resourceRowText(m_index->type(position), m_index->book(position), m_index->caption(position));
}

int ResourceSearchResults::rowOfResource(int resourceId) const
{
    if (!m_index)
        return -1;
    const int position = m_index->positionOf(resourceId);
    // The binary search needs m_positions in ascending order. setResult() keeps the order it is
    // given, so its caller must pass sorted positions. With {2, 5, 9}, position 5 gives row 1,
    // while 6 stops at 9 and gives -1.
    const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    return position >= 0 && found != m_positions.end() && *found == position
        ? int(found - m_positions.begin())
        : -1;
}

void ResourceSearchResults::setGhosted(int row, bool ghosted)
{
    // An out-of-range row, such as the -1 of rowOfResource(), is ignored, and an unchanged state
    // sends no signal.
    if (row < 0 || row >= rowCount() || isGhosted(row) == ghosted)
        return;
    if (ghosted)
        m_ghosted.insert(row);
    else
        m_ghosted.remove(row);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { Qt::DecorationRole, Qt::ForegroundRole, GhostedRole });
}

int ResourceSearchResults::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant ResourceSearchResults::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    const int position = m_positions[size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return textAt(row);
    case Qt::DecorationRole:
        return icon(resourceIconKey(m_index->type(position), m_index->book(position)), isGhosted(row));
    case Qt::ForegroundRole:
        return isGhosted(row) ? QVariant(m_dimmedText) : QVariant();
    case TagRole:
        return QString::number(m_index->resourceId(position));
    case IconKeyRole:
        return resourceIconKey(m_index->type(position), m_index->book(position));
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
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, resourceSearchIcon(key));
    if (!dimmed)
        return *found;
    // A dimmed row shows its icon greyed.
    auto grey = m_dimmedIcons.constFind(key);
    // Inserting here leaves found valid, because the grey icons live in a container of their own.
    if (grey == m_dimmedIcons.constEnd())
        grey = m_dimmedIcons.insert(key, QIcon(found->pixmap(m_iconSize, QIcon::Disabled)));
    return *grey;
}
