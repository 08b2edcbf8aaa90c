#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <functional>

// A rectangle as the drawing calls take it: right and bottom lie just outside it.
struct TipRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    TipRect moved(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    TipRect united(const TipRect &other) const;
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    bool operator==(const TipRect &) const = default;
};

// Where the comment pop-up puts its text and picture, how large it is, where it stands on the
// screen and its shape. Window sizes and positions are twips, the content pixels.
class CommentTipLayout
{
public:
    // Pixels around the content and between text and picture.
    static constexpr int kMargin = 12;
    // The shadow is a copy of the body moved this far right and down.
    static constexpr int kShadowOffset = 7;
    // The window grows by this many pixels each way to make room for the shadow.
    static constexpr int kShadowRoom = 20;
    // Twips between the anchor and the window's top.
    static constexpr int kBelowAnchor = 200;
    // Twips kept free above the screen's bottom edge.
    static constexpr int kBottomGap = 450;

    // The width in pixels that text of so many characters is wrapped to: 200 up to 200 characters,
    // 300 up to 400, 400 beyond; 0 for no text.
    static int TextWidth(int characters);

    // The size of the text word-wrapped to a width (pixels): its height and its widest line, as
    // the pop-up's font draws it centred.
    using MeasureText = std::function<QSize(const QString &text, int wrapWidth)>;

    struct Input
    {
        QString text;
        QSize picture; // pixels; empty for no picture
        int tipLeft = 0; // the anchor, twips
        int tipTop = 0;
        QRect screen; // twips
        int twipsPerPixelX = 15; // each brought to a whole number
        int twipsPerPixelY = 15;
        // The shadow's offset, and where a picture under text stands: centred under the text when
        // the text is at least as wide, or always at the left margin.
        int shadowOffset = kShadowOffset;
        bool pictureAtLeftMargin = false;
    };

    static CommentTipLayout compute(const Input &input, const MeasureText &measure);

    // Neither text nor picture: nothing to show.
    bool empty = false;
    bool hasText = false;
    bool hasPicture = false;

    TipRect text; // where the text is drawn
    TipRect picture; // where the picture's top-left corner goes (and its size)
    TipRect content; // text and picture together

    // The window before the shadow's room is added: twips.
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;

    // The body in pixels (the window before the shadow's room) and the whole window.
    QSize bodyPixels() const;
    QSize windowPixels() const;
    // The window's place on the screen in pixels.
    QPoint positionPixels() const;

    // The window's outline: the body together with its copy moved by the shadow offset.
    QRegion outline() const;
    // The grey shadow band as it is painted: that copy without the body, one pixel up and left
    // of its place.
    QRegion shadowBand() const;
    // The rectangle whose one-pixel frame is drawn: the body one pixel up and left, so only its
    // right and bottom lines fall inside the window.
    QRect frame() const;

    int shadowOffset() const { return m_shadowOffset; }

private:
    int m_twipsPerPixelX = 15;
    int m_twipsPerPixelY = 15;
    int m_shadowOffset = kShadowOffset;
};
