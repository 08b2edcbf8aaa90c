#pragma once

#include <QIcon>
#include <QString>

// The programs' own icons, drawn at build time and compiled into the programs. The same pictures
// lie in the build's icon theme folder (build/icons/hicolor/<n>x<n>/apps/<name>.png and
// scalable/apps/<name>.svg) for the install.
namespace programicons {

enum class Program { Viewer, Authoring, Presentation };

// The icon in every size drawn (16 to 256 pixels); a null icon if the build drew none.
QIcon icon(Program program);

// The icon's name in the desktop's icon theme: "ormelina", "ormelina-admin",
// "ormelina-presentation".
QString iconName(Program program);

} // namespace programicons
