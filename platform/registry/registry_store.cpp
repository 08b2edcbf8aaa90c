#include "platform/registry/registry_store.h"

#include "platform/files/atomic_save.h"
#include "platform/files/bounded_read.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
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

// One key: its values and sub-keys in order, each with an index of the case-folded names, so that
// finding a name does not compare it with every other.
struct Key
{
    QString name;
    RegistryValues values;
    std::vector<Key> subKeys;
    QHash<QString, qsizetype> valueIndex; // folded value name -> position in values
    QHash<QString, std::size_t> subKeyIndex; // folded sub-key name -> position in subKeys

    qsizetype findValue(const QString &valueName) const
    {
        return valueIndex.value(valueName.toCaseFolded(), -1);
    }
    void addValue(const QString &valueName, const QString &data)
    {
        valueIndex.insert(valueName.toCaseFolded(), values.size());
        values.append({ valueName, data });
    }
    void removeValue(qsizetype index)
    {
        values.removeAt(index);
        valueIndex.clear();
        for (qsizetype i = 0; i < values.size(); ++i)
            valueIndex.insert(values.at(i).first.toCaseFolded(), i);
    }
    void clearValues()
    {
        values.clear();
        valueIndex.clear();
    }
    Key *findSubKey(const QString &keyName)
    {
        const auto found = subKeyIndex.constFind(keyName.toCaseFolded());
        return found == subKeyIndex.cend() ? nullptr : &subKeys[*found];
    }
    const Key *findSubKey(const QString &keyName) const
    {
        return const_cast<Key *>(this)->findSubKey(keyName);
    }
    Key &addSubKey(Key sub)
    {
        subKeyIndex.insert(sub.name.toCaseFolded(), subKeys.size());
        subKeys.push_back(std::move(sub));
        return subKeys.back();
    }
    void removeSubKey(std::size_t index)
    {
        subKeys.erase(subKeys.begin() + std::ptrdiff_t(index));
        subKeyIndex.clear();
        for (std::size_t i = 0; i < subKeys.size(); ++i)
            subKeyIndex.insert(subKeys[i].name.toCaseFolded(), i);
    }
};

constexpr std::array<RegistryRoot, 3> kRoots
    = { RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine };

struct Tree
{
    std::array<Key, 3> roots;

    Key &root(RegistryRoot which) { return roots[quint32(which) - quint32(RegistryRoot::ClassesRoot)]; }
    const Key &root(RegistryRoot which) const
    {
        return roots[quint32(which) - quint32(RegistryRoot::ClassesRoot)];
    }
};

QStringList splitKeyPath(const QString &keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

const Key *findKey(const Key &root, const QStringList &parts)
{
    const Key *key = &root;
    for (const QString &part : parts) {
        key = key->findSubKey(part);
        if (!key)
            return nullptr;
    }
    return key;
}

Key *findKey(Key &root, const QStringList &parts)
{
    return const_cast<Key *>(findKey(static_cast<const Key &>(root), parts));
}

Key &makeKey(Key &root, const QStringList &parts)
{
    Key *key = &root;
    for (const QString &part : parts) {
        Key *sub = key->findSubKey(part);
        key = sub ? sub : &key->addSubKey(Key { part, {}, {}, {}, {} });
    }
    return *key;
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
        if (key.findValue(name) >= 0) {
            error = QStringLiteral("το κλειδί «%1» έχει δύο φορές την τιμή «%2»").arg(key.name, name);
            return false;
        }
        key.addValue(name, pair.at(1).toString());
    }
    for (const QJsonValue &subJson : subKeys.toArray()) {
        Key sub;
        if (!fromJson(subJson, sub, depth + 1, error))
            return false;
        if (sub.name.isEmpty() || sub.name.contains(QLatin1Char('\\')) || key.findSubKey(sub.name)) {
            error = QStringLiteral("το κλειδί «%1» έχει το υποκλειδί «%2» δύο φορές ή λανθασμένο")
                        .arg(key.name, sub.name);
            return false;
        }
        key.addSubKey(std::move(sub));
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

// Far larger than any store the programs write (twenty thousand values take a few megabytes): a
// bigger file is refused before it is read.
constexpr qint64 kMaxStoreBytes = 64LL * 1024 * 1024;

using SharedTree = std::shared_ptr<const Tree>;

// What the file looked like when it was read.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    static FileStamp of(const struct stat &status)
    {
        return FileStamp { status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim };
    }
    bool operator==(const FileStamp &other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// The last store read from each file, so that an unchanged file is neither parsed nor read again.
// The file's time stamps are coarse, so a change in the same tick as a read can leave its status
// as it was: the status alone is trusted only once the file had stood unchanged for a while before
// it was read; a file changed more recently is read again and compared byte for byte. Writers
// replace the file by renaming, which gives it a new status in any case.
struct CachedStore
{
    FileStamp stamp;
    timespec readAt {};
    QByteArray bytes;
    SharedTree tree;
    quint64 lastUse = 0;
};

constexpr std::size_t kMaxCachedStores = 8;
constexpr time_t kSettledSeconds = 2;

struct StoreCache
{
    std::mutex mutex;
    std::map<QString, CachedStore> stores;
    quint64 uses = 0;
};

StoreCache &cache()
{
    static StoreCache instance;
    return instance;
}

bool settled(const CachedStore &cached)
{
    const time_t before = cached.readAt.tv_sec - kSettledSeconds;
    return cached.stamp.modified.tv_sec < before && cached.stamp.changed.tv_sec < before;
}

void remember(const QString &path, const FileStamp &stamp, const timespec &readAt, const QByteArray &bytes,
    const SharedTree &tree)
{
    StoreCache &stores = cache();
    std::lock_guard guard(stores.mutex);
    if (stores.stores.size() >= kMaxCachedStores && !stores.stores.contains(path)) {
        auto oldest = stores.stores.begin();
        for (auto it = stores.stores.begin(); it != stores.stores.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        stores.stores.erase(oldest);
    }
    stores.stores[path] = CachedStore { stamp, readAt, bytes, tree, ++stores.uses };
}

// The cached tree when the file's status and age allow taking it unread.
SharedTree cachedUnread(const QString &path, const FileStamp &stamp)
{
    StoreCache &stores = cache();
    std::lock_guard guard(stores.mutex);
    const auto found = stores.stores.find(path);
    if (found == stores.stores.end() || !(found->second.stamp == stamp) || !settled(found->second))
        return nullptr;
    found->second.lastUse = ++stores.uses;
    return found->second.tree;
}

// The cached tree when the file holds exactly the bytes it was parsed from.
SharedTree cachedSameBytes(
    const QString &path, const QByteArray &bytes, const FileStamp &stamp, const timespec &readAt)
{
    StoreCache &stores = cache();
    std::lock_guard guard(stores.mutex);
    const auto found = stores.stores.find(path);
    if (found == stores.stores.end() || found->second.bytes != bytes)
        return nullptr;
    found->second.stamp = stamp;
    found->second.readAt = readAt;
    found->second.lastUse = ++stores.uses;
    return found->second.tree;
}

QString tooLarge(const QString &path)
{
    return QStringLiteral("το αρχείο μητρώου %1 είναι πολύ μεγάλο για αρχείο μητρώου (πάνω από %2 MB)")
        .arg(path)
        .arg(kMaxStoreBytes / (1024 * 1024));
}

QString cannotRead(const QString &path, int errorNumber)
{
    return QStringLiteral("δεν είναι δυνατή η ανάγνωση του αρχείου μητρώου %1: %2")
        .arg(path, systemErrorText(errorNumber));
}

QString unknownRoot(RegistryRoot root)
{
    return QStringLiteral("άγνωστο ριζικό κλειδί μητρώου %1").arg(quint32(root));
}

// Reads the store at `path`. A missing file is an empty store; anything else that is not a plain
// file, a file over the size limit, or one that cannot be read through is refused before parsing.
// The file is opened without blocking, so a named pipe in its place cannot hold the program up.
RegistryError load(const QString &path, SharedTree &tree, QString &error)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray native = QFile::encodeName(absolute);
    struct stat status
    {
    };
    if (::stat(native.constData(), &status) != 0) {
        const int saved = errno;
        struct stat link
        {
        };
        if (saved == ENOENT && ::lstat(native.constData(), &link) != 0) {
            tree = std::make_shared<const Tree>();
            return RegistryError::None;
        }
        error = cannotRead(path, saved);
        return RegistryError::Unreadable;
    }
    if (S_ISDIR(status.st_mode)) {
        error = QStringLiteral("το αρχείο μητρώου %1 είναι φάκελος").arg(path);
        return RegistryError::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        error = QStringLiteral("το αρχείο μητρώου %1 δεν είναι κανονικό αρχείο").arg(path);
        return RegistryError::Unreadable;
    }
    if (status.st_size > kMaxStoreBytes) {
        error = tooLarge(path);
        return RegistryError::Corrupt;
    }
    if ((tree = cachedUnread(absolute, FileStamp::of(status))))
        return RegistryError::None;

    timespec readAt {};
    ::clock_gettime(CLOCK_REALTIME, &readAt);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = cannotRead(path, errno);
        return RegistryError::Unreadable;
    }
    QByteArray bytes;
    int readError = 0;
    if (::fstat(fd, &status) != 0)
        readError = errno;
    else if (!S_ISREG(status.st_mode))
        readError = EINVAL;
    else
        readError = readWholeFile(fd, kMaxStoreBytes, bytes);
    ::close(fd);
    if (readError != 0) {
        error = cannotRead(path, readError);
        return RegistryError::Unreadable;
    }
    if (bytes.size() > kMaxStoreBytes) {
        error = tooLarge(path);
        return RegistryError::Corrupt;
    }

    const FileStamp stamp = FileStamp::of(status);
    if ((tree = cachedSameBytes(absolute, bytes, stamp, readAt)))
        return RegistryError::None;
    auto parsed = std::make_shared<Tree>();
    const RegistryError result = parse(bytes, *parsed, error);
    if (result != RegistryError::None) {
        error = QStringLiteral("το αρχείο μητρώου %1: %2").arg(path, error);
        return result;
    }
    tree = parsed;
    remember(absolute, stamp, readAt, bytes, tree);
    return RegistryError::None;
}

QString probeName(qint64 processId)
{
    return QStringLiteral(".registry-probe-%1").arg(processId);
}

// Why a new file cannot be written in the folder, found by trying to write one: the system's error
// number, or 0 when it can. The probe goes again at once; one of the same name is what an earlier
// process of this id left when it was killed, and goes too.
int writeProblem(const QString &folder)
{
    const QByteArray probe = QFile::encodeName(
        joinPath(folder.isEmpty() ? QStringLiteral(".") : folder, probeName(qint64(::getpid()))));
    int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.constData()) == 0)
        fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int problem = 0;
    if (::write(fd, "x", 1) != 1)
        problem = errno != 0 ? errno : EIO;
    ::close(fd);
    ::unlink(probe.constData());
    return problem;
}

// Removes the probes that processes killed while probing left in the folder: a probe lives only
// for the moment of its writing, so one whose process is gone is a leftover.
void removeLeftoverProbes(const QString &folder)
{
    static const QRegularExpression name(QStringLiteral(R"(^\.registry-probe-([1-9][0-9]{0,9})$)"));
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString &entry : dir.entryList({ QStringLiteral(".registry-probe-*") },
             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const qint64 processId = match.captured(1).toLongLong();
        const bool gone = processId > INT_MAX || (::kill(pid_t(processId), 0) != 0 && errno == ESRCH);
        if (gone || processId == qint64(::getpid()))
            ::unlink(QFile::encodeName(dir.absoluteFilePath(entry)).constData());
    }
}

// The writers' lock: an exclusive flock on a lock file beside the store. The system releases it
// with its holder's descriptor, so a writer that was killed or crashed never keeps others out; a
// lock file it left behind is only a name. The holder removes the file before it lets go, so a
// lock taken on a file that no longer has the name is no lock: the name is opened again. The file
// holds its holder's process id, which nothing relies on.
class StoreLock
{
public:
    explicit StoreLock(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        timespec start {};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            if (!m_fd.has_value() && !open())
                return;
            if (::flock(*m_fd, LOCK_EX | LOCK_NB) == 0) {
                if (!holdsTheName()) {
                    close(); // its holder removed it meanwhile
                    continue;
                }
                // The holder's process id, for whoever looks; a disk that cannot take these few bytes
                // cannot take the changed store either, and is said to be full before anything is read.
                const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
                if (::ftruncate(*m_fd, 0) != 0
                    || ::pwrite(*m_fd, id.constData(), size_t(id.size()), 0) != id.size()) {
                    m_problem = errno != 0 ? errno : EIO;
                    ::unlink(m_path.constData());
                    close();
                    return;
                }
                m_held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_problem = errno;
                return;
            }
            // Writers hold the lock for a few milliseconds; one that holds it far longer is stuck.
            timespec now {};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            if ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000
                >= kLockTimeoutMs) {
                m_problem = EWOULDBLOCK;
                return;
            }
            const timespec pause { 0, 2 * 1000 * 1000 };
            ::nanosleep(&pause, nullptr);
        }
    }
    ~StoreLock()
    {
        if (m_held)
            ::unlink(m_path.constData());
        close();
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    bool held() const { return m_held; }
    // errno of the failure; EWOULDBLOCK when another writer held the lock too long.
    int problem() const { return m_problem; }

private:
    bool open()
    {
        const int fd = ::open(
            m_path.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_problem = errno;
            return false;
        }
        struct stat status
        {
        };
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            m_problem = EINVAL;
            return false;
        }
        m_fd = fd;
        return true;
    }
    void close()
    {
        if (m_fd.has_value())
            ::close(*m_fd);
        m_fd.reset();
    }
    bool holdsTheName() const
    {
        struct stat locked
        {
        };
        struct stat named
        {
        };
        return ::fstat(*m_fd, &locked) == 0 && ::stat(m_path.constData(), &named) == 0
            && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
    }

    QByteArray m_path;
    std::optional<int> m_fd;
    bool m_held = false;
    int m_problem = 0;
};

std::function<void()> &changeHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void detail::setRegistryChangeHook(std::function<void()> hook)
{
    changeHook() = std::move(hook);
}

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

bool RegistryStore::acceptRoot(RegistryRoot root) const
{
    if (isValidRoot(quint32(root)))
        return true;
    setError(RegistryError::InvalidRoot, unknownRoot(root));
    return false;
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
    const StoreLock lock(m_path + QStringLiteral(".lock"));
    if (!lock.held()) {
        if (lock.problem() == EWOULDBLOCK) {
            setError(RegistryError::Locked,
                QStringLiteral("το αρχείο μητρώου %1 είναι κλειδωμένο από άλλο πρόγραμμα").arg(m_path));
        } else if (const int problem = writeProblem(folder)) {
            // No lock file could be made (a full or read-only disk): the change cannot be written.
            setError(RegistryError::WriteFailed,
                QStringLiteral("δεν είναι δυνατή η εγγραφή του αρχείου μητρώου %1: %2")
                    .arg(m_path, systemErrorReason(problem)));
        } else {
            setError(RegistryError::Locked,
                QStringLiteral("δεν είναι δυνατό το κλείδωμα του αρχείου μητρώου %1: %2")
                    .arg(m_path, systemErrorReason(lock.problem())));
        }
        return false;
    }
    removeLeftoverProbes(folder);
    SharedTree current;
    QString error;
    if (const RegistryError result = load(m_path, current, error); result != RegistryError::None) {
        setError(result, error);
        return false;
    }
    Tree tree = *current;
    bool changed = false;
    if (!change(tree, changed))
        return false;
    if (!changed)
        return true;
    if (changeHook())
        changeHook()();

    // The store holds settings that are nobody else's business (the viewer's database password
    // among them); a file we make is the user's alone. An existing file keeps its permissions.
    const QByteArray bytes = serialize(tree);
    timespec writtenAt {};
    ::clock_gettime(CLOCK_REALTIME, &writtenAt);
    const SaveResult saved = saveAtomically(m_path, bytes, SaveOptions { 0600 });
    if (!saved.ok()) {
        setError(RegistryError::WriteFailed,
            QStringLiteral("δεν είναι δυνατή η εγγραφή του αρχείου μητρώου %1: %2")
                .arg(m_path, saved.reason));
        return false;
    }
    const QString absolute = QFileInfo(m_path).absoluteFilePath();
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(absolute).constData(), &status) == 0)
        remember(
            absolute, FileStamp::of(status), writtenAt, bytes, std::make_shared<const Tree>(std::move(tree)));
    return true;
}

// Runs one reading call: `read` gets the key at `keyPath` (null when it is missing) of a store that
// could be read; otherwise the error is set and the call gives `unread`.
template <typename Result, typename Read>
Result RegistryStore::read(RegistryRoot root, const QString &keyPath, Result unread, Read read) const
{
    clearError();
    if (!acceptRoot(root))
        return unread;
    SharedTree tree;
    QString error;
    if (const RegistryError kind = load(m_path, tree, error); kind != RegistryError::None) {
        setError(kind, error);
        return unread;
    }
    return read(findKey(tree->root(root), splitKeyPath(keyPath)));
}

bool RegistryStore::setValue(
    RegistryRoot root, const QString &keyPath, const QString &name, const QString &data)
{
    // A value that holds the data already is not written again: nothing to lock, and a store that
    // cannot be written (a read-only disk) already says what it is asked to.
    if (const std::optional<QString> current = value(root, keyPath, name); current && *current == data)
        return true;
    return setValueUnless(root, keyPath, name, data, [](const RegistryValues &) { return false; });
}

bool RegistryStore::setValueUnless(RegistryRoot root, const QString &keyPath, const QString &name,
    const QString &data, const std::function<bool(const RegistryValues &values)> &refuse)
{
    return acceptRoot(root) && modify([&](Tree &tree, bool &changed) {
        const Key *existing = findKey(tree.root(root), splitKeyPath(keyPath));
        if (refuse(existing ? existing->values : RegistryValues())) {
            setError(
                RegistryError::Refused, QStringLiteral("η αλλαγή του κλειδιού «%1» δεν έγινε").arg(keyPath));
            return false;
        }
        Key &key = makeKey(tree.root(root), splitKeyPath(keyPath));
        const qsizetype index = key.findValue(name);
        if (index >= 0 && key.values[index].second == data)
            return true; // nothing to write
        if (index >= 0)
            key.values[index].second = data;
        else
            key.addValue(name, data);
        changed = true;
        return true;
    });
}

bool RegistryStore::setOnlyValue(
    RegistryRoot root, const QString &keyPath, const QString &name, const QString &data)
{
    return acceptRoot(root) && modify([&](Tree &tree, bool &changed) {
        Key &key = makeKey(tree.root(root), splitKeyPath(keyPath));
        key.clearValues();
        key.addValue(name, data);
        changed = true;
        return true;
    });
}

std::optional<QString> RegistryStore::value(
    RegistryRoot root, const QString &keyPath, const QString &name) const
{
    return read(root, keyPath, std::optional<QString>(), [&](const Key *key) -> std::optional<QString> {
        const qsizetype index = key ? key->findValue(name) : -1;
        if (index < 0) {
            setError(RegistryError::NotFound,
                QStringLiteral("δεν υπάρχει τιμή «%1» στο κλειδί «%2»").arg(name, keyPath));
            return std::nullopt;
        }
        return key->values.at(index).second;
    });
}

std::optional<RegistryValues> RegistryStore::values(RegistryRoot root, const QString &keyPath) const
{
    return read(root, keyPath, std::optional<RegistryValues>(),
        [](const Key *key) { return std::optional(key ? key->values : RegistryValues()); });
}

bool RegistryStore::keyExists(RegistryRoot root, const QString &keyPath) const
{
    return read(root, keyPath, false, [&](const Key *key) {
        if (!key)
            setError(RegistryError::NotFound, QStringLiteral("δεν υπάρχει κλειδί «%1»").arg(keyPath));
        return key != nullptr;
    });
}

QStringList RegistryStore::subKeys(RegistryRoot root, const QString &keyPath) const
{
    return read(root, keyPath, QStringList(), [](const Key *key) {
        QStringList names;
        if (key) {
            for (const Key &sub : key->subKeys)
                names.append(sub.name);
        }
        return names;
    });
}

bool RegistryStore::deleteValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    return acceptRoot(root) && modify([&](Tree &tree, bool &changed) {
        Key *key = findKey(tree.root(root), splitKeyPath(keyPath));
        const qsizetype index = key ? key->findValue(name) : -1;
        if (index < 0) {
            setError(RegistryError::NotFound,
                QStringLiteral("δεν υπάρχει τιμή «%1» στο κλειδί «%2»").arg(name, keyPath));
            return false;
        }
        key->removeValue(index);
        changed = true;
        return true;
    });
}

bool RegistryStore::clearKey(RegistryRoot root, const QString &keyPath)
{
    return acceptRoot(root) && modify([&](Tree &tree, bool &changed) {
        Key *key = findKey(tree.root(root), splitKeyPath(keyPath));
        if (key && !key->values.isEmpty()) {
            key->clearValues();
            changed = true;
        }
        return true;
    });
}

bool RegistryStore::deleteKey(RegistryRoot root, const QString &keyPath)
{
    if (!acceptRoot(root))
        return false;
    const QStringList parts = splitKeyPath(keyPath);
    if (parts.isEmpty()) {
        setError(RegistryError::NotFound, QStringLiteral("ένα ριζικό κλειδί δεν μπορεί να διαγραφεί"));
        return false;
    }
    return modify([&](Tree &tree, bool &changed) {
        Key *parent = findKey(tree.root(root), parts.mid(0, parts.size() - 1));
        Key *key = parent ? parent->findSubKey(parts.last()) : nullptr;
        if (!key) {
            setError(RegistryError::NotFound, QStringLiteral("δεν υπάρχει κλειδί «%1»").arg(keyPath));
            return false;
        }
        parent->removeSubKey(std::size_t(key - parent->subKeys.data()));
        changed = true;
        return true;
    });
}

} // namespace platform
