#pragma once

#include "platform/files/atomic_save.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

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
// The file removeUnused() would delete; empty when it would delete none.
QString unusedFile(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId);

// The name under which a chosen file is copied into a content folder: the numbered name of the
// letter and the row's id with the chosen file's extension, its case kept (P0000012.JPG); a file
// without an extension gives the name without a dot.
QString numberedName(const QString &letter, qint64 id, const QString &chosenPath);

// A file that a save writes again before its rows are committed: what it held is read first, so
// that a failed commit can put it back.
class RewrittenFile
{
public:
    // Writes the bytes in place of the file, whole or not at all: a save that fails after the new
    // file took the name puts back what stood there. A link at the path is replaced, never written
    // through, and comes back as a link. A file that exists but cannot be read (so could not be put
    // back) is not written: the failure to read it is returned.
    platform::SaveResult write(const QString &path, const QByteArray &bytes);
    // Puts back what the file held before the last write that succeeded, or removes the file when
    // there was none; nothing when nothing was written, or when the file holds that already. A
    // failure says why, as a save's does.
    platform::SaveResult putBack() const;
    // What the author is told when putBack() failed with `putBack`, as of any saver's old file.
    QString notPutBackText(const platform::SaveResult &putBack) const;

private:
    // What stood at a path before a write.
    struct Before
    {
        QString path; // empty until a write succeeds
        QByteArray bytes;
        bool existed = false;
        QByteArray linkTo; // the text of a link that stood there; empty when none did

        bool standsAgain() const;
        platform::SaveResult putBack() const;
        QString notPutBackText(const platform::SaveResult &putBack) const;
    };
    Before m_before;
};

// The text of a written source as the row holds it (TextRTF) is what counts: a save writes the file
// before the row is committed, so a save killed in between leaves a file that the row does not
// hold. When the file exists and differs from the row's text, it is written again from the row;
// what it held is kept first beside it under a visible name ("R0000001 (αλλαγμένο).rtf", or
// "... (αλλαγμένο 2).rtf" and on, the first that no file takes), since it may be an author's edit
// made outside the program, which cannot be told from the file of a killed save. A link at the
// path is what is kept and replaced; the file it names is never written. A row without a text of
// its own (empty, or not RTF) leaves the file alone. Not ok when the file could not be read to be
// compared (`unread`), or could not be kept or written; it is then as it was.
struct RowFollowed
{
    platform::SaveResult result;
    QString keptAs; // the path of the copy of a file that differed from its row; empty when none
    bool unread = false; // the file could not be read: `result` says why
};
RowFollowed followRow(const QString &path, const QString &rowText);

} // namespace sourcefiles
