#pragma once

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

} // namespace testenv
