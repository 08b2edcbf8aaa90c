#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace platform {
class Database;
}

namespace platform::detail {

// What a copy of a database (VACUUM INTO) takes at each of some page sizes, estimated from the cells
// of every b-tree of the database as they now stand (the engine's dbstat table): each b-tree's
// leaves filled in key order, as the copy fills them, and every value too long for its page spilled
// into overflow pages by the engine's rule for that page size. The estimate reads every page once
// and holds no more than one page's cells. Bytes in the order of `pageSizes`; nullopt when the cells
// cannot be read (an engine without dbstat).
std::optional<QList<qint64>> estimatedCopyBytes(Database &database, const QList<int> &pageSizes);

} // namespace platform::detail
