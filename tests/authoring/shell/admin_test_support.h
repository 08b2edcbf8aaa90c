#pragma once

#include "authoring/shell/catalogue_commands.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class frmSelectDatabase;
class OrmeliMain;

// Readable failures for Qt's strings (found by argument-dependent lookup).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

// What the authoring program's tests share: an authoring folder and a registry of each test's own,
// the built-in database installed and catalogued as the set-up step does it, a program folder, the
// intro's clock, and every outside service scripted (messages, dialogs, starts, the program's end).
namespace admintest {

// A window that stands for an editor that later parts build: it records how often it loaded.
class FakeEditor : public platform::Form
{
    Q_OBJECT
public:
    explicit FakeEditor(const QString &name, QSize size = QSize(300, 200))
    {
        setObjectName(name);
        resize(size);
    }
    int loads = 0;
    int unloads = 0;
    std::function<void()> whenUnloading;

protected:
    void onLoad() override { ++loads; }
    void onUnload() override
    {
        ++unloads;
        if (whenUnloading)
            whenUnloading();
    }
};

class AdminTest : public ::testing::Test
{
protected:
    AdminTest();
    ~AdminTest() override;

    // The authoring folder of this test ($ORMELINA_DATA_DIR).
    QString authoringFolder() const { return m_authoring; }
    // The built-in database, "ormelina/ormelina.sqlite" there, catalogued as "Αρχαϊκή Βάση".
    QString builtInPath() const;
    // A content database in a folder of the authoring folder (made by our creation routine),
    // catalogued under the description; returns its path.
    QString addDatabase(const QString &description, const QString &folderName,
        const QString &fileName = QStringLiteral("ormelina1.sqlite"));
    // The catalogue's values, in order, as "description=path".
    QStringList catalogue() const;
    // Points the registry at a file that is not a registry store: every read and write then fails.
    void breakRegistry();

    // The start window, loaded and shown, its intro played to the end.
    frmSelectDatabase &startWindow();
    // Plays the intro: fires the timer until the band has come down, then one second later.
    void finishIntro(frmSelectDatabase &window);
    // Selects the list item of that description; false when there is none.
    bool select(const QString &description);
    // Opens the entry of that description for authoring, through the start window's menu.
    OrmeliMain &openDatabase(const QString &description);
    QAction *action(QWidget &window, const char *name);
    void trigger(QWidget &window, const char *name);
    QStringList listTexts() const;
    QString selectedText() const;

    // The messages shown since the last clearMessages(), as their texts.
    QStringList messageTexts() const;
    void clearMessages() { platform::MessageService::clearShown(); }

    double clockSeconds = 0;
    QString programFolder;
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedDialogRecorder dialogs;
    platform::ScopedLaunchRecorder launches;
    platform::ScopedEndProgramInterceptor ends;

private:
    QString m_authoring;
    std::unique_ptr<testenv::ScopedEnv> m_dataDir;
    std::unique_ptr<testenv::ScopedEnv> m_registry;
    std::unique_ptr<testenv::ScopedEnv> m_brokenRegistry;
};

// The events that were posted, deferred deletions included.
void processEvents();

} // namespace admintest
