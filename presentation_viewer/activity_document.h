#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace presentation {

// The activity's document: the word-processor file that the activity's row names
// (Activities.ActionsDocument) in the Actions folder of the database's folder. It is shown as a
// new document: a copy is made in a folder of its own and opened in the desktop's application for
// it, so that what the student types and saves never reaches the file in Actions. From then on the
// copy is the student's: the word processor saves into it. The copies' folders ("ormelina-ergasia-"
// and six letters or digits, in the temporary folder) are held by the run that made them for as
// long as it lives. Beside each copy a record says what was written (kCopyRecord); a later run
// removes a folder only while it still holds exactly that copy, untouched (removeEarlierCopies).
class ActivityDocument
{
public:
    enum class Outcome {
        NoDocument, // no such activity, or it names no document: nothing to do, nothing shown
        Opened,
        Failed, // the message says why
    };
    struct Result
    {
        Outcome outcome = Outcome::NoDocument;
        QString message; // for Failed: what the student is told
        QString copy; // for Opened: the copy handed to the application
    };

    // Reads the activity's document name, checks the file (a bare name, present, a readable
    // document), copies it and opens the copy through the launcher.
    static Result open(platform::Database *database, qint32 activityId, const QString &databaseFolder);

    // Removes, from `temporaryFolder` (the system's temporary folder unless said), the copies'
    // folders of the user's earlier runs that hold nothing of the student's: held by no running
    // presentation viewer, holding the copy and its record and nothing else (an office program's
    // lock file, a document saved under another name, anything more keeps the folder), the copy
    // byte for byte what its record says was written. A folder without a readable record, or whose
    // copy was saved over, renamed, replaced or changed in any way, is kept. Run at start.
    static void removeEarlierCopies(const QString &temporaryFolder = QString());

    // The record's name in a copy's folder: the copy's file name, size and SHA-256 digest as they
    // were when the copy was handed over.
    static const QString kCopyRecord;
};

} // namespace presentation
