#pragma once

#include "platform/database/db_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A database file sealed under a password, for the content that the main viewer only reads.
//
// Layout (integers little-endian):
//   magic "OrmelinaSealedDB" (16) | format version u32 | key derivation algorithm u32 |
//   operations limit u64 | memory limit u64 | salt (16) | chunk size u32 | image size u64 |
//   stream header (24) | chunks | BLAKE2b-256 of everything before it (32)
// The key comes from the password by Argon2id with the stored limits and salt. The database image
// is cut into chunks of the chunk size, each sealed by XChaCha20-Poly1305 secretstream; the first
// chunk also authenticates the header, the last carries the final tag. The trailing checksum
// tells damage (a flipped bit, a cut file) apart from a wrong password before any key is made.
class SealedDatabase
{
public:
    // Seals the database at `plainPath` into `sealedPath`, written atomically. A consistent image of
    // the database is sealed, even one in WAL mode. On failure nothing is written.
    static std::optional<DbError> seal(
        const QString &plainPath, const QString &sealedPath, const QByteArray &password);

    // The sealed form of a database image.
    static std::optional<QByteArray> sealImage(
        const QByteArray &image, const QByteArray &password, DbError *error);

    // Sealed files are read whole into memory; a larger file is refused before it is read.
    static constexpr qint64 kMaxSealedFileBytes = 512LL * 1024 * 1024;

    // The database image inside a sealed file's bytes. Refused with 3343 when the bytes are not a
    // sealed database, are damaged or cut, are larger than kMaxSealedFileBytes or ask for a costlier
    // key derivation than sealing uses, and with 3031 when the password is wrong. `name` is the file
    // that messages mention.
    static std::optional<QByteArray> unseal(
        const QByteArray &sealed, const QByteArray &password, const QString &name, DbError *error);
    // The same for the whole file open at `descriptor`, read from its start; 3043 when it cannot be
    // read.
    static std::optional<QByteArray> unsealFile(
        int descriptor, const QByteArray &password, const QString &name, DbError *error);
};

} // namespace platform
