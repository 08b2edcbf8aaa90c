/*
 * Reads a zip package into an in-memory list of named parts, lets parts be looked up or replaced,
 * and packs the list into a zip again. Loading from a path checks the file and hands its bytes to
 * the loading from memory, which tests the signature and the announced entry count before libzip
 * opens the archive, then unpacks the entries under the limits. The first failure ends the load
 * with no package at all. Saving builds the whole archive in memory first, so that a failed build
 * never reaches the atomic write.
 */
#include "platform/docx/docx_package.h"

#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <unordered_set>

namespace platform {

using docx_detail::displayName;
using docx_detail::fail;

namespace {

// Loading does not demand this part; toBytes uses the name to put the part first in the archive.
constexpr char kContentTypes[] = "[Content_Types].xml";

// Discarding frees the archive and its source without writing anything, which suits an archive
// opened only for reading.
struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
// Freeing drops one reference; the source itself lives on while an archive still holds another.
struct ZipSourceFreer
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

// Starts at the highest byte and shifts down to the lowest: for the bytes 02 01 and width 2 the
// value is first 0x01, then 0x0102, which is 258. The caller must make sure that at + width lies
// within the bytes.
quint64 readLittleEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// The entry count that the end-of-central-directory record announces, read before libzip builds its
// table of entries, so that a forged count is refused without allocating for it. Returns -1 when the
// record is not found (libzip then reports what is wrong).
qint64 announcedEntryCount(const QByteArray &bytes)
{
    constexpr qsizetype kRecordSize = 22;
    if (bytes.size() < kRecordSize)
        return -1;
    // The record is 22 bytes long and may be followed by a comment of up to 0xFFFF bytes, so it
    // can start no earlier than this. The search runs backwards from the last possible place: in a
    // file of 100 bytes it goes from 78 down to 0.
    const qsizetype lowest = std::max<qsizetype>(0, bytes.size() - kRecordSize - 0xFFFF);
    for (qsizetype at = bytes.size() - kRecordSize; at >= lowest; --at) {
        if (std::memcmp(bytes.constData() + at, "PK\x05\x06", 4) != 0)
            continue;
        const quint64 count = readLittleEndian(bytes, at + 10, 2);
        // 0xFFFF is the mark that the real count did not fit in two bytes and stands in the zip64
        // record; a smaller value is the count itself.
        if (count != 0xFFFF)
            return static_cast<qint64>(count);
        // Zip64: the locator just before the record points at the zip64 record holding the count.
        const qsizetype locator = at - 20;
        if (locator < 0 || std::memcmp(bytes.constData() + locator, "PK\x06\x07", 4) != 0)
            return -1;
        const quint64 record = readLittleEndian(bytes, locator + 8, 8);
        constexpr qsizetype kZip64RecordSize = 56;
        // The test for the minimum size comes first, since the subtraction would otherwise go
        // negative and turn into a huge unsigned bound. The offset comes from the file, so it is
        // compared unsigned, before it is used as a position.
        if (bytes.size() < kZip64RecordSize || record > static_cast<quint64>(bytes.size() - kZip64RecordSize)
            || std::memcmp(bytes.constData() + record, "PK\x06\x06", 4) != 0)
            return -1;
        const quint64 count64 = readLittleEndian(bytes, static_cast<qsizetype>(record) + 32, 8);
        // A count beyond the signed range is capped, because a plain cast would make it negative
        // and let it pass the caller's comparison with maxEntries.
        return count64 > static_cast<quint64>(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max()
            : static_cast<qint64>(count64);
    }
    return -1;
}

// What went wrong, in the user's words where the cause is a common one.
QString zipErrorText(zip_error_t *zipError)
{
    switch (zip_error_code_zip(zipError)) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return QStringLiteral("το αρχείο είναι κομμένο ή ασυνεπές");
    case ZIP_ER_CRC:
        return QStringLiteral("λάθος στο άθροισμα ελέγχου ενός μέρους");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("χαλασμένα συμπιεσμένα δεδομένα");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("άγνωστη μέθοδος συμπίεσης");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("κρυπτογραφημένο μέρος");
    case ZIP_ER_EXISTS:
        return QStringLiteral("ένα μέρος υπάρχει δύο φορές");
    case ZIP_ER_MEMORY:
        return QStringLiteral("δεν υπάρχει αρκετή μνήμη");
    default:
        return greekSystemReason(QString::fromUtf8(zip_error_strerror(zipError)));
    }
}

// Both values go into one arg call, which replaces the markers in a single pass. With chained
// calls a file name containing "%2" would itself be filled in.
QString damagedMessage(const QString &name, const QString &detail)
{
    return QStringLiteral("Το έγγραφο «%1» είναι κατεστραμμένο και δεν μπορεί να διαβαστεί (%2).")
        .arg(displayName(name), detail);
}

QString tooLargeEntryMessage(const QString &name, const QString &entry, qint64 limit)
{
    return QStringLiteral("Το έγγραφο «%1» δεν μπορεί να ανοίξει: το μέρος του «%2» ξεπερνά σε μέγεθος "
                          "το όριο των %3 byte.")
        .arg(displayName(name), entry, QString::number(limit));
}

} // namespace

std::optional<DocxPackage> DocxPackage::load(const QString &path, DocxError *error, const DocxLimits &limits)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(error, DocxErrorCode::FileNotFound,
            QStringLiteral("Το αρχείο «%1» δεν βρέθηκε.").arg(displayName(path)));
        return std::nullopt;
    }
    // Refuses by the size on disk, before any of the content is read into memory.
    if (info.size() > limits.maxFileSize) {
        fail(error, DocxErrorCode::TooLarge,
            QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για έγγραφο (%2 byte, όριο %3 byte).")
                .arg(displayName(path), QString::number(info.size()), QString::number(limits.maxFileSize)));
        return std::nullopt;
    }
    // Stands before the QFile is opened, so a file that is in use as a database is refused without
    // being opened here.
    if (isOpenDatabaseFile(path)) {
        fail(error, DocxErrorCode::ReadFailed,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(displayName(path), reasonAfterColon(openDatabaseFileReason())));
        return std::nullopt;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        fail(error, DocxErrorCode::ReadFailed,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(displayName(path), reasonAfterColon(greekSystemReason(file.errorString()))));
        return std::nullopt;
    }
    // Read one byte past the bound, so that a file that grew after the size check is still caught.
    const QByteArray bytes = file.read(limits.maxFileSize + 1);
    // With a limit of 10 bytes, a file that has grown to 12 gives 11 bytes here and is refused,
    // while one of exactly 10 passes.
    if (bytes.size() > limits.maxFileSize) {
        fail(error, DocxErrorCode::TooLarge,
            QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για έγγραφο (όριο %2 byte).")
                .arg(displayName(path), QString::number(limits.maxFileSize)));
        return std::nullopt;
    }
    // A failed read may return few or no bytes. Without this check they would go on to fromBytes
    // and be reported as a file of the wrong kind instead of a read error.
    if (file.error() != QFileDevice::NoError) {
        fail(error, DocxErrorCode::ReadFailed,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(displayName(path), reasonAfterColon(greekSystemReason(file.errorString()))));
        return std::nullopt;
    }
    return fromBytes(bytes, path, error, limits);
}

std::optional<DocxPackage> DocxPackage::fromBytes(
    const QByteArray &bytes, const QString &name, DocxError *error, const DocxLimits &limits)
{
    const QString notWord
        = QStringLiteral("Το αρχείο «%1» δεν είναι έγγραφο Word (.docx).").arg(displayName(name));
    // Repeated from load because bytes may also come straight from memory, without passing through
    // a file.
    if (bytes.size() > limits.maxFileSize) {
        fail(error, DocxErrorCode::TooLarge,
            QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για έγγραφο (όριο %2 byte).")
                .arg(displayName(name), QString::number(limits.maxFileSize)));
        return std::nullopt;
    }
    // The compound-file signature of the word processor's older binary format (.doc).
    static const QByteArray kBinaryDocument = QByteArray::fromHex("d0cf11e0a1b11ae1");
    if (bytes.startsWith(kBinaryDocument)) {
        fail(error, DocxErrorCode::NotWordDocument,
            QStringLiteral(
                "Το αρχείο «%1» είναι έγγραφο Word παλιάς μορφής (.doc), που δεν διαβάζεται εδώ. "
                "Αποθήκευσέ το από τον επεξεργαστή κειμένου ως έγγραφο Word (.docx) και άνοιξέ το ξανά.")
                .arg(displayName(name)));
        return std::nullopt;
    }
    // Two letters are enough at this point, since a zip can begin with different records; the full
    // four-byte signature is looked at below, when libzip refuses the file.
    if (!bytes.startsWith("PK")) {
        fail(error, DocxErrorCode::NotWordDocument, notWord);
        return std::nullopt;
    }
    const QString tooMany
        = QStringLiteral("Το έγγραφο «%1» δεν μπορεί να ανοίξει: έχει περισσότερα από %2 μέρη.")
              .arg(displayName(name), QString::number(limits.maxEntries));
    // An unknown count is -1 and passes here; the count that libzip finds is tested again after
    // opening.
    if (announcedEntryCount(bytes) > limits.maxEntries) {
        fail(error, DocxErrorCode::TooManyEntries, tooMany);
        return std::nullopt;
    }

    zip_error_t zipError;
    zip_error_init(&zipError);
    // The zero before the error argument tells libzip not to take over the buffer. It reads
    // straight from the caller's bytes, which must stay unchanged until the archive is gone at the
    // end of this function.
    zip_source_t *source
        = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &zipError);
    if (!source) {
        fail(error, DocxErrorCode::Damaged, damagedMessage(name, zipErrorText(&zipError)));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    // ZIP_CHECKCONS makes libzip compare the directory with the entries' own headers and refuse an
    // archive in which they disagree.
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it and frees it when discarded.
        zip_source_free(source);
        const int code = zip_error_code_zip(&zipError);
        // A file that starts as a zip but has no readable directory was cut short or damaged.
        if (code == ZIP_ER_NOZIP && !bytes.startsWith(QByteArray("PK\x03\x04", 4)))
            fail(error, DocxErrorCode::NotWordDocument, notWord);
        else
            fail(error, DocxErrorCode::Damaged, damagedMessage(name, zipErrorText(&zipError)));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) {
        fail(error, DocxErrorCode::Damaged, damagedMessage(name, zipErrorText(zip_get_error(archive.get()))));
        return std::nullopt;
    }
    if (count > limits.maxEntries) {
        fail(error, DocxErrorCode::TooManyEntries, tooMany);
        return std::nullopt;
    }

    // Filled locally and returned only after the last entry has been read, so callers never see a
    // partly loaded package.
    DocxPackage package;
    std::unordered_set<std::string> seen;
    qint64 total = 0;
    std::vector<char> chunk(64 * 1024);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS, &stat) != 0
            || !(stat.valid & ZIP_STAT_NAME)) {
            fail(error, DocxErrorCode::Damaged,
                damagedMessage(name, zipErrorText(zip_get_error(archive.get()))));
            return std::nullopt;
        }
        const std::string entryName = stat.name;
        // Folder entries count towards maxEntries but are not stored, so a package written again
        // no longer has them.
        if (!entryName.empty() && entryName.back() == '/')
            continue; // a folder entry carries no part
        const QString partName = QString::fromUtf8(entryName);
        // Names are compared byte for byte: "a.xml" twice is refused, while "a.xml" and "A.xml"
        // are both kept, and indexOf then tells them apart by its exact pass.
        if (!seen.insert(entryName).second) {
            fail(error, DocxErrorCode::Damaged,
                damagedMessage(name, QStringLiteral("το μέρος «%1» υπάρχει δύο φορές").arg(partName)));
            return std::nullopt;
        }
        // A declared size over the limit is refused before anything is unpacked. An entry of
        // unknown size goes on to the counting below.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(limits.maxEntrySize)) {
            fail(error, DocxErrorCode::TooLarge, tooLargeEntryMessage(name, partName, limits.maxEntrySize));
            return std::nullopt;
        }
        std::unique_ptr<zip_file_t, ZipFileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file) {
            fail(error, DocxErrorCode::Damaged,
                damagedMessage(name, zipErrorText(zip_get_error(archive.get()))));
            return std::nullopt;
        }
        // The declared size may lie: count what really comes out and stop at the bound.
        QByteArray content;
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
            // Reading goes on until libzip reports the end, because a wrong checksum shows up as
            // an error only once the whole entry has been read.
            if (got < 0) {
                fail(error, DocxErrorCode::Damaged,
                    damagedMessage(name, zipErrorText(zip_file_get_error(file.get()))));
                return std::nullopt;
            }
            if (got == 0)
                break;
            // Tested before appending, so the content never grows past the limit. With a limit of
            // 100000 bytes and full chunks of 65536, the second chunk would make 131072 and is
            // refused while 65536 bytes are held.
            if (content.size() + got > limits.maxEntrySize) {
                fail(error, DocxErrorCode::TooLarge,
                    tooLargeEntryMessage(name, partName, limits.maxEntrySize));
                return std::nullopt;
            }
            // Runs on across all entries. With the default limits four entries of 64 MiB reach
            // exactly 256 MiB and pass; one more byte in a fifth is refused.
            total += got;
            if (total > limits.maxTotalSize) {
                fail(error, DocxErrorCode::TooLarge,
                    QStringLiteral(
                        "Το έγγραφο «%1» δεν μπορεί να ανοίξει: τα μέρη του ξεπερνούν μαζί το όριο "
                        "των %2 byte.")
                        .arg(displayName(name), QString::number(limits.maxTotalSize)));
                return std::nullopt;
            }
            content.append(chunk.data(), static_cast<qsizetype>(got));
        }
        if ((stat.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(content.size()) != stat.size) {
            fail(error, DocxErrorCode::Damaged,
                damagedMessage(
                    name, QStringLiteral("το μέρος «%1» δεν έχει το μέγεθος που δηλώνει").arg(partName)));
            return std::nullopt;
        }
        package.m_parts.emplace_back(partName, std::move(content));
    }
    return package;
}

// An exact match anywhere in the list wins over one that differs in letter case, hence two passes
// instead of one. Among several inexact matches the first stored is taken.
int DocxPackage::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].first == name)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool DocxPackage::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

// A missing part and an empty one both give empty bytes; contains tells them apart.
QByteArray DocxPackage::part(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 ? m_parts[index].second : QByteArray();
}

QStringList DocxPackage::partNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_parts.size()));
    for (const auto &entry : m_parts)
        names.append(entry.first);
    return names;
}

// Replacing keeps the stored name and position, even if the given name differs in letter case; a
// new part goes to the end of the list.
void DocxPackage::setPart(const QString &name, const QByteArray &content)
{
    const int index = indexOf(name);
    if (index >= 0)
        m_parts[index].second = content;
    else
        m_parts.emplace_back(name, content);
}

std::optional<QByteArray> DocxPackage::toBytes(DocxError *error) const
{
    const auto failed = [error](const QString &detail) {
        fail(error, DocxErrorCode::WriteFailed,
            QStringLiteral("Δεν ήταν δυνατό να δημιουργηθεί το έγγραφο (%1).").arg(detail));
        return std::nullopt;
    };
    zip_error_t zipError;
    zip_error_init(&zipError);
    // An empty buffer source that libzip will write the archive into, so that no temporary file is
    // needed here.
    std::unique_ptr<zip_source_t, ZipSourceFreer> target(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!target) {
        const QString detail = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return failed(detail);
    }
    zip_t *archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &zipError);
    if (!archive) {
        const QString detail = zipErrorText(&zipError);
        zip_error_fini(&zipError);
        return failed(detail);
    }
    zip_error_fini(&zipError);
    // The archive now owns one reference; keep ours to read the result after closing.
    zip_source_keep(target.get());

    // A fixed time stamp makes the same content give the same file.
    std::tm stamp {};
    stamp.tm_year = 100;
    stamp.tm_mon = 0;
    stamp.tm_mday = 1;
    const time_t fixedTime = std::mktime(&stamp);

    // Pointers avoid copying the contents and stay valid because this method does not change
    // m_parts. The other parts keep their order: a.xml, [Content_Types].xml, b.xml are written as
    // [Content_Types].xml, a.xml, b.xml.
    std::vector<const std::pair<QString, QByteArray> *> ordered;
    for (const auto &entry : m_parts) {
        if (entry.first == QLatin1String(kContentTypes))
            ordered.insert(ordered.begin(), &entry);
        else
            ordered.push_back(&entry);
    }
    for (const auto *entry : ordered) {
        const QByteArray encodedName = entry->first.toUtf8();
        // The source only refers to the part's bytes, which libzip reads during zip_close, so the
        // parts must not change before then.
        zip_source_t *data = zip_source_buffer(
            archive, entry->second.constData(), static_cast<zip_uint64_t>(entry->second.size()), 0);
        if (!data) {
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return failed(detail);
        }
        const zip_int64_t index = zip_file_add(archive, encodedName.constData(), data, ZIP_FL_ENC_UTF_8);
        // The archive takes over the data source only when the entry is added, so on failure it
        // has to be freed here. The error text is copied before the discard, which destroys it.
        if (index < 0) {
            zip_source_free(data);
            const QString detail = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return failed(detail);
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), fixedTime, 0);
    }
    // The entries are compressed and written only now, so most write errors surface here. A failed
    // close leaves the archive allocated, and it must still be discarded.
    if (zip_close(archive) != 0) {
        const QString detail = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return failed(detail);
    }

    zip_source_t *source = target.get();
    if (zip_source_open(source) != 0)
        return failed(QString::fromUtf8(zip_error_strerror(zip_source_error(source))));
    QByteArray bytes;
    // Seeking to the end and asking for the position gives the size, then reading starts over from
    // the beginning. A failed step or a short read leaves the bytes empty, which the single check
    // after closing turns into an error.
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(source);
        if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<qsizetype>(size));
            if (zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) != size)
                bytes.clear();
        }
    }
    zip_source_close(source);
    if (bytes.isEmpty())
        return failed(QStringLiteral("ανάγνωση του αρχείου zip"));
    return bytes;
}

bool DocxPackage::save(const QString &path, DocxError *error) const
{
    // The build error is collected apart, so that its text can be set into a message that also
    // names the target file.
    DocxError buildError;
    const std::optional<QByteArray> bytes = toBytes(&buildError);
    if (!bytes) {
        return fail(error, DocxErrorCode::WriteFailed,
            QStringLiteral("Δεν ήταν δυνατό να αποθηκευτεί το έγγραφο «%1». %2")
                .arg(displayName(path), buildError.message));
    }
    return saveFileAtomically(path, *bytes, error);
}

// On success *error is left as it was, so callers should go by the return value.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, DocxError *error)
{
    const SaveResult saved = saveAtomically(path, bytes);
    if (!saved.ok())
        return fail(error, DocxErrorCode::WriteFailed,
            QStringLiteral("Δεν ήταν δυνατό να αποθηκευτεί το έγγραφο «%1»: %2")
                .arg(displayName(path), reasonAfterColon(saved.reason)));
    return true;
}

} // namespace platform
