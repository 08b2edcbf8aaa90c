#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// A picture as the drawing board and its openers pass it around: a reference to a shared picture
// object. Assigning a picture shares the object; two pictures are the same only when they are the
// same object, whatever their pixels. A reference can be empty (no object), and an object can hold
// no image.
class Picture
{
public:
    // The empty reference.
    Picture() = default;
    // A new picture object holding the image (a null image makes an object without image).
    explicit Picture(QImage image);

    bool isEmpty() const { return !m_object; }
    bool hasImage() const { return m_object && !m_object->isNull(); }
    // The image, or a null image for an empty reference.
    const QImage &image() const;
    QSize size() const { return image().size(); }

    bool isSameObject(const Picture &other) const { return m_object == other.m_object; }

private:
    std::shared_ptr<const QImage> m_object;
};

// A picture as the drawing surface holds it: 32 bits a pixel, transparent parts shown over white
// (platform::opaquePicture; pictures are read with platform::readPictureFile).
QImage surfaceImage(const QImage &image);

// Whether the file at `path` holds a picture of another kind than a Windows bitmap, told by its
// content (a JPEG or GIF that the board opened): the board writes bitmaps only, and writing one over
// such a file would leave a file whose content is not what it was. False when there is no file, or no
// picture in it.
bool holdsOtherPictureKind(const QString &path);

// Writes the picture as a Windows bitmap file, whatever the name, so that the board opens again
// whatever it saved; the file appears whole or not at all, and a file already there stays as it was
// when the write fails. False, with the reason in why, on failure.
bool writePictureFile(const QImage &image, const QString &path, QString *why = nullptr);
