#pragma once

#include <QString>

class QPainter;

// The programs' icons: one family, a black-figure amphora on a tile framed in gold. The main viewer's
// tile is Aegean blue; the authoring program's is olive green with a stylus over the amphora; the
// presentation viewer's is wine red with a play mark.
enum class IconKind { Viewer, Authoring, Presentation };

struct IconSpec
{
    IconKind kind;
    QString name; // the file name without extension, as desktop entries name the icon
};

// The three icons in the order above.
const IconSpec *iconSpecs(int *count);

// Draws the icon into the square 0..side.
void drawIcon(QPainter &painter, IconKind kind, double side);
