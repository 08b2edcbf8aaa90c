#pragma once

#include <QImage>
#include <QPixmap>

// The presentation viewer's own pictures, drawn once when first asked for: the background "BGR_1"
// of its first window and its activity window, the texture behind the first window's lists, and
// the faces of the first window's two buttons. The resource tiles and the tree's pictures are the
// main viewer's.
namespace presentation::artwork {

// 800 x 600: warm parchment framed by a meander band.
QPixmap background();
// 240 x 240: a light cream, faintly grained; tiled behind the rows of the first window's lists.
QPixmap listTexture();
// 44 x 34 faces and pressed pictures of the first window's Go ("Εμπρός") and Exit ("Επιστροφή").
QImage goFace(bool pressed);
QImage exitFace(bool pressed);

} // namespace presentation::artwork
