/*
 * Builds a small world around each workspace test and takes it down again. SetUp() makes a program
 * folder, a registry with the toolbar library in it and a content database, which it opens in
 * modGlobal, where the insert helpers find it. A test adds its rows first and then calls
 * openWorkspace(), since the window reads them as it loads. TearDown() removes the shared windows
 * before the state around them.
 */
#include "tests/viewer/shell/workspace_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "tests/support/test_env.h"
#include "toolbar_control/host/server_library.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QDir>

namespace wstest {

namespace {

// One library object serves the whole test process, made on first use; each SetUp() calls load()
// and registerServer() on it again.
component::ServerLibrary &toolbarLibrary()
{
    static component::ServerLibrary library { QStringLiteral(PELINDRA_LIBRARY_PATH) };
    return library;
}

} // namespace

void WorkspaceTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/Pictures"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/Sounds"));
    modGlobal::setProgramFolder(programFolder);

    // Saved before it is overwritten, so TearDown() can put it back. The new path has to be in
    // place before registerServer(), so that the registration lands in the test's own registry.
    m_savedRegistry = qgetenv("ORMELINA_REGISTRY");
    registryPath = testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/registry");
    qputenv("ORMELINA_REGISTRY", registryPath.toUtf8());
    ASSERT_EQ(toolbarLibrary().load(), component::kOk) << qPrintable(toolbarLibrary().errorString());
    ASSERT_EQ(toolbarLibrary().registerServer(), component::kOk);

    const QString database = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
    ASSERT_TRUE(CreateContentDatabase(database));
    platform::DbError error;
    modGlobal::ContentDatabase = platform::Database::open(database, platform::OpenMode::Exclusive, &error);
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
    // addResource() writes 1 as the place and as the chronological id of each resource, and these
    // two rows are what it refers to.
    exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
    exec(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
    for (int kind = 1; kind <= 5; ++kind)
        exec(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (?, ?)"),
            { kind, QStringLiteral("kind %1").arg(kind) });
    platform::MessageService::clearShown();
}

void WorkspaceTest::TearDown()
{
    // Windows go first, while the database, the registered functions and the program folder are
    // still in place.
    platform::Form::destroySharedForms();
    MDIForm1::clearProviders();
    m_creators.clear();
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
    qputenv("ORMELINA_REGISTRY", m_savedRegistry);
}

void WorkspaceTest::exec(const QString &sql, const QVariantList &parameters)
{
    // ASSERT leaves exec() alone, not its caller: after a failed statement the test is marked as
    // failed and goes on with the caller's next line.
    const auto error = modGlobal::ContentDatabase->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

void WorkspaceTest::addTheme(int id, const QVariant &name)
{
    exec(QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (?, ?)"), { id, name });
}

void WorkspaceTest::addScenario(int id, const QVariant &theme, const QVariant &name)
{
    exec(QStringLiteral("INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (?, ?, ?)"),
        { id, theme, name });
}

void WorkspaceTest::addActivity(int id, const QVariant &name, const QList<int> &scenarios)
{
    exec(QStringLiteral("INSERT INTO Activities (ActivityID, Activity) VALUES (?, ?)"), { id, name });
    for (int scenario : scenarios)
        exec(QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
            { scenario, id });
}

int WorkspaceTest::addResource(const ResourceRow &row)
{
    exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind, Caption, Book, "
                        "PicturePath) VALUES (?, 1, 1, ?, ?, ?, ?)"),
        { row.type, row.kind, row.caption, row.book, row.picturePath });
    // The new id is read back as the highest one, which holds as long as ids grow with each
    // insert. Without a recordset the result is 0.
    auto last = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT max(ResourceID) AS Id FROM Resources"), {}, platform::RecordsetType::Snapshot);
    return last ? last->value(QStringLiteral("Id")).toInt() : 0;
}

void WorkspaceTest::link(int activity, int resource, const QVariant &aa)
{
    exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
        { activity, resource, aa });
}

QList<int> WorkspaceTest::addResources(int activity, int count)
{
    QList<int> ids;
    for (int i = 1; i <= count; ++i) {
        const int id
            = addResource({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Βιβλίο %1").arg(i) });
        link(activity, id, i);
        ids << id;
    }
    return ids;
}

MDIForm1 &WorkspaceTest::openWorkspace(int scenario, int activity)
{
    MDIForm1 &workspace = MDIForm1::instance();
    // The scenario must be set before the activity: setting the activity loads the window, and the
    // background is taken from the scenario at that moment.
    workspace.setSelectedScenario(scenario);
    workspace.setSelectedActivity(activity);
    workspace.show();
    return workspace;
}

void WorkspaceTest::writePicture(const QString &fileName, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    ASSERT_TRUE(image.save(programFolder + QStringLiteral("/Ormelina/Pictures/") + fileName, "PNG"));
}

void WorkspaceTest::registerFakeViewers()
{
    for (int type : { kPictorialResource, kWrittenResource, kMapResource, kMixedResource }) {
        m_creators.push_back(std::make_unique<ScopedViewerCreator>(type, [this, type] {
            auto viewer = std::make_unique<FakeViewer>(type);
            // Ownership goes to the caller with the returned pointer, so the list keeps a QPointer
            // and does not hold the viewer alive.
            viewers.push_back(viewer.get());
            return viewer;
        }));
    }
}

ScopedEmptyRegistry::ScopedEmptyRegistry()
    : m_saved(qgetenv("ORMELINA_REGISTRY"))
{
    // The path lies in a fresh folder where nothing has been registered, so a lookup finds no
    // toolbar library. m_saved is filled before this line overwrites the variable.
    qputenv("ORMELINA_REGISTRY",
        (testenv::freshDir(QStringLiteral("empty-registry")) + QStringLiteral("/registry")).toUtf8());
}

ScopedEmptyRegistry::~ScopedEmptyRegistry()
{
    qputenv("ORMELINA_REGISTRY", m_saved);
}

} // namespace wstest
