// Fuzz target of the picture loader (the drawing board's, the notebook's and the source editors'). Besides
// not crashing or hanging, a picture is either refused with a reason or read whole within the bounds, and
// what is read writes out as a bitmap that reads back the same.
#include "platform/ui/picture_file.h"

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
    static char name[] = "picture_file_fuzz";
    static char *argv[] = { name, nullptr };
    static QGuiApplication application(argc, argv);
    // As the programs decode pictures.
    platform::allowPicturesWithinBounds();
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
    const QImage image = platform::readPictureData(input, &why);
    if (image.isNull()) {
        check(!why.isEmpty());
        return 0;
    }
    check(image.format() == QImage::Format_RGB32);
    check(image.width() <= platform::kMaxPictureSide && image.height() <= platform::kMaxPictureSide);
    check(qint64(image.width()) * image.height() <= platform::kMaxPicturePixels);

    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    check(QImageWriter(&buffer, "BMP").write(image));
    const QImage back = platform::readPictureData(bitmap);
    check(back == image);
    return 0;
}
