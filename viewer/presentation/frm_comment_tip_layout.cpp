/*
 * Works out where a comment pop-up's text and picture go, how large its body is and where it
 * stands on the screen. compute() lays the content out in pixels, turns the body's size into twips
 * and fits it onto the screen in twips. The remaining methods turn that result back into pixels,
 * or into the regions for the window's shape, shadow and frame, using the twips per pixel that
 * compute() stored.
 */
#include "viewer/presentation/frm_comment_tip_layout.h"

#include "platform/ui/geometry.h"

#include <algorithm>

// Plain minimum and maximum: unlike QRect::united, an unset rectangle at 0,0 is not ignored and
// would pull the result to the origin. compute() therefore joins text and picture only when both
// exist.
TipRect TipRect::united(const TipRect &other) const
{
    return { std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
        std::max(bottom, other.bottom) };
}

int CommentTipLayout::TextWidth(int characters)
{
    if (characters <= 0)
        return 0;
    if (characters <= 200)
        return 200;
    if (characters <= 400)
        return 300;
    return 400;
}

CommentTipLayout CommentTipLayout::compute(const Input &input, const MeasureText &measure)
{
    CommentTipLayout layout;
    // At least 1, because bodyPixels() and positionPixels() divide by these values.
    layout.m_twipsPerPixelX = std::max(1, input.twipsPerPixelX);
    layout.m_twipsPerPixelY = std::max(1, input.twipsPerPixelY);
    layout.m_shadowOffset = input.shadowOffset;
    layout.hasText = !input.text.isEmpty();
    layout.hasPicture = !input.picture.isEmpty();
    if (!layout.hasText && !layout.hasPicture) {
        layout.empty = true;
        return layout;
    }

    const int wrapWidth = TextWidth(int(input.text.size()));
    const auto measured = [&](int width) {
        const QSize size = measure(input.text, width);
        return TipRect { 0, 0, size.width(), size.height() }.moved(kMargin, kMargin);
    };
    const TipRect picture { 0, 0, input.picture.width(), input.picture.height() };

    if (layout.hasPicture && layout.hasText) {
        layout.text = measured(std::max(wrapWidth, picture.width()));
        // Centred under the text when the text is at least as wide, else at the left margin.
        int pictureLeft = kMargin;
        // A text 290 pixels wide over a picture 101 wide leaves 94.5 on each side; half-even
        // rounding gives 94, so the picture starts at 106.
        if (!input.pictureAtLeftMargin && layout.text.width() >= picture.width())
            pictureLeft
                = kMargin + platform::Geometry::roundHalfEven((layout.text.width() - picture.width()) / 2.0);
        layout.picture = picture.moved(pictureLeft, layout.text.bottom + kMargin);
        layout.content = layout.text.united(layout.picture);
    } else if (layout.hasPicture) {
        layout.picture = picture.moved(kMargin, kMargin);
        layout.content = layout.picture;
    } else {
        layout.text = measured(wrapWidth);
        layout.content = layout.text;
    }

    layout.width = (layout.content.right + kMargin) * layout.m_twipsPerPixelX;
    layout.height = (layout.content.bottom + kMargin) * layout.m_twipsPerPixelY;

    // Centred on the anchor, then kept on the screen.
    const QRect &screen = input.screen;
    layout.left = input.tipLeft - platform::Geometry::wholeDivide(layout.width, 2);
    // The right edge is tested before the left, so a body wider than the screen ends up at the
    // left edge and its start stays visible.
    if (layout.left + layout.width > screen.x() + screen.width())
        layout.left = screen.x() + screen.width() - layout.width;
    if (layout.left < screen.x())
        layout.left = screen.x();

    layout.top = input.tipTop + kBelowAnchor;
    // On a screen 9000 twips high starting at 0, a body 3000 high with its anchor at 7000 would
    // end at 10200, past 8550, so its top becomes 5550.
    if (layout.top + layout.height > screen.y() + screen.height() - kBottomGap)
        layout.top = screen.y() + screen.height() - layout.height - kBottomGap;
    if (layout.top < screen.y())
        layout.top = screen.y();
    return layout;
}

QSize CommentTipLayout::bodyPixels() const
{
    return QSize(platform::Geometry::wholeDivide(width, m_twipsPerPixelX),
        platform::Geometry::wholeDivide(height, m_twipsPerPixelY));
}

QSize CommentTipLayout::windowPixels() const
{
    return bodyPixels() + QSize(kShadowRoom, kShadowRoom);
}

QPoint CommentTipLayout::positionPixels() const
{
    return QPoint(platform::Geometry::wholeDivide(left, m_twipsPerPixelX),
        platform::Geometry::wholeDivide(top, m_twipsPerPixelY));
}

QRegion CommentTipLayout::outline() const
{
    const QRect body(QPoint(0, 0), bodyPixels());
    return QRegion(body).united(body.translated(m_shadowOffset, m_shadowOffset));
}

QRegion CommentTipLayout::shadowBand() const
{
    // The body is cut out before the shift. For a body 224 pixels wide the band's right part
    // begins at column 223, just beside the last column, 222, of the rectangle from frame().
    const QRect body(QPoint(0, 0), bodyPixels());
    return QRegion(body.translated(m_shadowOffset, m_shadowOffset))
        .subtracted(QRegion(body))
        .translated(-1, -1);
}

QRect CommentTipLayout::frame() const
{
    return QRect(QPoint(0, 0), bodyPixels()).translated(-1, -1);
}
