// Centring a child window in the activity window, and the activity's document.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mdi_form1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>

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

} // namespace
} // namespace prtest
