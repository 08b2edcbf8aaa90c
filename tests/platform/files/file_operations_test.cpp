/*
 * Runs folder creation, file deletion and folder deletion on real trees and checks the error
 * number, the path reported and what is left on disk. The tests build their own tree in a folder
 * from testenv::freshDir, fill it through write, and ask present whether an entry is still there.
 * The deletion cases move from single files to links, read-only entries and a tree too deep to be
 * named by one path, so a change in how the tree is walked shows up as a wrong number, a lost file
 * or a leftover.
 */
#include "platform/files/file_operations.h"
#include "platform/files/paths.h"

#include "tests/support/named_pipe.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Makes the missing parent folders first, so a test can name a file deep in a tree it has not
// built. ASSERT_TRUE needs a void function and leaves this helper alone, not the test that called
// it.
void write(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(parentFolder(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and answers false when its target is missing. Asking isSymLink() too
    // makes a dangling link count as present, so a link left behind by a deletion is noticed.
    return info.exists() || info.isSymLink();
}

} // namespace

TEST(FileOperations, CreateFolderReportsWhatStoppedIt)
{
    const QString root = testenv::freshDir("create");
    EXPECT_TRUE(createFolder(root + "/new").ok());
    EXPECT_TRUE(QFileInfo(root + "/new").isDir());

    write(root + "/file");
    // The first two rows rely on the folder and the file made above: either kind of entry blocks
    // the name. The third shows that one level is made, not the missing parents. The last name,
    // 300 letters, is over the 255 bytes that common Linux file systems allow for one name.
    const struct
    {
        QString path;
        int number;
    } cases[] = {
        { root + "/new", kErrorFileExists },
        { root + "/file", kErrorFileExists },
        { root + "/missing/child", kErrorPathNotFound },
        { root + "/" + QString(300, QLatin1Char('n')), kErrorBadFileName },
    };
    for (const auto &c : cases) {
        const FileResult result = createFolder(c.path);
        EXPECT_EQ(result.number, c.number) << c.path.toStdString();
        EXPECT_FALSE(result.description.isEmpty());
    }
}

TEST(FileOperations, DeleteFileIsNotForced)
{
    const QString root = testenv::freshDir("delete-file");
    write(root + "/plain");
    write(root + "/readonly");
    // On POSIX systems removing a file needs write permission on its folder, not on the file, so a
    // plain unlink would succeed here. The refusal expected below has to come from deleteFile
    // looking at the file itself.
    QFile::setPermissions(root + "/readonly", QFile::ReadOwner | QFile::ReadGroup);

    EXPECT_TRUE(deleteFile(root + "/plain").ok());
    EXPECT_FALSE(present(root + "/plain"));
    EXPECT_EQ(deleteFile(root + "/readonly").number, kErrorPermissionDenied);
    EXPECT_TRUE(present(root + "/readonly"));
    EXPECT_EQ(deleteFile(root + "/missing").number, kErrorFileNotFound);
}

TEST(FileOperations, DeleteFolderNeverFollowsLinks)
{
    const QString root = testenv::freshDir("delete-links");
    const QString outside = root + "/outside";
    write(outside + "/keep.txt");
    write(root + "/content/Photos/P0000001.jpg");
    // Four links, each a different trap: to a folder one level down, to a file, to nothing, and to
    // a folder directly under the one deleted. Walking through a folder link would take
    // outside/keep.txt with it.
    QFile::link(outside, root + "/content/Photos/link-to-outside");
    QFile::link(outside + "/keep.txt", root + "/content/file-link");
    QFile::link(root + "/nowhere", root + "/content/dangling");
    QFile::link(outside, root + "/content/Videos");

    EXPECT_TRUE(deleteFolder(root + "/content").ok());
    EXPECT_FALSE(present(root + "/content"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));

    // A folder that is itself a link: the link goes, its target stays.
    QFile::link(outside, root + "/folder-link");
    EXPECT_TRUE(deleteFolder(root + "/folder-link").ok());
    EXPECT_FALSE(present(root + "/folder-link"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
}

TEST(FileOperations, DeleteFolderStopsAtAReadOnlyFile)
{
    const QString root = testenv::freshDir("delete-readonly");
    write(root + "/content/a.txt");
    write(root + "/content/locked.txt");
    QFile::setPermissions(root + "/content/locked.txt", QFile::ReadOwner);

    const FileResult result = deleteFolder(root + "/content");
    EXPECT_EQ(result.number, kErrorPermissionDenied);
    // The path names the entry that stopped the deletion, not the folder that was asked for.
    // Nothing is asserted about a.txt, so the order in which entries are visited stays free.
    EXPECT_EQ(result.path, root + "/content/locked.txt");
    EXPECT_TRUE(present(root + "/content/locked.txt"));
    // A missing folder gives "path not found", where deleteFile gives "file not found" for a
    // missing file.
    EXPECT_EQ(deleteFolder(root + "/missing").number, kErrorPathNotFound);
}

// An entry inside a folder is deleted as deleteFile deletes it: a read-only named pipe stops the
// folder's deletion as it stops deleteFile.
TEST(FileOperations, DeleteFolderTreatsEntriesAsDeleteFileDoes)
{
    const QString root = testenv::freshDir("delete-readonly-pipe");
    QDir().mkpath(root + "/content");
    ASSERT_TRUE(testenv::makeNamedPipe(root + "/pipe"));
    ASSERT_TRUE(testenv::makeNamedPipe(root + "/content/pipe"));
    for (const QString &pipe : { root + "/pipe", root + "/content/pipe" })
        QFile::setPermissions(pipe, QFile::ReadOwner);

    EXPECT_EQ(deleteFile(root + "/pipe").number, kErrorPermissionDenied);
    const FileResult result = deleteFolder(root + "/content");
    EXPECT_EQ(result.number, kErrorPermissionDenied);
    EXPECT_EQ(result.path, root + "/content/pipe");
    EXPECT_TRUE(present(root + "/content/pipe"));
}

// A tree deeper than the longest path the system takes by name: every level is reached through
// the descriptor of the folder above it.
TEST(FileOperations, DeleteFolderReachesBeyondTheLongestPath)
{
    const QString root = testenv::freshDir("delete-deep");
    const QByteArray level(200, 'd');
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Names of 200 bytes are legal one by one; it is the sum, 6030 bytes against Linux's PATH_MAX
    // of 4096, that no single call accepts. So each level is made and opened relative to the
    // descriptor of the one above.
    for (int depth = 0; depth < 30; ++depth) { // 30 x 201 bytes, well past PATH_MAX
        ASSERT_EQ(::mkdirat(fd, level.constData(), 0700), 0);
        const int next = ::openat(fd, level.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        // Checked after the upper descriptor is closed, so a failed openat leaves none open.
        ASSERT_GE(next, 0);
        fd = next;
    }
    const int file = ::openat(fd, "deepest.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ::close(file);
    ::close(fd);

    // The top level still has a short path, so it can be named; the levels under it have to be
    // reached from there.
    const FileResult result = deleteFolder(root + "/" + QString::fromLatin1(level));
    EXPECT_TRUE(result.ok()) << result.description.toStdString();
    EXPECT_TRUE(QDir(root).isEmpty());
}
