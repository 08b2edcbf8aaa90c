#pragma once

#include "platform/registry/registry_store.h"

#include <QString>

// The registry as the programs call it: the registry-access component `RegistryHelper` and the
// handful of system registry functions, both served by the shared RegistryStore.

namespace platform {

// The registry-access component. Create a new object for each use: the enumeration position of
// EnumNextValue belongs to the object. Every operation returns a success flag.
class RegistryHelper
{
public:
    explicit RegistryHelper(const QString &storePath = RegistryStore::defaultPath());

    // Afterwards the key holds no values (its sub-keys stay). A missing key is no failure.
    bool ClearKey(RegistryRoot root, const QString &keyPath);
    // Creates the missing keys of the path, then creates the value or replaces its data.
    bool SetStringValue(
        RegistryRoot root, const QString &keyPath, const QString &valueName, const QString &valueData);
    // True and the data when the value exists; false (and valueData emptied) otherwise.
    bool GetStringValue(
        RegistryRoot root, const QString &keyPath, const QString &valueName, QString &valueData);
    // Each call on the same object gives the key's next value, the first call the first value; false
    // (and both texts emptied) when no value is left or the key is missing. The key's values are
    // taken when the first call for that key is made; a call for another key starts that key afresh.
    bool EnumNextValue(RegistryRoot root, const QString &keyPath, QString &valueName, QString &valueData);

    // Empty when the last call succeeded or only found nothing (no such value, no value left);
    // otherwise why the store could not be read or written.
    QString lastError() const { return m_lastError; }

private:
    void noteFailure(const RegistryStore &store);

    RegistryStore m_store;
    QString m_lastError;
    bool m_enumerating = false;
    RegistryRoot m_enumRoot = RegistryRoot::LocalMachine;
    QString m_enumKeyPath;
    RegistryValues m_enumValues;
    qsizetype m_enumPosition = 0;
};

// System registry functions. A key handle is a number: the three roots are predefined handles, any
// other comes from RegOpenKey / RegOpenKeyEx and stays valid until RegCloseKey. Handles refer to the
// store at RegistryStore::defaultPath() as it was when the key was opened. Names are Unicode and are
// passed exactly as given.
using HKEY = quint32;
using REGSAM = quint32;

inline constexpr HKEY HKEY_CLASSES_ROOT = quint32(RegistryRoot::ClassesRoot);
inline constexpr HKEY HKEY_CURRENT_USER = quint32(RegistryRoot::CurrentUser);
inline constexpr HKEY HKEY_LOCAL_MACHINE = quint32(RegistryRoot::LocalMachine);

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_BADDB = 1009;

// Opens an existing sub-key with full access. An empty sub-key opens the key itself again.
long RegOpenKey(HKEY key, const QString &subKey, HKEY *result);
// Opens an existing sub-key with the access asked for (options are reserved: 0).
long RegOpenKeyEx(HKEY key, const QString &subKey, quint32 options, REGSAM desired, HKEY *result);
// Reads a string value; the empty name is the key's default value. Needs KEY_QUERY_VALUE.
long RegQueryValueEx(HKEY key, const QString &valueName, QString *data);
// Deletes a value. Needs KEY_SET_VALUE.
long RegDeleteValue(HKEY key, const QString &valueName);
// Closes an opened key; closing a root is allowed and does nothing.
long RegCloseKey(HKEY key);

} // namespace platform
