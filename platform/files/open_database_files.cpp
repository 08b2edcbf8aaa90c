/*
 * Keeps a process-wide list of held database files, with one entry for each hold, and tells
 * whether a path leads to one of them. Files are compared by device and inode, so the spelling of
 * a path does not matter. Holds and releases come in pairs with the same values, and one mutex
 * guards the list for all threads.
 */
#include "platform/files/open_database_files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

struct HeldFile
{
    QString path; // absolute
    unsigned long long device = 0;
    unsigned long long inode = 0;
};

// Never destroyed: a connection kept in a static object gives its file back after the
// function-local statics are gone.
std::mutex &heldMutex()
{
    static auto *mutex = new std::mutex;
    return *mutex;
}

// The caller must hold heldMutex() for as long as it uses the returned reference.
std::vector<HeldFile> &heldFiles()
{
    static auto *files = new std::vector<HeldFile>;
    return *files;
}

const QString kSideSuffixes[]
    = { QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm") };

// stat() follows links, so a link and its target give the same identity. On failure the two
// outputs are left untouched.
bool identityOf(const QString &path, unsigned long long &device, unsigned long long &inode)
{
    struct stat status
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = static_cast<unsigned long long>(status.st_dev);
    inode = static_cast<unsigned long long>(status.st_ino);
    return true;
}

} // namespace

void holdDatabaseFile(const QString &path, unsigned long long device, unsigned long long inode)
{
    std::lock_guard guard(heldMutex());
    // The path is made absolute now because the side files are looked up from it later, when the
    // current folder may have changed.
    heldFiles().push_back({ QFileInfo(path).absoluteFilePath(), device, inode });
}

void releaseDatabaseFile(const QString &path, unsigned long long device, unsigned long long inode)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::lock_guard guard(heldMutex());
    std::vector<HeldFile> &files = heldFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const HeldFile &file) {
        return file.device == device && file.inode == inode && file.path == absolute;
    });
    // Removes a single entry: a file held twice still counts as open after one release. A release
    // that matches no entry changes nothing.
    if (found != files.end())
        files.erase(found);
}

bool isOpenDatabaseFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    const bool exists = identityOf(path, device, inode);
    // A side file that is not there yet is told by its database's name.
    unsigned long long baseDevice = 0;
    unsigned long long baseInode = 0;
    bool sideName = false;
    for (const QString &suffix : kSideSuffixes) {
        // "data.db-wal" is cut to "data.db", and the identity of that file is what the list is
        // searched for.
        if (path.endsWith(suffix) && identityOf(path.chopped(suffix.size()), baseDevice, baseInode)) {
            sideName = true;
            break;
        }
    }
    if (!exists && !sideName)
        return false;

    std::lock_guard guard(heldMutex());
    for (const HeldFile &file : heldFiles()) {
        if (exists && file.device == device && file.inode == inode)
            return true;
        if (sideName && file.device == baseDevice && file.inode == baseInode)
            return true;
        if (!exists)
            continue;
        // The engine names the side files after the path it opened.
        for (const QString &suffix : kSideSuffixes) {
            unsigned long long sideDevice = 0;
            unsigned long long sideInode = 0;
            // Catches an existing side file reached through a link or under another name, from
            // which the database's name cannot be derived by cutting a suffix.
            if (identityOf(file.path + suffix, sideDevice, sideInode) && sideDevice == device
                && sideInode == inode)
                return true;
        }
    }
    return false;
}

QString openDatabaseFileReason()
{
    return QStringLiteral("Ανήκει σε βάση δεδομένων που είναι ανοικτή στο πρόγραμμα.");
}

} // namespace platform
