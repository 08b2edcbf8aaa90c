/*
 * Loads the resources and their keyword links into memory and answers filter searches from sorted
 * arrays instead of SQL. ResourceSearchIndexBuild::start() reads the database on the calling
 * thread and passes the raw source to ResourceSearchIndex::build() on another; index() waits for
 * that build and takes its result. A resource's position in the index is its place in the display
 * order, so find() yields sorted results simply by collecting positions in ascending order. A
 * finished index is kept with the file's stamp and reused by a later start() while the stamp still
 * matches.
 */
#include "viewer/search/resource_search_index.h"

#include "platform/database/database.h"
#include "platform/database/greek_text.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

// These must agree with the type values in resource_search.cpp, or find() and the SQL statement
// would match different resources.
constexpr int kPictorial = 1;
constexpr int kMixed = 6;

// Folded texts in the collation's order: by code point. UTF-16 code units order the same, except
// that the surrogates (above U+FFFF) must come after U+E000..U+FFFF.
char16_t codePointRank(char16_t unit)
{
    // U+E000..U+FFFF moves down to D800..F7FF and the surrogates move up to F800..FFFF. The
    // mapping stays one to one, so different units never get equal ranks.
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

// The first differing unit decides; when one text is the beginning of the other, the shorter comes
// first.
bool foldedLess(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const auto *left = reinterpret_cast<const char16_t *>(a.utf16());
    const auto *right = reinterpret_cast<const char16_t *>(b.utf16());
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] != right[i])
            return codePointRank(left[i]) < codePointRank(right[i]);
    }
    return a.size() < b.size();
}

// The folded Book and Caption of every resource, in one buffer, with what sorting needs of them.
class FoldedTexts
{
public:
    // A text's first eight units in code-point order (zeros behind a shorter text): most
    // comparisons end there, without reading the buffer.
    struct Prefix
    {
        // Holds units 0 to 3 and low holds units 4 to 7, the earliest in the topmost bits. The
        // defaulted comparison goes by declaration order, so high must stay before low.
        quint64 high = 0;
        quint64 low = 0;
        auto operator<=>(const Prefix &) const = default;
    };
    struct Text
    {
        Prefix prefix;
        // An offset rather than a pointer, because the buffer may be reallocated while texts are
        // still being added.
        qint32 offset = 0;
        qint32 length = -1; // -1 for a missing text
    };

    // Appends the folded text to the shared buffer and records where it lies. A missing text keeps
    // length -1 and an empty one gets 0; both have an all-zero prefix, so only compare() separates
    // them.
    Text add(const QString &text, bool missing)
    {
        Text folded;
        if (missing)
            return folded;
        folded.offset = qint32(m_units.size());
        platform::appendFoldedGreek(text, m_units);
        folded.length = qint32(m_units.size()) - folded.offset;
        for (int i = 0; i < kPrefixUnits && i < folded.length; ++i) {
            // Units 03B1 and 03B2 at i = 0 and 1 are shifted by 48 and 32 and give high =
            // 0x03B103B200000000. At i = 4 the shift is 48 again, now in low.
            const quint64 unit = codePointRank(m_units[size_t(folded.offset + i)]);
            (i < 4 ? folded.prefix.high : folded.prefix.low) |= unit << (48 - 16 * (i % 4));
        }
        return folded;
    }

    // Orders two texts whose prefixes are equal; a missing text comes first.
    int compare(const Text &a, const Text &b) const
    {
        // With only a missing this is 0 - 1 = -1, with only b missing 1, and with both missing 0.
        if (a.length < 0 || b.length < 0)
            return (a.length >= 0) - (b.length >= 0);
        const char16_t *left = m_units.data() + a.offset;
        const char16_t *right = m_units.data() + b.offset;
        const qint32 common = std::min(a.length, b.length);
        // Equal prefixes of two long texts are equal units; a shorter text may end in U+0000.
        for (qint32 i = common >= kPrefixUnits ? kPrefixUnits : 0; i < common; ++i) {
            if (left[i] != right[i])
                return codePointRank(left[i]) < codePointRank(right[i]) ? -1 : 1;
        }
        return (a.length > b.length) - (a.length < b.length);
    }

private:
    static constexpr int kPrefixUnits = 8;
    std::u16string m_units;
};

// The position of each ResourceID among the resources read in ResourceID order.
class ReadIndexOfId
{
public:
    // Needs the resources in ascending id order and keeps a reference to them, so the vector must
    // outlive this object and stay unchanged.
    explicit ReadIndexOfId(const std::vector<ResourceSearchSource::Resource> &resources)
        : m_resources(resources)
    {
        if (resources.empty())
            return;
        m_first = resources.front().id;
        // Computed in 64 bits because the difference of two ints may not fit in one. Ten resources
        // with ids from 5 to 1000 span 996, within the limit of 1064, and get a table; ids from 5
        // to 2000 span 1996 and are searched instead.
        const qint64 span = qint64(resources.back().id) - m_first + 1;
        // Ids are mostly dense: a table then, a search otherwise.
        if (span <= 4 * qint64(resources.size()) + 1024) {
            // Ids that fall in a gap keep -1, the same answer as for an id outside the table.
            m_table.assign(size_t(span), -1);
            for (size_t i = 0; i < resources.size(); ++i)
                m_table[size_t(resources[i].id - m_first)] = int(i);
        }
    }

    // An empty table means either widely spread ids or no resources at all; the binary search
    // handles both, and an unknown id gives -1.
    int operator()(int id) const
    {
        if (!m_table.empty()) {
            const qint64 slot = qint64(id) - m_first;
            return slot >= 0 && slot < qint64(m_table.size()) ? m_table[size_t(slot)] : -1;
        }
        const auto found = std::lower_bound(m_resources.begin(), m_resources.end(), id,
            [](const ResourceSearchSource::Resource &resource, int value) { return resource.id < value; });
        return found != m_resources.end() && found->id == id ? int(found - m_resources.begin()) : -1;
    }

private:
    const std::vector<ResourceSearchSource::Resource> &m_resources;
    int m_first = 0;
    std::vector<int> m_table;
};

} // namespace

// forEachRow() hands back an error or nothing, so an empty value means success. The keyword query
// runs only if the first one succeeded, and on failure the partly filled source is dropped.
std::optional<ResourceSearchSource> ResourceSearchSource::read(
    platform::Database &database, platform::DbError *error)
{
    ResourceSearchSource source;
    // Copies a column's bytes to the end of the source's one UTF-8 buffer and returns their offset
    // and length. A Null column adds no bytes; build() tells it from empty text by its negative
    // length.
    const auto keep = [&source](const platform::QueryRow &row, int column) {
        Text text;
        if (row.isNull(column))
            return text;
        const QByteArrayView bytes = row.utf8(column);
        text.offset = qint32(source.utf8.size());
        text.length = qint32(bytes.size());
        source.utf8.append(bytes);
        return text;
    };
    // In ResourceID order: the author and museum lists name each value as it is first written.
    auto failed = database.forEachRow(
        QStringLiteral(
            "SELECT ResourceID, ResTypeID, PlaceID, ChronologicalID, Book, Caption, Author, Museum "
            "FROM Resources ORDER BY ResourceID"),
        {}, [&](const platform::QueryRow &row) {
            // The column numbers follow the select list above, so the two must change together.
            source.resources.push_back({ int(row.integer(0)), int(row.integer(1)), int(row.integer(2)),
                int(row.integer(3)), keep(row, 4), keep(row, 5), keep(row, 6), keep(row, 7) });
        });
    if (!failed) {
        failed = database.forEachRow(QStringLiteral("SELECT KeywordID, ResourceID FROM RelKeywordResource"),
            {}, [&](const platform::QueryRow &row) {
                source.keywordLinks.emplace_back(int(row.integer(0)), int(row.integer(1)));
            });
    }
    if (failed) {
        if (error)
            *error = *failed;
        return std::nullopt;
    }
    return source;
}

// Needs no database, only the source it is given, which lets it run on another thread. Two
// numberings meet here: m_idsAscending and m_positionInIdOrder go by ascending ResourceID, while
// m_rows, m_ids, m_books and m_captions go by position in the result order. Mixing the two would
// pair a resource with another's data.
std::shared_ptr<const ResourceSearchIndex> ResourceSearchIndex::build(ResourceSearchSource source)
{
    auto index = std::make_shared<ResourceSearchIndex>();
    std::vector<ResourceSearchSource::Resource> &resources = source.resources;
    // In ResourceID order, as read: ties in the sort below keep it, and the first writing of an
    // author or museum is the one the lists show.
    const auto byId = [](const auto &a, const auto &b) { return a.id < b.id; };
    if (!std::is_sorted(resources.begin(), resources.end(), byId))
        std::stable_sort(resources.begin(), resources.end(), byId);
    const size_t count = resources.size();

    // The texts shown, decoded once; the order of the result: each text folded once into one
    // buffer, then the rows sorted.
    std::vector<QString> bookTexts(count);
    std::vector<QString> captionTexts(count);
    FoldedTexts folded;
    std::vector<FoldedTexts::Text> books(count);
    std::vector<FoldedTexts::Text> captions(count);
    for (size_t i = 0; i < count; ++i) {
        const auto &resource = resources[i];
        bookTexts[i] = QString::fromUtf8(source.bytes(resource.book));
        captionTexts[i] = QString::fromUtf8(source.bytes(resource.caption));
        // Whether the text is missing is passed separately, because the decoded string is empty in
        // both cases.
        books[i] = folded.add(bookTexts[i], resource.book.length < 0);
        captions[i] = folded.add(captionTexts[i], resource.caption.length < 0);
    }
    struct SortRow
    {
        int type;
        // The row's index in ResourceID order: the last sort key, and the way back to the resource
        // afterwards.
        int read;
        FoldedTexts::Text book;
        FoldedTexts::Text caption;
    };
    std::vector<SortRow> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = { resources[i].type, int(i), books[i], captions[i] };
    books = {};
    captions = {};
    std::sort(order.begin(), order.end(), [&](const SortRow &a, const SortRow &b) {
        if (a.type != b.type)
            return a.type < b.type;
        // The prefixes have to be compared first: compare() skips the first eight units of long
        // texts on the assumption that they are equal.
        if (a.book.prefix != b.book.prefix)
            return a.book.prefix < b.book.prefix;
        if (const int book = folded.compare(a.book, b.book); book != 0)
            return book < 0;
        if (a.caption.prefix != b.caption.prefix)
            return a.caption.prefix < b.caption.prefix;
        if (const int caption = folded.compare(a.caption, b.caption); caption != 0)
            return caption < 0;
        return a.read < b.read;
    });

    // Authors and museums become keys of one table of folded texts; each list shows a value as
    // it was first written in that column. Most values recur: each is decoded and folded once.
    struct Named
    {
        QString author;
        QString museum;
    };
    std::vector<Named> named;
    // The keys are views of the source's bytes, not copies, so those bytes must stay in place
    // while this map is in use.
    std::unordered_map<std::string_view, int> keyOfBytes;
    // Gives the key of an author or museum, or -1 when it is missing or empty. Two writings that
    // fold to the same text get the same key, so a search for either finds both. The member
    // pointer says which of the two shown names this use may set.
    const auto keyOf = [&](const ResourceSearchSource::Text &text, QString Named::*column) {
        const QByteArrayView bytes = source.bytes(text);
        if (bytes.isEmpty())
            return -1;
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        auto known = keyOfBytes.find(key);
        if (known == keyOfBytes.end()) {
            const QString foldedText = platform::foldGreek(QString::fromUtf8(bytes));
            auto found = index->m_keys.constFind(foldedText);
            if (found == index->m_keys.constEnd()) {
                // The key is the index that the next element of named will have, so it must be
                // taken before the element is appended.
                found = index->m_keys.insert(foldedText, int(named.size()));
                named.emplace_back();
            }
            known = keyOfBytes.emplace(key, *found).first;
        }
        // Only the first writing met in a column is stored. A name that occurs both as author and
        // as museum has one key but can be shown differently in each list.
        QString &shown = named[size_t(known->second)].*column;
        if (shown.isEmpty())
            shown = QString::fromUtf8(bytes);
        return known->second;
    };

    index->m_rows.resize(count);
    index->m_ids.resize(count);
    index->m_books.resize(count);
    index->m_captions.resize(count);
    index->m_idsAscending.resize(count);
    index->m_positionInIdOrder.resize(count);
    for (size_t i = 0; i < count; ++i)
        index->m_idsAscending[i] = resources[i].id;
    // Inverts the sorted order. If positions 0, 1, 2 hold the resources read as 2, 0, 1, then
    // m_positionInIdOrder becomes 1, 2, 0.
    for (size_t position = 0; position < count; ++position)
        index->m_positionInIdOrder[size_t(order[position].read)] = int(position);
    // Goes through the resources by id rather than by position, because keyOf() keeps the first
    // writing it meets as the one shown.
    for (size_t i = 0; i < count; ++i) {
        auto &resource = resources[i];
        const size_t position = size_t(index->m_positionInIdOrder[i]);
        index->m_rows[position] = { resource.type, resource.place, resource.time,
            keyOf(resource.author, &Named::author), keyOf(resource.museum, &Named::museum) };
        index->m_ids[position] = resource.id;
        index->m_books[position] = std::move(bookTexts[i]);
        index->m_captions[position] = std::move(captionTexts[i]);
    }

    // The positions of each keyword's resources, ascending, one keyword after the other; the
    // keywords in ascending order (the sign bit flipped orders them as signed numbers).
    constexpr quint32 kSignBit = 0x80000000u;
    const ReadIndexOfId readIndexOf(resources);
    std::vector<quint64> links;
    links.reserve(source.keywordLinks.size());
    for (const auto &[keyword, resourceId] : source.keywordLinks) {
        const int read = readIndexOf(resourceId);
        // Keyword in the upper half, position in the lower, so one integer sort orders by both.
        // Keyword 3 at position 17 becomes 0x8000000300000011. Links to a resource that was not
        // read are dropped, as the inner join of the SQL search drops them.
        if (read >= 0)
            links.push_back(quint64(quint32(keyword) ^ kSignBit) << 32
                | quint32(index->m_positionInIdOrder[size_t(read)]));
    }
    std::sort(links.begin(), links.end());
    // A link stored twice would otherwise list its resource twice; equal links are neighbours
    // after the sort.
    links.erase(std::unique(links.begin(), links.end()), links.end());
    index->m_keywordPositions.reserve(links.size());
    for (quint64 link : links) {
        const int keyword = int(quint32(link >> 32) ^ kSignBit);
        if (index->m_keywordIds.empty() || index->m_keywordIds.back() != keyword) {
            index->m_keywordIds.push_back(keyword);
            index->m_keywordStarts.push_back(int(index->m_keywordPositions.size()));
        }
        index->m_keywordPositions.push_back(int(quint32(link)));
    }
    // The closing entry gives the last keyword an end too. Keyword 3 at positions 2 and 5 and
    // keyword 8 at position 1 give ids 3, 8, starts 0, 2, 3 and positions 2, 5, 1.
    index->m_keywordStarts.push_back(int(index->m_keywordPositions.size()));

    // The lists in Greek order: by the folded keys, which are all different.
    std::vector<std::pair<QString, int>> keys;
    keys.reserve(size_t(index->m_keys.size()));
    for (auto it = index->m_keys.constBegin(); it != index->m_keys.constEnd(); ++it)
        keys.emplace_back(it.key(), it.value());
    std::sort(
        keys.begin(), keys.end(), [](const auto &a, const auto &b) { return foldedLess(a.first, b.first); });
    // A key enters a list only if its name was met in that column, so one key can add an entry to
    // both lists or to just one.
    for (const auto &[text, key] : keys) {
        const Named &names = named[size_t(key)];
        if (!names.author.isEmpty())
            index->m_authorEntries.append({ names.author, 0 });
        if (!names.museum.isEmpty())
            index->m_museumEntries.append({ names.museum, 0 });
    }
    return index;
}

// Finds the id by binary search and translates its rank into a result position; -1 when the index
// has no such resource.
int ResourceSearchIndex::positionOf(int resourceId) const
{
    const auto found = std::lower_bound(m_idsAscending.begin(), m_idsAscending.end(), resourceId);
    return found != m_idsAscending.end() && *found == resourceId
        ? m_positionInIdOrder[size_t(found - m_idsAscending.begin())]
        : -1;
}

// Returns matching positions in ascending order, which is the display order. Names are resolved to
// keys first, then either one keyword's positions or all rows are tested.
std::vector<int> ResourceSearchIndex::find(const ResourceSearchFilters &filters, SearchTypeRule rule) const
{
    std::vector<int> found;
    int author = -1;
    int museum = -1;
    if (!filters.author.isEmpty()) {
        // Must fold exactly as build() did for its keys. An unknown name ends the search with no
        // results, so from here on a negative key can only mean that the filter is unset.
        author = m_keys.value(platform::foldGreek(filters.author), -1);
        if (author < 0)
            return found;
    }
    if (!filters.museum.isEmpty()) {
        museum = m_keys.value(platform::foldGreek(filters.museum), -1);
        if (museum < 0)
            return found;
    }
    const int type = filters.type;
    // Equals type except for the pictorial case, so the second comparison in meets() adds nothing
    // otherwise: type 1 pairs with 6, type 2 with 2.
    const int otherType
        = rule == SearchTypeRule::PictorialIncludesMixed && type == kPictorial ? kMixed : type;
    const int place = filters.place;
    const int time = filters.time;
    const auto meets = [&](int position) {
        const Row &row = m_rows[size_t(position)];
        // Rows without an author or museum carry -1, which never equals a key being searched for,
        // as those are 0 or more.
        return (type == 0 || row.type == type || row.type == otherType) && (place == 0 || row.place == place)
            && (time == 0 || row.time == time) && (author < 0 || row.author == author)
            && (museum < 0 || row.museum == museum);
    };

    if (filters.keyword != 0) {
        const auto keyword = std::lower_bound(m_keywordIds.begin(), m_keywordIds.end(), filters.keyword);
        if (keyword == m_keywordIds.end() || *keyword != filters.keyword)
            return found;
        const size_t slot = size_t(keyword - m_keywordIds.begin());
        const int *begin = m_keywordPositions.data() + m_keywordStarts[slot];
        const int *end = m_keywordPositions.data() + m_keywordStarts[slot + 1];
        found.reserve(size_t(end - begin));
        // The keyword's positions were stored ascending, so the matches need no sorting.
        for (const int *position = begin; position != end; ++position) {
            if (meets(*position))
                found.push_back(*position);
        }
        return found;
    }
    const int count = size();
    // With no filter set, every position from 0 up is returned without looking at the rows; a
    // keyword filter has already been dealt with above.
    if (type == 0 && place == 0 && time == 0 && author < 0 && museum < 0) {
        found.resize(size_t(count));
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    for (int position = 0; position < count; ++position) {
        if (meets(position))
            found.push_back(position);
    }
    return found;
}

ResourceSearchIndexBuild::~ResourceSearchIndexBuild()
{
    clear();
}

// Only the build runs in the background; the database is read before this returns. The kept index
// outlives clear(), which is what lets an unchanged file skip both steps.
void ResourceSearchIndexBuild::start(platform::Database *database)
{
    clear();
    if (!database)
        return;
    m_serial = database->serial();
    // Taken before the read so that it can be compared again afterwards. Without a stamp the new
    // index is still built and used, but not kept.
    const std::optional<platform::DatabaseFileStamp> before
        = database->isOpen() ? platform::databaseFileStamp(database->name()) : std::nullopt;
    if (before && m_kept && *before == m_keptStamp) {
        m_index = m_kept;
        return;
    }
    // Let go before reading, so after a failed read the next call reads the database again.
    m_kept.reset();
    std::optional<ResourceSearchSource> source = ResourceSearchSource::read(*database);
    if (!source)
        return;
    // Kept only when no write reached the file while it was read.
    if (before && platform::databaseFileStamp(database->name()) == before)
        m_pendingStamp = before;
    // The async policy starts the build now instead of leaving it until get(). The lambda is
    // mutable so that the source can be moved on to build() rather than copied.
    m_pending = std::async(std::launch::async,
        [source = std::move(*source)]() mutable { return ResourceSearchIndex::build(std::move(source)); });
}

// The first call after start() blocks until the build is done; get() leaves the future invalid, so
// later calls return the stored pointer at once. The result is null when nothing was started, or
// when the read or the build failed.
std::shared_ptr<const ResourceSearchIndex> ResourceSearchIndexBuild::index()
{
    if (m_pending.valid()) {
        try {
            m_index = m_pending.get();
        } catch (const std::exception &) {
            // Out of memory: the search finds nothing, as when the database cannot be read.
            m_index.reset();
        }
        // The stamp is paired with the index only now that the build has succeeded, so a failed
        // build never stands for the file's contents.
        if (m_index && m_pendingStamp) {
            m_kept = m_index;
            m_keptStamp = *m_pendingStamp;
        }
        m_pendingStamp.reset();
    }
    return m_index;
}

// Waits for a running build and discards its result, which is then not kept for reuse either.
// m_kept and its stamp are left alone on purpose for the next start().
void ResourceSearchIndexBuild::clear()
{
    if (m_pending.valid())
        m_pending.wait();
    m_pending = {};
    m_pendingStamp.reset();
    m_index.reset();
    m_serial = 0;
}
