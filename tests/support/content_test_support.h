#pragma once

#include "platform/database/database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// A small content database made by our own creation routine, and the rows a test writes into it.
// Every helper fails the running test (with the statement and the engine's description) when the
// engine refuses it.
namespace contenttest {

// Creates an empty content database at folder/fileName and returns its path (empty on failure).
QString createContentDatabase(
    const QString &folder, const QString &fileName = QStringLiteral("content.sqlite"));

// A resource row as a test writes it; a null QVariant stores Null. Pictorial and mixed resources
// get picture kind 1 unless `kind` says otherwise.
struct Resource
{
    int type = 2;
    QVariant book = {};
    QVariant caption = {};
    QVariant author = {};
    QVariant museum = {};
    int place = 1;
    int time = 1;
    QVariant picturePath = {};
    QVariant textPath = {};
    QVariant kind = {};
};

// A glossary entry as a test writes it.
struct Entry
{
    int type = 3;
    QVariant term = {};
    QVariant explanation = {};
    QVariant picture = {};
    QVariant sound = {};
    QVariant video = {};
};

// Writes rows into an open content database. With no database given it opens one of its own on the
// path (shared, as the authoring program opens it) and holds it until it goes.
class ContentRows
{
public:
    explicit ContentRows(platform::Database &database);
    explicit ContentRows(const QString &path);

    platform::Database &database() { return *m_database; }

    void exec(const QString &sql, const QVariantList &parameters = {});
    // The largest key of a table: the id of the row added last.
    int lastId(const QString &table, const QString &key);
    // The number of rows of a table, or of those matching `where` (with its parameters).
    int count(const QString &table, const QString &where = QString(), const QVariantList &parameters = {});
    // The first column of the first row of a query; an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &parameters = {});

    // Each add writes the given id when it is above 0, else lets the engine number the row.
    int addTheme(const QVariant &name, int id = 0);
    int addScenario(const QVariant &themeId, const QVariant &name, int id = 0);
    int addActivity(const QVariant &name, int id = 0);
    void linkScenarioActivity(int scenarioId, int activityId);
    int addPlace(const QString &name);
    int addPeriod(const QString &name);
    // Needs a place and a period (Resource::place, Resource::time) to refer to.
    int addResource(const Resource &row, int id = 0);
    void linkActivityResource(int activityId, int resourceId, const QVariant &position = {});
    int addEntry(const Entry &entry);
    int addComment(const QVariant &text, const QVariant &picture = {});
    int addKeyword(const QString &name, const QList<int> &resources = {});

private:
    std::unique_ptr<platform::Database> m_owned;
    platform::Database *m_database = nullptr;
};

} // namespace contenttest
