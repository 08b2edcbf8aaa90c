#pragma once

#include <QUuid>

#include <cstdint>

class QWidget;

// The small component model through which the viewers place the toolbar control. A control
// library is a shared library that exports four functions with C linkage:
//
//   HResult DllCanUnloadNow();
//   HResult DllGetClassObject(const QUuid *classId, const QUuid *interfaceId, void **object);
//   HResult DllRegisterServer();
//   HResult DllUnregisterServer();
//
// Registration writes the control class into the registry store under ClassesRoot
// "CLSID\{class}\InprocServer32" with the library's own path. A host finds the library of a class
// there, loads it, asks DllGetClassObject for the class factory and has the factory create the
// control as a widget (component::ControlSite does all of that).
namespace component {

using HResult = std::int32_t;

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNoInterface = HResult(0x80004002u);
inline constexpr HResult kInvalidPointer = HResult(0x80004003u);
inline constexpr HResult kFail = HResult(0x80004005u);
// The library does not serve the asked class.
inline constexpr HResult kClassNotAvailable = HResult(0x80040111u);
// The registry store holds no library for the class.
inline constexpr HResult kClassNotRegistered = HResult(0x80040154u);
// The library lacks one of the four exports.
inline constexpr HResult kErrorInLibrary = HResult(0x800401F9u);
// Registration could not write or remove its entries.
inline constexpr HResult kRegistrationFailed = HResult(0x80040201u);
// The library file is missing or cannot be loaded.
inline constexpr HResult kLibraryNotFound = HResult(0x8007007Eu);

inline constexpr bool succeeded(HResult result)
{
    return result >= 0;
}

// The identity of ClassFactory, asked for through DllGetClassObject.
inline constexpr QUuid kClassFactoryInterfaceId { 0x8eb5bec4, 0x0dcd, 0x477f, 0xa8, 0x11, 0x0d, 0x3e, 0x01,
    0x69, 0x57, 0xd5 };

// Creates the controls of one class. The factory is reference counted; it and every control it made
// keep the library in use (DllCanUnloadNow answers kFalse) until the last reference is released and
// the last control widget destroyed, and so does a lock.
class ClassFactory
{
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    // Creates a control as a child of parent (with no parent, a window of the caller's to delete).
    // interfaceId is the control's default interface, or a null QUuid for the same. The control
    // raises its events as Qt signals of the widget.
    virtual HResult CreateInstance(const QUuid &interfaceId, QWidget *parent, QWidget **control) = 0;
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

using DllCanUnloadNowFunction = HResult (*)();
using DllGetClassObjectFunction = HResult (*)(const QUuid *classId, const QUuid *interfaceId, void **object);
using DllRegisterServerFunction = HResult (*)();
using DllUnregisterServerFunction = HResult (*)();

} // namespace component
