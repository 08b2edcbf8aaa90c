/*
 * Keeps the list of content databases and the current choice in the registry, where a value's name
 * is a database's description and its data is the path. The catalogue key holds one value per
 * database, while the choice has a key of its own that is rewritten whole. ReadDBs fills an
 * OrderedDictionary, which keeps entries in the order read and finds them by description. The
 * RegAccess methods clear the last error on entry, so after a call it tells of that call alone.
 */
#include "content_db/reg_access.h"

#include "platform/files/paths.h"
#include "platform/registry/system_registry.h"

bool OrderedDictionary::add(const QString &key, const QString &item)
{
    if (m_index.contains(key))
        return false;
    // The size before the append is the position the key is about to take: 0 for the first, 1 for
    // the second. Inserting after the append would point one place too far.
    m_index.insert(key, m_keys.size());
    m_keys.append(key);
    m_items.append(item);
    return true;
}

QString OrderedDictionary::item(const QString &key) const
{
    // Positions start at 0, so -1 can only mean an unknown key. The empty string returned then
    // looks the same as an item stored empty.
    const qsizetype index = m_index.value(key, -1);
    return index < 0 ? QString() : m_items.at(index);
}

void OrderedDictionary::clear()
{
    m_keys.clear();
    m_items.clear();
    m_index.clear();
}

const QString RegAccess::kCatalogueKey
    = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Βάσεις Δεδομένων");
const QString RegAccess::kChosenDatabaseKey
    = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Επιλεγμένη Βάση");
const QString RegAccess::kBuiltInDescription = QStringLiteral("Αρχαϊκή Βάση");
const QString RegAccess::kBuiltInFileName = QStringLiteral("ormelina.sqlite");

bool RegAccess::setDefaultDB(const QString &description, const QString &path)
{
    m_lastError.clear();
    // Emptying the key and writing the value is one locked change: a presentation viewer starting
    // meanwhile reads the old choice or the new one, and a failed write keeps the old choice.
    platform::RegistryStore store;
    const bool written = store.setOnlyValue(kRoot, kChosenDatabaseKey, description, path);
    if (!written)
        m_lastError = store.lastError();
    return written;
}

bool RegAccess::WriteDB(const QString &description, const QString &path)
{
    m_lastError.clear();
    platform::RegistryHelper helper;
    const bool written = helper.SetStringValue(kRoot, kCatalogueKey, description, path);
    m_lastError = helper.lastError();
    return written;
}

bool RegAccess::AddDB(
    const QString &description, const QString &path, bool pathMustBeNew, Clash *clash, QString *clashing)
{
    m_lastError.clear();
    Clash found = Clash::None;
    QString foundDescription;
    platform::RegistryStore store;
    // The callback returns true to stop the write. It ends at the first clashing entry, and within
    // one entry a matching description outranks a matching path.
    const bool written = store.setValueUnless(
        kRoot, kCatalogueKey, description, path, [&](const platform::RegistryValues &catalogue) {
            for (const auto &[name, data] : catalogue) {
                if (platform::equalsIgnoringCase(name, description))
                    found = Clash::Description;
                else if (pathMustBeNew && platform::equalsIgnoringCase(data, path))
                    found = Clash::Path;
                if (found != Clash::None) {
                    foundDescription = platform::equalsIgnoringCase(name, kBuiltInDescription)
                        ? kBuiltInDescription
                        : name;
                    return true;
                }
            }
            return false;
        });
    if (clash)
        *clash = found;
    if (clashing)
        *clashing = foundDescription;
    // A clash is reported through `found` and leaves the error empty; only a refusal without a
    // clash is the store's failure.
    if (!written && found == Clash::None)
        m_lastError = store.lastError();
    return written;
}

bool RegAccess::getDefaultDB(QString &description, QString &path)
{
    m_lastError.clear();
    platform::RegistryHelper helper;
    // A fresh helper starts at the first value, which is the choice, as setDefaultDB leaves just
    // one value in this key.
    const bool found = helper.EnumNextValue(kRoot, kChosenDatabaseKey, description, path);
    m_lastError = helper.lastError();
    return found;
}

bool RegAccess::ReadDBs(OrderedDictionary &dictionary)
{
    m_lastError.clear();
    platform::RegistryHelper helper;
    QString description;
    QString path;
    // The helper carries the position of the enumeration, so one instance must serve the whole
    // loop. The loop also ends on a failure, which only the helper's error tells from the end of
    // the list.
    while (helper.EnumNextValue(kRoot, kCatalogueKey, description, path)) {
        // With one spelling for the built-in entry, callers can look it up by the constant, and
        // two spellings of it count as a duplicate.
        if (platform::equalsIgnoringCase(description, kBuiltInDescription))
            description = kBuiltInDescription;
        // The dictionary is not cleared first, so a description it already holds ends the reading
        // too; the entries added before that stay in it.
        if (!dictionary.add(description, path)) {
            m_lastError = QStringLiteral("the catalogue lists \"%1\" twice").arg(description);
            return false;
        }
    }
    m_lastError = helper.lastError();
    return m_lastError.isEmpty();
}

bool RegAccess::DeleteDB(const QString &description)
{
    m_lastError.clear();
    platform::HKEY key = 0;
    long result = platform::RegOpenKey(platform::HKEY_LOCAL_MACHINE, kCatalogueKey, &key);
    if (result == platform::ERROR_FILE_NOT_FOUND)
        return true; // no catalogue, so no such entry
    if (result == platform::ERROR_SUCCESS) {
        result = platform::RegDeleteValue(key, description);
        platform::RegCloseKey(key);
    }
    if (result == platform::ERROR_SUCCESS || result == platform::ERROR_FILE_NOT_FOUND)
        return true;
    // Say why, in the store's own words.
    platform::RegistryStore store;
    // The delete gives only a number, so the key is read again to get a worded error. If that read
    // succeeds, the number is reported instead.
    if (!store.values(kRoot, kCatalogueKey))
        m_lastError = store.lastError();
    if (m_lastError.isEmpty())
        m_lastError
            = QStringLiteral("the registry refused to remove \"%1\" (error %2)").arg(description).arg(result);
    return false;
}

QString RegAccess::FindOrmelinaPath()
{
    m_lastError.clear();
    platform::RegistryHelper helper;
    QString path;
    const bool found = helper.GetStringValue(kRoot, kCatalogueKey, kBuiltInDescription, path);
    m_lastError = helper.lastError();
    if (!found || path.isEmpty())
        return QString();
    // Only the folder of the recorded path counts: "/data/other.sqlite" gives
    // "/data/ormelina.sqlite". Whether that file exists is not checked here.
    QString folder = platform::parentFolder(path);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + kBuiltInFileName;
}
