#include "platform/database/detail/copy_estimate.h"

#include "platform/database/database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <vector>

namespace platform::detail {

namespace {

int varintSize(qint64 value)
{
    int size = 1;
    for (quint64 rest = quint64(value) >> 7; rest != 0 && size < 9; rest >>= 7)
        ++size;
    return size;
}

// The engine's limits of a cell's payload kept on its b-tree page, for a usable page size.
struct PayloadLimits
{
    qint64 maxLocal = 0;
    qint64 minLocal = 0;

    PayloadLimits(qint64 usable, bool index)
        : maxLocal(index ? (usable - 12) * 64 / 255 - 23 : usable - 35)
        , minLocal((usable - 12) * 32 / 255 - 23)
    {
    }

    // The part of a payload of `bytes` kept on the page; the rest goes to overflow pages.
    qint64 local(qint64 bytes, qint64 usable) const
    {
        if (bytes <= maxLocal)
            return bytes;
        const qint64 surplus = minLocal + (bytes - minLocal) % (usable - 4);
        return surplus <= maxLocal ? surplus : minLocal;
    }
};

// The pages one b-tree takes at one page size, its cells added in key order.
class TreeAtPageSize
{
public:
    TreeAtPageSize(int pageSize, bool index)
        : m_pageSize(pageSize)
        , m_index(index)
        , m_limits(pageSize, index)
    {
    }

    void add(qint64 payload)
    {
        const qint64 local = m_limits.local(payload, m_pageSize);
        const bool spills = local < payload;
        if (spills)
            m_overflowPages += (payload - local + m_pageSize - 5) / (m_pageSize - 4);
        // The cell: its payload's size, the row's key in a table (a few bytes), what stays on the
        // page, the first overflow page's number, and its pointer in the page's cell array.
        const qint64 cell = varintSize(payload) + (m_index ? 0 : 3) + local + (spills ? 4 : 0) + 2;
        if (m_leaves == 0 || cell > m_room) {
            ++m_leaves;
            m_room = m_pageSize - 8;
        }
        m_room -= cell;
        m_cellBytes += cell;
        ++m_cells;
    }

    qint64 pages() const
    {
        const qint64 leaves = std::max<qint64>(m_leaves, 1);
        // Above the leaves, one cell per page below: a child's number and a key (an index keeps
        // whole entries there, as long as its leaves' on average).
        const qint64 interiorCell = 4 + 2 + (m_index && m_cells > 0 ? m_cellBytes / m_cells : 4);
        const qint64 fanOut = std::max<qint64>(2, (m_pageSize - 12) / interiorCell);
        qint64 interior = 0;
        for (qint64 level = leaves; level > 1; level = (level + fanOut - 1) / fanOut)
            interior += (level + fanOut - 1) / fanOut;
        return leaves + m_overflowPages + interior;
    }

private:
    qint64 m_pageSize;
    bool m_index;
    PayloadLimits m_limits;
    qint64 m_leaves = 0;
    qint64 m_room = 0;
    qint64 m_overflowPages = 0;
    qint64 m_cellBytes = 0;
    qint64 m_cells = 0;
};

// One b-tree page as dbstat lists it, with the overflow chains of its cells that follow it.
struct PageCells
{
    QByteArray path;
    qint64 cells = 0;
    qint64 localPayload = 0; // the payload of all its cells kept on the page
    qint64 largestPayload = 0;
    QHash<qint64, qint64> overflow; // cell → its payload in overflow pages
};

} // namespace

std::optional<QList<qint64>> estimatedCopyBytes(Database &database, const QList<int> &pageSizes)
{
    qint64 currentPageSize = 0;
    QSet<QString> indexes;
    if (database.forEachRow(QStringLiteral("PRAGMA page_size"), {},
            [&](const QueryRow &row) { currentPageSize = row.integer(0); })
        || database.forEachRow(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index'"), {},
            [&](const QueryRow &row) { indexes.insert(row.text(0)); })
        || currentPageSize < 512)
        return std::nullopt;

    QList<qint64> pages(pageSizes.size(), 0);
    std::vector<TreeAtPageSize> trees;
    QByteArray tree;
    bool index = false;
    std::optional<PageCells> page;

    const auto endTree = [&] {
        for (qsizetype i = 0; i < qsizetype(trees.size()); ++i)
            pages[i] += trees[size_t(i)].pages();
        trees.clear();
    };
    // The payloads of the page's cells, as the present page size split them: a chain whose last
    // page is not full spilled all but the least the page keeps; otherwise, and for the cells that
    // did not spill, what the page keeps is shared out among them.
    const auto endPage = [&] {
        if (!page)
            return;
        const PayloadLimits limits(currentPageSize, index);
        std::vector<qint64> payloads(size_t(page->cells), -1);
        qint64 unknownLocal = page->localPayload;
        qint64 unknown = page->cells;
        for (auto it = page->overflow.constBegin(); it != page->overflow.constEnd(); ++it) {
            if (it.key() < 0 || it.key() >= page->cells || it.value() % (currentPageSize - 4) == 0)
                continue;
            payloads[size_t(it.key())] = limits.minLocal + it.value();
            unknownLocal -= limits.minLocal;
            --unknown;
        }
        const qint64 share = unknown > 0 ? std::max<qint64>(0, unknownLocal) / unknown : 0;
        for (qint64 cell = 0; cell < page->cells; ++cell) {
            if (payloads[size_t(cell)] >= 0)
                continue;
            const qint64 spilled = page->overflow.value(cell);
            payloads[size_t(cell)] = spilled > 0
                ? std::clamp(share, limits.minLocal, limits.maxLocal) + spilled
                : std::min(share, limits.maxLocal);
        }
        if (page->cells == 1)
            payloads[0] = page->largestPayload;
        for (const qint64 payload : payloads) {
            for (TreeAtPageSize &each : trees)
                each.add(payload);
        }
        page.reset();
    };

    const std::optional<DbError> failed = database.forEachRow(
        QStringLiteral("SELECT name, path, pagetype, ncell, payload, mx_payload FROM dbstat"), {},
        [&](const QueryRow &row) {
            // Read as the engine holds them: there is a row for every page of the file.
            const QByteArrayView name = row.utf8(0);
            if (name != tree || trees.empty()) {
                endPage();
                endTree();
                tree = name.toByteArray();
                index = indexes.contains(QString::fromUtf8(tree));
                for (const int pageSize : pageSizes)
                    trees.emplace_back(pageSize, index);
            }
            const QByteArrayView path = row.utf8(1);
            const QByteArrayView type = row.utf8(2);
            if (type == "overflow") {
                // "<page's path><cell, in hexadecimal>+<overflow page>"
                const qsizetype plus = path.lastIndexOf('+');
                const qsizetype slash = plus < 0 ? -1 : path.first(plus).lastIndexOf('/');
                if (!page || slash < 0 || path.first(slash + 1) != page->path)
                    return;
                bool number = false;
                const qint64 cell = path.sliced(slash + 1, plus - slash - 1).toLongLong(&number, 16);
                if (number)
                    page->overflow[cell] += row.integer(4);
                return;
            }
            endPage();
            // The interior pages of a table hold only keys, counted from its leaves; an index's hold
            // entries of their own.
            if (type == "internal" && !index)
                return;
            page = PageCells { path.toByteArray(), row.integer(3), row.integer(4), row.integer(5), {} };
        });
    if (failed)
        return std::nullopt;
    endPage();
    endTree();
    QList<qint64> bytes;
    for (qsizetype i = 0; i < pageSizes.size(); ++i)
        bytes << pages[i] * pageSizes[i];
    return bytes;
}

} // namespace platform::detail
