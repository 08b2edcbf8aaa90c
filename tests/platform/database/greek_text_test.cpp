/*
 * Checks that Greek text is treated alike whatever its case, accents or form of sigma, at two
 * levels: the free functions that fold, compare and match strings in memory, and the GREEK
 * collation and LIKE operator inside an open SQLite connection. Tables of cases drive the function
 * tests. The connection tests start from a fresh small database, insert names into Parent and read
 * them back through SQL. Several cases appear at both levels, so a change to the folding rules
 * shows in memory and in queries.
 */
#include "platform/database/database.h"
#include "platform/database/greek_text.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

using platform::Database;
using platform::OpenMode;

namespace {

// The name becomes the last part of the generated test's name, so it must be unique in the table
// and hold only letters, digits and underscores.
struct FoldCase
{
    const char *name;
    QString text;
    QString folded;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FoldCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FoldCase &c, std::ostream *os)
{
    *os << c.name;
}

class FoldGreek : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P(FoldGreek, GivesTheComparedForm)
{
    EXPECT_EQ(platform::foldGreek(GetParam().text), GetParam().folded);
    // Folding into a buffer appends the same units behind what the buffer holds.
    std::u16string buffer = u"x";
    // The leading x would be lost if the function cleared or overwrote the buffer.
    platform::appendFoldedGreek(GetParam().text, buffer);
    EXPECT_EQ(QString::fromStdU16String(buffer), QStringLiteral("x") + GetParam().folded);
}

// Folding can shorten text: the five units of the decomposed case give three letters, so an offset
// in the folded form is no offset in the source. A combining mark goes after a Greek letter but
// stays after a Latin one. A surrogate without its partner becomes U+FFFD, while a proper pair is
// lowercased as one character, U+10400 to U+10428.
INSTANTIATE_TEST_SUITE_P(Texts, FoldGreek,
    ::testing::Values(FoldCase { "CapitalsWithoutAccents", QStringLiteral("ΑΓΟΡΑ"), QStringLiteral("αγορα") },
        FoldCase { "Tonos", QStringLiteral("αγορά"), QStringLiteral("αγορα") },
        FoldCase { "CapitalWithTonos", QStringLiteral("Άργος"), QStringLiteral("αργοσ") },
        FoldCase { "FinalSigma", QStringLiteral("Οδυσσέας"), QStringLiteral("οδυσσεασ") },
        FoldCase { "Dialytika", QStringLiteral("ΪϊΫϋ"), QStringLiteral("ιιυυ") },
        FoldCase { "DialytikaWithTonos", QStringLiteral("ΐΰ"), QStringLiteral("ιυ") },
        FoldCase { "Polytonic", QStringLiteral("ἀγορᾷ Ἥρα"), QStringLiteral("αγορα ηρα") },
        FoldCase { "DecomposedTonos", QStringLiteral("α\u0301γο\u0308"), QStringLiteral("αγο") },
        FoldCase { "LatinKeepsItsAccents", QStringLiteral("Café e\u0301"), QStringLiteral("café e\u0301") },
        FoldCase { "DigitsAndPunctuation", QStringLiteral("447 π.Χ.;"), QStringLiteral("447 π.χ.;") },
        FoldCase { "Empty", QString(), QString() },
        FoldCase { "BeyondTheBasicPlane", QString::fromUcs4(U"\U00010400\U0001F3FA"),
            QString::fromUcs4(U"\U00010428\U0001F3FA") },
        FoldCase { "LoneSurrogates", QChar(0xD800) + QStringLiteral("A") + QChar(0xDC00),
            QChar(0xFFFD) + QStringLiteral("a") + QChar(0xFFFD) }),
    [](const auto &info) { return std::string(info.param.name); });

struct CompareCase
{
    QString left;
    QString right;
    int sign;
};

TEST(CompareGreek, IgnoresCaseAccentsAndFinalSigmaAndOrdersAlphabetically)
{
    // Plain code point order would fail here: capital Ω comes before small α there, yet Ωμέγα must
    // sort after αλφα. The pair ας and ασα folds to ασ and ασα, so the first is smaller as a
    // prefix of the second.
    const CompareCase cases[] = {
        { QStringLiteral("ΑΓΟΡΑ"), QStringLiteral("αγορά"), 0 },
        { QStringLiteral("ΟΔΥΣΣΕΑΣ"), QStringLiteral("Οδυσσέας"), 0 },
        { QStringLiteral("Ϊ"), QStringLiteral("ι"), 0 },
        { QStringLiteral("άλφα"), QStringLiteral("Βήτα"), -1 },
        { QStringLiteral("Ωμέγα"), QStringLiteral("αλφα"), 1 },
        { QStringLiteral("ας"), QStringLiteral("ασα"), -1 },
        { QStringLiteral("σίτος"), QStringLiteral("ςα"), 1 },
        { QStringLiteral("α"), QString(), 1 },
        { QString(), QString(), 0 },
    };
    for (const CompareCase &c : cases) {
        const int result = platform::compareGreek(c.left, c.right);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1: a result of 7 gives
        // 1 - 0 = 1, and -7 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.left.toStdString() << " vs " << c.right.toStdString();
        // Swapping the sides must swap the sign. SQLite requires this of a collation, and sorting
        // and indexes go wrong without it.
        const int reverse = platform::compareGreek(c.right, c.left);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign)
            << c.right.toStdString() << " vs " << c.left.toStdString();
    }
}

// Rows that give no escape pass a null QChar.
struct LikeCase
{
    QString pattern;
    QString text;
    bool matches;
    QChar escape = QChar();
};

TEST(LikeGreek, MatchesAsTheConnectionsDo)
{
    // The pattern %αβ%αβγ needs a second try: in xαβyαβαβγ the αβ at index 4 is followed by α, so
    // the match must move on to the αβ at index 6, which γ follows. Without the final γ it fails.
    // An empty pattern matches only empty text, and an escaped percent sign stands for itself, so
    // 1000 is refused where 100% is accepted.
    const LikeCase cases[] = {
        { QStringLiteral("%γορα%"), QStringLiteral("Αγορά"), true },
        { QStringLiteral("%ΓΟΡΑ%"), QStringLiteral("η αρχαία αγορά"), true },
        { QStringLiteral("αγορα"), QStringLiteral("ΑΓΟΡΆ"), true },
        { QStringLiteral("%σ"), QStringLiteral("Οδυσσέας"), true },
        { QStringLiteral("_γορά"), QStringLiteral("αγορα"), true },
        { QStringLiteral("_γορά"), QStringLiteral("ααγορα"), false },
        { QStringLiteral("_"), QStringLiteral("α\u0301"), true }, // one letter, however it is written
        { QStringLiteral("α%α"), QStringLiteral("αγορά"), true },
        { QStringLiteral("α%β"), QStringLiteral("αγορά"), false },
        { QStringLiteral("%αβ%αβγ"), QStringLiteral("xαβyαβαβγ"), true },
        { QStringLiteral("%αβ%αβγ"), QStringLiteral("xαβyαβαβ"), false },
        { QStringLiteral("%"), QString(), true },
        { QString(), QString(), true },
        { QString(), QStringLiteral("α"), false },
        { QStringLiteral("A_C"), QStringLiteral("abc"), true },
        { QStringLiteral("café"), QStringLiteral("CAFÉ"), true },
        { QStringLiteral("cafe"), QStringLiteral("café"), false },
        { QStringLiteral("100\\%"), QStringLiteral("100%"), true, QLatin1Char('\\') },
        { QStringLiteral("100\\%"), QStringLiteral("1000"), false, QLatin1Char('\\') },
        { QStringLiteral("a\\_b"), QStringLiteral("axb"), false, QLatin1Char('\\') },
        { QStringLiteral("a\\_b"), QStringLiteral("a_b"), true, QLatin1Char('\\') },
    };
    for (const LikeCase &c : cases)
        EXPECT_EQ(platform::likeGreek(c.pattern, c.text, c.escape), c.matches)
            << c.pattern.toStdString() << " / " << c.text.toStdString();
}

// SQLite keeps collations and functions per connection, so these tests go through Database::open
// and not a bare handle.
class GreekOnConnections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("greek")));
        platform::DbError error;
        db = Database::open(path, OpenMode::Shared, &error);
        ASSERT_TRUE(db) << error.description.toStdString();
    }
    // An empty result from execute means success. A failed assertion here leaves only this helper,
    // not the test that called it.
    void insertNames(const QStringList &names)
    {
        for (const QString &name : names)
            ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { name }));
    }
    // The statement must yield a column called Name. If it cannot be opened, the failure is
    // recorded and the list stays empty, because the loop tests the recordset before using it.
    QStringList names(const QString &sql, const QVariantList &parameters = {})
    {
        QStringList result;
        auto records = db->openRecordset(sql, parameters, platform::RecordsetType::Snapshot);
        EXPECT_TRUE(records);
        for (; records && !records->eof(); records->moveNext())
            result << records->value(QStringLiteral("Name")).toString();
        return result;
    }
    std::unique_ptr<Database> db;
};

TEST_F(GreekOnConnections, CollationComparesCapitalsWithAccentedSmallLetters)
{
    // An explicit COLLATE on one operand governs the whole comparison, so it is enough to write it
    // after the right one.
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT 'ΑΓΟΡΑ' = 'αγορά' COLLATE GREEK")).toInt(), 1);
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT 'ΑΓΟΡΑ' = 'αγορές' COLLATE GREEK")).toInt(), 0);
    insertNames({ QStringLiteral("Αγορά"), QStringLiteral("Ακρόπολη") });
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Parent WHERE Name = ? COLLATE GREEK"),
                  { QStringLiteral("ΑΓΟΡΑ") }),
        QStringList { QStringLiteral("Αγορά") });
}

TEST_F(GreekOnConnections, LikeFindsAccentedTextFromPlainPattern)
{
    insertNames({ QStringLiteral("Αγορά"), QStringLiteral("ΑΓΟΡΑΙΟΣ ΕΡΜΗΣ"), QStringLiteral("Ακρόπολη") });
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Parent WHERE Name LIKE ? ORDER BY ParentID"),
                  { QStringLiteral("%γορα%") }),
        (QStringList { QStringLiteral("Αγορά"), QStringLiteral("ΑΓΟΡΑΙΟΣ ΕΡΜΗΣ") }));
    EXPECT_EQ(
        names(QStringLiteral("SELECT Name FROM Parent WHERE Name NOT LIKE ?"), { QStringLiteral("%γορα%") }),
        QStringList { QStringLiteral("Ακρόπολη") });
    // After C++ unescaping, SQLite sees the pattern 100\% with a single backslash as its escape.
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT '100%' LIKE '100\\%' ESCAPE '\\'")).toInt(), 1);
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT '1000' LIKE '100\\%' ESCAPE '\\'")).toInt(), 0);
    // A NULL operand gives NULL, not false.
    EXPECT_TRUE(dbtest::scalar(*db, QStringLiteral("SELECT NULL LIKE 'α'")).isNull());
    // ESCAPE takes exactly one character. With two the statement fails, and the caller gets no
    // recordset.
    auto bad = db->openRecordset(
        QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy' AS r"), {}, platform::RecordsetType::Snapshot);
    EXPECT_FALSE(bad);
}

TEST_F(GreekOnConnections, SortsInGreekAlphabeticalOrder)
{
    // One word for each of the 24 letters, with capitals and accents mixed. By code point Βέροια
    // would come before άλσος.
    const QStringList alphabetical {
        QStringLiteral("άλσος"),
        QStringLiteral("Βέροια"),
        QStringLiteral("γέφυρα"),
        QStringLiteral("Δελφοί"),
        QStringLiteral("έθνος"),
        QStringLiteral("Ζάκυνθος"),
        QStringLiteral("ήλιος"),
        QStringLiteral("Θήβα"),
        QStringLiteral("ίσκιος"),
        QStringLiteral("Κόρινθος"),
        QStringLiteral("λίμνη"),
        QStringLiteral("Μυκήνες"),
        QStringLiteral("ναός"),
        QStringLiteral("Ξάνθη"),
        QStringLiteral("όρος"),
        QStringLiteral("Πειραιάς"),
        QStringLiteral("ρόδο"),
        QStringLiteral("Σπάρτη"),
        QStringLiteral("τείχος"),
        QStringLiteral("ύδωρ"),
        QStringLiteral("Φωκίδα"),
        QStringLiteral("χώρα"),
        QStringLiteral("ψυχή"),
        QStringLiteral("Ωρωπός"),
    };
    QStringList shuffled = alphabetical;
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    insertNames(shuffled);
    EXPECT_EQ(names(QStringLiteral("SELECT Name FROM Parent ORDER BY Name COLLATE GREEK")), alphabetical);
}

} // namespace
