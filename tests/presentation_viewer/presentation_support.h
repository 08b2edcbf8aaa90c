#pragma once

#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/presentation_windows.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/shell/viewer_context.h"
#include "viewer/shell/viewer_contract.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace presentation {
class MDIForm1;
class frmNewFirst;
} // namespace presentation

// What the presentation viewer's tests share: a content folder laid out as the authoring program
// makes it (Actions, Piges, Photos, Pictures, Sounds, Videos) holding a database made by our own
// creation routine, opened as the viewer opens it; the toolbar library registered in a registry of
// the test's own; the presentation viewer's windows installed; and the outside world scripted.
namespace prtest {

// A drawing board in small: it records the map it is given and how.
class FakeBoard : public ResourceViewer
{
    Q_OBJECT
public:
    FakeBoard()
    {
        setObjectName(QStringLiteral("FakeBoard"));
        resize(300, 200);
    }
    bool takeMapPicture(const QImage &picture) override
    {
        load();
        map = picture;
        asOriginal = true;
        return true;
    }
    bool showMapPicture(const QImage &picture) override
    {
        load();
        map = picture;
        asOriginal = false;
        return true;
    }
    QImage map;
    bool asOriginal = false;
    bool refuseClose = false;

protected:
    bool onQueryUnload(platform::UnloadMode) override { return refuseClose; }
};

// A tool window in small (notebook, glossary, drawing board): it keeps its menu tick as the
// presentation viewer's tool windows do, and may keep itself open.
class FakeTool : public platform::Form
{
    Q_OBJECT
public:
    FakeTool(const QString &name, const QString &tickEntry)
        : m_tickEntry(tickEntry)
    {
        setObjectName(name);
        resize(240, 120);
    }
    bool refuseClose = false;
    int loads = 0;

protected:
    void onLoad() override
    {
        ++loads;
        if (!m_tickEntry.isEmpty())
            ViewerContext::current().setMenuTick(m_tickEntry, true);
    }
    bool onQueryUnload(platform::UnloadMode) override { return refuseClose; }
    void onUnload() override
    {
        if (!m_tickEntry.isEmpty())
            ViewerContext::current().setMenuTick(m_tickEntry, false);
    }

private:
    QString m_tickEntry;
};

// A resource row as a test writes it; a null QVariant stores Null.
struct Resource
{
    int type = 2;
    QVariant caption = {};
    QVariant book = {};
    QVariant picturePath = {};
    QVariant textPath = {};
    QVariant lezanda = {};
};

class PresentationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &parameters = {});
    void addTheme(int id, const QVariant &name);
    void addScenario(int id, const QVariant &theme, const QVariant &name);
    void addActivity(
        int id, const QVariant &name, const QList<int> &scenarios = {}, const QVariant &actionsDocument = {});
    int addResource(const Resource &row);
    void link(int activity, int resource, const QVariant &aa = {});
    // `count` written resources, each with its text file, linked to the activity.
    QList<int> addTexts(int activity, int count);

    // A one-colour picture in a sub-folder of the content folder; returns its path.
    QString writePicture(const QString &subFolder, const QString &fileName, const QSize &size,
        const QColor &colour = Qt::darkYellow);
    QString writeFile(const QString &subFolder, const QString &fileName, const QByteArray &bytes);

    // Opens the activity window as the first window's Go does.
    presentation::MDIForm1 &openActivity(int scenario, int activity);
    // Installs fake tool windows for the four keys; the glossary, notebook and board keep their
    // ticks.
    void registerFakeTools();
    FakeTool *tool(const QString &key) const;
    FakeBoard *lastBoard() const { return boards.empty() ? nullptr : boards.back().data(); }

    std::vector<platform::Message> messages() const { return platform::MessageService::shown(); }
    QStringList messageTexts() const;

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder recorder;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedLaunchRecorder launches;
    QString contentFolder;
    QString databasePath;
    QString registryPath;
    std::vector<QPointer<FakeBoard>> boards;
    std::vector<CHotWord> glossaryOpened;

private:
    QByteArray m_savedRegistry;
    std::unique_ptr<ScopedViewerContext> m_context;
    std::vector<std::unique_ptr<ScopedViewerCreator>> m_creators;
    std::unique_ptr<ScopedGlossaryOpener> m_glossary;
    CommentTipStyle m_savedTipStyle;
    std::map<QString, std::unique_ptr<FakeTool>> m_tools;
};

} // namespace prtest
