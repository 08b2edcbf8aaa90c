/*
 * Gives database tests a small file to work on and plain ways to look at the result. The tables
 * are made inside the callback of the platform's own file creation, and the helpers after it read,
 * write and list files directly, without going through the database layer. Trouble is reported to
 * the running test by gtest checks, except in reading a file, where it gives empty bytes.
 */
#include "tests/support/db_test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace dbtest {

QString makeSmallDatabase(const QString &folder, const QString &fileName)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    const auto error = platform::Database::createFile(path, [](platform::Database &db) {
        for (const char *sql : {
                 "CREATE TABLE Parent (ParentID INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "Name TEXT NOT NULL CONSTRAINT Parent_Name_NotEmpty CHECK (length(Name) > 0) "
                 "CONSTRAINT Parent_Name_MaxLength CHECK (length(Name) <= 255))",
                 "CREATE TABLE Child (ChildID INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "ParentID INTEGER NOT NULL CONSTRAINT ParentChild REFERENCES Parent (ParentID), Note TEXT)",
                 "CREATE TABLE Link (A INTEGER NOT NULL, B INTEGER NOT NULL, Extra TEXT, "
                 "CONSTRAINT PrimaryKey PRIMARY KEY (A, B))",
             }) {
            // The first refused statement ends the callback, and its error goes back to createFile
            // as the callback's result.
            if (auto failure = db.execute(QString::fromUtf8(sql)))
                return failure;
        }
        return std::optional<platform::DbError>();
    });
    EXPECT_FALSE(error) << (error ? error->description.toStdString() : std::string());
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this function; the caller runs on unless it looks for the
    // failure itself.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QVariant scalar(platform::Database &database, const QString &sql, const QVariantList &parameters)
{
    platform::DbError error;
    auto records = database.openRecordset(sql, parameters, platform::RecordsetType::Snapshot, &error);
    if (!records) {
        ADD_FAILURE() << sql.toStdString() << ": " << error.description.toStdString();
        return QVariant();
    }
    // A query that finds no row gives the same invalid value as a refused one, but does not fail
    // the test.
    if (records->eof())
        return QVariant();
    return records->value(records->fieldNames().front());
}

bool permissionsAreIgnored(const QString &folder)
{
    // The answer means something only when the folder has already lost its write permission. The
    // probe is removed again so that it does not turn up in a later listing.
    QFile probe(folder + QStringLiteral("/.probe"));
    const bool written = probe.open(QIODevice::WriteOnly);
    if (written) {
        probe.close();
        probe.remove();
    }
    return written;
}

} // namespace dbtest
