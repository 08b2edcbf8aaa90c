// Centring a child window in the activity window, and the activity's document.

#include "platform/database/database.h"
#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "presentation_viewer/activity_document.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/desktop_env.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mdi_form1.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace prtest {
namespace {

using presentation::MDIForm1;
using presentation::modGlobal;

// Checks how a child window is placed in the activity window, and what happens to an activity's
// document from opening to a later start of the viewer. Opening hands the desktop a fresh copy in
// a folder of its own under the temporary folder, with a record of what was written. A later start
// removes such a folder only if no running viewer holds it and its contents still match the
// record. The document tests therefore give the temporary folder a place of their own, make copies
// in forked processes that have ended, change them, and compare the folders before and after
// removeEarlierCopies.
class CentreTest : public PresentationTest
{
protected:
    // The fakes are registered before any window opens, because the tests here centre the fake
    // glossary.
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
    // Cases are sized from the real client area, so they stay too large or small enough whatever
    // room the toolbar and frame leave.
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
        // The area is set before loading, so that the tool becomes a child inside the client area
        // and its outer geometry is measured there.
        glossary->setMdiArea(window.clientArea());
        glossary->load();
        // The size is given at the origin, without showing the window. CenterInMDI has to both
        // place it and make it visible, as the next assertion demands.
        glossary->setOuterGeometry(QRect(QPoint(), c.size));
        modGlobal::CenterInMDI(*glossary);
        ASSERT_TRUE(glossary->isVisible());
        const QRect outer = glossary->outerGeometry();
        EXPECT_EQ(outer.size(), c.size);
        // Top and bottom margins may differ by one pixel, since the spare room can be odd. With a
        // client height of 401 and a window of 150, a top of 125 gives a bottom of 274 and leaves
        // 401 - 274 - 1 = 126 below. The final 1 is there because QRect's bottom is the last row
        // inside.
        if (c.tooHigh)
            EXPECT_EQ(outer.top(), 0);
        else
            EXPECT_LE(std::abs(outer.top() - (client.height() - outer.bottom() - 1)), 1);
        if (c.tooWide)
            EXPECT_EQ(outer.left(), 0);
        else
            EXPECT_LE(std::abs(outer.left() - (client.width() - outer.right() - 1)), 1);
        // Unloaded so that the next size starts from a window that is not yet visible.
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
    // An off-centre position picked so that centring would show: if CenterInMDI also moved the
    // window, it would not come back to (7, 9).
    frame->move(7, 9);
    // Read before maximising, because afterwards size() would give the maximised extent.
    const QSize normal = frame->size();
    frame->showMaximized();
    modGlobal::CenterInMDI(*glossary);
    EXPECT_FALSE(frame->isMaximized());
    // Position and size are both the earlier ones, so a maximised window is restored and then left
    // where it was.
    EXPECT_EQ(frame->geometry(), QRect(QPoint(7, 9), normal));
}

// Fixture for the document tests. It adds the temporary folder, a way to make documents and
// copies, and ways to compare files and folders.
class ActivityDocumentTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        // Points TMPDIR at an empty folder, which QDir::tempPath then returns. Copies from this
        // test are the only ones there, and removeEarlierCopies meets no others. Forked children
        // inherit the setting, so their copies land in the same place.
        temporary = std::make_unique<testenv::ScopedEnv>(
            "TMPDIR", testenv::freshDir(QStringLiteral("tmp")).toUtf8());
    }

    // A small document in the Actions folder.
    QString writeDocument(const QString &fileName)
    {
        // Documents are stored under the content folder's Actions subfolder, and the activity
        // names them by bare file name.
        const QString path = contentFolder + QStringLiteral("/Actions/") + fileName;
        platform::DocxTemplateBuilder builder;
        builder.addText(QStringLiteral("Φύλλο εργασίας της δραστηριότητας"));
        platform::DocxError error;
        EXPECT_TRUE(builder.save(path, &error)) << qPrintable(error.message);
        return path;
    }

    // Gives an empty array when the file cannot be opened, which no real SHA-256 digest, 32 bytes
    // long, can equal.
    static QByteArray digest(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
            : QByteArray();
    }

    // The launcher's record holds every kind of launch, so document launches are picked out before
    // they are counted.
    std::vector<platform::LaunchCall> documentsOpened() const
    {
        std::vector<platform::LaunchCall> calls;
        for (const platform::LaunchCall &call : platform::Launcher::calls()) {
            if (call.kind == platform::LaunchKind::Document)
                calls.push_back(call);
        }
        return calls;
    }

    static QString folderOf(const QString &copy) { return QFileInfo(copy).absolutePath(); }

    // The copy that an earlier run of the viewer handed to the word processor for the activity: made
    // by a run of its own (a process), which has ended, so that nothing holds it any more.
    QString copyOfAnEndedRun(int activity)
    {
        // The new folder's name is not known in advance. It is found by listing the folders before
        // and after the run and taking away the old ones.
        const QStringList before = copyFolders();
        // The child opens the database for itself and reports through its exit code, 0 only when
        // the document was opened. Launches recorded there stay in the child's memory, so
        // documentsOpened in the parent counts only the parent's own.
        testenv::ForkedChild run([&](testenv::ForkedChild &) {
            auto database = platform::Database::open(databasePath, platform::OpenMode::Shared);
            return database
                    && presentation::ActivityDocument::open(database.get(), activity, contentFolder).outcome
                        == presentation::ActivityDocument::Outcome::Opened
                ? 0
                : 1;
        });
        // Waiting matters beyond the exit code: the hold on the copy's folder is released only
        // when the process has ended.
        EXPECT_EQ(run.wait().code, 0);
        QStringList made = copyFolders();
        for (const QString &folder : before)
            made.removeAll(folder);
        // Exactly one new folder is expected. With any other number the failure is recorded and an
        // empty path returned, since there is no telling which copy was meant.
        if (made.size() != 1) {
            ADD_FAILURE() << "the earlier run made " << made.size() << " copies' folders";
            return {};
        }
        // The folder holds the record as well as the document, so the usual document name is
        // looked for first and the first file is taken only when it is absent.
        const QStringList files = QDir(made.front()).entryList(QDir::Files);
        return files.contains(QStringLiteral("A0000001.docx"))
            ? made.front() + QStringLiteral("/A0000001.docx")
            : made.front() + QLatin1Char('/') + files.value(0);
    }

    // Lists real folders whose names begin like a copy's. Links are left out, and the pattern does
    // not check the length of the ending.
    static QStringList copyFolders()
    {
        QStringList folders;
        const QDir temporary(QDir::tempPath());
        for (const QString &name :
            temporary.entryList({ QStringLiteral("ormelina-ergasia-*") }, QDir::Dirs | QDir::NoSymLinks))
            folders << temporary.filePath(name);
        return folders;
    }

    // Everything in a folder and below it, one line each by relative path: a file's size and digest,
    // a link's target, a folder's name.
    static std::string folderContents(const QString &folder)
    {
        QStringList lines;
        // Hidden entries are included so that lock files count, and system entries so that a link
        // with no target does too. Without them a lost file could go unnoticed.
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry(entries.next());
            const QString name = QDir(folder).relativeFilePath(entry.filePath());
            // Links are tested first because isDir and the reading of bytes follow them. Otherwise
            // a link would be listed as whatever it points to.
            if (entry.isSymLink()) {
                lines << name + QStringLiteral(" -> ") + entry.symLinkTarget();
            } else if (entry.isDir()) {
                lines << name + QLatin1Char('/');
            } else {
                const QByteArray bytes = testenv::readRaw(entry.filePath());
                lines << QStringLiteral("%1 %2 bytes %3")
                             .arg(name)
                             .arg(bytes.size())
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
            }
        }
        // The iterator promises no order, so the lines are sorted to make two listings of the same
        // folder equal.
        lines.sort();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    // The record's file name comes from the class under test, so the tests follow if it changes.
    const QString kRecord = presentation::ActivityDocument::kCopyRecord;
    // Held as a member so that the changed TMPDIR lasts for the whole test.
    std::unique_ptr<testenv::ScopedEnv> temporary;
};

TEST_F(ActivityDocumentTest, EachOpeningIsANewCopyAndTheOriginalIsNeverWritten)
{
    const QString original = writeDocument(QStringLiteral("A0000001.docx"));
    // Taken before the window opens, to show at the end that neither opening wrote to the
    // original.
    const QByteArray before = digest(original);
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    MDIForm1 &window = openActivity(1, 1);

    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();

    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    const std::vector<platform::LaunchCall> opened = documentsOpened();
    ASSERT_EQ(opened.size(), 2u);
    // Two openings give two paths with the same file name, so the difference must lie in the
    // folder. A second opening cannot overwrite work done in the first copy.
    EXPECT_NE(opened[0].target, opened[1].target);
    for (const platform::LaunchCall &call : opened) {
        EXPECT_NE(QFileInfo(call.target).absolutePath(), QFileInfo(original).absolutePath());
        EXPECT_EQ(QFileInfo(call.target).fileName(), QStringLiteral("A0000001.docx"));
        // The student is meant to write in the copy, so it must be writable, and it must also open
        // as a complete document.
        EXPECT_TRUE(QFileInfo(call.target).isWritable());
        platform::DocxDocument copy;
        EXPECT_TRUE(copy.open(call.target));
    }
    EXPECT_EQ(digest(original), before);
}

TEST_F(ActivityDocumentTest, NoDocumentOrNoActivityDoesNothing)
{
    addActivity(1, QStringLiteral("Χωρίς έγγραφο"));
    // Activity 1 exists but names no document; 99 was never added. Both must pass without a
    // message or a launch.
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
    // This file does exist, so the path in the second case would lead to a real document. It is
    // turned down because the name contains a path, not because nothing is there.
    writeDocument(QStringLiteral("elsewhere.docx"));
    const struct
    {
        const char *what;
        QString name;
        // Results scripted for the launcher. Its length is also the number of launches expected:
        // the first three cases are refused before any launch, the last gets as far as one that
        // fails.
        std::vector<bool> launches;
    } cases[] = {
        { "a missing file", QStringLiteral("missing.docx"), {} },
        { "a path, not a bare name", QStringLiteral("../Actions/elsewhere.docx"), {} },
        { "no word-processor document", QStringLiteral("old.doc"), {} },
        { "no application for it", QStringLiteral("good.docx"), { false } },
    };
    // Raised before use, so the cases get activities 11 to 14, each with its own document name.
    int activity = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and launches are cleared for each case, so the counts below belong to this case
        // alone.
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
    // Turns off the recorder, so the launch goes on to the desktop's opener. The next line puts a
    // fake in its place that fails at once.
    platform::Launcher::stopRecording();
    testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
        QStringLiteral("Δεν μπορώ να ανοίξω το έγγραφο της δραστηριότητας «A0000001.docx».\nΔεν υπάρχει στον "
                       "υπολογιστή πρόγραμμα που να ανοίγει αυτό το είδος αρχείου."));
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Critical);
    ASSERT_EQ(opener.targets().size(), 1);
    // The path the opener was given shows where the copy was. After the failure the file must be
    // gone.
    EXPECT_FALSE(QFileInfo::exists(opener.targets().front()))
        << "the copy nobody can open is not left behind";
    EXPECT_TRUE(window.isVisible());
}

// The copies that earlier runs handed to the word processor and nobody touched go when the viewer
// starts; those of a running viewer (this one, or another that holds its folders) stay, and so does
// whatever in the temporary folder is not such a copy's folder, or is one that no record vouches for.
TEST_F(ActivityDocumentTest, TheUntouchedCopiesOfEndedRunsGoAtStartAndThoseOfRunningViewersStay)
{
    writeDocument(QStringLiteral("A0000001.docx"));
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    const QString temporary = QDir::tempPath();
    // Two copies from separate ended runs, so that one start is seen to remove more than one.
    const QString earlier = folderOf(copyOfAnEndedRun(1));
    const QString older = folderOf(copyOfAnEndedRun(1));
    // Each folder made here gets a file inside, so the later checks can tell a folder left alone
    // from one that was emptied.
    const auto makeFolder = [&](const QString &name) {
        const QString folder = temporary + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        testenv::writeRaw(folder + QStringLiteral("/A0000001.docx"), "copy");
        return folder;
    };
    // Named as a copy's folder, but with no record of what was written in it.
    const QString unrecorded = makeFolder(QStringLiteral("ormelina-ergasia-zzzzzz"));
    // Made like the two above, and spared at first only because the process below holds its
    // folder.
    const QString otherRun = folderOf(copyOfAnEndedRun(1));
    // The ending has five characters where a copy's folder has six, so the name alone sets it
    // apart.
    const QString notOurs = makeFolder(QStringLiteral("ormelina-ergasia-notes"));
    const QString linkedTo = makeFolder(QStringLiteral("elsewhere"));
    // The name has the right shape but is a link. Neither the link nor the folder it leads to may
    // be removed.
    ASSERT_TRUE(QFile::link(linkedTo, temporary + QStringLiteral("/ormelina-ergasia-Ln00kk")));
    // Again a name of the right shape, this time on a plain file instead of a folder.
    testenv::writeRaw(temporary + QStringLiteral("/ormelina-ergasia-F1le00"), "a file");

    // Another viewer, running, holds its copy's folder.
    testenv::ForkedChild running([&](testenv::ForkedChild &self) {
        // The lock sits on the folder itself, through a descriptor that stays open as long as the
        // child runs. If opening or locking fails, the child ends without a signal and the
        // assertion after it stops the test.
        const int fd = ::open(QFile::encodeName(otherRun).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 1;
        // Sent only once the lock is held, so the parent cannot start removing before that. The
        // child then waits, which keeps the lock in place.
        self.tellParent('h');
        self.waitForParent();
        return 0;
    });
    ASSERT_EQ(running.waitForChild(), 'h');

    // This run's own copy.
    MDIForm1 &window = openActivity(1, 1);
    // Opened through the menu in this very process, which goes on holding the folder of its own
    // copy.
    window.menuEntry(QStringLiteral("mnuNotes"))->trigger();
    ASSERT_EQ(documentsOpened().size(), 1u);
    const QString own = folderOf(documentsOpened().front().target);
    // Named as an earlier run's would be: only its hold keeps it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ormelina-ergasia-[A-Za-z0-9]{6}$"))
                    .match(QFileInfo(own).fileName())
                    .hasMatch());

    presentation::ActivityDocument::removeEarlierCopies();
    // Only the two untouched copies of ended runs are gone. Each remaining folder, link and file
    // stays for a different reason.
    EXPECT_FALSE(QFileInfo::exists(earlier));
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_TRUE(QFileInfo::exists(unrecorded + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo::exists(otherRun + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo::exists(documentsOpened().front().target));
    EXPECT_TRUE(QFileInfo::exists(notOurs + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo::exists(linkedTo + QStringLiteral("/A0000001.docx")));
    EXPECT_TRUE(QFileInfo(temporary + QStringLiteral("/ormelina-ergasia-Ln00kk")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(temporary + QStringLiteral("/ormelina-ergasia-F1le00")));

    // Once the other viewer has ended, its copy is an earlier run's.
    running.tellChild('x');
    // The wait comes before the second removal because the lock goes with the process. Removing
    // straight after the signal could still find the folder held.
    EXPECT_EQ(running.wait().code, 0);
    // Passes the folder explicitly. It is the same one the call without an argument works on, as
    // the first removal showed.
    presentation::ActivityDocument::removeEarlierCopies(temporary);
    EXPECT_FALSE(QFileInfo::exists(otherRun));
    // This run is still going, so its own untouched copy survives the second pass too.
    EXPECT_TRUE(QFileInfo::exists(own));
}

// Everything a student may have done with the copy an earlier run handed over, before the viewer
// starts again: only a copy left byte for byte as it was written, alone with its record, goes; any
// other folder stays exactly as the student left it.
TEST_F(ActivityDocumentTest, AStartRemovesAnEarlierCopyOnlyWhenItHoldsNothingOfTheStudents)
{
    writeDocument(QStringLiteral("A0000001.docx"));
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    const QString elsewhere = testenv::freshDir(QStringLiteral("elsewhere"));
    // The document as the student saved it.
    const QByteArray answered = [&] {
        platform::DocxTemplateBuilder builder;
        builder.addText(QStringLiteral("Φύλλο εργασίας της δραστηριότητας"));
        builder.addText(QStringLiteral("Η απάντηση της μαθήτριας: ο δίολκος ένωνε τους δύο κόλπους."));
        EXPECT_TRUE(builder.save(elsewhere + QStringLiteral("/answered.docx")));
        return testenv::readRaw(elsewhere + QStringLiteral("/answered.docx"));
    }();
    const auto inFolder = [](const QString &copy, const QString &name) {
        return QFileInfo(copy).absolutePath() + QLatin1Char('/') + name;
    };
    const auto record = [&](const QString &copy) { return inFolder(copy, kRecord); };
    const auto rewriteLine = [&](const QString &copy, int line, const QByteArray &text) {
        QList<QByteArray> lines = testenv::readRaw(record(copy)).split('\n');
        ASSERT_GT(lines.size(), line);
        lines[line] = text;
        testenv::writeRaw(record(copy), lines.join('\n'));
    };
    const struct
    {
        const char *what;
        // Receives the path of the copy and does to its folder what the student or the office
        // program might have done.
        std::function<void(const QString &copy)> change;
        // True for the first two cases only, the ones in which the folder ends up holding just
        // what was written.
        bool removed;
    } cases[] = {
        { "left as it was", [](const QString &) {}, true },
        { "opened and closed again unsaved",
            [&](const QString &copy) {
                // The lock file comes and goes, which alters the folder's own modification time
                // but none of its contents. Judging by that time would keep a copy nobody changed.
                const QString lock = inFolder(copy, QStringLiteral(".~lock.A0000001.docx#"));
                testenv::writeRaw(lock, "student,host,/home/student,18.12.2025 10:21,file:///home/student;");
                QFile::remove(lock);
            },
            true },
        { "saved over, the same file rewritten",
            [&](const QString &copy) {
                // Truncating and writing keeps the same file under the name, unlike the next case,
                // where a new file takes its place.
                QFile file(copy);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(answered), answered.size());
            },
            false },
        { "saved as a new file renamed over it",
            [&](const QString &copy) {
                // Writes the new version under a temporary name and renames it over the copy, so
                // the folder ends with the same names but another file.
                testenv::writeRaw(inFolder(copy, QStringLiteral("lu1234.tmp")), answered);
                ASSERT_EQ(
                    ::rename(QFile::encodeName(inFolder(copy, QStringLiteral("lu1234.tmp"))).constData(),
                        QFile::encodeName(copy).constData()),
                    0);
            },
            false },
        { "changed within, its size and time kept",
            [&](const QString &copy) {
                const QFileInfo before(copy);
                const QDateTime modified = before.lastModified();
                QByteArray bytes = testenv::readRaw(copy);
                // Flips a single bit in the middle byte. The length stays the same, so the size
                // cannot give the change away.
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
                QFile file(copy);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_EQ(file.write(bytes), bytes.size());
                ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
            },
            false },
        { "emptied", [&](const QString &copy) { ASSERT_TRUE(QFile::resize(copy, 0)); }, false },
        { "saved under another name beside it",
            [&](const QString &copy) {
                // The copy itself is untouched here. The extra file alone must be enough to keep
                // the folder.
                testenv::writeRaw(inFolder(copy, QStringLiteral("Η εργασία μου.docx")), answered);
            },
            false },
        { "open in LibreOffice",
            [&](const QString &copy) {
                // The same kind of lock file as in the second case, but left in place as it would
                // be while the document is open.
                testenv::writeRaw(inFolder(copy, QStringLiteral(".~lock.A0000001.docx#")),
                    "student,host,/home/student,18.12.2025 10:21,file:///home/student;");
            },
            false },
        { "open in Word",
            [&](const QString &copy) {
                testenv::writeRaw(inFolder(copy, QStringLiteral("~$000001.docx")), "student");
            },
            false },
        { "with a folder of its own beside it",
            [&](const QString &copy) {
                // A subfolder counts as the student's work too, so looking only at the files
                // directly beside the copy would miss it.
                ASSERT_TRUE(QDir().mkpath(inFolder(copy, QStringLiteral("εικόνες"))));
                testenv::writeRaw(inFolder(copy, QStringLiteral("εικόνες/δίολκος.png")), "picture");
            },
            false },
        { "replaced by a link to the same bytes elsewhere",
            [&](const QString &copy) {
                // The original bytes move elsewhere and a link takes their place. Reading through
                // the link gives a matching digest, so the copy must be recognised as a link, not
                // only compared by contents.
                const QString target = elsewhere + QStringLiteral("/A0000001.docx");
                ASSERT_TRUE(QFile::rename(copy, target));
                ASSERT_TRUE(QFile::link(target, copy));
            },
            false },
        { "its record gone", [&](const QString &copy) { ASSERT_TRUE(QFile::remove(record(copy))); }, false },
        { "its record cut short",
            [&](const QString &copy) {
                // Half a record, as an interrupted write might leave it, vouches for nothing.
                ASSERT_TRUE(QFile::resize(record(copy), QFileInfo(record(copy)).size() / 2));
            },
            false },
        { "its record of another file", [&](const QString &copy) { rewriteLine(copy, 1, "A0000002.docx"); },
            false },
        { "its record of other contents",
            [&](const QString &copy) {
                // A well-formed digest, but of the answered document. The untouched copy no longer
                // agrees with its record, and a mismatch keeps the folder.
                rewriteLine(copy, 3, QCryptographicHash::hash(answered, QCryptographicHash::Sha256).toHex());
            },
            false },
        { "its record a folder",
            [&](const QString &copy) {
                // Something with the record's name still exists, but it is a folder and cannot be
                // read as a record.
                ASSERT_TRUE(QFile::remove(record(copy)));
                ASSERT_TRUE(QDir().mkpath(record(copy)));
            },
            false },
    };
    // Every case in its own copy's folder, all of them met by one start.
    std::vector<QString> copies;
    // Filled in step with copies, so the index of a case also finds its folder and its listing.
    std::vector<std::string> left;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        copies.push_back(copyOfAnEndedRun(1));
        // Makes sure the record was there to begin with. Otherwise the cases that damage it would
        // pass without testing anything.
        ASSERT_TRUE(QFileInfo::exists(record(copies.back())));
        c.change(copies.back());
        // Listed after the change and before the start, so it shows the folder exactly as the
        // student left it.
        left.push_back(folderContents(folderOf(copies.back())));
    }
    presentation::ActivityDocument::removeEarlierCopies();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (cases[i].removed) {
            EXPECT_FALSE(QFileInfo::exists(folderOf(copies[i])));
        } else {
            // Compares the full listing and not just the folder's existence, so a file removed or
            // rewritten inside it would show as well.
            EXPECT_EQ(folderContents(folderOf(copies[i])), left[i]);
        }
    }
}

// The student's Save in the office suite into the copy the desktop opened for them, and the
// viewer's next start: what the student typed is still there, and so is a copy saved in another
// format beside it; the copy nobody touched goes.
TEST_F(ActivityDocumentTest, ADocumentSavedFromTheOfficeSuiteOutlivesTheNextStart)
{
    if (!docxtest::officeRunsScripts())
        GTEST_SKIP() << "the office suite or its Python scripts are not installed";
    writeDocument(QStringLiteral("A0000001.docx"));
    addActivity(1, QStringLiteral("Ο δίολκος"), {}, QStringLiteral("A0000001.docx"));
    // Three separate runs, so that saving, saving beside and leaving alone are each judged in a
    // folder of their own.
    const QString saved = copyOfAnEndedRun(1);
    const QString savedAs = copyOfAnEndedRun(1);
    const QString untouched = copyOfAnEndedRun(1);
    const QString typed = QStringLiteral("Ο δίολκος ένωνε τον Σαρωνικό με τον Κορινθιακό κόλπο.");
    ASSERT_TRUE(docxtest::typeAndSaveWithOffice(saved, typed));
    // The converted file is written into the copy's own folder, as a student's save in another
    // format would be. An empty result means that the conversion failed.
    ASSERT_FALSE(
        docxtest::convertWithOffice(savedAs, QStringLiteral("odt"), QStringLiteral("odt"), folderOf(savedAs))
            .isEmpty());
    // Listed only after the office suite has finished, so that whatever it leaves in the folder is
    // part of what must survive.
    const std::string savedFolder = folderContents(folderOf(saved));
    const std::string savedAsFolder = folderContents(folderOf(savedAs));

    presentation::ActivityDocument::removeEarlierCopies();
    EXPECT_EQ(folderContents(folderOf(saved)), savedFolder);
    EXPECT_EQ(folderContents(folderOf(savedAs)), savedAsFolder);
    EXPECT_TRUE(QFileInfo::exists(folderOf(savedAs) + QStringLiteral("/A0000001.odt")));
    EXPECT_FALSE(QFileInfo::exists(folderOf(untouched)));
    pugi::xml_document body;
    // Takes the main text part out of the saved file, to see that the sentence itself is there and
    // not only that the file is unchanged.
    ASSERT_TRUE(docxtest::parsePart(testenv::readRaw(saved), QStringLiteral("word/document.xml"), body));
    QString text;
    // A sentence may be split over several text runs, so the pieces are joined before the search.
    // The prefix is matched literally, because pugixml does not resolve namespaces.
    for (const pugi::xpath_node &run : body.select_nodes("//w:t"))
        text += QString::fromUtf8(run.node().child_value());
    EXPECT_TRUE(text.contains(typed)) << qPrintable(text);
}

} // namespace
} // namespace prtest
