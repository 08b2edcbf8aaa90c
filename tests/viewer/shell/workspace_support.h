#pragma once

#include "platform/media/media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/viewer_contract.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class MDIForm1;

// What the workspace, resource button and navigation tests share: a program folder of their own,
// a small content database built by our own creation routine and filled by each test, the toolbar
// library registered in a registry of the test's own, and the outside world scripted.
namespace wstest {

// A viewer of the resource-presentation windows in small: it records what its opener gives it.
class FakeViewer : public ResourceViewer
{
    Q_OBJECT
public:
    explicit FakeViewer(int type)
        : type(type)
    {
        setObjectName(QStringLiteral("FakeViewer%1").arg(type));
        resize(200, 150);
        connect(this, &ResourceViewer::OnUnload, this, [this] { events << QStringLiteral("OnUnload"); });
    }

    bool takeMapPicture(const QImage &picture) override
    {
        if (type != kMapResource)
            return false;
        load();
        mapPicture = picture;
        ++mapPictures;
        return true;
    }

    int type;
    int loads = 0;
    int mapPictures = 0;
    QImage mapPicture;
    bool refuseClose = false;
    // Events in order: "load", "unload", "OnUnload".
    QStringList events;

protected:
    void onLoad() override
    {
        ++loads;
        events << QStringLiteral("load");
    }
    bool onQueryUnload(platform::UnloadMode) override { return refuseClose; }
    void onUnload() override { events << QStringLiteral("unload"); }
};

// A worksheet or tool window in small.
class FakeWindow : public platform::Form
{
    Q_OBJECT
public:
    explicit FakeWindow(const QString &name)
    {
        setObjectName(name);
        resize(300, 100);
    }
    bool refuseClose = false;
    int loads = 0;

protected:
    void onLoad() override { ++loads; }
    bool onQueryUnload(platform::UnloadMode) override { return refuseClose; }
};

// A resource row as a test writes it; a null QVariant stores Null.
struct ResourceRow
{
    ResourceRow(int type = kWrittenResource, QVariant kind = {}, QVariant caption = {}, QVariant book = {},
        QVariant picturePath = {})
        : type(type)
        , kind(std::move(kind))
        , caption(std::move(caption))
        , book(std::move(book))
        , picturePath(std::move(picturePath))
    {
    }

    int type;
    QVariant kind;
    QVariant caption;
    QVariant book;
    QVariant picturePath;
};

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of the content database.
    void exec(const QString &sql, const QVariantList &parameters = {});
    void addTheme(int id, const QVariant &name);
    void addScenario(int id, const QVariant &theme, const QVariant &name);
    void addActivity(int id, const QVariant &name, const QList<int> &scenarios = {});
    int addResource(const ResourceRow &row);
    void link(int activity, int resource, const QVariant &aa);
    // `count` written resources linked to the activity in the order of their AA.
    QList<int> addResources(int activity, int count);

    // Opens the workspace as a theme menu does.
    MDIForm1 &openWorkspace(int scenario, int activity);
    // A picture file in the content folder's Pictures folder.
    void writePicture(const QString &fileName, const QSize &size = QSize(64, 48));

    // Registers fake viewers for the four resource types; `viewers` collects every one made (null
    // once deleted).
    void registerFakeViewers();
    std::vector<QPointer<FakeViewer>> viewers;

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedLaunchRecorder launches;
    platform::ScopedFakeMediaPlayers players;
    QString programFolder;
    QString registryPath;

private:
    QByteArray m_savedRegistry;
    std::vector<std::unique_ptr<ScopedViewerCreator>> m_creators;
};

// Uses another registry file, without the toolbar library, for the life of a scope.
class ScopedEmptyRegistry
{
public:
    ScopedEmptyRegistry();
    ~ScopedEmptyRegistry();

private:
    QByteArray m_saved;
};

} // namespace wstest
