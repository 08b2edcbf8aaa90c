/*
 * Checks the library's registration from both sides: what it writes to the registry store, and
 * what a host gets back when it creates the control from that record. Most tests start from the
 * fixture, where the library is already loaded and registered in a store of the test's own, and
 * then damage, remove or repeat the registration. Further tests call the class factory directly
 * and follow the counts that decide whether the library may be unloaded. The last one runs the
 * registration program as a separate process, with a store passed to it through its environment.
 */
#include "platform/registry/registry_store.h"
#include "tests/toolbar_control/toolbar_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>

using namespace toolbartest;
using platform::RegistryRoot;
using platform::RegistryStore;

namespace {

// QUuid writes its hex digits in lower case. The upper-case form with braces, such as {1A2B...},
// is the one looked for in key names and, case-sensitively, in error texts.
QString name(const QUuid &id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

// The key that holds the toolbar's class, without a trailing backslash; callers append the subkey
// they need.
QString classKey()
{
    return QStringLiteral("CLSID\\") + name(pelindra::kMyToolBarClassId);
}

// Every key under ClassesRoot with its values, one line each, to compare whole stores.
QStringList dump(const RegistryStore &store, const QString &path = QString())
{
    QStringList lines;
    // A key whose values cannot be read still gets its line, just without values, so its presence
    // counts in the comparison.
    const auto values = store.values(RegistryRoot::ClassesRoot, path);
    QString line = path + QStringLiteral(" :");
    for (const auto &value : values.value_or(platform::RegistryValues()))
        line += QStringLiteral(" [%1=%2]").arg(value.first, value.second);
    // The root has an empty path and gets no line, but its subkeys are still walked. A line looks
    // like "Pelindra.MyToolBar\CLSID : [={...}]", where the empty name is the key's default value.
    if (!path.isEmpty())
        lines << line;
    // Subkeys come as bare names, so the path is joined here; at the top there must be no leading
    // backslash.
    for (const QString &sub : store.subKeys(RegistryRoot::ClassesRoot, path))
        lines << dump(store, path.isEmpty() ? sub : path + QLatin1Char('\\') + sub);
    return lines;
}

} // namespace

using Registration = RegisteredLibrary;

TEST_F(Registration, RecordsTheClassItsInterfacesAndTheLibraryPath)
{
    const RegistryStore store(registryPath);
    const auto root = RegistryRoot::ClassesRoot;
    // The empty value name asks for the key's default value, here and in the lookups below.
    EXPECT_EQ(store.value(root, classKey() + QStringLiteral("\\InprocServer32"), QString()),
        QFileInfo(libraryPath()).absoluteFilePath());
    EXPECT_EQ(store.value(root, classKey() + QStringLiteral("\\ProgID"), QString()),
        QStringLiteral("Pelindra.MyToolBar"));
    EXPECT_EQ(store.value(root, QStringLiteral("Pelindra.MyToolBar\\CLSID"), QString()),
        name(pelindra::kMyToolBarClassId));
    EXPECT_EQ(
        store.value(root, QStringLiteral("Interface\\") + name(pelindra::kMyToolBarInterfaceId), QString()),
        QStringLiteral("_MyToolBar"));
    EXPECT_EQ(
        store.value(root, QStringLiteral("Interface\\") + name(pelindra::kMyToolBarEventsId), QString()),
        QStringLiteral("__MyToolBar"));
    EXPECT_EQ(store.value(root,
                  QStringLiteral("TypeLib\\") + name(pelindra::kTypeLibraryId) + QStringLiteral("\\2.0"),
                  QString()),
        QStringLiteral("Pelindra"));
    // A marker key: its presence is what is checked, not a value.
    EXPECT_TRUE(store.keyExists(root, classKey() + QStringLiteral("\\Control")));
}

TEST_F(Registration, RegisteringTwiceChangesNothing)
{
    // SetUp has registered the library once already, so the call below is the second time.
    const QStringList once = dump(RegistryStore(registryPath));
    ASSERT_EQ(library.registerServer(), component::kOk);
    EXPECT_EQ(dump(RegistryStore(registryPath)), once);
}

TEST_F(Registration, UnregisteringRemovesExactlyWhatWasRegistered)
{
    // Starts from an unregistered library, so that the neighbours are written into a store without
    // our own keys and the first dump holds nothing of ours.
    ASSERT_EQ(library.unregisterServer(), component::kOk);
    RegistryStore store(registryPath);
    // Other classes, interfaces and type-library versions live beside ours.
    const auto root = RegistryRoot::ClassesRoot;
    ASSERT_TRUE(
        store.setValue(root, QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"),
            QString(), QStringLiteral("/opt/other.so")));
    ASSERT_TRUE(store.setValue(root, QStringLiteral("Interface\\{55555555-1111-2222-3333-444444444444}"),
        QString(), QStringLiteral("_Other")));
    // The same type library identifier under another version: unregistering 2.0 must leave the
    // shared parent key and its 1.0 branch in place.
    ASSERT_TRUE(store.setValue(root,
        QStringLiteral("TypeLib\\") + name(pelindra::kTypeLibraryId) + QStringLiteral("\\1.0"), QString(),
        QStringLiteral("Pelindra")));
    const QStringList before = dump(store);

    ASSERT_EQ(library.registerServer(), component::kOk);
    // Shows that registering did change the store; otherwise the comparison after unregistering
    // would prove nothing.
    EXPECT_NE(dump(store), before);
    ASSERT_EQ(library.unregisterServer(), component::kOk);
    EXPECT_EQ(dump(store), before);

    // Unregistering what is not registered is no failure.
    EXPECT_EQ(library.unregisterServer(), component::kOk);
    EXPECT_EQ(dump(store), before);
}

TEST_F(Registration, AfterUnregistrationTheSameCreationFails)
{
    {
        // In a scope of its own, so that this window and its control are gone before the class is
        // unregistered. The successful creation also shows that the later failure comes from the
        // missing registration.
        HostWindow host;
        ASSERT_TRUE(host.create());
    }
    ASSERT_EQ(library.unregisterServer(), component::kOk);
    HostWindow host;
    EXPECT_FALSE(host.create());
    EXPECT_EQ(host.site->result(), component::kClassNotRegistered);
    EXPECT_TRUE(host.site->errorDescription().contains(name(pelindra::kMyToolBarClassId)))
        << qPrintable(host.site->errorDescription());
    EXPECT_EQ(host.site->control(), nullptr);
    // A failed creation must not leave a half-made widget behind in the host's window.
    EXPECT_TRUE(host.window.findChildren<QWidget *>().isEmpty());
}

TEST_F(Registration, BrokenRegistrationsGiveTheHostAClearError)
{
    const QString folder = testenv::freshDir(QStringLiteral("broken"));
    const QString notALibrary = folder + QStringLiteral("/libPelindra.so");
    // A file with the library's name but plain text inside: it exists, so loading it is what has
    // to fail.
    QFile text(notALibrary);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    // The folder "gone" is not created, so this path leads nowhere.
    const QString gone = folder + QStringLiteral("/gone/libPelindra.so");

    const struct
    {
        const char *what;
        QString serverPath; // empty: the path value is removed
        component::HResult result;
        // Text that the error description must contain: the path when the library cannot be
        // loaded, the class identifier when no path is registered.
        QString mentions;
    } cases[] = {
        { "file gone", gone, component::kLibraryNotFound, gone },
        { "not a library", notALibrary, component::kLibraryNotFound, notALibrary },
        { "no path", QString(), component::kClassNotRegistered, name(pelindra::kMyToolBarClassId) },
    };
    for (const auto &c : cases) {
        // Registers afresh in each round, which repairs the path that the previous case damaged.
        ASSERT_EQ(library.registerServer(), component::kOk);
        RegistryStore store(registryPath);
        const QString serverKey = classKey() + QStringLiteral("\\InprocServer32");
        // An empty path stands for a missing value, so the value is deleted and not set to an
        // empty string. The class key itself stays, so this differs from an unregistered class.
        if (c.serverPath.isEmpty())
            ASSERT_TRUE(store.deleteValue(RegistryRoot::ClassesRoot, serverKey, QString()));
        else
            ASSERT_TRUE(store.setValue(RegistryRoot::ClassesRoot, serverKey, QString(), c.serverPath));

        HostWindow host;
        EXPECT_FALSE(host.create()) << c.what;
        EXPECT_EQ(host.site->result(), c.result) << c.what;
        EXPECT_TRUE(host.site->errorDescription().contains(c.mentions))
            << c.what << ": " << qPrintable(host.site->errorDescription());
        EXPECT_EQ(host.site->control(), nullptr) << c.what;
    }
}

TEST_F(Registration, UnreadableRegistryStoreIsReported)
{
    QFile file(registryPath);
    // Overwrites the store that SetUp filled with bytes that are not a store.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no registry store");
    file.close();
    HostWindow host;
    EXPECT_FALSE(host.create());
    EXPECT_EQ(host.site->result(), component::kClassNotRegistered);
    // The store's own reason is passed on.
    const RegistryStore store(registryPath);
    // This lookup has to come before lastError is asked: it makes the second store read the file
    // and meet the same error as the host's creation did.
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, classKey()));
    ASSERT_FALSE(store.lastError().isEmpty());
    EXPECT_TRUE(host.site->errorDescription().contains(store.lastError()))
        << qPrintable(host.site->errorDescription());
    // Registration refuses to overwrite a store it cannot read.
    EXPECT_EQ(library.registerServer(), component::kRegistrationFailed);
}

TEST_F(Registration, ClassObjectOnlyForTheToolbarClass)
{
    component::ClassFactory *factory = nullptr;
    // A random identifier belongs to no class. The second request uses an identifier the library
    // does know, but as an interface and not as a class.
    EXPECT_EQ(library.getClassObject(QUuid::createUuid(), &factory), component::kClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(
        library.getClassObject(pelindra::kMyToolBarInterfaceId, &factory), component::kClassNotAvailable);

    // The export itself, asked for another interface or without a place for the answer.
    QLibrary raw(libraryPath());
    auto getClassObject
        = reinterpret_cast<component::DllGetClassObjectFunction>(raw.resolve("DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);
    // Starts as a non-null pointer, so that finding null afterwards proves the export cleared it
    // on failure.
    void *object = &factory;
    const QUuid classId = pelindra::kMyToolBarClassId;
    const QUuid otherInterface = QUuid::createUuid();
    EXPECT_EQ(getClassObject(&classId, &otherInterface, &object), component::kNoInterface);
    EXPECT_EQ(object, nullptr);
    // With no place for the answer the call must return an error and not write through the null
    // pointer.
    EXPECT_EQ(
        getClassObject(&classId, &component::kClassFactoryInterfaceId, nullptr), component::kInvalidPointer);
    // A null class identifier is answered like an unknown class.
    EXPECT_EQ(getClassObject(nullptr, &component::kClassFactoryInterfaceId, &object),
        component::kClassNotAvailable);
}

TEST_F(Registration, FactoryMakesTheControlOnlyForItsInterface)
{
    component::ClassFactory *factory = nullptr;
    ASSERT_EQ(library.getClassObject(pelindra::kMyToolBarClassId, &factory), component::kOk);
    ASSERT_NE(factory, nullptr);
    QWidget parent;
    // Points at the parent to begin with, so the null seen after the refused call must have been
    // written by CreateInstance.
    QWidget *control = &parent;
    EXPECT_EQ(
        factory->CreateInstance(pelindra::kMyToolBarEventsId, &parent, &control), component::kNoInterface);
    EXPECT_EQ(control, nullptr);
    EXPECT_TRUE(parent.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(factory->CreateInstance(pelindra::kMyToolBarInterfaceId, &parent, nullptr),
        component::kInvalidPointer);
    // A null interface identifier stands for the control's own interface and succeeds. The parent
    // then owns the control, which goes when the parent is destroyed.
    EXPECT_EQ(factory->CreateInstance(QUuid(), &parent, &control), component::kOk);
    EXPECT_EQ(control->parentWidget(), &parent);
    // Zero means that this was the last reference; the factory must not be used after it.
    EXPECT_EQ(factory->Release(), 0u);
}

// Three things keep the library loaded: a live factory, a server lock and a live control. The test
// holds them one after another, so that each answer of kFalse has a single new cause.
TEST_F(Registration, CanUnloadOnlyWithoutLiveObjectsOrLocks)
{
    EXPECT_EQ(library.canUnloadNow(), component::kOk);

    component::ClassFactory *factory = nullptr;
    ASSERT_EQ(library.getClassObject(pelindra::kMyToolBarClassId, &factory), component::kOk);
    EXPECT_EQ(library.canUnloadNow(), component::kFalse) << "a factory is alive";
    // The factory arrives with one reference; AddRef makes two and Release brings it back to one.
    EXPECT_EQ(factory->AddRef(), 2u);
    EXPECT_EQ(factory->Release(), 1u);
    EXPECT_EQ(factory->LockServer(true), component::kOk);
    // The last reference goes while the lock is still held, so the lock has to outlive the factory
    // that took it.
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(library.canUnloadNow(), component::kFalse) << "the factory is locked";

    {
        HostWindow host;
        ASSERT_TRUE(host.create());
        ASSERT_EQ(library.getClassObject(pelindra::kMyToolBarClassId, &factory), component::kOk);
        // A different factory object gives back the lock taken through the first one, so locks are
        // counted for the library and not for each factory. Once this factory is released too,
        // just the control is left.
        EXPECT_EQ(factory->LockServer(false), component::kOk);
        EXPECT_EQ(factory->Release(), 0u);
        EXPECT_EQ(library.canUnloadNow(), component::kFalse) << "a control is alive";
    }
    // The window's scope has ended and its control with it, so nothing holds the library any more.
    EXPECT_EQ(library.canUnloadNow(), component::kOk);
}

// Uses no fixture, because the work is done by another process. The changed environment is handed
// to that process alone; this one names the store by its path when it reads it.
TEST(RegisterProgram, RegistersAndUnregistersTheLibrary)
{
    const QString registry = testenv::freshDir(QStringLiteral("program")) + QStringLiteral("/registry");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORMELINA_REGISTRY"), registry);
    // Runs the program to its end and returns its exit code with what it wrote to standard error.
    const auto run = [&](const QStringList &arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PELINDRA_REGISTER_PATH), arguments);
        EXPECT_TRUE(program.waitForFinished());
        return std::make_pair(program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()));
    };
    const QString serverKey = classKey() + QStringLiteral("\\InprocServer32");

    // Without a path: the library beside the program.
    EXPECT_EQ(run({}).first, 0);
    const auto path = RegistryStore(registry).value(RegistryRoot::ClassesRoot, serverKey, QString());
    ASSERT_TRUE(path.has_value());
    // Canonical paths, because the program works out the path itself and may spell the same file
    // differently, for instance through a link.
    EXPECT_EQ(QFileInfo(*path).canonicalFilePath(), QFileInfo(libraryPath()).canonicalFilePath());

    EXPECT_EQ(run({ QStringLiteral("--unregister"), libraryPath() }).first, 0);
    EXPECT_FALSE(RegistryStore(registry).keyExists(RegistryRoot::ClassesRoot, classKey()));

    const QString missing = testenv::root() + QStringLiteral("/nowhere/libPelindra.so");
    const auto [status, message] = run({ missing });
    // The exit codes tell the cases apart: 0 for success, 1 for a library that cannot be handled,
    // 2 for an option the program does not know.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(message.contains(missing)) << qPrintable(message);
    EXPECT_EQ(run({ QStringLiteral("--bogus") }).first, 2);
}
