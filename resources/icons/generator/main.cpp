// Build-time generator of the programs' icons:
//   icon_artgen <icon theme folder> <qrc file>
// writes <folder>/hicolor/<n>x<n>/apps/<name>.png for each icon and size, a scalable
// <folder>/hicolor/scalable/apps/<name>.svg, and the resource list that compiles the PNGs into the
// programs.

#include "icon_art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

#include <cstdio>

namespace {

// A size added here is carried through by the loop below: it gets its own folder, a PNG per icon
// and an entry in the resource list.
constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

int fail(const QString &message)
{
    std::fprintf(stderr, "icon_artgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is picked in this constructor, so the variable has to be set before it.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: icon_artgen <icon theme folder> <qrc file>"));
    const QDir theme(args.at(1) + QStringLiteral("/hicolor"));
    QStringList resources;
    int count = 0;
    const IconSpec *specs = iconSpecs(&count);
    for (int i = 0; i < count; ++i) {
        const IconSpec &spec = specs[i];
        for (const int size : kSizes) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            if (!theme.mkpath(folder))
                return fail(QStringLiteral("cannot make %1").arg(theme.filePath(folder)));
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels until it is filled.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawIcon(painter, spec.kind, size);
            // Ended by hand, since the painter would otherwise stay active on the image during the
            // save.
            painter.end();
            const QString path
                = theme.filePath(folder + QLatin1Char('/') + spec.name + QStringLiteral(".png"));
            if (!image.save(path, "PNG"))
                return fail(QStringLiteral("cannot write %1").arg(path));
            // For size 22 the alias is the icon's name followed by /22.png, the layout that
            // programicons::icon() lists by folder. The path goes in last, so a percent sign in it
            // isn't taken for a placeholder.
            resources
                << QStringLiteral("<file alias=\"%1/%2.png\">%3</file>").arg(spec.name).arg(size).arg(path);
        }
        if (!theme.mkpath(QStringLiteral("scalable/apps")))
            return fail(
                QStringLiteral("cannot make %1").arg(theme.filePath(QStringLiteral("scalable/apps"))));
        QSvgGenerator svg;
        svg.setFileName(
            theme.filePath(QStringLiteral("scalable/apps/") + spec.name + QStringLiteral(".svg")));
        svg.setSize(QSize(256, 256));
        svg.setViewBox(QRect(0, 0, 256, 256));
        svg.setTitle(spec.name);
        QPainter painter;
        // Opens the output file, so an unwritable path shows up here.
        if (!painter.begin(&svg))
            return fail(QStringLiteral("cannot write %1").arg(svg.fileName()));
        drawIcon(painter, spec.kind, 256);
        painter.end();
    }

    // Reached after all pictures are written: a failure above leaves an earlier list untouched.
    QFile qrc(args.at(2));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    QTextStream out(&qrc);
    out << "<RCC><qresource prefix=\"/programicons\">\n";
    for (const QString &line : resources)
        out << "  " << line << "\n";
    out << "</qresource></RCC>\n";
    // Pushes the stream's buffer into the file first, so that the error check below sees failed
    // writes.
    out.flush();
    return qrc.error() == QFileDevice::NoError ? 0 : fail(QStringLiteral("cannot write %1").arg(args.at(2)));
}
