/*
 * Looks up pictures, and pointers made from them, in a resource block linked into the program. The
 * first lookup registers the block and lists its PNG files in a table from lower-case name to real
 * spelling; later lookups reuse that table. picture() and cursor() both go through picturePath(),
 * so an unknown name ends as an empty path, a null pixmap or the arrow pointer.
 */
#include "ormelina_pictures.h"

#include <QDir>
#include <QHash>
#include <QResource>

// The pictures, as one binary resource file made by rcc at build time, are assembled straight into
// this object: a 6 MB table in C++ source would take the compiler far longer than the drawing.
__asm__(".pushsection .rodata.ormelina_pictures, \"a\"\n"
        ".balign 16\n"
        ".global ormelinaPictureData\n"
        ".type ormelinaPictureData, @object\n"
        "ormelinaPictureData:\n"
        ".incbin \"" ORMELINA_PICTURES_RCC "\"\n"
        ".byte 0\n"
        ".popsection\n");
extern "C" const unsigned char ormelinaPictureData[];

namespace ormelina {

// Registration comes first, because QDir can list the folder once its resources are registered.
// chopped(4) drops ".png", so "BTNEXIT.png" is stored as "btnexit" leading to "BTNEXIT". Qt reads
// the bytes in place, so data must stay valid afterwards.
QHash<QString, QString> registerPictureCatalogue(const unsigned char *data, const QString &folder)
{
    QResource::registerResource(data);
    QHash<QString, QString> result;
    const QStringList files = QDir(folder).entryList({ QStringLiteral("*.png") }, QDir::Files);
    for (const QString &file : files) {
        const QString name = file.chopped(4);
        result.insert(name.toLower(), name);
    }
    return result;
}

namespace {

const QString kFolder = QStringLiteral(":/ormelina");

// Picture names by their lower-case form.
const QHash<QString, QString> &catalogue()
{
    // Filled once, at the first call, when the function's static is initialised.
    static const QHash<QString, QString> names = registerPictureCatalogue(ormelinaPictureData, kFolder);
    return names;
}

struct Pointer
{
    const char *name;
    int hotX;
    int hotY;
};

constexpr Pointer kPointers[] = { { "HAND", 12, 6 } };

} // namespace

QString picturePath(const QString &name)
{
    const QString found = catalogue().value(name.toLower());
    return found.isEmpty() ? QString() : kFolder + QLatin1Char('/') + found + QStringLiteral(".png");
}

bool hasPicture(const QString &name)
{
    return catalogue().contains(name.toLower());
}

QPixmap picture(const QString &name)
{
    const QString path = picturePath(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QStringList pictureNames()
{
    QStringList names = catalogue().values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QCursor cursor(const QString &name)
{
    for (const Pointer &pointer : kPointers) {
        if (name.compare(QLatin1String(pointer.name), Qt::CaseInsensitive) != 0)
            continue;
        // A pointer that is listed but has no picture falls through to the arrow.
        const QPixmap pixmap = picture(name);
        if (pixmap.isNull())
            break;
        return QCursor(pixmap, pointer.hotX, pointer.hotY);
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace ormelina
