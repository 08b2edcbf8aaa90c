#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures of the introduction and the virtual museum, compiled into the program and found by
// name: page backgrounds ("frmEisag3"), the pictures the pages show in turn ("SEL3B"), the pages'
// buttons ("EISAGNEXTUP"), the museum's screens ("frmProthalamos"), the panning arrows ("CMDLEFT"),
// the exhibits ("ATH_NOM_14") and the zoom window's icon ("FINITOICON"). Names are compared without
// regard to case; NAMES.md lists them all.
namespace tour {

// The picture; a null pixmap when there is no such picture.
QPixmap picture(const QString &name);
bool hasPicture(const QString &name);
// Every picture name, in the spelling of the resources.
QStringList pictureNames();

// For tests: the named pictures count as missing for the life of the scope, as if the build had
// not made them.
class ScopedMissingPictures
{
public:
    explicit ScopedMissingPictures(const QStringList &names);
    ~ScopedMissingPictures();
    ScopedMissingPictures(const ScopedMissingPictures &) = delete;
    ScopedMissingPictures &operator=(const ScopedMissingPictures &) = delete;

private:
    QStringList m_previous;
};

} // namespace tour
