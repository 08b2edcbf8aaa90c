/*
 * Provides the drawing board's shared picture reference and the file checks and writing that go
 * with it. A Picture holds its image as a shared constant object, so copies cost no pixels and
 * cannot alter one another.
 */
#include "viewer/editing/drawing_picture.h"

#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/ui/picture_file.h"

#include <QFileInfo>
#include <QImageReader>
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
    // The function returns a reference, so an empty Picture needs a null image that outlives the
    // call.
    static const QImage none;
    return m_object ? *m_object : none;
}

bool holdsOtherPictureKind(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || platform::isOpenDatabaseFile(path))
        return false;
    QImageReader reader(path);
    // The suffix is ignored: JPEG data in a file named a.bmp gives "jpeg", and the answer is true.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    return !format.isEmpty() && format != "bmp";
}

bool writePictureFile(const QImage &image, const QString &path, QString *why)
{
    if (image.isNull()) {
        setWhy(why, QStringLiteral("Δεν υπάρχει εικόνα για αποθήκευση."));
        return false;
    }
    const platform::SaveResult saved
        = platform::saveAtomically(path, [&](QIODevice &device, QString &failure) {
              // The format is fixed here, so a path ending in .jpg still receives bitmap data.
              QImageWriter writer(&device, "BMP");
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
