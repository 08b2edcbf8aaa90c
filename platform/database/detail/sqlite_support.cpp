/*
 * Runs SQL through SQLite for the layer above and turns its result codes into the program's own
 * error numbers. A statement's text is compiled by prepare, which also checks and binds the
 * parameters; the result is then stepped by runToEnd, or its columns are read through columnValue.
 * A failure at any of these steps ends in translateError, which takes the engine's code and
 * message, the path and what StatementInfo reads from the SQL text, because the engine does not
 * always name the table concerned. An open Connection is needed throughout: prepare and serialize
 * refuse one whose handle is null with ObjectClosed.
 */
#include "platform/database/detail/sqlite_support.h"

#include "platform/database/database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/statvfs.h>

namespace platform::detail {

// The order matters: the engine lets go of the file first and the advisory lock goes after it.
// FileLock closes the process's descriptor with its last lock, and closing any descriptor of a
// file drops the POSIX locks the engine still holds on it. Calling this again does nothing, as
// both members are then empty.
void Connection::close()
{
    if (handle) {
        // Statements are never left open by this layer, so the plain close succeeds.
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    lock.reset();
}

// Reads the verb and the table from the start of the text with one pattern, without parsing the
// rest. For INSERT OR REPLACE INTO [Order Details] the verb is INSERT, the OR and INTO parts are
// skipped, and the table is Order Details. Text that starts otherwise, such as SELECT or WITH,
// gives the info as constructed.
StatementInfo StatementInfo::of(const QString &sql)
{
    // Unicode properties let \w match letters outside ASCII, so an unquoted table name in Greek,
    // for example, is read whole.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^\s*(INSERT|UPDATE|DELETE|REPLACE)\s+(?:OR\s+\w+\s+)?(?:INTO\s+|FROM\s+)?)re"
                       R"re((?:"([^"]+)"|\[([^\]]+)\]|`([^`]+)`|([\w.]+)))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    StatementInfo info;
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch())
        return info;
    const QString verb = match.captured(1).toUpper();
    if (verb == QLatin1String("UPDATE"))
        info.kind = Kind::Update;
    else if (verb == QLatin1String("DELETE"))
        info.kind = Kind::Delete;
    else
        info.kind = Kind::Insert;
    // Groups 2 to 5 are the four ways to write a name: double quotes, brackets, backticks and
    // bare. At most one of them takes part in a match.
    for (int group = 2; group <= 5; ++group) {
        if (match.hasCaptured(group) && !match.captured(group).isEmpty()) {
            info.table = match.captured(group);
            break;
        }
    }
    return info;
}

namespace {

// "UNIQUE constraint failed: Table.Field, Table.Other" and the like: the part after the colon.
QString messageSubject(const QString &message)
{
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    return colon < 0 ? QString() : message.mid(colon + 2).trimmed();
}

// Cuts at the first dot, so a subject listing several fields still gives one table: "Orders.Id,
// Orders.Line" becomes "Orders". Text without a dot is returned whole.
QString tableOfField(const QString &qualifiedField)
{
    const qsizetype dot = qualifiedField.indexOf(QLatin1Char('.'));
    return dot < 0 ? qualifiedField : qualifiedField.left(dot);
}

// Whether a table refers to other tables, which tells an update's failed foreign key apart: a table
// that refers to none can only have been refused for rows that refer to it.
bool hasForeignKeys(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_foreign_key_list(?1)", -1, &statement, nullptr)
        != SQLITE_OK)
        return true;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    bool result = true;
    if (sqlite3_step(statement) == SQLITE_ROW)
        result = sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    return result;
}

// Tells the constraints apart by the extended result code, so callers must pass that one: the bare
// SQLITE_CONSTRAINT matches no case and ends as a Generic error.
DbError constraintError(sqlite3 *db, int resultCode, const StatementInfo &info, const QString &message)
{
    const QString subject = messageSubject(message);
    switch (resultCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        // The table written in the statement comes first; the one in the engine's message serves
        // when the text gave none.
        return makeDbError(dberr::DuplicateKey, info.table.isEmpty() ? tableOfField(subject) : info.table);
    case SQLITE_CONSTRAINT_NOTNULL:
        return makeDbError(dberr::FieldRequired, subject);
    case SQLITE_CONSTRAINT_CHECK: {
        // The content schema names its checks Table_Field_NotEmpty and Table_Field_MaxLength.
        static const QRegularExpression named(QStringLiteral(R"(^(\w+?)_(\w+)_(NotEmpty|MaxLength)$)"));
        // The first group is lazy, so the table ends at the first underscore and the field may
        // hold more of them: Slide_Title_Text_MaxLength gives the field Slide.Title_Text and
        // FieldTooSmall. A check named in another way keeps the engine's message.
        const QRegularExpressionMatch match = named.match(subject);
        if (match.hasMatch()) {
            const QString field = match.captured(1) + QLatin1Char('.') + match.captured(2);
            return makeDbError(match.captured(3) == QLatin1String("NotEmpty") ? dberr::ZeroLengthString
                                                                              : dberr::FieldTooSmall,
                field);
        }
        return makeDbError(dberr::Generic, message);
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // The engine's message for a failed foreign key names neither table nor side, so the verb
        // decides: a delete can only leave referring rows behind, while an insert can only lack
        // the row it refers to.
        switch (info.kind) {
        case StatementInfo::Kind::Delete:
            return makeDbError(dberr::RelatedRecordsExist, info.table);
        case StatementInfo::Kind::Update:
            return makeDbError(
                hasForeignKeys(db, info.table) ? dberr::RelatedRecordRequired : dberr::RelatedRecordsExist,
                info.table);
        default:
            return makeDbError(dberr::RelatedRecordRequired, info.table);
        }
    default:
        return makeDbError(dberr::Generic, message);
    }
}

// Whether the file system of the folder has no room left for data or for one more file. File
// systems that do not count files report none at all and are only judged by their space.
bool folderIsFull(const QString &folder)
{
    struct statvfs status
    {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    // f_bavail counts the blocks open to ordinary users, so a disk with only its reserved blocks
    // left counts as full.
    return status.f_bavail == 0 || (status.f_files > 0 && status.f_favail == 0);
}

} // namespace

DbError translateError(sqlite3 *db, int resultCode, const StatementInfo &info, const QString &path)
{
    // Copied before anything else runs on the connection, since hasForeignKeys executes a query of
    // its own there, which replaces the engine's last message. Without a connection only the
    // general text for the code is available.
    const QString message
        = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xFF is 19,
    // SQLITE_CONSTRAINT. The full code is still handed to constraintError.
    switch (resultCode & 0xFF) {
    case SQLITE_CONSTRAINT:
        return constraintError(db, resultCode, info, message);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return makeDbError(dberr::UnrecognizedFormat, path);
    case SQLITE_CANTOPEN: {
        // The system's own reason first: a process out of descriptors, or a disk out of room.
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        if (systemError == EMFILE || systemError == ENFILE)
            return makeDbError(dberr::TooManyOpenFiles, path);
        // A journal that cannot be made on a full disk (no space or no free file left) is a full
        // disk, not a matter of permission.
        if (systemError == ENOSPC || systemError == EDQUOT
            || (!path.isEmpty() && folderIsFull(QFileInfo(path).absolutePath())))
            return makeDbError(dberr::DiskFull);
        // Reached when neither the process nor the disk explains the failure. A file that exists
        // and still cannot be opened is put down to permission.
        const QFileInfo file(path);
        if (!file.exists())
            return makeDbError(file.absoluteDir().exists() ? dberr::FileNotFound : dberr::InvalidPath, path);
        return makeDbError(dberr::NoPermission, path);
    }
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return makeDbError(dberr::NoPermission, path);
    case SQLITE_READONLY:
        return makeDbError(dberr::ReadOnly);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // DatabaseDeletionHold counts this number as a file in use and reports it as FileInUse.
        return makeDbError(dberr::Locked);
    case SQLITE_FULL:
        return makeDbError(dberr::DiskFull);
    case SQLITE_IOERR:
        switch (db ? sqlite3_system_errno(db) : 0) {
        case ENOSPC:
        case EDQUOT:
            return makeDbError(dberr::DiskFull);
        case EMFILE:
        case ENFILE:
            return makeDbError(dberr::TooManyOpenFiles, path);
        default:
            return makeDbError(dberr::DiskOrNetworkError);
        }
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
        return makeDbError(dberr::DiskOrNetworkError);
    case SQLITE_MISMATCH:
        return makeDbError(dberr::TypeMismatch);
    case SQLITE_ERROR:
        // SQLITE_ERROR also covers syntax errors and unknown columns, so only the message tells a
        // missing table apart.
        if (message.startsWith(QLatin1String("no such table: ")))
            return makeDbError(dberr::TableNotFound, messageSubject(message));
        return makeDbError(dberr::Generic, message);
    default:
        return makeDbError(dberr::Generic, message);
    }
}

namespace {

// SQLITE_TRANSIENT makes the engine copy text and blobs during the call, which the temporaries
// built here depend on: they are gone before the statement is stepped.
std::optional<DbError> bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
            // The engine's integers are signed 64-bit. A value from 9223372036854775808 up would
            // turn negative, so it is refused.
            if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                return makeDbError(dberr::TypeMismatch);
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(
                statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            rc = sqlite3_bind_text(statement, index,
                value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(statement, index,
                value.toDateTime().toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
            break;
        default: {
            if (!value.canConvert<QString>())
                return makeDbError(dberr::TypeMismatch);
            const QByteArray text = value.toString().toUtf8();
            // The length is passed, so a zero character inside the text does not end it early.
            rc = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        return translateError(sqlite3_db_handle(statement), rc, {}, QString());
    return std::nullopt;
}

bool onlyBlankOrComments(const char *text)
{
    // The engine leaves trailing blanks, semicolons and comments unparsed; anything else is a second
    // statement, which this layer does not run.
    const char *p = text;
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = std::strstr(p + 2, "*/");
            // A block comment left open runs to the end of the text, as it does for the engine.
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<DbError> prepare(
    Connection &connection, const QString &sql, const QVariantList &parameters, Statement &statement)
{
    if (!connection.handle)
        return makeDbError(dberr::ObjectClosed);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    // The length includes the terminating zero, which spares the engine a copy of the text.
    const int rc = sqlite3_prepare_v2(connection.handle, text.constData(), int(text.size()) + 1, &raw, &tail);
    Statement prepared(raw);
    if (rc != SQLITE_OK)
        return translateError(connection.handle, sqlite3_extended_errcode(connection.handle),
            StatementInfo::of(sql), connection.name);
    if (tail && !onlyBlankOrComments(tail))
        return makeDbError(dberr::Generic, QStringLiteral("μόνο μία εντολή κάθε φορά"));
    // Blank or comment-only text compiles to no statement and so takes no parameters. Otherwise
    // this is the highest parameter number, so a lone ?3 asks for three values.
    const int expected = raw ? sqlite3_bind_parameter_count(raw) : 0;
    if (expected != parameters.size())
        return makeDbError(dberr::TooFewParameters, QString::number(expected));
    for (int i = 0; i < expected; ++i) {
        if (auto error = bind(raw, i + 1, parameters.at(i)))
            return error;
    }
    // Handed over only after every value is bound, so on failure the caller's statement stays as
    // it was.
    statement.reset(prepared.release());
    return std::nullopt;
}

// Rows are stepped over and dropped. A null statement, from blank text, counts as success.
std::optional<DbError> runToEnd(Connection &connection, const Statement &statement, const QString &sql)
{
    if (!statement)
        return std::nullopt;
    int rc;
    do {
        rc = sqlite3_step(statement.get());
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE)
        return translateError(connection.handle, sqlite3_extended_errcode(connection.handle),
            StatementInfo::of(sql), connection.name);
    return std::nullopt;
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(statement, column);
        // Values that fit become int, larger ones qlonglong: 2147483647 is an int, 2147483648 is
        // not.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return QVariant(int(value));
        return QVariant(qlonglong(value));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        // The text is fetched before its size, as the fetch may convert the value and the size
        // must be that of the UTF-8 form. The bytes are copied because the engine's pointer lasts
        // only until the next step.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant();
    }
}

std::optional<QByteArray> serialize(Connection &connection, DbError *error)
{
    if (!connection.handle) {
        if (error)
            *error = makeDbError(dberr::ObjectClosed);
        return std::nullopt;
    }
    sqlite3_int64 size = 0;
    // With no flags the engine allocates the image itself, so it must go back through sqlite3_free
    // once copied. Only the main database is included, not temporary or attached ones.
    unsigned char *image = sqlite3_serialize(connection.handle, "main", &size, 0);
    if (!image) {
        if (error)
            *error = translateError(
                connection.handle, sqlite3_extended_errcode(connection.handle), {}, connection.name);
        return std::nullopt;
    }
    QByteArray bytes(reinterpret_cast<const char *>(image), qsizetype(size));
    sqlite3_free(image);
    return bytes;
}

} // namespace platform::detail
