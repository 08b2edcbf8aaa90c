#pragma once

#include <QString>
#include <QUuid>

namespace platform {
class RegistryStore;
}

namespace pelindra {

// The registry entries of the library under ClassesRoot: the control class with its library path,
// its name, the two interfaces and the type library.
//
//   CLSID\{class}                  "" = "MyToolBar"
//   CLSID\{class}\InprocServer32   "" = <library path>, "ThreadingModel" = "Apartment"
//   CLSID\{class}\ProgID           "" = "Pelindra.MyToolBar"
//   CLSID\{class}\Control          "" = ""
//   CLSID\{class}\TypeLib          "" = "{type library}"
//   CLSID\{class}\Version          "" = "1.0"
//   Pelindra.MyToolBar\CLSID       "" = "{class}"
//   Interface\{interface}          "" = "_MyToolBar" (and "__MyToolBar"), with \TypeLib
//   TypeLib\{type library}\2.0     "" = "Pelindra", with \FLAGS and \0\linux = <library path>
class ServerRegistration
{
public:
    // Writes every entry; on a failure removes what it wrote and returns false, with the store's
    // reason for the first failure in `reason` when given.
    static bool registerServer(
        platform::RegistryStore &store, const QString &libraryPath, QString *reason = nullptr);
    // Removes exactly those entries; entries that are already gone are no failure.
    static bool unregisterServer(platform::RegistryStore &store, QString *reason = nullptr);
    // "{XXXXXXXX-XXXX-...}" in capitals, as registry keys name identities.
    static QString registryName(const QUuid &id);
};

} // namespace pelindra
