#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures of the structure windows of the authoring program, drawn once on first use: the
// toolbar buttons, the 32 x 32 node pictures of the trees (in warm sepia tones, white around them),
// the editors' background and the splitter's pointer.
namespace StructurePictures {

// A 32 x 32 toolbar picture for a button key ("close", "new", "delete", "change", "unchain",
// "cancel", "save", "refresh", "newergasia", "delergasia", "query", "memo", "Insert", "modify",
// "Delete", "Copy", "delrelation", "Refresh", "relate"); any other key gets a plain square.
QPixmap toolbarPicture(const QString &key);

// The node pictures by key: "root" (an open box), "Th" (books on a shelf), "Sc" (an open book),
// "Qu" (a clipboard), "Te" (a closed book), "Im" (a camera), "Xa" (a map scroll), "Xo" (a globe),
// "Ti" (an hourglass), "Wk" (a key beside a letter A). Null for any other key.
QPixmap nodePicture(const QString &key);
// The keys above, in the order of the legend.
QStringList nodePictureKeys();
// The three pictures without a key: sheets of paper, a filing cabinet, a large globe (0 to 2).
QPixmap unkeyedPicture(int index);

// The 240 x 240 background of the grid editors, stretched over their client area.
QPixmap editorBackground();

// The splitter's pointer: a double-headed horizontal arrow of 32 x 32 pixels, its hot spot in the
// middle of the arrow.
QCursor splitterCursor();

} // namespace StructurePictures
