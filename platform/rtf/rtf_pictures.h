#pragma once

#include "platform/rtf/rtf_result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QTextCursor;
class QTextDocument;
class QTextImageFormat;

// The pictures of rich text: the bytes each is written with, and what a text may hold so that the
// reader takes it back whole (RtfLimits).
namespace platform::rtf {

// What kind of picture data the bytes are, told by their first bytes.
enum class PictureData { None, Jpeg, Png, Bitmap };
PictureData pictureDataKind(const QByteArray &bytes);

// Whether the JPEG or PNG bytes are the picture as the programs show it: a photo whose data asks to
// be turned (the camera's orientation) is shown unturned here, while word processors turn it, so
// its own bytes would show otherwise there.
bool showsAsStored(const QByteArray &bytes);

// The picture as PNG, compressed lightly: photos that come as bitmaps or from the clipboard are
// large, and the strongest compression takes several times as long for little gain.
QByteArray pngData(const QImage &image);

// The bytes that the picture goes into a document with: `own` when they are its JPEG or PNG data
// and show it as the programs do (showsAsStored), so that a photo stays the JPEG it was; else the
// picture as PNG (pngData).
QByteArray jpegOrPngData(const QImage &image, const QByteArray &own);

// A picture to put into rich text: what is shown, and the bytes that are written for it.
struct RichTextPicture
{
    QImage image;
    QByteArray bytes;
};

// The pixels and bytes that the pictures of a text charge against RtfLimits, as the reader counts
// them: every picture at least 4096 pixels.
struct PictureLoad
{
    qint64 pixels = 0;
    qint64 bytes = 0;
};
inline constexpr qint64 kMinimumPicturePixels = 4096;
PictureLoad pictureLoad(const QTextDocument &document);
// The bytes kept for one picture of a text (kPictureBytesProperty), empty when there are none.
QByteArray pictureBytes(const QTextImageFormat &format);

// The picture made ready to go into the document, with its bytes: `original` when it is the JPEG
// or PNG data the picture was read from (a photo keeps its own JPEG), else the picture encoded as
// PNG. Nothing, with the reason in Greek in why, when it cannot go in: it, or all the document's
// pictures with it, would pass what the reader takes, and the text would not open again whole. Its
// pixels are weighed before it is encoded.
std::optional<RichTextPicture> pictureForText(const QTextDocument &document, const QImage &image,
    const QByteArray &original, QString *why, const RtfLimits &limits = {});

// Puts the picture with its bytes in place of the cursor's selection, at its size in pixels.
void insertPicture(QTextCursor &cursor, const RichTextPicture &picture);

} // namespace platform::rtf
