#pragma once

#include <QByteArray>
#include <QString>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/types.h>

// A file's bytes as the save tests write and compare them.
namespace testenv {

// Writes `bytes` as the whole of the file at `path` (a test failure when it cannot).
void writeRaw(const QString &path, const QByteArray &bytes);
// The whole file, or "<missing>" when it cannot be read, so that a missing file never equals an
// empty one.
QByteArray readRaw(const QString &path);
// The inode of the file at `path` (a link followed), or 0 when there is none: a file replaced by a
// rename has another.
ino_t inodeOf(const QString &path);

// The text in UTF-16 with the byte order given, after its byte-order mark when `mark`, as another
// program writes it.
QByteArray utf16Bytes(const QString &text, QSysInfo::Endian order, bool mark);

// An author's own file, alone in a folder of its own outside the content folder, which a link in the
// folder names.
struct OwnFile
{
    explicit OwnFile(const QString &name);

    // As it was: the same bytes, no second name, nothing beside it (nothing written through a
    // dangling link that names a file beside it either).
    ::testing::AssertionResult untouched() const;
    // Whether a link at `link` names this file.
    bool isLinkedFrom(const QString &link) const;

    QString folder;
    QString path;
    QByteArray bytes;
};

} // namespace testenv
