/*
 * Gives each glossary and search test a small world of its own: a program folder, a registry and a
 * content database, all in fresh folders. SetUp builds them in that order and fills in the few
 * rows that others refer to; the tests then add rows and files through the helpers, which return
 * the new id or path. The database is shared through modGlobal, so the code under test reads what
 * the helpers wrote. TearDown takes everything down again, windows before the data they use.
 */
#include "tests/viewer/presentation/glossary_search_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "tests/support/test_env.h"
#include "toolbar_control/host/server_library.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/presentation/presentation_viewers.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace gstest {

namespace {

// Made on first use and kept until the process ends, so all tests share one library object
// although each SetUp asks it to load.
component::ServerLibrary &toolbarLibrary()
{
    static component::ServerLibrary library { QStringLiteral(PELINDRA_LIBRARY_PATH) };
    return library;
}

} // namespace

// Outside a running event loop processEvents leaves deferred deletions waiting, so they are sent
// explicitly. The second pass removes objects whose deletion was requested while the events were
// handled.
void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Characters above ASCII become RTF Unicode escapes with "?" for readers that do not know them:
// alpha, U+03B1, is written as 945. RTF takes signed 16-bit numbers, hence the cast, which turns
// U+FB01 into -1279. ASCII passes unchanged, so backslashes and braces keep their RTF meaning.
QString rtfParagraph(const QString &text)
{
    QString body;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            body += c;
        else
            body += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\froman\\fcharset161 Times New "
                          "Roman;}}\\f0\\fs20 ")
        + body + QStringLiteral("\\par}");
}

void GlossarySearchTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    for (const char *folder : { "Pictures", "Photos", "Sounds", "Videos", "RTFs" })
        QDir(programFolder).mkpath(QStringLiteral("Ormelina/") + QString::fromLatin1(folder));
    modGlobal::setProgramFolder(programFolder);

    m_savedRegistry = qgetenv("ORMELINA_REGISTRY");
    const QString registry = testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/registry");
    // Has to come before the library is loaded and registered, so that the registration finds the
    // new registry path. The old value was saved above for TearDown.
    qputenv("ORMELINA_REGISTRY", registry.toUtf8());
    ASSERT_EQ(toolbarLibrary().load(), component::kOk) << qPrintable(toolbarLibrary().errorString());
    ASSERT_EQ(toolbarLibrary().registerServer(), component::kOk);

    const QString database = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
    ASSERT_TRUE(CreateContentDatabase(database));
    platform::DbError error;
    modGlobal::ContentDatabase = platform::Database::open(database, platform::OpenMode::Exclusive, &error);
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
    exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
    exec(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
    // addResource stores kind 1 for some types, and openWorkspace selects activity 40 from the row
    // below.
    for (int kind = 1; kind <= 5; ++kind)
        exec(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (?, ?)"),
            { kind, QStringLiteral("kind %1").arg(kind) });
    exec(QStringLiteral("INSERT INTO Activities (ActivityID, Activity) VALUES (40, 'Δοκιμή')"));
    registerPresentationViewers();
    // Tests count messages from zero, so anything reported during the set-up is dropped.
    platform::MessageService::clearShown();
}

void GlossarySearchTest::TearDown()
{
    // The forms go first, while the database and the program folder are still there. The deferred
    // deletions are then carried out before modGlobal is reset.
    platform::Form::destroySharedForms();
    MDIForm1::clearProviders();
    HotWordActions::setGlossaryOpener(nullptr);
    ResourceViewer::setSearchRowRelease(nullptr);
    m_creators.clear();
    processEvents();
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
    qputenv("ORMELINA_REGISTRY", m_savedRegistry);
}

// ASSERT_FALSE returns from this function only, so after a failed statement the caller still goes
// on, with the test marked as failed.
void GlossarySearchTest::exec(const QString &sql, const QVariantList &parameters)
{
    const auto error = modGlobal::ContentDatabase->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

// Finds the row just inserted by its highest key, so it must be called straight after the insert.
// Table and column names cannot be bound as parameters and are put into the text. A failed query
// gives 0.
int GlossarySearchTest::lastId(const QString &table, const QString &key)
{
    auto last = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT max(%1) AS Id FROM %2").arg(key, table), {},
        platform::RecordsetType::Snapshot);
    return last ? last->value(QStringLiteral("Id")).toInt() : 0;
}

int GlossarySearchTest::addResource(const Resource &row)
{
    // Only types 1 and 6 get a kind; for the others the column stays null.
    exec(QStringLiteral(
             "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind, Book, Caption, Author, "
             "Museum, PicturePath) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { row.type, row.place, row.time, (row.type == 1 || row.type == 6) ? QVariant(1) : QVariant(),
            row.book, row.caption, row.author, row.museum, row.picturePath });
    return lastId(QStringLiteral("Resources"), QStringLiteral("ResourceID"));
}

int GlossarySearchTest::addEntry(const Entry &entry)
{
    exec(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi, Picture, Sound, Video) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
        { entry.type, entry.term, entry.explanation, entry.picture, entry.sound, entry.video });
    return lastId(QStringLiteral("Euretirio"), QStringLiteral("EuretirioID"));
}

int GlossarySearchTest::addPlace(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Places (Place) VALUES (?)"), { name });
    return lastId(QStringLiteral("Places"), QStringLiteral("PlaceID"));
}

int GlossarySearchTest::addPeriod(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES (?)"), { name });
    return lastId(QStringLiteral("Chronologicals"), QStringLiteral("ChronologicalID"));
}

int GlossarySearchTest::addKeyword(const QString &name, const QList<int> &resources)
{
    exec(QStringLiteral("INSERT INTO Keywords (Keyword) VALUES (?)"), { name });
    const int id = lastId(QStringLiteral("Keywords"), QStringLiteral("KeywordID"));
    for (int resource : resources)
        exec(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
            { id, resource });
    return id;
}

QString GlossarySearchTest::writeContentFile(
    const QString &folder, const QString &name, const QByteArray &bytes)
{
    // The folder must be one of the five that SetUp makes. The file is closed when the function
    // returns, so the caller can read it at once.
    const QString path = programFolder + QStringLiteral("/Ormelina/") + folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString GlossarySearchTest::writePicture(const QString &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = programFolder + QStringLiteral("/Ormelina/") + folder + QLatin1Char('/') + name;
    // The format is given explicitly, so the file is a PNG whatever its name ends in.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

MDIForm1 &GlossarySearchTest::openWorkspace()
{
    MDIForm1 &workspace = MDIForm1::instance();
    workspace.setSelectedScenario(1);
    workspace.setSelectedActivity(40);
    workspace.show();
    return workspace;
}

void GlossarySearchTest::registerFakeViewers()
{
    for (int type : { kPictorialResource, kWrittenResource, kMapResource, kMixedResource }) {
        m_creators.push_back(std::make_unique<ScopedViewerCreator>(type, [this, type] {
            auto viewer = std::make_unique<FakeViewer>(type);
            // Keeps a plain pointer for the test to look at, while the viewer itself belongs to
            // whoever asked for it. The pointer must not be used after that owner has deleted the
            // viewer.
            viewers.push_back(viewer.get());
            return viewer;
        }));
    }
}

} // namespace gstest
