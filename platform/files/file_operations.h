#pragma once

#include "platform/files/error_texts.h"

#include <QString>

namespace platform {

// The outcome of a file operation; the description is errorDescription(number). The numbers are
// the ones the programs' messages show:
// 0 success, 52 bad file name, 53 file not found, 58 file already exists, 70 permission denied,
// 75 path/file access error, 76 path not found.
struct FileResult
{
    int number = 0;
    QString description;
    QString path; // the entry the failure is about

    bool ok() const { return number == 0; }
};

inline constexpr int kErrorBadFileName = errnum::BadFileName;
inline constexpr int kErrorFileNotFound = errnum::FileNotFound;
inline constexpr int kErrorFileExists = errnum::FileExists;
inline constexpr int kErrorPermissionDenied = errnum::PermissionDenied;
inline constexpr int kErrorPathFileAccess = errnum::PathFileAccess;
inline constexpr int kErrorPathNotFound = errnum::PathNotFound;

// Makes one folder; its parent must exist. Anything already of that name is error 58.
FileResult createFolder(const QString &path);

// Deletes one file (a link is removed, never what it points to). Not forced: a file without write
// permission is refused (70) even where the file system would allow removing it.
FileResult deleteFile(const QString &path);

// Deletes a folder with everything in it, not forced. Links are removed, never followed, so nothing
// outside the folder is touched: the work goes through descriptors of the open folders (openat,
// unlinkat, O_NOFOLLOW), so a sub-folder swapped for a link meanwhile is removed as a link, and paths
// longer than the system's limit are no obstacle. Stops at the first entry that cannot be deleted;
// what was deleted before it stays deleted.
FileResult deleteFolder(const QString &path);

} // namespace platform
