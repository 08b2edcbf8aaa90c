/*
 * Keeps the database password as one string value in the registry store, converting between the
 * UTF-8 bytes callers use and the QString the store holds.
 */
#include "viewer/shell/database_password.h"

const QString DatabasePasswordSetting::kKey
    = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Ρυθμίσεις");
const QString DatabasePasswordSetting::kValueName = QStringLiteral("Κωδικός Βάσης");

QByteArray DatabasePasswordSetting::read(const QString &storePath, platform::DbError *storeError)
{
    const platform::RegistryStore store(storePath);
    const std::optional<QString> value = store.value(kRoot, kKey, kValueName);
    // A stored value returns here even when it is empty, without touching storeError.
    if (value)
        return value->toUtf8();
    // A missing setting is no store error: the caller gets an empty password and storeError stays
    // as it was.
    const platform::RegistryError kind = store.lastErrorKind();
    if (storeError && kind != platform::RegistryError::NotFound) {
        const QString why = kind == platform::RegistryError::Corrupt
            ? QStringLiteral("Το μητρώο ρυθμίσεων «%1» είναι κατεστραμμένο")
            : QStringLiteral("Το μητρώο ρυθμίσεων «%1» δεν μπορεί να διαβαστεί");
        *storeError = platform::DbError { platform::dberr::Generic,
            why.arg(storePath) + QStringLiteral(", οπότε ο κωδικός της βάσης δεν είναι γνωστός.") };
    }
    return QByteArray();
}

bool DatabasePasswordSetting::write(const QByteArray &password, const QString &storePath, QString *reason)
{
    platform::RegistryStore store(storePath);
    // The bytes must be valid UTF-8, or read() will not give the same ones back.
    if (store.setValue(kRoot, kKey, kValueName, QString::fromUtf8(password)))
        return true;
    if (reason)
        *reason = store.lastError();
    return false;
}
