#include "authoring/glossary/euretirio.h"

#include "authoring/sources/source_files.h"
#include "content_db/content_folder.h"
#include "content_db/placed_files.h"
#include "platform/database/greek_text.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

using platform::DbError;

const QString Euretirio::kErrorSource = QStringLiteral("Ευρετήριο");
const QString Euretirio::kDatabaseMissingText = QStringLiteral("Η βάση δεν υπάρχει");

namespace {

// Errors of the class itself, numbered after the missing database.
constexpr int kEditWhileAdding = Euretirio::kDatabaseMissing + 1;

const QString kField[] = { QStringLiteral("Picture"), QStringLiteral("Video"), QStringLiteral("Sound") };
const QString kLetter[] = { QStringLiteral("P"), QStringLiteral("V"), QStringLiteral("S") };
// As ContentFolder names them (spelt here: statics of another file may not be made yet).
const QString kFolder[] = { QStringLiteral("Photos"), QStringLiteral("Videos"), QStringLiteral("Sounds") };

constexpr Euretirio::Medium kMedia[]
    = { Euretirio::Medium::Picture, Euretirio::Medium::Video, Euretirio::Medium::Sound };

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A zero-length text is stored as Null.
QVariant storedText(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

int copyErrorNumber(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return platform::errnum::FileNotFound;
    case EACCES:
    case EPERM:
        return platform::errnum::PermissionDenied;
    default:
        return platform::errnum::PathFileAccess;
    }
}

// A file that could not be placed, as the record class reports it.
DbError placingError(
    const QString &chosen, const QString &target, const contentfiles::PlacedFiles::Failure &failure)
{
    if (failure.settingAside)
        return DbError { copyErrorNumber(failure.result.errorNumber),
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να αντικατασταθεί: %2")
                .arg(platform::fileName(target), platform::reasonAfterColon(failure.result.reason)) };
    return DbError { copyErrorNumber(failure.result.errorNumber),
        QStringLiteral("Το αρχείο «%1» δεν μπορεί να αντιγραφεί: %2")
            .arg(chosen, platform::reasonAfterColon(failure.result.reason)) };
}

} // namespace

Euretirio::Euretirio() = default;

Euretirio::~Euretirio()
{
    // The record set first, then the connection.
    m_records.reset();
    m_database.reset();
}

QString Euretirio::storedName(Medium medium, qint32 id, const QString &chosenPath)
{
    return sourcefiles::numberedName(kLetter[index(medium)], id, chosenPath);
}

QString Euretirio::mediaFolder(Medium medium) const
{
    return platform::resolvePath(platform::joinPath(m_databaseFolder, kFolder[index(medium)]));
}

std::optional<DbError> Euretirio::setDatabasePath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return DbError { kDatabaseMissing, kDatabaseMissingText };
    DbError error;
    std::unique_ptr<platform::Database> database
        = platform::Database::open(path, platform::OpenMode::Shared, &error);
    if (!database)
        return error;
    m_records.reset();
    m_database = std::move(database);
    m_databasePath = path;
    m_databaseFolder = platform::parentFolder(QFileInfo(path).absoluteFilePath());
    m_userDatabase = ContentFolder::isUserDatabaseFolder(m_databaseFolder);
    return std::nullopt;
}

std::optional<platform::Recordset> Euretirio::EuretirioTypes(DbError *error)
{
    if (!m_database) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    return m_database->openRecordset(
        QStringLiteral("SELECT EuretirioTypeID, EuretirioType FROM EuretirioTypes ORDER BY EuretirioType "
                       "COLLATE %1")
            .arg(QLatin1String(platform::kGreekCollation)),
        {}, platform::RecordsetType::Dynaset, error);
}

std::optional<DbError> Euretirio::OpenRecordset()
{
    if (!m_database)
        return platform::makeDbError(platform::dberr::ObjectClosed);
    DbError error;
    std::optional<platform::Recordset> records = m_database->openRecordset(
        QStringLiteral("SELECT * FROM Euretirio ORDER BY Oros COLLATE %1, EuretirioID")
            .arg(QLatin1String(platform::kGreekCollation)),
        {}, platform::RecordsetType::Dynaset, &error);
    if (!records)
        return error;
    m_records = std::move(records);
    m_savedPosition = -1;
    UpdateFlags();
    if (m_isEmpty)
        ClearBuffer();
    else
        LoadBuffer();
    return std::nullopt;
}

bool Euretirio::hasRows() const
{
    return m_records && m_records->isOpen() && m_records->recordCount() > 0;
}

void Euretirio::ClearBuffer()
{
    m_id = 0;
    m_typeId = 0;
    m_term.clear();
    m_explanation.clear();
    for (Medium medium : kMedia) {
        m_media[index(medium)].clear();
        m_loadedMedia[index(medium)].clear();
    }
}

void Euretirio::LoadBuffer()
{
    if (!hasRows() || m_records->bof() || m_records->eof()) {
        ClearBuffer();
        return;
    }
    const platform::Recordset &row = *m_records;
    m_id = row.value(QStringLiteral("EuretirioID")).toInt();
    const QVariant type = row.value(QStringLiteral("EuretirioTypeID"));
    m_typeId = type.isNull() ? 0 : type.toInt();
    m_term = textOf(row.value(QStringLiteral("Oros")));
    m_explanation = textOf(row.value(QStringLiteral("Epexigisi")));
    for (Medium medium : kMedia) {
        const QVariant stored = row.value(kField[index(medium)]);
        // A name that is not a bare file name counts as no file.
        m_media[index(medium)] = stored.isNull()
            ? QString()
            : ContentFolder::mediaPath(m_databaseFolder, kFolder[index(medium)], stored.toString());
        m_loadedMedia[index(medium)] = m_media[index(medium)];
    }
}

void Euretirio::UpdateFlags()
{
    m_isEmpty = !hasRows();
    if (m_isEmpty) {
        m_isFirst = true;
        m_isLast = true;
        return;
    }
    platform::Recordset &records = *m_records;
    if (records.eof())
        records.moveLast();
    else if (records.bof())
        records.moveFirst();
    const int here = records.bookmark();
    records.movePrevious();
    m_isFirst = records.bof();
    records.setBookmark(here);
    records.moveNext();
    m_isLast = records.eof();
    records.setBookmark(here);
}

void Euretirio::step(bool blocked, std::optional<DbError> (platform::Recordset::*move)())
{
    if (m_isEmpty || blocked)
        return;
    ((*m_records).*move)();
    UpdateFlags();
    LoadBuffer();
}

void Euretirio::MoveFirst()
{
    step(m_isFirst, &platform::Recordset::moveFirst);
}

void Euretirio::MovePrevious()
{
    step(m_isFirst, &platform::Recordset::movePrevious);
}

void Euretirio::MoveNext()
{
    step(m_isLast, &platform::Recordset::moveNext);
}

void Euretirio::MoveLast()
{
    step(m_isLast, &platform::Recordset::moveLast);
}

void Euretirio::MoveToPK(qint32 id)
{
    if (m_isEmpty)
        return;
    platform::Recordset &records = *m_records;
    const int kept = records.bookmark();
    for (auto moved = records.moveFirst(); !moved && !records.eof(); moved = records.moveNext()) {
        if (records.value(QStringLiteral("EuretirioID")).toInt() == id) {
            UpdateFlags();
            LoadBuffer();
            return;
        }
    }
    records.setBookmark(kept);
}

void Euretirio::AddNew()
{
    m_savedPosition = m_isEmpty ? -1 : m_records->bookmark();
    ClearBuffer();
    m_isNew = true;
    m_isDirty = false;
}

std::optional<DbError> Euretirio::Edit()
{
    if (m_isNew)
        return DbError { kEditWhileAdding,
            QStringLiteral("Ο νέος όρος πρέπει πρώτα να αποθηκευτεί ή να ακυρωθεί.") };
    if (m_isEmpty)
        return platform::makeDbError(platform::dberr::NoCurrentRecord);
    m_isDirty = true;
    return std::nullopt;
}

void Euretirio::CancelUpdate()
{
    if (m_isEmpty) {
        ClearBuffer();
    } else if (m_isNew) {
        if (m_savedPosition >= 0)
            m_records->setBookmark(m_savedPosition);
        UpdateFlags();
        LoadBuffer();
    } else if (m_isDirty) {
        LoadBuffer();
    }
    m_isNew = false;
    m_isDirty = false;
}

std::optional<DbError> Euretirio::Update()
{
    if (!m_isNew && !m_isDirty)
        return std::nullopt;
    if (!m_records || !m_records->isOpen())
        return platform::makeDbError(platform::dberr::ObjectClosed);
    platform::Recordset &records = *m_records;
    const bool adding = m_isNew;

    // The key is known as soon as the row is started, so the files are named and placed before the
    // row is written.
    if (auto error = adding ? records.addNew() : records.edit())
        return error;
    const qint32 key = records.value(QStringLiteral("EuretirioID")).toInt();

    contentfiles::PlacedFiles placed(*m_database, m_databaseFolder);
    // A file that could not be put back is said after what failed.
    const auto fail = [&records, &placed](DbError error,
                          std::optional<contentfiles::PlacedFiles::NotPutBack> notPutBack = std::nullopt) {
        if (auto later = placed.putBack(); !notPutBack)
            notPutBack = later;
        records.cancelUpdate();
        if (notPutBack)
            error.description += QStringLiteral("\r\n") + contentfiles::notPutBackText(*notPutBack);
        return std::optional<DbError>(error);
    };

    if (m_typeId != 0)
        records.setValue(QStringLiteral("EuretirioTypeID"), m_typeId);
    records.setValue(QStringLiteral("Oros"), storedText(m_term));
    records.setValue(QStringLiteral("Epexigisi"), storedText(m_explanation));

    // Files the row named before and names no more: cleared media, and media replaced by a file of
    // another name.
    struct Dropped
    {
        Medium medium;
        QString path;
        QString replacement; // empty for a cleared medium
    };
    std::vector<Dropped> dropped;
    for (Medium medium : kMedia) {
        const QString &chosen = m_media[index(medium)];
        const QString &loaded = m_loadedMedia[index(medium)];
        const QString &field = kField[index(medium)];
        if (!adding && chosen == loaded)
            continue; // unchanged: the row keeps what it holds
        if (chosen.isEmpty()) {
            records.setValue(field, QVariant());
            if (!loaded.isEmpty())
                dropped.push_back({ medium, loaded, QString() });
            continue;
        }
        const QString name = storedName(medium, key, chosen);
        const QString target = platform::joinPath(mediaFolder(medium), name);
        if (auto failure = placed.place(chosen, target))
            return fail(placingError(chosen, target, *failure), failure->notPutBack);
        records.setValue(field, name);
        if (!loaded.isEmpty())
            dropped.push_back({ medium, loaded, target });
    }
    // The files the row named before go once it no longer names them: a replaced one only when it
    // is not the file now in place (the same name, or another spelling of it), and only when no
    // other row names it.
    if (m_userDatabase) {
        for (const Dropped &file : dropped) {
            if (!QFileInfo(file.path).isFile())
                continue;
            if (!file.replacement.isEmpty()
                && (platform::isSameFile(file.path, file.replacement)
                    || namedElsewhere(file.medium, platform::fileName(file.path), key)))
                continue;
            placed.drop(file.path);
        }
    }

    // The row and what the save keeps aside are stored together, so that after a kill the database
    // says which files its rows were stored with.
    const int bookmark = adding ? -1 : records.bookmark();
    {
        platform::Transaction transaction(*m_database);
        if (transaction.error())
            return fail(*transaction.error());
        if (auto error = placed.record())
            return fail(*error);
        if (auto error = records.update())
            return fail(*error);
        if (auto error = transaction.commit()) {
            // The record set holds the row as written: back to what the table holds.
            records.refreshRow(adding ? records.lastModified() : bookmark);
            return fail(*error);
        }
    }
    placed.keep();

    if (adding) {
        records.setBookmark(records.lastModified());
        m_savedPosition = -1;
    }
    m_isNew = false;
    m_isDirty = false;
    UpdateFlags();
    LoadBuffer();
    return std::nullopt;
}

bool Euretirio::namedElsewhere(Medium medium, const QString &name, qint32 id) const
{
    if (!m_database)
        return true;
    // Names are compared as the file system is searched for them, without regard to letter case.
    const QLatin1String collation(platform::kGreekCollation);
    QString sql = QStringLiteral(
        "SELECT (SELECT count(*) FROM Euretirio WHERE %1 = ? COLLATE %2 AND EuretirioID <> ?)")
                      .arg(kField[index(medium)], collation);
    QVariantList parameters { name, id };
    // Comments keep their pictures in the glossary's picture folder.
    if (medium == Medium::Picture) {
        sql += QStringLiteral(" + (SELECT count(*) FROM Comments WHERE Picture = ? COLLATE %1)")
                   .arg(collation);
        parameters << name;
    }
    qint64 users = -1;
    if (m_database->forEachRow(
            sql, parameters, [&users](const platform::QueryRow &row) { users = row.integer(0); }))
        return true; // when it cannot be told, the file stays
    return users != 0;
}

std::optional<DbError> Euretirio::Delete()
{
    if (m_isEmpty || !m_records)
        return platform::makeDbError(platform::dberr::NoCurrentRecord);
    const std::array<QString, 3> files = m_loadedMedia;
    platform::Recordset &records = *m_records;
    // The row first: when it cannot be deleted its files stay too.
    if (auto error = records.remove())
        return error;
    if (m_userDatabase) {
        for (const QString &path : files) {
            if (!path.isEmpty() && QFileInfo(path).isFile())
                QFile::remove(path);
        }
    }
    records.moveNext();
    UpdateFlags();
    if (m_isEmpty)
        ClearBuffer();
    else
        LoadBuffer();
    return std::nullopt;
}
