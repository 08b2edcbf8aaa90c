#pragma once

#include "platform/database/db_error.h"
#include "platform/registry/registry_store.h"

#include <QByteArray>
#include <QString>

// The main viewer's database password: a setting in the registry store under HKEY_LOCAL_MACHINE,
// key kKey, string value kValueName. The set-up step writes it with the password the shipped
// database was sealed with; the start procedure reads it. It is never shown, logged or compiled in.
class DatabasePasswordSetting
{
public:
    static constexpr platform::RegistryRoot kRoot = platform::RegistryRoot::LocalMachine;
    static const QString kKey;
    static const QString kValueName;

    // The password as the sealing used it (UTF-8); empty when the setting is missing, which the
    // sealed database then refuses like any wrong password. When the store itself cannot be read
    // (damaged, unreadable, locked) the password is empty too, and `storeError`, when given, says so
    // in Greek (number 3000); it is left alone otherwise.
    static QByteArray read(const QString &storePath = platform::RegistryStore::defaultPath(),
        platform::DbError *storeError = nullptr);
    // False when the store cannot be written; `reason`, when given, then says why.
    static bool write(const QByteArray &password,
        const QString &storePath = platform::RegistryStore::defaultPath(), QString *reason = nullptr);
};
