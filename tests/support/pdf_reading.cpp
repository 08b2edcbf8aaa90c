#include "tests/support/pdf_reading.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testpdf {

namespace {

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
    for (const char *tool : { "pdftotext", "pdfinfo", "pdfimages" }) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

QStringList pageTexts(const QString &path)
{
    const QString text = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (text.isEmpty())
        return {};
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int pageCount(const QString &path)
{
    static const QRegularExpression pages(
        QStringLiteral(R"(^Pages:\s+(\d+)$)"), QRegularExpression::MultilineOption);
    return pages.match(run(QStringLiteral("pdfinfo"), { path })).captured(1).toInt();
}

QList<QSizeF> pictureSizes(const QString &path)
{
    QList<QSizeF> sizes;
    const QStringList lines
        = run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path }).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 14 || columns[2] != QLatin1String("image"))
            continue;
        sizes << QSizeF(columns[3].toDouble() / columns[12].toDouble() * 72,
            columns[4].toDouble() / columns[13].toDouble() * 72);
    }
    return sizes;
}

} // namespace testpdf
