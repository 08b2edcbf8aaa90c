#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// The three roots the programs use, with the numbers the system gives their handles.
enum class RegistryRoot : quint32 {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
};

using RegistryValues = QList<QPair<QString, QString>>; // ordered (name, data)

// Why the last call of a RegistryStore did not succeed.
enum class RegistryError {
    None,
    NotFound, // no such key or value; the store itself is fine
    InvalidRoot, // a number that is none of the three roots
    Unreadable, // the file exists but cannot be read (a folder in its place, no permission)
    Corrupt, // the file can be read but is not a registry store
    Locked, // another program held the store's lock too long
    WriteFailed, // the changed store could not be written
    Refused, // the caller's check refused the change
};

// The registry the programs share: one file holding keys by path, each key an ordered list of
// (name, string data) and its sub-keys. Key-path components and value names compare without regard
// to letter case and are kept as first written. Key paths separate components with backslashes;
// value names may hold any character.
//
// Every change re-reads the file under a lock file beside it and replaces the file atomically (the
// atomic-save helper), so programs writing at the same time do not lose each other's changes, and a
// failed write leaves the file as it was. A file that cannot be read, is not a plain file, is larger
// than any store (64 MB) or is not a store makes every call fail (lastError says why) and is never
// overwritten; a missing file reads as an empty store. What was read is kept per file, so an
// unchanged file is not parsed again.
class RegistryStore
{
public:
    explicit RegistryStore(const QString &filePath = defaultPath());

    // $ORMELINA_REGISTRY when set, else the user's configuration folder (~/.config/Ormelina/registry).
    static QString defaultPath();
    QString filePath() const { return m_path; }

    // Creates the missing keys of the path; a value of the same name keeps its place and its
    // name as first written, and takes the new data.
    bool setValue(RegistryRoot root, const QString &keyPath, const QString &name, const QString &data);
    // Sets a value as setValue does, unless `refuse`, given the key's values as they stand within the
    // same locked change, returns true: nothing is then written (Refused).
    bool setValueUnless(RegistryRoot root, const QString &keyPath, const QString &name, const QString &data,
        const std::function<bool(const RegistryValues &values)> &refuse);
    // Empties the key and writes this one value into it, in one change: a reader sees the key's old
    // values or the new one, never an empty key, and a failure changes nothing.
    bool setOnlyValue(RegistryRoot root, const QString &keyPath, const QString &name, const QString &data);
    // The data of a value; nullopt when the key or the value is missing or the store can't be read.
    std::optional<QString> value(RegistryRoot root, const QString &keyPath, const QString &name) const;
    // The key's values in order; an empty list for a missing key; nullopt when the store can't be read.
    std::optional<RegistryValues> values(RegistryRoot root, const QString &keyPath) const;
    bool keyExists(RegistryRoot root, const QString &keyPath) const;
    // The names of the key's direct sub-keys, in the order they were made.
    QStringList subKeys(RegistryRoot root, const QString &keyPath) const;
    // False (NotFound) when there is no such value.
    bool deleteValue(RegistryRoot root, const QString &keyPath, const QString &name);
    // Removes the key's values and keeps its sub-keys. A missing key is no failure.
    bool clearKey(RegistryRoot root, const QString &keyPath);
    // Removes the key with all its sub-keys. False (NotFound) for a missing key; a root cannot be
    // removed.
    bool deleteKey(RegistryRoot root, const QString &keyPath);

    // Why the last call failed; empty after a call that succeeded.
    QString lastError() const { return m_lastError; }
    RegistryError lastErrorKind() const { return m_lastErrorKind; }

    // The name the system gives a root ("HKEY_LOCAL_MACHINE"); empty for an unknown number.
    static QString rootName(RegistryRoot root);
    static bool isValidRoot(quint32 number);

private:
    template <typename Change> bool modify(Change change);
    template <typename Result, typename Read>
    Result read(RegistryRoot root, const QString &keyPath, Result unread, Read read) const;
    // False, with the error set, for a number that is none of the three roots.
    bool acceptRoot(RegistryRoot root) const;
    void setError(RegistryError kind, const QString &text) const;
    void clearError() const;

    QString m_path;
    mutable QString m_lastError;
    mutable RegistryError m_lastErrorKind = RegistryError::None;
};

namespace detail {
// For tests: a function run by every change while it holds the writers' lock, after the store was
// read and before it is written. Empty to remove it.
void setRegistryChangeHook(std::function<void()> hook);
} // namespace detail

} // namespace platform
