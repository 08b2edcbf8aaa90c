/*
 * Compares and matches text with case and Greek accents ignored, both for QStrings and inside
 * SQLite. A source decodes UTF-8 or UTF-16 into code points, Folder maps each one through a shared
 * table, and FoldedReader joins the two so that comparison and LIKE matching see only folded code
 * points. SQL and in-memory callers share these templates and so follow the same folding rules.
 * The table does not change once built. SQL can use the collation and like() only on connections
 * passed to registerGreekFunctions.
 */
#include "platform/database/greek_text.h"

#include "platform/database/detail/sqlite_support.h"

#include <array>
#include <bitset>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Covers the Greek and Coptic block and the Greek Extended block. Letters outside them keep their
// accents: é is not folded to e.
bool isGreekBlock(char32_t c)
{
    return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF);
}

bool isCombiningMark(char32_t c)
{
    return c >= 0x0300 && c <= 0x036F;
}

// The folded form of every character of the basic plane, built once. Greek letters are first
// reduced to their base letter (ά → α, ΐ → ι, ἀ → α), then everything is case folded.
struct FoldTable
{
    std::array<char16_t, 0x10000> folded {};
    std::bitset<0x10000> greek;
    std::bitset<0x10000> mark;

    FoldTable()
    {
        for (char32_t c = 0; c < 0x10000; ++c) {
            char32_t base = c;
            // Surrogates are not characters of their own, so they map to themselves and stay out
            // of both bitsets.
            if (c >= 0xD800 && c <= 0xDFFF) {
                folded[c] = char16_t(c);
                continue;
            }
            mark[c] = isCombiningMark(c);
            greek[c] = isGreekBlock(c);
            if (greek[c]) {
                const QString decomposed
                    = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_D);
                // The base letter is taken only when everything after it is a combining mark: ΐ
                // decomposes to ι, U+0308, U+0301 and becomes ι. Otherwise the character is folded
                // whole.
                bool restAreMarks = !decomposed.isEmpty() && !decomposed.at(0).isSurrogate();
                for (qsizetype i = 1; i < decomposed.size() && restAreMarks; ++i)
                    restAreMarks = isCombiningMark(decomposed.at(i).unicode());
                if (restAreMarks)
                    base = decomposed.at(0).unicode();
            }
            char32_t f = QChar::toCaseFolded(base);
            // With both sigmas folded to σ, ΟΔΟΣ and οδός both become οδοσ.
            if (f == 0x03C2) // final sigma
                f = 0x03C3;
            folded[c] = char16_t(f);
        }
    }
};

const FoldTable &foldTable()
{
    // Built by the first caller, with the language guarding against two threads doing so at once.
    // It lives on the heap because the arrays take well over 100 KB.
    static const auto table = std::make_unique<FoldTable>();
    return *table;
}

// Folds one code point in its context: a combining mark that follows a Greek letter is dropped.
class Folder
{
public:
    // Returns false when the code point folds to nothing.
    bool fold(char32_t c, char32_t &out)
    {
        if (c < 0x10000) {
            const FoldTable &table = foldTable();
            if (table.mark[c]) {
                // The flag stays set here, so several marks in a row after one Greek letter are
                // all dropped. A mark after any other character is kept, which leaves e followed
                // by U+0301 different from plain e.
                if (m_afterGreek)
                    return false;
                out = table.folded[c];
                return true;
            }
            m_afterGreek = table.greek[c];
            out = table.folded[c];
            return true;
        }
        m_afterGreek = false;
        out = QChar::toCaseFolded(c);
        return true;
    }
    // For use where the preceding character is unknown, as after a wildcard in a pattern.
    void reset() { m_afterGreek = false; }

private:
    bool m_afterGreek = false;
};

// Lenient decoders: a malformed sequence reads as U+FFFD and never stops the reading.
struct Utf8Source
{
    const unsigned char *p;
    const unsigned char *end;

    bool next(char32_t &c)
    {
        if (p >= end)
            return false;
        const unsigned char b = *p++;
        if (b < 0x80) {
            c = b;
            return true;
        }
        int extra = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            value = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            value = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            value = b & 0x07;
            minimum = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead byte uses up one byte and yields one
            // U+FFFD.
            c = 0xFFFD;
            return true;
        }
        for (int i = 0; i < extra; ++i) {
            // The byte that breaks the sequence is not consumed, since it may start the next
            // character: C3 41 reads as U+FFFD and then A.
            if (p >= end || (*p & 0xC0) != 0x80) {
                c = 0xFFFD;
                return true;
            }
            value = (value << 6) | (*p++ & 0x3F);
        }
        // Rejects overlong forms, such as C0 80 for zero, along with encoded surrogates and values
        // past the last code point.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        c = value;
        return true;
    }
};

struct Utf16Source
{
    const QChar *p;
    const QChar *end;

    bool next(char32_t &c)
    {
        if (p >= end)
            return false;
        const char16_t u = (p++)->unicode();
        if (QChar::isHighSurrogate(u) && p < end && p->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(u, (p++)->unicode());
            return true;
        }
        c = QChar::isSurrogate(u) ? char32_t(0xFFFD) : char32_t(u);
        return true;
    }
};

template <typename Source> class FoldedReader
{
public:
    explicit FoldedReader(Source source)
        : m_source(source)
    {
    }
    bool next(char32_t &out)
    {
        char32_t c;
        // Loops because a dropped mark yields nothing; false therefore means the end of the text,
        // not a skipped character.
        while (m_source.next(c)) {
            if (m_folder.fold(c, out))
                return true;
        }
        return false;
    }

private:
    Source m_source;
    Folder m_folder;
};

// Reads both sides in step without building folded strings and stops at the first difference. The
// order is that of folded code points, and a text that is a prefix of the other sorts first. The
// two sources may differ in encoding.
template <typename SourceA, typename SourceB> int compareFolded(SourceA a, SourceB b)
{
    FoldedReader<SourceA> left(a);
    FoldedReader<SourceB> right(b);
    for (;;) {
        char32_t l = 0;
        char32_t r = 0;
        const bool hasLeft = left.next(l);
        const bool hasRight = right.next(r);
        if (!hasLeft || !hasRight)
            return hasLeft ? 1 : (hasRight ? -1 : 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
}

template <typename Source> void foldInto(Source source, std::u32string &out)
{
    out.clear();
    FoldedReader<Source> reader(source);
    char32_t c;
    while (reader.next(c))
        out.push_back(c);
}

// A LIKE pattern made ready for matching: each element is a folded literal, one character or any run.
struct LikeToken
{
    enum Kind : unsigned char { Literal, One, Any };
    Kind kind;
    // Meaningful for Literal only; the wildcards store 0.
    char32_t c;
};

template <typename Source> std::vector<LikeToken> compileLike(Source source, char32_t escape, bool hasEscape)
{
    std::vector<LikeToken> tokens;
    Folder folder;
    bool escaped = false;
    char32_t c;
    while (source.next(c)) {
        if (escaped) {
            escaped = false;
        } else if (hasEscape && c == escape) {
            escaped = true;
            continue;
        } else if (c == U'%') {
            folder.reset();
            // Adjacent % signs mean the same as one, so they share a token.
            if (tokens.empty() || tokens.back().kind != LikeToken::Any)
                tokens.push_back({ LikeToken::Any, 0 });
            continue;
        } else if (c == U'_') {
            folder.reset();
            tokens.push_back({ LikeToken::One, 0 });
            continue;
        }
        char32_t folded;
        if (folder.fold(c, folded))
            tokens.push_back({ LikeToken::Literal, folded });
    }
    if (escaped) // a trailing escape stands for itself
        tokens.push_back({ LikeToken::Literal, escape });
    return tokens;
}

// Wildcard matching that backtracks only to the last `%`, which is enough for `%` and `_`.
bool matchLike(const std::vector<LikeToken> &pattern, const std::u32string &text)
{
    std::size_t p = 0;
    std::size_t t = 0;
    // Position of the last % passed, with starText as the place in the text where its run
    // currently ends; npos until one is met.
    std::size_t star = std::u32string::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()
            && (pattern[p].kind == LikeToken::One
                || (pattern[p].kind == LikeToken::Literal && pattern[p].c == text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p].kind == LikeToken::Any) {
            star = p++;
            starText = t;
        } else if (star != std::u32string::npos) {
            // Lets the last % swallow one more character and retries from there. For %αβ against
            // ααβ, β fails on the second α, so the run grows to one character and αβ then matches
            // the rest.
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Any % left over matches an empty run; any other leftover token means the text was too short.
    // An empty pattern matches only empty text.
    while (p < pattern.size() && pattern[p].kind == LikeToken::Any)
        ++p;
    return p == pattern.size();
}

// The source only points into the text, which must outlive it.
Utf16Source utf16(const QString &text)
{
    return Utf16Source { text.constData(), text.constData() + text.size() };
}

Utf8Source utf8(const void *data, int size)
{
    const auto *p = static_cast<const unsigned char *>(data);
    return Utf8Source { p, p + (size > 0 ? size : 0) };
}

// --- the SQLite side ---

// The text of a value; the text is read before its length, as the engine asks.
Utf8Source valueText(sqlite3_value *value)
{
    const unsigned char *text = sqlite3_value_text(value);
    return utf8(text, sqlite3_value_bytes(value));
}

// The engine passes lengths in bytes and expects a negative, zero or positive result. Indexes
// using this collation are stored in its order, so a change to the folding rules calls for a
// REINDEX of existing databases.
int greekCollation(void *, int leftSize, const void *left, int rightSize, const void *right)
{
    return compareFolded(utf8(left, leftSize), utf8(right, rightSize));
}

// Counted in UTF-8 bytes, not characters: a pattern of two-byte Greek letters may hold 25000 of
// them.
constexpr int kMaxLikePatternBytes = 50000;

// The engine turns X LIKE Y into like(Y, X), so the pattern comes first and the text second. A
// NULL in any argument makes the result NULL.
void greekLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
        Utf8Source source = valueText(argv[2]);
        char32_t extra;
        // The first read fails on an empty string and the second succeeds on a longer one; both
        // are errors. The escape is one code point, however many bytes it takes.
        if (!source.next(escape) || source.next(extra)) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEscape = true;
    }

    // The pattern is usually the same for every row of a statement: it is compiled once and kept.
    auto *cached
        = argc == 2 ? static_cast<std::vector<LikeToken> *>(sqlite3_get_auxdata(context, 0)) : nullptr;
    // Owns a newly compiled pattern. In the three-argument form it is freed on return: the kept
    // pattern is tied to argument 0 alone and would not notice a different escape.
    std::unique_ptr<std::vector<LikeToken>> compiled;
    if (!cached) {
        const Utf8Source patternText = valueText(argv[0]);
        if (patternText.end - patternText.p > kMaxLikePatternBytes) {
            sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        compiled = std::make_unique<std::vector<LikeToken>>(compileLike(patternText, escape, hasEscape));
    }
    const std::vector<LikeToken> &pattern = cached ? *cached : *compiled;

    // Reused from row to row to spare an allocation, with one buffer per thread so that
    // connections on different threads do not share it.
    thread_local std::u32string text;
    foldInto(valueText(argv[1]), text);
    sqlite3_result_int(context, matchLike(pattern, text) ? 1 : 0);

    // Kept last: the engine may free the pattern at once.
    if (compiled && argc == 2)
        sqlite3_set_auxdata(
            context, 0, compiled.release(), [](void *p) { delete static_cast<std::vector<LikeToken> *>(p); });
}

} // namespace

namespace {

// Folds UTF-16 text into UTF-16 units; the folded text is never longer than the text.
template <typename Put> void foldUtf16(QStringView text, Put put)
{
    FoldedReader<Utf16Source> reader(Utf16Source { text.data(), text.data() + text.size() });
    char32_t c;
    while (reader.next(c)) {
        if (c < 0x10000) {
            put(char16_t(c));
        } else {
            put(QChar::highSurrogate(c));
            put(QChar::lowSurrogate(c));
        }
    }
}

} // namespace

QString foldGreek(const QString &text)
{
    // The buffer is written without bounds checks, which holds only while folding never lengthens
    // text. A folding that expands, such as ß to ss, would need a larger buffer.
    QString folded(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    qsizetype size = 0;
    foldUtf16(text, [&](char16_t unit) { out[size++] = unit; });
    folded.truncate(size);
    return folded;
}

// Adds to what is already in the output. Each call starts with fresh folding state, so a mark that
// opens the text is kept even if the output ends in a Greek letter.
void appendFoldedGreek(QStringView text, std::u16string &out)
{
    foldUtf16(text, [&](char16_t unit) { out.push_back(unit); });
}

int compareGreek(const QString &left, const QString &right)
{
    return compareFolded(utf16(left), utf16(right));
}

// A null escape means that the pattern has none. The pattern is compiled anew on each call, and
// the byte limit of the SQL function does not apply.
bool likeGreek(const QString &pattern, const QString &text, QChar escape)
{
    std::u32string folded;
    foldInto(utf16(text), folded);
    return matchLike(compileLike(utf16(pattern), escape.unicode(), !escape.isNull()), folded);
}

namespace detail {

// Stops at the first failure and returns its code, leaving earlier registrations in place. SQLite
// tells functions apart by argument count, so like() is replaced once for the plain form and once
// for the form with ESCAPE.
int registerGreekFunctions(sqlite3 *db)
{
    foldTable(); // built before the first query rather than inside it
    int rc = sqlite3_create_collation_v2(db, kGreekCollation, SQLITE_UTF8, nullptr, greekCollation, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(
            db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, greekLike, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(
            db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, greekLike, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace detail

} // namespace platform
