// Copying a chosen file into a content folder: whole or not at all, never over itself.
#include "platform/files/atomic_copy.h"

#include "tests/support/file_bytes.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace platform;

namespace {

using testenv::readRaw;
using testenv::writeRaw;

} // namespace

TEST(AtomicCopy, CopiesWholeFilesOverOldOnes)
{
    const QString folder = testenv::freshDir(QStringLiteral("copy"));
    const QByteArray big(300000, 'p');
    writeRaw(folder + QStringLiteral("/chosen.jpg"), big);
    writeRaw(folder + QStringLiteral("/P0000007.jpg"), QByteArrayLiteral("old"));

    ASSERT_TRUE(
        copyFileAtomically(folder + QStringLiteral("/chosen.jpg"), folder + QStringLiteral("/P0000007.jpg"))
            .ok());
    EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000007.jpg")), big);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(AtomicCopy, RefusesWhatCannotBeCopiedAndKeepsTheTarget)
{
    const QString folder = testenv::freshDir(QStringLiteral("copy-refused"));
    const QString target = folder + QStringLiteral("/S0000003.wav");
    writeRaw(target, QByteArrayLiteral("kept"));
    const QString link = folder + QStringLiteral("/link.wav");
    ASSERT_TRUE(QFile::link(target, link));
    const QString pipe = folder + QStringLiteral("/pipe");
    ASSERT_TRUE(testenv::makeNamedPipe(pipe));

    struct Case
    {
        const char *name;
        QString source;
    };
    for (const Case &c : { Case { "itself", target }, Case { "itself through a link", link },
             Case { "missing source", folder + QStringLiteral("/none.wav") }, Case { "a folder", folder },
             Case { "a named pipe", pipe } }) {
        SCOPED_TRACE(c.name);
        const SaveResult result = copyFileAtomically(c.source, target);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(readRaw(target), QByteArrayLiteral("kept"));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

TEST(AtomicCopy, OnAFullDiskTheTargetStaysAsItWas)
{
    const QString folder = testenv::freshDir(QStringLiteral("copy-full"));
    writeRaw(folder + QStringLiteral("/chosen.jpg"), QByteArray(100000, 'c'));
    testenv::ScopedTmpfs disk(QStringLiteral("copy-full-disk"));
    SKIP_WITHOUT_TMPFS(disk);
    const QString target = disk.path() + QStringLiteral("/P0000001.jpg");
    writeRaw(target, QByteArrayLiteral("old picture"));
    ASSERT_TRUE(disk.fill());

    const SaveResult result = copyFileAtomically(folder + QStringLiteral("/chosen.jpg"), target);

    EXPECT_EQ(result.errorNumber, ENOSPC);
    EXPECT_EQ(readRaw(target), QByteArrayLiteral("old picture"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // target and the filler
}

// A file kept aside is held while its save goes on: one that cannot be held (no descriptors left, no
// locks on the file system) is not kept at all, as a tidier would take it; one whose file another
// save keeps aside meanwhile is refused with the reason.
TEST(AtomicCopy, AFileKeptAsideIsHeldOrNotKeptAtAll)
{
    const QString folder = testenv::freshDir(QStringLiteral("keep-aside"));
    const QString target = folder + QStringLiteral("/P0000007.jpg");
    writeRaw(target, QByteArrayLiteral("old"));
    const struct
    {
        const char *step;
        int error;
    } faults[] = { { "lock open", EMFILE }, { "lock", ENOLCK }, { "lock open", ELOOP } };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.step);
        const ScopedStepFailure failure(fault.step, fault.error);
        QString kept;
        LeftoverLock lock;
        const SaveResult result = keepCopyAside(target, kept, lock);
        EXPECT_EQ(result.errorNumber, fault.error);
        EXPECT_EQ(result.reason, systemErrorReason(fault.error));
        EXPECT_TRUE(kept.isEmpty());
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "P0000007.jpg" });
    }

    QString first;
    LeftoverLock firstLock;
    ASSERT_TRUE(keepCopyAside(target, first, firstLock).ok());
    EXPECT_TRUE(firstLock.held());
    EXPECT_EQ(readRaw(first), "old");
    QString second;
    LeftoverLock secondLock;
    const SaveResult refused = keepCopyAside(target, second, secondLock);
    EXPECT_EQ(refused.errorNumber, EWOULDBLOCK);
    EXPECT_EQ(refused.reason.toStdString(), "Άλλη αποθήκευση χρησιμοποιεί αυτή τη στιγμή το αρχείο.");
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A link at the target (to a file outside the folder, or to one since gone) is kept as a second link
// of the link itself: nothing is made beside the file it names, and the kept link, which cannot be
// opened to be held, is kept all the same, under this process's number.
TEST(AtomicCopy, ALinkIsKeptAsideAsALink)
{
    const QString outside = testenv::freshDir(QStringLiteral("keep-aside-link-outside"));
    const QString own = outside + QStringLiteral("/own.jpg");
    writeRaw(own, QByteArrayLiteral("the author's"));
    for (const QString &names : { own, outside + QStringLiteral("/gone.jpg") }) {
        SCOPED_TRACE(names.toStdString());
        const QString folder = testenv::freshDir(QStringLiteral("keep-aside-link"));
        const QString target = folder + QStringLiteral("/P0000007.jpg");
        ASSERT_TRUE(QFile::link(names, target));
        QString kept;
        LeftoverLock lock;
        ASSERT_TRUE(keepCopyAside(target, kept, lock).ok());
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(QFileInfo(kept).isSymLink());
        EXPECT_EQ(QFileInfo(kept).symLinkTarget(), names);
        EXPECT_TRUE(
            QFileInfo(kept).fileName().startsWith(QStringLiteral(".P0000007.jpg.%1.").arg(::getpid())));
        EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden), QStringList { "own.jpg" });
        EXPECT_EQ(readRaw(own), "the author's");
    }
}
