#pragma once

// Drawing kit of the build-time picture generator: the palette, the DejaVu faces and the motifs
// (meander, columns, temple, vases, coins, statues...) that the screens, tiles and clips share.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace art {

// Warm Mediterranean palette.
namespace colour {
inline const QColor parchment { 0xF4, 0xE9, 0xD0 };
inline const QColor parchmentDark { 0xE4, 0xCF, 0xA4 };
inline const QColor terracotta { 0xB5, 0x52, 0x2E };
inline const QColor terracottaLight { 0xD8, 0x80, 0x50 };
inline const QColor blackFigure { 0x2A, 0x1C, 0x14 };
inline const QColor ink { 0x3B, 0x27, 0x1A };
inline const QColor aegean { 0x1E, 0x5A, 0x8C };
inline const QColor aegeanLight { 0x7F, 0xB2, 0xD6 };
inline const QColor olive { 0x6B, 0x7A, 0x35 };
inline const QColor oliveLight { 0x9E, 0xAE, 0x62 };
inline const QColor gold { 0xC8, 0x96, 0x2E };
inline const QColor goldLight { 0xF0, 0xCB, 0x6E };
inline const QColor marble { 0xF8, 0xF4, 0xEC };
inline const QColor marbleShade { 0xCF, 0xC6, 0xB5 };
inline const QColor stone { 0xC9, 0xB8, 0x96 };
inline const QColor bronze { 0x8C, 0x5A, 0x2B };
inline const QColor highlightMarker { 0xF5, 0xC8, 0x4C };
inline const QColor highlightInk { 0x8E, 0x22, 0x0E };
} // namespace colour

// A small generator of our own, so that every build draws the very same pictures.
class Random
{
public:
    explicit Random(int seed)
        : m_state(0x9E3779B9u ^ std::uint32_t(seed) * 2654435761u)
    {
    }
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

QColor mix(const QColor &a, const QColor &b, qreal t);
QColor withAlpha(QColor c, int alpha);
// Maps unit coordinates (0..1) into r.
QPointF at(const QRectF &r, qreal x, qreal y);

// Registers the DejaVu faces found in fontDir; false when the serif face is missing.
bool loadFonts(const QString &fontDir);
QFont serif(int pixelSize, bool bold = false, bool italic = false);
QFont serifCondensed(int pixelSize, bool bold = false);
QFont sans(int pixelSize, bool bold = false);

// Largest pixel size from maxSize down to minSize at which text fits width; minSize when none does.
int fittingSize(const QFont &face, const QString &text, qreal width, int maxSize, int minSize);

// A fresh picture of the given size; opaque pictures start white, the others transparent.
QImage canvas(int width, int height, bool opaque = true);
void begin(QPainter &painter, QPaintDevice *device);

// Surfaces.
void fillParchment(QPainter &p, const QRectF &r, const QColor &base = colour::parchment, int seed = 1);
void fillPlaster(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, int seed = 1);
void drawVignette(QPainter &p, const QRectF &r, int alpha);

// The Greek key: one continuous line, period 4 units, 3 units high, 1 unit margin each side.
void drawMeanderBand(
    QPainter &p, const QRectF &band, const QColor &line, const QColor &ground, bool vertical = false);
void drawMeanderFrame(
    QPainter &p, const QRectF &outer, qreal thickness, const QColor &line, const QColor &ground);
void drawRosette(QPainter &p, const QPointF &centre, qreal radius, const QColor &petal, const QColor &heart);
void drawDentilRule(QPainter &p, const QRectF &r, const QColor &c);

// Architecture.
void drawDoricColumn(QPainter &p, const QRectF &r, const QColor &stoneColour, const QColor &shade);
void drawIonicColumn(QPainter &p, const QRectF &r, const QColor &stoneColour, const QColor &shade);
void drawTemple(QPainter &p, const QRectF &r, int columns, const QColor &stoneColour, const QColor &shade);
void drawStoa(QPainter &p, const QRectF &r, int columns, const QColor &stoneColour, const QColor &shade);

// Objects.
enum class VaseStyle { BlackFigure, RedFigure, Corinthian };
void drawAmphora(QPainter &p, const QRectF &r, VaseStyle style);
void drawAryballos(QPainter &p, const QRectF &r);
void drawCoin(QPainter &p, const QRectF &r, const QColor &metal, const QString &legend);
// A stele with its inscription cut in `lines` lines of letters in a grid (stoichedon): the text runs
// on from line to line, each letter once, words not divided by spaces. Too small for letters, the
// lines are drawn as strokes. The default text is the opening of a decree.
void drawStele(QPainter &p, const QRectF &r, const QColor &stoneColour, int lines,
    const QString &inscription = QStringLiteral("ΕΔΟΧΣΕΝ ΤΕΙ ΒΟΛΕΙ ΚΑΙ ΤΟΙ ΔΕΜΟΙ ΑΚΑΜΑΝΤΙΣ ΕΠΡΥΤΑΝΕΥΕ"));
void drawScroll(QPainter &p, const QRectF &r, bool rolled);
void drawMap(QPainter &p, const QRectF &r, bool rolled);
void drawKouros(QPainter &p, const QRectF &r, const QColor &body, const QColor &shade);
void drawOwl(QPainter &p, const QRectF &r, const QColor &body, const QColor &eyes);
void drawShip(QPainter &p, const QRectF &r, const QColor &hull, const QColor &sail);
void drawMask(QPainter &p, const QRectF &r, const QColor &face, bool tragic);
void drawOstrakon(QPainter &p, const QRectF &r, const QString &name, qreal angle);
void drawWaxTablet(QPainter &p, const QRectF &r);
void drawOliveBranch(QPainter &p, const QPointF &from, const QPointF &to, const QColor &leaf, int leaves);
void drawOliveTree(QPainter &p, const QRectF &r);
void drawHill(QPainter &p, const QRectF &r, const QColor &near, const QColor &far);
void drawSea(QPainter &p, const QRectF &r, qreal phase = 0);
void drawSky(QPainter &p, const QRectF &r, const QColor &top, const QColor &horizon);
void drawSun(QPainter &p, const QPointF &centre, qreal radius);
void drawWalker(QPainter &p, const QPointF &foot, qreal height, qreal phase, const QColor &c);

// Text.
void drawShadowedText(QPainter &p, const QRectF &r, int flags, const QString &text, const QColor &fill,
    const QColor &shadow, qreal offset);

// Pale, washed-out copy of a picture (the "open" look of a resource tile).
QImage washedOut(const QImage &source, qreal amount);

} // namespace art
