#pragma once

#include "platform/database/database.h"

#include <QString>

#include <optional>

// An activity's worksheet document: a word-processor document kept in the "Actions" folder of the
// open database under the activity's numbered name, its name stored in Activities.ActionsDocument.
namespace ActivityWorksheets {

// "A", the id padded with zeros to at least seven digits, ".docx": A0000012.docx, A10000000.docx.
QString documentName(qint64 activityId);
// The "Actions" folder of the open database.
QString actionsFolder();

// Why an attachment failed: the number and the description its message shows.
struct Failure
{
    int number = 0;
    QString description;
};

// Attaches the chosen file to the activity: the file must be a readable word-processor document; it
// is copied over the activity's document whole or not at all (the document in place, chosen again,
// is only named), and its name written into the activity's row through `database`, in one
// transaction with what the copy keeps aside (contentfiles::PlacedFiles). A failure leaves the row
// and the folder as they were.
std::optional<Failure> attach(platform::Database &database, qint32 activityId, const QString &source);

// Clears the activity's document name through `database` and returns the name it held (empty when
// there was none), so that the caller deletes the file once the change is committed.
std::optional<platform::DbError> clearName(
    platform::Database &database, qint32 activityId, QString *storedName);

// Deletes the document file of that stored name: only in an author's own database (never in the
// built-in one's folder), only a bare file name, exactly that file (the name is never a pattern). A
// missing file changes nothing. True when a file was deleted.
bool deleteDocumentFile(const QString &storedName);

} // namespace ActivityWorksheets
