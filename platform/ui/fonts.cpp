#include "platform/ui/fonts.h"

#include <QStringList>

#include <array>

namespace platform {

namespace {

struct Mapping
{
    const char *family;
    const char *face;
};

// Arial and Times New Roman: Liberation Sans and Liberation Serif (Debian's fonts-liberation2) have
// their advance widths, glyph for glyph.
// MS Sans Serif: Liberation Sans as well. MS Sans Serif's outline successor, Microsoft Sans Serif,
// keeps its widths, and they are close to Arial's. Of the sans faces the set-up installs, Liberation
// Sans comes closest: DejaVu Sans sets the Latin and Greek alphabets about 6 % wider (at 8 points a
// dialog unit of 7 pixels where MS Sans Serif gives 6), and DejaVu Sans Condensed is 5 % narrower
// in regular weight but wider in bold.
constexpr std::array<Mapping, 3> kMappings { {
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "MS Sans Serif", "Liberation Sans" },
} };

} // namespace

void Fonts::install()
{
    for (const Mapping &mapping : kMappings) {
        const QString family = QString::fromLatin1(mapping.family);
        const QString face = QString::fromLatin1(mapping.face);
        if (!QFont::substitutes(family).contains(face, Qt::CaseInsensitive))
            QFont::insertSubstitution(family, face);
    }
}

QString Fonts::face(const QString &family)
{
    for (const Mapping &mapping : kMappings) {
        if (family.compare(QLatin1String(mapping.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(mapping.face);
    }
    return family;
}

QFont Fonts::font(const QString &family, double points, bool bold, bool italic)
{
    install();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Fonts::formFont()
{
    return font(QStringLiteral("MS Sans Serif"), 8.25);
}

} // namespace platform
