#pragma once

#include "viewer/search/resource_search_index.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

// The rows of the search window's result list: positions of the search index (or the rows of a
// search that asked the database), shown with their text and icon, and each one's Tag and dimmed
// (ghosted) state. A search hands over its positions at once; nothing is made per row until the list
// paints it. The icons are the main viewer's unless a program gives its own.
class ResourceSearchResults : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        TagRole = Qt::UserRole, // the ResourceID as decimal text
        IconKeyRole, // the main viewer's "agio", "epigrafi", "keimeno" or "xartis", or the program's own
        GhostedRole,
    };

    explicit ResourceSearchResults(QObject *parent = nullptr);

    // Shows the positions of the index (ascending), leaving out the rows of a type that has no icon;
    // every row plain.
    void setResult(std::shared_ptr<const ResourceSearchIndex> index, const std::vector<int> &positions);
    // Shows rows read from the database, in their order, likewise.
    void setRows(std::vector<ResourceSearchRow> rows);
    void clear();

    // The icon key of a row (by its type and Book) and the icon of a key.
    using IconKeyOf = std::function<QString(int type, const QString &book)>;
    using IconOf = std::function<QIcon(const QString &key)>;
    void setIcons(IconKeyOf keyOf, IconOf iconOf);

    // What a dimmed row looks like.
    void setIconSize(const QSize &size) { m_iconSize = size; }
    void setDimmedText(const QBrush &brush) { m_dimmedText = brush; }

    int resourceIdAt(int row) const;
    QString textAt(int row) const;
    // The row of a resource; -1 when it is not listed.
    int rowOfResource(int resourceId) const;
    bool isGhosted(int row) const { return m_ghosted.contains(row); }
    void setGhosted(int row, bool ghosted);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QIcon icon(const QString &key, bool dimmed) const;
    int typeAt(int row) const;
    QString bookAt(int row) const;

    std::shared_ptr<const ResourceSearchIndex> m_index;
    std::vector<int> m_positions;
    std::vector<ResourceSearchRow> m_rows; // when the rows come from the database
    IconKeyOf m_iconKeyOf;
    IconOf m_iconOf;
    QSet<int> m_ghosted;
    QSize m_iconSize { 32, 31 };
    QBrush m_dimmedText;
    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<QString, QIcon> m_dimmedIcons;
};
