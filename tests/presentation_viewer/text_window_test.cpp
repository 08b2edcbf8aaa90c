// The presentation viewer's text window, hot words and comment pop-up: captions, the window list,
// the hot-word loader's type ids and picture paths, inclusive spans, clicks with a selection, and
// what goes wrong with a file.

#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/frm_glossary_picture.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/mdi_form1.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

namespace prtest {
namespace {

using presentation::MDIForm1;

// The bracket marks are not part of the shown text, so its positions count from the bare words: Ο
// is 0, the space 1 and Κύψελος 2 to 8. The tests below use these positions, and a change before
// the first marked phrase shifts them.
const QString kText
    = QStringLiteral("Ο [r:Κύψελος] έδιωξε τους Βακχιάδες· ο Περίανδρος έκανε [b:πλούσια Κόρινθο].");

// Gives each test a database with one activity and a way to open a text window on a written
// resource. The usual order is addText, then open, and only then box, word or inside, which all
// read the window held in m_viewer.
class TextWindowTest : public PresentationTest
{
protected:
    // The base set-up has to run first, since the rows go into the database it prepares. Activity
    // 1 is the one addText links to and open shows, and type 3 is the one the glossary term refers
    // to.
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        exec(QStringLiteral(
            "INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (3, 'Έννοιες')"));
    }

    // A written resource with a comment (picture in Photos) and a glossary term of type 3.
    int addText(const QString &file, const QString &book, const QString &markup = kText)
    {
        // The file goes in under the same name the resource row carries, so leaving this out would
        // give the missing-file case instead of a text.
        writeFile(QStringLiteral("Piges"), file, hwtest::rtfFromMarkup(markup));
        const int id = addResource({ kWrittenResource, {}, book, {}, file });
        link(1, id);
        writePicture(QStringLiteral("Photos"), QStringLiteral("C0000001.png"), QSize(40, 30));
        exec(QStringLiteral("INSERT INTO Comments (Comment, Picture) VALUES (?, ?)"),
            { QStringLiteral("Ο Όμηρος τη λέει «αφνειόν»."), QStringLiteral("C0000001.png") });
        // max(CommentID) picks the comment inserted just above, so the two statements must stay in
        // this order with no other comment added between them. On a second call each resource gets
        // its own comment row.
        exec(QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                            "SELECT max(CommentID), ?, ? FROM Comments"),
            { id, QStringLiteral("πλούσια Κόρινθο") });
        // The term and its relation follow the same pattern as the comment: the row first, then
        // the link to the highest id. ExactPhrase has to match the words marked in the text for
        // the phrase to be found there.
        exec(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) VALUES (3, ?, ?)"),
            { QStringLiteral("Κύψελος"), QStringLiteral("Τύραννος της Κορίνθου.") });
        exec(QStringLiteral("INSERT INTO RelEuretirioResource (EuretirioID, ResourceID, ExactPhrase) "
                            "SELECT max(EuretirioID), ?, ? FROM Euretirio"),
            { id, QStringLiteral("Κύψελος") });
        return id;
    }

    // Opens the window as the resource button does.
    frmTextResource &open(int id)
    {
        // The assignment destroys the window held before, so a reference returned by an earlier
        // call is dead after this one. A test that needs two windows moves the first out of
        // m_viewer beforehand.
        m_viewer = std::make_unique<frmTextResource>(presentation::textViewerPolicy());
        MDIForm1 &window = MDIForm1::instance();
        // A test may have opened the activity itself in order to look at the main window, and that
        // window is then used as it stands.
        if (!window.isLoaded())
            openActivity(1, 1);
        m_viewer->setMdiArea(window.clientArea());
        m_viewer->setResourceID(id);
        // The area and the resource id are set before this call, after which the tests expect the
        // window to be loaded and visible, or refused when its file is bad.
        presentation::modGlobal::CenterInMDI(*m_viewer);
        return *m_viewer;
    }

    // Valid only after open, because it goes through m_viewer without a check.
    HotWordTextBox &box() const { return *m_viewer->textBox(); }
    // Positions count from 1. With the text from addText, 1 is the comment and 2 is the glossary
    // term.
    const CHotWord &word(int position) const { return *m_viewer->hotWords().Item(position); }

    // Gives the middle of the character that starts at the given position, halfway between the
    // caret before it and the caret after it. With carets at x 10 and 18 the point is at x 14.
    // Both carets must be on the same line, or the middle falls somewhere else.
    QPoint inside(int position) const
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(position);
        const QRect left = box().cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = box().cursorRect(cursor);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    // Owns the window under test. Moving it out, as the window list test does, keeps that window
    // alive past the next open.
    std::unique_ptr<frmTextResource> m_viewer;
};

TEST_F(TextWindowTest, TakesItsBookAsCaptionAndItsFontBeforeTheText)
{
    frmTextResource &viewer = open(addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος, Ιστορίαι")));
    ASSERT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Ηρόδοτος, Ιστορίαι"));
    // This is the font of the box itself and not that of a stretch of text, so it shows what the
    // window set and not what the file asks for.
    EXPECT_EQ(box().font().family(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(box().font().pointSizeF(), 12);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextWindowTest, EachTextWindowTakesOverTheOneEntryOfTheWindowList)
{
    const int first = addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος"));
    const int second = addText(QStringLiteral("R2.rtf"), QStringLiteral("Θουκυδίδης"));
    MDIForm1 &window = openActivity(1, 1);
    // The action is fetched once and read throughout, so the test also shows that the second
    // window changes this same entry and does not add another.
    QAction *entry = window.menuEntry(QStringLiteral("mnuList"));
    open(first);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(window.menuEntry(QStringLiteral("WindowListSeparator"))->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral("Ηρόδοτος"));
    // Giving the text box the focus is what ticks the entry; opening the window is checked
    // separately above.
    box().setFocus();
    EXPECT_TRUE(entry->isChecked());

    // Without this move the next open would destroy the first window, and the test would not have
    // two of them alive at once.
    std::unique_ptr<frmTextResource> earlier = std::move(m_viewer);
    open(second);
    EXPECT_EQ(entry->text(), QStringLiteral("Θουκυδίδης"));
    earlier->unload();
    m_viewer->unload();
    // With both windows unloaded the entry stays and keeps the caption of the last one opened.
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral("Θουκυδίδης"));
}

TEST_F(TextWindowTest, HotWordsKeepTheGlossaryTypeAndFindCommentPicturesUnderTheDatabasesFolder)
{
    open(addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος")));
    // One comment and one glossary term are expected, and stopping here keeps the lookups below
    // from asking for a word that is not in the list.
    ASSERT_EQ(m_viewer->hotWords().Count(), 2);
    EXPECT_EQ(word(1).HotwordType, CHotWord::kComment);
    // The comment row was written without a type, yet its word carries 3 as well. The glossary
    // word below gets its 3 from its own row, as the NULL case at the end of the test shows.
    EXPECT_EQ(word(1).IndexType, 3);
    // Written "photos", found in the authoring program's "Photos".
    EXPECT_EQ(word(1).Photo, contentFolder + QStringLiteral("/Photos/C0000001.png"));
    EXPECT_EQ(word(2).HotwordType, CHotWord::kGlossary);
    EXPECT_EQ(word(2).IndexType, 3);
    EXPECT_EQ(word(2).Comment, QStringLiteral("Τύραννος της Κορίνθου."));

    // The open window read its words before this change, so the list is built again from the
    // database for the same resource. A NULL type must come out as 0.
    exec(QStringLiteral("UPDATE Euretirio SET EuretirioTypeID = NULL"));
    std::optional<colHotWords> words
        = clsTexts(clsTexts::IndexTypeRule::TypeId).HotWords(m_viewer->ResourceID());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->Item(2)->IndexType, 0);
}

TEST_F(TextWindowTest, TheHandShowsFromTheFirstCharacterToJustAfterTheLast)
{
    open(addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος")));
    const CHotWord &term = word(2);
    // Κύψελος fills characters 2 to 8, and Last is the position just after it, 9. Both ends count
    // as inside, so the space at 9 is still hot and 10 is the first that is not.
    ASSERT_EQ(std::pair(term.First, term.Last), std::pair(2, 9));
    const struct
    {
        int character;
        bool hot;
    } cases[] = { { 1, false }, { 2, true }, { 5, true }, { 9, true }, { 10, false } };
    for (const auto &c : cases) {
        const CHotWord *found = hotwords::HotWordForHover(m_viewer->hotWords(), c.character, box().rules());
        EXPECT_EQ(found != nullptr, c.hot) << c.character;
    }
}

TEST_F(TextWindowTest, APhraseNotFoundAnswersNeitherPointerNorClick)
{
    // The phrase stands in this text but without its mark, so the plain words alone must not count
    // as a find. The marked comment phrase is still there as word 1.
    const int id = addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος"),
        QStringLiteral("Κύψελος χωρίς χρώμα, και [b:πλούσια Κόρινθο]."));
    open(id);
    const CHotWord &term = word(2);
    // An unfound word stays in the list with a span of 0 to 0. By the inclusive rule character 0
    // would lie in that span, so the lookups have to treat it as no span at all; that is why they
    // are asked about 0.
    ASSERT_EQ(std::pair(term.First, term.Last), std::pair(0, 0));
    EXPECT_EQ(hotwords::HotWordForHover(m_viewer->hotWords(), 0, box().rules()), nullptr);
    EXPECT_EQ(hotwords::HotWordForClick(m_viewer->hotWords(), 0, 0, box().rules()), nullptr);
    // Two pixels left of the middle of the first character, which aims the click at position 0,
    // the one place where an empty span could wrongly answer.
    QTest::mouseClick(box().viewport(), Qt::LeftButton, {}, inside(0) - QPoint(2, 0));
    EXPECT_TRUE(glossaryOpened.empty());
}

TEST_F(TextWindowTest, AClickThatLeavesASelectionStillOpensTheHotWord)
{
    open(addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος")));
    const CHotWord &comment = word(1);
    // The press lands two characters into the phrase and the release beyond its Last, so a
    // selection is left that starts inside the span and runs out of it.
    QTest::mousePress(box().viewport(), Qt::LeftButton, {}, inside(comment.First + 2));
    QTest::mouseMove(box().viewport(), inside(comment.Last + 1));
    QTest::mouseRelease(box().viewport(), Qt::LeftButton, {}, inside(comment.Last + 1));
    ASSERT_TRUE(box().textCursor().hasSelection());
    // Asks for the pop-up without creating it, so a null result means that the click never opened
    // one.
    frmToolTips *tip = platform::Form::sharedIfCreated<frmToolTips>();
    ASSERT_TRUE(tip && tip->isVisible());
    EXPECT_EQ(tip->TipText(), QStringLiteral("Ο Όμηρος τη λέει «αφνειόν»."));
    // The pop-up belongs to the main window and not to the text window that was clicked.
    EXPECT_EQ(tip->parentWidget(), platform::Form::sharedIfCreated<MDIForm1>());
}

TEST_F(TextWindowTest, AGlossaryPhraseOpensTheGlossaryWithTheTermsType)
{
    open(addText(QStringLiteral("R1.rtf"), QStringLiteral("Ηρόδοτος")));
    // A plain click on the first character, with no selection, covers the lower end of the span.
    QTest::mouseClick(box().viewport(), Qt::LeftButton, {}, inside(word(2).First));
    ASSERT_EQ(glossaryOpened.size(), 1u);
    EXPECT_EQ(glossaryOpened[0].phrase, QStringLiteral("Κύψελος"));
    EXPECT_EQ(glossaryOpened[0].IndexType, 3);
}

TEST_F(TextWindowTest, AMissingOrDamagedTextIsReportedAndTheWindowDoesNotOpen)
{
    // Only the row is added here. X.rtf is never written, so opening it has to fail on the file.
    const int missing
        = addResource({ kWrittenResource, {}, QStringLiteral("Χαμένο"), {}, QStringLiteral("X.rtf") });
    // Two groups are opened and neither is closed, so the file can be read but its RTF ends too
    // early.
    writeFile(QStringLiteral("Piges"), QStringLiteral("D.rtf"), QByteArrayLiteral("{\\rtf1 {\\b unfinished"));
    const int damaged
        = addResource({ kWrittenResource, {}, QStringLiteral("Κομμένο"), {}, QStringLiteral("D.rtf") });
    for (const int id : { missing, damaged }) {
        // Each round must start with no messages, or the count of one below would include the
        // message of the round before.
        platform::MessageService::clearShown();
        frmTextResource &viewer = open(id);
        EXPECT_FALSE(viewer.isLoaded());
        ASSERT_EQ(messages().size(), 1u);
        // What failed, naming the file, with the number at the end.
        EXPECT_TRUE(
            messages()[0].text.contains(id == missing ? QStringLiteral("X.rtf") : QStringLiteral("D.rtf")))
            << messages()[0].text.toStdString();
        // The text has to end in a number in brackets and a full stop, as in " (53).". The number
        // itself is left open because the two failures differ.
        EXPECT_TRUE(messages()[0].text.contains(QRegularExpression(QStringLiteral(" \\(\\d+\\)\\.$"))));
    }
    EXPECT_EQ(ends.calls(), 0);
}

// Tests the comment pop-up without a text window: some go through the action a click uses, others
// only through the layout calculation.
class CommentPopupTest : public PresentationTest
{
protected:
    // The word is built by hand and lives only during the call. The returned pop-up is the shared
    // one, so a second call would hand back the same object.
    frmToolTips &showTip(const QString &text, const QString &picture)
    {
        CHotWord word;
        word.HotwordType = CHotWord::kComment;
        word.Comment = text;
        word.Photo = picture;
        HotWordActions::openComment(word, QPoint(300, 200));
        return platform::Form::shared<frmToolTips>();
    }
};

TEST_F(CommentPopupTest, TheShadowFallsTenPixelsOffAndThePictureStandsAtTheLeftMargin)
{
    const QString picture = writePicture(QStringLiteral("Photos"), QStringLiteral("C1.png"), QSize(30, 20));
    frmToolTips &tip = showTip(
        QStringLiteral("Ένα σχόλιο αρκετά μακρύ ώστε το κείμενο να είναι φαρδύτερο από την εικόνα."),
        picture);
    ASSERT_TRUE(tip.isVisible());
    const CommentTipLayout &layout = tip.tipLayout();
    EXPECT_EQ(layout.shadowOffset(), 10);
    // The picture is 30 pixels wide. Only when the text is wider can a picture at the left margin
    // be told from a centred one.
    EXPECT_GT(layout.text.width(), 30);
    EXPECT_EQ(layout.picture.left, CommentTipLayout::kMargin);
    const QSize body = layout.bodyPixels();
    // The outline takes in the body and its shadow. Pixels count from 0, so with a shadow offset
    // of 10 the last one is at body size + 9, and + 10 is already outside.
    EXPECT_TRUE(layout.outline().contains(QPoint(body.width() + 9, body.height() + 9)));
    EXPECT_FALSE(layout.outline().contains(QPoint(body.width() + 10, body.height() + 10)));
}

TEST_F(CommentPopupTest, TextWrapsByItsLengthAndThePopUpStaysOnTheScreen)
{
    const CommentTipStyle style = presentation::commentTipStyle();
    // Runs the layout with a made-up measurer that answers with the wrap width it is given and a
    // height of 40. The resulting text width is then the chosen limit itself, whatever fonts are
    // installed.
    const auto layout = [&](int characters, const QPoint &anchorTwips, const QSize &picture = {}) {
        CommentTipLayout::Input input;
        input.text = QString(characters, QLatin1Char('a'));
        input.picture = picture;
        input.tipLeft = anchorTwips.x();
        input.tipTop = anchorTwips.y();
        // Twips at 15 to the pixel: a screen of 800 by 600 is 12000 by 9000.
        input.screen = QRect(0, 0, 800 * 15, 600 * 15);
        input.shadowOffset = style.shadowOffset;
        input.pictureAtLeftMargin = style.pictureAtLeftMargin;
        return CommentTipLayout::compute(
            input, [](const QString &, int wrapWidth) { return QSize(wrapWidth, 40); });
    };
    const struct
    {
        int characters;
        int width;
    } widths[] = { { 150, 200 }, { 350, 300 }, { 1000, 400 } };
    for (const auto &w : widths)
        EXPECT_EQ(layout(w.characters, QPoint(6000, 3000)).text.width(), w.width) << w.characters;
    // A picture wider than the limit widens the text to it.
    EXPECT_EQ(layout(150, QPoint(6000, 3000), QSize(260, 50)).text.width(), 260);
    // Near the right and bottom edges it moves back, 450 twips above the bottom; near the top-left
    // corner it stops at 0.
    const CommentTipLayout nearEdge = layout(150, QPoint(11900, 8900));
    // Starting at 11900, only 100 twips are left for a text 200 pixels wide, so the right edge is
    // moved back to exactly 12000. The bottom edge comes to 8550.
    EXPECT_EQ(nearEdge.left + nearEdge.width, 12000);
    EXPECT_EQ(nearEdge.top + nearEdge.height, 9000 - 450);
    const CommentTipLayout nearCorner = layout(150, QPoint(30, -500));
    EXPECT_EQ(nearCorner.left, 0);
    EXPECT_EQ(nearCorner.top, 0);
}

TEST_F(CommentPopupTest, AMissingPictureIsSaidAndThePopUpShowsTheText)
{
    // The path is put together by hand and no such file is written. The message then names the
    // file without its folder, and the pop-up still opens.
    frmToolTips &tip = showTip(QStringLiteral("Σχόλιο"), contentFolder + QStringLiteral("/Photos/C9.png"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Η εικόνα «C9.png» δεν βρέθηκε (53)."));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_TRUE(tip.tipLayout().hasText);
    EXPECT_FALSE(tip.tipLayout().hasPicture);
}

TEST_F(CommentPopupTest, TheGlossaryPictureOpensInTheMiddleOfItsOwnerAndAClickClosesIt)
{
    const QString picture = writePicture(QStringLiteral("Photos"), QStringLiteral("P1.png"), QSize(80, 60));
    QWidget owner;
    owner.setGeometry(100, 120, 400, 300);
    owner.show();
    frmFoto &foto = platform::Form::shared<frmFoto>();
    ASSERT_TRUE(foto.ShowPictureCentred(picture, &owner));
    EXPECT_TRUE(foto.isVisible());
    EXPECT_EQ(foto.frameGeometry().center(), owner.frameGeometry().center());
    // The click unloads the form and does not merely hide it. The reference stays good, since the
    // same object is shown again below.
    QTest::mouseClick(foto.Image1(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(foto.isLoaded());

    // An owner partly off the screen: the picture stays on it.
    owner.setGeometry(-300, -250, 400, 300);
    // The owner's middle is now near (-100, -100), so a centred picture would be out of sight. It
    // is moved to the top left corner of the available area.
    ASSERT_TRUE(foto.ShowPictureCentred(picture, &owner));
    EXPECT_EQ(foto.frameGeometry().topLeft(), foto.screen()->availableGeometry().topLeft());
    // The form has to be unloaded here, or the last check could not tell whether the failed call
    // had loaded it.
    foto.unload();

    EXPECT_FALSE(foto.ShowPictureCentred(contentFolder + QStringLiteral("/Photos/none.png"), &owner));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Η εικόνα «none.png» δεν βρέθηκε (53)."));
    EXPECT_FALSE(foto.isLoaded());
}

} // namespace
} // namespace prtest
