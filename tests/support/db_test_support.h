#pragma once

#include "platform/database/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace dbtest {

// A small database with the rules the layer must report: a parent table with an autonumber key and a
// checked name, a child table that refers to it without cascades, and a link table with a two-field
// key.
QString makeSmallDatabase(const QString &folder, const QString &fileName = QStringLiteral("small.sqlite"));

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// The names in a folder, hidden ones included, sorted.
QStringList folderEntries(const QString &folder);

// The first column of the first row of a query, or an invalid QVariant when it fails.
QVariant scalar(platform::Database &database, const QString &sql, const QVariantList &parameters = {});

// Whether this process can write into a folder that has no write permission (it runs as root).
bool permissionsAreIgnored(const QString &folder);

} // namespace dbtest
