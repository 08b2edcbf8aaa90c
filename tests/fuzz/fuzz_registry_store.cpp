// Fuzz target of the registry store's reader: the input is the store file. Besides not crashing or
// hanging: a store that cannot be read refuses every change and is never rewritten; a store that
// can be read keeps everything that was in it through a change, and gains the value written.
#include "platform/registry/registry_store.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using platform::RegistryRoot;
using platform::RegistryStore;

// Every value of the store: (root, key path folded, value name folded) -> (name, data).
using Contents = QMap<QString, QPair<QString, QString>>;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString storePath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("registry"));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool collect(
    const RegistryStore &store, RegistryRoot root, const QString &keyPath, Contents &contents, int depth)
{
    const auto values = store.values(root, keyPath);
    if (!values || depth > 300)
        return false;
    for (const auto &[name, data] : *values) {
        const QString where
            = QStringLiteral("%1|%2|%3").arg(quint32(root)).arg(keyPath.toCaseFolded(), name.toCaseFolded());
        check(!contents.contains(where)); // names are unique within a key, letter case aside
        contents.insert(where, { name, data });
    }
    for (const QString &sub : store.subKeys(root, keyPath)) {
        if (!collect(store, root, keyPath.isEmpty() ? sub : keyPath + QLatin1Char('\\') + sub, contents,
                depth + 1))
            return false;
    }
    return true;
}

std::optional<Contents> contentsOf(const RegistryStore &store)
{
    Contents contents;
    for (RegistryRoot root :
        { RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine }) {
        if (!collect(store, root, QString(), contents, 0))
            return std::nullopt;
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(storePath());
        check(file.open(QIODevice::WriteOnly) && file.write(input) == input.size());
    }
    RegistryStore store(storePath());
    const std::optional<Contents> before = contentsOf(store);
    const QString key = QStringLiteral("Software\\Ορμελίνα\\Fuzz");
    const QString name = QStringLiteral("Τιμή");
    const QString value = QStringLiteral("C:\\δεδομένα/ormelina.sqlite");

    if (!before) {
        check(!store.lastError().isEmpty());
        check(!store.setValue(RegistryRoot::LocalMachine, key, name, value));
        check(!store.setOnlyValue(RegistryRoot::LocalMachine, key, name, value));
        check(!store.deleteKey(RegistryRoot::LocalMachine, QStringLiteral("Software")));
        check(bytesOf(storePath()) == input);
        return 0;
    }

    check(store.setValue(RegistryRoot::LocalMachine, key, name, value));
    const std::optional<Contents> after = contentsOf(RegistryStore(storePath()));
    check(after.has_value());
    const QString written = QStringLiteral("%1|%2|%3")
                                .arg(quint32(RegistryRoot::LocalMachine))
                                .arg(key.toCaseFolded(), name.toCaseFolded());
    for (auto it = before->cbegin(); it != before->cend(); ++it) {
        if (it.key() == written)
            continue;
        check(after->value(it.key()) == it.value());
    }
    check(after->value(written).second == value);
    check(after->size() == before->size() + (before->contains(written) ? 0 : 1));
    return 0;
}
