/*
 * Builds the sealed content database and the folders the start-up tests work on. A plain database
 * is created, given one theme row and sealed into a second file, whose bytes are kept in a
 * function-local static; later calls hand out the same bytes, even empty ones after a failure. The
 * program folder gets a copy of them on disk and then becomes the viewer's, which it stays until a
 * test sets another.
 */
#include "tests/viewer/shell/start_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mod_global.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace starttest {

namespace {

QByteArray sealWith(const QByteArray &password)
{
    const QString folder = testenv::freshDir(QStringLiteral("sealing"));
    const QString plain = folder + QStringLiteral("/plain.sqlite");
    const QString sealed = folder + QStringLiteral("/sealed.sqlite");
    {
        // The recorder does not nest: a test's own recorder must stay on.
        std::optional<platform::ScopedMessageRecorder> recorder;
        if (!platform::MessageService::isRecording())
            recorder.emplace();
        if (!CreateContentDatabase(plain)) {
            ADD_FAILURE() << "the content database was not created";
            return {};
        }
    }
    {
        // The block lets go of the exclusive connection before seal() turns to the same file.
        auto db = platform::Database::open(plain, platform::OpenMode::Exclusive);
        // execute() gives back an error if there is one, so a true result here means the row was
        // not written.
        if (!db
            || db->execute(QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (1, ?)"),
                { QStringLiteral("Κόρινθος") })) {
            ADD_FAILURE() << "the theme row was not written";
            return {};
        }
    }
    if (const auto error = platform::SealedDatabase::seal(plain, sealed, password)) {
        ADD_FAILURE() << error->description.toStdString();
        return {};
    }
    QFile file(sealed);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

const QByteArray &sealedDatabase()
{
    static const QByteArray bytes = sealWith(kPassword);
    return bytes;
}

const QByteArray &sealedUnderOtherPassword()
{
    static const QByteArray bytes = sealWith(QByteArrayLiteral("OTHER1"));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
    // itself.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QString makeProgramFolder(const QString &hint)
{
    const QString folder = testenv::freshDir(hint);
    QDir(folder).mkpath(QStringLiteral("Ormelina/Sounds"));
    writeFile(folder + QStringLiteral("/Ormelina/ormelina.sqlite"), sealedDatabase());
    modGlobal::setProgramFolder(folder);
    return folder;
}

QStringList listTree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, and callers compare whole lists.
    entries.sort();
    return entries;
}

} // namespace starttest
