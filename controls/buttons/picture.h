#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>

namespace controls {

// A picture reference as the controls keep it. It is "nothing" (no picture object at all), "empty"
// (a picture object without a bitmap) or holds a bitmap. Copies share the bitmap.
class Picture
{
public:
    // Nothing.
    Picture() = default;
    // A bitmap; a null image gives an empty picture, so that a picture that could not be loaded
    // counts as a picture without a bitmap.
    explicit Picture(const QImage &image);

    static Picture empty();
    // Reads an image file or a resource (":/..."); an unreadable one gives an empty picture.
    static Picture load(const QString &path);

    bool isNothing() const { return m_state == State::Nothing; }
    // True when the picture has a bitmap (its handle is not 0).
    bool hasBitmap() const { return m_state == State::Bitmap; }
    const QImage &image() const { return m_image; }
    // Size of the bitmap in pixels; 0 x 0 without one.
    QSize sizePixels() const;
    // Size in HIMETRIC units (0.01 mm), from the pixels and the screen's twips per pixel.
    QSize sizeHimetric() const;

    // Same kind and the same bitmap.
    bool operator==(const Picture &other) const;

private:
    enum class State { Nothing, Empty, Bitmap };
    State m_state = State::Nothing;
    QImage m_image;
};

} // namespace controls

Q_DECLARE_METATYPE(controls::Picture)
