#include "viewer/search/resource_search_artwork.h"

#include "resources/ormelina/ormelina_pictures.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include <cmath>

namespace {

const QSize kIconSize(32, 31);

// The resource tile that each icon shows.
QString tileOf(const QString &key)
{
    if (key == QLatin1String("agio"))
        return QStringLiteral("AGEIA");
    if (key == QLatin1String("epigrafi"))
        return QStringLiteral("EPIGRAFI");
    if (key == QLatin1String("keimeno"))
        return QStringLiteral("KEIMENO");
    if (key == QLatin1String("xartis"))
        return QStringLiteral("XARTIS");
    return QString();
}

QImage iconImage(const QString &key)
{
    const QString tile = tileOf(key);
    if (tile.isEmpty())
        return QImage();
    const QImage picture = ormelina::picture(tile).toImage();
    if (picture.isNull())
        return QImage();
    return picture.scaled(kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage drawMarble()
{
    QImage image(240, 240, QImage::Format_RGB32);
    // A fixed seed: the texture is the same on every run.
    QRandomGenerator random(1253);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Soft diagonal veins over a little grain; the sines repeat every 240 pixels so the
            // tiles meet without a seam.
            const double vein = std::sin((x + y) * 2 * M_PI / 120.0 + 2.2 * std::sin(y * 2 * M_PI / 240.0))
                + 0.5 * std::sin((x - 2 * y) * 2 * M_PI / 80.0);
            const int grain = int(random.bounded(7)) - 3;
            const int shade = int(6 * vein) + grain;
            line[x]
                = qRgb(qBound(0, 250 + shade, 255), qBound(0, 240 + shade, 255), qBound(0, 214 + shade, 255));
        }
    }
    return image;
}

} // namespace

QIcon resourceSearchIcon(const QString &key)
{
    // Images, not pixmaps, are kept: they may outlive the application object.
    static QHash<QString, QImage> cache;
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, iconImage(key));
    if (found->isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(*found));
}

QImage resourceSearchBackground()
{
    static const QImage marble = drawMarble();
    return marble;
}
