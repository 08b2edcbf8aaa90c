#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The layouts name Windows faces: "Arial", "Times New Roman" and "MS Sans Serif". This is the one
// place that maps them onto installed faces with the same character widths, so that texts take the
// room the layouts give them. A font keeps the name the layout gives (so documents written with it
// name the same family); the mapping only decides which face draws it.
class Fonts
{
public:
    // Registers the mapping with the font system. Every font made below registers it as well; a
    // program calls it once at start so that families named by documents draw with it too.
    static void install();
    // The installed face that draws a family the layouts name; any other name comes back as it is.
    static QString face(const QString &family);
    // A font of a family the layouts name, at a size in points.
    static QFont font(const QString &family, double points, bool bold = false, bool italic = false);
    // The font of a window whose layout names none for a control: "MS Sans Serif" 8.25 points.
    static QFont formFont();
};

} // namespace platform
