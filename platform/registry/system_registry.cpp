/*
 * Serves the registry in two ways on top of RegistryStore. RegistryHelper works on a root and a
 * key path, and keeps the text of the last failure and a copy of the values being enumerated. The
 * Reg functions work on numeric handles: opening a key records its store path, root, full key path
 * and access in one table for the whole process, and later calls look the handle up, check the
 * access and run on a RegistryStore made for that call. The mutex guards only this table and is
 * not held during store work.
 */
#include "platform/registry/system_registry.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace platform {

RegistryHelper::RegistryHelper(const QString &storePath)
    : m_store(storePath)
{
}

// Reads the error that the store kept from its last operation, so it has to run right after the
// call that failed. "Not found" leaves the text empty: the caller sees false with no reason, which
// tells an absent value from a store that could not be used.
void RegistryHelper::noteFailure(const RegistryStore &store)
{
    if (store.lastErrorKind() == RegistryError::NotFound)
        m_lastError.clear();
    else
        m_lastError = store.lastError();
}

bool RegistryHelper::ClearKey(RegistryRoot root, const QString &keyPath)
{
    m_lastError.clear();
    if (m_store.clearKey(root, keyPath))
        return true;
    noteFailure(m_store);
    return false;
}

bool RegistryHelper::SetStringValue(
    RegistryRoot root, const QString &keyPath, const QString &valueName, const QString &valueData)
{
    m_lastError.clear();
    if (m_store.setValue(root, keyPath, valueName, valueData))
        return true;
    noteFailure(m_store);
    return false;
}

bool RegistryHelper::GetStringValue(
    RegistryRoot root, const QString &keyPath, const QString &valueName, QString &valueData)
{
    m_lastError.clear();
    const std::optional<QString> data = m_store.value(root, keyPath, valueName);
    if (!data) {
        valueData.clear();
        noteFailure(m_store);
        return false;
    }
    valueData = *data;
    return true;
}

bool RegistryHelper::EnumNextValue(
    RegistryRoot root, const QString &keyPath, QString &valueName, QString &valueData)
{
    m_lastError.clear();
    valueName.clear();
    valueData.clear();
    // Paths are compared without regard to case, so "Software\A" followed by "SOFTWARE\a" goes on
    // with the same enumeration instead of starting again.
    const bool sameKey
        = m_enumerating && m_enumRoot == root && m_enumKeyPath.toCaseFolded() == keyPath.toCaseFolded();
    if (!sameKey) {
        const std::optional<RegistryValues> values = m_store.values(root, keyPath);
        if (!values) {
            // Forgets the enumeration, so that the next call reads the store again and does not go
            // on with the values of an earlier key.
            m_enumerating = false;
            noteFailure(m_store);
            return false;
        }
        m_enumerating = true;
        m_enumRoot = root;
        m_enumKeyPath = keyPath;
        m_enumValues = *values;
        m_enumPosition = 0;
    }
    // The position stays at the end: with two values the calls use positions 0 and 1, and from the
    // third on 2 >= 2 gives false. The same key starts again only after a call for another key, or
    // on a new object.
    if (m_enumPosition >= m_enumValues.size())
        return false;
    valueName = m_enumValues.at(m_enumPosition).first;
    valueData = m_enumValues.at(m_enumPosition).second;
    ++m_enumPosition;
    return true;
}

namespace {

// The key path runs from the root, not from the parent handle, so a key stays usable after the
// handle it was opened through is closed.
struct OpenKey
{
    QString storePath;
    RegistryRoot root;
    QString keyPath;
    REGSAM access;
};

struct HandleTable
{
    // Guards both the map and the next number.
    QMutex mutex;
    QHash<HKEY, OpenKey> keys;
    HKEY next = 0x100;
};

HandleTable &handles()
{
    static HandleTable table;
    return table;
}

// What a handle stands for: a root (all access, the current store) or an opened key.
std::optional<OpenKey> lookUp(HKEY key)
{
    // Roots never enter the table. Their store path is taken anew at each call, while an opened
    // key keeps the path it was opened with.
    if (RegistryStore::isValidRoot(key))
        return OpenKey { RegistryStore::defaultPath(), RegistryRoot(key), QString(), KEY_ALL_ACCESS };
    HandleTable &table = handles();
    QMutexLocker locker(&table.mutex);
    const auto found = table.keys.constFind(key);
    if (found == table.keys.cend())
        return std::nullopt;
    // Returned as a copy, so that the lock can be let go before the store is used and a
    // RegCloseKey on another thread cannot pull the entry away.
    return *found;
}

// Has to be given the very store object whose call failed, since the error kind is kept there.
long errorCode(const RegistryStore &store)
{
    switch (store.lastErrorKind()) {
    case RegistryError::None:
        return ERROR_SUCCESS;
    case RegistryError::NotFound:
        return ERROR_FILE_NOT_FOUND;
    case RegistryError::InvalidRoot:
        return ERROR_INVALID_HANDLE;
    case RegistryError::Corrupt:
        return ERROR_BADDB;
    case RegistryError::Unreadable:
    case RegistryError::Locked:
    case RegistryError::WriteFailed:
    case RegistryError::Refused:
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_ACCESS_DENIED;
}

// A separator is added only between two non-empty parts: "A" and "B" give "A\B", while a root's
// empty path and "B" give "B" with no leading backslash.
QString joinKeyPath(const QString &keyPath, const QString &subKey)
{
    if (keyPath.isEmpty())
        return subKey;
    if (subKey.isEmpty())
        return keyPath;
    return keyPath + QLatin1Char('\\') + subKey;
}

} // namespace

long RegOpenKeyEx(HKEY key, const QString &subKey, quint32 /*options*/, REGSAM desired, HKEY *result)
{
    if (!result)
        return ERROR_INVALID_HANDLE;
    *result = 0;
    const std::optional<OpenKey> parent = lookUp(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    OpenKey opened { parent->storePath, parent->root, joinKeyPath(parent->keyPath, subKey), desired };
    // Opening never creates a key: a missing one ends here with ERROR_FILE_NOT_FOUND, and *result
    // stays 0.
    const RegistryStore store(opened.storePath);
    if (!store.keyExists(opened.root, opened.keyPath))
        return errorCode(store);
    HandleTable &table = handles();
    QMutexLocker locker(&table.mutex);
    // The counter wraps round to 0 after the highest number, so each candidate is tested. A number
    // in use would overwrite another caller's key, a root's number would be taken for the root by
    // lookUp, and 0 is what a failed open leaves in *result. The lock is held until the insert, so
    // two threads cannot be given the same number.
    while (table.keys.contains(table.next) || RegistryStore::isValidRoot(table.next) || table.next == 0)
        ++table.next;
    *result = table.next++;
    table.keys.insert(*result, opened);
    return ERROR_SUCCESS;
}

long RegOpenKey(HKEY key, const QString &subKey, HKEY *result)
{
    // A root opened with an empty sub-key is its own handle: no table entry is made and the store
    // is not asked. A null result goes on to RegOpenKeyEx, which rejects it.
    if (result && subKey.isEmpty() && RegistryStore::isValidRoot(key)) {
        *result = key;
        return ERROR_SUCCESS;
    }
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

long RegQueryValueEx(HKEY key, const QString &valueName, QString *data)
{
    const std::optional<OpenKey> opened = lookUp(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    if ((opened->access & KEY_QUERY_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    const RegistryStore store(opened->storePath);
    const std::optional<QString> value = store.value(opened->root, opened->keyPath, valueName);
    if (!value)
        return errorCode(store);
    // A null pointer only asks whether the value exists. On failure the caller's text is left as
    // it was.
    if (data)
        *data = *value;
    return ERROR_SUCCESS;
}

long RegDeleteValue(HKEY key, const QString &valueName)
{
    const std::optional<OpenKey> opened = lookUp(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    // A key opened with KEY_READ is refused here: 0x20019 & 0x0002 is 0. KEY_ALL_ACCESS (0xF003F)
    // has the bit.
    if ((opened->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    RegistryStore store(opened->storePath);
    if (!store.deleteValue(opened->root, opened->keyPath, valueName))
        return errorCode(store);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    if (RegistryStore::isValidRoot(key))
        return ERROR_SUCCESS;
    HandleTable &table = handles();
    QMutexLocker locker(&table.mutex);
    return table.keys.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace platform
