/*
 * Runs RegAccess against the real registry file at the store's default path and checks the outcome
 * either through RegAccess or by reading the same keys with RegistryStore. Most calls go through a
 * fresh RegAccess, so what one call writes reaches the next through the store and not through a
 * member of the object. The catalogue key maps descriptions to database paths, and a second key
 * holds the one chosen database. The fixture deletes the file around each test, so a test starts
 * with no registry at all. The last test covers OrderedDictionary alone, without touching the
 * store.
 */
#include "content_db/reg_access.h"

#include "platform/files/atomic_save.h"
#include "platform/registry/registry_store.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegistryValues;

namespace {

// The two keys as the programs agree on them, spelled out here so that a change shows.
const QString kCatalogue = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Βάσεις Δεδομένων");
const QString kChosen = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Επιλεγμένη Βάση");

// All tests here share one file path, so each must leave nothing behind. The file is removed
// before a test as well as after it, because a run that was cut short would otherwise pass its
// entries on to the next one.
class RegAccessTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(RegistryStore::defaultPath()); }
    void TearDown() override { QFile::remove(RegistryStore::defaultPath()); }

    // A file that cannot be opened gives the same empty array as an empty file, so a comparison
    // with this result is only telling when the expected bytes are not empty.
    static QByteArray storeBytes()
    {
        QFile file(RegistryStore::defaultPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // ASSERT_TRUE can only be used in a function returning void, and a failure leaves this helper,
    // not the test that called it. The file is closed, and its bytes flushed, when the QFile goes
    // out of scope.
    static void writeStore(const QByteArray &bytes)
    {
        QFile file(RegistryStore::defaultPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads the key without RegAccess, so an error made alike in its reading and writing cannot
    // hide itself.
    static RegistryValues catalogue()
    {
        return RegistryStore().values(RegistryRoot::LocalMachine, kCatalogue).value();
    }

    // The check is an EXPECT because a function that returns a value cannot use ASSERT. After a
    // failed read the test therefore goes on with whatever the dictionary holds.
    static OrderedDictionary readDBs()
    {
        OrderedDictionary dictionary;
        RegAccess access;
        EXPECT_TRUE(access.ReadDBs(dictionary)) << access.lastError().toStdString();
        return dictionary;
    }
};

} // namespace

TEST_F(RegAccessTest, KeysLieWhereTheOtherProgramsLookForThem)
{
    EXPECT_EQ(RegAccess::kCatalogueKey, kCatalogue);
    EXPECT_EQ(RegAccess::kChosenDatabaseKey, kChosen);
    ASSERT_TRUE(RegAccess().WriteDB("Η βάση μου", "/data/Η βάση μου/ormelina1.sqlite"));
    ASSERT_TRUE(RegAccess().setDefaultDB("Η βάση μου", "/data/Η βάση μου/ormelina1.sqlite"));
    RegistryStore store;
    EXPECT_EQ(store.value(RegistryRoot::LocalMachine, kCatalogue, "Η βάση μου"),
        QString("/data/Η βάση μου/ormelina1.sqlite"));
    // The whole key is compared, not just one value: the description is the value's name, the path
    // is its data, and nothing else may lie beside them.
    EXPECT_EQ(store.values(RegistryRoot::LocalMachine, kChosen).value(),
        (RegistryValues { { "Η βάση μου", "/data/Η βάση μου/ormelina1.sqlite" } }));
}

TEST_F(RegAccessTest, AnEmptyOrMissingCatalogueGivesNoPairs)
{
    // SetUp has removed the file, so this is the case with no store at all. It counts as a
    // successful read of zero pairs, since readDBs also expects ReadDBs to return true.
    EXPECT_EQ(readDBs().count(), 0);
    // A catalogue key that exists but holds no values.
    RegistryStore store;
    ASSERT_TRUE(store.setValue(RegistryRoot::LocalMachine, kCatalogue, "x", "y"));
    ASSERT_TRUE(store.clearKey(RegistryRoot::LocalMachine, kCatalogue));
    // Without this check the second half could silently repeat the missing-key case, if clearing a
    // key also removed it.
    ASSERT_TRUE(store.keyExists(RegistryRoot::LocalMachine, kCatalogue));
    EXPECT_EQ(readDBs().count(), 0);
}

TEST_F(RegAccessTest, TheBuiltInEntryIsListedInItsOwnFormWhateverItsCase)
{
    const QString spellings[] = { "Αρχαϊκή Βάση", "ΑΡΧΑΪΚΉ ΒΆΣΗ", "αρχαϊκή βάση", "ΑρΧαΪκΉ βΆσΗ" };
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // Each spelling needs a store of its own, or the entry of the previous round would still
        // be there.
        QFile::remove(RegistryStore::defaultPath());
        RegistryStore store;
        ASSERT_TRUE(store.setValue(RegistryRoot::LocalMachine, kCatalogue, "Πρώτη", "/a/ormelina1.sqlite"));
        ASSERT_TRUE(store.setValue(
            RegistryRoot::LocalMachine, kCatalogue, spelling, "/data/ormelina/ormelina.sqlite"));
        const OrderedDictionary dictionary = readDBs();
        // The built-in entry comes back in its fixed spelling and keeps its place after the other
        // one. The lookup below depends on that spelling, because the dictionary compares keys
        // exactly.
        EXPECT_EQ(dictionary.keys(), (QStringList { "Πρώτη", "Αρχαϊκή Βάση" }));
        EXPECT_EQ(dictionary.item("Αρχαϊκή Βάση"), "/data/ormelina/ormelina.sqlite");
    }
    // Only that entry: a description that merely contains it stays as written.
    ASSERT_TRUE(RegAccess().WriteDB("ΑΡΧΑΪΚΉ ΒΆΣΗ 2", "/b"));
    EXPECT_TRUE(readDBs().contains("ΑΡΧΑΪΚΉ ΒΆΣΗ 2"));
}

TEST_F(RegAccessTest, DescriptionsRoundTripExactlyInInsertionOrder)
{
    // The order is deliberately not alphabetical: the first description starts with Ζ and the last
    // with Α, so a store that sorted its names would be caught. The others hold separators,
    // quotes, line breaks of both kinds, outer spaces and a name of 300 characters, which must
    // come back unaltered.
    const QList<QPair<QString, QString>> entries = {
        { "Ζ τελευταία κατά αλφάβητο", "/data/z/ormelina1.sqlite" },
        { "a/b \\ c = d ; e \" f # g", "/data/ab  c = d ; e  f # g/ormelina2.sqlite" },
        { "δύο\nγραμμές", "/data/δύο\nγραμμές/ormelina3.sqlite" },
        { "με\r\nCRLF", "/data/x/ormelina4.sqlite" },
        { "  με κενά γύρω  ", "/data/y/ormelina5.sqlite" },
        { QString(300, QChar(0x03B2)), "/data/b/ormelina6.sqlite" },
        { "Α πρώτη κατά αλφάβητο", "/data/a/ormelina7.sqlite" },
    };
    for (const auto &[description, path] : entries)
        ASSERT_TRUE(RegAccess().WriteDB(description, path));

    const OrderedDictionary dictionary = readDBs();
    QStringList descriptions, paths;
    for (const auto &[description, path] : entries) {
        descriptions.append(description);
        paths.append(path);
    }
    EXPECT_EQ(dictionary.keys(), descriptions);
    EXPECT_EQ(dictionary.items(), paths);
}

TEST_F(RegAccessTest, WritingAnExistingDescriptionReplacesItsPath)
{
    ASSERT_TRUE(RegAccess().WriteDB("Πρώτη", "/data/one/ormelina1.sqlite"));
    ASSERT_TRUE(RegAccess().WriteDB("Δεύτερη", "/data/two/ormelina2.sqlite"));
    ASSERT_TRUE(RegAccess().WriteDB("Πρώτη", "/data/three/ormelina3.sqlite"));
    // Another letter case names the same entry.
    ASSERT_TRUE(RegAccess().WriteDB("ΔΕΎΤΕΡΗ", "/data/four/ormelina4.sqlite"));

    // The second entry has the path of the last write but still the spelling of the first one:
    // writing under ΔΕΎΤΕΡΗ changes the data and not the name.
    EXPECT_EQ(catalogue(),
        (RegistryValues {
            { "Πρώτη", "/data/three/ormelina3.sqlite" }, { "Δεύτερη", "/data/four/ormelina4.sqlite" } }));
}

TEST_F(RegAccessTest, DeleteRemovesOneEntryAndToleratesAMissingOne)
{
    ASSERT_TRUE(RegAccess().WriteDB("Μία / δύο", "/a"));
    ASSERT_TRUE(RegAccess().WriteDB("Άλλη", "/b"));

    // The steps run one after another on the same catalogue, so each expected remainder builds on
    // the step before. The last step deletes an entry that the second has already removed under
    // another letter case.
    const struct
    {
        QString description;
        RegistryValues left;
    } steps[] = {
        { "Δεν υπάρχει", { { "Μία / δύο", "/a" }, { "Άλλη", "/b" } } },
        { "ΜΊΑ / ΔΎΟ", { { "Άλλη", "/b" } } },
        { "Μία / δύο", { { "Άλλη", "/b" } } },
    };
    for (const auto &step : steps) {
        RegAccess access;
        // Success means that the entry is absent afterwards, whether or not there was anything to
        // remove.
        EXPECT_TRUE(access.DeleteDB(step.description)) << access.lastError().toStdString();
        EXPECT_EQ(catalogue(), step.left) << step.description.toStdString();
    }
    // With no catalogue at all.
    QFile::remove(RegistryStore::defaultPath());
    EXPECT_TRUE(RegAccess().DeleteDB("Άλλη"));
}

TEST_F(RegAccessTest, TwoPresentationsInARowLeaveOnlyTheSecond)
{
    ASSERT_TRUE(RegAccess().setDefaultDB("Πρώτη", "/data/one/ormelina1.sqlite"));
    ASSERT_TRUE(RegAccess().setDefaultDB("Δεύτερη", "/data/two/ormelina2.sqlite"));
    // The two descriptions are different value names, so merely setting the second would leave
    // both in the key. The old value has to go as well.
    EXPECT_EQ(RegistryStore().values(RegistryRoot::LocalMachine, kChosen).value(),
        (RegistryValues { { "Δεύτερη", "/data/two/ormelina2.sqlite" } }));

    QString description, path;
    EXPECT_TRUE(RegAccess().getDefaultDB(description, path));
    EXPECT_EQ(description, "Δεύτερη");
    EXPECT_EQ(path, "/data/two/ormelina2.sqlite");
}

// The choice changes in one write: whichever write of the store fails, the key holds either the
// old choice (and the call says it failed) or the new one, never nothing.
TEST_F(RegAccessTest, AFailedChoiceKeepsTheOldOne)
{
    const RegistryValues old { { "Πρώτη", "/data/one/ormelina1.sqlite" } };
    const RegistryValues chosen { { "Δεύτερη", "/data/two/ormelina2.sqlite" } };
    // With 0 the first write fails and the call must report it. With 1 the first write goes
    // through, and the expected success shows that no second write was needed; a choice made by
    // clearing and then setting would fail here.
    for (const int failingWrite : { 0, 1 }) {
        SCOPED_TRACE(failingWrite);
        ASSERT_TRUE(RegAccess().setDefaultDB("Πρώτη", "/data/one/ormelina1.sqlite"));
        bool written = false;
        RegAccess access;
        {
            // The failure is confined to this block, so neither the preparation above nor the
            // reading below is affected. The RegAccess lives outside it so that its error text can
            // still be examined.
            const platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC, failingWrite);
            written = access.setDefaultDB("Δεύτερη", "/data/two/ormelina2.sqlite");
        }
        EXPECT_EQ(
            RegistryStore().values(RegistryRoot::LocalMachine, kChosen).value(), written ? chosen : old);
        EXPECT_EQ(written, failingWrite != 0);
        if (!written) {
            EXPECT_TRUE(access.lastError().contains(QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος")))
                << access.lastError().toStdString();
        }
    }
}

TEST_F(RegAccessTest, NoChosenDatabaseReadsAsNothing)
{
    // The outputs start with text in them to prove that the call clears them.
    QString description = "old", path = "old";
    RegAccess access;
    EXPECT_FALSE(access.getDefaultDB(description, path));
    EXPECT_TRUE(description.isEmpty());
    EXPECT_TRUE(path.isEmpty());
    // A false result with no error text means that nothing is chosen; a false result with a text
    // means that the store failed.
    EXPECT_TRUE(access.lastError().isEmpty());
}

TEST_F(RegAccessTest, FindOrmelinaPath)
{
    const struct
    {
        const char *what;
        std::optional<QPair<QString, QString>> entry;
        // The result keeps the folder of the built-in entry's path and puts ormelina.sqlite in
        // place of the file name: /data/ormelina/other.sqlite gives
        // /data/ormelina/ormelina.sqlite, and /x.sqlite gives /ormelina.sqlite with a single
        // slash. An empty path gives an empty result, not a bare file name.
        QString found;
    } cases[] = {
        { "no entry", std::nullopt, "" },
        { "an empty path", QPair<QString, QString> { "Αρχαϊκή Βάση", "" }, "" },
        { "the usual file", QPair<QString, QString> { "Αρχαϊκή Βάση", "/data/ormelina/ormelina.sqlite" },
            "/data/ormelina/ormelina.sqlite" },
        { "any file of the folder", QPair<QString, QString> { "Αρχαϊκή Βάση", "/data/ormelina/other.sqlite" },
            "/data/ormelina/ormelina.sqlite" },
        { "written in capitals", QPair<QString, QString> { "ΑΡΧΑΪΚΉ ΒΆΣΗ", "/opt/Ορμελίνα/x.sqlite" },
            "/opt/Ορμελίνα/ormelina.sqlite" },
        { "a file at the root", QPair<QString, QString> { "Αρχαϊκή Βάση", "/x.sqlite" }, "/ormelina.sqlite" },
        { "another entry only",
            QPair<QString, QString> { "Αρχαϊκή Βάση 2", "/data/ormelina/ormelina.sqlite" }, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(RegistryStore::defaultPath());
        if (c.entry) {
            ASSERT_TRUE(RegAccess().WriteDB(c.entry->first, c.entry->second));
        }
        RegAccess access;
        EXPECT_EQ(access.FindOrmelinaPath(), c.found);
        EXPECT_TRUE(access.lastError().isEmpty());
    }
}

// A registry file that cannot be read: every member says so and the file stays as it was.
TEST_F(RegAccessTest, AnUnreadableStoreFailsEveryMemberAndIsLeftAlone)
{
    // The text breaks off inside an array, so it cannot be parsed as JSON.
    const QByteArray corrupt = "{\"format\": \"Ormelina registry\", \"version\": 1, \"roots\": [";
    writeStore(corrupt);

    OrderedDictionary dictionary;
    QString description, path;
    RegAccess access;
    EXPECT_FALSE(access.ReadDBs(dictionary));
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_EQ(dictionary.count(), 0);
    EXPECT_FALSE(access.WriteDB("Νέα", "/n"));
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_FALSE(access.setDefaultDB("Νέα", "/n"));
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_FALSE(access.getDefaultDB(description, path));
    EXPECT_FALSE(access.lastError().isEmpty());
    EXPECT_FALSE(access.DeleteDB("Νέα"));
    EXPECT_FALSE(access.lastError().isEmpty());
    // The path is empty here just as for a missing entry, and only the error text tells the two
    // apart.
    EXPECT_EQ(access.FindOrmelinaPath(), "");
    EXPECT_FALSE(access.lastError().isEmpty());
    // Comparing the bytes shows that the refused writes did not replace the damaged file with a
    // new, nearly empty one.
    EXPECT_EQ(storeBytes(), corrupt);
}

TEST(OrderedDictionary, KeepsOrderAndRefusesARepeatedKey)
{
    OrderedDictionary dictionary;
    EXPECT_TRUE(dictionary.add("β", "2"));
    EXPECT_TRUE(dictionary.add("α", "1"));
    EXPECT_TRUE(dictionary.add("Α", "capital")); // keys compare exactly
    EXPECT_FALSE(dictionary.add("β", "again"));
    EXPECT_EQ(dictionary.keys(), (QStringList { "β", "α", "Α" }));
    EXPECT_EQ(dictionary.items(), (QStringList { "2", "1", "capital" }));
    EXPECT_EQ(dictionary.item("β"), "2");
    // An unknown key gives an empty string, which looks the same as a key stored with an empty
    // value.
    EXPECT_EQ(dictionary.item("γ"), "");
    dictionary.clear();
    EXPECT_EQ(dictionary.count(), 0);
}
