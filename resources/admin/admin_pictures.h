#pragma once

#include <QPixmap>
#include <QSize>

// The authoring program's own pictures, drawn once on first use: the start window's backdrop, its
// five intro strips and its list background, and the main window's background.
namespace AdminPictures {

// 800 x 576, pale, with "Βάσεις Δεδομένων" written up its left edge.
QPixmap backdrop();
// Strip `index` (0 to 4) of the intro band: 211, 200, 116, 92 and 92 pixels wide, 550 high.
QPixmap introStrip(int index);
QSize introStripSize(int index);
// 716 x 596, the backdrop's ground without its lettering and borders, for the list of databases.
QPixmap listBackground();
// 800 x 570, drawn at the top left of the main window's client area.
QPixmap mainBackground();

} // namespace AdminPictures
