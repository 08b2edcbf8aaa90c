#include "resources/tour/tour_pictures.h"

#include "resources/ormelina/ormelina_pictures.h"

#include <QDir>
#include <QHash>
#include <QResource>

// The pictures, as one binary resource file made by rcc at build time, are assembled straight into
// this object rather than compiled from a generated C++ table.
__asm__(".pushsection .rodata.tour_pictures, \"a\"\n"
        ".balign 16\n"
        ".global tourPictureData\n"
        ".type tourPictureData, @object\n"
        "tourPictureData:\n"
        ".incbin \"" TOUR_PICTURES_RCC "\"\n"
        ".byte 0\n"
        ".popsection\n");
extern "C" const unsigned char tourPictureData[];

namespace tour {

namespace {

const QString kFolder = QStringLiteral(":/tour");

// Picture names by their lower-case form.
const QHash<QString, QString> &catalogue()
{
    static const QHash<QString, QString> names = ormelina::registerPictureCatalogue(tourPictureData, kFolder);
    return names;
}

// Lower-case names that tests make count as missing.
QStringList &hidden()
{
    static QStringList names;
    return names;
}

QString found(const QString &name)
{
    const QString key = name.toLower();
    if (hidden().contains(key))
        return QString();
    return catalogue().value(key);
}

} // namespace

QPixmap picture(const QString &name)
{
    const QString spelled = found(name);
    return spelled.isEmpty() ? QPixmap()
                             : QPixmap(kFolder + QLatin1Char('/') + spelled + QStringLiteral(".png"));
}

bool hasPicture(const QString &name)
{
    return !found(name).isEmpty();
}

QStringList pictureNames()
{
    QStringList names = catalogue().values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

ScopedMissingPictures::ScopedMissingPictures(const QStringList &names)
    : m_previous(hidden())
{
    for (const QString &name : names)
        hidden().append(name.toLower());
}

ScopedMissingPictures::~ScopedMissingPictures()
{
    hidden() = m_previous;
}

} // namespace tour
