#pragma once

#include "platform/media/media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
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

// What the glossary and search tests share: a program folder with its content folder, a small
// content database made by our own creation routine and filled by each test, the workspace opened
// on an activity (its toolbar library registered in a registry of the test's own), and the message
// boxes, modal windows and media players scripted.
namespace gstest {

// A viewer window in small, as the search opens it: it records what it was given.
class FakeViewer : public ResourceViewer
{
    Q_OBJECT
public:
    explicit FakeViewer(int type)
        : type(type)
    {
        setObjectName(QStringLiteral("FakeViewer%1").arg(type));
        resize(200, 150);
    }

    bool takeMapPicture(const QImage &picture) override
    {
        if (type != kMapResource)
            return false;
        load();
        mapPicture = picture;
        return true;
    }

    int type;
    QImage mapPicture;
    bool refuseClose = false;

protected:
    bool onQueryUnload(platform::UnloadMode) override { return refuseClose; }
};

// A resource row as a test writes it; a null QVariant stores Null.
struct Resource
{
    int type = 2;
    QVariant book = {};
    QVariant caption = {};
    QVariant author = {};
    QVariant museum = {};
    int place = 1;
    int time = 1;
    QVariant picturePath = {};
};

// A glossary entry as a test writes it.
struct Entry
{
    int type = 3;
    QVariant term = {};
    QVariant explanation = {};
    QVariant picture = {};
    QVariant sound = {};
    QVariant video = {};
};

class GlossarySearchTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &parameters = {});
    int lastId(const QString &table, const QString &key);
    int addResource(const Resource &row);
    int addEntry(const Entry &entry);
    int addPlace(const QString &name);
    int addPeriod(const QString &name);
    int addKeyword(const QString &name, const QList<int> &resources);

    // A file in a folder of the content folder ("Sounds", "Videos", "Photos", "Pictures").
    QString writeContentFile(const QString &folder, const QString &name, const QByteArray &bytes = "data");
    QString writePicture(const QString &folder, const QString &name, const QSize &size);

    // The workspace opened on an activity, as a theme menu opens it.
    MDIForm1 &openWorkspace();
    // Registers fake viewers for the four resource types; `viewers` collects each one made.
    void registerFakeViewers();
    std::vector<QPointer<FakeViewer>> viewers;

    std::vector<platform::Message> messages() const { return platform::MessageService::shown(); }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder recorder;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedFakeMediaPlayers players;
    QString programFolder;

private:
    QByteArray m_savedRegistry;
    std::vector<std::unique_ptr<ScopedViewerCreator>> m_creators;
};

// Runs the events that were posted, deferred deletions included.
void processEvents();

// A rich text with one paragraph of the text.
QString rtfParagraph(const QString &text);

} // namespace gstest
