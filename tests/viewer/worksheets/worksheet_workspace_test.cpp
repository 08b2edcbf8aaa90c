// The worksheets in the workspace: shown for the current activity, unloaded on an activity switch
// (where a worksheet that wants its answers saved stays), brought back by the menu; and the link
// words that open the glossary at a term.

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "tests/support/test_env.h"
#include "tests/viewer/worksheets/worksheet_window_support.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/presentation/presentation_viewers.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/worksheets/frm_ergasia.h"
#include "viewer/worksheets/worksheet_registration.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>

using namespace worksheets;
using platform::Geometry;
using platform::Launcher;
using platform::MessageAnswer;
using platform::MessageService;

namespace {

// Every test here works on the one shared MDIForm1 and the modGlobal state, so SetUp registers the
// worksheets anew and TearDown clears both. A test that needs more set-up extends this fixture and
// calls its SetUp first.
class WorksheetWorkspace : public wstest::WorksheetWindowTest
{
protected:
    void SetUp() override
    {
        WorksheetWindowTest::SetUp();
        registerWorksheets();
        MDIForm1 &workspace = MDIForm1::instance();
        // The size is set and the layout activated before a worksheet is shown, so the client area
        // already has its width when the docking position is worked out from it.
        workspace.resize(1000, 700);
        if (workspace.layout())
            workspace.layout()->activate();
    }
    void TearDown() override
    {
        // The workspace and the globals outlive a single test, so registrations and the current
        // activity are dropped here; otherwise the next test would start with them.
        MDIForm1::clearProviders();
        modGlobal::reset();
        WorksheetWindowTest::TearDown();
    }

    // Takes the path the program takes: the activity goes into the global first, because
    // ShowErgasia has no argument and finds it there. The result is null when the workspace holds
    // no worksheet. For a number without a worksheet it would be the previous window, so the test
    // of 36 does not use this helper.
    frmErgasia *shownFor(int activity)
    {
        modGlobal::CurrentActivity = activity;
        MDIForm1::instance().ShowErgasia();
        return qobject_cast<frmErgasia *>(MDIForm1::instance().FormErgasia());
    }
};

TEST_F(WorksheetWorkspace, ShowsTheWorksheetOfTheCurrentActivity)
{
    MDIForm1 &workspace = MDIForm1::instance();
    // The first and the last valid number and one between them, shown in turn in the same
    // workspace.
    for (int activity : { 1, 12, 35 }) {
        frmErgasia *worksheet = shownFor(activity);
        ASSERT_NE(worksheet, nullptr) << activity;
        EXPECT_EQ(worksheet->objectName(), QStringLiteral("frmErgasia%1").arg(activity));
        EXPECT_EQ(worksheet, worksheetWindow(activity));
        EXPECT_TRUE(worksheet->isVisibleTo(&workspace));
        EXPECT_EQ(worksheet->mdiArea(), workspace.clientArea());
        // Docked at the top right of the client area.
        const QRect outer = worksheet->outerGeometry();
        EXPECT_EQ(outer.top(), 0);
        // The definition gives the width in twips, so the comparison is made in twips too. With a
        // client area 15000 wide and a worksheet 4000 wide, the left edge must stand at 11000.
        EXPECT_EQ(platform::Geometry::pixelsToTwipsX(outer.left()),
            int(workspace.ScaleWidth()) - worksheet->definition().width);
    }
    // No worksheet outside 1..35.
    frmErgasia *before = qobject_cast<frmErgasia *>(workspace.FormErgasia());
    // The loop ended with activity 35, so that worksheet is the current one. Asking for 36 must
    // neither replace it nor set the workspace's form to null.
    modGlobal::CurrentActivity = 36;
    workspace.ShowErgasia();
    EXPECT_EQ(workspace.FormErgasia(), before);
}

TEST_F(WorksheetWorkspace, DocksAtTheRightEvenBeforeTheWorkspaceIsLaidOut)
{
    // A theme menu loads the workspace (and so its worksheet) before showing it: the client area
    // has not been laid out to the frame's size yet.
    MDIForm1 &workspace = MDIForm1::instance();
    // The layout is deliberately not activated after this resize. A left edge worked out from the
    // 1000 pixels of SetUp would fall about 200 pixels short of the right place.
    workspace.resize(1200, 760);
    frmErgasia *worksheet = shownFor(2);
    ASSERT_NE(worksheet, nullptr);
    // Only now does the client area get its final width; the worksheet, already shown, has to
    // agree with it.
    workspace.layout()->activate();
    const int clientWidth = workspace.clientArea()->contentsRect().width();
    // The width goes from pixels to twips, loses the worksheet's width and goes back to pixels, so
    // the expected edge includes the rounding of both conversions.
    EXPECT_EQ(worksheet->outerGeometry().left(),
        Geometry::twipsToPixelsX(Geometry::pixelsToTwipsX(clientWidth) - worksheet->definition().width));
}

TEST_F(WorksheetWorkspace, ShowingAgainOnlyBringsItForward)
{
    frmErgasia *worksheet = shownFor(4);
    worksheet->setBoxText(0, QStringLiteral("οι ευγενείς"));
    // The same window comes back with its text and its changed mark, which a fresh load would have
    // cleared.
    EXPECT_EQ(shownFor(4), worksheet);
    EXPECT_EQ(worksheet->boxText(0), QStringLiteral("οι ευγενείς"));
    EXPECT_TRUE(worksheet->TextChanged());
}

TEST_F(WorksheetWorkspace, ActivitySwitchKeepsAWorksheetWhoseStudentSaysYes)
{
    MDIForm1 &workspace = MDIForm1::instance();
    frmErgasia *worksheet = shownFor(5);
    worksheet->setBoxText(4, QStringLiteral("εμπορική"));

    // The answer must be waiting before the unload starts, since the question is asked and
    // answered inside UnloadResources.
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    workspace.UnloadResources();
    EXPECT_TRUE(worksheet->isLoaded());
    EXPECT_TRUE(worksheet->isVisibleTo(&workspace));
    // Answering Yes starts exactly one outside program, which the Launcher records here.
    EXPECT_EQ(Launcher::calls().size(), 1u);
    // The next activity's worksheet stands beside it.
    frmErgasia *next = shownFor(6);
    EXPECT_TRUE(next->isVisibleTo(&workspace));
    EXPECT_TRUE(worksheet->isVisibleTo(&workspace));

    // An untouched worksheet goes without a question.
    MessageService::clearShown();
    // The first question was wiped from the record just before, so an empty record now proves that
    // this unload asked nothing, neither for worksheet 6 nor again for worksheet 5.
    workspace.UnloadResources();
    EXPECT_FALSE(next->isLoaded());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorksheetWorkspace, MenuBringsBackAClosedWorksheetWithEmptyBoxes)
{
    frmErgasia *worksheet = shownFor(8);
    worksheet->setBoxText(0, QStringLiteral("εμπόριο"));
    // No lets the changed worksheet close without saving. The window object itself survives the
    // close, which is why the same pointer is used again below.
    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(closeByUser(*worksheet));

    QAction *menu = MDIForm1::instance().findChild<QAction *>(QStringLiteral("mnuNotes"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), QStringLiteral("Εργασίες"));
    // The current activity is still 8, so the menu needs no further set-up to find the worksheet
    // to show.
    menu->trigger();
    EXPECT_TRUE(worksheet->isLoaded());
    EXPECT_TRUE(worksheet->boxText(0).isEmpty());
    EXPECT_FALSE(worksheet->TextChanged());
    // Panels count from 0, so -1 means that none is open: the worksheet is back in its starting
    // state, not the one it was closed in.
    EXPECT_EQ(worksheet->CurrentPanel(), -1);
}

// The link words of worksheets 11 and 18 open the glossary window at their term.
class WorksheetGlossaryLinks : public WorksheetWorkspace
{
protected:
    void SetUp() override
    {
        WorksheetWorkspace::SetUp();
        const QString database
            = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a database that was not created, opened and filled.
        ASSERT_TRUE(CreateContentDatabase(database));
        platform::DbError error;
        modGlobal::ContentDatabase
            = platform::Database::open(database, platform::OpenMode::Exclusive, &error);
        ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
        registerPresentationViewers();
        // Type 2 is the section of places, with four terms, and type 3 that of notions, with two.
        // Σφίγγα stands in both with different explanations, so a link that looked in the wrong
        // section would show the wrong text.
        const struct
        {
            int type;
            const char *term;
            const char *explanation;
        } entries[] = {
            { 2, "Ανθέμιο", "Διακοσμητικό μοτίβο με φύλλα." },
            { 2, "Σφίγγα", "Μυθικό τέρας με σώμα λιονταριού." },
            { 2, "Κόρινθος", "Πόλη στον ισθμό." },
            { 2, "Κυκλώπεια τείχη", "Τείχη από μεγάλους ογκόλιθους." },
            { 3, "Δίγλωσσος", "Αγγείο με τους δύο ρυθμούς." },
            { 3, "Σφίγγα", "Η έννοια, όχι ο τόπος." },
        };
        for (const auto &entry : entries) {
            // execute returns an error only when the statement failed, so an empty result is the
            // good case. The terms are UTF-8 literals and are converted before they are bound.
            const auto failed = modGlobal::ContentDatabase->execute(
                QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) VALUES (?, ?, ?)"),
                { entry.type, QString::fromUtf8(entry.term), QString::fromUtf8(entry.explanation) });
            ASSERT_FALSE(failed) << qPrintable(failed->description);
        }
    }

    // The term is in the first column. With no selection the result is an empty string, so a
    // comparison fails in the test instead of following a null item.
    static QString currentTerm(frmIndx &glossary)
    {
        QTreeWidgetItem *item = glossary.LvEnnoia()->currentItem();
        return item ? item->text(0) : QString();
    }
};

TEST_F(WorksheetGlossaryLinks, LinkWordsOpenTheirSectionAtTheTerm)
{
    frmErgasia *worksheet = shownFor(11);
    // The link words belong to a panel, which has to be opened through its label before they are
    // clicked.
    click(worksheet->lbl(0));
    QWidget *sphinx = worksheet->linkControl(QStringLiteral("lblSfigga"));
    ASSERT_NE(sphinx, nullptr);
    // The word in the text is lower case and carries a comma, while the glossary lists Σφίγγα, so
    // the term cannot simply be the label's text.
    EXPECT_EQ(qobject_cast<QLabel *>(sphinx)->text(), QStringLiteral("σφίγγα,"));
    EXPECT_EQ(sphinx->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    click(sphinx);

    // This returns the shared window only if it exists already, so a null here means that the
    // click opened nothing.
    frmIndx *glossary = platform::Form::sharedIfCreated<frmIndx>();
    ASSERT_NE(glossary, nullptr);
    EXPECT_TRUE(glossary->isVisible());
    EXPECT_EQ(glossary->TxtEnnoia()->text(), QStringLiteral("Σφίγγα"));
    EXPECT_EQ(currentTerm(*glossary), QStringLiteral("Σφίγγα"));
    EXPECT_TRUE(glossary->TxtExp()->isVisible());
    // This is the explanation of the place; the notion of the same name has another one.
    EXPECT_EQ(glossary->TxtExp()->toPlainText(), QStringLiteral("Μυθικό τέρας με σώμα λιονταριού."));
    // The places section alone.
    EXPECT_EQ(glossary->LvEnnoia()->topLevelItemCount(), 4);
    // The busy pointer must be off again once the glossary is filled.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    // The other word of the same panel moves the selection in the same window.
    click(worksheet->linkControl(QStringLiteral("lblAnthemio")));
    // The same pointer shows that the second link reused the open window.
    EXPECT_EQ(platform::Form::sharedIfCreated<frmIndx>(), glossary);
    EXPECT_EQ(currentTerm(*glossary), QStringLiteral("Ανθέμιο"));
    EXPECT_EQ(glossary->TxtExp()->toPlainText(), QStringLiteral("Διακοσμητικό μοτίβο με φύλλα."));

    // Closing the worksheet leaves the glossary open; the click changed nothing in the worksheet.
    EXPECT_FALSE(worksheet->TextChanged());
    // No answer is scripted, because following links leaves the worksheet unchanged and it has
    // nothing to ask about.
    EXPECT_TRUE(closeByUser(*worksheet));
    EXPECT_TRUE(glossary->isVisible());
}

TEST_F(WorksheetGlossaryLinks, WallsOfTheAcropolis)
{
    frmErgasia *worksheet = shownFor(23);
    // This opens panel 1, and the check at the end shows that following the link leaves that panel
    // open.
    click(worksheet->lbl(1));
    click(worksheet->linkControl(QStringLiteral("Label32")));
    frmIndx *glossary = platform::Form::sharedIfCreated<frmIndx>();
    ASSERT_NE(glossary, nullptr);
    EXPECT_TRUE(glossary->isVisible());
    EXPECT_EQ(currentTerm(*glossary), QStringLiteral("Κυκλώπεια τείχη"));
    EXPECT_EQ(glossary->TxtExp()->toPlainText(), QStringLiteral("Τείχη από μεγάλους ογκόλιθους."));
    EXPECT_FALSE(worksheet->TextChanged());
    EXPECT_EQ(worksheet->CurrentPanel(), 1);
}

TEST_F(WorksheetGlossaryLinks, NotionsLinkAndATermTheSectionLacks)
{
    frmErgasia *worksheet = shownFor(18);
    click(worksheet->lbl(0));
    click(worksheet->linkControl(QStringLiteral("Label1")));
    frmIndx *glossary = platform::Form::sharedIfCreated<frmIndx>();
    ASSERT_NE(glossary, nullptr);
    // Only the two entries of type 3 are listed; the four places stay out.
    EXPECT_EQ(glossary->LvEnnoia()->topLevelItemCount(), 2);
    EXPECT_EQ(currentTerm(*glossary), QStringLiteral("Δίγλωσσος"));
    EXPECT_EQ(glossary->TxtExp()->toPlainText(), QStringLiteral("Αγγείο με τους δύο ρυθμούς."));

    // A second click refills the section and selects the term again.
    glossary->LvEnnoia()->setCurrentItem(nullptr);
    click(worksheet->linkControl(QStringLiteral("Label1")));
    EXPECT_EQ(currentTerm(*glossary), QStringLiteral("Δίγλωσσος"));
    EXPECT_TRUE(glossary->TxtExp()->isVisible());

    // A section without the term: its list, the explanation empty and hidden.
    modGlobal::ContentDatabase->execute(QStringLiteral("DELETE FROM Euretirio WHERE Oros = 'Δίγλωσσος'"));
    // The window is still open with its old list of two. The count falls to one only because each
    // click reads the section from the database again.
    click(worksheet->linkControl(QStringLiteral("Label1")));
    EXPECT_EQ(glossary->LvEnnoia()->topLevelItemCount(), 1);
    EXPECT_FALSE(glossary->TxtExp()->isVisible());
    EXPECT_TRUE(glossary->TxtExp()->toPlainText().isEmpty());
}

} // namespace
