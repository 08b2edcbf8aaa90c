/*
 * Turns a database image into a password-sealed byte string and back, in memory or from files.
 * Sealing reads the database, writes the header fields, encrypts the image chunk by chunk and ends
 * with a checksum over all of it. Opening runs the checks from cheap to costly: magic, size,
 * checksum, header fields and total length, and only then the key derivation and the chunks. Both
 * directions share the layout constants and byte helpers below, so a change to the layout must
 * reach both. Keys, stream states and plain images that are not handed to the caller are wiped.
 */
#include "platform/database/sealed_database.h"

#include "platform/database/database.h"
#include "platform/database/detail/file_lock.h"
#include "platform/database/detail/sqlite_support.h"
#include "platform/files/atomic_save.h"
#include "platform/files/bounded_read.h"

#include <QDir>
#include <QFileInfo>

#include <sodium.h>

#include <array>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

const QByteArray kMagic("OrmelinaSealedDB", 16);
constexpr quint32 kFormatVersion = 1;
// Only sealing uses this size. Opening takes the chunk size from the file, so files sealed with
// another size up to kMaxChunkSize still open after a change here.
constexpr quint32 kChunkSize = 64 * 1024;
constexpr quint32 kMaxChunkSize = 16 * 1024 * 1024;
constexpr int kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr int kKeyBytes = crypto_secretstream_xchacha20poly1305_KEYBYTES;
constexpr int kStreamHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr int kChunkOverhead = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr int kChecksumBytes = 32;
// magic, version, algorithm, operations limit, memory limit, salt, chunk size, image size
constexpr int kFieldsBytes = 16 + 4 + 4 + 8 + 8 + kSaltBytes + 4 + 8;
// With the 16-byte salt the fields take 68 bytes, and the 24-byte stream header brings the whole
// header to 92.
constexpr int kHeaderBytes = kFieldsBytes + kStreamHeaderBytes;
// The key derivation's cost as sealing sets it. A file may ask for fewer operations or less memory,
// never more memory than this: a crafted header could otherwise make opening take any amount.
constexpr quint64 kSealOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// Opening uses this as its upper bound too, so lowering it would make files already sealed with
// the higher limit be refused as unsupported.
constexpr quint64 kSealMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

static_assert(kSaltBytes == 16, "the layout keeps a 16-byte salt");

// Appends the lowest byte first whatever the machine's byte order: 65536 is stored as 00 00 01 00.
void putU32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void putU64(QByteArray &out, quint64 value)
{
    for (int i = 0; i < 8; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Reads back what putU32 and putU64 wrote, starting from the highest byte. The cast to quint8
// keeps a byte above 127 from being sign-extended into the bits above it. The range is not checked
// here, so the caller must know that offset + bytes lies inside the array.
quint64 getLittleEndian(const QByteArray &in, int offset, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(in.at(offset + i));
    return value;
}

const unsigned char *bytesOf(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

// The writable overload goes through data(), which detaches a shared QByteArray. The pointer holds
// only until the array is next resized or detached.
unsigned char *bytesOf(QByteArray &array)
{
    return reinterpret_cast<unsigned char *>(array.data());
}

DbError notSealed(const QString &name)
{
    return DbError { dberr::UnrecognizedFormat,
        QStringLiteral("Το αρχείο '%1' δεν είναι σφραγισμένη βάση δεδομένων.").arg(name) };
}

// Carries the same error code as notSealed(), unsupported() and tooLarge(); only the message tells
// these four refusals apart.
DbError damaged(const QString &name)
{
    return DbError { dberr::UnrecognizedFormat,
        QStringLiteral("Η βάση δεδομένων '%1' είναι κατεστραμμένη ή ελλιπής.").arg(name) };
}

DbError unsupported(const QString &name)
{
    return DbError { dberr::UnrecognizedFormat,
        QStringLiteral("Η βάση δεδομένων '%1' είναι σφραγισμένη σε μορφή που δεν υποστηρίζεται.").arg(name) };
}

DbError tooLarge(const QString &name)
{
    return DbError { dberr::UnrecognizedFormat,
        QStringLiteral("Το αρχείο '%1' είναι πολύ μεγάλο για σφραγισμένη βάση δεδομένων (πάνω από %2 MB).")
            .arg(name)
            .arg(SealedDatabase::kMaxSealedFileBytes / (1024 * 1024)) };
}

std::optional<DbError> initialiseSodium()
{
    // sodium_init() returns 1 when the library is already initialised, so calling this before
    // every operation is fine and only a negative result is a failure.
    if (sodium_init() < 0)
        return makeDbError(dberr::Generic, QStringLiteral("libsodium"));
    return std::nullopt;
}

// The key is wiped when it goes.
struct Key
{
    std::array<unsigned char, kKeyBytes> bytes {};
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

// Deterministic for a given password, salt and limits, which is why all but the password are
// stored in the file. The callers report false as lack of memory, so limits read from a file must
// be range-checked before they get here.
bool deriveKey(
    Key &key, const QByteArray &password, const unsigned char *salt, quint64 opsLimit, quint64 memLimit)
{
    return crypto_pwhash(key.bytes.data(), key.bytes.size(), password.constData(),
               static_cast<unsigned long long>(password.size()), salt,
               static_cast<unsigned long long>(opsLimit), static_cast<size_t>(memLimit),
               crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

// Rounds up: 100000 bytes in chunks of 65536 make 2 chunks, the second of 34464 bytes. An empty
// image still counts as one chunk, so that there is always a chunk to carry the final tag and
// authenticate the header. The chunk size must not be zero.
quint64 chunkCount(quint64 imageSize, quint64 chunkSize)
{
    return imageSize == 0 ? 1 : (imageSize + chunkSize - 1) / chunkSize;
}

} // namespace

// Builds the sealed bytes in file order in one buffer. A fresh random salt gives a new key each
// time, so sealing the same image twice yields different bytes.
std::optional<QByteArray> SealedDatabase::sealImage(
    const QByteArray &image, const QByteArray &password, DbError *error)
{
    if (auto failure = initialiseSodium()) {
        if (error)
            *error = *failure;
        return std::nullopt;
    }
    const quint64 opsLimit = kSealOpsLimit;
    const quint64 memLimit = kSealMemLimit;
    std::array<unsigned char, kSaltBytes> salt {};
    randombytes_buf(salt.data(), salt.size());

    Key key;
    if (!deriveKey(key, password, salt.data(), opsLimit, memLimit)) {
        if (error)
            *error = makeDbError(dberr::Generic, QStringLiteral("out of memory"));
        return std::nullopt;
    }

    const quint64 imageSize = quint64(image.size());
    const quint64 chunks = chunkCount(imageSize, kChunkSize);
    QByteArray sealed;
    // The exact final size, so the appends need no reallocation: 100000 image bytes give 92 +
    // 100000 + 2 * 17 + 32 = 100158. unseal() tests the same sum against the file's length.
    sealed.reserve(qsizetype(kHeaderBytes + imageSize + chunks * kChunkOverhead + kChecksumBytes));
    sealed.append(kMagic);
    putU32(sealed, kFormatVersion);
    putU32(sealed, quint32(crypto_pwhash_ALG_ARGON2ID13));
    putU64(sealed, opsLimit);
    putU64(sealed, memLimit);
    sealed.append(reinterpret_cast<const char *>(salt.data()), kSaltBytes);
    putU32(sealed, kChunkSize);
    putU64(sealed, imageSize);

    crypto_secretstream_xchacha20poly1305_state state;
    std::array<unsigned char, kStreamHeaderBytes> streamHeader {};
    crypto_secretstream_xchacha20poly1305_init_push(&state, streamHeader.data(), key.bytes.data());
    // Copied before the stream header is appended: these 68 bytes are the additional data of the
    // first chunk, and unseal() must pass exactly the same ones.
    const QByteArray fields = sealed.left(kFieldsBytes);
    sealed.append(reinterpret_cast<const char *>(streamHeader.data()), kStreamHeaderBytes);

    // One buffer serves every chunk; the last may fill only part of it, so just the written bytes
    // are appended.
    QByteArray cipher(qsizetype(kChunkSize + kChunkOverhead), Qt::Uninitialized);
    for (quint64 i = 0; i < chunks; ++i) {
        const quint64 offset = i * kChunkSize;
        // For an empty image this is 0, and the single chunk holds nothing but its 17 bytes of
        // overhead.
        const quint64 length = std::min<quint64>(kChunkSize, imageSize - offset);
        const bool last = i + 1 == chunks;
        unsigned long long written = 0;
        crypto_secretstream_xchacha20poly1305_push(&state, bytesOf(cipher), &written, bytesOf(image) + offset,
            length, i == 0 ? bytesOf(fields) : nullptr,
            i == 0 ? static_cast<unsigned long long>(fields.size()) : 0,
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                 : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        sealed.append(cipher.constData(), qsizetype(written));
    }
    sodium_memzero(&state, sizeof state);

    std::array<unsigned char, kChecksumBytes> checksum {};
    // The checksum takes no key, so it can be tested without the password. It covers the header
    // and the encrypted chunks, and must be computed before it is itself appended.
    crypto_generichash(checksum.data(), checksum.size(), bytesOf(sealed),
        static_cast<unsigned long long>(sealed.size()), nullptr, 0);
    sealed.append(reinterpret_cast<const char *>(checksum.data()), kChecksumBytes);
    return sealed;
}

// Every failure leaves through fail(), which sets the error if the caller wants one. The order of
// the tests decides which message a bad file gets and keeps the reads within the bytes present.
std::optional<QByteArray> SealedDatabase::unseal(
    const QByteArray &sealed, const QByteArray &password, const QString &name, DbError *error)
{
    const auto fail = [&](DbError failure) -> std::optional<QByteArray> {
        if (error)
            *error = std::move(failure);
        return std::nullopt;
    };
    if (auto failure = initialiseSodium())
        return fail(*failure);

    // Compares only as much of the magic as the input holds. A file cut after its first 10
    // matching bytes passes here and is reported as damaged by the size test below, while an empty
    // one is reported as not sealed.
    if (!sealed.startsWith(kMagic.left(std::min<qsizetype>(sealed.size(), kMagic.size())))
        || sealed.isEmpty())
        return fail(notSealed(name));
    // The size of a sealed empty image, 92 + 17 + 32 = 141 bytes. From here on every header field
    // and the checksum are known to lie inside the input.
    const qsizetype smallest = kHeaderBytes + kChunkOverhead + kChecksumBytes;
    if (sealed.size() < smallest)
        return fail(damaged(name));
    if (sealed.size() > kMaxSealedFileBytes)
        return fail(tooLarge(name));

    // Damage first: a file that does not match its checksum was never tried against the password.
    std::array<unsigned char, kChecksumBytes> checksum {};
    const qsizetype body = sealed.size() - kChecksumBytes;
    crypto_generichash(
        checksum.data(), checksum.size(), bytesOf(sealed), static_cast<unsigned long long>(body), nullptr, 0);
    if (sodium_memcmp(checksum.data(), bytesOf(sealed) + body, kChecksumBytes) != 0)
        return fail(damaged(name));

    // The fields start at byte 16: version 16, algorithm 20, operations limit 24, memory limit 32,
    // salt 40, chunk size 56, image size 60. They end at 68, where the stream header begins.
    int offset = kMagic.size();
    const quint64 version = getLittleEndian(sealed, offset, 4);
    const quint64 algorithm = getLittleEndian(sealed, offset + 4, 4);
    const quint64 opsLimit = getLittleEndian(sealed, offset + 8, 8);
    const quint64 memLimit = getLittleEndian(sealed, offset + 16, 8);
    const unsigned char *salt = bytesOf(sealed) + offset + 24;
    const quint64 chunkSize = getLittleEndian(sealed, offset + 24 + kSaltBytes, 4);
    const quint64 imageSize = getLittleEndian(sealed, offset + 28 + kSaltBytes, 8);
    const unsigned char *streamHeader = bytesOf(sealed) + kFieldsBytes;

    if (version != kFormatVersion || algorithm != quint64(crypto_pwhash_ALG_ARGON2ID13))
        return fail(unsupported(name));
    // Limits beyond these would let a crafted file make the key derivation take any time or memory.
    if (opsLimit < crypto_pwhash_OPSLIMIT_MIN || opsLimit > crypto_pwhash_OPSLIMIT_SENSITIVE
        || memLimit < crypto_pwhash_MEMLIMIT_MIN || memLimit > kSealMemLimit || chunkSize == 0
        || chunkSize > kMaxChunkSize)
        return fail(unsupported(name));
    // Bounds the image size before it enters the arithmetic below; a stored value near the 64-bit
    // maximum would otherwise wrap around in chunkCount() and in the sum.
    if (imageSize > quint64(sealed.size()))
        return fail(damaged(name));
    const quint64 chunks = chunkCount(imageSize, chunkSize);
    // The lengths must match exactly, so the loop below consumes the input right up to the
    // checksum and never reads past it.
    if (quint64(kHeaderBytes) + imageSize + chunks * kChunkOverhead + kChecksumBytes
        != quint64(sealed.size()))
        return fail(damaged(name));

    Key key;
    if (!deriveKey(key, password, salt, opsLimit, memLimit))
        return fail(makeDbError(dberr::Generic, QStringLiteral("out of memory")));

    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, streamHeader, key.bytes.data()) != 0)
        return fail(damaged(name));

    // Left uninitialised because each chunk is decrypted straight into its place. No part of it is
    // returned until every chunk has been verified.
    QByteArray image(qsizetype(imageSize), Qt::Uninitialized);
    const unsigned char *in = bytesOf(sealed) + kHeaderBytes;
    for (quint64 i = 0; i < chunks; ++i) {
        const quint64 length = std::min<quint64>(chunkSize, imageSize - i * chunkSize);
        unsigned long long produced = 0;
        unsigned char tag = 0;
        // Each call checks a chunk's authentication and its place in the stream, so the chunks
        // must be pulled in the order they were pushed. The first also checks the 68 header bytes.
        const int rc = crypto_secretstream_xchacha20poly1305_pull(&state, bytesOf(image) + i * chunkSize,
            &produced, &tag, in, length + kChunkOverhead, i == 0 ? bytesOf(sealed) : nullptr,
            i == 0 ? static_cast<unsigned long long>(kFieldsBytes) : 0);
        in += length + kChunkOverhead;
        if (rc != 0) {
            // Earlier chunks may already stand decrypted in the image, so it is wiped along with
            // the stream state before leaving.
            sodium_memzero(&state, sizeof state);
            sodium_memzero(image.data(), size_t(image.size()));
            // The checksum held, so a first chunk that does not open means another key.
            return fail(i == 0 ? makeDbError(dberr::InvalidPassword) : damaged(name));
        }
        const bool last = i + 1 == chunks;
        const unsigned char expected = last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                            : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
        // The final tag must appear on the last chunk and on no other, so a series that ends too
        // early or runs on past its end is refused even though each chunk opens.
        if (tag != expected || produced != length) {
            sodium_memzero(&state, sizeof state);
            sodium_memzero(image.data(), size_t(image.size()));
            return fail(damaged(name));
        }
    }
    sodium_memzero(&state, sizeof state);
    return image;
}

// Checks the size first, then reads the file and leaves the rest to unseal(), which fills in the
// error itself.
std::optional<QByteArray> SealedDatabase::unsealFile(
    int descriptor, const QByteArray &password, const QString &name, DbError *error)
{
    const auto fail = [&](DbError failure) -> std::optional<QByteArray> {
        if (error)
            *error = std::move(failure);
        return std::nullopt;
    };
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        return fail(makeDbError(dberr::DiskOrNetworkError, name));
    // Refuses an oversized file before anything is read into memory.
    if (status.st_size > kMaxSealedFileBytes)
        return fail(tooLarge(name));
    // Read from the start, never past the limit, even if the file grows meanwhile.
    QByteArray sealed;
    if (readWholeFile(descriptor, kMaxSealedFileBytes, sealed) != 0)
        return fail(makeDbError(dberr::DiskOrNetworkError, name));
    std::optional<QByteArray> image = unseal(sealed, password, name, error);
    sodium_memzero(sealed.data(), size_t(sealed.size()));
    return image;
}

// Works in three steps: serialize the database, seal the image in memory, save the result. The
// target path is not touched until the sealing has succeeded.
std::optional<DbError> SealedDatabase::seal(
    const QString &plainPath, const QString &sealedPath, const QByteArray &password)
{
    QByteArray image;
    {
        // The block closes the database as soon as its image is taken, before the slow key
        // derivation.
        DbError failure;
        std::unique_ptr<Database> plain = Database::open(plainPath, OpenMode::ReadOnly, &failure);
        if (!plain)
            return failure;
        std::optional<QByteArray> serialized = detail::serialize(*plain->m_connection, &failure);
        if (!serialized)
            return failure;
        image = std::move(*serialized);
    }
    // The sealed copy is read in memory, where a WAL-mode header would stop it from opening.
    if (image.size() > 19 && image.at(18) == 2 && image.at(19) == 2) {
        // Bytes 18 and 19 of an SQLite header are the write and read versions, where 2 means WAL
        // and 1 the rollback journal. Only the image in memory is changed, not the source file.
        image[18] = 1;
        image[19] = 1;
    }

    DbError failure;
    std::optional<QByteArray> sealed = sealImage(image, password, &failure);
    // Wiped before the result is tested, so that the plain image is cleared on both outcomes.
    sodium_memzero(image.data(), size_t(image.size()));
    if (!sealed)
        return failure;

    const SaveResult saved = saveAtomically(sealedPath, *sealed);
    if (saved.ok())
        return std::nullopt;
    // A failed save is first explained by the path itself: empty, in a folder that does not exist,
    // or naming a folder. Only otherwise does the system's error number choose the error, with the
    // save's own reason added to its text.
    const QFileInfo target(sealedPath);
    if (sealedPath.isEmpty() || !target.absoluteDir().exists() || target.isDir())
        return makeDbError(dberr::InvalidPath, sealedPath);
    DbError written = saved.errorNumber != 0 ? detail::fileOpenError(sealedPath, saved.errorNumber)
                                             : makeDbError(dberr::InvalidPath, sealedPath);
    written.description += QLatin1Char(' ') + saved.reason;
    return written;
}

} // namespace platform
