#include "viewer/tools/drawing_engine.h"

#include "platform/rtf/code_page.h"
#include "platform/ui/geometry.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

Qt::BrushStyle hatchStyle(int fillStyle)
{
    switch (fillStyle) {
    case kFillSolid:
        return Qt::SolidPattern;
    case kFillHorizontal:
        return Qt::HorPattern;
    case kFillVertical:
        return Qt::VerPattern;
    case kFillForwardDiagonal:
        return Qt::FDiagPattern;
    case kFillBackwardDiagonal:
        return Qt::BDiagPattern;
    case kFillCross:
        return Qt::CrossPattern;
    case kFillDiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// Which pixels of an 8 x 8 tile a brush paints; every pattern brush repeats on such a tile from the
// image's top-left corner.
std::array<std::array<bool, 8>, 8> brushTile(const QBrush &brush)
{
    std::array<std::array<bool, 8>, 8> tile {};
    if (brush.style() == Qt::SolidPattern) {
        for (auto &row : tile)
            row.fill(true);
        return tile;
    }
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QBrush(Qt::black, brush.style()));
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            tile[y][x] = qAlpha(image.pixel(x, y)) != 0;
    }
    return tile;
}

bool isPatternBrush(const QBrush &brush)
{
    switch (brush.style()) {
    case Qt::SolidPattern:
    case Qt::HorPattern:
    case Qt::VerPattern:
    case Qt::CrossPattern:
    case Qt::BDiagPattern:
    case Qt::FDiagPattern:
    case Qt::DiagCrossPattern:
        return true;
    default:
        return false;
    }
}

// Runs of one colour in a row of pixels, found several pixels at a time.

#if defined(__SSE2__)
// Bit i tells whether pixel i of the eight at `at` is the colour.
unsigned colourMask(const QRgb *at, __m128i colour)
{
    const auto *pixels = reinterpret_cast<const __m128i *>(at);
    const int low = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(pixels), colour)));
    const int high = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(pixels + 1), colour)));
    return unsigned(low | high << 4);
}
#endif

// The first x from `x` on, before `end`, whose pixel is not `value`; `end` when there is none.
int skipColour(const QRgb *line, int x, int end, QRgb value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(value));
    for (; x + 8 <= end; x += 8) {
        const unsigned equal = colourMask(line + x, wanted);
        if (equal != 0xFF)
            return x + std::countr_one(equal);
    }
#endif
    while (x < end && line[x] == value)
        ++x;
    return x;
}

// The first x from `x` on, before `end`, whose pixel is `value`; `end` when there is none.
int findColour(const QRgb *line, int x, int end, QRgb value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(value));
    for (; x + 8 <= end; x += 8) {
        const unsigned equal = colourMask(line + x, wanted);
        if (equal != 0)
            return x + std::countr_zero(equal);
    }
#endif
    while (x < end && line[x] != value)
        ++x;
    return x;
}

// The leftmost x of the run of `value` that ends at `x` (whose pixel is `value`).
int runStart(const QRgb *line, int x, QRgb value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(value));
    for (; x >= 8; x -= 8) {
        const auto equal = static_cast<unsigned char>(colourMask(line + x - 8, wanted));
        if (equal != 0xFF)
            return x - std::countl_one(equal);
    }
#endif
    while (x > 0 && line[x - 1] == value)
        --x;
    return x;
}

// One bit per pixel: the pixels that a fill has reached.
class VisitedMask
{
public:
    explicit VisitedMask(const QSize &size)
        : m_words((size.width() + 63) / 64)
        , m_bits(size_t(m_words) * size_t(size.height()), 0)
    {
    }

    bool test(int y, int x) const { return (word(y, x) >> (x & 63)) & 1; }

    void set(int y, int left, int right)
    {
        for (int x = left; x <= right;) {
            const int last = std::min(right, (x | 63));
            const int bits = last - x + 1;
            const quint64 ones = bits == 64 ? ~quint64(0) : ((quint64(1) << bits) - 1);
            m_bits[size_t(y) * size_t(m_words) + size_t(x >> 6)] |= ones << (x & 63);
            x = last + 1;
        }
    }

private:
    quint64 word(int y, int x) const { return m_bits[size_t(y) * size_t(m_words) + size_t(x >> 6)]; }

    int m_words;
    std::vector<quint64> m_bits;
};

// A scanline fill of the area of one colour joined side by side to a start pixel. Each span (a
// run of the area within a row) is handed to `mark` as soon as it is found, and its neighbours in
// the rows above and below are looked for; where the row it was found from was covered by the
// span that found it, that part is not looked at again.
class SpanFill
{
public:
    struct Row
    {
        int y;
        QRgb *pixels;
    };

    SpanFill(QImage &image, QRgb target, bool writes)
        : m_width(image.width())
        , m_height(image.height())
        , m_stride(image.bytesPerLine())
        // Only a fill that paints makes the picture its own (detached from its other users).
        , m_bits(writes ? image.bits() : const_cast<uchar *>(image.constBits()))
        , m_target(target)
    {
    }

    // `done(row, x, right)` tells whether the run at x, found before, has been taken since;
    // `mark(row, left, right)` takes a span. Returns the number of pixels of the area.
    template <typename Done, typename Mark> qint64 run(const QPoint &start, Done done, Mark mark)
    {
        qint64 count = 0;
        const Row first = rowAt(start.y());
        const int left = runStart(first.pixels, start.x(), m_target);
        const int right = skipColour(first.pixels, start.x(), m_width, m_target) - 1;
        mark(first, left, right);
        count += right - left + 1;
        const Span span { start.y(), left, right };
        Seed next;
        if (look(start.y() - 1, left, right, span, done, &next))
            m_seeds.push_back(next);
        if (look(start.y() + 1, left, right, span, done, &next))
            m_seeds.push_back(next);
        while (!m_seeds.empty()) {
            Seed seed = m_seeds.back();
            m_seeds.pop_back();
            if (done(rowAt(seed.y), seed.left, seed.right))
                continue;
            // Along the area row by row, without the queue while each row leads on to one run.
            for (bool follow = true; follow;) {
                Row row = rowAt(seed.y);
                if (const int ahead = seed.y + 4 * seed.dy; ahead >= 0 && ahead < m_height)
                    __builtin_prefetch(rowAt(ahead).pixels + seed.left);
                const int spanLeft = seed.extendLeft ? runStart(row.pixels, seed.left, m_target) : seed.left;
                const int spanRight = seed.extendRight
                    ? skipColour(row.pixels, seed.right + 1, m_width, m_target) - 1
                    : seed.right;
                mark(row, spanLeft, spanRight);
                count += spanRight - spanLeft + 1;
                // Backwards, what lies beyond the span that found this one; onwards, the whole span.
                const Span found { seed.y, spanLeft, spanRight };
                const int back = seed.y - seed.dy;
                if (spanLeft < seed.parentLeft)
                    look(back, spanLeft, seed.parentLeft - 1, found, done, nullptr);
                if (spanRight > seed.parentRight)
                    look(back, seed.parentRight + 1, spanRight, found, done, nullptr);
                follow = look(seed.y + seed.dy, spanLeft, spanRight, found, done, &seed);
            }
        }
        return count;
    }

private:
    // A span of the area: its row and its ends.
    struct Span
    {
        int y;
        int left;
        int right;
    };
    struct Seed
    {
        int y;
        int left; // the run of the area's colour seen when it was found
        int right;
        int parentLeft; // the span that found it, in row y - dy
        int parentRight;
        int dy;
        bool extendLeft; // whether the run may go on beyond what was looked at
        bool extendRight;
    };

    Row rowAt(int y) const { return { y, reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride) }; }

    // Finds each run of the area's colour in row y between left and right not taken yet. The
    // first goes to `first` when it is given, the others are queued; false when there is none.
    template <typename Done> bool look(int y, int left, int right, const Span &from, Done done, Seed *first)
    {
        if (y < 0 || y >= m_height)
            return false;
        const Row row = rowAt(y);
        const int end = right + 1;
        bool found = false;
        for (int x = findColour(row.pixels, left, end, m_target); x < end;
             x = findColour(row.pixels, x, end, m_target)) {
            const int runEnd = skipColour(row.pixels, x, end, m_target);
            if (!done(row, x, runEnd - 1)) {
                const Seed seed { y, x, runEnd - 1, from.left, from.right, y - from.y, x == left,
                    runEnd == end };
                if (first && !found)
                    *first = seed;
                else
                    m_seeds.push_back(seed);
                found = true;
            }
            x = runEnd;
        }
        return found && first;
    }

    int m_width;
    int m_height;
    qsizetype m_stride;
    uchar *m_bits;
    QRgb m_target;
    std::vector<Seed> m_seeds;
};

} // namespace

QBrush fillBrush(const QColor &color, int fillStyle)
{
    const Qt::BrushStyle style = hatchStyle(fillStyle);
    if (style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(color, style);
}

qint64 floodFillSurface(QImage &image, const QPoint &start, const QBrush &brush)
{
    if (image.isNull() || !image.rect().contains(start) || !isPatternBrush(brush))
        return 0;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);

    const QRgb target = reinterpret_cast<const QRgb *>(image.constScanLine(start.y()))[start.x()];
    const QRgb colour = brush.color().rgb();
    const bool solid = brush.style() == Qt::SolidPattern;
    // A fill that would write the area's own colour everywhere changes nothing: it only measures.
    const bool paints = colour != target;
    SpanFill fill(image, target, paints);
    if (solid && paints) {
        // Painted pixels no longer have the area's colour: the picture itself tells what is done.
        return fill.run(
            start, [target](const SpanFill::Row &row, int x, int) { return row.pixels[x] != target; },
            [colour](const SpanFill::Row &row, int left, int right) {
                std::fill(row.pixels + left, row.pixels + right + 1, colour);
            });
    }
    // A hatch keeps the area's colour in its gaps: a mask of one bit per pixel tells what is done.
    const auto tile = brushTile(brush);
    VisitedMask visited(image.size());
    return fill.run(
        start, [&visited](const SpanFill::Row &row, int x, int) { return visited.test(row.y, x); },
        [&](const SpanFill::Row &row, int left, int right) {
            visited.set(row.y, left, right);
            if (!paints)
                return;
            const auto &tileRow = tile[size_t(row.y & 7)];
            for (int x = left; x <= right; ++x) {
                if (tileRow[size_t(x & 7)])
                    row.pixels[x] = colour;
            }
        });
}

QString singleByteText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += QLatin1Char('?');
            ++i;
            continue;
        }
        result += platform::CodePage::encode1253(character) >= 0 ? character : QChar(QLatin1Char('?'));
    }
    return result;
}

DrawingEngine::DrawingEngine()
{
    resetWorkingImage();
}

void DrawingEngine::setPicture(const Picture &picture)
{
    m_picture = picture;
    resetWorkingImage();
}

void DrawingEngine::resetWorkingImage()
{
    if (m_picture.hasImage()) {
        m_working = surfaceImage(m_picture.image());
        return;
    }
    const QSize size = m_working.size();
    m_working = QImage();
    setBlankSurfaceSize(size);
}

void DrawingEngine::setBlankSurfaceSize(const QSize &size)
{
    if (m_picture.hasImage())
        return;
    if (size.width() <= 0 || size.height() <= 0) {
        m_working = QImage();
        return;
    }
    m_working = QImage(size, QImage::Format_RGB32);
    m_working.fill(m_background);
}

void DrawingEngine::setBackgroundColor(const QColor &color)
{
    m_background = color;
    if (!m_picture.hasImage())
        setBlankSurfaceSize(m_working.size());
}

void DrawingEngine::undo()
{
    const Picture shown = m_picture;
    setPicture(m_backup);
    m_backup = shown;
}

void DrawingEngine::resetTools()
{
    m_tool = DrawingTool::Arrow;
    m_attributes.lineColor = Qt::black;
    m_attributes.lineWidth = 1;
    m_attributes.fillStyle = kFillSolid;
    m_attributes.fillColor = Qt::black;
    m_backup = Picture();
    m_mouseIsDown = false;
    m_line1 = RubberLine();
    m_shape1 = RubberShape();
}

QPen DrawingEngine::pen() const
{
    return QPen(
        m_attributes.lineColor, qMax(1, m_attributes.lineWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawingEngine::press(const QPoint &point)
{
    m_mouseIsDown = true;
    m_backup = m_picture;
    switch (m_tool) {
    case DrawingTool::Pen:
        m_penPosition = point;
        break;
    case DrawingTool::Line:
        m_line1 = { true, point, point };
        break;
    case DrawingTool::Rectangle:
    case DrawingTool::Ellipse:
        // The outline is drawn without fill; the chosen fill style comes back at the release.
        m_savedFillStyle = m_attributes.fillStyle;
        m_attributes.fillStyle = kFillTransparent;
        [[fallthrough]];
    case DrawingTool::FilledRectangle:
    case DrawingTool::FilledEllipse:
        m_pressPoint = point;
        m_shape1 = RubberShape();
        m_shape1.visible = true;
        m_shape1.oval = m_tool == DrawingTool::Ellipse || m_tool == DrawingTool::FilledEllipse;
        m_shape1.left = point.x();
        m_shape1.top = point.y();
        break;
    case DrawingTool::Stamp:
        stampAt(point);
        m_mouseIsDown = false;
        break;
    case DrawingTool::FloodFill:
        floodFillAt(point);
        break;
    case DrawingTool::Text:
        m_pressPoint = point;
        break;
    case DrawingTool::Arrow:
        break;
    }
}

void DrawingEngine::move(const QPoint &point)
{
    if (!m_mouseIsDown)
        return;
    switch (m_tool) {
    case DrawingTool::Pen:
        drawLine(m_penPosition, point);
        m_penPosition = point;
        break;
    case DrawingTool::Line:
        m_line1.end = point;
        break;
    case DrawingTool::Rectangle:
    case DrawingTool::FilledRectangle:
    case DrawingTool::Ellipse:
    case DrawingTool::FilledEllipse:
        m_shape1.left = qMin(point.x(), m_pressPoint.x());
        m_shape1.top = qMin(point.y(), m_pressPoint.y());
        m_shape1.width = qAbs(m_pressPoint.x() - point.x());
        m_shape1.height = qAbs(m_pressPoint.y() - point.y());
        break;
    default:
        break;
    }
}

void DrawingEngine::release(const QPoint &point)
{
    Q_UNUSED(point); // the line and the shapes end where the last move left them
    switch (m_tool) {
    case DrawingTool::Line:
        drawLine(m_line1.start, m_line1.end);
        m_line1.visible = false;
        break;
    case DrawingTool::Rectangle:
    case DrawingTool::FilledRectangle:
    case DrawingTool::Ellipse:
    case DrawingTool::FilledEllipse: {
        const RubberShape shape = m_shape1;
        drawShape(shape.oval, shape.left, shape.top, shape.left + shape.width, shape.top + shape.height,
            fillBrush(m_attributes.fillColor, m_attributes.fillStyle));
        m_shape1.visible = false;
        if (m_tool == DrawingTool::Rectangle || m_tool == DrawingTool::Ellipse)
            m_attributes.fillStyle = m_savedFillStyle;
        break;
    }
    case DrawingTool::Text: {
        const QString text = m_textRequest ? m_textRequest() : QString();
        if (!text.isEmpty())
            writeText(m_pressPoint, text);
        break;
    }
    default:
        break;
    }
    m_mouseIsDown = false;
    commit();
}

void DrawingEngine::drawLine(const QPoint &from, const QPoint &to)
{
    // A line of no length draws nothing, as on the original surface.
    if (from == to || m_working.isNull())
        return;
    QPainter painter(&m_working);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen());
    painter.drawLine(from, to);
}

void DrawingEngine::drawShape(bool oval, int left, int top, int right, int bottom, const QBrush &brush)
{
    if (right <= left || bottom <= top || m_working.isNull())
        return;
    QPainter painter(&m_working);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen());
    painter.setBrush(brush);
    // A stroked rectangle covers its size plus the pen: this one covers left .. right - 1.
    const QRect bounds(left, top, right - left - 1, bottom - top - 1);
    if (oval)
        painter.drawEllipse(bounds);
    else
        painter.drawRect(bounds);
}

void DrawingEngine::stampAt(const QPoint &point)
{
    if (!m_stamp.hasImage() || m_working.isNull())
        return;
    const QImage &stamp = m_stamp.image();
    QPainter painter(&m_working);
    // The stamp's own background covers what lies under it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(point.x() - stamp.width() / 2, point.y() - stamp.height() / 2, stamp);
}

void DrawingEngine::floodFillAt(const QPoint &point)
{
    floodFillSurface(m_working, point, fillBrush(m_attributes.fillColor, m_attributes.fillStyle));
}

void DrawingEngine::writeText(const QPoint &topLeft, const QString &text)
{
    if (m_working.isNull() || text.isEmpty())
        return;
    // Point sizes are screen points: twips per pixel makes the screen's resolution.
    QFont font = m_attributes.font;
    if (font.pointSizeF() > 0) {
        const double pixelsPerPoint = 20.0 / platform::Geometry::twipsPerPixelY();
        font.setPixelSize(qMax(1, platform::Geometry::roundHalfEven(font.pointSizeF() * pixelsPerPoint)));
    }
    QPainter painter(&m_working);
    painter.setFont(font);
    painter.setPen(m_attributes.lineColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent(), singleByteText(text));
}

void DrawingEngine::commit()
{
    m_picture = Picture(m_working);
}
