#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace presentation {

// The activity's document: the word-processor file that the activity's row names
// (Activities.ActionsDocument) in the Actions folder of the database's folder. It is shown as a
// new document: a copy is made in a folder of its own and opened in the desktop's application for
// it, so that what the student types and saves never reaches the file in Actions. The copies'
// folders ("ormelina-ergasia-" and six letters or digits, in the temporary folder) are held by the
// run that made them for as long as it lives, and removed by a later run (removeEarlierCopies).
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
    // folders of the user's earlier runs: those no running presentation viewer holds. Run at start.
    static void removeEarlierCopies(const QString &temporaryFolder = QString());
};

} // namespace presentation
