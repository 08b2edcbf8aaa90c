/*
 * Creates content databases for tests and fills them with rows through plain SQL. A test makes the
 * file first, then works through a ContentRows object, which either borrows an open database or
 * opens one from a path. The add functions build an INSERT, run it through exec and return the
 * row's key, which the test passes on to later rows and to the link functions. Failures are
 * recorded as test failures where they happen and do not stop the calling test.
 */
#include "tests/support/content_test_support.h"

#include "content_db/mod_create_db.h"

#include <gtest/gtest.h>

namespace contenttest {

namespace {

// A key column given a fixed id, or left to the engine.
QString keyColumn(const QString &key, int id)
{
    // The trailing comma and space let the result stand directly before the next column name.
    // keyColumn, withId and the callers' mark counts all use the same test, id > 0, and must stay
    // in step.
    return id > 0 ? key + QStringLiteral(", ") : QString();
}

// The id goes first because keyColumn puts the key column first. The list is taken by value, so
// the caller's own is untouched.
QVariantList withId(int id, QVariantList values)
{
    if (id > 0)
        values.prepend(id);
    return values;
}

// Placeholders for a VALUES list: marks(3) gives "?, ?, ?".
QString marks(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

} // namespace

// Returns an empty path on failure, after recording the failure; the caller goes on running and
// can check for it.
QString createContentDatabase(const QString &folder, const QString &fileName)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!CreateContentDatabase(path)) {
        ADD_FAILURE() << "no content database at " << qPrintable(path);
        return QString();
    }
    return path;
}

// Borrows the database, which must outlive this object; m_owned stays empty.
ContentRows::ContentRows(platform::Database &database)
    : m_database(&database)
{
}

// Opens a database of its own and keeps it in m_owned. If that fails, m_database is null: exec
// then reports a failure, and scalar returns an invalid value.
ContentRows::ContentRows(const QString &path)
{
    platform::DbError error;
    m_owned = platform::Database::open(path, platform::OpenMode::Shared, &error);
    if (!m_owned)
        ADD_FAILURE() << qPrintable(path) << ": " << qPrintable(error.description);
    m_database = m_owned.get();
}

// The ASSERT macros return from this function only, so a caller carries on after a failed
// statement. An add function given a fixed id still returns that id even though no row was
// written.
void ContentRows::exec(const QString &sql, const QVariantList &parameters)
{
    ASSERT_TRUE(m_database);
    const auto error = m_database->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

// The first column of the first row. No database, a failed query and an empty result all give an
// invalid QVariant, which the callers' toInt() turns into 0.
QVariant ContentRows::scalar(const QString &sql, const QVariantList &parameters)
{
    if (!m_database)
        return QVariant();
    platform::DbError error;
    auto rows = m_database->openRecordset(sql, parameters, platform::RecordsetType::Snapshot, &error);
    if (!rows) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(error.description);
        return QVariant();
    }
    if (rows->eof())
        return QVariant();
    return rows->value(rows->fieldNames().front());
}

// Takes the greatest key in the table as the new row's, so it must follow the insert directly and
// relies on the engine numbering upwards. Table and key become part of the SQL text and must be
// plain names, not values.
int ContentRows::lastId(const QString &table, const QString &key)
{
    return scalar(QStringLiteral("SELECT max(%1) AS Id FROM %2").arg(key, table)).toInt();
}

// The condition is pasted into the statement, while its values are bound to the question marks. An
// empty condition counts the whole table.
int ContentRows::count(const QString &table, const QString &where, const QVariantList &parameters)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql, parameters).toInt();
}

// With id 7 the statement is INSERT INTO Themes (ThemeID, Theme) VALUES (?, ?), bound to 7 and the
// name. With an id of 0 or less the key column and its mark drop out, and the key is read back.
int ContentRows::addTheme(const QVariant &name, int id)
{
    exec(QStringLiteral("INSERT INTO Themes (%1Theme) VALUES (%2)")
             .arg(keyColumn(QStringLiteral("ThemeID"), id), marks(id > 0 ? 2 : 1)),
        withId(id, { name }));
    return id > 0 ? id : lastId(QStringLiteral("Themes"), QStringLiteral("ThemeID"));
}

int ContentRows::addScenario(const QVariant &themeId, const QVariant &name, int id)
{
    exec(QStringLiteral("INSERT INTO Scenarios (%1ThemeID, Scenario) VALUES (%2)")
             .arg(keyColumn(QStringLiteral("ScenarioID"), id), marks(id > 0 ? 3 : 2)),
        withId(id, { themeId, name }));
    return id > 0 ? id : lastId(QStringLiteral("Scenarios"), QStringLiteral("ScenarioID"));
}

int ContentRows::addActivity(const QVariant &name, int id)
{
    exec(QStringLiteral("INSERT INTO Activities (%1Activity) VALUES (%2)")
             .arg(keyColumn(QStringLiteral("ActivityID"), id), marks(id > 0 ? 2 : 1)),
        withId(id, { name }));
    return id > 0 ? id : lastId(QStringLiteral("Activities"), QStringLiteral("ActivityID"));
}

void ContentRows::linkScenarioActivity(int scenarioId, int activityId)
{
    exec(QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
        { scenarioId, activityId });
}

int ContentRows::addPlace(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Places (Place) VALUES (?)"), { name });
    return lastId(QStringLiteral("Places"), QStringLiteral("PlaceID"));
}

int ContentRows::addPeriod(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES (?)"), { name });
    return lastId(QStringLiteral("Chronologicals"), QStringLiteral("ChronologicalID"));
}

int ContentRows::addResource(const Resource &row, int id)
{
    QVariant kind = row.kind;
    // A kind left null becomes 1 for types 1 and 6 only; a kind that was given, or a null one of
    // another type, goes in unchanged.
    if (kind.isNull() && (row.type == 1 || row.type == 6))
        kind = 1;
    // Ten columns besides the key. The column list, the mark counts and the order of the values
    // below have to change together.
    exec(QStringLiteral("INSERT INTO Resources (%1ResTypeID, PlaceID, ChronologicalID, Kind, Book, Caption, "
                        "Author, Museum, PicturePath, TextPath) VALUES (%2)")
             .arg(keyColumn(QStringLiteral("ResourceID"), id), marks(id > 0 ? 11 : 10)),
        withId(id,
            { row.type, row.place, row.time, kind, row.book, row.caption, row.author, row.museum,
                row.picturePath, row.textPath }));
    return id > 0 ? id : lastId(QStringLiteral("Resources"), QStringLiteral("ResourceID"));
}

void ContentRows::linkActivityResource(int activityId, int resourceId, const QVariant &position)
{
    exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
        { activityId, resourceId, position });
}

int ContentRows::addEntry(const Entry &entry)
{
    exec(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi, Picture, Sound, Video) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
        { entry.type, entry.term, entry.explanation, entry.picture, entry.sound, entry.video });
    return lastId(QStringLiteral("Euretirio"), QStringLiteral("EuretirioID"));
}

int ContentRows::addComment(const QVariant &text, const QVariant &picture)
{
    exec(QStringLiteral("INSERT INTO Comments (Comment, Picture) VALUES (?, ?)"), { text, picture });
    return lastId(QStringLiteral("Comments"), QStringLiteral("CommentID"));
}

int ContentRows::addKeyword(const QString &name, const QList<int> &resources)
{
    exec(QStringLiteral("INSERT INTO Keywords (Keyword) VALUES (?)"), { name });
    // Read before the links are written, since each of them needs the keyword's key. An empty list
    // adds the keyword alone.
    const int id = lastId(QStringLiteral("Keywords"), QStringLiteral("KeywordID"));
    for (int resource : resources)
        exec(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
            { id, resource });
    return id;
}

} // namespace contenttest
