// Centring a child window in the activity window, and the activity's document.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "presentation_viewer/activity_document.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mdi_form1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace prtest {
namespace {

using presentation::MDIForm1;
using presentation::modGlobal;

class CentreTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        registerFakeTools();
        addActivity(1, QStringLiteral("Ο δίολκος"));
    }
};

// A viewer larger than the client area starts at the area's edge in that direction, so that its
// title bar and close box stay in sight below the toolbar; in the other direction it is centred.
TEST_F(CentreTest, AWindowLargerThanTheClientAreaKeepsItsTitleBarInIt)
{
    MDIForm1 &window = openActivity(1, 1);
    const QSize client = window.clientArea()->viewport()->size();
    const struct
    {
        QSize size;
        bool tooWide;
        bool tooHigh;
    } cases[] = {
        { QSize(200, client.height() + 150), false, true },
        { QSize(client.width() + 90, 200), true, false },
        { QSize(client.width() + 90, client.height() + 150), true, true },
        { QSize(200, 150), false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.width());
        SCOPED_TRACE(c.size.height());
        FakeTool *glossary = tool(QStringLiteral("Search"));
        glossary->setMdiArea(window.clientArea());
        glossary->load();
        glossary->setOuterGeometry(QRect(QPoint(), c.size));
        modGlobal::CenterInMDI(*glossary);
        ASSERT_TRUE(glossary->isVisible());
        const QRect outer = glossary->outerGeometry();
        EXPECT_EQ(outer.size(), c.size);
        if (c.tooHigh)
            EXPECT_EQ(outer.top(), 0);
        else
            EXPECT_LE(std::abs(outer.top() - (client.height() - outer.bottom() - 1)), 1);
        if (c.tooWide)
            EXPECT_EQ(outer.left(), 0);
        else
            EXPECT_LE(std::abs(outer.left() - (client.width() - outer.right() - 1)), 1);
        glossary->unload();
    }
}

TEST_F(CentreTest, AMaximisedWindowIsOnlySetBackToItsNormalSize)
{
    MDIForm1 &window = openActivity(1, 1);
    FakeTool *glossary = tool(QStringLiteral("Search"));
    glossary->setMdiArea(window.clientArea());
    glossary->show();
    auto *frame = qobject_cast<QMdiSubWindow *>(glossary->subWindow());
    ASSERT_TRUE(frame);
    frame->move(7, 9);
    const QSize normal = frame->size();
    frame->showMaximized();
    modGlobal::CenterInMDI(*glossary);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), QRect(QPoint(7, 9), normal));
}

class ActivityDocumentTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        temporary = std::make_unique<testenv::ScopedEnv>(
            "TMPDIR", testenv::freshDir(QStringLiteral("tmp")).toUtf8());
    }

    // A small document in the Actions folder.
    QString writeDocument(const QString &fileName)
    {
        const QString path = contentFolder + QStringLiteral("/Actions/") + fileName;
        platform::DocxTemplateBuilder builder;
        builder.addText(QStringLiteral("Φύλλο εργασίας της δραστηριότητας"));
        platform::DocxError error;
        EXPECT_TRUE(builder.save(path, &error)) << qPrintable(error.message);
        return path;
    }

    static QByteArray digest(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
            : QByteArray();
    }

    std::vector<platform::LaunchCall> documentsOpened() const
    {
        std::vector<platform::LaunchCall> calls;
        for (const platform::LaunchCall &call : platform::Launcher::calls()) {
            if (call.kind == platform::LaunchKind::Document)
                calls.push_back(call);
        }
        return calls;
    }

    std::unique_ptr<testenv::ScopedEnv> temporary;
};

TEST_F(ActivityDocumentTest, EachOpeningIsANewCopyAndTheOriginalIsNeverWritten)
{
    const QString original = writeDocument(QStringLiteral("A0000001.docx"));
    const QByteArray before = digest(original);
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    MDIForm1 &window = openActivity(1, 1);

    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();

    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    const std::vector<platform::LaunchCall> opened = documentsOpened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].target, opened[1].target);
    for (const platform::LaunchCall &call : opened) {
        EXPECT_NE(QFileInfo(call.target).absolutePath(), QFileInfo(original).absolutePath());
        EXPECT_EQ(QFileInfo(call.target).fileName(), QStringLiteral("A0000001.docx"));
        EXPECT_TRUE(QFileInfo(call.target).isWritable());
        platform::DocxDocument copy;
        EXPECT_TRUE(copy.open(call.target));
    }
    EXPECT_EQ(digest(original), before);
}

TEST_F(ActivityDocumentTest, NoDocumentOrNoActivityDoesNothing)
{
    addActivity(1, QStringLiteral("Χωρίς έγγραφο"));
    for (const int activity : { 1, 99 }) {
        SCOPED_TRACE(activity);
        MDIForm1 &window = openActivity(1, activity);
        window.OpenActivityDocument();
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(documentsOpened().empty());
    }
}

TEST_F(ActivityDocumentTest, WhatCannotBeOpenedIsSaid)
{
    writeFile(
        QStringLiteral("Actions"), QStringLiteral("old.doc"), QByteArrayLiteral("\xD0\xCF\x11\xE0 binary"));
    writeDocument(QStringLiteral("good.docx"));
    writeDocument(QStringLiteral("elsewhere.docx"));
    const struct
    {
        const char *what;
        QString name;
        std::vector<bool> launches;
    } cases[] = {
        { "a missing file", QStringLiteral("missing.docx"), {} },
        { "a path, not a bare name", QStringLiteral("../Actions/elsewhere.docx"), {} },
        { "no word-processor document", QStringLiteral("old.doc"), {} },
        { "no application for it", QStringLiteral("good.docx"), { false } },
    };
    int activity = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::MessageService::clearShown();
        platform::Launcher::clearCalls();
        platform::Launcher::scriptResults(c.launches);
        addActivity(++activity, QStringLiteral("Δραστηριότητα"), {}, c.name);
        MDIForm1 &window = openActivity(1, activity);
        window.OpenActivityDocument();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_FALSE(messages()[0].text.isEmpty());
        EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Critical);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));
        EXPECT_EQ(documentsOpened().size(), c.launches.size());
        EXPECT_TRUE(window.isVisible());
    }
}

// The desktop's own opener, which has no application for the document.
TEST_F(ActivityDocumentTest, ADocumentTheDesktopCannotOpenIsSaidWithTheReason)
{
    writeDocument(QStringLiteral("A0000001.docx"));
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    MDIForm1 &window = openActivity(1, 1);
    platform::Launcher::stopRecording();
    testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
        QStringLiteral("Δεν μπορώ να ανοίξω το έγγραφο της δραστηριότητας «A0000001.docx».\nΔεν υπάρχει στον "
                       "υπολογιστή πρόγραμμα που να ανοίγει αυτό το είδος αρχείου."));
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Critical);
    ASSERT_EQ(opener.targets().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(opener.targets().front()))
        << "the copy nobody can open is not left behind";
    EXPECT_TRUE(window.isVisible());
}

// The copies that earlier runs handed to the word processor go when the viewer starts; those of a
// running viewer (this one, or another that holds its folders) stay, and so does whatever in the
// temporary folder is not such a copy's folder.
TEST_F(ActivityDocumentTest, TheCopiesOfEarlierRunsGoAtStartAndThoseOfRunningViewersStay)
{
    const QString temporary = QDir::tempPath();
    const auto makeFolder = [&](const QString &name) {
        const QString folder = temporary + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        testenv::writeRaw(folder + QStringLiteral("/A0000001.docx"), "copy");
        return folder;
    };
    const QString earlier = makeFolder(QStringLiteral("ormelina-ergasia-Ab12Cd"));
    const QString older = makeFolder(QStringLiteral("ormelina-ergasia-zzzzzz"));
    const QString otherRun = makeFolder(QStringLiteral("ormelina-ergasia-Q7w8E9"));
    const QString notOurs = makeFolder(QStringLiteral("ormelina-ergasia-notes"));
    const QString linkedTo = makeFolder(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(linkedTo, temporary + QStringLiteral("/ormelina-ergasia-Ln00kk")));
    testenv::writeRaw(temporary + QStringLiteral("/ormelina-ergasia-F1le00"), "a file");

    // Another viewer, running, holds its copy's folder.
    testenv::ForkedChild running([&](testenv::ForkedChild &self) {
        const int fd = ::open(QFile::encodeName(otherRun).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 1;
        self.tellParent('h');
        self.waitForParent();
        return 0;
    });
    ASSERT_EQ(running.waitForChild(), 'h');

    // This run's own copy.
    writeDocument(QStringLiteral("A0000001.docx"));
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    MDIForm1 &window = openActivity(1, 1);
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();
    ASSERT_EQ(documentsOpened().size(), 1u);
    const QString own = QFileInfo(documentsOpened().front().target).absolutePath();
    // Named as an earlier run's would be: only its hold keeps it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ormelina-ergasia-[A-Za-z0-9]{6}$"))
                    .match(QFileInfo(own).fileName())
                    .hasMatch());

    presentation::ActivityDocument::removeEarlierCopies();
    EXPECT_FALSE(QFileInfo::exists(earlier));
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_TRUE(QFileInfo::exists(otherRun + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo::exists(documentsOpened().front().target));
    EXPECT_TRUE(QFileInfo::exists(notOurs + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo::exists(linkedTo + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo(temporary + QStringLiteral("/ormelina-ergasia-Ln00kk")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(temporary + QStringLiteral("/ormelina-ergasia-F1le00")));

    // Once the other viewer has ended, its copies are an earlier run's.
    running.tellChild('x');
    EXPECT_EQ(running.wait().code, 0);
    presentation::ActivityDocument::removeEarlierCopies(temporary);
    EXPECT_FALSE(QFileInfo::exists(otherRun));
    EXPECT_TRUE(QFileInfo::exists(own));
}

} // namespace
} // namespace prtest
