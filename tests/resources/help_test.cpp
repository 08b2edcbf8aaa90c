/*
 * Checks the folder of HTML help pages as it stands beside the built tests. Pages are read as
 * plain text and their link and picture targets are picked out with a regular expression, then
 * compared with the files in the folder. One test names the pages that must exist, one ties the
 * index to the set of pages in both directions, and one checks the head and targets of each page.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QDir kHelpFolder(QStringLiteral(ORMELINA_TEST_BIN_DIR "/OrmelinaHelp"));

// A page that cannot be opened reads as an empty string, the same as an empty page, so one isEmpty
// check covers both.
QString readPage(const QString &name)
{
    QFile file(kHelpFolder.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The local targets of a page's links and pictures, without fragments; web links are left out.
QStringList localTargets(const QString &page)
{
    // Only values in double quotes are matched, so a page that uses single quotes would have its
    // links overlooked.
    static const QRegularExpression attribute(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    QStringList targets;
    for (auto match = attribute.globalMatch(page); match.hasNext();) {
        const QString target = match.next().captured(1);
        const QUrl url(target);
        // Anything with a scheme, such as https or mailto, does not point into the folder.
        if (!url.scheme().isEmpty())
            continue;
        // The path drops the fragment: "piges.html#top" gives "piges.html", and a bare "#top"
        // gives an empty path and is skipped.
        const QString path = url.path();
        if (!path.isEmpty())
            targets << QUrl::fromPercentEncoding(path.toUtf8());
    }
    return targets;
}

QStringList pages()
{
    return kHelpFolder.entryList({ QStringLiteral("*.html") }, QDir::Files, QDir::Name);
}

} // namespace

TEST(OrmelinaHelp, HasAPageForEveryTopicTheStudentNeeds)
{
    const char *topics[] = { "index.html", "themata.html", "xoros-ergasias.html", "ploigisi.html",
        "piges.html", "eyretirio.html", "anazitisi.html", "simeiomatario.html", "sxediastirio.html",
        "ergasies.html", "mouseio.html" };
    for (const char *topic : topics) {
        SCOPED_TRACE(topic);
        EXPECT_FALSE(readPage(QString::fromLatin1(topic)).isEmpty());
    }
}

TEST(OrmelinaHelp, IndexLinksOnlyToPagesThatExistAndReachesEveryPage)
{
    const QStringList targets = localTargets(readPage(QStringLiteral("index.html")));
    // An unreadable index yields no targets, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(targets.isEmpty());
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_TRUE(QFile::exists(kHelpFolder.filePath(target)));
    }
    const QSet<QString> linked(targets.begin(), targets.end());
    for (const QString &page : pages()) {
        // The index need not list itself here.
        if (page != QLatin1String("index.html")) {
            EXPECT_TRUE(linked.contains(page)) << page.toStdString() << " is not listed in the index";
        }
    }
}

TEST(OrmelinaHelp, EveryPageIsGreekAndItsLinksAndPicturesExist)
{
    const QStringList all = pages();
    ASSERT_GE(all.size(), 2);
    // The index is in this list too, so it must also contain a link to index.html.
    for (const QString &name : all) {
        SCOPED_TRACE(name.toStdString());
        const QString page = readPage(name);
        EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"el\">")));
        EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>")));
        const QStringList targets = localTargets(page);
        for (const QString &target : targets) {
            SCOPED_TRACE(target.toStdString());
            // Targets must stay inside the help folder, which keeps the links working wherever the
            // folder is copied.
            EXPECT_FALSE(target.startsWith(QLatin1Char('/')) || target.contains(QStringLiteral("..")));
            EXPECT_TRUE(QFile::exists(kHelpFolder.filePath(target)));
        }
        // Every page leads back to the contents and uses the common style.
        EXPECT_TRUE(targets.contains(QStringLiteral("index.html")));
        EXPECT_TRUE(targets.contains(QStringLiteral("style.css")));
    }
}
