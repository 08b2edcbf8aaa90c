#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// The demo's pictures, drawn with QPainter from a short recipe: a painter name followed by
// name=value settings ("vase shape=olpe style=protocorinthian scene=hoplites").
namespace demo {

struct Recipe
{
    QString painter;
    QMap<QString, QString> settings;
};

// Reads a recipe; false with a message when it is not well formed.
bool parseRecipe(const QString &text, Recipe &recipe, QString *error);

// The painters that exist.
QStringList painterNames();

// Draws the recipe with the caption written under it (no caption strip when the caption is empty).
// A null image with a message for an unknown painter or setting.
QImage drawPicture(const QString &recipeText, const QString &caption, QString *error);

// The sketch that a worksheet opens on the drawing board: empty boxes around the demand for
// pottery, to be joined with arrows.
QImage drawDemandSketch();

} // namespace demo
