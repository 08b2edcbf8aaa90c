// The glossary window as the student uses it: opening from the workspace, the tabs, the term list,
// the type-ahead box, the explanation, the sound and video buttons, the hot-word and worksheet
// entries, closing and dragging.

#include "platform/media/fake_media_player.h"
#include "platform/ui/busy_pointer.h"
#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/shell/frm_media_player.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using gstest::Entry;

class GlossaryWindowTest : public gstest::GlossarySearchTest
{
protected:
    // Goes through the toolbar button, so the window gets the workspace as its parent. The
    // reference returned is to the shared form and stays usable after the window is closed and
    // opened again.
    frmIndx &openFromWorkspace()
    {
        openWorkspace().ButtonClick(QStringLiteral("Search"));
        return platform::Form::shared<frmIndx>();
    }

    // Types the text key by key (Greek letters included), as the student does.
    static void typeText(QWidget *widget, const QString &text)
    {
        // The key code is 0 because a line edit inserts the text an event carries, which lets
        // Greek letters through without a key constant. Events are sent, not posted, so the
        // display has caught up with the whole text on return. Typing continues at the cursor:
        // "τυρ" followed by "ω" leaves "τυρω" in the box.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }

    // The widget must be enabled, since Qt widgets do not act on mouse input while disabled. For a
    // tab this means choosing the edge on which it currently stands.
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Reads the first column from top to bottom, so comparing the result checks the order of the
    // terms as well as their presence.
    static QStringList listTerms(frmIndx &glossary)
    {
        QStringList terms;
        for (int i = 0; i < glossary.LvEnnoia()->topLevelItemCount(); ++i)
            terms << glossary.LvEnnoia()->topLevelItem(i)->text(0);
        return terms;
    }

    // Matches the whole term, so "Δήμος" does not return the row "Δήμος Αθηναίων". Gives null when
    // the term is not listed and the first match when several rows are equal.
    static QTreeWidgetItem *item(frmIndx &glossary, const QString &term)
    {
        const auto found = glossary.LvEnnoia()->findItems(term, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // With no current row the result is an empty string, so a comparison with a term fails in the
    // test instead of dereferencing null.
    static QString currentTerm(frmIndx &glossary)
    {
        QTreeWidgetItem *current = glossary.LvEnnoia()->currentItem();
        return current ? current->text(0) : QString();
    }

    static void clickItem(frmIndx &glossary, QTreeWidgetItem *row)
    {
        // A fatal assertion leaves just this helper, not the test that called it, and it requires
        // the void return type.
        ASSERT_NE(row, nullptr);
        QTreeWidget *list = glossary.LvEnnoia();
        // Scrolling comes first because visualItemRect is measured in the viewport's coordinates,
        // and a row out of view would give a point outside it. The click goes to the viewport
        // because that is the widget in which an item view receives its mouse events.
        list->scrollToItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    }

    // Three notions, two people and a place, with their media.
    void addSampleEntries()
    {
        // Type 3 is a notion, 1 a person and 2 a place. The media differ on purpose: "Τυραννίδα"
        // has picture, sound and video, "Σεισάχθεια" has none, and "Τύχη" has a sound alone and a
        // plain-text explanation. The rows are not written in alphabetical order, so a sorted list
        // cannot come from insertion order.
        addEntry({ 3, QStringLiteral("Τυραννίδα"), gstest::rtfParagraph(QStringLiteral("Μορφή εξουσίας.")),
            QStringLiteral("tyr.png"), QStringLiteral("tyr.wav"), QStringLiteral("tyr.avi") });
        addEntry({ 3, QStringLiteral("Σεισάχθεια"),
            gstest::rtfParagraph(QStringLiteral("Αποτίναξη των χρεών.")) });
        addEntry({ 3, QStringLiteral("Τύχη"), QStringLiteral("Απλό κείμενο χωρίς μορφή."), QVariant(),
            QStringLiteral("tyxi.wav") });
        addEntry({ 1, QStringLiteral("Περίανδρος"),
            gstest::rtfParagraph(QStringLiteral("Τύραννος της Κορίνθου.")) });
        addEntry({ 1, QStringLiteral("Κύψελος"),
            gstest::rtfParagraph(QStringLiteral("Πατέρας του Περιάνδρου.")) });
        addEntry({ 2, QStringLiteral("Ακροκόρινθος"), gstest::rtfParagraph(QStringLiteral("Η ακρόπολη.")) });
    }
};

TEST_F(GlossaryWindowTest, OpeningFromTheWorkspaceShowsTheTitlePageWithOnlyTheRightEdgeTabsClickable)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    ASSERT_TRUE(glossary.isVisible());
    EXPECT_EQ(glossary.parentWidget(), &MDIForm1::instance());
    EXPECT_EQ(glossary.openSection(), GlossarySection::TitlePage);
    EXPECT_EQ(glossary.bookPicture(), QStringLiteral("EYR_TITLE"));
    EXPECT_FALSE(glossary.Image1()->pixmap().isNull());
    // The fixture fixes 15 twips per pixel, so 7995 by 6300 twips is 533 by 420 pixels whatever
    // the screen.
    EXPECT_EQ(glossary.size(), platform::Geometry::twipsToPixels(QSize(7995, 6300)));
    // Index 0 of a tab is its label on the right edge of the book and index 1 the one on the left.
    // On the title page no section is open, so the four stand on the right.
    for (QLabel *right :
        { glossary.ImgTerms(0), glossary.ImgPerson(0), glossary.ImgGeo(0), glossary.Vocabulary(0) })
        EXPECT_TRUE(right->isEnabled()) << qPrintable(right->objectName());
    for (QLabel *left :
        { glossary.ImgTerms(1), glossary.ImgPerson(1), glossary.ImgGeo(1), glossary.Vocabulary(1) })
        EXPECT_FALSE(left->isEnabled()) << qPrintable(left->objectName());
    // The element type is spelled out because these accessors return pointers to different widget
    // classes, from which no common type would be deduced.
    for (QWidget *hidden : std::initializer_list<QWidget *> { glossary.LvEnnoia(), glossary.TxtEnnoia(),
             glossary.TxtExp(), glossary.imgFoto(), glossary.imgSound(), glossary.imgVideo() })
        EXPECT_FALSE(hidden->isVisible()) << qPrintable(hidden->objectName());

    // The menu entry opens the same window.
    MDIForm1::instance().findChild<QAction *>(QStringLiteral("mnuCatalogue"))->trigger();
    // Comparing addresses shows that the menu reuses the shared window and does not make a second
    // one.
    EXPECT_EQ(&platform::Form::shared<frmIndx>(), &glossary);
    EXPECT_TRUE(glossary.isVisible());
}

TEST_F(GlossaryWindowTest, EachTabOpensItsSectionWithItsPictureTabsAndList)
{
    addSampleEntries();
    // Type 7 belongs to none of the three typed sections, so this term is expected in the
    // alphabetical list alone.
    addEntry({ 7, QStringLiteral("Άγνωστο") });
    frmIndx &glossary = openFromWorkspace();
    struct Case
    {
        // A pointer to the accessor, not to a label, lets the loop ask for either edge of the same
        // tab.
        QLabel *(frmIndx::*tab)(int) const;
        GlossarySection section;
        const char *picture;
        QStringList terms;
    };
    // The cases run on one window without closing it, so each section is opened from the one
    // before and must replace its list, picture and tabs. The first starts from the title page.
    const Case cases[] = {
        { &frmIndx::ImgPerson, GlossarySection::People, "EYR_3",
            { QStringLiteral("Κύψελος"), QStringLiteral("Περίανδρος") } },
        { &frmIndx::ImgTerms, GlossarySection::Notions, "EYR_2",
            { QStringLiteral("Σεισάχθεια"), QStringLiteral("Τυραννίδα"), QStringLiteral("Τύχη") } },
        { &frmIndx::ImgGeo, GlossarySection::Places, "EYR_4", { QStringLiteral("Ακροκόρινθος") } },
        { &frmIndx::Vocabulary, GlossarySection::Alphabetical, "EYR_5",
            { QStringLiteral("Άγνωστο"), QStringLiteral("Ακροκόρινθος"), QStringLiteral("Κύψελος"),
                QStringLiteral("Περίανδρος"), QStringLiteral("Σεισάχθεια"), QStringLiteral("Τυραννίδα"),
                QStringLiteral("Τύχη") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        // Whichever edge the tab stands on, it opens its section.
        QLabel *tab = (glossary.*c.tab)(0)->isEnabled() ? (glossary.*c.tab)(0) : (glossary.*c.tab)(1);
        click(tab);
        EXPECT_EQ(glossary.openSection(), c.section);
        EXPECT_EQ(glossary.bookPicture(), QString::fromLatin1(c.picture));
        EXPECT_EQ(listTerms(glossary), c.terms);
        // The expected edges come from the same function for the section under test. Position 0 of
        // its arrays stands for the notions tab and position 3 for the alphabetical one; these two
        // pairs are sampled here.
        const GlossaryTabArrangement arrangement = glossaryTabArrangement(c.section);
        EXPECT_EQ(glossary.ImgTerms(0)->isEnabled(), arrangement.right[0]);
        EXPECT_EQ(glossary.ImgTerms(1)->isEnabled(), arrangement.left[0]);
        EXPECT_EQ(glossary.Vocabulary(0)->isEnabled(), arrangement.right[3]);
        EXPECT_EQ(glossary.Vocabulary(1)->isEnabled(), arrangement.left[3]);
        EXPECT_TRUE(glossary.LvEnnoia()->isVisible());
        EXPECT_TRUE(glossary.TxtEnnoia()->isVisible());
        EXPECT_TRUE(glossary.TxtEnnoia()->text().isEmpty());
        // Asks for the window's own focus child, which Qt remembers even when the window is not
        // the active one, so the check does not depend on the desktop's focus.
        EXPECT_EQ(glossary.focusWidget(), glossary.TxtEnnoia());
        EXPECT_FALSE(glossary.TxtExp()->isVisible());
        EXPECT_FALSE(glossary.imgFoto()->isVisible());
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(GlossaryWindowTest, ATabClickClearsTheTypeAheadBoxAndHidesTheEntry)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    typeText(glossary.TxtEnnoia(), QStringLiteral("τυρ"));
    // These two are fatal because the checks for hidden widgets further down would prove nothing
    // if the entry had never been shown.
    ASSERT_TRUE(glossary.TxtExp()->isVisible());
    ASSERT_TRUE(glossary.imgSound()->isVisible());
    // Clicking the tab of the section already open is not ignored: the section is set up again
    // from an empty box.
    click(glossary.ImgTerms(1)); // the open section's own tab, now on the left edge
    EXPECT_EQ(glossary.openSection(), GlossarySection::Notions);
    EXPECT_TRUE(glossary.TxtEnnoia()->text().isEmpty());
    EXPECT_FALSE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(glossary.TxtExp()->toPlainText().isEmpty());
    EXPECT_FALSE(glossary.imgSound()->isVisible());
    EXPECT_FALSE(glossary.imgVideo()->isVisible());
}

TEST_F(GlossaryWindowTest, AnEmptySectionShowsAnEmptyListAndTypingFindsNothing)
{
    // The one entry is a person, so the section of places has no rows while the glossary itself is
    // not empty.
    addEntry({ 1, QStringLiteral("Περίανδρος") });
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgGeo(0));
    EXPECT_TRUE(glossary.LvEnnoia()->isVisible());
    EXPECT_EQ(glossary.LvEnnoia()->topLevelItemCount(), 0);
    typeText(glossary.TxtEnnoia(), QStringLiteral("α"));
    EXPECT_EQ(glossary.LvEnnoia()->dropHighlightedItem(), nullptr);
    EXPECT_FALSE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(messages().empty());
}

TEST_F(GlossaryWindowTest, TypingTheFirstLettersInLowerCaseJumpsToTheFirstMatchingTerm)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    // Case and accents are ignored, so "τυ" begins both "Τυραννίδα" and "Τύχη". The one listed
    // first is taken.
    typeText(glossary.TxtEnnoia(), QStringLiteral("τυ"));

    QTreeWidgetItem *expected = item(glossary, QStringLiteral("Τυραννίδα"));
    // The match is marked in three ways: drop highlight, current row and selection. They are
    // checked apart because a later text without a match clears the highlight and leaves the
    // current row.
    EXPECT_EQ(glossary.LvEnnoia()->dropHighlightedItem(), expected);
    EXPECT_EQ(glossary.LvEnnoia()->currentItem(), expected);
    EXPECT_TRUE(expected->isSelected());
    EXPECT_TRUE(glossary.TxtExp()->isVisible());
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Μορφή εξουσίας."));
    EXPECT_TRUE(glossary.imgFoto()->isVisible());
    EXPECT_TRUE(glossary.imgSound()->isVisible());
    EXPECT_TRUE(glossary.imgVideo()->isVisible());
    // The names are kept as the database holds them, without a folder.
    EXPECT_EQ(glossary.PhotoName(), QStringLiteral("tyr.png"));
    EXPECT_EQ(glossary.SoundPath, QStringLiteral("tyr.wav"));
    EXPECT_EQ(glossary.VideoPath, QStringLiteral("tyr.avi"));

    // Accents typed or not, the rule compares the letters alone.
    glossary.TxtEnnoia()->setText(QStringLiteral("ΤΥΧ"));
    // The text was set by the program, with no key event, so the rule must follow the box's text
    // and not the keyboard. "ΤΥΧ" rules out "Τυραννίδα" at its third letter and reaches "Τύχη" in
    // spite of the accent.
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Τύχη"));
    // A plain-text explanation is shown as it stands.
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Απλό κείμενο χωρίς μορφή."));
    // "Τύχη" has a sound but no picture or video. The names are emptied along with the hidden
    // buttons, so nothing of "Τυραννίδα" can be opened from the new entry.
    EXPECT_FALSE(glossary.imgFoto()->isVisible());
    EXPECT_TRUE(glossary.PhotoName().isEmpty());
    EXPECT_TRUE(glossary.imgSound()->isVisible());
    EXPECT_FALSE(glossary.imgVideo()->isVisible());
    EXPECT_TRUE(glossary.VideoPath.isEmpty());
}

TEST_F(GlossaryWindowTest, TextThatNoTermBeginsWithHidesTheExplanationAndKeepsTheRest)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    typeText(glossary.TxtEnnoia(), QStringLiteral("τυρ"));
    // The box now holds "τυρω". The display moves from a match to no match, which is where
    // leftovers of the previous entry matter.
    typeText(glossary.TxtEnnoia(), QStringLiteral("ω"));

    EXPECT_EQ(glossary.LvEnnoia()->dropHighlightedItem(), nullptr);
    EXPECT_FALSE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(glossary.TxtExp()->toPlainText().isEmpty());
    // Only the highlight and the explanation go. The current row, the media buttons and their
    // names still belong to the last term found.
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Τυραννίδα"));
    EXPECT_TRUE(glossary.imgFoto()->isVisible());
    EXPECT_TRUE(glossary.imgSound()->isVisible());
    EXPECT_EQ(glossary.SoundPath, QStringLiteral("tyr.wav"));

    // An empty text is a case of its own: every term begins with it, yet it must not select the
    // first row.
    glossary.TxtEnnoia()->clear();
    EXPECT_FALSE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(glossary.TxtExp()->toPlainText().isEmpty());
}

TEST_F(GlossaryWindowTest, TermsWithQuotesAndPatternCharactersAreFoundByTyping)
{
    // The two terms differ by the apostrophe alone, and their explanations tell which one was
    // found. An apostrophe also ends a string literal in SQL, so it must reach the search as plain
    // text.
    addEntry({ 3, QStringLiteral("Δίκη τ' Αθηναίου"), QStringLiteral("με απόστροφο") });
    addEntry({ 3, QStringLiteral("Δίκη τ Αθηναίου"), QStringLiteral("χωρίς απόστροφο") });
    // The percent sign and the underscore are wildcards in an SQL LIKE pattern; here they are
    // ordinary letters of a term.
    addEntry({ 3, QStringLiteral("50% φόρος"), QStringLiteral("με ποσοστό") });
    addEntry({ 3, QStringLiteral("Λέξη_με_κάτω"), QStringLiteral("με κάτω παύλα") });
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    struct Case
    {
        QString typed;
        QString term;
        QString explanation;
    };
    const Case cases[] = {
        { QStringLiteral("δίκη τ'"), QStringLiteral("Δίκη τ' Αθηναίου"), QStringLiteral("με απόστροφο") },
        { QStringLiteral("50%"), QStringLiteral("50% φόρος"), QStringLiteral("με ποσοστό") },
        { QStringLiteral("λέξη_"), QStringLiteral("Λέξη_με_κάτω"), QStringLiteral("με κάτω παύλα") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        glossary.TxtEnnoia()->setText(c.typed);
        EXPECT_EQ(currentTerm(glossary), c.term);
        EXPECT_EQ(glossary.TxtExp()->toPlainText(), c.explanation);
    }
    // Text with a pattern character finds nothing where only the pattern would match.
    glossary.TxtEnnoia()->setText(QStringLiteral("λέξη%"));
    // Taken as a pattern, the text would match "Λέξη_με_κάτω". Taken letter by letter it fails at
    // the fifth character, where the term has an underscore.
    EXPECT_EQ(glossary.LvEnnoia()->dropHighlightedItem(), nullptr);
    EXPECT_TRUE(messages().empty());
}

TEST_F(GlossaryWindowTest, ClickingAnItemShowsItsEntryAndTheTypeAheadMayMoveToAnEarlierItem)
{
    // One term is the beginning of another, which makes the direction of the comparison visible:
    // the term must begin with the typed text, not the reverse.
    addEntry({ 3, QStringLiteral("Δήμος"), QStringLiteral("ο δήμος") });
    addEntry({ 3, QStringLiteral("Δήμος Αθηναίων"), QStringLiteral("οι Αθηναίοι"), QStringLiteral("d.png") });
    addEntry({ 3, QStringLiteral("Νόμος"), QVariant(), QVariant(), QVariant(), QStringLiteral("n.avi") });
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));

    clickItem(glossary, item(glossary, QStringLiteral("Δήμος Αθηναίων")));
    // The click writes the whole term into the box, and the type-ahead rule then runs on it.
    // "Δήμος" does not begin with "Δήμος Αθηναίων", so the longer term keeps the display.
    EXPECT_EQ(glossary.TxtEnnoia()->text(), QStringLiteral("Δήμος Αθηναίων"));
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Δήμος Αθηναίων"));
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("οι Αθηναίοι"));
    EXPECT_TRUE(glossary.imgFoto()->isVisible());

    // "Δήμος" is also the start of the earlier item "Δήμος": the display moves there.
    clickItem(glossary, item(glossary, QStringLiteral("Δήμος")));
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Δήμος"));
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("ο δήμος"));
    EXPECT_FALSE(glossary.imgFoto()->isVisible());

    // An entry without explanation shows an empty box; its video button only.
    clickItem(glossary, item(glossary, QStringLiteral("Νόμος")));
    // A term found with a Null explanation leaves the box visible and empty, whereas a text that
    // matches no term hides it.
    EXPECT_TRUE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(glossary.TxtExp()->toPlainText().isEmpty());
    EXPECT_FALSE(glossary.imgSound()->isVisible());
    EXPECT_TRUE(glossary.imgVideo()->isVisible());
    EXPECT_EQ(glossary.VideoPath, QStringLiteral("n.avi"));
}

TEST_F(GlossaryWindowTest, TheKeysChooseAnItemAsAClickDoes)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    // The click puts the list's current row on "Σεισάχθεια", the first of the three notions, so
    // that Down has a known start and lands on "Τυραννίδα".
    clickItem(glossary, item(glossary, QStringLiteral("Σεισάχθεια")));
    QTest::keyClick(glossary.LvEnnoia(), Qt::Key_Down);
    EXPECT_EQ(glossary.TxtEnnoia()->text(), QStringLiteral("Τυραννίδα"));
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Μορφή εξουσίας."));
}

TEST_F(GlossaryWindowTest, InTheAlphabeticalSectionTheFirstOfTwoEqualTermsIsShown)
{
    // The same term is stored under two types, so the two rows meet only in the alphabetical
    // section and their explanations tell them apart.
    addEntry({ 1, QStringLiteral("Αρίων"), QStringLiteral("ο κιθαρωδός") });
    addEntry({ 3, QStringLiteral("Αρίων"), QStringLiteral("το άλλο") });
    frmIndx &glossary = openFromWorkspace();
    click(glossary.Vocabulary(0));
    ASSERT_EQ(glossary.LvEnnoia()->topLevelItemCount(), 2);
    // Clicking the second row writes "Αρίων" into the box. The rule sees just that text, finds the
    // first row with it and moves the current row from 1 to 0.
    clickItem(glossary, glossary.LvEnnoia()->topLevelItem(1));
    EXPECT_EQ(glossary.LvEnnoia()->currentItem(), glossary.LvEnnoia()->topLevelItem(0));
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("ο κιθαρωδός"));
}

TEST_F(GlossaryWindowTest, SoundAndVideoPlayInANewModalPlayerThatReadsTheChoiceBack)
{
    addSampleEntries();
    // The files must exist before the buttons are clicked, or the window reports them missing and
    // opens no player.
    const QString sound = writeContentFile(QStringLiteral("Sounds"), QStringLiteral("tyr.wav"));
    const QString video = writeContentFile(QStringLiteral("Videos"), QStringLiteral("tyr.avi"));
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    glossary.TxtEnnoia()->setText(QStringLiteral("Τυρ"));

    // What a player window looked like is copied while it is open, because the checks run after
    // the click has returned and the modal call is over.
    struct Seen
    {
        QString caption;
        QString opened;
        QWidget *owner = nullptr;
        bool modal = false;
    };
    std::vector<Seen> seen;
    // The handler runs inside the button click in place of the modal loop. A fatal assertion in it
    // leaves the handler alone; the size check after the clicks then stops the test.
    platform::ScopedModalHandler modal([&](platform::Form &window) {
        auto *player = qobject_cast<frmMediaPlayer *>(&window);
        ASSERT_NE(player, nullptr);
        auto *fake = qobject_cast<platform::FakeMediaPlayer *>(player->WMM());
        // If the player is not the fake one, the recorded name stays empty and the path comparison
        // fails without a null pointer being followed.
        seen.push_back({ window.windowTitle(), fake ? fake->fileName() : QString(), window.parentWidget(),
            window.isModal() });
    });

    click(glossary.imgSound());
    // The owner tells the player which file to take: 0 for the sound, 1 for the video.
    EXPECT_EQ(glossary.MediaSelected, 0);
    click(glossary.imgVideo());
    EXPECT_EQ(glossary.MediaSelected, 1);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Τυραννίδα"));
    // Canonical paths resolve "..", links and other spellings of the same place, so only the file
    // itself is compared.
    EXPECT_EQ(QFileInfo(seen[0].opened).canonicalFilePath(), QFileInfo(sound).canonicalFilePath());
    EXPECT_EQ(seen[0].owner, &glossary);
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(QFileInfo(seen[1].opened).canonicalFilePath(), QFileInfo(video).canonicalFilePath());
    ASSERT_NE(glossary.soundPlayer(), nullptr);
    ASSERT_NE(glossary.videoPlayer(), nullptr);
    // Sound and video get a player window apiece. The casts bring both pointers to a common base
    // for the comparison.
    EXPECT_NE(static_cast<QWidget *>(glossary.soundPlayer()), static_cast<QWidget *>(glossary.videoPlayer()));
    EXPECT_FALSE(glossary.imgSound()->isDown());
    EXPECT_TRUE(messages().empty());
}

TEST_F(GlossaryWindowTest, AMissingSoundOrVideoFileIsReportedAndOpensNoPlayer)
{
    // The entry names both files but neither is written, so the buttons are offered and the lookup
    // fails on the click.
    addEntry({ 3, QStringLiteral("Λύρα"), QVariant(), QVariant(), QStringLiteral("lyra.wav"),
        QStringLiteral("lyra.avi") });
    addEntry({ 3, QStringLiteral("Μύθος"), QVariant(), QVariant(), QStringLiteral("../Sounds/lyra.wav") });
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    // Counts modal windows. The local name hides the fixture's member, which stays in force all
    // the same.
    int players = 0;
    platform::ScopedModalHandler modal([&](platform::Form &) { ++players; });

    struct Case
    {
        QString term;
        GlossaryPictureButton *(frmIndx::*button)() const;
        QString message;
    };
    const Case cases[] = {
        { QStringLiteral("Λύρα"), &frmIndx::imgSound, QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!") },
        { QStringLiteral("Λύρα"), &frmIndx::imgVideo, QStringLiteral("Το αρχείο βίντεο δεν βρέθηκε !!!") },
        // A name from the database that is not a bare file name counts as missing, wherever it points.
        { QStringLiteral("Μύθος"), &frmIndx::imgSound, QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!") },
    };
    // The order of the cases matters. The third writes lyra.wav into the Sounds folder, and if it
    // ran earlier the first case would find its sound and show no message.
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.message));
        // The file that the third name points at exists.
        if (c.term == QStringLiteral("Μύθος"))
            writeContentFile(QStringLiteral("Sounds"), QStringLiteral("lyra.wav"));
        // Messages add up over the test, so they are cleared for the count of one to hold in each
        // case. The second case sets the term already in the box; nothing changes and the entry
        // stays shown.
        platform::MessageService::clearShown();
        glossary.TxtEnnoia()->setText(c.term);
        click((glossary.*c.button)());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Exclamation);
        EXPECT_EQ(messages()[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));
    }
    EXPECT_EQ(players, 0);
    // The pointers are still null because the file is looked for before a player window is made.
    EXPECT_EQ(glossary.soundPlayer(), nullptr);
    EXPECT_EQ(glossary.videoPlayer(), nullptr);
    EXPECT_TRUE(glossary.isVisible());
}

TEST_F(GlossaryWindowTest, ASoundThatPlaysThroughClosesItsPlayerAndTheNextItemClickClearsWhatIsLeft)
{
    addSampleEntries();
    writeContentFile(QStringLiteral("Sounds"), QStringLiteral("tyr.wav"));
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    glossary.TxtEnnoia()->setText(QStringLiteral("Τυρ"));
    bool closedByItself = false;
    {
        // The handler is confined to this block, so it stands for the one modal call made by the
        // sound button.
        platform::ScopedModalHandler modal([&](platform::Form &window) {
            auto *fake
                = qobject_cast<platform::FakeMediaPlayer *>(qobject_cast<frmMediaPlayer *>(&window)->WMM());
            // Signals the end of playback while the window is still in its modal call. The window
            // must unload itself at once, since its state is read on the next line.
            fake->finish();
            closedByItself = !window.isLoaded();
        });
        click(glossary.imgSound());
    }
    EXPECT_TRUE(closedByItself);
    // Closing unloads the player window but does not drop it: the pointer stays set, which is why
    // it can be loaded again below.
    ASSERT_NE(glossary.soundPlayer(), nullptr);
    EXPECT_FALSE(glossary.soundPlayer()->isLoaded());

    // A player window left loaded (the platform's modal loop ended without closing it) goes at the
    // next item click.
    glossary.soundPlayer()->load();
    clickItem(glossary, item(glossary, QStringLiteral("Σεισάχθεια")));
    EXPECT_FALSE(glossary.soundPlayer()->isLoaded());
}

TEST_F(GlossaryWindowTest, AGlossaryHotWordOpensItsSectionAtItsTerm)
{
    addSampleEntries();
    openWorkspace();
    struct Case
    {
        qint32 indexType;
        QString term;
        GlossarySection section;
    };
    // The hot word's index types count from 0 where the entry types count from 1: 0 opens people
    // (1), 1 places (2) and 2 notions (3). The window stays open between cases, so a section is
    // also reached from another one.
    const Case cases[] = {
        { 0, QStringLiteral("Κύψελος"), GlossarySection::People },
        { 1, QStringLiteral("Ακροκόρινθος"), GlossarySection::Places },
        { 2, QStringLiteral("Σεισάχθεια"), GlossarySection::Notions },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.term));
        CHotWord word;
        word.HotwordType = CHotWord::kGlossary;
        word.IndexType = c.indexType;
        word.phrase = c.term;
        // The upper-case form differs from the phrase, so the exact comparison of the box's text
        // shows that the phrase was the one written there.
        word.ExactPhrase = c.term.toUpper();
        // This text differs from the stored explanations, so the check below can tell the word's
        // own comment from the database entry.
        word.Comment = gstest::rtfParagraph(QStringLiteral("από τη λέξη"));
        HotWordActions::openGlossary(word);
        frmIndx &glossary = platform::Form::shared<frmIndx>();
        EXPECT_TRUE(glossary.isVisible());
        EXPECT_EQ(glossary.parentWidget(), &MDIForm1::instance());
        EXPECT_EQ(glossary.openSection(), c.section);
        EXPECT_EQ(currentTerm(glossary), c.term);
        EXPECT_EQ(glossary.TxtEnnoia()->text(), c.term);
        EXPECT_TRUE(glossary.TxtEnnoia()->isVisible());
        // The type-ahead rule ran on the new text and showed the entry as the database holds it.
        EXPECT_FALSE(glossary.TxtExp()->toPlainText().isEmpty());
        EXPECT_NE(glossary.TxtExp()->toPlainText(), QStringLiteral("από τη λέξη"));
        // The busy pointer must be released by the time the call returns, or it would stay over
        // the whole program.
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
}

TEST_F(GlossaryWindowTest, AHotWordTermMissingFromItsSectionLeavesTheSelectionAndFollowsThePhotoArgument)
{
    addSampleEntries();
    openWorkspace();
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    glossary.show();
    // The section is opened first because DisplayTerm looks for its term in the list now showing.
    glossary.DisplayNotions();
    // Gives the window a selection to keep. The arguments used here are the term, the explanation
    // third and the picture name last.
    glossary.DisplayTerm(QStringLiteral("Τυραννίδα"), QString(), QStringLiteral("x"), QString());
    ASSERT_EQ(currentTerm(glossary), QStringLiteral("Τυραννίδα"));

    glossary.DisplayTerm(
        QStringLiteral("Ανύπαρκτος"), QString(), QStringLiteral("εξήγηση"), QStringLiteral("pic.png"));
    // No row matches, so the selection stays, and the explanation argument is not shown either.
    // The picture does follow its argument: the name is pic.png and not tyr.png, so it is not left
    // over from "Τυραννίδα".
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Τυραννίδα"));
    EXPECT_FALSE(glossary.TxtExp()->isVisible());
    EXPECT_TRUE(glossary.TxtExp()->toPlainText().isEmpty());
    EXPECT_TRUE(glossary.imgFoto()->isVisible());
    EXPECT_EQ(glossary.PhotoName(), QStringLiteral("pic.png"));

    glossary.DisplayTerm(QStringLiteral("Άλλος"), QString(), QString(), QString());
    EXPECT_FALSE(glossary.imgFoto()->isVisible());
    EXPECT_TRUE(glossary.PhotoName().isEmpty());
}

TEST_F(GlossaryWindowTest, DisplayTermWithTheTermAlreadyInTheBoxShowsTheExplanationArgument)
{
    addSampleEntries();
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    glossary.show();
    glossary.DisplayNotions();
    // The box was empty, so writing the term changes it and the type-ahead rule puts the
    // database's explanation in place of the empty argument.
    glossary.DisplayTerm(QStringLiteral("Σεισάχθεια"), QString(), QString(), QString());
    ASSERT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Αποτίναξη των χρεών."));
    // The box already holds this term. A line edit announces a change only when its text differs,
    // so the rule does not run and the explanation argument stays on show.
    glossary.DisplayTerm(QStringLiteral("Σεισάχθεια"), QString(),
        gstest::rtfParagraph(QStringLiteral("Από το κείμενο.")), QString());
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Από το κείμενο."));
    EXPECT_TRUE(glossary.TxtExp()->isVisible());
}

TEST_F(GlossaryWindowTest, AWorksheetOpensTheSectionAndWritesATermIntoTheTypeAheadBox)
{
    addSampleEntries();
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    // The section is opened before the window is shown, and showing it afterwards must not bring
    // back the title page.
    glossary.DisplayGeo();
    glossary.show();
    // No workspace was opened in this test, so the window has no parent to stand in.
    EXPECT_EQ(glossary.parentWidget(), nullptr);
    glossary.TxtEnnoia()->setText(QStringLiteral("Ακρο"));
    EXPECT_EQ(glossary.openSection(), GlossarySection::Places);
    EXPECT_EQ(listTerms(glossary), QStringList { QStringLiteral("Ακροκόρινθος") });
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Ακροκόρινθος"));
    EXPECT_EQ(glossary.TxtExp()->toPlainText(), QStringLiteral("Η ακρόπολη."));
    // On a window that a worksheet opened first, the box stays hidden while its text drives the display.
    EXPECT_FALSE(glossary.TxtEnnoia()->isVisible());

    // Showing a window that is already loaded does not start it anew; that happens only after it
    // has been closed.
    glossary.show();
    EXPECT_EQ(glossary.openSection(), GlossarySection::Places);
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Ακροκόρινθος"));
    EXPECT_TRUE(glossary.TxtExp()->isVisible());
}

TEST_F(GlossaryWindowTest, TheExitButtonClosesTheWindowAndTheNextOpeningStartsAtTheTitlePage)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgTerms(0));
    glossary.TxtEnnoia()->setText(QStringLiteral("Σεισ"));
    // Press and release are sent apart so that the button's pressed look can be seen in between.
    // The window closes on the release.
    QTest::mousePress(glossary.imgExit(), Qt::LeftButton);
    EXPECT_TRUE(glossary.imgExit()->isDown());
    QTest::mouseRelease(glossary.imgExit(), Qt::LeftButton);
    // Closing unloads the form but the shared object lives on, so the reference is still good for
    // the reopening below.
    EXPECT_FALSE(glossary.isLoaded());
    EXPECT_FALSE(glossary.isVisible());

    MDIForm1::instance().ButtonClick(QStringLiteral("Search"));
    EXPECT_TRUE(glossary.isVisible());
    EXPECT_EQ(glossary.openSection(), GlossarySection::TitlePage);
    EXPECT_FALSE(glossary.imgExit()->isDown());
    EXPECT_FALSE(glossary.LvEnnoia()->isVisible());
    EXPECT_FALSE(glossary.TxtEnnoia()->isVisible());
    // The emptied box matters for the step that follows. Had "Σεισ" remained in it, writing "Σεισ"
    // again would be no change and the term would not be looked up.
    EXPECT_TRUE(glossary.TxtEnnoia()->text().isEmpty());
    EXPECT_FALSE(glossary.TxtExp()->isVisible());

    // The worksheet's term reaches a window whose box was emptied by the close.
    glossary.DisplayNotions();
    glossary.TxtEnnoia()->setText(QStringLiteral("Σεισ"));
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Σεισάχθεια"));
}

TEST_F(GlossaryWindowTest, ShowingTheOpenWindowAgainKeepsEverything)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    click(glossary.ImgPerson(0));
    glossary.TxtEnnoia()->setText(QStringLiteral("Περ"));
    // The position is kept to show that a second opening does not place the window again.
    const QPoint place = glossary.pos();
    MDIForm1::instance().ButtonClick(QStringLiteral("Search"));
    EXPECT_EQ(glossary.openSection(), GlossarySection::People);
    EXPECT_EQ(glossary.TxtEnnoia()->text(), QStringLiteral("Περ"));
    EXPECT_EQ(currentTerm(glossary), QStringLiteral("Περίανδρος"));
    EXPECT_EQ(glossary.pos(), place);
}

TEST_F(GlossaryWindowTest, DraggingTheTopStripMovesTheWindowWithTheCursor)
{
    frmIndx &glossary = openFromWorkspace();
    const QPoint start = glossary.pos();
    const QSize size = glossary.size();
    const QPoint press(100, 10); // in the 24-pixel strip above the book
    // Mouse positions are relative to the window, which itself moves during the drag. The press
    // point (100, 10) is the spot that has to stay under the cursor.
    QTest::mousePress(&glossary, Qt::LeftButton, {}, press);
    QTest::mouseMove(&glossary, press + QPoint(40, 25));
    EXPECT_EQ(glossary.pos(), start + QPoint(40, 25));
    QTest::mouseRelease(&glossary, Qt::LeftButton, {}, press + QPoint(10, 5));
    // The release moves the window too. It comes at (110, 15) in the window already shifted by
    // (40, 25), which is (10, 5) past the held spot, so the total is (50, 30).
    EXPECT_EQ(glossary.pos(), start + QPoint(50, 30));
    // The button is up: moving no longer drags.
    QTest::mouseMove(&glossary, press + QPoint(70, 70));
    EXPECT_EQ(glossary.pos(), start + QPoint(50, 30));
    EXPECT_EQ(glossary.size(), size);

    // A press on the book itself does not start a drag.
    QTest::mousePress(glossary.Image1(), Qt::LeftButton, {}, QPoint(200, 200));
    // Were the book part of the drag area, this move would shift the window by (60, 60).
    QTest::mouseMove(glossary.Image1(), QPoint(260, 260));
    QTest::mouseRelease(glossary.Image1(), Qt::LeftButton, {}, QPoint(260, 260));
    EXPECT_EQ(glossary.pos(), start + QPoint(50, 30));
}

TEST_F(GlossaryWindowTest, AnUnreadableGlossaryIsReportedAndListsNothing)
{
    addSampleEntries();
    frmIndx &glossary = openFromWorkspace();
    // The tables are dropped after the window has opened and before the tab is clicked, so the
    // failure falls on the reading of the section's list.
    modGlobal::ContentDatabase->execute(QStringLiteral("DROP TABLE RelEuretirioResource"));
    modGlobal::ContentDatabase->execute(QStringLiteral("DROP TABLE Euretirio"));
    click(glossary.ImgTerms(0));
    EXPECT_EQ(glossary.LvEnnoia()->topLevelItemCount(), 0);
    // One failed reading gives one message, and the window goes on with an empty list.
    ASSERT_EQ(messages().size(), 1u);
    // Only the two ends of the text are fixed here; the description between them is left open.
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Το ευρετήριο δεν διαβάστηκε: ")));
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral(" (3078).")));
}

} // namespace
