/*
 * Gives each authoring test a fresh content folder and database, published through the Module1
 * globals that the windows under test read, and takes it all down again afterwards. The
 * constructor sets up that shared state. A test then opens windows through the main window,
 * presses toolbar actions by key, and reads back lists, shown messages and file paths. Because the
 * globals outlive the fixture object, the destructor has to clear them before the next test
 * starts.
 */
#include "tests/authoring/support/editor_test_support.h"

#include "authoring/glossary/source_windows.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QToolBar>

namespace editortest {

void processEvents()
{
    // Qt's processEvents does not by itself deliver every deleteLater request, so these are sent
    // explicitly. The second pass catches deletions requested while the ordinary events ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

EditorTest::EditorTest(bool userDatabase)
{
    folder = testenv::freshDir(QStringLiteral("content"));
    for (const QString &sub : ContentFolder::kCreationOrder)
        QDir(folder).mkpath(sub);
    path = contenttest::createContentDatabase(folder, QStringLiteral("ormelina1.sqlite"));
    platform::DbError error;
    Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
    EXPECT_TRUE(Module1::ContentDatabase) << error.description.toStdString();
    Module1::DatabaseFolder = folder;
    Module1::DatabaseFileName = QStringLiteral("ormelina1.sqlite");
    Module1::IsUserDatabase = userDatabase;
    rows = std::make_unique<contenttest::ContentRows>(*Module1::ContentDatabase);
    registerSourceWindows();
}

EditorTest::~EditorTest()
{
    // The main window is left out here and goes with the shared forms below, after the other
    // windows have been unloaded.
    for (platform::Form *form : platform::Form::loadedForms()) {
        if (form->objectName() != QLatin1String("OrmeliMain"))
            form->unload(platform::UnloadMode::Code);
    }
    platform::Form::destroySharedForms();
    OrmeliMain::clearChildWindows();
    for (auto kind :
        { authoring::SourceKind::Text, authoring::SourceKind::Picture, authoring::SourceKind::Map })
        authoring::setSourceEditor(kind, nullptr);
    // The row helper was built on the database object held by Module1, so it goes before the
    // reset.
    rows.reset();
    Module1::reset();
    processEvents();
}

OrmeliMain &EditorTest::main()
{
    auto &window = platform::Form::shared<OrmeliMain>();
    if (!window.isVisible())
        window.show();
    return window;
}

platform::Form &EditorTest::open(const QString &name)
{
    platform::Form *window = main().childWindow(name);
    EXPECT_TRUE(window) << qPrintable(name);
    Module1::CenterForm(*window);
    return *window;
}

// Takes the first action whose object name equals the key, across all toolbars of the window. With
// no match it records a test failure and returns null, which callers must check.
QAction *EditorTest::button(QWidget &window, const QString &key)
{
    for (QToolBar *toolbar : window.findChildren<QToolBar *>()) {
        for (QAction *action : toolbar->actions()) {
            if (action->objectName() == key)
                return action;
        }
    }
    ADD_FAILURE() << "no button " << qPrintable(key);
    return nullptr;
}

bool EditorTest::isEnabled(QWidget &window, const QString &key)
{
    QAction *action = button(window, key);
    return action && action->isEnabled();
}

void EditorTest::press(QWidget &window, const QString &key)
{
    QAction *action = button(window, key);
    ASSERT_TRUE(action);
    // Triggering a disabled action does nothing in Qt, so without this check a press could pass
    // unnoticed. A failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_TRUE(action->isEnabled()) << qPrintable(key) << " is disabled";
    action->trigger();
}

QStringList EditorTest::texts(const QListWidget &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

QList<int> EditorTest::ids(const QListWidget &list)
{
    QList<int> result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->data(Qt::UserRole).toInt();
    return result;
}

QStringList EditorTest::messageTexts() const
{
    QStringList result;
    for (const platform::Message &message : platform::MessageService::shown())
        result << message.text;
    return result;
}

const platform::Message &EditorTest::lastMessage() const
{
    // Static, so that the reference returned when no message was shown stays valid.
    static const platform::Message none;
    const auto &shown = platform::MessageService::shown();
    return shown.empty() ? none : shown.back();
}

QString EditorTest::fileIn(const QString &subFolder, const QString &name) const
{
    return folder + QLatin1Char('/') + subFolder + QLatin1Char('/') + name;
}

void EditorTest::failSourceCommits(bool failing)
{
    if (!failing) {
        rows->exec(QStringLiteral("DROP TRIGGER FailsAtCommit"));
        return;
    }
    // The foreign key is deferred: with enforcement on, inserting -1, which matches no resource,
    // passes during the update and fails only at COMMIT. Switching off drops just the trigger, so
    // the table may already exist next time. Calls must alternate, since creating the trigger
    // twice is an error.
    rows->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Dangling (ResourceID INTEGER REFERENCES Resources "
                              "(ResourceID) DEFERRABLE INITIALLY DEFERRED)"));
    rows->exec(QStringLiteral("CREATE TRIGGER FailsAtCommit AFTER UPDATE ON Resources "
                              "BEGIN INSERT INTO Dangling VALUES (-1); END"));
}

} // namespace editortest
