#include "viewer/presentation/glossary_artwork.h"

#include "platform/ui/fonts.h"
#include "resources/ormelina/ormelina_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <array>

namespace {

// The pictures are drawn for the layout's 15 twips per pixel.
constexpr int kTwipsPerLayoutPixel = 15;
// The book picture stands 360 twips below the window's top (the drag strip).
constexpr int kBookTopTwips = 360;
const QSize kBookSize(533, 400);

const QColor kLeather(96, 48, 28);
const QColor kLeatherDark(60, 30, 20);
const QColor kPage(249, 235, 197);
const QColor kPageShade(226, 205, 160);
const QColor kInk(70, 40, 20);
const std::array<QColor, 4> kTabColours { QColor(86, 120, 70), QColor(64, 92, 140), QColor(150, 60, 48),
    QColor(184, 146, 60) };
const std::array<const char *, 4> kTabLabels { "Έννοιες", "Βιογραφικά", "Πραγματολογικά", "Αλφαβητικό" };

// left, top, width, height of the hit areas in twips: right edge (index 0), then left edge (1).
constexpr std::array<std::array<int, 4>, 4> kRightTabs { { { 7440, 960, 375, 1080 },
    { 7440, 2160, 375, 1095 }, { 7440, 3360, 375, 1215 }, { 7440, 4680, 375, 1095 } } };
constexpr std::array<std::array<int, 4>, 4> kLeftTabs { { { 120, 960, 375, 1095 }, { 120, 2160, 375, 1095 },
    { 120, 3360, 375, 1095 }, { 120, 4560, 375, 1095 } } };

QRect tabOnBook(int tab, bool leftEdge)
{
    const QRect twips = glossaryTabAreaTwips(tab, leftEdge);
    return QRect(twips.left() / kTwipsPerLayoutPixel, (twips.top() - kBookTopTwips) / kTwipsPerLayoutPixel,
        twips.width() / kTwipsPerLayoutPixel, twips.height() / kTwipsPerLayoutPixel);
}

QFont serif(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(qMax(1, int(pixelSize)));
    font.setBold(bold);
    return font;
}

// The caption keeps clear of the tab's rounded ends, and of its sides by the outline and a pixel.
constexpr int kCaptionEndMargin = 2;
constexpr int kCaptionSideMargin = 2;
// The clear space between the rows of a caption on two rows.
constexpr qreal kCaptionRowGap = 1;

// The baselines of a caption's rows across the tab, the first at 0, and the rows' ink from the
// first row's top (accents included) to the last row's tails.
struct CaptionRows
{
    QList<qreal> baselines;
    qreal inkTop = 0;
    qreal inkBottom = 0;
};

CaptionRows placeCaptionRows(const QStringList &rows, const QFontMetricsF &metrics)
{
    CaptionRows placed;
    qreal baseline = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QRectF ink = metrics.tightBoundingRect(rows.at(row));
        if (row == 0)
            placed.inkTop = ink.top();
        else
            baseline = placed.inkBottom + kCaptionRowGap - ink.top();
        placed.baselines << baseline;
        placed.inkBottom = baseline + ink.bottom();
    }
    return placed;
}

void drawTab(QPainter &painter, int tab, bool leftEdge)
{
    const QRect area = glossaryTabShape(tab, leftEdge);
    QPainterPath path;
    path.addRoundedRect(QRectF(area), 5, 5);
    painter.fillPath(path, kTabColours[size_t(tab)]);
    painter.setPen(QPen(kLeatherDark, 1));
    painter.drawPath(path);
    painter.save();
    painter.translate(QRectF(area).center());
    painter.rotate(leftEdge ? -90 : 90);
    painter.setPen(QColor(250, 240, 215));
    const QFont font = glossaryTabFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QStringList rows = glossaryTabCaptionRows(tab, leftEdge);
    // The rows' ink, accents and tails included, stands in the middle of the tab's breadth.
    const CaptionRows placed = placeCaptionRows(rows, metrics);
    const qreal shift = -(placed.inkTop + placed.inkBottom) / 2.0;
    for (int row = 0; row < rows.size(); ++row) {
        const QString &text = rows.at(row);
        painter.drawText(
            QPointF(-metrics.horizontalAdvance(text) / 2.0, placed.baselines.at(row) + shift), text);
    }
    painter.restore();
}

// The open book: leather cover, two cream pages and the tabs of the sections up to `open` on the
// left edge, the others on the right.
QImage drawBook(int open)
{
    QImage image(kBookSize, QImage::Format_RGB32);
    image.fill(kLeatherDark);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cover;
    cover.addRoundedRect(QRectF(4, 2, kBookSize.width() - 8, kBookSize.height() - 4), 14, 14);
    painter.fillPath(cover, kLeather);
    painter.setPen(QPen(QColor(140, 90, 50), 2));
    painter.drawPath(cover);

    const QRect leftPage(34, 14, 230, 372);
    const QRect rightPage(268, 14, 230, 372);
    for (const QRect &page : { leftPage, rightPage }) {
        painter.fillRect(page, kPage);
        painter.setPen(QPen(kPageShade, 1));
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }
    QLinearGradient spine(QPointF(256, 0), QPointF(276, 0));
    spine.setColorAt(0, kPage);
    spine.setColorAt(0.5, kPageShade);
    spine.setColorAt(1, kPage);
    painter.fillRect(QRect(256, 14, 20, 372), spine);

    for (int tab = 0; tab < 4; ++tab)
        drawTab(painter, tab, tab < open);

    if (open > 0) {
        painter.setPen(kInk);
        painter.setFont(serif(13, true));
        painter.drawText(QRect(leftPage.left(), 18, leftPage.width(), 20), Qt::AlignCenter,
            QString::fromUtf8(kTabLabels[size_t(open - 1)]));
        painter.setPen(QPen(kPageShade, 1));
        painter.drawLine(leftPage.left() + 20, 37, leftPage.right() - 20, 37);
    }
    return image;
}

// The book with the title page's drawings (the program's picture "EYR_COVER": a map, a statue, a
// bust and the heading) over its blank pages.
QImage drawTitlePage()
{
    QImage image = drawBook(0);
    const QPixmap cover = ormelina::picture(QStringLiteral("EYR_COVER"));
    if (!cover.isNull()) {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, cover);
    }
    return image;
}

QImage buttonFace(const QSize &size, bool pressed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(pressed ? QColor(206, 186, 140) : QColor(236, 220, 180));
    QPainter painter(&image);
    const QColor light(255, 248, 226);
    const QColor dark(120, 90, 50);
    painter.setPen(pressed ? dark : light);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(pressed ? light : dark);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    return image;
}

QImage drawCamera(bool pressed)
{
    QImage image = buttonFace(QSize(35, 29), pressed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(60, 60, 64));
    painter.drawRoundedRect(QRectF(6, 9, 23, 14), 2, 2);
    painter.drawRect(QRectF(12, 6, 8, 4));
    painter.setBrush(QColor(170, 190, 210));
    painter.drawEllipse(QPointF(17.5, 16), 4.5, 4.5);
    return image;
}

QImage drawSpeaker(bool pressed)
{
    QImage image = buttonFace(QSize(35, 31), pressed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(60, 60, 64));
    QPainterPath cone;
    cone.moveTo(7, 12);
    cone.lineTo(12, 12);
    cone.lineTo(18, 7);
    cone.lineTo(18, 24);
    cone.lineTo(12, 19);
    cone.lineTo(7, 19);
    cone.closeSubpath();
    painter.drawPath(cone);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInk, 1.5));
    painter.drawArc(QRectF(15, 10, 8, 11), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(15, 6, 14, 19), -50 * 16, 100 * 16);
    return image;
}

QImage drawFilmCamera(bool pressed)
{
    QImage image = buttonFace(QSize(35, 31), pressed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(60, 60, 64));
    painter.drawEllipse(QPointF(11, 9), 4.5, 4.5);
    painter.drawEllipse(QPointF(21, 9), 4.5, 4.5);
    painter.drawRect(QRectF(6, 14, 18, 11));
    QPainterPath lens;
    lens.moveTo(24, 17);
    lens.lineTo(30, 14);
    lens.lineTo(30, 25);
    lens.lineTo(24, 22);
    lens.closeSubpath();
    painter.drawPath(lens);
    return image;
}

QImage drawCross(bool pressed)
{
    QImage image = buttonFace(QSize(25, 23), pressed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.setPen(QPen(QColor(150, 40, 30), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 6), QPointF(17, 16));
    painter.drawLine(QPointF(17, 6), QPointF(7, 16));
    return image;
}

QImage drawPicture(const QString &name)
{
    if (name == QLatin1String("EYR_TITLE"))
        return drawTitlePage();
    if (name.size() == 5 && name.startsWith(QLatin1String("EYR_"))) {
        const int section = name.at(4).digitValue() - 1; // EYR_2 is the first section
        if (section >= 1 && section <= 4)
            return drawBook(section);
    }
    const bool pressed = name.endsWith(QLatin1String("_DN"));
    if (!pressed && !name.endsWith(QLatin1String("_UP")))
        return QImage();
    const QString button = name.chopped(3);
    if (button == QLatin1String("EYR_FOTO"))
        return drawCamera(pressed);
    if (button == QLatin1String("EYR_SOUND"))
        return drawSpeaker(pressed);
    if (button == QLatin1String("EYR_VIDEO"))
        return drawFilmCamera(pressed);
    if (button == QLatin1String("EYR_EXIT"))
        return drawCross(pressed);
    return QImage();
}

} // namespace

QRect glossaryTabAreaTwips(int tab, bool leftEdge)
{
    if (tab < 0 || tab > 3)
        return QRect();
    const auto &area = leftEdge ? kLeftTabs[size_t(tab)] : kRightTabs[size_t(tab)];
    return QRect(area[0], area[1], area[2], area[3]);
}

QPixmap glossaryPicture(const QString &name)
{
    // Images, not pixmaps, are kept: they may outlive the application object.
    static QHash<QString, QImage> cache;
    auto found = cache.constFind(name);
    if (found == cache.constEnd()) {
        QImage picture = ormelina::picture(name).toImage();
        if (picture.isNull())
            picture = drawPicture(name);
        if (picture.isNull())
            return QPixmap();
        found = cache.insert(name, picture);
    }
    return QPixmap::fromImage(*found);
}

QString glossaryTabCaption(int tab)
{
    return tab >= 0 && tab < 4 ? QString::fromUtf8(kTabLabels[size_t(tab)]) : QString();
}

QRect glossaryTabShape(int tab, bool leftEdge)
{
    // Two pixels broader than the hit area on each side: room for a caption on two rows.
    return tabOnBook(tab, leftEdge).adjusted(-2, 0, 2, 0);
}

int glossaryTabCaptionRoom(int tab, bool leftEdge)
{
    return glossaryTabShape(tab, leftEdge).height() - 2 * kCaptionEndMargin;
}

int glossaryTabCaptionBreadthRoom(int tab, bool leftEdge)
{
    return glossaryTabShape(tab, leftEdge).width() - 2 * kCaptionSideMargin;
}

namespace {

// Where a caption too long for its tab breaks onto a second row: after a syllable, with a hyphen.
const std::array<int, 4> kTabCaptionBreaks { 0, 0, 8, 0 }; // "Πραγματο-λογικά"

QStringList captionRows(int tab, const QFontMetricsF &metrics, int room)
{
    const QString caption = glossaryTabCaption(tab);
    const int cut = kTabCaptionBreaks[size_t(tab)];
    if (metrics.horizontalAdvance(caption) <= room || cut <= 0)
        return { caption };
    return { caption.left(cut) + QLatin1Char('-'), caption.mid(cut) };
}

bool captionFits(int tab, bool leftEdge, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QStringList rows = captionRows(tab, metrics, glossaryTabCaptionRoom(tab, leftEdge));
    for (const QString &row : rows) {
        if (metrics.horizontalAdvance(row) > glossaryTabCaptionRoom(tab, leftEdge))
            return false;
    }
    return glossaryTabCaptionBreadth(tab, leftEdge, font) <= glossaryTabCaptionBreadthRoom(tab, leftEdge);
}

} // namespace

QStringList glossaryTabCaptionRows(int tab, bool leftEdge)
{
    if (tab < 0 || tab > 3)
        return {};
    return captionRows(tab, QFontMetricsF(glossaryTabFont()), glossaryTabCaptionRoom(tab, leftEdge));
}

qreal glossaryTabCaptionBreadth(int tab, bool leftEdge, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const CaptionRows placed
        = placeCaptionRows(captionRows(tab, metrics, glossaryTabCaptionRoom(tab, leftEdge)), metrics);
    return placed.inkBottom - placed.inkTop;
}

QFont glossaryTabFont()
{
    // One size for the four captions, in the book's Times New Roman: the largest from 13 pixels
    // down at which each caption fits along both of its tabs (the left-edge tabs are shorter), on
    // one row or, where it is too long, on two rows broken after a syllable.
    static const QFont font = [] {
        QFont font = platform::Fonts::font(QStringLiteral("Times New Roman"), 8, true);
        for (int size = 13; size >= 10; --size) {
            font.setPixelSize(size);
            bool fits = true;
            for (int tab = 0; tab < 4 && fits; ++tab) {
                for (const bool leftEdge : { false, true })
                    fits = fits && captionFits(tab, leftEdge, font);
            }
            if (fits)
                break;
        }
        return font;
    }();
    return font;
}
