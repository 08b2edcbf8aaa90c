/*
 * Chooses the bytes that a picture is written with and weighs them against the limits that the
 * reader applies, so that what goes into a text can be read back. pictureForText adds the new
 * picture's share to what pictureLoad counts in the document, refuses with a sentence when a limit
 * would be passed, and otherwise returns the image with its bytes. insertPicture then registers
 * the image as a resource and keeps the bytes as a property of the image format, which is where
 * pictureBytes and the next pictureLoad find them.
 */
#include "platform/rtf/rtf_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace platform::rtf {

namespace {

// zlib's level 2: about a third of the default level's time for a photo, and a tenth more bytes.
constexpr int kPngQuality = 70;

constexpr qint64 kMiB = 1024 * 1024;

// Without an image resource the size is the default QSize, -1 by -1, whose product is 1;
// pictureLoad raises that to kMinimumPicturePixels.
QSize pixelSize(const QTextDocument &document, const QTextImageFormat &format)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.metaType().id() == QMetaType::QImage)
        return resource.value<QImage>().size();
    if (resource.metaType().id() == QMetaType::QPixmap)
        return resource.value<QPixmap>().size();
    return {};
}

QString megabytes(qint64 bytes)
{
    return QLocale().toString(double(bytes) / kMiB, 'f', 1);
}

} // namespace

PictureData pictureDataKind(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureData::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureData::Png;
    // A bitmap file has a 14-byte file header and an information header of at least 12 bytes;
    // anything that ends there holds no pixels.
    if (bytes.startsWith("BM") && bytes.size() > 14 + 12)
        return PictureData::Bitmap;
    return PictureData::None;
}

// Asks only for the transformation, so the pixels are not decoded here.
bool showsAsStored(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.transformation() == QImageIOHandler::TransformationNone;
}

QByteArray pngData(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kPngQuality);
    writer.write(image);
    return png;
}

// Bytes that are empty, a bitmap or of an unknown kind fall through to the PNG encoding.
QByteArray jpegOrPngData(const QImage &image, const QByteArray &own)
{
    const PictureData kind = pictureDataKind(own);
    if ((kind == PictureData::Jpeg || kind == PictureData::Png) && showsAsStored(own))
        return own;
    return pngData(image);
}

QByteArray pictureBytes(const QTextImageFormat &format)
{
    const QVariant bytes = format.property(kPictureBytesProperty);
    return bytes.metaType().id() == QMetaType::QByteArray ? bytes.toByteArray() : QByteArray();
}

PictureLoad pictureLoad(const QTextDocument &document)
{
    PictureLoad load;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            if (!chars.isImageFormat())
                continue;
            // Neighbouring pictures with the same format share one fragment, which then holds one
            // U+FFFC for each; three in a row charge three times.
            const qsizetype count = fragment.text().count(QChar::ObjectReplacementCharacter);
            const QTextImageFormat format = chars.toImageFormat();
            const QSize size = pixelSize(document, format);
            const qint64 pixels = std::max(qint64(size.width()) * size.height(), kMinimumPicturePixels);
            // A picture without bytes of its own is written as PNG, which is never much larger than
            // its pixels.
            const QByteArray bytes = pictureBytes(format);
            // Four bytes for each charged pixel: a 100 x 100 picture without bytes counts 40000,
            // and a 10 x 10 one, charged as 4096 pixels, counts 16384.
            const qint64 written = bytes.isEmpty() ? pixels * 4 : bytes.size();
            load.pixels += pixels * count;
            load.bytes += written * count;
        }
    }
    return load;
}

std::optional<RichTextPicture> pictureForText(const QTextDocument &document, const QImage &image,
    const QByteArray &original, QString *why, const RtfLimits &limits)
{
    const auto refuse = [why](const QString &reason) -> std::optional<RichTextPicture> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Widened before the product, which could pass the range of int for a large image.
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels > limits.maxPicturePixels)
        return refuse(QStringLiteral("Η εικόνα είναι πολύ μεγάλη (%1 x %2 εικονοστοιχεία): ένα κείμενο "
                                     "δέχεται εικόνες ως %3 εκατομμύρια εικονοστοιχεία.")
                          .arg(image.width())
                          .arg(image.height())
                          .arg(limits.maxPicturePixels / 1'000'000));
    const PictureLoad load = pictureLoad(document);
    if (load.pixels + std::max(pixels, kMinimumPicturePixels) > limits.maxTotalPicturePixels)
        return refuse(QStringLiteral("Η εικόνα δεν χωράει στο κείμενο: οι εικόνες του μαζί της θα "
                                     "ξεπερνούσαν τα %1 εκατομμύρια εικονοστοιχεία, και το κείμενο δεν θα "
                                     "άνοιγε ξανά ολόκληρο.")
                          .arg(limits.maxTotalPicturePixels / 1'000'000));

    RichTextPicture picture { image, jpegOrPngData(image, original) };
    const qint64 bytes = picture.bytes.size();
    if (bytes > limits.maxPictureBytes)
        return refuse(QStringLiteral("Η εικόνα είναι πολύ μεγάλη (%1 MB): ένα κείμενο δέχεται εικόνες ως %2 "
                                     "MB η καθεμία.")
                          .arg(megabytes(bytes))
                          .arg(limits.maxPictureBytes / kMiB));
    // Tested last, since the size in bytes is known only after jpegOrPngData has run.
    if (load.bytes + bytes > limits.maxTotalPictureBytes)
        return refuse(QStringLiteral("Η εικόνα δεν χωράει στο κείμενο: οι εικόνες του μαζί της θα "
                                     "ξεπερνούσαν τα %1 MB, και το κείμενο δεν θα άνοιγε ξανά ολόκληρο.")
                          .arg(limits.maxTotalPictureBytes / kMiB));
    return picture;
}

void insertPicture(QTextCursor &cursor, const RichTextPicture &picture)
{
    QTextDocument *document = cursor.document();
    if (!document)
        return;
    // Shared by all documents in the process; the loop also passes over names that this document
    // already has a resource for, so no earlier picture is replaced.
    static quint64 counter = 0;
    QString name;
    do {
        name = QStringLiteral("%1inserted-%2").arg(QLatin1String(kImageNamePrefix)).arg(++counter);
    } while (document->resource(QTextDocument::ImageResource, QUrl(name)).isValid());
    document->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture.image.width());
    format.setHeight(picture.image.height());
    // A picture put in without bytes gets no property, and pictureLoad then estimates its size
    // from its pixels.
    if (!picture.bytes.isEmpty())
        format.setProperty(kPictureBytesProperty, picture.bytes);
    cursor.insertImage(format);
}

} // namespace platform::rtf
