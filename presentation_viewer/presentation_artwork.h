#pragma once

#include <QImage>
#include <QPixmap>

// The presentation viewer's own pictures, drawn once when first asked for: the background "BGR_1"
// of its first window and its activity window, the texture behind the first window's lists, the
// faces of the first window's two buttons, and the glossary window's marble and media buttons. The resource
// tiles and the tree's pictures are the main viewer's.
namespace presentation::artwork {

// 800 x 600: warm parchment framed by a meander band.
QPixmap background();
// 240 x 240: a light cream, faintly grained; tiled behind the rows of the first window's lists.
QPixmap listTexture();
// 240 x 240: a pale blue-grey marble, stretched behind the glossary window's page.
QPixmap glossaryMarble();
// The glossary window's 32 x 32 media buttons, raised and pressed: a framed picture, a film camera
// and a loudspeaker.
enum class GlossaryButton { Picture, Video, Sound };
QImage glossaryButtonFace(GlossaryButton button, bool pressed);
// 44 x 34 faces and pressed pictures of the first window's Go ("Εμπρός") and Exit ("Επιστροφή").
QImage goFace(bool pressed);
QImage exitFace(bool pressed);

} // namespace presentation::artwork
