#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The glossary window's own pictures, found by name: the book opened at each section ("EYR_2" ..
// "EYR_5", 533 x 400), its title page ("EYR_TITLE", the window's picture at load) and the raised
// and pressed looks of its buttons ("EYR_FOTO_UP", "EYR_FOTO_DN", "EYR_SOUND_UP", "EYR_SOUND_DN",
// "EYR_VIDEO_UP", "EYR_VIDEO_DN", "EYR_EXIT_UP", "EYR_EXIT_DN"). A picture of the program's
// compiled-in resources with the same name is preferred; otherwise it is drawn here, once.
// A null pixmap for an unknown name.
QPixmap glossaryPicture(const QString &name);

// The hit area of a tab in the window's layout (twips, in the window): tab 0 to 3 in section
// order (notions, people, places, alphabetical), on the left or the right edge of the book. The
// tabs are drawn in the book pictures under these areas.
QRect glossaryTabAreaTwips(int tab, bool leftEdge);

// The tab as drawn in the book picture (pixels): a little broader than its hit area.
QRect glossaryTabShape(int tab, bool leftEdge);

// The caption drawn along tab 0 to 3, the room for it (pixels of the book picture, along the tab
// and across it, inside the outline), the font of all four captions, the rows a caption is drawn in
// (one, or two where it is too long for its tab) and the breadth its rows' ink takes across the
// tab in a font, accents, tails and the space between the rows included.
QString glossaryTabCaption(int tab);
int glossaryTabCaptionRoom(int tab, bool leftEdge);
int glossaryTabCaptionBreadthRoom(int tab, bool leftEdge);
QFont glossaryTabFont();
QStringList glossaryTabCaptionRows(int tab, bool leftEdge);
qreal glossaryTabCaptionBreadth(int tab, bool leftEdge, const QFont &font);
