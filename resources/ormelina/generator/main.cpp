// Build-time generator of the main viewer's own media:
//   ormelina_artgen pictures <picture folder> <qrc file> <font folder> [<content structure file>]
//   ormelina_artgen music <wav file>
//   ormelina_artgen clips <video folder> <font folder>

#include "art.h"
#include "media.h"
#include "pictures.h"
#include "sink.h"
#include "texts.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Returns the exit code for failure, so callers can report and leave in one statement.
int fail(const QString &message)
{
    std::fprintf(stderr, "ormelina_artgen: %s\n", qPrintable(message));
    return 1;
}

// Drawing goes on past a failed picture, and the sink's collected errors are reported together.
// The resource list is written only when there were none.
int makePictures(const QString &folder, const QString &qrcPath)
{
    PictureSink sink(folder);
    drawScreens(sink);
    drawSmallPictures(sink);
    drawGlossaryCover(sink);
    if (!sink.errors().isEmpty())
        return fail(sink.errors().join(QLatin1Char('\n')));
    if (!sink.writeQrc(qrcPath, QStringLiteral("/ormelina")))
        return fail(QStringLiteral("cannot write %1").arg(qrcPath));
    return 0;
}

int makeMusic(const QString &path)
{
    // The synthesiser and the file header must be given the same rate, or the tune would play at
    // the wrong speed and pitch.
    constexpr int sampleRate = 22050;
    if (!writeFile(path, waveFile(synthesiseStartMusic(sampleRate), sampleRate)))
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

int makeClips(const QString &folder)
{
    constexpr int framesPerSecond = 10;
    constexpr int seconds = 4;
    const QSize size(320, 240);
    for (int clip = 1; clip <= 10; ++clip) {
        MjpegAviWriter writer(size, framesPerSecond);
        const int frames = framesPerSecond * seconds;
        for (int frame = 0; frame < frames; ++frame) {
            // Dividing by frames - 1 makes t run from exactly 0 to exactly 1: frame 39 of 40 gives
            // 39 / 39. The fades in drawClipFrame rely on both ends being reached.
            if (!writer.addFrame(drawClipFrame(clip, double(frame) / (frames - 1), size)))
                return fail(QStringLiteral("cannot encode a JPEG frame (is the Qt JPEG plug-in installed?)"));
        }
        const QString path = QDir(folder).filePath(QStringLiteral("%1.avi").arg(clip));
        if (!writeFile(path, writer.bytes()))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}

} // namespace

// The mode and the exact number of arguments choose the job; anything else, including no
// arguments, ends in the usage message.
int main(int argc, char **argv)
{
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is read when this object is constructed, so the variable has to be set before
    // it.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("pictures") && (args.size() == 5 || args.size() == 6)) {
        // Fonts come before any drawing, because the pictures contain text. The music mode needs
        // none.
        if (!art::loadFonts(args.at(4)))
            return fail(QStringLiteral("no DejaVu Serif in %1").arg(args.at(4)));
        QString error;
        // The structure file is optional, but once given, a failure to read it stops the run
        // before any picture is drawn.
        if (args.size() == 6 && !texts::loadTitles(args.at(5), &error))
            return fail(QStringLiteral("cannot read %1: %2").arg(args.at(5), error));
        return makePictures(args.at(2), args.at(3));
    }
    if (mode == QLatin1String("music") && args.size() == 3)
        return makeMusic(args.at(2));
    if (mode == QLatin1String("clips") && args.size() == 4) {
        if (!art::loadFonts(args.at(3)))
            return fail(QStringLiteral("no DejaVu Serif in %1").arg(args.at(3)));
        return makeClips(args.at(2));
    }
    return fail(QStringLiteral(
        "usage: pictures <folder> <qrc> <fonts> [<structure>] | music <wav> | clips <folder> <fonts>"));
}
