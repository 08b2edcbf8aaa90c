/*
 * Runs poppler's command line tools on a PDF and parses what they print into texts, sizes and
 * boxes. Every reader goes through run(), which turns a failed tool into empty output, and the
 * parsers turn that into an empty list, an empty size or 0. Finding pictures takes two tools: the
 * listing names the pages that have any, and an SVG of each such page tells where they stand.
 */
#include "tests/support/pdf_reading.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testpdf {

namespace {

// Gives standard output alone, as UTF-8. A program that cannot start, takes over a minute or exits
// with an error gives an empty string, the same as one that printed nothing.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool haveTools()
{
    for (const char *tool : { "pdftotext", "pdfinfo", "pdfimages", "pdftocairo" }) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

QStringList pageTexts(const QString &path)
{
    // The closing dash sends the text to standard output instead of a file beside the PDF.
    const QString text = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (text.isEmpty())
        return {};
    // Two pages arrive as "a\fb\f" and split into a, b and an empty piece after the last form
    // feed. Only that one piece is dropped, so a blank last page still counts.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int pageCount(const QString &path)
{
    static const QRegularExpression pages(
        QStringLiteral(R"(^Pages:\s+(\d+)$)"), QRegularExpression::MultilineOption);
    // Without a match the captured text is null and toInt() makes it 0.
    return pages.match(run(QStringLiteral("pdfinfo"), { path })).captured(1).toInt();
}

QSizeF pageSize(const QString &path)
{
    // A line such as "Page size: 595.276 x 841.89 pts (A4)" gives 595.276 by 841.89.
    static const QRegularExpression size(
        QStringLiteral(R"(^Page size:\s+([0-9.]+) x ([0-9.]+) pts)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(run(QStringLiteral("pdfinfo"), { path }));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QList<QSizeF> pictureSizes(const QString &path)
{
    QList<QSizeF> sizes;
    for (const Picture &picture : pictures(path))
        sizes << picture.box.size();
    return sizes;
}

QList<Picture> pictures(const QString &path)
{
    // The pages with pictures (pdfimages, quick), then each of those pages as SVG (pdftocairo): each
    // picture once among its definitions with its pixels, and placed by a matrix from pixels to points.
    QList<int> pages;
    // Skips the header and its rule. Rows of another type, such as the smask of a transparent
    // picture, are passed over, and a page with several pictures is listed once, since its SVG
    // holds them all.
    for (const QString &line : imageListing(path).mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() >= 3 && columns[2] == QLatin1String("image")
            && !pages.contains(columns[0].toInt()))
            pages << columns[0].toInt();
    }
    // One pattern with two branches, so that definitions and uses come in document order. Captures
    // 1 to 3 are a definition's id, width and height; 4 is the id a use refers to, and 5 to 10 are
    // the matrix a, b, c, d, e, f.
    static const QRegularExpression item(QStringLiteral(
        R"re(<image id="([^"]+)" width="([0-9.]+)" height="([0-9.]+)"|<use xlink:href="#([^"]+)" )re"
        R"re(transform="matrix\(([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\)")re"));
    QList<Picture> found;
    for (const int page : pages) {
        const QString number = QString::number(page);
        const QString svg = run(QStringLiteral("pdftocairo"),
            { QStringLiteral("-svg"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, path,
                QStringLiteral("-") });
        // Made anew for each page, because ids belong to one SVG. A use of an id not defined as an
        // image is ignored.
        QHash<QString, QSizeF> pixels;
        for (const QRegularExpressionMatch &match : item.globalMatch(svg)) {
            if (!match.captured(1).isEmpty()) {
                pixels.insert(
                    match.captured(1), QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble()));
            } else if (pixels.contains(match.captured(4))) {
                // Pictures are drawn upright: no turn, no slant.
                const QSizeF size = pixels.value(match.captured(4));
                // e and f (captures 9 and 10) place the top-left corner; a and d (5 and 8) scale
                // pixels to points: 800 pixels at 0.24 are 192 points wide.
                found << Picture { page,
                    QRectF(match.captured(9).toDouble(), match.captured(10).toDouble(),
                        size.width() * match.captured(5).toDouble(),
                        size.height() * match.captured(8).toDouble()) };
            }
        }
    }
    return found;
}

QStringList imageListing(const QString &path)
{
    // Skipping empty parts makes failed output an empty list, not a list of one empty line.
    return run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path })
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<Word> words(const QString &path)
{
    const QString html = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
            QStringLiteral("-") });
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (const QRegularExpressionMatch &match : item.globalMatch(html)) {
        // A page tag fills no captures. It comes before its words, so the first one raises the
        // count to 1 for the words that follow.
        if (match.captured(5).isNull() && match.captured(1).isNull()) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        found << Word { match.captured(5), page, QRectF(topLeft, bottomRight) };
    }
    return found;
}

} // namespace testpdf
