/*
 * Mounts a small tmpfs on a fresh folder of the test environment and brings it to the states a
 * save may meet: full, with room again, or read-only. The constructor never throws over a failed
 * mount but records the reason, so mounted() must be asked before the rest is used.
 * testenv::setUp() has to run first, since the folder is made under its root.
 */
#include "tests/support/scoped_tmpfs.h"

#include "tests/support/test_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testenv {

namespace {

QString filler(const QString &path)
{
    return path + QStringLiteral("/.filler");
}

} // namespace

ScopedTmpfs::ScopedTmpfs(const QString &hint, qint64 sizeBytes, qint64 inodes)
    : m_path(freshDir(hint))
{
    if (::geteuid() != 0) {
        m_whyNot
            = QStringLiteral("mounting a small tmpfs needs root; this test runs as user %1").arg(::geteuid());
        return;
    }
    // The defaults give "mode=0777,size=262144", with no limit on inodes named.
    QByteArray options = QByteArrayLiteral("mode=0777,size=") + QByteArray::number(sizeBytes);
    if (inodes > 0)
        options += QByteArrayLiteral(",nr_inodes=") + QByteArray::number(inodes);
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
            options.constData())
        != 0) {
        m_whyNot = QStringLiteral("cannot mount a tmpfs on %1: %2 (the container may lack CAP_SYS_ADMIN)")
                       .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

ScopedTmpfs::~ScopedTmpfs()
{
    // Detaching works even while a file on it is still open. The emptied folder stays until the
    // environment is torn down.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

bool ScopedTmpfs::fill()
{
    const int fd = ::open(
        QFile::encodeName(filler(m_path)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Whole blocks while they fit, then single bytes into whatever is left.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
    // The loop ends only on a write that failed, or wrote nothing, so errno tells why. Any reason
    // but a lack of space makes fill() return false.
    bool full = errno == ENOSPC;
    while (full && ::write(fd, block.constData(), 1) == 1) { }
    full = full && errno == ENOSPC;
    ::close(fd);
    return full;
}

void ScopedTmpfs::unfill()
{
    QFile::remove(filler(m_path));
}

bool ScopedTmpfs::remountReadOnly()
{
    // A remount replaces the flags, so the first mount's must be given again or they would be
    // lost.
    return ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
        == 0;
}

} // namespace testenv
