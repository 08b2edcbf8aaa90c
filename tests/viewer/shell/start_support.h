#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the start-up tests share: a program folder laid out like the build's, with a sealed content
// database in its Ormelina folder, and the password setting that opens it.
namespace starttest {

inline const QByteArray kPassword = QByteArrayLiteral("K7Q2M9");

// The bytes of a small content database (our own schema, with one theme) sealed under kPassword;
// made once per process.
const QByteArray &sealedDatabase();
// The same database sealed under another password.
const QByteArray &sealedUnderOtherPassword();

// A fresh program folder holding Ormelina/ormelina.sqlite (sealed under kPassword) and
// Ormelina/Sounds; it becomes the viewer's program folder.
QString makeProgramFolder(const QString &hint);
// Writes the bytes to the file, replacing it.
void writeFile(const QString &path, const QByteArray &bytes);
// Every entry under the folder, relative, sorted.
QStringList listTree(const QString &folder);

} // namespace starttest
