/*
 * Pins down the path helpers, mostly through tables that pair an input with its expected result.
 * Checking bare names, joining, splitting, comparing and cutting are plain string work, while the
 * lookup without regard to letter case runs on a small tree that touch builds on disk. The
 * authoring folder is tested by changing environment variables through ScopedEnv, whose scopes
 * must end before the suite's own setting is checked again.
 */
#include "platform/files/paths.h"

#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Creates an empty file along with its missing parent folders; a file already there would be
// emptied, as WriteOnly truncates.
void touch(const QString &path)
{
    QDir().mkpath(parentFolder(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

using testenv::ScopedEnv;

} // namespace

TEST(Paths, BareFileNames)
{
    // A bare name is one component that cannot lead out of its folder. Leading dots alone do not
    // disqualify it, so "..rtf" and "..." pass while "." and ".." fail. A backslash counts as a
    // separator on every platform, although Linux would allow it in a name.
    const struct
    {
        QString name;
        bool bare;
    } cases[] = {
        { "P0000042.jpg", true },
        { "..rtf", true },
        { "...", true },
        { "a b.wav", true },
        { "Ωδή.rtf", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "Piges/R0000001.rtf", false },
        { "..\\..\\etc\\passwd", false },
        { "/etc/passwd", false },
        { "a\\b", false },
        { "name/", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isBareFileName(c.name), c.bare) << c.name.toStdString();
}

TEST(Paths, JoinPutsExactlyOneSeparator)
{
    // A slash on either side of the seam is absorbed, yet the root keeps its own: "/" and
    // "x.sqlite" give "/x.sqlite". An empty side adds no separator, so a name joined to an empty
    // folder stays relative instead of landing in the root.
    const struct
    {
        QString folder, name, joined;
    } cases[] = {
        { "/data/db", "Piges", "/data/db/Piges" },
        { "/data/db/", "Piges", "/data/db/Piges" },
        { "/data/db", "/Piges", "/data/db/Piges" },
        { "/", "x.sqlite", "/x.sqlite" },
        { "", "x.sqlite", "x.sqlite" },
        { "/data", "", "/data" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined)
            << c.folder.toStdString() << " + " << c.name.toStdString();
}

TEST(Paths, PartsOfAPath)
{
    // Trailing and doubled slashes do not count as components: "/data/db/" has the parent "/data"
    // and the name "db". A name without a folder has an empty parent, not ".". The extension is
    // what follows the last dot of the name, in its own letter case, so the dot in "/data.d/noext"
    // gives none.
    const struct
    {
        QString path, parent, name, extension;
    } cases[] = {
        { "/data/Η βάση μου/ormelina4.sqlite", "/data/Η βάση μου", "ormelina4.sqlite", "sqlite" },
        { "/ormelina.sqlite", "/", "ormelina.sqlite", "sqlite" },
        { "ormelina.sqlite", "", "ormelina.sqlite", "sqlite" },
        { "/data/db/", "/data", "db", "" },
        { "/data//db", "/data", "db", "" },
        { "/data/archive.tar.GZ", "/data", "archive.tar.GZ", "GZ" },
        { "/data.d/noext", "/data.d", "noext", "" },
        { "", "", "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parentFolder(c.path), c.parent) << c.path.toStdString();
        EXPECT_EQ(fileName(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(extensionName(c.path), c.extension) << c.path.toStdString();
    }
}

TEST(Paths, NamesCompareWithoutLetterCaseGreekIncluded)
{
    // The sigma row needs case folding, not lowercasing letter by letter: Σ lowers to σ, which
    // differs from the ς that ends "λογος", while folding brings all three to σ.
    const struct
    {
        QString a, b;
        bool equal;
    } cases[] = {
        { "Αρχαϊκή Βάση", "ΑΡΧΑΪΚΉ ΒΆΣΗ", true },
        { "Αρχαϊκή Βάση", "αρχαϊκή βάση", true },
        { "ΛΟΓΟΣ", "λογος", true }, // final sigma
        { "Photos", "pHOTOS", true },
        { "Αρχαϊκή Βάση", "ΑΡΧΑΙΚΗ ΒΑΣΗ", false }, // accents are not letter case
        { "Piges", "Pige", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(Paths, ResolvesComponentsWithoutRegardToLetterCase)
{
    const QString root = testenv::freshDir("resolve");
    touch(root + "/Βάση/Piges/R0000001.rtf");
    touch(root + "/Βάση/Photos/P0000007.JPG");
    // Two folders that differ in letter case alone, so the test needs a case-sensitive file
    // system.
    QDir().mkpath(root + "/Both/Photos");
    QDir().mkpath(root + "/Both/photos");
    touch(root + "/Both/photos/x");

    // Components are matched one after another. For "/βάση/Sounds/S0000001.wav" the first becomes
    // "Βάση"; nothing matches "Sounds", so it and what follows are kept as asked.
    const struct
    {
        QString asked, found;
    } cases[] = {
        { "/Βάση/piges/R0000001.rtf", "/Βάση/Piges/R0000001.rtf" },
        { "/ΒΆΣΗ/PIGES/r0000001.RTF", "/Βάση/Piges/R0000001.rtf" },
        { "/βάση/photos/p0000007.jpg", "/Βάση/Photos/P0000007.JPG" },
        // The exact name wins over a name that differs only in case.
        { "/Both/photos/x", "/Both/photos/x" },
        { "/Both/Photos", "/Both/Photos" },
        { "/Both/photos/missing", "/Both/photos/missing" },
        // With no exact name, the first in name order.
        { "/BOTH/pHoToS/missing", "/Both/Photos/missing" },
        // A missing component keeps the rest as asked.
        { "/βάση/Sounds/S0000001.wav", "/Βάση/Sounds/S0000001.wav" },
        { "/βάση/piges/missing.rtf", "/Βάση/Piges/missing.rtf" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolvePath(root + c.asked), root + c.found) << c.asked.toStdString();
    // resolvePath hands back a path even when part of it is missing, so its result does not tell
    // whether the entry is there; this call does.
    EXPECT_TRUE(existsIgnoringCase(root + "/βάση/PHOTOS"));
    EXPECT_FALSE(existsIgnoringCase(root + "/βάση/Sounds"));
}

TEST(Paths, CutsLongNamesAtACharacterBoundary)
{
    const QString ascii300(300, QLatin1Char('a'));
    const QString greek250 = QString(250, QChar(0x03B1)); // α, two bytes each
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x9B"); // four bytes, a surrogate pair
    const QString accented = QStringLiteral("e\u0301"); // e + combining acute: three bytes

    struct Case
    {
        QString name;
        int bytes;
        QString expected;
    };
    // Limits are in UTF-8 bytes, and a character is kept whole or dropped. With 255 bytes, 127
    // alphas take 254 and the odd byte stays unused. "ab" plus one emoji takes 6 bytes and plus
    // two takes 10, so a limit of 9 keeps one. "abcde" would fit in 6 bytes, but the e goes with
    // its accent, since keeping it would change the letter.
    const Case cases[] = {
        { "short name", 255, "short name" },
        { QString(255, QLatin1Char('x')), 255, QString(255, QLatin1Char('x')) },
        { ascii300, 255, QString(255, QLatin1Char('a')) },
        { greek250, 255, QString(127, QChar(0x03B1)) },
        { QString("ab") + emoji + emoji, 5, QString("ab") },
        { QString("ab") + emoji + emoji, 9, QString("ab") + emoji },
        { QString("ab") + emoji + emoji, 10, QString("ab") + emoji + emoji },
        { QString("abcd") + accented, 6, QString("abcd") },
    };
    for (const auto &c : cases) {
        const QString fitted = fitFileName(c.name, c.bytes);
        EXPECT_EQ(fitted, c.expected) << c.name.toStdString();
        EXPECT_LE(fitted.toUtf8().size(), c.bytes);
    }
}

TEST(Paths, AuthoringFolderFollowsTheEnvironment)
{
    {
        // The trailing slash of the variable is dropped from the result.
        ScopedEnv data("ORMELINA_DATA_DIR", "/somewhere/Ormelina data/");
        EXPECT_EQ(authoringFolder(), "/somewhere/Ormelina data");
    }
    {
        // With no value given, the folder falls back to "Ormelina" under XDG_DATA_HOME.
        ScopedEnv data("ORMELINA_DATA_DIR", QByteArray());
        EXPECT_EQ(authoringFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/Ormelina");
    }
    // Both scopes have ended, so the setting of the test environment applies again.
    EXPECT_EQ(authoringFolder(), testenv::dataDir());
}

TEST(Paths, ProgramFolderHoldsTheRunningExecutable)
{
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Looks for the executable in the folder instead of comparing path strings, so a folder spelt
    // another way, such as through a link, still passes.
    EXPECT_TRUE(QFileInfo::exists(joinPath(programFolder(), executable)));
}
