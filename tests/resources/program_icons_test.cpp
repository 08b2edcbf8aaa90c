// The programs' icons: compiled into the programs in every size, left as an icon theme for the
// install, and three distinct pictures of one family.

#include "resources/icons/program_icons.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using programicons::Program;

namespace {

constexpr Program kPrograms[] = { Program::Viewer, Program::Authoring, Program::Presentation };
constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

QImage drawn(Program program, int size)
{
    return programicons::icon(program).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels that differ clearly between two pictures of one size.
double differing(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 60)
                ++count;
        }
    }
    return double(count) / (a.width() * a.height());
}

} // namespace

TEST(ProgramIcons, EveryProgramHasItsIconInEverySize)
{
    for (const Program program : kPrograms) {
        const QIcon icon = programicons::icon(program);
        SCOPED_TRACE(programicons::iconName(program).toStdString());
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : kSizes) {
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
            const QImage image = drawn(program, size);
            EXPECT_EQ(image.size(), QSize(size, size));
            // A tile with transparent corners, not an empty or a square picture.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
    EXPECT_EQ(programicons::iconName(Program::Viewer), QStringLiteral("ormelina"));
    EXPECT_EQ(programicons::iconName(Program::Authoring), QStringLiteral("ormelina-admin"));
    EXPECT_EQ(programicons::iconName(Program::Presentation), QStringLiteral("ormelina-presentation"));
}

// Distinct at a glance (the tile's colour and the mark), related by the amphora at the same place.
TEST(ProgramIcons, TheThreeIconsAreDistinctButOfOneFamily)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const QImage a = drawn(kPrograms[i], 64);
            const QImage b = drawn(kPrograms[j], 64);
            EXPECT_GT(differing(a, b), 0.25) << i << " " << j;
        }
    }
    // The amphora's neck sits where it does in every icon: the clay colour at the top centre.
    for (const Program program : kPrograms) {
        const QColor neck = drawn(program, 256).pixelColor(128 - 12, 70);
        EXPECT_GT(neck.red(), 150) << programicons::iconName(program).toStdString();
        EXPECT_LT(neck.blue(), 110) << programicons::iconName(program).toStdString();
    }
}

// The install takes the icon theme the build leaves: the same pictures as PNGs and as SVG.
TEST(ProgramIcons, TheBuildLeavesAnIconThemeForTheInstall)
{
    const QString theme = QStringLiteral(ORMELINA_TEST_ICON_THEME_DIR "/hicolor");
    for (const Program program : kPrograms) {
        const QString name = programicons::iconName(program);
        SCOPED_TRACE(name.toStdString());
        for (const int size : kSizes) {
            const QImage file(QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme).arg(size).arg(name));
            ASSERT_FALSE(file.isNull()) << size;
            EXPECT_EQ(differing(file.convertToFormat(QImage::Format_ARGB32), drawn(program, size)), 0.0);
        }
        QSvgRenderer svg(QStringLiteral("%1/scalable/apps/%2.svg").arg(theme, name));
        ASSERT_TRUE(svg.isValid());
        QImage rendered(64, 64, QImage::Format_ARGB32);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        EXPECT_LT(differing(rendered, drawn(program, 64)), 0.05);
    }
}
