#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The notebook's own pictures, drawn in code: the 16 x 16 toolbar pictures of `imlToolbar` by their
// keys ("Bold", "Bullets", "Center", "Copy", "Cut", "Delete", "Exit", "Find", "Fonts",
// "FontsColor", "Italics", "Left", "New", "Open", "Paste", "Print", "Redo", "Right", "Save",
// "SaveAs", "Underline", "Undo", "Word") and the window's icon.
namespace NotebookArtwork {

// The picture of a key; an unknown key gives an empty 16 x 16 picture.
QImage toolbarPicture(const QString &key);
QIcon toolbarIcon(const QString &key);
QIcon windowIcon();

} // namespace NotebookArtwork
