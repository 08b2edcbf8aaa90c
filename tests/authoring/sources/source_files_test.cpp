// The files a source editor puts in place before its rows are committed come out again, and what
// they replaced comes back, when the commit fails.
#include "authoring/sources/source_files.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(PlacedFiles, AFailedSaveLeavesTheFolderAsItWasAndAKeptOneDropsWhatItReplaced)
{
    for (const bool kept : { false, true }) {
        SCOPED_TRACE(kept ? "kept" : "put back");
        const QString folder = testenv::freshDir(QStringLiteral("placed"));
        writeRaw(folder + QStringLiteral("/chosen.jpg"), "new picture");
        writeRaw(folder + QStringLiteral("/chosen.wav"), "new sound");
        writeRaw(folder + QStringLiteral("/P0000012.jpg"), "old picture");
        const QStringList before = entries(folder);
        {
            sourcefiles::PlacedFiles placed;
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/chosen.jpg"), folder + QStringLiteral("/P0000012.jpg")));
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/chosen.wav"), folder + QStringLiteral("/S0000012.wav")));
            // The file already in place, chosen again, is only named.
            ASSERT_FALSE(placed.place(
                folder + QStringLiteral("/./P0000012.jpg"), folder + QStringLiteral("/P0000012.jpg")));
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "new picture");
            if (kept)
                placed.keep();
        } // not kept: going out of scope puts everything back
        if (kept) {
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "new picture");
            EXPECT_EQ(readRaw(folder + QStringLiteral("/S0000012.wav")), "new sound");
            EXPECT_EQ(entries(folder).size(), before.size() + 1); // nothing set aside is left
        } else {
            EXPECT_EQ(entries(folder), before);
            EXPECT_EQ(readRaw(folder + QStringLiteral("/P0000012.jpg")), "old picture");
        }
    }
}

TEST(RewrittenFile, PutBackRestoresTheOldBytesOrRemovesANewFile)
{
    const QString folder = testenv::freshDir(QStringLiteral("rewritten"));
    const QString old = folder + QStringLiteral("/R0000042.rtf");
    writeRaw(old, "{\\rtf1 old}");
    sourcefiles::RewrittenFile rewritten;
    ASSERT_TRUE(rewritten.write(old, "{\\rtf1 new}").ok());
    EXPECT_EQ(readRaw(old), "{\\rtf1 new}");
    rewritten.putBack();
    EXPECT_EQ(readRaw(old), "{\\rtf1 old}");

    const QString fresh = folder + QStringLiteral("/R0000043.rtf");
    sourcefiles::RewrittenFile created;
    ASSERT_TRUE(created.write(fresh, "{\\rtf1 x}").ok());
    created.putBack();
    EXPECT_EQ(readRaw(fresh), "<missing>");

    sourcefiles::RewrittenFile unwritten; // nothing written: nothing to put back
    unwritten.putBack();
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("R0000042.rtf") });
}
