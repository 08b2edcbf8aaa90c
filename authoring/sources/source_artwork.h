#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the source, keyword and lookup-table editors, drawn by the program on first use.
namespace SourceArtwork {

// A toolbar button's picture by its key: "relate", "close", "new", "modify", "change", "cancel",
// "save", "delete", "delimage", "query", "refresh", "presentwords", "newhotword", "notes",
// "changevideo", "changesound", "delvideo", "delsound". An unknown key gives a plain square.
QIcon toolIcon(const QString &key);

// The navigation buttons: "first", "prev", "next", "last"; and the keyword buttons "keywords"
// (relate keywords) and "unlink" (remove one).
QIcon buttonIcon(const QString &key);

// 32 x 32 pictures of the source browser's and the search window's lists by the key's kind: "root"
// an open cardboard box, "Xo" a globe, "Ti" an hourglass, "Wk" a key beside a letter A, "Te" a
// closed book, "Im" a camera, "Xa" a map scroll.
QPixmap kindPicture(const QString &kind);
// The same picture as an icon, drawn once and shared by every node and item of its kind: a large
// database has tens of thousands of them.
const QIcon &kindIcon(const QString &kind);

// A pale parchment ground of the given size, behind an editor's controls.
QPixmap editorBackground(QSize size);

// The glossary editor's 32 x 32 media icons: "video" (a film strip) or "sound" (a note), bright when
// the term has the medium and greyed and crossed when it has not.
QPixmap mediaPicture(const QString &medium, bool present);

// The window icon of the source editors.
QIcon windowIcon();

} // namespace SourceArtwork
