/*
 * Handles files as raw bytes, with no text mode that could change line ends, and builds UTF-16
 * input byte by byte. The own file is written once on construction in a fresh folder and its bytes
 * are kept in memory; the later check compares the disk with them and stops at the first
 * difference it finds.
 */
#include "tests/support/file_bytes.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace testenv {

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString &path)
{
    struct stat status
    {
    };
    // Inode 0 stands for a failed stat, so two missing files compare equal here.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray utf16Bytes(const QString &text, QSysInfo::Endian order, bool mark)
{
    const bool littleEnd = order == QSysInfo::LittleEndian;
    QByteArray bytes;
    if (mark)
        bytes = littleEnd ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        // Each 16-bit unit is split by hand, so the result does not depend on the machine's order:
        // U+03B1 gives B1 03 with the little end first and 03 B1 otherwise. A surrogate pair is
        // simply two units.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEnd ? low : high).append(littleEnd ? high : low);
    }
    return bytes;
}

OwnFile::OwnFile(const QString &name)
    : folder(freshDir(QStringLiteral("own-files")))
    , path(folder + QLatin1Char('/') + name)
    , bytes(QByteArray("the author's own file ") + QByteArray(50000, 'o'))
{
    writeRaw(path, bytes);
}

::testing::AssertionResult OwnFile::untouched() const
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return ::testing::AssertionFailure() << "the author's file is gone";
    if (readRaw(path) != bytes)
        return ::testing::AssertionFailure() << "the author's file was written";
    // A hard link made elsewhere leaves bytes and folder as they were; only the link count shows
    // it.
    if (status.st_nlink != 1)
        return ::testing::AssertionFailure() << "the author's file has " << status.st_nlink << " names";
    const QStringList beside = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (beside != QStringList { QFileInfo(path).fileName() })
        return ::testing::AssertionFailure() << "beside it: " << beside.join(", ").toStdString();
    return ::testing::AssertionSuccess();
}

bool OwnFile::isLinkedFrom(const QString &link) const
{
    // The target is compared as text, so another spelling of the same path does not count.
    return QFileInfo(link).symLinkTarget() == path;
}

} // namespace testenv
