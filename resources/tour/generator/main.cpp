// Build-time generator of the introduction's and the museum's pictures:
//   tour_artgen <picture folder> <qrc file> <font folder>

#include "art.h"
#include "pictures.h"
#include "sink.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tour_artgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: tour_artgen <picture folder> <qrc file> <font folder>"));
    if (!art::loadFonts(args.at(3)))
        return fail(QStringLiteral("no DejaVu Serif in %1").arg(args.at(3)));
    PictureSink sink(args.at(1));
    drawIntroduction(sink);
    drawMuseum(sink);
    if (!sink.errors().isEmpty())
        return fail(sink.errors().join(QLatin1Char('\n')));
    if (!sink.writeQrc(args.at(2), QStringLiteral("/tour")))
        return fail(QStringLiteral("cannot write %1").arg(args.at(2)));
    return 0;
}
