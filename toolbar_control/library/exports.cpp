// The four functions the library exports, with C linkage; nothing else leaves the library.
#include "platform/registry/registry_store.h"
#include "toolbar_control/component.h"
#include "toolbar_control/library/class_factory.h"
#include "toolbar_control/library/server_registration.h"
#include "toolbar_control/library/server_state.h"
#include "toolbar_control/pelindra_identity.h"

#include <QString>

#include <cstdio>
#include <dlfcn.h>

#define PELINDRA_EXPORT extern "C" __attribute__((visibility("default")))

using component::HResult;

namespace {

// The path the library was loaded from, as registration records it.
QString ownPath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void *>(&ownPath), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

// Registration answers with a number only; the store's reason goes to standard error, where the
// program that registers (pelindra-register) says its own line after it.
HResult registrationResult(bool done, const QString &reason)
{
    if (done)
        return component::kOk;
    if (!reason.isEmpty())
        std::fputs(qPrintable(QStringLiteral("Pelindra: ") + reason + QLatin1Char('\n')), stderr);
    return component::kRegistrationFailed;
}

} // namespace

PELINDRA_EXPORT HResult DllCanUnloadNow()
{
    return pelindra::ServerState::canUnload() ? component::kOk : component::kFalse;
}

PELINDRA_EXPORT HResult DllGetClassObject(const QUuid *classId, const QUuid *interfaceId, void **object)
{
    if (!object)
        return component::kInvalidPointer;
    *object = nullptr;
    if (!classId || *classId != pelindra::kMyToolBarClassId)
        return component::kClassNotAvailable;
    if (!interfaceId || *interfaceId != component::kClassFactoryInterfaceId)
        return component::kNoInterface;
    *object = static_cast<component::ClassFactory *>(new pelindra::MyToolBarFactory);
    return component::kOk;
}

PELINDRA_EXPORT HResult DllRegisterServer()
{
    const QString path = ownPath();
    if (path.isEmpty())
        return component::kRegistrationFailed;
    platform::RegistryStore store;
    QString reason;
    return registrationResult(pelindra::ServerRegistration::registerServer(store, path, &reason), reason);
}

PELINDRA_EXPORT HResult DllUnregisterServer()
{
    platform::RegistryStore store;
    QString reason;
    return registrationResult(pelindra::ServerRegistration::unregisterServer(store, &reason), reason);
}
