#pragma once

#include <QString>

// The files that sources name in the open database's folder (Module1::DatabaseFolder): texts in
// "Piges", pictures and maps in "Pictures". A field's name is used only when it is a bare file name.
namespace sourcefiles {

inline const QString kTexts = QStringLiteral("Piges");
inline const QString kPictures = QStringLiteral("Pictures");

// The file a field names, the sub-folder and the name found without regard to letter case; empty
// when the name is not a bare file name.
QString pathOf(const QString &subFolder, const QString &name);

// Deletes the file of a source that was deleted, or whose file was replaced by one of another name:
// only in a user database (the built-in one keeps its files), only for a bare name, only when no
// other source (`field` of any other row than `resourceId`) still names it. True when a file went.
bool removeUnused(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId);

} // namespace sourcefiles
