#pragma once

#include <QString>

// A small tmpfs mounted for the life of the object, to show what a save does on a real full or
// read-only file system. Mounting needs root (CI runs the tests as root); where it cannot mount,
// mounted() is false and whyNot() says why, for the test to skip with.
namespace testenv {

class ScopedTmpfs
{
public:
    // `inodes` limits the number of files and folders (0: the system's default).
    explicit ScopedTmpfs(const QString &hint, qint64 sizeBytes = 256 * 1024, qint64 inodes = 0);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs &) = delete;
    ScopedTmpfs &operator=(const ScopedTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_path; }

    // Writes a filler file until the file system is full: no further byte fits.
    bool fill();
    // Removes the filler file again.
    void unfill();
    // Makes the file system read-only.
    bool remountReadOnly();

private:
    QString m_path;
    QString m_whyNot;
    bool m_mounted = false;
};

} // namespace testenv

// Skips the current test when the file system could not be mounted, saying why.
#define SKIP_WITHOUT_TMPFS(fs)                                                                               \
    do {                                                                                                     \
        if (!(fs).mounted())                                                                                 \
            GTEST_SKIP() << (fs).whyNot().toStdString();                                                     \
    } while (false)
