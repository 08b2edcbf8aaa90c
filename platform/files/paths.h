#pragma once

#include <QString>

namespace platform {

// The folder of the running executable. The programs are installed side by side, so each finds the
// others (and the main viewer its content folder) here.
QString programFolder();

// The authoring program's own folder, where new content folders and the built-in `ormelina` folder
// live: $ORMELINA_DATA_DIR when set, else the user's data folder (~/.local/share/Ormelina).
QString authoringFolder();

// Joins a folder and a name with exactly one separator. An empty folder gives the name alone, an
// empty name the folder alone.
QString joinPath(const QString &folder, const QString &name);

// Everything before the last separator, without a trailing separator ("/" for a file at the root,
// empty for a bare name). A trailing separator of the path itself is ignored.
QString parentFolder(const QString &path);

// The last component of a path.
QString fileName(const QString &path);

// The extension of the last component, without the dot; empty when it has none.
QString extensionName(const QString &path);

// Compares two names without regard to letter case, Greek included (a full case fold, so that the
// final sigma matches the medial one). Accents are not case: "ά" and "α" stay different.
bool equalsIgnoringCase(const QString &a, const QString &b);

// Finds each component of the path without regard to letter case where the exact name is missing,
// so that a reader asking for "piges" finds "Piges". An exact match always wins; among several
// matches that differ only in case the first in name order is taken. From the first component that
// matches nothing, the rest of the path is returned as given.
QString resolvePath(const QString &path);

// True when anything (file, folder or link) exists at the path, letter case of each component aside.
bool existsIgnoringCase(const QString &path);

// A file name read from a database is used only when it is bare: not empty, no separator ('/' or
// '\'), not "." or "..".
bool isBareFileName(const QString &name);

// The file system takes names of at most 255 bytes. A longer name is cut, at a boundary between
// characters (never inside a character or a combining sequence), to the longest start that fits.
inline constexpr int kMaxFileNameBytes = 255;
QString fitFileName(const QString &name, int maxBytes = kMaxFileNameBytes);

} // namespace platform
