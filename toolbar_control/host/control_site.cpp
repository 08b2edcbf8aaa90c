/*
 * Turns a class id into a live widget inside the host window. The path runs from the registry
 * store to a library file, from the library to its class factory, and from the factory to the
 * control, whose click signal is then passed on as the site's own. Each step depends on the one
 * before, and the first that fails goes through fail(), which records the code and a message for
 * the user and ends the creation.
 */
#include "toolbar_control/host/control_site.h"

#include "platform/registry/registry_store.h"
#include "toolbar_control/host/server_library.h"

#include <QMetaMethod>

namespace component {

namespace {

// The key name has braces and capital letters, as in {8EB5BEC4-0DCD-477F-A811-0D3E016957D5}; QUuid
// alone would give small letters.
QString registryName(const QUuid &id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// Releases a class factory reference when it goes out of scope.
struct FactoryReference
{
    ClassFactory *factory = nullptr;
    ~FactoryReference()
    {
        if (factory)
            factory->Release();
    }
};

} // namespace

ControlSite::ControlSite(QWidget *host)
    : QObject(host)
    , m_host(host)
{
}

std::optional<QString> ControlSite::serverPath(const platform::RegistryStore &store, const QUuid &classId)
{
    const auto path = store.value(platform::RegistryRoot::ClassesRoot,
        QStringLiteral("CLSID\\%1\\InprocServer32").arg(registryName(classId)), QString());
    // An empty path counts as not registered, so callers get either a usable string or nullopt.
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

bool ControlSite::create(const QUuid &classId, const QUuid &interfaceId)
{
    const platform::RegistryStore store;
    return create(store, classId, interfaceId);
}

bool ControlSite::create(const platform::RegistryStore &store, const QUuid &classId, const QUuid &interfaceId)
{
    // The outcome of an earlier call is cleared first, so result() and errorDescription() speak of
    // the latest one.
    m_result = kOk;
    m_error.clear();
    const QString className = registryName(classId);

    const auto path = serverPath(store, classId);
    if (!path) {
        QString description
            = QStringLiteral("Η κλάση %1 δεν είναι καταχωρημένη: το μητρώο δεν έχει βιβλιοθήκη γι' αυτήν.")
                  .arg(className);
        // A store that cannot be read says so.
        const platform::RegistryError why = store.lastErrorKind();
        // None and NotFound just mean that the entry is absent, which the message already says;
        // other kinds add the store's own reason.
        if (why != platform::RegistryError::None && why != platform::RegistryError::NotFound)
            description += QStringLiteral(" (%1)").arg(store.lastError());
        return fail(kClassNotRegistered, description);
    }

    // This object ends with the function, but destroying a QLibrary does not unload it, so the
    // control's code stays in memory.
    ServerLibrary library(*path);
    const HResult loaded = library.load();
    if (!succeeded(loaded))
        return fail(loaded,
            QStringLiteral("Η κλάση %1 δεν μπορεί να δημιουργηθεί. %2")
                .arg(className, library.errorString()));

    // The reference is released on every way out from here, including the failures below; a null
    // factory is skipped.
    FactoryReference reference;
    const HResult got = library.getClassObject(classId, &reference.factory);
    if (!succeeded(got) || !reference.factory) {
        // A success code without a factory becomes kFail, so a false return never leaves result()
        // at kOk.
        return fail(succeeded(got) ? kFail : got,
            QStringLiteral("Η βιβλιοθήκη «%1» δεν παρέχει την κλάση %2 (%3).")
                .arg(*path, className, resultText(got)));
    }

    QWidget *control = nullptr;
    const HResult made = reference.factory->CreateInstance(interfaceId, m_host, &control);
    if (!succeeded(made) || !control) {
        return fail(succeeded(made) ? kFail : made,
            QStringLiteral("Η βιβλιοθήκη «%1» δεν μπόρεσε να δημιουργήσει την κλάση %2 (%3).")
                .arg(*path, className, resultText(made)));
    }
    m_control = control;

    // The control's events are signals of its widget, found by name: the host knows the event
    // interface, not the control's type.
    const QMetaObject *meta = control->metaObject();
    // The lookup gives -1 when the widget has no such signal. The control is then still accepted,
    // but no clicks are passed on.
    const int signalIndex = meta->indexOfSignal("ButtonClick(QString)");
    if (signalIndex >= 0) {
        connect(control, meta->method(signalIndex), this, QMetaMethod::fromSignal(&ControlSite::ButtonClick),
            Qt::DirectConnection);
    }
    return true;
}

bool ControlSite::fail(HResult result, const QString &description)
{
    m_result = result;
    m_error = description;
    return false;
}

} // namespace component
