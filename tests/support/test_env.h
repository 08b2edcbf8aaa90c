#pragma once

#include <QByteArray>
#include <QString>

// Every test process runs in a temporary world of its own: the authoring program's folder, the
// registry file and HOME all point into one temporary folder that is removed at exit.
namespace testenv {

// The temporary root of this process.
QString root();
// $ORMELINA_DATA_DIR of this process.
QString dataDir();
// $ORMELINA_REGISTRY of this process.
QString registryPath();
// A fresh empty folder under root(), named after the hint.
QString freshDir(const QString &hint);
// The folder of test fixtures in the source tree (tests/fixtures).
QString fixturesDir();

// Sets an environment variable (a null value unsets it) and restores it when it goes out of scope.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace testenv
