// Fuzz target of the sealed-database opener. The first byte of an input chooses how the rest is
// used: even, as the sealed file's bytes as they are; odd, with the trailing checksum made to match
// again, so that changes inside the header and the chunks get past the damage check and reach the
// key derivation and the decryption. Besides not crashing or hanging, a file either opens as a
// read-only database that answers a query, or is refused as not a sealed database (3343) or as
// sealed under another password (3031).
#include "platform/database/database.h"
#include "platform/database/db_error.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The password the corpus was sealed with.
const QByteArray kPassword("fuzz-κωδικός");
constexpr int kChecksumBytes = 32;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString sealedPath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("ormelina.sqlite"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray sealed(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if ((data[0] & 1) != 0 && sealed.size() > kChecksumBytes) {
        const qsizetype body = sealed.size() - kChecksumBytes;
        crypto_generichash(reinterpret_cast<unsigned char *>(sealed.data()) + body, kChecksumBytes,
            reinterpret_cast<const unsigned char *>(sealed.constData()),
            static_cast<unsigned long long>(body), nullptr, 0);
    }
    {
        QFile file(sealedPath());
        check(file.open(QIODevice::WriteOnly) && file.write(sealed) == sealed.size());
    }

    platform::DbError error;
    auto database
        = platform::Database::openSealed(sealedPath(), kPassword, &error, platform::OpenMode::Exclusive);
    if (!database) {
        check(error.number == platform::dberr::UnrecognizedFormat
            || error.number == platform::dberr::InvalidPassword);
        check(!error.description.isEmpty());
        return 0;
    }
    check(database->isReadOnly());
    auto tables = database->openRecordset(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    check(tables.has_value());
    check(database->execute(QStringLiteral("CREATE TABLE Fuzz (x)")).has_value());
    return 0;
}
