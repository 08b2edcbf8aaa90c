// Fuzz target of the drawing board's picture loader. Besides not crashing or hanging, a picture is
// either refused with a reason or read whole within the bounds, and what is read writes out as a
// bitmap that reads back the same.
#include "viewer/editing/drawing_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "drawing_picture_fuzz";
    static char *argv[] = { name, nullptr };
    static QGuiApplication application(argc, argv);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const QImage image = readPictureData(input, &why);
    if (image.isNull()) {
        check(!why.isEmpty());
        return 0;
    }
    check(image.format() == QImage::Format_RGB32);
    check(image.width() <= kMaxPictureSide && image.height() <= kMaxPictureSide);
    check(qint64(image.width()) * image.height() <= kMaxPicturePixels);

    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    check(QImageWriter(&buffer, "BMP").write(image));
    const QImage back = readPictureData(bitmap);
    check(back == image);
    return 0;
}
