#pragma once

#include <QList>
#include <QString>

#include <optional>

// One database of the catalogue, as the start window lists it.
struct CatalogueEntry
{
    QString description; // the catalogue value's name, shown in the list
    QString path; // the full path of the database file

    bool operator==(const CatalogueEntry &other) const = default;
};

// What the start window's commands do with an entry, apart from the window: each talks to the
// author through the message service and reports whether the start window must change its list.
namespace CatalogueCommands {

// The catalogue in its own order, the built-in entry in its one spelling. When the catalogue cannot
// be read the reason is shown and the entries read so far are returned.
QList<CatalogueEntry> readCatalogue();

// Opens the entry's database (shared, read-write) and makes it the shared state's database, with
// its folder, file name and whether it is a user database. A failure is shown by its error number
// and leaves the shared state as it was, the database that was open included.
bool openForAuthoring(const CatalogueEntry &entry);

// Makes the entry the database chosen for presentation and starts the presentation viewer from the
// program folder. When the choice cannot be written the reason is shown and nothing is started.
bool present(const CatalogueEntry &entry);

// Asks for a description and creates the database with its folder under the authoring program's
// folder, as "ormelina<listed + 1>.sqlite", and its catalogue entry. A blank answer does nothing; an
// invalid one, one listed already (letter case aside) or a failed step is shown, and whatever the
// command made is taken away again. Returns the new entry to list.
std::optional<CatalogueEntry> create(const QList<CatalogueEntry> &listed);

// Takes the entry out of the catalogue. False, with the reason shown, when the catalogue cannot be
// changed: the entry must then stay listed.
bool removeFromCatalogue(const CatalogueEntry &entry);

// Deletes the entry's database file, its media sub-folders and its folder, after its entry left the
// catalogue; only a folder the authoring program made is touched. What stops it is shown.
void deleteFiles(const CatalogueEntry &entry);

// "Λάθος: " + the number, a line break and the description.
QString errorText(int number, const QString &description);

} // namespace CatalogueCommands
