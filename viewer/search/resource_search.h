#pragma once

#include "platform/database/db_error.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

// The resource search without its window: the six filters and their change rule, the statement
// they make, the entries of the filter lists and the rows of the result. The main viewer's search
// window uses it, and so does the authoring program's, which differs only in how the type filter
// matches and what a chosen type clears.

// The filter lists of the search window.
enum class SearchFilterList { Place, Time, Keyword, ResType, Author, Museum };

// How the type filter matches: the main viewer lists pictorial and mixed resources together under
// the pictorial type (and does not offer the mixed type); the authoring program takes a type as it
// stands.
enum class SearchTypeRule { PictorialIncludesMixed, Exact };

// The values of the six filters; 0 and empty text mean that the filter is not set.
struct ResourceSearchFilters
{
    int place = 0; // PlaceID
    int time = 0; // ChronologicalID
    int keyword = 0; // KeywordID
    int type = 0; // ResTypeID
    QString author;
    QString museum;

    bool operator==(const ResourceSearchFilters &) const = default;
};

// A statement with its bound values, in order.
struct SearchStatement
{
    QString sql;
    QVariantList parameters;
};

// The search statement: ResourceID, ResTypeID, Book and Caption of every resource that meets each
// filter that is set. Every value is bound; texts are compared without regard to case and Greek
// accents. It imposes no order: runResourceSearch() orders the rows.
SearchStatement resourceSearchStatement(const ResourceSearchFilters &filters, SearchTypeRule rule);

// The filters of the window with the value that each list's handler last acted on. Choosing a
// value that differs from that list's last one sets the filter and asks for a search; choosing the
// same value again does nothing, so a search runs once per real change of a criterion.
class ResourceSearchCriteria
{
public:
    // Every filter unset; the number lists have acted on no value yet, the text lists on empty text.
    void reset();

    // A number list's Click (place, period, keyword, type): true when the value differs from the
    // one that list last acted on; the filter then takes it.
    bool chooseNumber(SearchFilterList list, int value);
    // A text list's Click (author, museum), likewise.
    bool chooseText(SearchFilterList list, const QString &value);

    const ResourceSearchFilters &filters() const { return m_filters; }
    SearchStatement statement(SearchTypeRule rule) const { return resourceSearchStatement(m_filters, rule); }

private:
    ResourceSearchFilters m_filters;
    std::optional<int> m_lastPlace, m_lastTime, m_lastKeyword, m_lastType;
    QString m_lastAuthor, m_lastMuseum;
};

// Which filters a chosen type empties in the main viewer: the pictorial type the author, the
// written type the museum, the map type both; no type (0) nothing.
struct SearchTypeClears
{
    bool author = false;
    bool museum = false;
};
SearchTypeClears filtersClearedByType(int type);

// One entry of a filter list: its text and, for the number lists, its id (0 for the empty entry).
struct SearchFilterEntry
{
    QString text;
    int number = 0;
};

// The entries of a filter list as read from the database, without the empty entry. Place, period,
// keyword and type lists give every row (the type list under PictorialIncludesMixed leaves out the
// mixed type); the author and museum lists give each value that is set once, Greek letters
// compared without regard to case and accents. nullopt when the list cannot be read.
std::optional<QList<SearchFilterEntry>> readSearchFilterEntries(platform::Database &database,
    SearchFilterList list, SearchTypeRule rule, platform::DbError *error = nullptr);

// Sorts entries as the sorted drop-down lists keep them: by text in Greek order.
void sortSearchFilterEntries(QList<SearchFilterEntry> &entries);

// One row of the result; Null texts read as empty.
struct ResourceSearchRow
{
    int resourceId = 0;
    int type = 0;
    QString book;
    QString caption;
};

// Which written resources show the inscription icon: those whose Book names the corpus of Greek
// inscriptions ("Inscriptiones Graecae", in any letter case, anywhere in it), or only the one whose
// Book is exactly "Inscriptiones Graeca,e, XII 5, 444".
enum class InscriptionRule { NamesCorpus, ExactBook };

// The text and icon of a row of the viewers' result list: Book for a written resource, Caption
// otherwise; "agio" (pictorial and mixed), "epigrafi" (written, an inscription by the rule),
// "keimeno" (other written), "xartis" (map), and empty for a type that has none.
QString resourceRowText(int type, const QString &book, const QString &caption);
QString resourceIconKey(int type, const QString &book, InscriptionRule rule = InscriptionRule::NamesCorpus);

// Runs the statement and gives its rows ordered by type, then Book, then Caption, texts in Greek
// order (letter case and accents aside, a missing text first); rows that are equal in all three
// keep the order the engine gave. nullopt when the statement cannot be run.
std::optional<std::vector<ResourceSearchRow>> runResourceSearch(
    platform::Database &database, const SearchStatement &statement, platform::DbError *error = nullptr);

// What a double-click opens: the resource's type and its picture file name (maps).
struct ResourceToOpen
{
    int resourceId = 0;
    int type = 0;
    QString picturePath;
};
std::optional<ResourceToOpen> readResourceToOpen(platform::Database &database, int resourceId);
