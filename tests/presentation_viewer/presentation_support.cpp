/*
 * Builds the world each presentation viewer test runs in and takes it down again. A registry and
 * an empty database are made once per process and copied into fresh folders for each test, so
 * tests share no rows or files. SetUp opens the copy as the viewer's global content database and
 * registers the windows that resources open in; the row helpers write through that same global,
 * and the file helpers write into the folders beside it. A test therefore writes its rows and
 * files after SetUp, and those its buttons depend on before it calls openActivity.
 */
#include "tests/presentation_viewer/presentation_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "presentation_viewer/frm_res_photo.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/support/test_env.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "toolbar_control/host/server_library.h"

#include <QDir>
#include <QFile>

namespace prtest {

namespace {

// One object for the whole process, made on first use. SetUp asks this same object for its error
// text, so the reason for a failed registration is still there to print.
component::ServerLibrary &toolbarLibrary()
{
    static component::ServerLibrary library { QStringLiteral(PELINDRA_LIBRARY_PATH) };
    return library;
}

// A registry with the toolbar library and an empty content database, made once for the process;
// each test starts from copies of them. Empty strings when they could not be made.
struct Templates
{
    QString registry;
    QString database;
};

// The work is done on the first call and its result kept, failure included: after a failure each
// later test stops at its first assertion instead of trying again.
const Templates &templates()
{
    static const Templates made = [] {
        const QString folder = testenv::freshDir(QStringLiteral("templates"));
        Templates files { folder + QStringLiteral("/registry"), folder + QStringLiteral("/content.sqlite") };
        const QByteArray saved = qgetenv("ORMELINA_REGISTRY");
        // The variable points at the template only while the library registers itself, so that the
        // entries land there. It is put back before the result is examined, so both ways out
        // restore it.
        qputenv("ORMELINA_REGISTRY", files.registry.toUtf8());
        const bool registered = toolbarLibrary().load() == component::kOk
            && toolbarLibrary().registerServer() == component::kOk;
        qputenv("ORMELINA_REGISTRY", saved);
        if (!registered || !CreateContentDatabase(files.database))
            return Templates();
        return files;
    }();
    return made;
}

} // namespace

void PresentationTest::SetUp()
{
    // An assertion that fails here ends SetUp at once, so the steps below can rely on the
    // templates.
    ASSERT_FALSE(templates().registry.isEmpty()) << qPrintable(toolbarLibrary().errorString());
    m_savedRegistry = qgetenv("ORMELINA_REGISTRY");
    // QFile::copy does not overwrite, so the target has to lie in a fresh folder.
    registryPath = testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/registry");
    ASSERT_TRUE(QFile::copy(templates().registry, registryPath));
    qputenv("ORMELINA_REGISTRY", registryPath.toUtf8());

    contentFolder = testenv::freshDir(QStringLiteral("content"));
    // The file helpers do not create folders; a sub-folder outside this list makes their write
    // fail.
    for (const char *folder : { "Actions", "Piges", "Photos", "Pictures", "Sounds", "Videos" })
        ASSERT_TRUE(QDir(contentFolder).mkdir(QString::fromLatin1(folder)));
    databasePath = contentFolder + QStringLiteral("/ormelina1.sqlite");
    ASSERT_TRUE(QFile::copy(templates().database, databasePath));

    using presentation::modGlobal;
    platform::DbError error;
    modGlobal::ContentDatabase = platform::Database::open(databasePath, platform::OpenMode::Shared, &error);
    // Has to hold before the first exec, which uses the database without checking it.
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
    // The rows each test writes need not reach the disk one by one.
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
    modGlobal::DatabasePath = databasePath;
    modGlobal::DatabaseFolder = contentFolder;
    modGlobal::DatabaseDescription = QStringLiteral("Η βάση της τάξης");
    // This place and the period below have the identifier 1 because addResource writes 1 for both
    // in each row.
    exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
    exec(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));

    m_context = std::make_unique<ScopedViewerContext>(&presentation::presentationContext());
    // Pictorial and mixed resources open in the same window class. The registrations last as long
    // as these objects, so they are kept until TearDown.
    m_creators.push_back(std::make_unique<ScopedViewerCreator>(
        kPictorialResource, [] { return std::make_unique<presentation::frmResPhoto>(); }));
    m_creators.push_back(std::make_unique<ScopedViewerCreator>(
        kMixedResource, [] { return std::make_unique<presentation::frmResPhoto>(); }));
    m_creators.push_back(std::make_unique<ScopedViewerCreator>(kWrittenResource,
        [] { return std::make_unique<frmTextResource>(presentation::textViewerPolicy()); }));
    m_creators.push_back(std::make_unique<ScopedViewerCreator>(kMapResource, [this] {
        auto board = std::make_unique<FakeBoard>();
        // The caller receives ownership of the board, so the test keeps a guarded pointer, which
        // turns null once the board is destroyed.
        boards.push_back(board.get());
        return board;
    }));
    // The tip style is global to the process; the old one is kept so that TearDown can put it
    // back.
    m_savedTipStyle = HotWordActions::commentTipStyle();
    HotWordActions::setCommentTipStyle(presentation::commentTipStyle());
    // Records the words asked for in place of opening a glossary.
    m_glossary = std::make_unique<ScopedGlossaryOpener>(
        [this](const CHotWord &word) { glossaryOpened.push_back(word); });
    // Messages are kept globally, so the list is emptied last and a test counts from zero.
    platform::MessageService::clearShown();
}

void PresentationTest::TearDown()
{
    // The tools first: the activity window owns some of them.
    presentation::MDIForm1::clearProviders();
    // The providers hold plain pointers to these tools, so they are cleared above before the tools
    // are destroyed.
    m_tools.clear();
    platform::Form::destroySharedForms();
    m_glossary.reset();
    HotWordActions::setCommentTipStyle(m_savedTipStyle);
    m_creators.clear();
    m_context.reset();
    // The windows are gone by now, so none of them is left working on globals that have been
    // reset.
    presentation::modGlobal::reset();
    presentation::modGlobal::setProgramFolder(QString());
    qputenv("ORMELINA_REGISTRY", m_savedRegistry);
}

// A failed assertion leaves this function and not its caller: the test is marked as failed but
// runs on.
void PresentationTest::exec(const QString &sql, const QVariantList &parameters)
{
    const auto error = presentation::modGlobal::ContentDatabase->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

void PresentationTest::addTheme(int id, const QVariant &name)
{
    exec(QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (?, ?)"), { id, name });
}

void PresentationTest::addScenario(int id, const QVariant &theme, const QVariant &name)
{
    exec(QStringLiteral("INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (?, ?, ?)"),
        { id, theme, name });
}

void PresentationTest::addActivity(
    int id, const QVariant &name, const QList<int> &scenarios, const QVariant &actionsDocument)
{
    exec(QStringLiteral("INSERT INTO Activities (ActivityID, Activity, ActionsDocument) VALUES (?, ?, ?)"),
        { id, name, actionsDocument });
    // With no scenarios given, the activity is stored without a link to any.
    for (int scenario : scenarios)
        exec(QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
            { scenario, id });
}

// The new row's identifier is read back as the highest one, which holds because rows are added one
// at a time by the test. The row belongs to no activity until link() is called; 0 means that the
// query could not be opened.
int PresentationTest::addResource(const Resource &row)
{
    exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Caption, Book, "
                        "PicturePath, TextPath, Lezanda) VALUES (?, 1, 1, ?, ?, ?, ?, ?)"),
        { row.type, row.caption, row.book, row.picturePath, row.textPath, row.lezanda });
    auto last = presentation::modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT max(ResourceID) AS Id FROM Resources"), {}, platform::RecordsetType::Snapshot);
    return last ? last->value(QStringLiteral("Id")).toInt() : 0;
}

void PresentationTest::link(int activity, int resource, const QVariant &aa)
{
    exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
        { activity, resource, aa });
}

// One counter supplies the file name, the book and the order number: a count of 2 gives R1.rtf and
// R2.rtf with orders 1 and 2. A second call writes the same file names again.
QList<int> PresentationTest::addTexts(int activity, int count)
{
    QList<int> ids;
    for (int i = 1; i <= count; ++i) {
        const QString file = QStringLiteral("R%1.rtf").arg(i);
        writeFile(QStringLiteral("Piges"), file, hwtest::rtfFromMarkup(QStringLiteral("Κείμενο %1").arg(i)));
        const int id = addResource({ kWrittenResource, {}, QStringLiteral("Βιβλίο %1").arg(i), {}, file });
        link(activity, id, i);
        ids << id;
    }
    return ids;
}

QString PresentationTest::writePicture(
    const QString &subFolder, const QString &fileName, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = contentFolder + QLatin1Char('/') + subFolder + QLatin1Char('/') + fileName;
    // The format is given outright, so the file is a PNG whatever its name ends in.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString PresentationTest::writeFile(
    const QString &subFolder, const QString &fileName, const QByteArray &bytes)
{
    const QString path = contentFolder + QLatin1Char('/') + subFolder + QLatin1Char('/') + fileName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes reach the disk when the file object closes at the end of the function. An existing
    // file is replaced.
    file.write(bytes);
    return path;
}

presentation::MDIForm1 &PresentationTest::openActivity(int scenario, int activity)
{
    // The scenario is set before the activity is selected and the window shown, so the window
    // opens with both known.
    presentation::modGlobal::CurrentScenario = scenario;
    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    window.setSelectedActivity(activity);
    window.show();
    return window;
}

// The last column is the menu entry a tool ticks while loaded; an empty one makes the fake leave
// the menu alone.
void PresentationTest::registerFakeTools()
{
    const struct
    {
        const char *key;
        const char *name;
        const char *tick;
    } tools[] = {
        { "Search", "frmIndex", "mnuCatalogue" },
        { "Notes", "frmNotes", "mnuStudNotes" },
        { "drawing", "frmDrawing", "mnuDraw" },
        { "SearchResources", "frmSearchResources", "" },
    };
    for (const auto &entry : tools) {
        const QString key = QString::fromLatin1(entry.key);
        m_tools[key]
            = std::make_unique<FakeTool>(QString::fromLatin1(entry.name), QString::fromLatin1(entry.tick));
        // The provider captures this plain pointer by value, while m_tools keeps ownership.
        FakeTool *window = m_tools[key].get();
        presentation::MDIForm1::setToolWindow(key, [window] { return window; });
    }
}

// Uses find because indexing the map would insert an empty entry; an unknown key gives null.
FakeTool *PresentationTest::tool(const QString &key) const
{
    const auto found = m_tools.find(key);
    return found == m_tools.end() ? nullptr : found->second.get();
}

QStringList PresentationTest::messageTexts() const
{
    QStringList texts;
    for (const platform::Message &message : platform::MessageService::shown())
        texts << message.text;
    return texts;
}

} // namespace prtest
