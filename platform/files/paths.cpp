/*
 * Takes paths apart, joins them and looks them up, with "/" as the separator, and finds the
 * folders of the program and its data. The splitting and joining work on the text alone and never
 * touch the disk. resolvePath() does read folders: it walks the path part by part and accepts an
 * entry that differs in case where the exact name is missing, and existsIgnoringCase() tests the
 * path this walk gives.
 */
#include "platform/files/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The path without trailing slashes, keeping a lone root "/".
QString withoutTrailingSlashes(const QString &path)
{
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    return path.left(end);
}

bool entryExists(const QString &path)
{
    // A dangling link still occupies its name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists, the running executable is found through its link in
    // /proc, and section() drops the last part: "/opt/app/bin/prog" gives "/opt/app/bin".
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString authoringFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("ORMELINA_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return withoutTrailingSlashes(fromEnvironment);
    return joinPath(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QStringLiteral("Ormelina"));
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    // Leading slashes of the name are dropped, so even an absolute name lands below the folder:
    // "/a" and "/b" give "/a/b".
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('/'))
        ++start;
    const QString tail = name.mid(start);
    if (folder.endsWith(QLatin1Char('/')))
        return folder + tail;
    return folder + QLatin1Char('/') + tail;
}

QString parentFolder(const QString &path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // An entry of the root has "/" as its parent; the empty result is kept for a path that names
    // no folder.
    if (slash == 0)
        return QStringLiteral("/");
    return withoutTrailingSlashes(trimmed.left(slash));
}

QString fileName(const QString &path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    if (trimmed == QLatin1String("/"))
        return QString();
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole text is the
    // name.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString extensionName(const QString &path)
{
    const QString name = fileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the part after the last dot counts: "a.tar.gz" gives "gz", and ".profile" gives
    // "profile".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool equalsIgnoringCase(const QString &a, const QString &b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

QString resolvePath(const QString &path)
{
    // A path that exists as written wins over one that differs in case, and costs no folder
    // listing.
    if (path.isEmpty() || entryExists(path))
        return path;

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString exact = joinPath(resolved, part);
        // "." and ".." are not in the listing below, so they are taken as they stand.
        if (part == QLatin1String(".") || part == QLatin1String("..") || entryExists(exact)) {
            resolved = exact;
            continue;
        }
        QStringList entries
            = QDir(resolved.isEmpty() ? QStringLiteral(".") : resolved)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The order of a listing is not fixed; sorting makes the choice repeatable when several
        // entries differ only in case. Of "DATA" and "Data", "DATA" comes first.
        std::sort(entries.begin(), entries.end());
        const auto match = std::find_if(entries.cbegin(), entries.cend(),
            [&](const QString &entry) { return equalsIgnoringCase(entry, part); });
        // With only "docs" present, "/home/Docs/new.txt" becomes "/home/docs/new.txt": the parts
        // already found keep their real spelling, so a new file goes into the existing folder.
        if (match == entries.cend()) {
            // Nothing to find from here on: keep what the caller asked for.
            for (qsizetype rest = i; rest < parts.size(); ++rest)
                resolved = joinPath(resolved, parts.at(rest));
            break;
        }
        resolved = joinPath(resolved, *match);
    }
    // Splitting lost the trailing slash, which is put back as the caller wrote it.
    if (path.endsWith(QLatin1Char('/')) && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

bool existsIgnoringCase(const QString &path)
{
    return entryExists(resolvePath(path));
}

bool isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A backslash is refused too, although Linux allows it within a name.
    return std::none_of(name.cbegin(), name.cend(), isSeparator);
}

QString fitFileName(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    // Cuts between whole visible characters, so a letter is not parted from its combining accent.
    // With maxBytes 5, "αβγ" counts 2, 4 and then 6 bytes, so "αβ" is kept. If even the first
    // character is too long, the result is empty.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    qsizetype bytes = 0;
    qsizetype start = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        bytes += QStringView(name).mid(start, next - start).toUtf8().size();
        if (bytes > maxBytes)
            break;
        fits = next;
        start = next;
    }
    return name.left(fits);
}

} // namespace platform
