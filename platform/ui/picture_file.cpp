#include "platform/ui/picture_file.h"

#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

// Only the three kinds that the board opens are decoded; anything else is refused before decoding.
bool isOpenableFormat(const QByteArray &format)
{
    return format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif";
}

quint32 little32(const QByteArray &data, int at)
{
    if (data.size() < at + 4)
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

quint16 little16(const QByteArray &data, int at)
{
    if (data.size() < at + 2)
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint16(bytes[0] | bytes[1] << 8);
}

// The decoders make what they can of a file cut short; a picture is taken only whole: a bitmap with
// all its rows, a GIF up to its trailer, a JPEG up to its end marker.
bool looksComplete(const QByteArray &format, const QByteArray &data)
{
    if (format == "bmp") {
        const quint32 headerSize = little32(data, 14);
        qint64 width = 0;
        qint64 height = 0;
        quint16 bitCount = 0;
        quint32 compression = 0;
        if (headerSize == 12) {
            width = little16(data, 18);
            height = little16(data, 20);
            bitCount = little16(data, 24);
        } else if (headerSize >= 40) {
            width = qint32(little32(data, 18));
            height = qint32(little32(data, 22));
            bitCount = little16(data, 28);
            compression = little32(data, 30);
        } else {
            return false;
        }
        // Run-length compressed rows have no fixed size; the decoder checks those itself.
        if (compression != 0 && compression != 3)
            return true;
        // Header fields are outside input: the product of rows and row size can pass any integer,
        // so it is compared by division. A width and a bit count fit 48 bits, so a row's size cannot
        // overflow.
        const qint64 rowBytes = (qAbs(width) * bitCount + 31) / 32 * 4;
        const qint64 rows = qAbs(height);
        const qint64 pixelBytes = qint64(data.size()) - qint64(little32(data, 10));
        return pixelBytes >= 0 && (rows == 0 || rowBytes <= pixelBytes / rows);
    }
    if (format == "gif") {
        qsizetype end = data.size();
        while (end > 0 && data.at(end - 1) == '\0')
            --end;
        return end > 0 && data.at(end - 1) == ';';
    }
    if (format == "jpeg" || format == "jpg")
        return data.lastIndexOf(QByteArray("\xFF\xD9", 2)) > 2;
    return true;
}

QImage readFrom(QImageReader &reader, const QByteArray &data, QString *why)
{
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        setWhy(why, QStringLiteral("Το αρχείο δεν είναι εικόνα: %1").arg(reader.errorString()));
        return QImage();
    }
    const QByteArray format = reader.format().toLower();
    if (!isOpenableFormat(format)) {
        setWhy(why, QStringLiteral("Η εικόνα δεν είναι bitmap, JPEG ή GIF."));
        return QImage();
    }
    if (!looksComplete(format, data)) {
        setWhy(why, QStringLiteral("Η εικόνα είναι κατεστραμμένη: το αρχείο τελειώνει πρόωρα."));
        return QImage();
    }
    const QSize size = reader.size();
    if (size.isValid() && !withinPictureBounds(size)) {
        setWhy(why,
            QStringLiteral("Η εικόνα είναι πολύ μεγάλη (%1 x %2).").arg(size.width()).arg(size.height()));
        return QImage();
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        setWhy(why, QStringLiteral("Η εικόνα είναι κατεστραμμένη: %1").arg(reader.errorString()));
        return QImage();
    }
    if (!withinPictureBounds(image.size())) {
        setWhy(why, QStringLiteral("Η εικόνα είναι πολύ μεγάλη."));
        return QImage();
    }
    return opaquePicture(image);
}

} // namespace

QImage opaquePicture(const QImage &image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        return opaque;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage readPictureFile(const QString &path, QString *why, QByteArray *data)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        setWhy(why, QStringLiteral("Το αρχείο δεν βρέθηκε."));
        return QImage();
    }
    if (info.size() > kMaxPictureFileBytes) {
        setWhy(why, QStringLiteral("Το αρχείο είναι πολύ μεγάλο."));
        return QImage();
    }
    if (isOpenDatabaseFile(path)) {
        setWhy(why, openDatabaseFileReason());
        return QImage();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setWhy(why, greekSystemReason(file.errorString()));
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    if (data)
        *data = bytes;
    return readPictureData(bytes, why);
}

QImage readPictureData(const QByteArray &data, QString *why)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readFrom(reader, data, why);
}

} // namespace platform
