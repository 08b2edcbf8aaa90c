/*
 * Exercises one on-disk registry store in three ways: through RegistryStore itself, through
 * RegistryHelper, and through the RegOpenKey family of functions. Tests mostly put data in through
 * the fixture's store and look at it through one of the others, so they also prove that separate
 * objects see the same file. The helper reports trouble by returning false and filling lastError,
 * the functions by an ERROR_ code. Because the tests share the default path, two of them must not
 * run at the same time.
 */
#include "platform/registry/system_registry.h"

#include "tests/support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr auto LM = RegistryRoot::LocalMachine;

// Every test here works on the program's own store at its default path, starting empty.
class SystemRegistry : public ::testing::Test
{
protected:
    // Removing before as well as after covers a file left by a run that ended before TearDown. The
    // result is ignored, since there may be no file.
    void SetUp() override { QFile::remove(RegistryStore::defaultPath()); }
    void TearDown() override { QFile::remove(RegistryStore::defaultPath()); }

    void corruptTheStore()
    {
        // The QFile closes when the function returns, so the bytes are on disk before the test
        // makes its next call.
        QFile file(RegistryStore::defaultPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{corrupt");
    }

    RegistryStore store;
};

} // namespace

TEST_F(SystemRegistry, EnumNextValueWalksTheKeyOncePerObject)
{
    ASSERT_TRUE(store.setValue(LM, "Software\\K", "first", "1"));
    ASSERT_TRUE(store.setValue(LM, "Software\\K", "second", "2"));
    ASSERT_TRUE(store.setValue(LM, "Software\\Other", "other", "o"));

    RegistryHelper helper;
    // Stale text in both outputs shows that a call overwrites them, and later that a walk past the
    // end empties them.
    QString name = "stale", data = "stale";
    ASSERT_TRUE(helper.EnumNextValue(LM, "Software\\K", name, data));
    EXPECT_EQ(name, "first");
    EXPECT_EQ(data, "1");
    // Another letter case must count as the same key. If it counted as a new one, the walk would
    // restart and give "first" again.
    ASSERT_TRUE(helper.EnumNextValue(LM, "software\\k", name, data));
    EXPECT_EQ(name, "second");
    // The end of the walk is false with both outputs empty and no error. The empty lastError is
    // what separates it from a failing store.
    EXPECT_FALSE(helper.EnumNextValue(LM, "Software\\K", name, data));
    EXPECT_TRUE(name.isEmpty() && data.isEmpty());
    EXPECT_TRUE(helper.lastError().isEmpty());

    // A new object starts at the first value again; another key starts that key afresh.
    RegistryHelper fresh;
    ASSERT_TRUE(fresh.EnumNextValue(LM, "Software\\K", name, data));
    EXPECT_EQ(name, "first");
    ASSERT_TRUE(fresh.EnumNextValue(LM, "Software\\Other", name, data));
    EXPECT_EQ(name, "other");
    // Returning to K after Other gives "first", not "second", so the place reached in a key is
    // lost when another key is asked for.
    ASSERT_TRUE(fresh.EnumNextValue(LM, "Software\\K", name, data));
    EXPECT_EQ(name, "first");

    RegistryHelper onMissingKey;
    name = "stale";
    EXPECT_FALSE(onMissingKey.EnumNextValue(LM, "Software\\Missing", name, data));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(onMissingKey.lastError().isEmpty());
}

TEST_F(SystemRegistry, HelperReadsWritesAndClears)
{
    RegistryHelper helper;
    // Clearing a key that does not exist counts as success.
    EXPECT_TRUE(helper.ClearKey(LM, "Software\\Not\\There"));
    // No key is created beforehand: writing a value makes the whole path.
    ASSERT_TRUE(helper.SetStringValue(LM, "Software\\Made\\On\\Demand", "name", "data"));
    ASSERT_TRUE(helper.SetStringValue(LM, "Software\\Made\\On\\Demand", "other", "x"));
    ASSERT_TRUE(helper.SetStringValue(LM, "Software\\Made\\On\\Demand\\Sub", "kept", "y"));

    QString data;
    EXPECT_TRUE(helper.GetStringValue(LM, "SOFTWARE\\made\\on\\demand", "NAME", data));
    EXPECT_EQ(data, "data");
    EXPECT_FALSE(helper.GetStringValue(LM, "Software\\Made\\On\\Demand", "missing", data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(helper.lastError().isEmpty());

    // Clearing removes the key's own values but does not reach into subkeys, so "kept" under Sub
    // survives.
    EXPECT_TRUE(helper.ClearKey(LM, "Software\\Made\\On\\Demand"));
    EXPECT_TRUE(store.values(LM, "Software\\Made\\On\\Demand")->isEmpty());
    EXPECT_EQ(store.value(LM, "Software\\Made\\On\\Demand\\Sub", "kept"), QString("y"));
}

TEST_F(SystemRegistry, HelperTellsAFailingStoreFromAnEmptyOne)
{
    corruptTheStore();
    RegistryHelper helper;
    QString name, data;
    // The same false as at the end of a walk, but now with an error text, which a caller has to
    // check to tell the two apart.
    EXPECT_FALSE(helper.EnumNextValue(LM, "Software\\K", name, data));
    EXPECT_FALSE(helper.lastError().isEmpty());
    EXPECT_FALSE(helper.GetStringValue(LM, "Software\\K", "a", data));
    EXPECT_FALSE(helper.lastError().isEmpty());
    // Writing and clearing must fail too, not succeed as if the damaged store were an empty one.
    EXPECT_FALSE(helper.SetStringValue(LM, "Software\\K", "a", "1"));
    EXPECT_FALSE(helper.lastError().isEmpty());
    EXPECT_FALSE(helper.ClearKey(LM, "Software\\K"));
    EXPECT_FALSE(helper.lastError().isEmpty());
}

// The mail program's command line: four keys opened one inside the other, the default value read.
TEST_F(SystemRegistry, OpensKeysStepByStepAndQueriesTheDefaultValue)
{
    ASSERT_TRUE(store.setValue(
        RegistryRoot::ClassesRoot, "mailto\\shell\\open\\command", "", "\"/usr/bin/mail\" %1"));
    HKEY mailto = 0, shell = 0, open = 0, command = 0;
    // Each handle is the parent for the next open, so the relative names add up to the path stored
    // above. "Command" differs in case from the stored name and is still found.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "mailto", 0, KEY_QUERY_VALUE, &mailto), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(mailto, "shell", 0, KEY_QUERY_VALUE, &shell), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(shell, "open", 0, KEY_QUERY_VALUE, &open), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(open, "Command", 0, KEY_QUERY_VALUE, &command), ERROR_SUCCESS);
    QString line;
    EXPECT_EQ(RegQueryValueEx(command, "", &line), ERROR_SUCCESS);
    EXPECT_EQ(line, "\"/usr/bin/mail\" %1");
    EXPECT_NE(mailto, shell);
    // Reading is all the handle was opened for.
    EXPECT_EQ(RegDeleteValue(command, ""), ERROR_ACCESS_DENIED);
    for (HKEY key : { mailto, shell, open, command })
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Once closed, a handle is refused both for reading and for a second close.
    EXPECT_EQ(RegQueryValueEx(command, "", &line), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(command), ERROR_INVALID_HANDLE);
}

TEST_F(SystemRegistry, OpeningFailsForMissingKeysAndBadHandles)
{
    // The non-zero start value shows that a failed open sets the handle to 0.
    HKEY key = 123;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "mailto", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(RegOpenKey(0x42, "Software", &key), ERROR_INVALID_HANDLE);
    QString data;
    EXPECT_EQ(RegQueryValueEx(0x42, "", &data), ERROR_INVALID_HANDLE);
    // A predefined root may be closed with success although no open returned it.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

    corruptTheStore();
    // A damaged store gives its own code, so it is not mistaken for a missing key.
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_BADDB);
}

TEST_F(SystemRegistry, DeletesAValueThroughAnOpenedKey)
{
    ASSERT_TRUE(store.setValue(LM, "Software\\Λυδράμο\\Κατάλογος", "Η βάση / μου", "/a"));
    ASSERT_TRUE(store.setValue(LM, "Software\\Λυδράμο\\Κατάλογος", "Άλλη", "/b"));
    HKEY key = 0;
    // RegOpenKey takes no access argument, and its handle may delete, unlike the KEY_QUERY_VALUE
    // handle in the test above.
    ASSERT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Λυδράμο\\Κατάλογος", &key), ERROR_SUCCESS);
    // Case is ignored for Greek letters as well, and the slash is an ordinary part of the value
    // name.
    EXPECT_EQ(RegDeleteValue(key, "η βάση / ΜΟΥ"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "Η βάση / μου"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(*store.values(LM, "Software\\Λυδράμο\\Κατάλογος"), (RegistryValues { { "Άλλη", "/b" } }));
}
