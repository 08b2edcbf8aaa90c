#pragma once

#include "platform/database/db_error.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace platform {
class Database;
class Recordset;
} // namespace platform

// What the glossary window reads and decides without a window: the sections of the book, their
// entries, one entry's full row, the tab arrangement of each opened section and the two ways the
// term list is searched.

// The book opened at a section. The numbers are the pages from the title page on, in the order of
// the tabs from the top of the book to the bottom.
enum class GlossarySection { TitlePage = 0, Notions = 1, People = 2, Places = 3, Alphabetical = 4 };

// `EuretirioTypeID` of the glossary types.
inline constexpr int kGlossaryPeople = 1;
inline constexpr int kGlossaryPlaces = 2;
inline constexpr int kGlossaryNotions = 3;

// One line of the term list.
struct GlossaryListItem
{
    int id = 0; // EuretirioID
    QString term; // Oros; Null reads as empty
};

// The terms of the rows (`EuretirioID`, `Oros`) in Greek alphabetical order, letter case and accents
// aside; equal terms keep the rows' order.
std::vector<GlossaryListItem> sortedGlossaryItems(platform::Recordset &rows);

// One entry of `Euretirio`; every Null reads as empty text.
struct GlossaryEntry
{
    int id = 0;
    int type = 0;
    QString term;
    QString explanation; // Epexigisi, normally rich text
    QString picture; // file names in the content folder, as stored
    QString sound;
    QString video;
};

// Which tab hit areas can be clicked with the book opened at a section: index 0 of each tab
// control lies on the right edge of the book, index 1 on the left. The arrays run over the tabs in
// section order (notions, people, places, alphabetical).
struct GlossaryTabArrangement
{
    std::array<bool, 4> right {};
    std::array<bool, 4> left {};
};
GlossaryTabArrangement glossaryTabArrangement(GlossarySection section);

// The picture of the book opened at the section ("EYR_2" .. "EYR_5"; empty for the title page).
QString glossarySectionPicture(GlossarySection section);
// The statement that lists the section's entries.
QString glossarySectionQuery(GlossarySection section);

// The list item's key ("17 EuretirioID") and tag ("L17"), and the id back from a tag.
QString glossaryItemKey(int id);
QString glossaryItemTag(int id);
std::optional<int> glossaryIdFromTag(const QString &tag);

// Reads the glossary through one database connection. Terms are always passed as bound values.
class GlossaryBook
{
public:
    explicit GlossaryBook(platform::Database *database)
        : m_database(database)
    {
    }

    // The entries of a section, in the order the list shows them: alphabetically by term (Greek
    // letters compared without regard to case and accents), entries with equal terms in the
    // order of the table. nullopt when the section cannot be read.
    std::optional<std::vector<GlossaryListItem>> sectionItems(
        GlossarySection section, platform::DbError *error = nullptr) const;
    // The entry with the id; nullopt when there is none or it cannot be read.
    std::optional<GlossaryEntry> entryById(int id, platform::DbError *error = nullptr) const;
    // The first entry of the table whose term is exactly the text; nullopt when there is none.
    std::optional<GlossaryEntry> entryByTerm(const QString &term, platform::DbError *error = nullptr) const;

private:
    std::optional<GlossaryEntry> readEntry(
        const QString &sql, const QVariantList &parameters, platform::DbError *error) const;

    platform::Database *m_database;
};

// The type-ahead search of the term list: the first term, in list order, that begins with the
// typed text (Greek letters compared without regard to case and accents). -1 when none does, and
// for empty text.
int findTermByPrefix(const QStringList &terms, const QString &typed);
// The search of a hot word's term: the first term, in list order, that begins with the whole word
// `term` (compared as above): the term itself, or the term followed by a character that is neither
// a letter nor a digit. -1 when none does.
int findTermByWholeWord(const QStringList &terms, const QString &term);
