#pragma once

#include <QString>

// modCreateDB: the one routine that creates content databases.

// Creates an empty content database at `path` (the full path of a file that does not exist yet):
// all tables, indexes and relations and the four fixed `ResTypes` rows, built in one transaction in
// a temporary file of the same folder and moved into place when complete. Returns true when the
// database is built and closed. On any failure (an existing file, a missing or read-only folder, a
// full disk) it shows the engine's description in a critical message box titled "Προσοχή" and
// returns false; no file is left behind and an existing file is not touched.
bool CreateContentDatabase(const QString &path);
