#pragma once

#include "platform/registry/registry_store.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A string-keyed dictionary that keeps its pairs in the order they were added. Keys compare
// exactly, letter case included.
class OrderedDictionary
{
public:
    // False, and nothing added, when the key is already there.
    bool add(const QString &key, const QString &item);
    bool contains(const QString &key) const { return m_index.contains(key); }
    // The item of the key; empty when the key is not there.
    QString item(const QString &key) const;
    qsizetype count() const { return m_keys.size(); }
    QStringList keys() const { return m_keys; }
    QStringList items() const { return m_items; }
    void clear();

private:
    QStringList m_keys;
    QStringList m_items;
    QHash<QString, qsizetype> m_index;
};

// The catalogue of content databases and the database chosen for presentation, in the registry
// under HKEY_LOCAL_MACHINE. Create one object per use. Descriptions are kept exactly as given;
// the registry finds them without regard to letter case.
//
// A false result always means the registry was not read or changed as asked; lastError() then says
// why (empty when there was simply nothing to find).
class RegAccess
{
public:
    static constexpr platform::RegistryRoot kRoot = platform::RegistryRoot::LocalMachine;
    // One string value per database: name = description, data = full path of the database file.
    static const QString kCatalogueKey;
    // One string value: the database last chosen for presentation.
    static const QString kChosenDatabaseKey;
    // The built-in database's entry, listed in exactly this form.
    static const QString kBuiltInDescription;
    // The built-in database's file name in its folder.
    static const QString kBuiltInFileName;

    // Empties the chosen-database key and writes the one value description = path into it, in one
    // locked change of the store: false, and the key as it was, when the store cannot be changed.
    bool setDefaultDB(const QString &description, const QString &path);
    // Writes description = path into the catalogue; a value of the same description is replaced.
    bool WriteDB(const QString &description, const QString &path);
    // What keeps a new entry out of the catalogue.
    enum class Clash { None, Description, Path };
    // Writes description = path into the catalogue as a new entry, in one locked change with the
    // check of the catalogue as it then stands: an entry of the same description, or of the same path
    // when `pathMustBeNew`, letter case aside, refuses it (the first such entry in the catalogue's
    // order decides; `clash` says which, `clashing` gets its description as listed). False when
    // refused or when the registry could not be changed (clash None, lastError() says why).
    bool AddDB(const QString &description, const QString &path, bool pathMustBeNew, Clash *clash = nullptr,
        QString *clashing = nullptr);
    // The first value of the chosen-database key; false (and both emptied) when there is none.
    bool getDefaultDB(QString &description, QString &path);
    // Adds one pair description → path per catalogue value, in the catalogue's order; the built-in
    // entry in any letter case is added as kBuiltInDescription. True once every value was read (an
    // absent catalogue gives no pairs).
    bool ReadDBs(OrderedDictionary &dictionary);
    // Removes the catalogue value of the description. True when no such value is left, including
    // when there was none; false when the registry could not be changed.
    bool DeleteDB(const QString &description);
    // The built-in database's folder joined with "ormelina.sqlite", taken from the built-in entry's
    // path whatever its file name; empty when there is no such entry or its path is empty.
    QString FindOrmelinaPath();

    QString lastError() const { return m_lastError; }

private:
    QString m_lastError;
};
