/*
 * Checks that a RegistryStore keeps a tree of keys, each with ordered name and text pairs, in one
 * JSON file and reports failures by kind and message. The tests write through one store object,
 * then read through a second one or look at the raw bytes, so that what is checked is the file and
 * not the memory of the writer. Hand-written files, pipes, full or read-only disks and killed
 * processes supply the failing cases. Several stores may share one path, in threads or in separate
 * processes, and no change may be lost. An error kind is read straight after the call it belongs
 * to, since it describes the last one.
 */
#include "platform/files/paths.h"
#include "platform/registry/registry_store.h"

#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using namespace platform;

namespace {

constexpr auto LM = RegistryRoot::LocalMachine;
// Several levels deep, with Greek letters and a blank, so the tests that use it also cover nested
// keys and text outside ASCII.
const QString kKey = QStringLiteral("Software\\Λυδράμο\\Ξεντόρα\\Ορμελίνα\\Βάσεις Δεδομένων");

// Gives only the path: the file itself is not made here, so a test starts from a missing store
// unless it writes one.
QString freshStorePath()
{
    return testenv::freshDir("registry") + QStringLiteral("/registry");
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts an existing file and fills it again in place, so it stays the same
// file, unlike a change made by the store. A failed assertion leaves only this helper; the calling
// test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList namesOf(const RegistryValues &values)
{
    QStringList names;
    for (const auto &value : values)
        names.append(value.first);
    return names;
}

using testenv::ScopedEnv;

} // namespace

TEST(RegistryStore, DefaultPathFollowsTheEnvironment)
{
    EXPECT_EQ(RegistryStore::defaultPath(), testenv::registryPath());
    // With this variable out of the way, the path is built from XDG_CONFIG_HOME instead.
    ScopedEnv unset("ORMELINA_REGISTRY", QByteArray());
    EXPECT_EQ(RegistryStore::defaultPath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Ormelina/registry");
}

TEST(RegistryStore, AMissingFileReadsAsEmpty)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    // An empty list and no list mean different things: a missing file gives an empty list, while a
    // store that cannot be read gives none. Asking for a single value has no such middle case and
    // reports NotFound.
    const auto values = store.values(LM, kKey);
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(values->isEmpty());
    EXPECT_FALSE(store.value(LM, kKey, "x").has_value());
    EXPECT_EQ(store.lastErrorKind(), RegistryError::NotFound);
    EXPECT_FALSE(store.keyExists(LM, kKey));
    EXPECT_TRUE(store.subKeys(LM, "Software").isEmpty());
    // Emptying a missing key is no failure, and writes nothing.
    EXPECT_TRUE(store.clearKey(LM, kKey));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RegistryStore, WritingMakesTheFileAndItsFolder)
{
    const QString path = testenv::freshDir("registry") + "/not/yet/there/registry";
    RegistryStore store(path);
    ASSERT_TRUE(store.setValue(LM, kKey, "a", "1")) << store.lastError().toStdString();
    EXPECT_TRUE(QFile::exists(path));
    // A new store object has nothing in memory, so this reads what reached the disk.
    EXPECT_EQ(RegistryStore(path).value(LM, kKey, "a"), QString("1"));
    // Only its user reads it; an existing file keeps what it was given.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // Group reading is added because a change puts a new file in place of the old one; the
    // permissions survive only if they are carried over.
    QFile::setPermissions(path, shared);
    ASSERT_TRUE(store.setValue(LM, kKey, "b", "2"));
    // The mask keeps the owner, group and other bits and drops the 0x0700 ones, which Qt reports
    // for the current user and which would upset the comparison.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, shared);
    // Nothing is left behind beside it but the file itself.
    EXPECT_EQ(QDir(parentFolder(path)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "registry" });
}

TEST(RegistryStore, NamesAndDataRoundTripExactlyAndInOrder)
{
    const QString path = freshStorePath();
    // Names and data carry separators, quotes, comment signs, line breaks, outer blanks, a zero
    // character, 5000 letters and nothing at all. The names are not in sorted order, so a store
    // that sorted them would fail the comparison.
    const RegistryValues written = {
        { "a/b", "/data/a b/ormelina1.sqlite" },
        { "a\\b", "C:\\Program Files\\x" },
        { "x=y", "==" },
        { "semi;colon", ";" },
        { "quote\"d", "\"quoted\"" },
        { "#hash", "# not a comment" },
        { "line\nbreak", "two\nlines" },
        { "crlf\r\nend", "\r\n" },
        { "", "the default value" },
        { "Αρχαϊκή Βάση", "/δεδομένα/ormelina/ormelina.sqlite" },
        { "tab\there", "\t" },
        { "  outer blanks  ", "  " },
        { "{\"json\": [1]}", "[\"x\"]" },
        { "nul" + QString(QChar(0)) + "inside", QString(QChar(0)) },
        { "empty data", "" },
        { QString(5000, QChar(0x03C9)), QString(5000, QLatin1Char('d')) },
        { "zzz first written last", "last" },
    };
    RegistryStore store(path);
    for (const auto &[name, data] : written)
        ASSERT_TRUE(store.setValue(LM, kKey, name, data)) << store.lastError().toStdString();

    // Comparing the whole list checks the order as well as the text; the loop after it then looks
    // up each name by itself, through a new store every time.
    const auto read = RegistryStore(path).values(LM, kKey);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
    for (const auto &[name, data] : written)
        EXPECT_EQ(RegistryStore(path).value(LM, kKey, name), data) << name.left(40).toStdString();
}

TEST(RegistryStore, KeyNamesAreKeptVerbatim)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    // Only the backslash divides a path into levels. The slash, the quote and the line break here
    // belong to a single key name.
    const QString odd = "Κλειδί/με=σύμβολα;\"#\nκαι αλλαγή γραμμής";
    ASSERT_TRUE(store.setValue(LM, "Software\\" + odd + "\\Υπο", "v", "1"));
    EXPECT_EQ(store.subKeys(LM, "Software"), QStringList { odd });
    // Upper case turns the final ς of the name into Σ, so the lookup has to take the two as one
    // letter.
    EXPECT_EQ(store.subKeys(LM, "SOFTWARE\\" + odd.toUpper()), QStringList { "Υπο" });
    // Leading, doubled and trailing backslashes make empty parts, which are skipped, so this is
    // the same key as the one written.
    EXPECT_EQ(store.value(LM, "\\Software\\\\" + odd + "\\Υπο\\", "v"), QString("1"));
}

TEST(RegistryStore, LookupsIgnoreLetterCaseGreekIncluded)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    ASSERT_TRUE(store.setValue(LM, kKey, "Αρχαϊκή Βάση", "/built-in"));
    ASSERT_TRUE(store.setValue(LM, kKey, "Λόγος", "/logos"));

    // The stored Λόγος ends in ς, yet ΛΌΓΟΣ and λόγοσ both find it: Σ, σ and ς count as one
    // letter. The key path is matched in the same way as the name. The beginning of a name alone
    // finds nothing.
    const struct
    {
        QString keyPath, name;
        std::optional<QString> found;
    } cases[] = {
        { kKey, "ΑΡΧΑΪΚΉ ΒΆΣΗ", "/built-in" },
        { kKey, "αρχαϊκή βάση", "/built-in" },
        { kKey, "ΛΌΓΟΣ", "/logos" },
        { kKey, "λόγοσ", "/logos" },
        { "SOFTWARE\\ΛΥΔΡΆΜΟ\\ξεντόρα\\ΟΡΜΕΛΊΝΑ\\βάσεις δεδομένων", "Αρχαϊκή Βάση", "/built-in" },
        { kKey, "ΑΡΧΑΙΚΗ ΒΑΣΗ", std::nullopt }, // accents are part of the name
        { kKey, "Αρχαϊκή", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(store.value(LM, c.keyPath, c.name), c.found) << c.name.toStdString();

    // One value per name, whatever case a later write uses; the name keeps its first spelling and
    // its place.
    ASSERT_TRUE(store.setValue(LM, kKey, "ΑΡΧΑΪΚΉ ΒΆΣΗ", "/moved"));
    // Three writes leave two values, since the last one landed on the first name.
    const auto values = store.values(LM, kKey);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, (RegistryValues { { "Αρχαϊκή Βάση", "/moved" }, { "Λόγος", "/logos" } }));
    // Roots are separate.
    EXPECT_TRUE(store.values(RegistryRoot::CurrentUser, kKey)->isEmpty());
}

TEST(RegistryStore, RemovingValuesAndKeys)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    ASSERT_TRUE(store.setValue(LM, "Software\\A", "one", "1"));
    ASSERT_TRUE(store.setValue(LM, "Software\\A", "two", "2"));
    ASSERT_TRUE(store.setValue(LM, "Software\\A\\Sub", "three", "3"));
    ASSERT_TRUE(store.setValue(LM, "Software\\B", "four", "4"));

    EXPECT_TRUE(store.deleteValue(LM, "software\\a", "ONE"));
    EXPECT_EQ(namesOf(*store.values(LM, "Software\\A")), QStringList { "two" });
    // The value went with the call above, so a second removal fails with NotFound. Clearing a key
    // that is not there succeeds instead.
    EXPECT_FALSE(store.deleteValue(LM, "Software\\A", "one"));
    EXPECT_EQ(store.lastErrorKind(), RegistryError::NotFound);
    // A missing key gives the same kind as a missing value, so a caller cannot tell the two apart
    // by the kind alone.
    EXPECT_FALSE(store.deleteValue(LM, "Software\\Missing", "one"));
    EXPECT_EQ(store.lastErrorKind(), RegistryError::NotFound);

    // Clearing keeps the sub-keys.
    EXPECT_TRUE(store.clearKey(LM, "Software\\A"));
    EXPECT_TRUE(store.values(LM, "Software\\A")->isEmpty());
    EXPECT_EQ(store.value(LM, "Software\\A\\Sub", "three"), QString("3"));

    // Deleting takes the sub-keys with it and leaves the neighbours.
    EXPECT_TRUE(store.deleteKey(LM, "SOFTWARE\\a"));
    EXPECT_FALSE(store.keyExists(LM, "Software\\A"));
    EXPECT_FALSE(store.keyExists(LM, "Software\\A\\Sub"));
    EXPECT_EQ(store.subKeys(LM, "Software"), QStringList { "B" });
    EXPECT_FALSE(store.deleteKey(LM, "Software\\A"));
    EXPECT_EQ(store.lastErrorKind(), RegistryError::NotFound);
    // An empty path stands for the root itself. Deleting that is refused, and the remaining key
    // shows that nothing was taken.
    EXPECT_FALSE(store.deleteKey(LM, ""));
    EXPECT_TRUE(store.keyExists(LM, "Software\\B"));
}

TEST(RegistryStore, UnknownRootsAreRefused)
{
    RegistryStore store(freshStorePath());
    // A root the store does not know is refused for reading and writing alike, and the write stops
    // before a file is made.
    const auto bogus = RegistryRoot(0x80000005u);
    EXPECT_FALSE(store.setValue(bogus, "Software", "a", "1"));
    EXPECT_EQ(store.lastErrorKind(), RegistryError::InvalidRoot);
    EXPECT_FALSE(store.values(bogus, "Software").has_value());
    EXPECT_FALSE(QFile::exists(store.filePath()));
}

// A store that cannot be read: every call fails, says why, and the file is left as it was.
TEST(RegistryStore, AnUnreadableOrCorruptFileIsReportedAndNeverOverwritten)
{
    // A complete store with no keys. Cutting its last five bytes leaves text that ends at the word
    // roots, with the braces still open.
    const QByteArray valid = R"({"format": "Ormelina registry", "version": 1, "roots": []})";
    const struct
    {
        const char *what;
        // The binary case gives its length, 11, because its first byte is zero and would end a
        // plain C string at once.
        QByteArray bytes;
        // Text that parses as JSON is still Corrupt when its format, version, roots or values are
        // not as expected. In the last case Α and α are one name to a lookup, so two values under
        // it would be ambiguous.
        RegistryError kind;
    } cases[] = {
        { "not JSON", "{not json", RegistryError::Corrupt },
        { "binary", QByteArray("\x00\xff\xfe garbage", 11), RegistryError::Corrupt },
        { "a cut file", valid.left(valid.size() - 5), RegistryError::Corrupt },
        { "another JSON document", "[]", RegistryError::Corrupt },
        { "another format", R"({"format": "x", "version": 1, "roots": []})", RegistryError::Corrupt },
        { "a later version", R"({"format": "Ormelina registry", "version": 2, "roots": []})",
            RegistryError::Corrupt },
        { "an unknown root",
            R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_USERS"}]})",
            RegistryError::Corrupt },
        { "a value that is not a pair",
            R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_LOCAL_MACHINE", "values": [["a"]]}]})",
            RegistryError::Corrupt },
        { "one name twice",
            R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_LOCAL_MACHINE", "values": [["Α", "1"], ["α", "2"]]}]})",
            RegistryError::Corrupt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshStorePath();
        writeBytes(path, c.bytes);
        RegistryStore store(path);

        EXPECT_FALSE(store.values(LM, kKey).has_value());
        EXPECT_EQ(store.lastErrorKind(), c.kind);
        EXPECT_FALSE(store.lastError().isEmpty());
        // A single lookup must also give the kind of the broken file, not NotFound, which would
        // read as though the value had merely never been set.
        EXPECT_FALSE(store.value(LM, kKey, "a").has_value());
        EXPECT_EQ(store.lastErrorKind(), c.kind);
        EXPECT_FALSE(store.keyExists(LM, kKey));
        EXPECT_FALSE(store.setValue(LM, kKey, "a", "1"));
        EXPECT_EQ(store.lastErrorKind(), c.kind);
        EXPECT_FALSE(store.clearKey(LM, kKey));
        EXPECT_FALSE(store.deleteValue(LM, kKey, "a"));
        EXPECT_FALSE(store.deleteKey(LM, kKey));
        // Four refused changes have been tried by now. The bytes are the same, and the listing
        // below shows that no lock or temporary file stayed beside them.
        EXPECT_EQ(bytesOf(path), c.bytes);
        EXPECT_EQ(QDir(parentFolder(path)).entryList(QDir::Files | QDir::Hidden), QStringList { "registry" });
    }
}

TEST(RegistryStore, AFolderInPlaceOfTheFileIsReported)
{
    const QString path = freshStorePath();
    // The path of the store becomes a folder with another one inside. The inner one, still there
    // at the end, shows that the store did not clear the way for its file.
    QDir().mkpath(path + "/inside");
    RegistryStore store(path);
    EXPECT_FALSE(store.values(LM, kKey).has_value());
    EXPECT_EQ(store.lastErrorKind(), RegistryError::Unreadable);
    EXPECT_FALSE(store.setValue(LM, kKey, "a", "1"));
    EXPECT_EQ(store.lastErrorKind(), RegistryError::Unreadable);
    EXPECT_TRUE(store.lastError().contains(path));
    EXPECT_TRUE(QDir(path + "/inside").exists());
}

// What cannot be a store is refused before it is read, and never waited on or overwritten: a named
// pipe, and a file larger than any store (a sparse one, so no disk is used).
TEST(RegistryStore, WhatCannotBeAStoreIsRefusedUnread)
{
    // The pipe and the large file are both in use until the end of the test, so the two calls must
    // give two different places.
    const QString pipe = freshStorePath();
    ASSERT_TRUE(testenv::makeNamedPipe(pipe));
    const QString huge = freshStorePath();
    writeBytes(huge, R"({"format": "Ormelina registry", "version": 1, "roots": []})");
    // One byte more than 64 MiB. The added part reads as zeros, which would be Corrupt as JSON
    // too, so the message has to show that it was the size that was refused.
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 64LL * 1024 * 1024 + 1), 0);
    const struct
    {
        const char *what;
        QString path;
        RegistryError kind;
        QString says;
    } cases[] = {
        { "named pipe", pipe, RegistryError::Unreadable, "δεν είναι κανονικό αρχείο" },
        { "too large", huge, RegistryError::Corrupt, "πολύ μεγάλο" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RegistryStore store(c.path);
        // Both start as true, so the checks below fail if the calls never got as far as setting
        // them.
        bool read = true;
        bool written = true;
        // Opening a named pipe for reading normally waits until someone opens it for writing, and
        // nobody does here.
        EXPECT_TRUE(testenv::finishesWithoutBlocking(c.path, [&] {
            read = store.values(LM, kKey).has_value();
            written = store.setValue(LM, kKey, "a", "1");
        }));
        EXPECT_FALSE(read);
        EXPECT_FALSE(written);
        EXPECT_EQ(store.lastErrorKind(), c.kind);
        EXPECT_TRUE(store.lastError().contains(c.says)) << store.lastError().toStdString();
    }
    // Neither file was replaced: the large one has its full size, and the pipe has not become a
    // regular file.
    EXPECT_EQ(QFileInfo(huge).size(), 64LL * 1024 * 1024 + 1);
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

// Twenty thousand values in one key: read, found without regard to case, changed in place, and a
// name written twice in the file (in another case) still found out.
TEST(RegistryStore, TwentyThousandValues)
{
    constexpr int kCount = 20000;
    QByteArray values;
    // The first placeholder is the comma that goes before every entry but the first; the second
    // stands in both the name and the data. For 2 this gives ,["Βάση 2",
    // "/data/2/ormelina.sqlite"].
    for (int i = 0; i < kCount; ++i)
        values += QStringLiteral(R"(%1["Βάση %2", "/data/%2/ormelina.sqlite"])")
                      .arg(i == 0 ? QString() : QStringLiteral(","))
                      .arg(i)
                      .toUtf8();
    const QByteArray head
        = R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_LOCAL_MACHINE", "keys": [{"name": "Big", "values": [)";
    // Closes, in turn, the values and their key, the keys and their root, then the roots and the
    // document.
    const QByteArray tail = "]}]}]}";
    const QString path = freshStorePath();
    writeBytes(path, head + values + tail);

    RegistryStore store(path);
    const auto all = store.values(LM, "BIG");
    ASSERT_TRUE(all.has_value()) << store.lastError().toStdString();
    ASSERT_EQ(all->size(), kCount);
    EXPECT_EQ(all->at(kCount - 1).first, QStringLiteral("Βάση %1").arg(kCount - 1));
    EXPECT_EQ(
        store.value(LM, "big", QStringLiteral("ΒΆΣΗ 12345")), QStringLiteral("/data/12345/ormelina.sqlite"));
    // This changes entry 7 and adds none. Removing entry 3 then moves it from index 7 to index 6,
    // still under its first spelling, and leaves 19999 values.
    ASSERT_TRUE(store.setValue(LM, "Big", QStringLiteral("βάση 7"), "/moved"));
    ASSERT_TRUE(store.deleteValue(LM, "Big", QStringLiteral("Βάση 3")));
    const auto changed = store.values(LM, "Big");
    ASSERT_EQ(changed->size(), kCount - 1);
    EXPECT_EQ(changed->at(6), (QPair<QString, QString>(QStringLiteral("Βάση 7"), "/moved")));
    EXPECT_EQ(
        store.value(LM, "Big", QStringLiteral("Βάση 19999")), QStringLiteral("/data/19999/ormelina.sqlite"));

    // The extra entry repeats the last name in capitals. The same store object has just read and
    // changed this file, and must still notice the new content.
    writeBytes(path, head + values + R"(, ["ΒΆΣΗ 19999", "again"])" + tail);
    EXPECT_FALSE(store.values(LM, "Big").has_value());
    EXPECT_EQ(store.lastErrorKind(), RegistryError::Corrupt);
}

// What was read is kept, but a file changed in place, even to the same size at once, is read anew.
TEST(RegistryStore, AChangeInPlaceIsSeenAtOnce)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    // Each round writes one different digit, so the length stays the same and cannot give the
    // change away.
    for (const char *data : { "1", "2", "3", "4" }) {
        writeBytes(path,
            QByteArray(
                R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_LOCAL_MACHINE", "values": [["a", ")")
                + data + R"("]]}]})");
        // An empty path reaches the values that sit directly under the root, where the text above
        // puts them.
        EXPECT_EQ(store.value(LM, QString(), "a"), QString::fromLatin1(data));
        // A store with no past reads the same file, which tells an outdated copy in the first
        // store from a badly written file.
        EXPECT_EQ(RegistryStore(path).value(LM, QString(), "a"), QString::fromLatin1(data));
    }
    ASSERT_TRUE(store.setValue(LM, QString(), "a", "5"));
    EXPECT_EQ(RegistryStore(path).value(LM, QString(), "A"), QString("5"));
}

TEST(RegistryStore, AnEmptyFileIsAnEmptyStore)
{
    const QString path = freshStorePath();
    // No bytes at all count as a store with nothing in it and may be written to, unlike text that
    // is not a store.
    writeBytes(path, "");
    RegistryStore store(path);
    EXPECT_TRUE(store.values(LM, kKey)->isEmpty());
    EXPECT_TRUE(store.setValue(LM, kKey, "a", "1"));
    EXPECT_EQ(store.value(LM, kKey, "a"), QString("1"));
}

// Two writers in one program, each with its own store object, taking turns on one key.
TEST(RegistryStore, ConcurrentWritersInOneProgramBothLand)
{
    const QString path = freshStorePath();
    constexpr int kEach = 100;
    // Each thread builds its own store, so the two share only the path. The results of the writes
    // are not looked at; a failed or overwritten one shows in the final count, because the tags
    // make all 200 names different.
    auto writer = [path](const QString &tag) {
        return QThread::create([path, tag] {
            RegistryStore store(path);
            for (int i = 0; i < kEach; ++i)
                store.setValue(LM, "Software\\Shared", tag + QString::number(i), tag);
        });
    };
    std::unique_ptr<QThread> first(writer("first-"));
    std::unique_ptr<QThread> second(writer("second-"));
    first->start();
    second->start();
    // Both threads must have ended before the values are counted, and before their owners go,
    // since a QThread must not be destroyed while it runs.
    first->wait();
    second->wait();

    const auto values = RegistryStore(path).values(LM, "Software\\Shared");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->size(), 2 * kEach);
}

// Run only as a child of the test below: writes its share into the store it is pointed at.
TEST(RegistryStoreChild, DISABLED_WritesItsShare)
{
    const QString path = qEnvironmentVariable("ORMELINA_REGISTRY_CHILD_STORE");
    const QString tag = qEnvironmentVariable("ORMELINA_REGISTRY_CHILD_TAG");
    // Stops the test when it is run by hand without the variables that the parent sets.
    ASSERT_FALSE(path.isEmpty());
    RegistryStore store(path);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(store.setValue(LM, "Software\\Shared", tag + QString::number(i), tag))
            << store.lastError().toStdString();
}

// Two programs writing the one store at the same time: every write of both lands.
TEST(RegistryStore, ConcurrentProgramsBothLand)
{
    const QString path = freshStorePath();
    // Written before either child starts. It must still be first at the end, which shows that
    // neither child began from an empty store.
    ASSERT_TRUE(RegistryStore(path).setValue(LM, "Software\\Shared", "before", "parent"));
    auto child = [path](const QString &tag) {
        auto process = std::make_unique<QProcess>();
        // The children get a copy of the whole environment with the two variables added, so their
        // other settings match those of the parent.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORMELINA_REGISTRY_CHILD_STORE", path);
        environment.insert("ORMELINA_REGISTRY_CHILD_TAG", tag);
        process->setProcessEnvironment(environment);
        // Joins both output streams, so the failure message below can show everything the child
        // printed.
        process->setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test program again. The child test is disabled, so it needs the first
        // flag, and the filter keeps the others from running. Starting does not wait, which lets
        // the two children overlap.
        process->start(QCoreApplication::applicationFilePath(),
            { "--gtest_also_run_disabled_tests", "--gtest_filter=RegistryStoreChild.*" });
        return process;
    };
    auto first = child("first-");
    auto second = child("second-");
    for (QProcess *process : { first.get(), second.get() }) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }

    const auto values = RegistryStore(path).values(LM, "Software\\Shared");
    ASSERT_TRUE(values.has_value());
    // 201 values: the one from the parent and 100 from each child. A change that started from
    // outdated content would drop some of them.
    EXPECT_EQ(values->size(), 1 + 2 * 100);
    EXPECT_EQ(values->first(), (QPair<QString, QString>("before", "parent")));
}

// A writer killed while it held the lock, or one of an older kind that left its lock file behind,
// keeps nobody out: the next change goes through at once.
TEST(RegistryStore, AKilledWriterLocksNobodyOut)
{
    const struct
    {
        const char *what;
        bool killed; // killed by a signal; otherwise it ends itself (_exit) in the middle
    } cases[] = { { "killed", true }, { "ended", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = freshStorePath();
        ASSERT_TRUE(RegistryStore(path).setValue(LM, kKey, "kept", "1"));
        // The hook is set after the fork, so it exists only in the child. It runs in the middle of
        // the change, reports with L, then either waits to be killed or leaves through _exit,
        // which runs no destructors. The child returns 1 only if the hook did not end it.
        testenv::ForkedChild child([&](testenv::ForkedChild &self) {
            platform::detail::setRegistryChangeHook([&self, &c] {
                self.tellParent('L');
                if (c.killed)
                    self.waitForParent();
                ::_exit(0);
            });
            RegistryStore(path).setValue(LM, kKey, "lost", "2");
            return 1;
        });
        ASSERT_TRUE(child.started());
        // The letter shows that the child is inside its change; a kill before that would test
        // nothing.
        ASSERT_EQ(child.waitForChild(), 'L');
        if (c.killed)
            child.kill();
        child.wait();

        RegistryStore store(path);
        EXPECT_TRUE(store.setValue(LM, kKey, "after", "3")) << store.lastError().toStdString();
        const auto values = store.values(LM, kKey);
        ASSERT_TRUE(values.has_value());
        // The value named lost is missing, so the unfinished change never reached the file, and
        // the earlier value is intact.
        EXPECT_EQ(*values, (RegistryValues { { "kept", "1" }, { "after", "3" } }));
    }

    // The empty lock file a writer killed between making it and marking it as its own left behind.
    const QString path = freshStorePath();
    writeBytes(path + ".lock", {});
    RegistryStore store(path);
    EXPECT_TRUE(store.setValue(LM, kKey, "a", "1")) << store.lastError().toStdString();
}

namespace {

using testenv::inodeOf;

// A refused write must end its message with one of these two; the text before them is not
// compared.
const QString kReadOnlyReason = QStringLiteral("Η συσκευή επιτρέπει μόνο ανάγνωση.");
const QString kNoSpaceReason = QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος στη συσκευή.");

} // namespace

// Setting a value to the data it holds writes nothing: the file keeps its bytes and its identity,
// and a store on a disk that has become read-only already holds what it is asked to hold.
TEST(RegistryStore, AValueThatHoldsItsDataAlreadyIsNotWrittenAgain)
{
    const QString path = freshStorePath();
    RegistryStore store(path);
    ASSERT_TRUE(store.setValue(LM, kKey, "Αρχαϊκή Βάση", "/data/ormelina/ormelina.sqlite"));
    ASSERT_TRUE(store.setValue(LM, kKey, "Άλλη", "/data/Άλλη/ormelina2.sqlite"));
    const QByteArray bytes = bytesOf(path);
    // A change puts a new file in place, so an unchanged inode shows that nothing was written,
    // even where the bytes alone would look the same.
    const ino_t inode = inodeOf(path);
    for (const QString &name : { QStringLiteral("Αρχαϊκή Βάση"), QStringLiteral("ΑΡΧΑΪΚΉ ΒΆΣΗ") }) {
        EXPECT_TRUE(store.setValue(LM, kKey, name, "/data/ormelina/ormelina.sqlite"));
        EXPECT_TRUE(store.lastError().isEmpty());
    }
    EXPECT_EQ(inodeOf(path), inode) << "the file was replaced";
    EXPECT_EQ(bytesOf(path), bytes);
    // Names are compared without regard to case, but data is compared exactly: ORMELINA in place
    // of ormelina is new data.
    EXPECT_TRUE(store.setValue(LM, kKey, "Αρχαϊκή Βάση", "/data/ORMELINA/ormelina.sqlite"));
    EXPECT_NE(inodeOf(path), inode) << "new data is written";

    testenv::ScopedTmpfs disk(QStringLiteral("registry-read-only"));
    // The checks that need no mounted disk come first, so they have already run if the test is
    // skipped here.
    SKIP_WITHOUT_TMPFS(disk);
    const QString onDisk = disk.path() + QStringLiteral("/Ormelina/registry");
    RegistryStore held(onDisk);
    ASSERT_TRUE(held.setValue(LM, kKey, "Αρχαϊκή Βάση", "/data/ormelina/ormelina.sqlite"));
    const QByteArray heldBytes = bytesOf(onDisk);
    // Nothing can be created on the disk from here on. Setting the held data again still succeeds,
    // so that answer must not depend on making a lock file; other data fails with the reason and
    // leaves the bytes alone.
    ASSERT_TRUE(disk.remountReadOnly());
    EXPECT_TRUE(held.setValue(LM, kKey, "Αρχαϊκή Βάση", "/data/ormelina/ormelina.sqlite"))
        << held.lastError().toStdString();
    EXPECT_TRUE(held.lastError().isEmpty());
    EXPECT_FALSE(held.setValue(LM, kKey, "Αρχαϊκή Βάση", "/data/other.sqlite"));
    EXPECT_EQ(held.lastErrorKind(), RegistryError::WriteFailed);
    EXPECT_TRUE(held.lastError().endsWith(kReadOnlyReason)) << held.lastError().toStdString();
    EXPECT_EQ(bytesOf(onDisk), heldBytes);
}

// The probe that finds why no lock file can be made is gone once it has answered; the probes of
// processes killed while probing go with the next change, and so does one that a process of this
// id left, which would otherwise answer for a probe that was never written.
TEST(RegistryStore, NoWriteProbeStaysBehind)
{
    // A child that has ended and been waited for supplies the id of a process that is gone.
    testenv::ForkedChild ended([](testenv::ForkedChild &) { return 0; });
    const qint64 deadProcess = ended.pid();
    ended.wait();
    // This one stays alive until it is sent a letter, so the probe under its id belongs to a
    // running process and has to be left alone.
    testenv::ForkedChild running([](testenv::ForkedChild &self) {
        self.waitForParent();
        return 0;
    });
    const QString ours = QStringLiteral(".registry-probe-%1").arg(qint64(::getpid()));
    const QString dead = QStringLiteral(".registry-probe-%1").arg(deadProcess);
    const QString live = QStringLiteral(".registry-probe-%1").arg(qint64(running.pid()));
    // Names that only look like a probe are someone's files.
    const QStringList others = { QStringLiteral(".registry-probe-%1.bak").arg(deadProcess),
        QStringLiteral("registry-probe-%1").arg(deadProcess),
        QStringLiteral(".registry-probe-0%1").arg(deadProcess) };

    const QString path = freshStorePath();
    const QString folder = platform::parentFolder(path);
    // The other names are near misses: a suffix, no leading dot, and a zero before the id. The
    // last would give the same number if only the digits were read, so the whole name has to
    // match.
    for (const QString &name : QStringList { ours, dead, live } + others)
        writeBytes(folder + "/" + name, "x");
    RegistryStore store(path);
    ASSERT_TRUE(store.setValue(LM, kKey, "a", "1")) << store.lastError().toStdString();
    // The probes begin with a dot, so without the Hidden flag they would not be listed and the
    // check would prove nothing.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Only the store's own file is taken out of the list, so a lock file left behind would also
    // fail the comparison.
    left.removeAll(QStringLiteral("registry"));
    QStringList expected = QStringList { live } + others;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // Ends the waiting child, which had to live through the change and the comparison.
    running.tellChild('E');
    running.wait();

    // On a full disk the probe says why, though a killed process of this id left one of its name.
    testenv::ScopedTmpfs disk(QStringLiteral("registry-full"));
    SKIP_WITHOUT_TMPFS(disk);
    const QString full = disk.path() + QStringLiteral("/registry");
    // Empty, as a process killed between making it and writing it leaves it: its removal frees no
    // room for the probe's byte.
    writeBytes(disk.path() + "/" + ours, {});
    // The disk is filled after the old probe is in place, so the store meets both at once: a file
    // already under its probe's name and no room to write.
    ASSERT_TRUE(disk.fill());
    RegistryStore onFull(full);
    EXPECT_FALSE(onFull.setValue(LM, kKey, "a", "1"));
    EXPECT_EQ(onFull.lastErrorKind(), RegistryError::WriteFailed) << onFull.lastError().toStdString();
    EXPECT_TRUE(onFull.lastError().endsWith(kNoSpaceReason)) << onFull.lastError().toStdString();
    // The probe is removed after a failed write too, whether it was the old file or a new one.
    EXPECT_FALSE(QFileInfo::exists(disk.path() + "/" + ours));
    disk.unfill();
}
