// Loading a resource's hot words from the link tables: comments first, then glossary terms, the
// values each hot word carries, and rows that cannot make a hot word.

#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/cls_texts.h"
#include "viewer/shell/mod_global.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

class HotWordLoading : public hwtest::ContentTest
{
protected:
    // A failure is recorded here with the engine's number and text, and an empty collection is
    // returned, so that the test goes on to its own count check instead of reading an empty
    // optional.
    colHotWords load(int resource)
    {
        platform::DbError error;
        std::optional<colHotWords> words = clsTexts().HotWords(resource, &error);
        EXPECT_TRUE(words.has_value()) << error.number << " " << qPrintable(error.description);
        return words ? std::move(*words) : colHotWords();
    }
    QString photos() const { return programFolder + QStringLiteral("/Ormelina/Photos/"); }
};

TEST_F(HotWordLoading, CommentsComeFirstThenTermsEachWithItsValuesAndAnEmptySpan)
{
    const int text = addTextResource(QStringLiteral("R1.rtf"));
    // The second resource shares the comment under another phrase. That link must not show up in
    // the result for the first one, which checks that phrases come from the link row of the
    // resource asked for.
    const int other = addTextResource(QStringLiteral("R2.rtf"));
    const int term = addTerm({ QStringLiteral("Περίανδρος"), 1, QStringLiteral("{\\rtf1 τύραννος}"),
        QStringLiteral("E0000004.jpg") });
    const int comment = addComment(
        { QStringLiteral("Ο τόπος όπου συναντιούνται έμποροι."), QStringLiteral("C0000001.jpg") });
    linkTerm(text, term, QStringLiteral("Περιάνδρου"));
    linkComment(text, comment, QStringLiteral("τόπος εμπορίου"));
    linkComment(other, comment, QStringLiteral("άλλη φράση"));

    const colHotWords words = load(text);
    ASSERT_EQ(words.Count(), 2);
    // A comment carries no glossary phrase, has index type 3 and names its picture by full path,
    // though no such file was written. Both span ends are 0 because marking has not run yet.
    const CHotWord expectedComment { CHotWord::kComment, QString(), 3,
        photos() + QStringLiteral("C0000001.jpg"), QStringLiteral("Ο τόπος όπου συναντιούνται έμποροι."),
        QStringLiteral("τόπος εμπορίου"), 0, 0 };
    EXPECT_EQ(*words.Item(1), expectedComment);
    // A term keeps two texts apart: phrase is its entry in the glossary, ExactPhrase the inflected
    // form linked to this resource. Type 1 gives section 0, and the picture stays a bare name.
    const CHotWord expectedTerm { CHotWord::kGlossary, QStringLiteral("Περίανδρος"), 0,
        QStringLiteral("E0000004.jpg"), QStringLiteral("{\\rtf1 τύραννος}"), QStringLiteral("Περιάνδρου"), 0,
        0 };
    EXPECT_EQ(*words.Item(2), expectedTerm);
}

TEST_F(HotWordLoading, TheGlossaryTypeGivesTheSection)
{
    exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (7, 'άλλο')"));
    const struct
    {
        QVariant type;
        // Types 1, 2 and 3 map to sections 0, 1 and 2; another type, or none at all, falls into
        // section 2.
        int section;
    } cases[] = { { 1, 0 }, { 2, 1 }, { 3, 2 }, { 7, 2 }, { QVariant(), 2 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toString().toStdString());
        const int text = addTextResource(QStringLiteral("R.rtf"));
        linkTerm(text, addTerm({ QStringLiteral("όρος"), c.type }), QStringLiteral("όρος"));
        const colHotWords words = load(text);
        ASSERT_EQ(words.Count(), 1);
        EXPECT_EQ(words.Item(1)->IndexType, c.section);
    }
}

TEST_F(HotWordLoading, MissingPicturesAndExplanationsGiveEmptyTextAndATermsPictureIsNeverAPath)
{
    const int text = addTextResource(QStringLiteral("R.rtf"));
    linkComment(text, addComment({ QStringLiteral("χωρίς εικόνα"), QVariant() }), QStringLiteral("α"));
    // A picture name that is not a bare file name counts as no picture.
    linkComment(
        text, addComment({ QStringLiteral("έξω"), QStringLiteral("../../etc/passwd") }), QStringLiteral("β"));
    linkTerm(text, addTerm({ QStringLiteral("όρος"), 2, QVariant(), QVariant() }), QStringLiteral("γ"));

    const colHotWords words = load(text);
    ASSERT_EQ(words.Count(), 3);
    EXPECT_TRUE(words.Item(1)->Photo.isEmpty());
    EXPECT_TRUE(words.Item(2)->Photo.isEmpty());
    EXPECT_TRUE(words.Item(3)->Photo.isEmpty());
    EXPECT_TRUE(words.Item(3)->Comment.isEmpty());
}

TEST_F(HotWordLoading, ACommentPictureIsFoundWithoutRegardToCase)
{
    // The file on disk and the database row differ in letter case. writePhoto returns the path as
    // written, so the check wants the real name, which also opens where file names are
    // case-sensitive.
    const QString stored = writePhoto(QStringLiteral("c0000001.JPG"), QSize(8, 8));
    const int text = addTextResource(QStringLiteral("R.rtf"));
    linkComment(
        text, addComment({ QStringLiteral("σχόλιο"), QStringLiteral("C0000001.jpg") }), QStringLiteral("α"));
    const colHotWords words = load(text);
    ASSERT_EQ(words.Count(), 1);
    EXPECT_EQ(words.Item(1)->Photo, stored);
}

TEST_F(HotWordLoading, ARowThatCannotMakeAHotWordLosesNoOtherHotWord)
{
    const int text = addTextResource(QStringLiteral("R.rtf"));
    linkComment(text, addComment({ QStringLiteral("καλό σχόλιο") }), QStringLiteral("πρώτη"));
    // A link row without a phrase: it could never be found.
    linkComment(text, addComment({ QStringLiteral("χωρίς φράση") }), QVariant());
    // A comment without text keeps its picture.
    linkComment(text, addComment({ QVariant(), QStringLiteral("C2.jpg") }), QStringLiteral("δεύτερη"));
    linkTerm(text, addTerm({ QStringLiteral("όρος χωρίς φράση") }), QVariant());
    // A glossary entry without a term cannot be shown in the glossary.
    linkTerm(text, addTerm({ QVariant(), 3, QStringLiteral("εξήγηση") }), QStringLiteral("τρίτη"));
    linkTerm(text, addTerm({ QStringLiteral("καλός όρος") }), QStringLiteral("τέταρτη"));

    // Of the six link rows this test writes, three survive: two comments and the last term. The
    // others are dropped without stopping the load.
    const colHotWords words = load(text);
    QStringList phrases;
    for (const CHotWord &word : words)
        phrases << word.ExactPhrase;
    EXPECT_EQ(phrases,
        (QStringList { QStringLiteral("πρώτη"), QStringLiteral("δεύτερη"), QStringLiteral("τέταρτη") }));
    EXPECT_TRUE(words.Item(2)->Comment.isEmpty());
    EXPECT_EQ(words.Item(2)->Photo, photos() + QStringLiteral("C2.jpg"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(HotWordLoading, TermsWithQuotesPercentAndUnderscoreAreLoadedAndFoundAsWritten)
{
    const int text = addTextResource(QStringLiteral("R.rtf"));
    // These characters mean something in SQL text or LIKE patterns. The last phrase would drop the
    // table if it were pasted into a statement instead of being bound as a parameter.
    const QStringList phrases { QStringLiteral("τ' Απόλλωνα"), QStringLiteral("100% _καθαρό_"),
        QStringLiteral("\"Αθηνά\" [Παλλάς]"), QStringLiteral("'; DROP TABLE Euretirio; --") };
    for (const QString &phrase : phrases)
        linkTerm(text, addTerm({ phrase }), phrase);

    colHotWords words = load(text);
    ASSERT_EQ(words.Count(), phrases.size());
    // The text is inserted by cursor, since one phrase holds square brackets, which the tests'
    // markup uses for its own tags.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    for (const QString &phrase : phrases) {
        cursor.insertText(QStringLiteral(" και "), QTextCharFormat());
        cursor.insertText(phrase, red);
    }
    hotwords::FillHotWords(document, words);
    for (const CHotWord &word : words) {
        SCOPED_TRACE(word.ExactPhrase.toStdString());
        EXPECT_EQ(word.phrase, word.ExactPhrase);
        EXPECT_TRUE(word.isMarked());
    }
    auto rows
        = modGlobal::ContentDatabase->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Euretirio"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(QStringLiteral("n")).toInt(), phrases.size());
}

TEST_F(HotWordLoading, AResourceWithoutLinksOrWithoutARowHasNoHotWords)
{
    // load expects a value, so in both cases an empty collection has to count as success and not
    // as an error.
    EXPECT_EQ(load(addTextResource(QStringLiteral("R.rtf"))).Count(), 0);
    EXPECT_EQ(load(4711).Count(), 0);
}

TEST_F(HotWordLoading, ADatabaseThatCannotBeReadReportsTheEngineError)
{
    // Dropping one link table makes the query fail while the connection stays open, so the error
    // comes from the engine.
    exec(QStringLiteral("DROP TABLE RelEuretirioResource"));
    platform::DbError error;
    EXPECT_FALSE(clsTexts().HotWords(addTextResource(QStringLiteral("R.rtf")), &error).has_value());
    EXPECT_NE(error.number, 0);
    EXPECT_FALSE(error.description.isEmpty());

    modGlobal::ContentDatabase.reset();
    // Clearing the error first means that the number checked below comes from this call and not
    // from the one before.
    error = {};
    EXPECT_FALSE(clsTexts().HotWords(1, &error).has_value());
    EXPECT_EQ(error.number, platform::dberr::ObjectClosed);
}

TEST_F(HotWordLoading, AnyDatabaseAndPictureFolderServeTheOtherPrograms)
{
    const int text = addTextResource(QStringLiteral("R.rtf"));
    linkComment(
        text, addComment({ QStringLiteral("σχόλιο"), QStringLiteral("C1.jpg") }), QStringLiteral("α"));
    // This form takes the database and the picture folder as arguments, and the path must start
    // with the folder given, not with the program folder. The folder has no closing slash; one is
    // put in before the name.
    const std::optional<colHotWords> words
        = clsTexts::HotWords(*modGlobal::ContentDatabase, text, QStringLiteral("/authored/Photos"));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->Item(1)->Photo, QStringLiteral("/authored/Photos/C1.jpg"));
}

TEST_F(HotWordLoading, ACommentAndATermOverTheSameCharactersOpenTheComment)
{
    const int text = addTextResource(QStringLiteral("R.rtf"));
    // The term's link row is written first; the comment still comes first.
    linkTerm(text, addTerm({ QStringLiteral("Κόρινθος"), 2 }), QStringLiteral("Κόρινθος"));
    linkComment(text, addComment({ QStringLiteral("σχόλιο") }), QStringLiteral("Κόρινθος"));
    colHotWords words = load(text);
    QTextDocument document;
    hwtest::readMarkup(QStringLiteral("Η [b:Κόρινθος] στον Ισθμό."), document);
    EXPECT_EQ(hotwords::FillHotWords(document, words), 2);
    // "Η " takes up 0 and 1, so the eight letters span 2 to 10, and a click counts at both ends.
    // The comment wins at each caret because it stands before the term in the collection.
    for (int caret = 2; caret <= 10; ++caret) {
        const CHotWord *clicked = hotwords::HotWordForClick(words, caret, 0);
        ASSERT_NE(clicked, nullptr) << caret;
        EXPECT_EQ(clicked->HotwordType, CHotWord::kComment) << caret;
    }
}

} // namespace
