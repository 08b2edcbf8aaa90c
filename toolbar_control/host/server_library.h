#pragma once

#include "toolbar_control/component.h"

#include <QLibrary>
#include <QString>

namespace component {

// A control library loaded by its path, with its four exports. The library stays loaded for the
// life of the process: its controls may outlive this object.
class ServerLibrary
{
public:
    explicit ServerLibrary(const QString &path);

    // kOk; kLibraryNotFound when the file is missing or is no loadable library; kErrorInLibrary
    // when one of the four exports is missing. errorString() says which.
    HResult load();
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    // The exports; each gives kErrorInLibrary before a successful load().
    HResult canUnloadNow() const;
    HResult getClassObject(const QUuid &classId, ClassFactory **factory) const;
    HResult registerServer() const;
    HResult unregisterServer() const;

private:
    QString m_path;
    QString m_error;
    QLibrary m_library;
    DllCanUnloadNowFunction m_canUnloadNow = nullptr;
    DllGetClassObjectFunction m_getClassObject = nullptr;
    DllRegisterServerFunction m_registerServer = nullptr;
    DllUnregisterServerFunction m_unregisterServer = nullptr;
};

// "0x80040154": how results are written in messages.
QString resultText(HResult result);

} // namespace component
