#include "viewer/tools/drawing_engine.h"

#include "platform/rtf/code_page.h"
#include "platform/ui/geometry.h"

#include <QPainter>

#include <array>
#include <vector>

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

    const int width = image.width();
    const int height = image.height();
    const QRgb target = reinterpret_cast<const QRgb *>(image.constScanLine(start.y()))[start.x()];
    // The area is found first and painted afterwards, so that a fill in the area's own colour (or a
    // hatch whose gaps keep it) still ends.
    std::vector<quint8> inArea(std::size_t(width) * std::size_t(height), 0);
    struct Seed
    {
        int x;
        int y;
    };
    std::vector<Seed> seeds { { start.x(), start.y() } };
    qint64 count = 0;
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(seed.y));
        quint8 *mask = inArea.data() + std::size_t(seed.y) * std::size_t(width);
        if (mask[seed.x] || line[seed.x] != target)
            continue;
        int left = seed.x;
        while (left > 0 && !mask[left - 1] && line[left - 1] == target)
            --left;
        int right = seed.x;
        while (right < width - 1 && !mask[right + 1] && line[right + 1] == target)
            ++right;
        std::fill(mask + left, mask + right + 1, quint8(1));
        count += right - left + 1;
        for (const int y : { seed.y - 1, seed.y + 1 }) {
            if (y < 0 || y >= height)
                continue;
            const QRgb *next = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const quint8 *nextMask = inArea.data() + std::size_t(y) * std::size_t(width);
            int x = left;
            while (x <= right) {
                while (x <= right && (nextMask[x] || next[x] != target))
                    ++x;
                if (x > right)
                    break;
                seeds.push_back({ x, y });
                while (x <= right && !nextMask[x] && next[x] == target)
                    ++x;
            }
        }
    }

    const auto tile = brushTile(brush);
    const QRgb colour = brush.color().rgb();
    for (int y = 0; y < height; ++y) {
        const quint8 *mask = inArea.data() + std::size_t(y) * std::size_t(width);
        const auto &tileRow = tile[y & 7];
        QRgb *line = nullptr;
        for (int x = 0; x < width; ++x) {
            if (!mask[x] || !tileRow[x & 7])
                continue;
            if (!line)
                line = reinterpret_cast<QRgb *>(image.scanLine(y));
            line[x] = colour;
        }
    }
    return count;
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
