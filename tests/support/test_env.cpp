/*
 * Gives the test program a temporary root folder and points the ORMELINA variables, HOME and the
 * XDG folders into it, away from the user's own files. setUp() must run before any path is asked
 * for and before the code under test reads these variables. tearDown() deletes the whole tree but
 * leaves the variables set.
 */
#include "tests/support/test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace testenv {

namespace {
// Empty until setUp() fills it and again after tearDown(); root() and all paths built on it need
// it filled.
std::unique_ptr<QTemporaryDir> &rootDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void setUp()
{
    rootDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ormelina-test-XXXXXX"));
    const QString base = rootDir()->path();
    QDir(base).mkpath(QStringLiteral("data"));
    QDir(base).mkpath(QStringLiteral("home"));
    qputenv("ORMELINA_DATA_DIR", (base + QStringLiteral("/data")).toUtf8());
    // Only the path is set here; unlike data and home, nothing is created at it.
    qputenv("ORMELINA_REGISTRY", (base + QStringLiteral("/registry")).toUtf8());
    qputenv("HOME", (base + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/home/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/home/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/home/.cache")).toUtf8());
}

void tearDown()
{
    rootDir().reset();
}

QString root()
{
    return rootDir()->path();
}

QString dataDir()
{
    return root() + QStringLiteral("/data");
}

QString registryPath()
{
    return root() + QStringLiteral("/registry");
}

QString freshDir(const QString &hint)
{
    // Eight hex digits of a new UUID keep two folders with the same hint apart, as in
    // save-1f2e3d4c.
    const QString path = root() + QLatin1Char('/') + hint + QLatin1Char('-')
        + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(path);
    return path;
}

QString fixturesDir()
{
    return QStringLiteral(ORMELINA_TEST_FIXTURES);
}

} // namespace testenv
