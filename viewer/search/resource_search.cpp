/*
 * Turns chosen filter values into a parameterised SQL statement, runs it and puts the rows in
 * display order; it also reads the filter lists and picks each row's text and icon key.
 * ResourceSearchCriteria holds the filters, and its choose methods report whether a new search is
 * due. Its statement() hands the filters to resourceSearchStatement(), whose result
 * runResourceSearch() executes. List entries come from readSearchFilterEntries(), and ordering
 * them is a separate call to sortSearchFilterEntries(). A query that cannot be run comes back as
 * nullopt.
 */
#include "viewer/search/resource_search.h"

#include "platform/database/database.h"
#include "platform/database/greek_text.h"

#include <QStringList>

#include <algorithm>

namespace {

// A database Null becomes a null QString, which counts as empty and compares equal to an empty
// text.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The ResTypeID values that get special treatment. Other types are still accepted: the type filter
// matches them exactly and the switches below send them to their default case.
constexpr int kPictorial = 1;
constexpr int kWritten = 2;
constexpr int kMap = 5;
constexpr int kMixed = 6;

} // namespace

SearchStatement resourceSearchStatement(const ResourceSearchFilters &filters, SearchTypeRule rule)
{
    SearchStatement statement;
    // runResourceSearch() reads these four columns by name, so a change here must be made there
    // too. Below, each condition and its value are added together, because the placeholders are
    // matched to the parameters by position.
    statement.sql = QStringLiteral(
        "SELECT Resources.ResourceID, Resources.ResTypeID, Resources.Book, Resources.Caption FROM Resources");
    QStringList conditions;
    if (filters.keyword != 0) {
        // Joined only when a keyword is set: an unconditional join would repeat a resource for
        // each of its keywords and drop those that have none.
        statement.sql += QStringLiteral(
            " INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID");
        conditions << QStringLiteral("RelKeywordResource.KeywordID = ?");
        statement.parameters << filters.keyword;
    }
    if (filters.time != 0) {
        conditions << QStringLiteral("Resources.ChronologicalID = ?");
        statement.parameters << filters.time;
    }
    if (filters.place != 0) {
        conditions << QStringLiteral("Resources.PlaceID = ?");
        statement.parameters << filters.place;
    }
    if (filters.type != 0) {
        if (rule == SearchTypeRule::PictorialIncludesMixed && filters.type == kPictorial) {
            // Type 1 becomes IN (1, 6) under this rule. Type 6 itself, or type 1 under the Exact
            // rule, takes the single comparison below.
            conditions << QStringLiteral("Resources.ResTypeID IN (?, ?)");
            statement.parameters << kPictorial << kMixed;
        } else {
            conditions << QStringLiteral("Resources.ResTypeID = ?");
            statement.parameters << filters.type;
        }
    }
    if (!filters.author.isEmpty()) {
        conditions << QStringLiteral("Resources.Author = ? COLLATE GREEK");
        statement.parameters << filters.author;
    }
    if (!filters.museum.isEmpty()) {
        conditions << QStringLiteral("Resources.Museum = ? COLLATE GREEK");
        statement.parameters << filters.museum;
    }
    // Place 3 with type 2 gives WHERE Resources.PlaceID = ? AND Resources.ResTypeID = ? with the
    // parameters 3, 2. With no filter set there is no WHERE, and the whole table is selected.
    if (!conditions.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

// The remembered last values go as well as the filters, so choosing the same number as before the
// reset counts as a change again.
void ResourceSearchCriteria::reset()
{
    *this = ResourceSearchCriteria();
}

// The switch only selects which remembered value and which filter belong to the list; the
// comparison and the update are shared below. A text list is refused before either pointer is
// used, and nothing changes.
bool ResourceSearchCriteria::chooseNumber(SearchFilterList list, int value)
{
    std::optional<int> *last = nullptr;
    int *filter = nullptr;
    switch (list) {
    case SearchFilterList::Place:
        last = &m_lastPlace;
        filter = &m_filters.place;
        break;
    case SearchFilterList::Time:
        last = &m_lastTime;
        filter = &m_filters.time;
        break;
    case SearchFilterList::Keyword:
        last = &m_lastKeyword;
        filter = &m_filters.keyword;
        break;
    case SearchFilterList::ResType:
        last = &m_lastType;
        filter = &m_filters.type;
        break;
    case SearchFilterList::Author:
    case SearchFilterList::Museum:
        return false;
    }
    // An empty optional equals no number, so the first choice is a change even when it is 0. On a
    // fresh object the choices 0, 0, 7 give true, false, true.
    if (*last == value)
        return false;
    *last = value;
    *filter = value;
    return true;
}

// The remembered texts start empty rather than unset, so a first choice of empty text returns
// false, unlike a first 0 in a number list. The comparison is exact: a text differing only in case
// or accents is a change, although the statement's collation matches both alike.
bool ResourceSearchCriteria::chooseText(SearchFilterList list, const QString &value)
{
    QString *last = nullptr;
    QString *filter = nullptr;
    switch (list) {
    case SearchFilterList::Author:
        last = &m_lastAuthor;
        filter = &m_filters.author;
        break;
    case SearchFilterList::Museum:
        last = &m_lastMuseum;
        filter = &m_filters.museum;
        break;
    default:
        return false;
    }
    if (*last == value)
        return false;
    *last = value;
    *filter = value;
    return true;
}

// Only reports what to empty; the caller has to change the filters. Mixed and unknown types clear
// nothing.
SearchTypeClears filtersClearedByType(int type)
{
    switch (type) {
    case kPictorial:
        return { true, false };
    case kWritten:
        return { false, true };
    case kMap:
        return { true, true };
    default:
        return {};
    }
}

// Each list has its own query, but the aliases Text and Number are common to them, so a single
// loop can read any list.
std::optional<QList<SearchFilterEntry>> readSearchFilterEntries(
    platform::Database &database, SearchFilterList list, SearchTypeRule rule, platform::DbError *error)
{
    QString sql;
    QVariantList parameters;
    bool numbered = true;
    switch (list) {
    case SearchFilterList::Place:
        sql = QStringLiteral("SELECT PlaceID AS Number, Place AS Text FROM Places");
        break;
    case SearchFilterList::Time:
        sql = QStringLiteral("SELECT ChronologicalID AS Number, Chronological AS Text FROM Chronologicals");
        break;
    case SearchFilterList::Keyword:
        sql = QStringLiteral("SELECT KeywordID AS Number, Keyword AS Text FROM Keywords");
        break;
    case SearchFilterList::ResType:
        sql = QStringLiteral("SELECT ResTypeID AS Number, ResType AS Text FROM ResTypes");
        if (rule == SearchTypeRule::PictorialIncludesMixed) {
            sql += QStringLiteral(" WHERE ResTypeID <> ?");
            parameters << kMixed;
        }
        break;
    case SearchFilterList::Author:
        // The collation is applied to the selected expression, so DISTINCT merges writings that
        // differ only in case or accents. Empty values are left out because empty text already
        // stands for an unset filter.
        sql = QStringLiteral("SELECT DISTINCT Author COLLATE GREEK AS Text FROM Resources "
                             "WHERE Author IS NOT NULL AND Author <> '' ORDER BY 1");
        // The query has no Number column, so the loop must not ask for one; the entries keep
        // number 0.
        numbered = false;
        break;
    case SearchFilterList::Museum:
        sql = QStringLiteral("SELECT DISTINCT Museum COLLATE GREEK AS Text FROM Resources "
                             "WHERE Museum IS NOT NULL AND Museum <> '' ORDER BY 1");
        numbered = false;
        break;
    }
    auto rows = database.openRecordset(sql, parameters, platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    QList<SearchFilterEntry> entries;
    for (; !rows->eof(); rows->moveNext()) {
        SearchFilterEntry entry;
        entry.text = textOf(rows->value(QStringLiteral("Text")));
        if (numbered)
            entry.number = rows->value(QStringLiteral("Number")).toInt();
        entries << entry;
    }
    return entries;
}

void sortSearchFilterEntries(QList<SearchFilterEntry> &entries)
{
    // A stable sort, so entries whose texts compare equal stay in the order they were read.
    std::stable_sort(
        entries.begin(), entries.end(), [](const SearchFilterEntry &a, const SearchFilterEntry &b) {
            return platform::compareGreek(a.text, b.text) < 0;
        });
}

QString resourceRowText(int type, const QString &book, const QString &caption)
{
    return type == kWritten ? book : caption;
}

QString resourceIconKey(int type, const QString &book, InscriptionRule rule)
{
    switch (type) {
    case kPictorial:
    case kMixed:
        return QStringLiteral("agio");
    case kWritten:
        return (rule == InscriptionRule::ExactBook
                       ? book == QLatin1String("Inscriptiones Graeca,e, XII 5, 444")
                       : book.contains(QLatin1String("Inscriptiones Graecae"), Qt::CaseInsensitive))
            ? QStringLiteral("epigrafi")
            : QStringLiteral("keimeno");
    case kMap:
        return QStringLiteral("xartis");
    default:
        return QString();
    }
}

std::optional<std::vector<ResourceSearchRow>> runResourceSearch(
    platform::Database &database, const SearchStatement &statement, platform::DbError *error)
{
    auto rows = database.openRecordset(
        statement.sql, statement.parameters, platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    std::vector<ResourceSearchRow> result;
    // The count only sizes the reservation; the loop itself ends at eof().
    result.reserve(size_t(rows->recordCount()));
    for (; !rows->eof(); rows->moveNext()) {
        ResourceSearchRow row;
        row.resourceId = rows->value(QStringLiteral("ResourceID")).toInt();
        row.type = rows->value(QStringLiteral("ResTypeID")).toInt();
        row.book = textOf(rows->value(QStringLiteral("Book")));
        row.caption = textOf(rows->value(QStringLiteral("Caption")));
        result.push_back(std::move(row));
    }
    // Sorted here rather than by the engine: each text is folded once instead of at every
    // comparison, which on a large database is most of the search's time. The order is the
    // collation's: folded texts compared character by character, a missing text first; rows
    // equal in all three keys keep the engine's order.
    struct Key
    {
        int type;
        QString book;
        QString caption;
        // Index into result. It finds the row again after sorting and also settles ties.
        size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(result.size());
    for (size_t i = 0; i < result.size(); ++i)
        keys.push_back({ result[i].type, platform::foldGreek(result[i].book),
            platform::foldGreek(result[i].caption), i });
    // std::sort is not stable, so the row index as last key is what keeps the engine's order among
    // equals. Rows 0 to 2 with type and Book (2, b), (1, a), (2, a) come out as 1, 2, 0.
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.type != b.type)
            return a.type < b.type;
        if (const int book = QString::compare(a.book, b.book); book != 0)
            return book < 0;
        if (const int caption = QString::compare(a.caption, b.caption); caption != 0)
            return caption < 0;
        return a.row < b.row;
    });
    std::vector<ResourceSearchRow> ordered;
    ordered.reserve(result.size());
    // Each key carries a different row index, so no row is moved from twice.
    for (const Key &key : keys)
        ordered.push_back(std::move(result[key.row]));
    return ordered;
}

// A failed query and an unknown id both give nullopt; the caller cannot tell them apart, since no
// error object is passed on.
std::optional<ResourceToOpen> readResourceToOpen(platform::Database &database, int resourceId)
{
    auto row = database.openRecordset(
        QStringLiteral("SELECT ResourceID, ResTypeID, Book, Caption, PicturePath, Kind FROM Resources "
                       "WHERE Resources.ResourceID = ?"),
        { resourceId }, platform::RecordsetType::Snapshot);
    if (!row || row->eof())
        return std::nullopt;
    ResourceToOpen resource;
    resource.resourceId = row->value(QStringLiteral("ResourceID")).toInt();
    resource.type = row->value(QStringLiteral("ResTypeID")).toInt();
    resource.picturePath = textOf(row->value(QStringLiteral("PicturePath")));
    return resource;
}
