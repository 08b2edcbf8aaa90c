#pragma once

#include <QImage>
#include <QSize>

class PictureSink;

// The full-screen pictures with their hot-region highlights.
void drawScreens(PictureSink &sink);
// Resource tiles, picture buttons, tree node pictures and the hand pointer.
void drawSmallPictures(PictureSink &sink);
// The glossary book's title-page drawings, laid over the book's blank pages by the glossary window.
void drawGlossaryCover(PictureSink &sink);
// One frame of video clip number clip (1..10) at time t (0..1).
QImage drawClipFrame(int clip, double t, const QSize &size);
