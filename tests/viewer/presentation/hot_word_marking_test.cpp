// Marking hot words by colour, and the hover and click tests over the marked spans.

#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/hot_words.h"

#include <QTextDocument>

#include <random>

namespace {

// The position of the n-th occurrence (from 1), letter case ignored; -1 when there is none.
int occurrence(const QString &text, const QString &phrase, int n)
{
    // Starting at -1 makes the first search begin at 0. Each later one begins a character after
    // the last hit: in "Η Κόρινθος και η Κόρινθος" the first is at 2, the next search starts at 3
    // and finds 17.
    int at = -1;
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(phrase, at + 1, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
    }
    return at;
}

struct MarkCase
{
    const char *name;
    QString markup;
    QString phrase;
    int occurrence; // which occurrence is marked; 0 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const MarkCase &c, std::ostream *out)
{
    *out << c.name;
}

class Marking : public ::testing::TestWithParam<MarkCase>
{
};

TEST_P(Marking, MarksTheFirstOccurrenceThatStartsInColourWhenItIsAllOneColour)
{
    const MarkCase &c = GetParam();
    QTextDocument document;
    hwtest::readMarkup(c.markup, document);
    colHotWords words;
    words.Add(0, 0, c.phrase, {}, {}, CHotWord::kGlossary, 2, c.phrase);

    EXPECT_EQ(hotwords::FillHotWords(document, words), c.occurrence ? 1 : 0);
    const CHotWord &word = *words.Item(1);
    if (c.occurrence == 0) {
        EXPECT_EQ(word.First, 0);
        EXPECT_EQ(word.Last, 0);
        return;
    }
    const int expected = occurrence(document.toPlainText(), c.phrase, c.occurrence);
    ASSERT_GE(expected, 0);
    EXPECT_EQ(word.First, expected);
    // Last is one past the final letter, so Last minus First is the length of the phrase.
    EXPECT_EQ(word.Last, expected + c.phrase.size());
    EXPECT_EQ(document.toPlainText().mid(word.First, word.Last - word.First).toCaseFolded(),
        c.phrase.toCaseFolded());
}

// The rule behind the numbers: occurrences that start in black are passed over, and the first that
// starts in colour decides. If all its letters have that colour it is marked; if not, the word
// stays unmarked even when a good occurrence follows. Weight does not matter, so bold red next to
// plain red is one colour. Letters are compared without case, but a paragraph break does not match
// a space.
const MarkCase kMarkCases[] = {
    { "ColouredOccurrenceAfterABlackOne", QStringLiteral("Η Κόρινθος και η [r:Κόρινθος] του Ισθμού."),
        QStringLiteral("Κόρινθος"), 2 },
    { "CapitalsInTheTextSmallLettersInTheLink", QStringLiteral("Ο [r:ΙΣΘΜΟΣ] ενώνει δύο θάλασσες."),
        QStringLiteral("ισθμος"), 1 },
    { "SmallLettersInTheTextCapitalsInTheLink", QStringLiteral("Ο [b:ισθμός] ενώνει."),
        QStringLiteral("ΙΣΘΜΌΣ"), 1 },
    { "TextBeginsWithThePhrase", QStringLiteral("[b:Εμπόριον] έλεγαν οι αρχαίοι."),
        QStringLiteral("Εμπόριον"), 1 },
    { "PhraseOfSeveralWords", QStringLiteral("Ήταν ο [b:τόπος εμπορίου] της εποχής."),
        QStringLiteral("τόπος εμπορίου"), 1 },
    { "AnyColourButBlackCounts", QStringLiteral("Η [g:Κόρινθος]."), QStringLiteral("Κόρινθος"), 1 },
    { "FirstCharacterColouredTheRestBlackEndsTheSearch",
        QStringLiteral("Η [rk:Κόρινθος] και η [r:Κόρινθος]."), QStringLiteral("Κόρινθος"), 0 },
    { "OccurrenceOfTwoColours", QStringLiteral("Η [r:Κόριν][b:θος]."), QStringLiteral("Κόρινθος"), 0 },
    { "OneColourBoldAndNot", QStringLiteral("Η [r:Κόριν][rp:θος]."), QStringLiteral("Κόρινθος"), 1 },
    { "OnlyBlackOccurrences", QStringLiteral("Η Κόρινθος και πάλι η Κόρινθος."), QStringLiteral("Κόρινθος"),
        0 },
    { "PhraseNotInTheText", QStringLiteral("Η [r:Κόρινθος]."), QStringLiteral("Αθήνα"), 0 },
    { "EmptyPhrase", QStringLiteral("[r:Κόρινθος]"), QString(), 0 },
    { "Apostrophe", QStringLiteral("Ο ναός τ' Απόλλωνα, ο [r:τ' Απόλλωνα] ναός."),
        QStringLiteral("τ' Απόλλωνα"), 2 },
    { "PercentAndUnderscoreAreLetters", QStringLiteral("Το [r:100% _καθαρό_] μέταλλο."),
        QStringLiteral("100% _καθαρό_"), 1 },
    { "PercentAndUnderscoreAreNoWildcards", QStringLiteral("Το [r:100% καθαρό] μέταλλο."),
        QStringLiteral("100% _αθαρό"), 0 },
    { "BracesAndBackslashes", QStringLiteral("Ο [b:{τύπος} a\\b] εδώ."), QStringLiteral("{τύπος} a\\b"), 1 },
    { "AfterParagraphsAndAPicture", QStringLiteral("Πρώτη παράγραφος.\n[pic] Ο [r:Ισθμός].\nΤέλος."),
        QStringLiteral("Ισθμός"), 1 },
    { "PhraseAcrossAParagraphBreakIsNotFound", QStringLiteral("Ο [r:Ισθμός\nτης] Κορίνθου."),
        QStringLiteral("Ισθμός της"), 0 },
};

INSTANTIATE_TEST_SUITE_P(HotWords, Marking, ::testing::ValuesIn(kMarkCases),
    [](const ::testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.name); });

TEST(HotWordMarking, EveryWordOfTheCollectionIsMarkedAndWordsOfOnePhraseShareTheirSpan)
{
    QTextDocument document;
    // In the plain text Κύψελος covers 0 to 7, " και " takes five characters and Περίανδρος covers
    // 12 to 22. The second Κύψελος is coloured too but must not be used.
    hwtest::readMarkup(QStringLiteral("[r:Κύψελος] και [b:Περίανδρος], πάλι ο [r:Κύψελος]."), document);
    colHotWords words;
    words.Add(0, 0, QStringLiteral("Περίανδρος"), {}, {}, CHotWord::kComment, 3, {});
    words.Add(0, 0, QStringLiteral("Κύψελος"), {}, {}, CHotWord::kGlossary, 0, QStringLiteral("Κύψελος"));
    words.Add(0, 0, QStringLiteral("Δράκων"), {}, {}, CHotWord::kGlossary, 0, QStringLiteral("Δράκων"));
    // Differs from the second word's phrase in letter case alone and gets the same span: marking
    // one word does not use up its place in the text.
    words.Add(0, 0, QStringLiteral("κύψελος"), {}, {}, CHotWord::kGlossary, 0, QStringLiteral("Κύψελος"));

    EXPECT_EQ(hotwords::FillHotWords(document, words), 3);
    EXPECT_EQ(std::pair(words.Item(1)->First, words.Item(1)->Last), std::pair(12, 22));
    EXPECT_EQ(std::pair(words.Item(2)->First, words.Item(2)->Last), std::pair(0, 7));
    EXPECT_FALSE(words.Item(3)->isMarked());
    EXPECT_EQ(std::pair(words.Item(4)->First, words.Item(4)->Last), std::pair(0, 7));
}

TEST(HotWordMarking, MarksWhatThePlainSearchMarksOnTextsOfEveryColouring)
{
    // Words in several letter cases and accents, coloured at random (also only their first
    // letter), over paragraphs; every word and pair of words is a phrase.
    const QStringList vocabulary = QStringLiteral("Κόρινθος ΚΟΡΙΝΘΟΣ κορινθος Ισθμός ισθμος ναός "
                                                  "Ναός του Απόλλωνα σ ς a A")
                                       .split(QLatin1Char(' '));
    // The empty string stands for black and fills three of the eight places, so that many
    // occurrences start out of colour and the search has to pass over them.
    const char *colours[] = { "", "", "", "r", "rp", "b", "g", "rk" };
    // The seeds are fixed: mt19937 gives the same numbers everywhere, and taking remainders avoids
    // the distribution classes, whose results may differ between standard libraries. A failing
    // seed can thus be repeated.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        QString markup;
        QStringList phrases;
        for (int i = 0; i < 120; ++i) {
            const QString word = vocabulary.at(int(random() % vocabulary.size()));
            const QString colour = QString::fromLatin1(colours[random() % std::size(colours)]);
            markup += colour.isEmpty() ? word : QStringLiteral("[%1:%2]").arg(colour, word);
            markup += random() % 9 == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
            // Every third word gives three phrases: itself, its capitals, and itself followed by
            // one of the first four vocabulary words. The 120 words thus make 120 phrases, and
            // such a pair need not occur in the text.
            if (i % 3 == 0)
                phrases << word << word.toUpper()
                        << word + QLatin1Char(' ') + vocabulary.at(int(random() % 4));
        }
        QTextDocument document;
        hwtest::readMarkup(markup, document);
        colHotWords words;
        for (const QString &phrase : phrases)
            words.Add(0, 0, phrase, {}, {}, CHotWord::kGlossary, 2, phrase);
        hotwords::FillHotWords(document, words);
        int marked = 0;
        for (const CHotWord &word : words) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << qPrintable(word.ExactPhrase));
            // The reference searches the text from the start for each phrase on its own. The two
            // must agree on unmarked words as well, for which both give 0, 0.
            EXPECT_EQ(std::pair(word.First, word.Last), hwtest::referenceMark(document, word.ExactPhrase));
            marked += word.isMarked() ? 1 : 0;
        }
        // The two bounds keep the comparison meaningful: a text in which no word, or every word,
        // was marked would test half the rule.
        EXPECT_GT(marked, 0);
        EXPECT_LT(marked, words.Count());
    }
}

TEST(HotWordMarking, AWordNoLongerInTheTextLosesItsOldSpan)
{
    QTextDocument document;
    hwtest::readMarkup(QStringLiteral("Ο Ισθμός χωρίς χρώμα."), document);
    colHotWords words;
    // 2 to 8 is where Ισθμός still stands in this text; it is merely not in colour. The old span
    // must therefore be cleared and not left as it was.
    words.Add(8, 2, QStringLiteral("Ισθμός"), {}, {}, CHotWord::kGlossary, 1, QStringLiteral("Ισθμός"));
    EXPECT_EQ(hotwords::FillHotWords(document, words), 0);
    EXPECT_EQ(words.Item(1)->First, 0);
    EXPECT_EQ(words.Item(1)->Last, 0);
}

// A comment and a term over the same characters [5, 10], a term at [20, 25], a term that overlaps
// it at [22, 30] and a word that was never found.
colHotWords spans()
{
    colHotWords words;
    // The end of the span comes first in the call, so 10, 5 means 5 to 10. The comment is added
    // before the term over the same span and is expected to win.
    words.Add(10, 5, QStringLiteral("σχόλιο"), {}, {}, CHotWord::kComment, 3, {});
    words.Add(10, 5, QStringLiteral("όρος"), {}, {}, CHotWord::kGlossary, 2, QStringLiteral("όρος"));
    words.Add(25, 20, QStringLiteral("τρίτος"), {}, {}, CHotWord::kGlossary, 0, QStringLiteral("τρίτος"));
    words.Add(30, 22, QStringLiteral("τέταρτος"), {}, {}, CHotWord::kGlossary, 1, QStringLiteral("τέταρτος"));
    words.Add(0, 0, QStringLiteral("άφαντος"), {}, {}, CHotWord::kGlossary, 2, QStringLiteral("άφαντος"));
    return words;
}

TEST(HotWordHover, AnswersForTheCharactersAfterTheFirstUpToTheLast)
{
    const colHotWords words = spans();
    // A character hits when it lies after First and not beyond Last: for the span 5 to 10, 5
    // misses while 6 and 10 hit. At 25 the third and fourth words both cover it and the earlier
    // wins; at 26 the fourth is left.
    const struct
    {
        int character;
        int word; // 1-based position in the collection; 0 for none
    } cases[] = {
        { 0, 0 },
        { 4, 0 },
        { 5, 0 },
        { 6, 1 },
        { 10, 1 },
        { 11, 0 },
        { 20, 0 },
        { 21, 3 },
        { 25, 3 },
        { 26, 4 },
        { 30, 4 },
        { 31, 0 },
        { -1, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(hotwords::HotWordForHover(words, c.character), c.word ? words.Item(c.word) : nullptr);
    }
}

TEST(HotWordClick, AnswersForCaretsFromTheFirstToTheLastBothIncluded)
{
    const colHotWords words = spans();
    // Here both ends count, so 5 and 20 hit, which hover refuses: a caret stands between letters,
    // and First is the place before the first one. A caret at 25 still gives the third word, and
    // at 26 the fourth.
    const struct
    {
        int caret;
        int selection;
        int word;
    } cases[] = {
        { 4, 0, 0 },
        { 5, 0, 1 },
        { 7, 0, 1 },
        { 10, 0, 1 },
        { 11, 0, 0 },
        // The unmarked word answers nowhere, position 0 included.
        { 0, 0, 0 },
        { 20, 0, 3 },
        { 23, 0, 3 },
        { 25, 0, 3 },
        { 26, 0, 4 },
        { 30, 0, 4 },
        { 31, 0, 0 },
        // Any selection, even of one character inside a hot word, opens nothing.
        { 7, 1, 0 },
        { 5, 5, 0 },
        { 21, 3, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caret);
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(
            hotwords::HotWordForClick(words, c.caret, c.selection), c.word ? words.Item(c.word) : nullptr);
    }
}

TEST(HotWordClick, ATextThatBeginsWithAHotWordAnswersAtCaretZero)
{
    QTextDocument document;
    hwtest::readMarkup(QStringLiteral("[r:Βακχιάδες] κυβέρνησαν."), document);
    colHotWords words;
    words.Add(0, 0, QStringLiteral("Βακχιάδες"), {}, {}, CHotWord::kGlossary, 0, QStringLiteral("Βακχιάδες"));
    hotwords::FillHotWords(document, words);
    // First is 0 here as in an unmarked word; Last at 9 is what tells them apart, so a test for
    // marking cannot rest on First alone.
    EXPECT_EQ(words.Item(1)->First, 0);
    EXPECT_EQ(words.Item(1)->Last, 9);
    EXPECT_EQ(hotwords::HotWordForClick(words, 0, 0), words.Item(1));
    EXPECT_EQ(hotwords::HotWordForHover(words, 0), nullptr);
}

} // namespace
