#pragma once

#include <QString>

namespace platform {

// An engine error as the programs see it: the number they branch on and a description they show.
struct DbError
{
    int number = 0;
    QString description;
};

// The engine error numbers that the programs know. The numbers are the ones the content programs
// have always branched on, so messages and tests keep them.
namespace dberr {
constexpr int Generic = 3000; // an engine failure without a number of its own
constexpr int InvalidArgument = 3001; // an argument out of range (a position past the rows)
constexpr int UpdateWithoutEdit = 3020; // Update or CancelUpdate without AddNew or Edit
constexpr int NoCurrentRecord = 3021; // no current record
constexpr int DuplicateKey = 3022; // the change would duplicate a key
constexpr int FileNotFound = 3024; // the database file does not exist
constexpr int DiskFull = 3026; // not enough space on the disk
constexpr int ReadOnly = 3027; // the database or the object is read-only
constexpr int TooManyOpenFiles = 3035; // the system's resources (open files) are exhausted
constexpr int InvalidPassword = 3031; // not a valid password
constexpr int DiskOrNetworkError = 3043; // disk or network error
constexpr int InvalidPath = 3044; // not a valid path
constexpr int FileInUse = 3045; // the file is in use (an exclusive open was refused)
constexpr int NoPermission = 3051; // no permission to open or write the file
constexpr int TooFewParameters = 3061; // the statement's parameters and the values do not match
constexpr int TableNotFound = 3078; // no such table or query
constexpr int InvalidBookmark = 3159; // not a valid bookmark
constexpr int FieldTooSmall = 3163; // the text does not fit the field (over 255 characters)
constexpr int FieldNotUpdatable = 3164; // the field cannot be updated (autonumber, expression)
constexpr int RecordDeleted = 3167; // the current record was deleted
constexpr int RelatedRecordsExist = 3200; // cannot delete or change: related records exist
constexpr int RelatedRecordRequired = 3201; // cannot add or change: a related record is required
constexpr int DatabaseExists = 3204; // the database to create already exists
constexpr int Locked = 3218; // the database is locked by another program for a write
constexpr int InvalidOperation = 3219; // not allowed on this object (a forward-only read moved back)
constexpr int ItemNotFound = 3265; // no field of that name
constexpr int FieldRequired = 3314; // the field cannot be Null
constexpr int ZeroLengthString = 3315; // the field cannot be a zero-length string
constexpr int UnrecognizedFormat = 3343; // not a database, or a damaged one
constexpr int OpenedExclusively = 3356; // another program holds the database exclusively
constexpr int ObjectClosed = 3420; // the database behind the object was closed
constexpr int TypeMismatch = 3421; // a value of the wrong type
} // namespace dberr

// The standard description of an error number; `argument` fills the name (a path, a table, a
// field) that the description mentions.
QString dbErrorDescription(int number, const QString &argument = QString());

// An error with its standard description.
DbError makeDbError(int number, const QString &argument = QString());

} // namespace platform
