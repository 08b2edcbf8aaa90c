/*
 * Writes and deletes the control library's registry entries under ClassesRoot, working on a
 * RegistryStore that the caller supplies. The small key helpers build the paths for both
 * directions, so registration and removal address the same places. registerServer walks a table of
 * entries and stops at the first failed write, then calls unregisterServer as its rollback.
 * Removal accepts keys that are already gone, which is what lets it clean up after a table that
 * was written halfway. No state is kept here between calls.
 */
#include "toolbar_control/library/server_registration.h"

#include "platform/registry/registry_store.h"
#include "toolbar_control/pelindra_identity.h"

#include <QFileInfo>
#include <QUuid>

namespace pelindra {

using platform::RegistryError;
using platform::RegistryRoot;
using platform::RegistryStore;

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::ClassesRoot;

QString classKey()
{
    return QStringLiteral("CLSID\\") + ServerRegistration::registryName(kMyToolBarClassId);
}

QString interfaceKey(const QUuid &id)
{
    return QStringLiteral("Interface\\") + ServerRegistration::registryName(id);
}

QString typeLibraryKey()
{
    return QStringLiteral("TypeLib\\") + ServerRegistration::registryName(kTypeLibraryId);
}

QString typeLibraryVersionKey()
{
    return typeLibraryKey() + QLatin1Char('\\') + QLatin1String(kTypeLibraryVersion);
}

// A key that is not there counts as removed. The reason is filled in only while it is still empty,
// so in a run of several removals the first failure is the one reported; the caller has to start
// with an empty string.
bool removeKey(RegistryStore &store, const QString &keyPath, QString *reason)
{
    if (store.deleteKey(kRoot, keyPath) || store.lastErrorKind() == RegistryError::NotFound)
        return true;
    if (reason && reason->isEmpty())
        *reason = store.lastError();
    return false;
}

} // namespace

QString ServerRegistration::registryName(const QUuid &id)
{
    // QUuid::toString gives lower-case digits, so the text is raised afterwards: the type
    // library's identity becomes "{3E0B4B16-7301-46AB-A34C-858D6BFA6D9F}".
    return id.toString(QUuid::WithBraces).toUpper();
}

bool ServerRegistration::registerServer(RegistryStore &store, const QString &libraryPath, QString *reason)
{
    // A relative path is resolved against the current directory now, because a process that reads
    // the entry later may run in another directory.
    const QString path = QFileInfo(libraryPath).absoluteFilePath();
    const QString classId = registryName(kMyToolBarClassId);
    const QString typeLibraryId = registryName(kTypeLibraryId);
    const QString progId = QLatin1String(kMyToolBarProgId);
    const QString empty;

    struct Entry
    {
        QString key;
        QString name;
        QString data;
    };
    // An empty name stands for the default value of a key, and a key takes one row for each of its
    // values. A row under a new top-level key also needs a removal in unregisterServer, or the
    // rollback leaves it behind.
    const Entry entries[] = {
        { classKey(), empty, QStringLiteral("MyToolBar") },
        { classKey() + QStringLiteral("\\InprocServer32"), empty, path },
        { classKey() + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
            QStringLiteral("Apartment") },
        { classKey() + QStringLiteral("\\ProgID"), empty, progId },
        { classKey() + QStringLiteral("\\Control"), empty, empty },
        { classKey() + QStringLiteral("\\TypeLib"), empty, typeLibraryId },
        { classKey() + QStringLiteral("\\Version"), empty, QStringLiteral("1.0") },
        { progId, empty, QStringLiteral("MyToolBar") },
        { progId + QStringLiteral("\\CLSID"), empty, classId },
        { interfaceKey(kMyToolBarInterfaceId), empty, QStringLiteral("_MyToolBar") },
        { interfaceKey(kMyToolBarInterfaceId) + QStringLiteral("\\TypeLib"), empty, typeLibraryId },
        { interfaceKey(kMyToolBarInterfaceId) + QStringLiteral("\\TypeLib"), QStringLiteral("Version"),
            QLatin1String(kTypeLibraryVersion) },
        { interfaceKey(kMyToolBarEventsId), empty, QStringLiteral("__MyToolBar") },
        { interfaceKey(kMyToolBarEventsId) + QStringLiteral("\\TypeLib"), empty, typeLibraryId },
        { interfaceKey(kMyToolBarEventsId) + QStringLiteral("\\TypeLib"), QStringLiteral("Version"),
            QLatin1String(kTypeLibraryVersion) },
        { typeLibraryVersionKey(), empty, QLatin1String(kTypeLibraryName) },
        { typeLibraryVersionKey() + QStringLiteral("\\FLAGS"), empty,
            QStringLiteral("2") }, // a control library
        { typeLibraryVersionKey() + QStringLiteral("\\0\\linux"), empty, path },
    };
    for (const Entry &entry : entries) {
        if (!store.setValue(kRoot, entry.key, entry.name, entry.data)) {
            // The reason is copied before the rollback, whose deletions use the same store and can
            // change its last error. The rollback gets no reason pointer, as it would clear the
            // text just saved.
            if (reason)
                *reason = store.lastError();
            // Half a registration would make hosts fail in odd ways; take it back.
            unregisterServer(store);
            return false;
        }
    }
    return true;
}

bool ServerRegistration::unregisterServer(RegistryStore &store, QString *reason)
{
    if (reason)
        reason->clear();
    bool removed = removeKey(store, classKey(), reason);
    // The call stands to the left of && so that it runs even after an earlier removal failed; the
    // other way round, one failure would skip the remaining keys.
    removed = removeKey(store, QLatin1String(kMyToolBarProgId), reason) && removed;
    removed = removeKey(store, interfaceKey(kMyToolBarInterfaceId), reason) && removed;
    removed = removeKey(store, interfaceKey(kMyToolBarEventsId), reason) && removed;
    removed = removeKey(store, typeLibraryVersionKey(), reason) && removed;
    // Other versions of the type library keep their key.
    if (store.keyExists(kRoot, typeLibraryKey()) && store.subKeys(kRoot, typeLibraryKey()).isEmpty()) {
        // The shared parent key goes only when it has neither subkeys nor values. If its values
        // cannot be read, it stays, and that is not counted as a failure.
        const auto values = store.values(kRoot, typeLibraryKey());
        if (values && values->isEmpty())
            removed = removeKey(store, typeLibraryKey(), reason) && removed;
    }
    return removed;
}

} // namespace pelindra
