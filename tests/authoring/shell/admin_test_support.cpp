/*
 * Gives each test of the authoring program an environment of its own and drives the start window
 * without a user or real time. The constructor points the data folder and the registry at fresh
 * folders before it creates and catalogues the built-in database; the destructor takes down the
 * shared forms and module state, which would otherwise reach the next test. The helpers share one
 * start window, loaded on first use, so what a test changes in the registry before that moment is
 * seen when the list loads.
 */
#include "tests/authoring/shell/admin_test_support.h"

#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "content_db/reg_access.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>

namespace admintest {

// Outside a running event loop `processEvents()` leaves deferred deletions queued. They are sent
// once before it and again after it, for the objects that the handled events released.
void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AdminTest::AdminTest()
{
    m_authoring = testenv::freshDir(QStringLiteral("authoring"));
    m_dataDir = std::make_unique<testenv::ScopedEnv>("ORMELINA_DATA_DIR", m_authoring.toUtf8());
    m_registry = std::make_unique<testenv::ScopedEnv>("ORMELINA_REGISTRY",
        (testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/registry")).toUtf8());
    programFolder = testenv::freshDir(QStringLiteral("program"));
    Module1::setProgramFolder(programFolder);
    // The clock captures `this`, so the destructor has to take it back before the fixture is gone.
    frmSelectDatabase::setClock([this] { return clockSeconds; });

    QDir(m_authoring).mkpath(QStringLiteral("ormelina"));
    contenttest::createContentDatabase(
        m_authoring + QStringLiteral("/ormelina"), QStringLiteral("ormelina.sqlite"));
    // A fatal assertion cannot be used in a constructor, so a failure here is recorded and the
    // test goes on.
    EXPECT_TRUE(RegAccess().WriteDB(RegAccess::kBuiltInDescription, builtInPath()));
}

AdminTest::~AdminTest()
{
    // The forms go first, while the folders, the registry and the clock they may use are still in
    // place; the environment members are destroyed only after this body.
    platform::Form::destroySharedForms();
    OrmeliMain::clearChildWindows();
    Module1::reset();
    Module1::setProgramFolder(QString());
    frmSelectDatabase::setClock(nullptr);
    processEvents();
}

QString AdminTest::builtInPath() const
{
    return m_authoring + QStringLiteral("/ormelina/ormelina.sqlite");
}

QString AdminTest::addDatabase(const QString &description, const QString &folderName, const QString &fileName)
{
    const QString folder = m_authoring + QLatin1Char('/') + folderName;
    QDir().mkpath(folder);
    const QString path = contenttest::createContentDatabase(folder, fileName);
    EXPECT_TRUE(RegAccess().WriteDB(description, path));
    return path;
}

QStringList AdminTest::catalogue() const
{
    OrderedDictionary dictionary;
    RegAccess().ReadDBs(dictionary);
    QStringList values;
    for (const QString &key : dictionary.keys())
        values << key + QLatin1Char('=') + dictionary.item(key);
    return values;
}

void AdminTest::breakRegistry()
{
    const QString path = testenv::freshDir(QStringLiteral("broken")) + QStringLiteral("/registry");
    dbtest::writeFile(path, QByteArrayLiteral("this is not a registry store\n\x01\x02"));
    // `m_registry` is kept and merely covered. Members are destroyed in reverse, so this later
    // override ends before the one beneath it.
    m_brokenRegistry = std::make_unique<testenv::ScopedEnv>("ORMELINA_REGISTRY", path.toUtf8());
}

frmSelectDatabase &AdminTest::startWindow()
{
    auto &window = platform::Form::shared<frmSelectDatabase>();
    // The intro plays only on the load; later calls return the same window as it stands.
    if (!window.isLoaded()) {
        window.show();
        finishIntro(window);
    }
    return window;
}

void AdminTest::finishIntro(frmSelectDatabase &window)
{
    // The timer's signal is raised directly, so no time passes. The limit of 1000 keeps a band
    // that never arrives from hanging the test.
    for (int i = 0; i < 1000 && !window.slide().finished(); ++i)
        QMetaObject::invokeMethod(window.Timer1(), "timeout", Qt::DirectConnection);
    clockSeconds += 1.0;
    QMetaObject::invokeMethod(window.Timer1(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(window.Timer1()->isActive());
}

bool AdminTest::select(const QString &description)
{
    QTreeWidget *list = startWindow().List2();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == description) {
            // Qt keeps the current item and the selection apart, so both are set.
            list->clearSelection();
            list->setCurrentItem(list->topLevelItem(i));
            list->topLevelItem(i)->setSelected(true);
            return true;
        }
    }
    return false;
}

OrmeliMain &AdminTest::openDatabase(const QString &description)
{
    EXPECT_TRUE(select(description)) << qPrintable(description);
    trigger(startWindow(), "mnuAdministrateDB");
    return platform::Form::shared<OrmeliMain>();
}

QAction *AdminTest::action(QWidget &window, const char *name)
{
    auto *found = window.findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

void AdminTest::trigger(QWidget &window, const char *name)
{
    // A disabled action ignores `trigger()`, so a command that does nothing may simply be
    // disabled.
    if (QAction *found = action(window, name))
        found->trigger();
}

QStringList AdminTest::listTexts() const
{
    QStringList texts;
    QTreeWidget *list = platform::Form::shared<frmSelectDatabase>().List2();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

QString AdminTest::selectedText() const
{
    const auto entry = platform::Form::shared<frmSelectDatabase>().selectedEntry();
    return entry ? entry->description : QString();
}

QStringList AdminTest::messageTexts() const
{
    QStringList texts;
    for (const platform::Message &message : platform::MessageService::shown())
        texts << message.text;
    return texts;
}

} // namespace admintest
