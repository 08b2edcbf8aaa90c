/*
 * Wraps a control library file and the four functions it must export. load() has to succeed first:
 * it checks the file, loads it and looks the functions up, and the other methods then call through
 * the stored pointers. A pointer that is still null makes them answer with an error code instead
 * of calling.
 */
#include "toolbar_control/host/server_library.h"

#include <QFileInfo>

namespace component {

ServerLibrary::ServerLibrary(const QString &path)
    : m_path(path)
{
}

HResult ServerLibrary::load()
{
    m_error.clear();
    // Checked apart from loading so that the message can tell a missing file from one that will
    // not load; both give the same code.
    if (!QFileInfo(m_path).isFile()) {
        m_error = QStringLiteral("Η βιβλιοθήκη «%1» δεν υπάρχει.").arg(m_path);
        return kLibraryNotFound;
    }
    m_library.setFileName(m_path);
    if (!m_library.load()) {
        m_error = QStringLiteral("Η βιβλιοθήκη «%1» δεν μπορεί να φορτωθεί: %2")
                      .arg(m_path, m_library.errorString());
        return kLibraryNotFound;
    }
    m_canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(m_library.resolve("DllCanUnloadNow"));
    m_getClassObject = reinterpret_cast<DllGetClassObjectFunction>(m_library.resolve("DllGetClassObject"));
    m_registerServer = reinterpret_cast<DllRegisterServerFunction>(m_library.resolve("DllRegisterServer"));
    m_unregisterServer
        = reinterpret_cast<DllUnregisterServerFunction>(m_library.resolve("DllUnregisterServer"));
    // All missing names are collected, so one message lists them together.
    QStringList missing;
    if (!m_canUnloadNow)
        missing << QStringLiteral("DllCanUnloadNow");
    if (!m_getClassObject)
        missing << QStringLiteral("DllGetClassObject");
    if (!m_registerServer)
        missing << QStringLiteral("DllRegisterServer");
    if (!m_unregisterServer)
        missing << QStringLiteral("DllUnregisterServer");
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("Η βιβλιοθήκη «%1» δεν εξάγει τις συναρτήσεις %2.")
                      .arg(m_path, missing.join(QStringLiteral(", ")));
        // One missing export disables all four, so a library that is only partly usable is never
        // called.
        m_canUnloadNow = nullptr;
        m_getClassObject = nullptr;
        m_registerServer = nullptr;
        m_unregisterServer = nullptr;
        return kErrorInLibrary;
    }
    return kOk;
}

HResult ServerLibrary::canUnloadNow() const
{
    return m_canUnloadNow ? m_canUnloadNow() : kErrorInLibrary;
}

HResult ServerLibrary::getClassObject(const QUuid &classId, ClassFactory **factory) const
{
    if (!factory)
        return kInvalidPointer;
    *factory = nullptr;
    if (!m_getClassObject)
        return kErrorInLibrary;
    void *object = nullptr;
    const HResult result = m_getClassObject(&classId, &kClassFactoryInterfaceId, &object);
    // The caller's pointer was nulled at the start and is filled only on success, so after a
    // failure it stays null.
    if (succeeded(result))
        *factory = static_cast<ClassFactory *>(object);
    return result;
}

HResult ServerLibrary::registerServer() const
{
    return m_registerServer ? m_registerServer() : kErrorInLibrary;
}

HResult ServerLibrary::unregisterServer() const
{
    return m_unregisterServer ? m_unregisterServer() : kErrorInLibrary;
}

QString resultText(HResult result)
{
    // The cast to unsigned keeps a negative code at eight digits. For kErrorInLibrary the text
    // goes from 0x800401f9 to 0X800401F9, and the last step restores the small x; kOk gives
    // 0x00000000.
    return QStringLiteral("0x%1")
        .arg(quint32(result), 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

} // namespace component
