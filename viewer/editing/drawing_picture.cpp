#include "viewer/editing/drawing_picture.h"

#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/picture_file.h"

#include <QImageWriter>

namespace {

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

} // namespace

QImage surfaceImage(const QImage &image)
{
    return platform::opaquePicture(image);
}

Picture::Picture(QImage image)
    : m_object(std::make_shared<const QImage>(std::move(image)))
{
}

const QImage &Picture::image() const
{
    static const QImage none;
    return m_object ? *m_object : none;
}

QByteArray writableFormatForPath(const QString &path)
{
    const QString extension = platform::extensionName(path).toLower();
    if (extension == QLatin1String("bmp") || extension == QLatin1String("dib"))
        return "BMP";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return "JPEG";
    if (extension == QLatin1String("png"))
        return "PNG";
    return QByteArray();
}

bool writePictureFile(const QImage &image, const QString &path, QString *why)
{
    if (image.isNull()) {
        setWhy(why, QStringLiteral("Δεν υπάρχει εικόνα για αποθήκευση."));
        return false;
    }
    const QByteArray format = writableFormatForPath(path);
    if (format.isEmpty()) {
        setWhy(why,
            QStringLiteral("Το όνομα «%1» δεν δηλώνει μορφή εικόνας που μπορεί να αποθηκευτεί.").arg(path));
        return false;
    }
    const platform::SaveResult saved
        = platform::saveAtomically(path, [&](QIODevice &device, QString &failure) {
              QImageWriter writer(&device, format);
              if (writer.write(image))
                  return true;
              failure = platform::greekSystemReason(writer.errorString());
              return false;
          });
    if (!saved.ok()) {
        setWhy(why, saved.reason);
        return false;
    }
    return true;
}
