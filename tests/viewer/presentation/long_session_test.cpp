// A long session in the workspace holds on to nothing: going from activity to activity, opening
// and closing the resource viewers, the glossary and the resource search a few hundred times leaves
// as many files open as after the first round, and the memory does not keep growing.

#include "tests/support/process_usage.h"
#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"

namespace {


class WorkspaceLongSession : public gstest::GlossarySearchTest
{
protected:
    // An activity with a text and a picture resource, each with its file in the content folder.
    void addActivityWithResources(int activity)
    {
        exec(QStringLiteral("INSERT INTO Activities (ActivityID, Activity) VALUES (?, ?)"),
            { activity, QStringLiteral("Δραστηριότητα %1").arg(activity) });
        const QString text = QStringLiteral("R%1.rtf").arg(activity);
        writeContentFile(QStringLiteral("RTFs"), text,
            gstest::rtfParagraph(QStringLiteral("Ο Περίανδρος, τύραννος της Κορίνθου.")).toUtf8());
        exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book, Caption, "
                            "TextPath) VALUES (2, 1, 1, 'Ηρόδοτος', 'Ο τύραννος', ?)"),
            { text });
        link(activity, lastId(QStringLiteral("Resources"), QStringLiteral("ResourceID")), 1);
        const QString picture = QStringLiteral("P%1.png").arg(activity);
        writePicture(QStringLiteral("Pictures"), picture, QSize(320, 240));
        exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind, Caption, "
                            "PicturePath) VALUES (1, 1, 1, 1, 'Ο δίολκος', ?)"),
            { picture });
        link(activity, lastId(QStringLiteral("Resources"), QStringLiteral("ResourceID")), 2);
    }
    void link(int activity, int resource, int aa)
    {
        exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
            { activity, resource, aa });
    }
};

// One round: the next activity, each of its resources viewed and closed, then the glossary and the
// resource search opened and closed.
void playRound(MDIForm1 &workspace, int activity)
{
    workspace.UnloadResources();
    workspace.setSelectedActivity(activity);
    workspace.LoadResources();
    ASSERT_EQ(workspace.ResourceButtonCount(), 2);
    for (frmSmallButton *button : workspace.ResourceButtons()) {
        button->openViewer();
        ASSERT_TRUE(button->viewer() && button->viewer()->isVisible());
        button->viewer()->unload();
    }
    workspace.ButtonClick(QStringLiteral("Search"));
    frmIndx &glossary = platform::Form::shared<frmIndx>();
    ASSERT_TRUE(glossary.isVisible());
    glossary.unload();
    workspace.ButtonClick(QStringLiteral("SearchResources"));
    frmSearchResources &search = platform::Form::shared<frmSearchResources>();
    ASSERT_TRUE(search.isVisible());
    search.unload();
    gstest::processEvents();
}

TEST_F(WorkspaceLongSession, ManyRoundsOfEveryWindowKeepOpenFilesAndMemoryFlat)
{
    const QList<int> activities { 41, 42, 43 };
    for (int activity : activities)
        addActivityWithResources(activity);
    MDIForm1 &workspace = openWorkspace();

    const int kRounds = 120;
    testenv::expectFlatOverRounds(kRounds, [&](int round) {
        playRound(workspace, activities.at(round % activities.size()));
        return !HasFatalFailure();
    });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(messages().empty()) << qPrintable(messages().front().text);
}

} // namespace
