/*
 * Reads the glossary table Euretirio and turns its rows into what a glossary window shows: the
 * list of terms of a section, one full entry, and the picture and tab sides for the open section.
 * A section's list starts as a query text, is read as a snapshot and is then sorted by folded
 * term. Single entries are fetched by id or by exact term through one shared reader. The two
 * searches at the end work on a list of terms already in memory and need no database. Absent
 * results are told apart by form: an empty optional, an empty string or -1.
 */
#include "viewer/presentation/glossary_book.h"

#include "platform/database/database.h"
#include "platform/database/greek_text.h"

#include <algorithm>

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Both single-entry queries select these columns, and readEntry looks each one up by name, so a
// column dropped here must be dropped there too.
const QString kEntryColumns
    = QStringLiteral("EuretirioID, EuretirioTypeID, Oros, Epexigisi, Picture, Sound, Video");

} // namespace

GlossaryTabArrangement glossaryTabArrangement(GlossarySection section)
{
    // The tabs of the sections up to the open one are drawn on the left edge, the others on the
    // right; the title page has them all on the right.
    const int open = int(section);
    GlossaryTabArrangement arrangement;
    // With an open value of 2, tabs 0 and 1 are on the left and tabs 2 and 3 on the right; a tab
    // is never on both edges.
    for (int tab = 0; tab < 4; ++tab) {
        arrangement.left[tab] = tab < open;
        arrangement.right[tab] = tab >= open;
    }
    return arrangement;
}

QString glossarySectionPicture(GlossarySection section)
{
    switch (section) {
    case GlossarySection::Notions:
        return QStringLiteral("EYR_2");
    case GlossarySection::People:
        return QStringLiteral("EYR_3");
    case GlossarySection::Places:
        return QStringLiteral("EYR_4");
    case GlossarySection::Alphabetical:
        return QStringLiteral("EYR_5");
    // The title page gives an empty name here, not the name of its own picture.
    case GlossarySection::TitlePage:
        break;
    }
    return QString();
}

QString glossarySectionQuery(GlossarySection section)
{
    // Equal terms keep the order of the table; the list sorts by term itself.
    switch (section) {
    case GlossarySection::Notions:
        return QStringLiteral(
            "SELECT EuretirioID, Oros, Epexigisi, Picture FROM Euretirio Where EuretirioTypeID = 3 "
            "ORDER BY EuretirioID");
    case GlossarySection::People:
        return QStringLiteral(
            "SELECT EuretirioID, Oros, Epexigisi, Picture FROM Euretirio Where EuretirioTypeID=1 "
            "ORDER BY EuretirioID");
    case GlossarySection::Places:
        return QStringLiteral(
            "SELECT EuretirioID, Oros, Epexigisi, Picture FROM Euretirio Where EuretirioTypeID=2 "
            "ORDER BY EuretirioID");
    case GlossarySection::Alphabetical:
        return QStringLiteral(
            "SELECT EuretirioID, Oros, Epexigisi, Picture FROM Euretirio ORDER BY EuretirioID");
    case GlossarySection::TitlePage:
        break;
    }
    return QString();
}

QString glossaryItemKey(int id)
{
    return QString::number(id) + QStringLiteral(" EuretirioID");
}

QString glossaryItemTag(int id)
{
    return QStringLiteral("L") + QString::number(id);
}

// Reverses glossaryItemTag: "L12" gives 12, while "12", "l12", "L" and "L12x" give no id.
std::optional<int> glossaryIdFromTag(const QString &tag)
{
    if (!tag.startsWith(QLatin1Char('L')))
        return std::nullopt;
    bool ok = false;
    const int id = tag.mid(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// Reads from the recordset's current row to its end and leaves it there, so the rows can't be read
// again without moving back.
std::vector<GlossaryListItem> sortedGlossaryItems(platform::Recordset &rows)
{
    std::vector<GlossaryListItem> items;
    items.reserve(size_t(rows.recordCount()));
    for (; !rows.eof(); rows.moveNext())
        items.push_back({ rows.value(QStringLiteral("EuretirioID")).toInt(),
            textOf(rows.value(QStringLiteral("Oros"))) });
    // Fold each term once, then sort: the comparison runs many times per term.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(platform::foldGreek(items[i].term), i);
    // The sort must be stable: terms with equal folded keys stay in the order of the query, which
    // is by id.
    std::stable_sort(
        keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<GlossaryListItem> sorted;
    sorted.reserve(items.size());
    // Each index occurs once among the keys, so moving the item out never touches the same item
    // twice.
    for (const auto &key : keys)
        sorted.push_back(std::move(items[key.second]));
    return sorted;
}

// An empty list means a section without rows or the title page; no value means that the read
// failed.
std::optional<std::vector<GlossaryListItem>> GlossaryBook::sectionItems(
    GlossarySection section, platform::DbError *error) const
{
    const QString sql = glossarySectionQuery(section);
    // Tested before the database, so the title page succeeds even when none is set.
    if (sql.isEmpty())
        return std::vector<GlossaryListItem>();
    if (!m_database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    auto rows = m_database->openRecordset(sql, {}, platform::RecordsetType::Snapshot, error);
    if (!rows)
        return std::nullopt;
    return sortedGlossaryItems(*rows);
}

// Only the first row is used. No value comes back both for a failure and for no matching row, so a
// caller who must tell them apart has to look at the error.
std::optional<GlossaryEntry> GlossaryBook::readEntry(
    const QString &sql, const QVariantList &parameters, platform::DbError *error) const
{
    if (!m_database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    auto row = m_database->openRecordset(sql, parameters, platform::RecordsetType::Snapshot, error);
    if (!row || row->eof())
        return std::nullopt;
    GlossaryEntry entry;
    entry.id = row->value(QStringLiteral("EuretirioID")).toInt();
    entry.type = row->value(QStringLiteral("EuretirioTypeID")).toInt();
    entry.term = textOf(row->value(QStringLiteral("Oros")));
    entry.explanation = textOf(row->value(QStringLiteral("Epexigisi")));
    entry.picture = textOf(row->value(QStringLiteral("Picture")));
    entry.sound = textOf(row->value(QStringLiteral("Sound")));
    entry.video = textOf(row->value(QStringLiteral("Video")));
    return entry;
}

std::optional<GlossaryEntry> GlossaryBook::entryById(int id, platform::DbError *error) const
{
    return readEntry(
        QStringLiteral("SELECT ") + kEntryColumns + QStringLiteral(" FROM Euretirio WHERE EuretirioID = ?"),
        { id }, error);
}

// Where several rows hold the same term, the one with the lowest id is taken.
std::optional<GlossaryEntry> GlossaryBook::entryByTerm(const QString &term, platform::DbError *error) const
{
    // The term comes from the list, so it is compared exactly: terms that differ only in accents
    // ("Αθηνά", "Αθήνα") are different entries.
    return readEntry(QStringLiteral("SELECT ") + kEntryColumns
            + QStringLiteral(" FROM Euretirio WHERE Oros = ? ORDER BY EuretirioID LIMIT 1"),
        { term }, error);
}

int findTermByPrefix(const QStringList &terms, const QString &typed)
{
    // Every string starts with an empty prefix, so without this test empty input would select the
    // first term.
    if (typed.isEmpty())
        return -1;
    const QString prefix = platform::foldGreek(typed);
    for (qsizetype i = 0; i < terms.size(); ++i) {
        if (platform::foldGreek(terms.at(i)).startsWith(prefix))
            return int(i);
    }
    return -1;
}

// Takes the first term that begins with the whole word, not necessarily an equal one: "Νίκη"
// accepts "Νίκη (θεά)" but not "Νίκησις".
int findTermByWholeWord(const QStringList &terms, const QString &term)
{
    if (term.isEmpty())
        return -1;
    const QString word = platform::foldGreek(term);
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString candidate = platform::foldGreek(terms.at(i));
        if (!candidate.startsWith(word))
            continue;
        // Equal lengths are tested first, which keeps the index of the following character inside
        // the candidate.
        if (candidate.size() == word.size() || !candidate.at(word.size()).isLetterOrNumber())
            return int(i);
    }
    return -1;
}
