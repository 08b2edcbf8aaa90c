#include "platform/registry/registry_store.h"

#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>
#include <vector>

namespace platform {

namespace {

// The file is JSON: arrays keep the order of keys and values, and JSON strings carry any text.
//   {"format": "Ormelina registry", "version": 1,
//    "roots": [{"name": "HKEY_LOCAL_MACHINE", "values": [[name, data], ...], "keys": [...]}]}
const QString kFormat = QStringLiteral("Ormelina registry");
constexpr int kVersion = 1;
// Writers hold the lock for a few milliseconds; waiting this long means something is wrong.
constexpr int kLockTimeoutMs = 10000;
// Keys nested deeper than this are not something the programs ever write.
constexpr int kMaxDepth = 256;

struct Key
{
    QString name;
    RegistryValues values;
    std::vector<Key> subKeys;
};

constexpr std::array<RegistryRoot, 3> kRoots
    = { RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine };

struct Tree
{
    std::array<Key, 3> roots;

    Key &root(RegistryRoot which) { return roots[quint32(which) - quint32(RegistryRoot::ClassesRoot)]; }
};

QStringList splitKeyPath(const QString &keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

Key *findSubKey(Key &key, const QString &name)
{
    const QString folded = name.toCaseFolded();
    for (Key &sub : key.subKeys) {
        if (sub.name.toCaseFolded() == folded)
            return &sub;
    }
    return nullptr;
}

Key *findKey(Key &root, const QStringList &parts)
{
    Key *key = &root;
    for (const QString &part : parts) {
        key = findSubKey(*key, part);
        if (!key)
            return nullptr;
    }
    return key;
}

Key &makeKey(Key &root, const QStringList &parts)
{
    Key *key = &root;
    for (const QString &part : parts) {
        Key *sub = findSubKey(*key, part);
        if (!sub) {
            key->subKeys.push_back(Key { part, {}, {} });
            sub = &key->subKeys.back();
        }
        key = sub;
    }
    return *key;
}

qsizetype findValue(const RegistryValues &values, const QString &name)
{
    const QString folded = name.toCaseFolded();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values.at(i).first.toCaseFolded() == folded)
            return i;
    }
    return -1;
}

QJsonObject toJson(const Key &key)
{
    QJsonArray values;
    for (const auto &[name, data] : key.values)
        values.append(QJsonArray { name, data });
    QJsonArray subKeys;
    for (const Key &sub : key.subKeys)
        subKeys.append(toJson(sub));
    QJsonObject object;
    object.insert(QStringLiteral("name"), key.name);
    object.insert(QStringLiteral("values"), values);
    object.insert(QStringLiteral("keys"), subKeys);
    return object;
}

bool fromJson(const QJsonValue &json, Key &key, int depth, QString &error)
{
    if (depth > kMaxDepth) {
        error = QStringLiteral("υπερβολικά πολλά επίπεδα κλειδιών");
        return false;
    }
    if (!json.isObject() || !json[QStringLiteral("name")].isString()) {
        error = QStringLiteral("ένα κλειδί χωρίς όνομα");
        return false;
    }
    key.name = json[QStringLiteral("name")].toString();
    const QJsonValue values = json[QStringLiteral("values")];
    const QJsonValue subKeys = json[QStringLiteral("keys")];
    if (!(values.isArray() || values.isUndefined()) || !(subKeys.isArray() || subKeys.isUndefined())) {
        error = QStringLiteral("το κλειδί «%1» είναι κακοσχηματισμένο").arg(key.name);
        return false;
    }
    for (const QJsonValue &value : values.toArray()) {
        const QJsonArray pair = value.toArray();
        if (!value.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
            error = QStringLiteral("το κλειδί «%1» έχει κακοσχηματισμένη τιμή").arg(key.name);
            return false;
        }
        const QString name = pair.at(0).toString();
        if (findValue(key.values, name) >= 0) {
            error = QStringLiteral("το κλειδί «%1» έχει δύο φορές την τιμή «%2»").arg(key.name, name);
            return false;
        }
        key.values.append({ name, pair.at(1).toString() });
    }
    for (const QJsonValue &subJson : subKeys.toArray()) {
        Key sub;
        if (!fromJson(subJson, sub, depth + 1, error))
            return false;
        if (sub.name.isEmpty() || sub.name.contains(QLatin1Char('\\')) || findSubKey(key, sub.name)) {
            error = QStringLiteral("το κλειδί «%1» έχει το υποκλειδί «%2» δύο φορές ή λανθασμένο")
                        .arg(key.name, sub.name);
            return false;
        }
        key.subKeys.push_back(std::move(sub));
    }
    return true;
}

QByteArray serialize(Tree &tree)
{
    QJsonArray roots;
    for (RegistryRoot which : kRoots) {
        Key &root = tree.root(which);
        if (root.values.isEmpty() && root.subKeys.empty())
            continue;
        root.name = RegistryStore::rootName(which);
        roots.append(toJson(root));
    }
    QJsonObject document;
    document.insert(QStringLiteral("format"), kFormat);
    document.insert(QStringLiteral("version"), kVersion);
    document.insert(QStringLiteral("roots"), roots);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

RegistryError parse(const QByteArray &bytes, Tree &tree, QString &error)
{
    // An empty file holds nothing; it is what a fresh set-up may leave.
    if (bytes.trimmed().isEmpty())
        return RegistryError::None;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("δεν είναι αρχείο μητρώου (%1 στο byte %2)")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return RegistryError::Corrupt;
    }
    const QJsonObject object = document.object();
    if (!document.isObject() || object.value(QStringLiteral("format")).toString() != kFormat) {
        error = QStringLiteral("δεν είναι αρχείο μητρώου");
        return RegistryError::Corrupt;
    }
    if (object.value(QStringLiteral("version")).toInt(-1) != kVersion) {
        error = QStringLiteral("αρχείο μητρώου άγνωστης έκδοσης");
        return RegistryError::Corrupt;
    }
    const QJsonValue roots = object.value(QStringLiteral("roots"));
    if (!roots.isArray()) {
        error = QStringLiteral("αρχείο μητρώου χωρίς ριζικά κλειδιά");
        return RegistryError::Corrupt;
    }
    std::array<bool, 3> seen = { false, false, false };
    for (const QJsonValue &rootJson : roots.toArray()) {
        Key root;
        if (!fromJson(rootJson, root, 0, error))
            return RegistryError::Corrupt;
        bool known = false;
        for (qsizetype i = 0; i < qsizetype(kRoots.size()); ++i) {
            if (root.name == RegistryStore::rootName(kRoots[i]) && !seen[i]) {
                seen[i] = true;
                known = true;
                tree.roots[i] = std::move(root);
                break;
            }
        }
        if (!known) {
            error = QStringLiteral("άγνωστο ή επαναλαμβανόμενο ριζικό κλειδί «%1»").arg(root.name);
            return RegistryError::Corrupt;
        }
    }
    return RegistryError::None;
}

RegistryError load(const QString &path, Tree &tree, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return RegistryError::None;
    if (info.isDir()) {
        error = QStringLiteral("το αρχείο μητρώου %1 είναι φάκελος").arg(path);
        return RegistryError::Unreadable;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("δεν είναι δυνατή η ανάγνωση του αρχείου μητρώου %1: %2")
                    .arg(path, greekSystemReason(file.errorString()));
        return RegistryError::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("δεν είναι δυνατή η ανάγνωση του αρχείου μητρώου %1: %2")
                    .arg(path, greekSystemReason(file.errorString()));
        return RegistryError::Unreadable;
    }
    const RegistryError result = parse(bytes, tree, error);
    if (result != RegistryError::None)
        error = QStringLiteral("το αρχείο μητρώου %1: %2").arg(path, error);
    return result;
}

} // namespace

RegistryStore::RegistryStore(const QString &filePath)
    : m_path(filePath)
{
}

QString RegistryStore::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("ORMELINA_REGISTRY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStringLiteral("Ormelina/registry"));
}

QString RegistryStore::rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return QString();
}

bool RegistryStore::isValidRoot(quint32 number)
{
    return !rootName(RegistryRoot(number)).isEmpty();
}

void RegistryStore::setError(RegistryError kind, const QString &text) const
{
    m_lastErrorKind = kind;
    m_lastError = text;
}

void RegistryStore::clearError() const
{
    m_lastErrorKind = RegistryError::None;
    m_lastError.clear();
}

// Runs one change of the store: lock, re-read, change, write atomically. The change returns false
// (having set the error) to refuse; it sets `changed` when there is something to write.
template <typename Change> bool RegistryStore::modify(Change change)
{
    clearError();
    const QString folder = parentFolder(m_path);
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        setError(RegistryError::WriteFailed,
            QStringLiteral("δεν είναι δυνατή η δημιουργία του φακέλου μητρώου %1").arg(folder));
        return false;
    }
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) {
        setError(RegistryError::Locked,
            lock.error() == QLockFile::LockFailedError
                ? QStringLiteral("το αρχείο μητρώου %1 είναι κλειδωμένο από άλλο πρόγραμμα").arg(m_path)
                : QStringLiteral("δεν είναι δυνατό το κλείδωμα του αρχείου μητρώου %1").arg(m_path));
        return false;
    }
    Tree tree;
    QString error;
    if (const RegistryError result = load(m_path, tree, error); result != RegistryError::None) {
        setError(result, error);
        return false;
    }
    bool changed = false;
    if (!change(tree, changed))
        return false;
    if (!changed)
        return true;

    const bool isNew = !QFileInfo::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(RegistryError::WriteFailed,
            QStringLiteral("δεν είναι δυνατή η εγγραφή του αρχείου μητρώου %1: %2")
                .arg(m_path, greekSystemReason(file.errorString())));
        return false;
    }
    // The store holds settings that are nobody else's business (the viewer's database password
    // among them); a file we make is the user's alone. An existing file keeps its permissions.
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = serialize(tree);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        setError(RegistryError::WriteFailed,
            QStringLiteral("δεν είναι δυνατή η εγγραφή του αρχείου μητρώου %1: %2")
                .arg(m_path, greekSystemReason(file.errorString())));
        return false;
    }
    return true;
}

bool RegistryStore::setValue(
    RegistryRoot root, const QString &keyPath, const QString &name, const QString &data)
{
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return false;
    }
    return modify([&](Tree &tree, bool &changed) {
        Key &key = makeKey(tree.root(root), splitKeyPath(keyPath));
        const qsizetype index = findValue(key.values, name);
        if (index >= 0)
            key.values[index].second = data;
        else
            key.values.append({ name, data });
        changed = true;
        return true;
    });
}

std::optional<QString> RegistryStore::value(
    RegistryRoot root, const QString &keyPath, const QString &name) const
{
    const std::optional<RegistryValues> all = values(root, keyPath);
    if (!all)
        return std::nullopt;
    const qsizetype index = findValue(*all, name);
    if (index < 0) {
        setError(RegistryError::NotFound,
            QStringLiteral("δεν υπάρχει τιμή «%1» στο κλειδί «%2»").arg(name, keyPath));
        return std::nullopt;
    }
    return all->at(index).second;
}

std::optional<RegistryValues> RegistryStore::values(RegistryRoot root, const QString &keyPath) const
{
    clearError();
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return std::nullopt;
    }
    Tree tree;
    QString error;
    if (const RegistryError result = load(m_path, tree, error); result != RegistryError::None) {
        setError(result, error);
        return std::nullopt;
    }
    const Key *key = findKey(tree.root(root), splitKeyPath(keyPath));
    return key ? key->values : RegistryValues();
}

bool RegistryStore::keyExists(RegistryRoot root, const QString &keyPath) const
{
    clearError();
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return false;
    }
    Tree tree;
    QString error;
    if (const RegistryError result = load(m_path, tree, error); result != RegistryError::None) {
        setError(result, error);
        return false;
    }
    if (!findKey(tree.root(root), splitKeyPath(keyPath))) {
        setError(RegistryError::NotFound, QStringLiteral("δεν υπάρχει κλειδί «%1»").arg(keyPath));
        return false;
    }
    return true;
}

QStringList RegistryStore::subKeys(RegistryRoot root, const QString &keyPath) const
{
    clearError();
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return {};
    }
    Tree tree;
    QString error;
    if (const RegistryError result = load(m_path, tree, error); result != RegistryError::None) {
        setError(result, error);
        return {};
    }
    QStringList names;
    if (const Key *key = findKey(tree.root(root), splitKeyPath(keyPath))) {
        for (const Key &sub : key->subKeys)
            names.append(sub.name);
    }
    return names;
}

bool RegistryStore::deleteValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return false;
    }
    return modify([&](Tree &tree, bool &changed) {
        Key *key = findKey(tree.root(root), splitKeyPath(keyPath));
        const qsizetype index = key ? findValue(key->values, name) : -1;
        if (index < 0) {
            setError(RegistryError::NotFound,
                QStringLiteral("δεν υπάρχει τιμή «%1» στο κλειδί «%2»").arg(name, keyPath));
            return false;
        }
        key->values.removeAt(index);
        changed = true;
        return true;
    });
}

bool RegistryStore::clearKey(RegistryRoot root, const QString &keyPath)
{
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return false;
    }
    return modify([&](Tree &tree, bool &changed) {
        Key *key = findKey(tree.root(root), splitKeyPath(keyPath));
        if (key && !key->values.isEmpty()) {
            key->values.clear();
            changed = true;
        }
        return true;
    });
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString &keyPath)
{
    if (!isValidRoot(quint32(root))) {
        setError(RegistryError::InvalidRoot,
            QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root)));
        return false;
    }
    const QStringList parts = splitKeyPath(keyPath);
    if (parts.isEmpty()) {
        setError(RegistryError::NotFound, QStringLiteral("ένα ριζικό κλειδί δεν μπορεί να διαγραφεί"));
        return false;
    }
    return modify([&](Tree &tree, bool &changed) {
        Key *parent = findKey(tree.root(root), parts.mid(0, parts.size() - 1));
        Key *key = parent ? findSubKey(*parent, parts.last()) : nullptr;
        if (!key) {
            setError(RegistryError::NotFound, QStringLiteral("δεν υπάρχει κλειδί «%1»").arg(keyPath));
            return false;
        }
        parent->subKeys.erase(parent->subKeys.begin() + (key - parent->subKeys.data()));
        changed = true;
        return true;
    });
}

} // namespace platform
