// The hot-phrase list of a text source (the text editor's "presentwords"), and the text handed to
// and from the rich-text source editor (its "notes").

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/frm_hotword.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/rich_text_editor.h"
#include "platform/ui/mdi_windows.h"
#include "tests/authoring/support/hot_phrase_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/label_fit.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextDocument>

using namespace editortest;

namespace {

// Each list has a question of its own, so the text of the message tells which of the two items the
// deletion was about to act on.
const QString kGlossaryQuestion
    = QStringLiteral("Θέλετε να διαγράψετε τη συσχέτιση μεταξύ της πηγής και του ευρετηρίου;");
const QString kCommentQuestion = QStringLiteral("Θέλετε να διαγράψετε τo σχόλιο και τη συσχέτισή του;");

class HotPhraseList : public HotPhraseTest
{
protected:
    // A source whose file holds the text with the phrases marked (glossary red and bold).
    int addMarkedText(const QString &text, std::initializer_list<std::pair<QString, hotphrases::Kind>> marks,
        int occurrence = 1)
    {
        // The marks are set in a document outside the editor and stored with it, so the editor
        // meets them as it would in any saved source.
        QTextDocument document;
        document.setPlainText(text);
        for (const auto &[phrase, kind] : marks) {
            // Starting at -1 makes the first search begin at 0, and each later one begins just
            // after the previous find. In "Στην Πνύκα, πάνω στην Πνύκα." occurrence 2 gives 5 and
            // then 22. The search respects letter case, the phrase must occur that often, and the
            // one occurrence number applies to all marks of the call.
            qsizetype at = -1;
            for (int i = 0; i < occurrence; ++i)
                at = text.indexOf(phrase, at + 1);
            hotphrases::mark(document, kind, int(at), int(phrase.size()));
        }
        return addText(document);
    }

    // Shows the list through the editor's own command and finds it by its window name. It may be
    // called again while the list is open, which makes the list take up the source the editor
    // shows at that moment.
    frmHotword &presentWords(frmSrcText &window)
    {
        press(window, QStringLiteral("presentwords"));
        auto *list = dynamic_cast<frmHotword *>(main().childWindow(QStringLiteral("frmHotword")));
        EXPECT_TRUE(list && list->isLoaded());
        return *list;
    }
};

TEST_F(HotPhraseList, ListsTheTermsAndCommentPhrasesOfTheSourceItWasShownFor)
{
    // The first source has two terms and a comment. The second is linked to one of the same terms,
    // so a list that did not filter by source would show that term twice or show a foreign link.
    const int pericles = addTerm(QStringLiteral("Περικλής"));
    const int socrates = addTerm(QStringLiteral("Σωκράτης"));
    const int first = addText(QStringLiteral("Του Περικλή, του Σωκράτη, στην Πνύκα."));
    const int second = addText(QStringLiteral("Ο Περικλής."));
    addGlossaryLink(first, pericles, QStringLiteral("Περικλή"));
    addGlossaryLink(first, socrates, QStringLiteral("Σωκράτη"));
    const int pnyx = addCommentLink(first, QStringLiteral("Πνύκα"));
    addGlossaryLink(second, pericles, QStringLiteral("Περικλής"));

    const int empty = addText(QStringLiteral("Χωρίς θερμές λέξεις."));
    // The source without links comes first, to check the empty lists before the same window is
    // filled. The false opens the source for viewing, not in modify mode.
    frmSrcText &window = showText(empty, false);
    frmHotword &list = presentWords(window);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Φράσεις Ευρετηρίου - Σχόλια"));
    EXPECT_EQ(list.List1()->count() + list.List2()->count(), 0);
    // Both lists have an extent of 40 while empty. Further down the first, with more and longer
    // items, must exceed the second, so the extent has to follow the contents.
    EXPECT_EQ(list.extentOf(list.List1()), 40);
    EXPECT_EQ(list.extentOf(list.List2()), 40);
    EXPECT_EQ(labelfit::whatDoesNotFit(list), QStringList());
    EXPECT_FALSE(list.subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
    // With nothing selected `delete` only lists again.
    press(list, QStringLiteral("delete"));
    EXPECT_EQ(messageTexts(), QStringList());

    // Shown again for another source, the open window lists that one.
    ASSERT_TRUE(window.showSource(first));
    // The result can be dropped, because the window already held in list is the one that is filled
    // again.
    presentWords(window);
    EXPECT_EQ(Module1::HotwordListResourceID, first);
    // The glossary list names the terms, not the phrases of the text.
    EXPECT_EQ(texts(*list.List1()), QStringList({ "Περικλής", "Σωκράτης" }));
    // The glossary items carry the ids of the terms, the comment items those returned when the
    // comments were added.
    EXPECT_EQ(ids(*list.List1()), QList<int>({ pericles, socrates }));
    EXPECT_EQ(texts(*list.List2()), QStringList({ "Πνύκα" }));
    EXPECT_EQ(ids(*list.List2()), QList<int>({ pnyx }));
    EXPECT_GT(list.extentOf(list.List1()), list.extentOf(list.List2()));
    // Filling the lists selects nothing, so a deletion needs a choice by the user first.
    EXPECT_EQ(list.List1()->selectedItems().size() + list.List2()->selectedItems().size(), 0);

    press(list, QStringLiteral("close"));
    // Closing resets the shared id to -1, so no source counts as listed any more.
    EXPECT_EQ(Module1::HotwordListResourceID, -1);
}

// Closed, the list gives the front back to the text editor that showed it, though the search
// window was opened after it.
TEST_F(HotPhraseList, ClosingTheListBringsTheTextEditorToTheFront)
{
    const int text = addText(QStringLiteral("Ο Περικλής."));
    frmSrcText &window = showText(text, false);
    frmHotword &list = presentWords(window);
    // Opening the search window last makes it the likely next window in front; without special
    // care, closing the list could activate it instead of the editor.
    QAction *search = main().findChild<QAction *>(QStringLiteral("mnuSearchDB"));
    ASSERT_TRUE(search);
    search->trigger();
    platform::Form *searchWindow = main().childWindow(QStringLiteral("frmSearchResources"));
    ASSERT_TRUE(searchWindow && searchWindow->isVisible());
    QMdiArea *area = main().clientArea();
    // Two ways to close: the list's own command and the closing of its sub-window. The sub-window
    // is looked up when the function runs, because the list is shown anew in each round.
    for (const auto &close : std::initializer_list<std::function<void()>> {
             [&] { press(list, QStringLiteral("close")); }, [&] { list.subWindow()->close(); } }) {
        presentWords(window);
        // The list must be the active window when it closes, as only then does it pass the front
        // on to the editor.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(list.subWindow()));
        ASSERT_EQ(area->activeSubWindow(), list.subWindow());
        close();
        EXPECT_FALSE(list.isLoaded());
        EXPECT_EQ(area->activeSubWindow(), window.subWindow());
        EXPECT_TRUE(searchWindow->isVisible());
    }

    // Closed behind another window, it leaves the front as it is.
    presentWords(window);
    platform::bringToFront(*searchWindow);
    // Here the search window is in front, so unloading the list must not pull the editor forward.
    list.unload();
    EXPECT_EQ(area->activeSubWindow(), searchWindow->subWindow());
}

// At most one item is selected; `delete` asks about it, and No changes nothing.
TEST_F(HotPhraseList, DeleteAsksAboutTheOneSelectedItemAndNoChangesNothing)
{
    const int term = addTerm(QStringLiteral("Περικλής"));
    const int id = addMarkedText(QStringLiteral("Ο Περικλής στην Πνύκα."),
        { { QStringLiteral("Περικλής"), hotphrases::Kind::Glossary },
            { QStringLiteral("Πνύκα"), hotphrases::Kind::Comment } });
    addGlossaryLink(id, term, QStringLiteral("Περικλής"));
    addCommentLink(id, QStringLiteral("Πνύκα"));
    frmSrcText &window = showText(id, false);
    frmHotword &list = presentWords(window);
    // A snapshot of the text as runs with their look, to compare after the refusal. In this
    // notation "k" is black, "r" red, "b" blue and "*" bold.
    const QString marked = colouring(*window.rtfText()->document());

    // Selecting in one list must clear the other. The order is reversed in the second half, so the
    // rule is checked both ways.
    list.List2()->setCurrentRow(0);
    list.List1()->setCurrentRow(0);
    EXPECT_TRUE(list.List2()->selectedItems().isEmpty());
    // The answer has to be waiting before the command is pressed, since the question is answered
    // during the press.
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
    press(list, QStringLiteral("delete"));
    ASSERT_EQ(messageTexts(), QStringList({ kGlossaryQuestion }));
    EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(lastMessage().defaultButton, 1);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::None);
    EXPECT_EQ(lastMessage().title, QStringLiteral("Διαγραφή Συσχέτισης"));
    EXPECT_EQ(rows->count(QStringLiteral("RelEuretirioResource")), 1);
    EXPECT_EQ(colouring(*window.rtfText()->document()), marked);
    // Even a refused deletion leaves nothing selected, which is why the next part selects its
    // items afresh.
    EXPECT_TRUE(list.List1()->selectedItems().isEmpty());

    clearMessages();
    list.List1()->setCurrentRow(0);
    list.List2()->setCurrentRow(0);
    EXPECT_TRUE(list.List1()->selectedItems().isEmpty());
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
    press(list, QStringLiteral("delete"));
    EXPECT_EQ(messageTexts(), QStringList({ kCommentQuestion }));
    // The comment's row is still there after No, as the glossary link's row was above.
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 1);
}

// Deleting a glossary link unmarks this source's phrase at its coloured occurrence (an earlier black
// one keeps its look) and removes only this source's link row.
TEST_F(HotPhraseList, DeletingAGlossaryLinkUnmarksThePhraseAndKeepsTheTerm)
{
    const int term = addTerm(QStringLiteral("Περικλής"));
    const QString text = QStringLiteral("Ο περικλή των Αθηνών, του ΠΕΡΙΚΛΉ λόγος, ο Περικλή.");
    // Only the capitals are marked, at position 26. The link holds "Περικλή", so the deletion has
    // to find the phrase with letter case aside and pass over both black occurrences, even the
    // last one, which matches it exactly.
    const int id = addMarkedText(text, { { QStringLiteral("ΠΕΡΙΚΛΉ"), hotphrases::Kind::Glossary } });
    const int other = addText(QStringLiteral("Ο Περικλής."));
    addGlossaryLink(id, term, QStringLiteral("Περικλή"));
    addGlossaryLink(other, term, QStringLiteral("Περικλής"));
    frmSrcText &window = showText(id, false);
    {
        // The first occurrence is bold but black: it is no hot phrase and stays as it is.
        QTextCursor cursor(window.rtfText()->document());
        // Positions 2 to 9 hold the seven letters of the first "περικλή". Merging a format that
        // sets only the weight leaves the colour black.
        cursor.setPosition(2);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
    frmHotword &list = presentWords(window);
    list.List1()->setCurrentRow(0);
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(list, QStringLiteral("delete"));
    // The capitals have lost red and bold and so join the plain run around them; only the bold
    // word remains a run of its own.
    EXPECT_EQ(colouring(*window.rtfText()->document()),
        QStringLiteral("Ο :k|περικλή:k*| των Αθηνών, του ΠΕΡΙΚΛΉ λόγος, ο Περικλή.:k"));
    EXPECT_EQ(
        rows->count(QStringLiteral("RelEuretirioResource"), QStringLiteral("ResourceID = ?"), { id }), 0);
    EXPECT_EQ(
        rows->count(QStringLiteral("RelEuretirioResource"), QStringLiteral("ResourceID = ?"), { other }), 1);
    // The term itself outlives its link, since other sources may use it: here the second one still
    // does.
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 1);
    EXPECT_EQ(list.List1()->count(), 0);
}

TEST_F(HotPhraseList, DeletingACommentRemovesItsRowsButNotItsPicture)
{
    // Only the second occurrence is marked, so the unmarking must go by colour and not stop at the
    // first match.
    const int id = addMarkedText(QStringLiteral("Στην Πνύκα, πάνω στην Πνύκα."),
        { { QStringLiteral("Πνύκα"), hotphrases::Kind::Comment } }, 2);
    dbtest::writeFile(fileIn(QStringLiteral("Photos"), QStringLiteral("C0000001.jpg")), "picture");
    addCommentLink(id, QStringLiteral("Πνύκα"), QStringLiteral("C0000001.jpg"));
    frmSrcText &window = showText(id, false);
    frmHotword &list = presentWords(window);
    list.List2()->setCurrentRow(0);
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(list, QStringLiteral("delete"));
    // Unlike a glossary term, a comment goes together with its link.
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 0);
    EXPECT_EQ(rows->count(QStringLiteral("RelCommentResource")), 0);
    // The picture file stays in its folder although no row names it any longer.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList({ "C0000001.jpg" }));
    EXPECT_EQ(colouring(*window.rtfText()->document()), QStringLiteral("Στην Πνύκα, πάνω στην Πνύκα.:k"));
    EXPECT_EQ(list.List2()->count(), 0);
}

// The window keeps listing its source while the text editor moves on; a deletion then removes the
// rows but touches no text of another source.
TEST_F(HotPhraseList, UnmarkingActsOnlyOnTheListedSource)
{
    const int term = addTerm(QStringLiteral("Αγορά"));
    // Both sources hold the same word with the same mark. If the unmarking took whatever text the
    // editor shows, the other source would lose its mark and the comparison below would fail.
    const int listed = addMarkedText(
        QStringLiteral("Η Αγορά."), { { QStringLiteral("Αγορά"), hotphrases::Kind::Glossary } });
    const int shown = addMarkedText(
        QStringLiteral("Στην Αγορά."), { { QStringLiteral("Αγορά"), hotphrases::Kind::Glossary } });
    addGlossaryLink(listed, term, QStringLiteral("Αγορά"));
    addGlossaryLink(shown, term, QStringLiteral("Αγορά"));
    frmSrcText &window = showText(listed, false);
    frmHotword &list = presentWords(window);
    // The editor moves on without the list being shown again, so the list still belongs to the
    // first source.
    ASSERT_TRUE(window.showSource(shown));
    // Taken after the switch, so it describes the second source, the one that must stay as it is.
    const QString before = colouring(*window.rtfText()->document());
    list.List1()->setCurrentRow(0);
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(list, QStringLiteral("delete"));
    EXPECT_EQ(colouring(*window.rtfText()->document()), before);
    EXPECT_EQ(
        rows->count(QStringLiteral("RelEuretirioResource"), QStringLiteral("ResourceID = ?"), { listed }), 0);
    EXPECT_EQ(
        rows->count(QStringLiteral("RelEuretirioResource"), QStringLiteral("ResourceID = ?"), { shown }), 1);
}

// The "notes" command shows the source's marked text in the rich-text source editor, whose hand-back
// puts the edited text in place while the text editor still edits that source.
TEST_F(HotPhraseList, TheRichTextEditorTakesTheTextAndHandsItBackToTheEditedSource)
{
    const int id = addMarkedText(
        QStringLiteral("Ο Φειδίας."), { { QStringLiteral("Φειδίας"), hotphrases::Kind::Glossary } });
    frmSrcText &window = showText(id, false);
    // The command needs an edit in progress, because there would be nowhere to put the returned
    // text.
    EXPECT_FALSE(isEnabled(window, QStringLiteral("notes")));
    press(window, QStringLiteral("modify"));
    press(window, QStringLiteral("notes"));
    // The shared instance is the very window the command has just filled, not a new one.
    auto &notes = platform::Form::shared<frmnotes>();
    ASSERT_TRUE(notes.isVisible());
    EXPECT_EQ(notes.sourceResourceId(), id);
    EXPECT_EQ(colouring(*notes.notes()->document()), QStringLiteral("Ο :k|Φειδίας:r*|.:k"));
    // Text inserted at the end takes the format of the character before it, the black full stop,
    // so it extends the last run and leaves the marked name alone.
    QTextCursor end(notes.notes()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" Ο γλύπτης."));
    EXPECT_TRUE(notes.HandBack());
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("Ο Φειδίας. Ο γλύπτης."));
    EXPECT_EQ(colouring(*window.rtfText()->document()), QStringLiteral("Ο :k|Φειδίας:r*|. Ο γλύπτης.:k"));
    // The hand-back changes only the editor's text; storing it still takes a save.
    EXPECT_TRUE(window.hasUnsavedChanges());

    // Once the edit has ended nothing comes back; a new source is known apart from the last.
    press(window, QStringLiteral("notes"));
    press(window, QStringLiteral("cancel"));
    // Clears anything the cancel may have said, so the one message counted below comes from the
    // refused hand-back.
    clearMessages();
    EXPECT_FALSE(notes.HandBack());
    EXPECT_EQ(messageTexts().size(), 1);
    // The cancel restored the stored text, and the refused hand-back did not put the longer one
    // back.
    EXPECT_EQ(window.rtfText()->toPlainText(), QStringLiteral("Ο Φειδίας."));
    press(window, QStringLiteral("new"));
    press(window, QStringLiteral("notes"));
    const qint32 firstNew = notes.sourceResourceId();
    // A source not yet saved has no row id and goes by a negative number instead.
    EXPECT_LT(firstNew, 0);
    press(window, QStringLiteral("cancel"));
    press(window, QStringLiteral("new"));
    // The second new source must not answer to the first one's number, or text meant for the
    // abandoned source could land in its successor.
    EXPECT_FALSE(window.showsSource(firstNew));
}

} // namespace
