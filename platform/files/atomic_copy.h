#pragma once

#include "platform/files/atomic_save.h"

#include <optional>
#include <sys/types.h>
#include <utility>

// Copying a file into place so that the copy appears whole or not at all: the authoring program's
// editors copy the pictures, sounds, videos, texts and documents an author chooses into a content
// folder this way.
//
//     const platform::SaveResult copied = platform::copyFileAtomically(chosen, target);
//     if (!copied.ok())
//         ... copied.reason says why in Greek ...
//
// The copy is written through saveAtomically, so a failed copy leaves the target as it was. A
// source that is missing or unreadable, or that is not a plain file, is refused with its reason. A
// source that is the target itself (the same file by another name or through a link) is refused
// before anything is written, so choosing the file already in place can never destroy it.

namespace platform {

SaveResult copyFileAtomically(const QString &source, const QString &target, const SaveOptions &options = {});

// Keeps the file at `target` aside under a new kept-copy name (keptCopyName), held by `lock`: a
// second link where the file system has them, else a copy. On success `kept` names it; the caller
// removes it (or renames it back) before it lets the lock go. A link at `target` is kept as a link
// (a second link of the link itself). A copy that cannot be held is not kept (only one that cannot
// be opened is, a link or a file without permissions, judged by the process number in its name),
// and a file that another save keeps aside meanwhile is refused: that save is using it.
SaveResult keepCopyAside(const QString &target, QString &kept, LeftoverLock &lock);

// Whether the two paths name the same existing file (device and inode).
bool isSameFile(const QString &first, const QString &second);

// Which file a name holds (device and inode), a link itself and not what it names; none when
// nothing is there. Savers that replace links in place compare what stands at a name before and
// after.
std::optional<std::pair<dev_t, ino_t>> identityAt(const QString &path);

} // namespace platform
