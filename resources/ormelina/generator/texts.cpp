/*
 * Looks up scenario and activity titles, letting titles read from a text file win over the
 * built-in ones. loadTitles fills two tables that last for the whole run, and scenarioTitle and
 * activityTitle consult them first. A title asked for before loading is therefore the built-in
 * one.
 */
#include "texts.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace texts {

namespace {

QHash<int, QString> &scenarioOverrides()
{
    static QHash<int, QString> titles;
    return titles;
}

QHash<int, QString> &activityOverrides()
{
    static QHash<int, QString> titles;
    return titles;
}

} // namespace

// Only the first name: line after a header counts. With "@scenario 3" and then "name: Foo",
// scenario 3 gets Foo, and a later record for 3 replaces it. The error pointer must not be null,
// as a failed open writes through it.
bool loadTitles(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    static const QRegularExpression record(QStringLiteral("^@(scenario|activity)\\s+(\\d+)\\s*$"));
    QHash<int, QString> *target = nullptr;
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('@'))) {
            const QRegularExpressionMatch match = record.match(line);
            target = nullptr;
            if (match.hasMatch()) {
                target = match.captured(1) == QLatin1String("scenario") ? &scenarioOverrides()
                                                                        : &activityOverrides();
                number = match.captured(2).toInt();
            }
        } else if (target && line.startsWith(QStringLiteral("name:"))) {
            const QString name = line.mid(5).trimmed();
            // An empty name leaves the earlier title in force but still ends the record.
            if (!name.isEmpty())
                target->insert(number, name);
            target = nullptr;
        } else if (line == QLatin1String("---")) {
            target = nullptr;
        }
    }
    return true;
}

// A number found in neither place gives a null string.
QString scenarioTitle(int number)
{
    if (const auto found = scenarioOverrides().constFind(number); found != scenarioOverrides().constEnd())
        return *found;
    for (const Scenario &scenario : scenarios())
        if (scenario.number == number)
            return scenario.title;
    return {};
}

QString activityTitle(int id)
{
    return activityOverrides().value(id, activities().value(id));
}

} // namespace texts
