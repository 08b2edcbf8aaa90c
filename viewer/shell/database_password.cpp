#include "viewer/shell/database_password.h"

const QString DatabasePasswordSetting::kKey
    = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Ρυθμίσεις");
const QString DatabasePasswordSetting::kValueName = QStringLiteral("Κωδικός Βάσης");

QByteArray DatabasePasswordSetting::read(const QString &storePath)
{
    const platform::RegistryStore store(storePath);
    const std::optional<QString> value = store.value(kRoot, kKey, kValueName);
    return value ? value->toUtf8() : QByteArray();
}

bool DatabasePasswordSetting::write(const QByteArray &password, const QString &storePath)
{
    platform::RegistryStore store(storePath);
    return store.setValue(kRoot, kKey, kValueName, QString::fromUtf8(password));
}
