// The demo content's texts show their hot words: every phrase linked to a written or mixed resource
// is found in its rich text by its colour, and the text viewer answers the mouse on them. Skipped
// when the build has not made the demo content.

#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_file.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/cls_texts.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/mod_global.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

#if defined(ORMELINA_DEMO_VIEWER_DIR) && defined(ORMELINA_DEMO_AUTHORING_DIR)
// Both definitions come from the build. The second one is pasted to the file name as adjacent
// string literals, so it has to be a quoted path without a closing slash.
const QString kViewerFolder = QStringLiteral(ORMELINA_DEMO_VIEWER_DIR);
const QString kDatabase = QStringLiteral(ORMELINA_DEMO_AUTHORING_DIR "/ormelina.sqlite");
#else
// With either definition absent both strings stay empty, and SetUp then skips each test instead of
// failing it.
const QString kViewerFolder;
const QString kDatabase;
#endif

// Runs the viewer's own globals over the built demo content. The content is opened in SetUp and
// dropped in TearDown, so no test leaves a database or program folder behind for the next.
class DemoTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The empty folder is tested first: with nothing in front, "/RTFs" would be looked up at
        // the root of the disk. A skip here also keeps the test body from running, but TearDown
        // still runs, so it has to cope with a database that was never opened.
        if (kViewerFolder.isEmpty() || !QFileInfo(kViewerFolder + QStringLiteral("/RTFs")).isDir()
            || !QFileInfo::exists(kDatabase))
            GTEST_SKIP() << "the demo content has not been built";
        platform::DbError error;
        // Read only, because the demo database is a build product that other runs share and no
        // test may change it.
        modGlobal::ContentDatabase
            = platform::Database::open(kDatabase, platform::OpenMode::ReadOnly, &error);
        // A fatal failure in SetUp stops the test body, so the tests can use the database without
        // checking it again.
        ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
        // The viewer's content folder is "Ormelina" in the program folder.
        modGlobal::setProgramFolder(QFileInfo(kViewerFolder).absolutePath());
    }
    void TearDown() override
    {
        // Shared forms outlive the test that created them. They go first, while the database and
        // the other globals they may use still exist.
        platform::Form::destroySharedForms();
        modGlobal::reset();
        modGlobal::setProgramFolder(QString());
    }

    // Written and mixed resources with at least one hot phrase, with their text files.
    QList<std::pair<int, QString>> textsWithHotWords()
    {
        // The links are tested with IN rather than joined, so a resource with several hot phrases
        // still comes once. The fixed order also decides which texts the viewer test below picks.
        QList<std::pair<int, QString>> texts;
        auto rows = modGlobal::ContentDatabase->openRecordset(QStringLiteral(
            "SELECT ResourceID, TextPath FROM Resources WHERE ResTypeID IN (2, 6) AND TextPath IS NOT NULL "
            "AND (ResourceID IN (SELECT ResourceID FROM RelCommentResource) "
            "OR ResourceID IN (SELECT ResourceID FROM RelEuretirioResource)) ORDER BY ResourceID"));
        // ASSERT cannot be used in a function that returns a value. The loop therefore tests the
        // recordset itself, and a failed query gives an empty list besides the reported failure.
        EXPECT_TRUE(rows);
        for (; rows && !rows->eof(); rows->moveNext())
            texts.append({ rows->value(QStringLiteral("ResourceID")).toInt(),
                rows->value(QStringLiteral("TextPath")).toString() });
        return texts;
    }
};

TEST_F(DemoTexts, EveryLinkedPhraseIsFoundInItsTextInOneColour)
{
    const QList<std::pair<int, QString>> texts = textsWithHotWords();
    // Without this, a database with no linked texts would pass with nothing checked.
    ASSERT_FALSE(texts.isEmpty());
    int phrases = 0;
    for (const auto &[id, textPath] : texts) {
        SCOPED_TRACE(textPath.toStdString());
        QTextDocument document;
        const platform::RtfResult loaded
            = platform::loadRtfFile(modGlobal::contentFile(modGlobal::ContentKind::RTFs, textPath), document);
        ASSERT_TRUE(loaded.ok()) << qPrintable(loaded.message);
        platform::DbError error;
        std::optional<colHotWords> words = clsTexts().HotWords(id, &error);
        ASSERT_TRUE(words) << qPrintable(error.description);
        // Fills in First and Last of the words in place; until this call they carry only what the
        // database holds.
        hotwords::FillHotWords(document, *words);
        for (const CHotWord &word : *words) {
            ++phrases;
            EXPECT_TRUE(word.isMarked()) << qPrintable(word.ExactPhrase);
            // The two kinds keep their pictures differently: a comment has a full path ready to
            // load, a glossary term only a bare file name. Either may have no picture.
            if (word.HotwordType == CHotWord::kComment)
                EXPECT_TRUE(word.Photo.isEmpty() || QFileInfo(word.Photo).isAbsolute());
            else
                EXPECT_TRUE(word.Photo.isEmpty() || platform::isBareFileName(word.Photo));
        }
    }
    EXPECT_GT(phrases, 0);
}

// FillHotWords is checked against hwtest::referenceMark, an independent search for one phrase at a
// time. Both must agree on phrases that are not found as well.
TEST_F(DemoTexts, MarkingFindsWhatThePlainSearchFinds)
{
    // Each text's linked phrases, and every word and pair of words of the text as a phrase too:
    // most stand in black, some also in colour.
    int compared = 0;
    for (const auto &[id, textPath] : textsWithHotWords()) {
        SCOPED_TRACE(textPath.toStdString());
        QTextDocument document;
        ASSERT_TRUE(
            platform::loadRtfFile(modGlobal::contentFile(modGlobal::ContentKind::RTFs, textPath), document)
                .ok());
        std::optional<colHotWords> words = clsTexts().HotWords(id);
        ASSERT_TRUE(words);
        const QStringList textWords
            = document.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A text of n words adds n single words and n - 1 pairs: three words give five phrases.
        // The last word has no partner. A pair is joined by one space even where the text had a
        // line break, which tests phrases that may not occur as written.
        for (qsizetype i = 0; i < textWords.size(); ++i) {
            words->Add(0, 0, textWords.at(i), {}, {}, CHotWord::kGlossary, 2, {});
            if (i + 1 < textWords.size())
                words->Add(0, 0, textWords.at(i) + QLatin1Char(' ') + textWords.at(i + 1), {}, {},
                    CHotWord::kGlossary, 2, {});
        }
        // One call marks the linked and the added phrases together, so a long list is tested as
        // well as each phrase.
        hotwords::FillHotWords(document, *words);
        for (const CHotWord &word : *words) {
            EXPECT_EQ(std::pair(word.First, word.Last), hwtest::referenceMark(document, word.ExactPhrase))
                << qPrintable(word.ExactPhrase);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST_F(DemoTexts, TheTextViewerAnswersOnTheHotWordsOfAFewTexts)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    platform::ScopedMessageRecorder messages;
    QMdiArea area;
    // The area is declared before the viewers placed in it, so it outlives each of them.
    area.resize(900, 700);
    area.show();
    int shown = 0;
    for (const auto &[id, textPath] : textsWithHotWords()) {
        if (shown == 4)
            break;
        // The list also holds mixed resources, which this viewer does not show. They are passed
        // over before the count, so they do not use up one of the four places.
        auto rows = modGlobal::ContentDatabase->openRecordset(
            QStringLiteral("SELECT ResTypeID FROM Resources WHERE ResourceID = ?"), { id });
        if (!rows || rows->value(QStringLiteral("ResTypeID")).toInt() != 2)
            continue;
        ++shown;
        SCOPED_TRACE(textPath.toStdString());
        frmTextResource viewer;
        viewer.setMdiArea(&area);
        viewer.setResourceID(id);
        viewer.show();
        EXPECT_TRUE(platform::MessageService::shown().empty());
        ASSERT_GT(viewer.hotWords().Count(), 0);
        HotWordTextBox &box = *viewer.textBox();
        for (const CHotWord &word : viewer.hotWords()) {
            ASSERT_TRUE(word.isMarked()) << qPrintable(word.ExactPhrase);
            // The middle of the phrase's second character, scrolled into view.
            QTextCursor cursor(box.document());
            // Positions lie between characters: for a phrase starting at 10, the second character
            // has its edges at 11 and 12. Both rectangles are measured after scrolling, because
            // cursorRect gives coordinates of the visible part.
            cursor.setPosition(word.First + 1);
            box.setTextCursor(cursor);
            box.ensureCursorVisible();
            const QRect left = box.cursorRect(cursor);
            cursor.setPosition(word.First + 2);
            const QRect right = box.cursorRect(cursor);
            // With the two edges on different lines, their middle would lie on neither character.
            if (right.y() != left.y())
                continue; // the phrase wraps just there
            EXPECT_NE(box.hotWordAt(QPoint((left.x() + right.x()) / 2, left.center().y())), nullptr)
                << qPrintable(word.ExactPhrase);
        }
        viewer.unload();
    }
    EXPECT_GT(shown, 0);
}

} // namespace
