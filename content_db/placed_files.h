#pragma once

#include "platform/database/database.h"
#include "platform/files/atomic_save.h"

#include <QString>

#include <optional>
#include <vector>

// The files a save copies into a content folder before the rows that name them are committed: the
// glossary's media, the sources' pictures and maps, the comments' pictures, the activities'
// documents.
//
//     contentfiles::PlacedFiles placed(database, databaseFolder);
//     if (auto failure = placed.place(chosen, target)) ... the save fails, the folder as it was ...
//     platform::Transaction transaction(database);
//     ... write the rows ..., placed.record(), transaction.commit() ... on failure: placed.putBack()
//     placed.keep();
//
// A copy takes the target's name in one rename, so the name always holds the old file or the new
// one, whole. Until the save ends, each file it replaces is kept under a hidden name beside it
// (platform::keptCopyName: a second link, or a copy where links cannot be made), and each file it
// makes where none stood is marked (platform::placedMarkName), both held by the save. record()
// writes those names into the database in the save's own transaction (the table "KeptFiles",
// made on first use), so the database alone says whether a save that was killed had been stored:
// settleKilledSaves() then removes what a stored save kept, and puts back what a save that was not
// stored had replaced, removing what it made. The name of a medium is often the same before and
// after a save (P0000004.jpg), so the row alone could not tell which file it was stored with.
//
// A link at a target (an author's own photo outside the folder, say) is what is replaced, kept aside
// and put back, as a link: the file it names is never written.
namespace contentfiles {

class PlacedFiles
{
public:
    // The save's rows are written through `database`, the database of the content folder
    // `databaseFolder`.
    PlacedFiles(platform::Database &database, const QString &databaseFolder);
    ~PlacedFiles() { putBack(); }
    PlacedFiles(const PlacedFiles &) = delete;
    PlacedFiles &operator=(const PlacedFiles &) = delete;

    // A target that could not be made as it was before the save.
    struct NotPutBack
    {
        QString target;
        platform::SaveResult result;
        // Where the old file is kept: a visible copy beside the target ("P0000004 (παλιό).jpg"), or,
        // when none could be made, the hidden kept copy, which the next start puts back. Empty when
        // the target held no file before the save, and the one copied there could not be removed.
        QString keptAs;
    };

    // Why a file was not placed; the target is then as it was, unless `notPutBack` says otherwise.
    struct Failure
    {
        bool settingAside = false; // the file at the target could not be kept, else the copy failed
        platform::SaveResult result;
        std::optional<NotPutBack> notPutBack;
    };
    // Copies the chosen file to the target, whole or not at all. A chosen file that is the target
    // itself (by another spelling of its path) is only named, never copied over itself. What killed
    // saves left of the target is settled first.
    std::optional<Failure> place(const QString &chosen, const QString &target);
    // A file that the save's rows no longer name: it goes once the save is stored, when it is still
    // the same file then. One that cannot be kept aside meanwhile stays.
    void drop(const QString &path);
    // Writes what the save keeps aside and marks into the database; to be run inside the
    // transaction that writes the save's rows.
    std::optional<platform::DbError> record();
    // The save is stored: the files kept aside, the marks and the dropped files go.
    void keep();
    // The save failed: the copies go and the files set aside come back, the last placed first. The
    // first target that could not be put back is returned; the others are still tried.
    std::optional<NotPutBack> putBack();

private:
    struct Placed
    {
        QString target; // the name the copy took, or the dropped file; a link there is not followed
        QString mark; // the kept copy of the file at the target, or the mark of a file made there
        bool made = false; // the target held no file before the save
        bool drops = false; // the target goes once the save is stored
        platform::LeftoverLock hold; // on the mark, so that no tidier takes it meanwhile
        // On the copy now at the target, so that another save of the target meanwhile is told that
        // this one is using it (its kept copy of the target would be a link of this file).
        platform::LeftoverLock placedHold;
    };
    // What killed saves, or failed saves of this run, left of the target is settled before it is
    // touched again, so that nothing left from before can later be put back over this save.
    std::optional<Failure> settleTarget(const QString &target);
    std::optional<Failure> placeNew(const QString &chosen, Placed &file);
    std::optional<NotPutBack> putBackOne(Placed &file);

    platform::Database &m_database;
    QString m_databaseFolder;
    std::vector<Placed> m_placed;
    bool m_recorded = false;
};

// What the author is told of a target that could not be put back.
QString notPutBackText(const PlacedFiles::NotPutBack &notPutBack);
// How every saver tells of an old file that a failed save could not put back in its place:
// "Το παλιό αρχείο «P0000004.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: <reason>."
QString oldFileNotPutBackText(const QString &target, const QString &reason);

// Keeps the file at `file` in view beside `target`, under the first name there that no file takes:
// "P0000004.jpg" with the label "παλιό" gives "P0000004 (παλιό).jpg", then "P0000004 (παλιό 2).jpg"
// and on. A second link where the file system has them (of a link itself, not of what it names),
// else a copy. On success `keptAs` names it.
platform::SaveResult keepInView(
    const QString &file, const QString &target, const QString &label, QString &keptAs);

// Finishes what killed saves left in the folders of the database at `databaseFolder`, as what the
// database committed says: the kept copies and marks of a stored save go (and the files it dropped,
// when still the same files); a save that was not stored gets back the files it replaced, and the
// files it made go. What a running save holds is left to it, and nothing is decided when the
// database cannot be read. Kept copies of earlier versions, which recorded nothing, count as not
// stored: the file they hold comes back. The files killed saves were still writing go too.
void settleKilledSaves(platform::Database &database, const QString &databaseFolder);

// The same for every database in the catalogue whose folders hold kept copies or marks that no save
// holds: at the authoring program's start. A database that cannot be opened is left for later. The
// files killed saves were still writing go from every catalogue database's folders, wherever they lie.
void settleCatalogue();

} // namespace contentfiles
