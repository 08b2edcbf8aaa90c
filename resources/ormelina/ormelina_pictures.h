#pragma once

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The main viewer's own pictures, compiled into the program and found by name: window backgrounds
// ("Tramessa", "Form1", "frmAthina", "BGR_3"), hot-region highlights ("THEMA2", "KOR7", "VIDEO10"),
// resource tiles ("AGEIA", "AGEIA1", "AGEIA2"), picture buttons ("BTNEXIT", "BTNEXITDN") and the
// hand pointer ("HAND"). Names are compared without regard to case; NAMES.md lists them all.
namespace ormelina {

// The resource path of a picture (":/ormelina/BGR_1.png"); empty when there is no such picture.
QString picturePath(const QString &name);
bool hasPicture(const QString &name);
// The picture; a null pixmap when there is no such picture.
QPixmap picture(const QString &name);
// Every picture name, in the spelling of the resources.
QStringList pictureNames();
// A pointer by name ("HAND", hot spot at the fingertip); the arrow pointer for an unknown name.
QCursor cursor(const QString &name);

// Registers a binary resource file made by rcc and lists the PNG pictures in its folder by their
// lower-case names (the tour's pictures are packed the same way).
QHash<QString, QString> registerPictureCatalogue(const unsigned char *data, const QString &folder);

} // namespace ormelina
