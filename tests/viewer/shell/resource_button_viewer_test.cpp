// The resource button with its viewer: the row it reads, the viewer it makes, the click that shows
// it, the visited bitmap after it closes, maps on the drawing board, and the viewer-window contract
// towards the resource search.

#include "platform/ui/busy_pointer.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using platform::Form;
using platform::MessageService;
using wstest::FakeViewer;

namespace {

// Drives resource buttons inside a real workspace, with fake viewers that record what happens to
// them. A test adds resources to activity 1, opens the workspace, which makes a button and a
// viewer for each row, then clicks and checks bitmaps, captions and window order. Rows and viewer
// creators must be in place before the workspace opens, because the buttons read them at that
// point. Later tests cover changing the activity, the stacking and focus of buttons among the
// windows, and the signal and search-row release when a viewer closes.
QLabel *part(frmSmallButton *button, const char *name)
{
    auto *label = button->findChild<QLabel *>(QString::fromLatin1(name));
    // A function that returns a value cannot use ASSERT, so a missing label is reported and null
    // goes back to the caller.
    EXPECT_NE(label, nullptr) << name;
    return label;
}

void click(frmSmallButton *button, const char *where = "Image1")
{
    // A press and a release near the label's top left corner. The picture and the numeral are
    // separate labels, so `where` picks the one that gets the mouse.
    QTest::mouseClick(part(button, where), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
}

// True when a window of the workspace covers the middle of the button.
bool covered(frmSmallButton *button)
{
    // geometry() is in the parent's coordinates, which is what childAt expects. It returns the
    // innermost visible widget at that point, which for an uncovered button may be one of its own
    // labels; that is why descendants of the button do not count as a cover.
    const QWidget *top = button->parentWidget()->childAt(button->geometry().center());
    return top && top != button && !button->isAncestorOf(top);
}

bool shows(frmSmallButton *button, const QString &bitmap)
{
    // Checks the name the button reports and also the pixels on its label, so a name that changed
    // without the picture fails.
    return button->shownBitmap() == bitmap
        && part(button, "Image1")->pixmap().toImage() == ormelina::picture(bitmap).toImage();
}

// Each test gets one scenario with two activities, 1 and 2, for moving between them. The fake
// viewers are registered here, before any test opens the workspace, since the buttons make their
// viewers while it opens.
class ResourceButton : public wstest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addActivity(1, QStringLiteral("Α"), { 1 });
        addActivity(2, QStringLiteral("Β"), { 1 });
        registerFakeViewers();
    }

    // Links the resource to activity 1 at the next position and returns its id.
    int add(const wstest::ResourceRow &row)
    {
        // Positions count up from 1, so buttons come in the order of the add calls: the first row
        // added is button(0). Rows have to be added before open().
        const int id = addResource(row);
        link(1, id, ++m_position);
        return id;
    }
    MDIForm1 &open() { return openWorkspace(1, 1); }
    // Asks the workspace again on every call, so after a change of activity it gives the new
    // button. Pointers kept from before the change are stale.
    frmSmallButton *button(int index) { return MDIForm1::instance().ResourceButtons().at(index); }
    // An unchecked cast, right as long as the viewers come from the registered fake creators. A
    // null viewer stays null.
    FakeViewer *viewerOf(frmSmallButton *b) { return static_cast<FakeViewer *>(b->viewer()); }

private:
    int m_position = 0;
};

TEST_F(ResourceButton, ReadsItsRowAndMakesTheViewerOfItsTypeWithoutShowingIt)
{
    // A ResourceRow here lists type, kind, caption, book and picture. The four rows cover the four
    // types, and kinds 2 and 5 pick the NOMISMA and AGALMA sets.
    const int picture
        = add({ kPictorialResource, 2, QStringLiteral("Νόμισμα"), QVariant(), QStringLiteral("c.png") });
    const int text = add({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Θουκυδίδης") });
    const int map
        = add({ kMapResource, QVariant(), QStringLiteral("Χάρτης"), QVariant(), QStringLiteral("m.png") });
    const int mixed
        = add({ kMixedResource, 5, QStringLiteral("Άγαλμα"), QVariant(), QStringLiteral("a.png") });
    open();

    const struct
    {
        int id;
        int type;
        const char *set;
        QString toolTip;
        int viewerId; // the drawing board of a map is given no id
    } cases[] = {
        { picture, kPictorialResource, "NOMISMA", QStringLiteral("Νόμισμα"), picture },
        { text, kWrittenResource, "KEIMENO", QStringLiteral("Θουκυδίδης"), text },
        { map, kMapResource, "XARTIS", QStringLiteral("Χάρτης"), 0 },
        { mixed, kMixedResource, "AGALMA", QStringLiteral("Άγαλμα"), mixed },
    };
    for (int i = 0; i < 4; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.type);
        frmSmallButton *b = button(i);
        EXPECT_EQ(b->ResourceID(), c.id);
        // One set name gives three bitmaps: NOMISMA as it stands, NOMISMA1 while the viewer is
        // open and NOMISMA2 once it has been visited.
        const QString set = QString::fromLatin1(c.set);
        EXPECT_EQ(b->NormalBitmap(), set);
        EXPECT_EQ(b->OpenBitmap(), set + QLatin1Char('1'));
        EXPECT_EQ(b->VisitedBitmap(), set + QLatin1Char('2'));
        EXPECT_TRUE(shows(b, set));
        // The two labels carry the same tooltip, so it appears wherever on the button the pointer
        // rests.
        EXPECT_EQ(part(b, "Image1")->toolTip(), c.toolTip);
        EXPECT_EQ(part(b, "Label1")->toolTip(), c.toolTip);
        EXPECT_FALSE(b->ViewerOpen());

        // The viewer exists as soon as the workspace is open, but it is not loaded until a click.
        // Asserted because the lines below use it.
        ASSERT_NE(b->viewer(), nullptr);
        EXPECT_EQ(viewerOf(b)->type, c.type);
        EXPECT_EQ(b->viewer()->ResourceID(), c.viewerId);
        EXPECT_FALSE(b->viewer()->isLoaded());
        EXPECT_FALSE(b->viewer()->LoadedFromTheFormSearchResources);
        // The four typed accessors are views of one viewer: exactly one may be non-null, and the
        // checks after the loop say which one belongs to which type.
        const ResourceViewer *members[]
            = { b->MyPhotoForm(), b->MyTextForm(), b->MyDrawingForm(), b->MyMixedForm() };
        int set_ = 0;
        for (const ResourceViewer *member : members)
            set_ += member != nullptr;
        EXPECT_EQ(set_, 1);
    }
    EXPECT_EQ(button(0)->MyPhotoForm(), button(0)->viewer());
    EXPECT_EQ(button(1)->MyTextForm(), button(1)->viewer());
    EXPECT_EQ(button(2)->MyDrawingForm(), button(2)->viewer());
    EXPECT_EQ(button(3)->MyMixedForm(), button(3)->viewer());
}

TEST_F(ResourceButton, LabelShowsTheNumeralInTheButtonsFont)
{
    add({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Β") });
    open();
    QLabel *label = part(button(0), "Label1");
    // The numeral is the button's place in the activity, so a single resource gets I.
    EXPECT_EQ(label->text(), QStringLiteral("I"));
    EXPECT_EQ(label->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(label->font().pointSize(), 9);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->pos(), QPoint(1, 0)); // 15 twips
    EXPECT_EQ(button(0)->outerGeometry().size(), QSize(50, 47));
}

TEST_F(ResourceButton, ClickOpensTheViewerOnceAndItsCloseMarksTheButtonVisited)
{
    add({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Ηρόδοτος") });
    MDIForm1 &workspace = open();
    frmSmallButton *b = button(0);
    FakeViewer *viewer = viewerOf(b);

    // This click goes to the numeral and the later ones to the picture; either opens the viewer.
    click(b, "Label1");
    EXPECT_TRUE(b->ViewerOpen());
    EXPECT_TRUE(shows(b, QStringLiteral("KEIMENO1")));
    EXPECT_TRUE(viewer->isVisible());
    // The viewer is shown as a window within the workspace's client area, not as a free window on
    // the desktop.
    EXPECT_EQ(viewer->mdiArea(), workspace.clientArea());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("[I] Ηρόδοτος"));
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    // A second click while it is open does nothing.
    click(b);
    // The fake counts its loads, so still 1 means that the second click did not load the viewer
    // again.
    EXPECT_EQ(viewer->loads, 1);

    // Closes the viewer the way the student would, with UserClosing as the reason.
    viewer->unload(platform::UnloadMode::UserClosing);
    EXPECT_FALSE(b->ViewerOpen());
    EXPECT_TRUE(shows(b, QStringLiteral("KEIMENO2")));
    // The order is part of the contract: OnUnload is sent after the viewer's own unload has run,
    // and the button turns to its visited bitmap when the viewer has closed.
    EXPECT_EQ(viewer->events, QStringList({ "load", "unload", "OnUnload" }));

    // The same viewer opens again, loaded anew.
    click(b);
    // Closing unloads the viewer but does not delete it. The button keeps the same object, whose
    // second load brings the count to 2.
    EXPECT_EQ(b->viewer(), viewer);
    EXPECT_EQ(viewer->loads, 2);
    EXPECT_TRUE(b->ViewerOpen());
    EXPECT_TRUE(shows(b, QStringLiteral("KEIMENO1")));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(ResourceButton, ViewerCaptionCarriesTheNumeralAndTheTitle)
{
    const QString book = QStringLiteral("Ξενοφών");
    const QString caption = QStringLiteral("Επιγραφή");
    const struct
    {
        const char *what;
        wstest::ResourceRow row;
        // Starts with the closing bracket and a blank, so the row with no book expects "[XVI] "
        // with nothing after it, not a caption without the blank.
        QString title;
    } cases[] = {
        { "text titled by its book", { kWrittenResource, QVariant(), QVariant(), book },
            QStringLiteral("] ") + book },
        { "inscription still titled by its book", { kWrittenResource, QVariant(), caption, book },
            QStringLiteral("] ") + book },
        { "picture titled by its caption", { kPictorialResource, 1, caption, book },
            QStringLiteral("] ") + caption },
        { "mixed titled by its caption", { kMixedResource, 4, caption, book },
            QStringLiteral("] ") + caption },
        { "Null title", { kWrittenResource, QVariant(), caption, QVariant() }, QStringLiteral("] ") },
    };
    // Eleven buttons before them, so that the cases carry "[XII]" and on.
    for (int i = 1; i <= 11; ++i)
        add({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Βιβλίο %1").arg(i) });
    // Added after the eleven fillers, so the first case is the twelfth resource and gets XII.
    for (const auto &c : cases)
        add(c.row);
    open();
    const QStringList numerals = { "XII", "XIII", "XIV", "XV", "XVI" };
    // Index 11 is the twelfth button. The loop bound, the cases and the numerals are all five long
    // and have to be changed together.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].what);
        frmSmallButton *b = button(11 + i);
        click(b);
        EXPECT_EQ(b->viewer()->windowTitle(), QLatin1Char('[') + numerals[i] + cases[i].title);
    }
}

TEST_F(ResourceButton, MapOpensOnTheDrawingBoardWithItsPicture)
{
    // The odd size of 120 by 90 shows further down that the board got this very file.
    writePicture(QStringLiteral("Korinthos.png"), QSize(120, 90));
    // The name in the database need not match the letter case on disk.
    add({ kMapResource, QVariant(), QStringLiteral("Η Κόρινθος"), QVariant(),
        QStringLiteral("korinthos.PNG") });
    open();
    frmSmallButton *b = button(0);
    FakeViewer *board = viewerOf(b);

    click(b);
    EXPECT_TRUE(board->isVisible());
    // Counts how often the board was handed a picture; the click has to do it once, before any
    // reopening.
    EXPECT_EQ(board->mapPictures, 1);
    EXPECT_EQ(board->mapPicture.size(), QSize(120, 90));
    EXPECT_EQ(board->windowTitle(), QStringLiteral("[I] Η Κόρινθος"));
    EXPECT_TRUE(shows(b, QStringLiteral("XARTIS1")));

    board->unload(platform::UnloadMode::UserClosing);
    EXPECT_TRUE(shows(b, QStringLiteral("XARTIS2")));
    click(b);
    EXPECT_EQ(board->mapPictures, 2); // the board takes its picture again
    EXPECT_TRUE(b->ViewerOpen());
}

TEST_F(ResourceButton, MapWhosePictureIsMissingOpensNothingAndSaysNothing)
{
    // Real pictures are written where the refused paths point: "sub/map.png" and
    // "../Pictures/map.png" both lead to existing files. Those cases therefore fail on the form of
    // the name and not because a file is missing.
    writePicture(QStringLiteral("map.png"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/Pictures/sub"));
    writePicture(QStringLiteral("sub/map.png"));
    const struct
    {
        const char *what;
        // A QVariant, so that a Null column can stand beside the text values.
        QVariant picturePath;
    } cases[] = {
        { "no such file", QStringLiteral("nothere.png") },
        { "a path, though the file is there", QStringLiteral("sub/map.png") },
        { "a path out of the folder", QStringLiteral("../Pictures/map.png") },
        { "a Windows path", QStringLiteral("sub\\map.png") },
        { "Null", QVariant() },
        { "not a picture", QStringLiteral("notes.png") },
    };
    {
        // The inner block closes the file, and so writes its content out, before the workspace is
        // opened and a button tries to read it.
        QFile notPicture(programFolder + QStringLiteral("/Ormelina/Pictures/notes.png"));
        ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("plain text, no picture");
    }
    for (const auto &c : cases)
        add({ kMapResource, QVariant(), QStringLiteral("Χάρτης"), QVariant(), c.picturePath });
    open();
    // Row i of the table is button(i), as the resources were added in table order.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        frmSmallButton *b = button(i);
        click(b);
        EXPECT_FALSE(b->ViewerOpen());
        EXPECT_FALSE(b->viewer()->isLoaded());
        // The board was never handed a picture, so the click stopped before the viewer was
        // touched.
        EXPECT_EQ(viewerOf(b)->mapPictures, 0);
        // The normal bitmap stays: a failed opening counts neither as open nor as visited.
        EXPECT_TRUE(shows(b, QStringLiteral("XARTIS")));
        // The busy pointer must be given back on this early way out too.
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(ResourceButton, LeavingTheActivityClosesTheViewersThatAreOpen)
{
    addResources(1, 2);
    addResources(2, 1);
    MDIForm1 &workspace = open();
    // QPointer turns null when its object is deleted, so the test can ask about the viewers after
    // the workspace has dropped them.
    QPointer<FakeViewer> opened = viewerOf(button(0));
    QPointer<FakeViewer> notOpened = viewerOf(button(1));
    click(button(0));
    ASSERT_TRUE(opened->isVisible());

    // The order matters: the old activity's buttons and viewers go first, then the new activity is
    // selected, and LoadResources builds buttons for whichever activity is selected at that
    // moment.
    workspace.UnloadResources();
    workspace.setSelectedActivity(2);
    workspace.LoadResources();
    // Both viewers are deleted, the one that was open and the one that never was.
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(notOpened.isNull());
    EXPECT_EQ(workspace.ResourceButtonCount(), 1);

    // Closing the workspace closes an open viewer too.
    QPointer<FakeViewer> second = viewerOf(button(0));
    click(button(0));
    QStringList events;
    // Connected before the workspace closes, with the list outside the viewer, because the viewer
    // no longer exists when the result is read.
    QObject::connect(second.data(), &ResourceViewer::OnUnload, [&] { events << QStringLiteral("OnUnload"); });
    workspace.ButtonClick(QStringLiteral("first"));
    // One entry exactly: closing the workspace must not announce the same unload twice.
    EXPECT_EQ(events, QStringList({ "OnUnload" }));
    EXPECT_TRUE(second.isNull());
}

TEST_F(ResourceButton, ViewerThatRefusesToCloseStaysOnItsOwnUntilTheStudentClosesIt)
{
    addResources(1, 1);
    MDIForm1 &workspace = open();
    QPointer<FakeViewer> viewer = viewerOf(button(0));
    click(button(0));
    // From here on the fake turns down requests to close, as a real window may.
    viewer->refuseClose = true;

    workspace.UnloadResources();
    // The button goes even though its viewer stays, so the viewer must be able to live on without
    // it.
    EXPECT_EQ(workspace.ResourceButtonCount(), 0);
    ASSERT_FALSE(viewer.isNull());
    EXPECT_TRUE(viewer->isVisible());

    viewer->refuseClose = false;
    viewer->unload(platform::UnloadMode::UserClosing);
    // Deferred deletes wait for an event loop, and the test does not run one here, so they are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

TEST_F(ResourceButton, TypeWithoutAViewerWindowOpensNothing)
{
    addResources(1, 1);
    // No creator for written resources: the button has no viewer.
    ScopedViewerCreator none(kWrittenResource, nullptr);
    open();
    frmSmallButton *b = button(0);
    EXPECT_EQ(b->viewer(), nullptr);
    click(b);
    EXPECT_FALSE(b->ViewerOpen());
    EXPECT_TRUE(shows(b, QStringLiteral("KEIMENO")));
}

TEST_F(ResourceButton, PressSendsTheButtonBehindTheViewers)
{
    addResources(1, 2);
    MDIForm1 &workspace = open();
    click(button(0));
    FakeViewer *viewer = viewerOf(button(0));
    // Laid over the buttons, so that a button rising to the front would show through the covered()
    // checks.
    viewer->subWindow()->move(0, 0); // over the buttons
    // Qt reports a double-click through an event of its own, so the button has to send itself back
    // in that case as well as on a plain press.
    for (const bool doubleClick : { false, true }) {
        SCOPED_TRACE(doubleClick ? "double-click" : "press");
        QLabel *label = part(button(1), "Label1");
        if (doubleClick)
            QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        else
            QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // Asked after the release, when the whole mouse action is over. The pressed button must
        // not have come to the front, and its neighbour must not have moved either.
        EXPECT_TRUE(covered(button(1)));
        EXPECT_TRUE(covered(button(0)));
    }
    // The buttons are no windows of the area: it never activates or arranges them.
    for (QMdiSubWindow *window : workspace.clientArea()->subWindowList())
        EXPECT_EQ(qobject_cast<frmSmallButton *>(window->widget()), nullptr);
}

TEST_F(ResourceButton, ButtonsOfTheNextActivityGoBehindTheWindowsAlreadyOpen)
{
    addResources(1, 2);
    addResources(2, 3);
    wstest::FakeWindow drawing(QStringLiteral("frmDrawing"));
    // The lambda hands out the local window by reference, so `drawing` is declared before the
    // workspace that shows it.
    MDIForm1::setToolWindow(QStringLiteral("drawing"), [&] { return &drawing; });
    MDIForm1 &workspace = open();
    workspace.ButtonClick(QStringLiteral("drawing"));
    // Placed over the grid before the change of activity, since the point is where buttons made
    // later end up in the stacking order.
    drawing.setOuterGeometry(QRect(0, 0, 400, 300)); // over the grid

    workspace.UnloadResources();
    workspace.setSelectedActivity(2);
    workspace.LoadResources();
    ASSERT_EQ(workspace.ResourceButtonCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // isVisible() stays true for a widget hidden behind another, so the two checks together
        // say that the button is shown but lies behind the board.
        EXPECT_TRUE(button(i)->isVisible()) << i;
        EXPECT_TRUE(covered(button(i))) << i;
    }
    // Moved away, the board uncovers them.
    drawing.setOuterGeometry(QRect(400, 300, 100, 100));
    // The counter-check: with the board out of the way the same helper says false, so it was the
    // board that covered the buttons.
    EXPECT_FALSE(covered(button(0)));
}

TEST_F(ResourceButton, AButtonGivenTheFocusHandsItOn)
{
    addResources(1, 3);
    wstest::FakeWindow worksheet1(QStringLiteral("frmErgasia1"));
    MDIForm1::setWorksheet(1, [&] { return &worksheet1; });
    MDIForm1 &workspace = open();
    // QApplication::focusWidget() reports a widget in the active window only, so the workspace is
    // made active before focus is looked at.
    QApplication::setActiveWindow(&workspace);
    click(button(0));
    QMdiArea *area = workspace.clientArea();
    ASSERT_EQ(area->activeSubWindow(), viewerOf(button(0))->subWindow());

    // A press gives the button the focus; the first window loaded that is not a button takes it.
    // (The right button, so that no viewer opens.)
    ASSERT_EQ(Form::loadedForms().first(), &workspace);
    QTest::mouseClick(part(button(1), "Label1"), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_FALSE(button(1)->ViewerOpen());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, &workspace);
    // Handing on the focus must not disturb the area: the viewer that was active before the press
    // still is.
    EXPECT_EQ(area->activeSubWindow(), viewerOf(button(0))->subWindow());

    // Going from window to window, or closing them, never makes a button the active window.
    for (int i = 0; i < 4; ++i) {
        // Four steps are more than the worksheet and the one open viewer need, so the round wraps
        // and a button among the windows would have its turn.
        area->activateNextSubWindow();
        ASSERT_NE(area->activeSubWindow(), nullptr);
        EXPECT_EQ(qobject_cast<frmSmallButton *>(area->activeSubWindow()->widget()), nullptr);
    }
    viewerOf(button(0))->unload(platform::UnloadMode::UserClosing);
    worksheet1.unload();
    // Delivers pending deletes, so that windows on their way out are really gone before the area
    // is asked for its active one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the viewer and the worksheet closed nothing is left to activate, although three buttons
    // are still in the area.
    EXPECT_EQ(area->activeSubWindow(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(button(i)->hasFocus()) << i;
    // The active window is state of the whole application, so it is cleared for the tests that
    // follow.
    QApplication::setActiveWindow(nullptr);
}

TEST_F(ResourceButton, ViewerOpenedBySearchReleasesItsSearchRowOnlyWhileTheSearchIsOpen)
{
    QList<int> released;
    QStringList order;
    // The hook is set on the class, not on one viewer, and holds references to the two local
    // lists. It is taken off again at the end, before the lists go out of scope.
    ResourceViewer::setSearchRowRelease([&](int id) {
        released << id;
        order << QStringLiteral("release");
    });
    wstest::FakeWindow search(QStringLiteral("frmSearchResources"));
    const struct
    {
        const char *what;
        bool fromSearch;
        bool searchOpen;
        // A release needs both conditions: true and true releases, while either one alone does
        // not.
        bool releases;
    } cases[] = {
        { "search's viewer, search open", true, true, true },
        { "search's viewer, search closed meanwhile", true, false, false },
        { "button's viewer, search open", false, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists run on through the loop, so they are emptied to keep one case's entries out
        // of the next.
        released.clear();
        order.clear();
        if (c.searchOpen)
            search.load();
        // A new viewer on the stack for each case, with no button or workspace behind it. The id
        // and the flag are set before show(), and the close reads them.
        FakeViewer viewer(kPictorialResource);
        viewer.setResourceID(1234);
        viewer.LoadedFromTheFormSearchResources = c.fromSearch;
        QObject::connect(&viewer, &ResourceViewer::OnUnload, [&] { order << QStringLiteral("OnUnload"); });
        viewer.show();
        viewer.unload(platform::UnloadMode::UserClosing);
        EXPECT_EQ(released, c.releases ? QList<int>({ 1234 }) : QList<int>());
        // When there is a release it comes before OnUnload, so whoever listens to the signal finds
        // the search row already released.
        EXPECT_EQ(order.last(), QStringLiteral("OnUnload"));
        // Two entries with a release, one without: this also rules out a second OnUnload.
        EXPECT_EQ(order.size(), c.releases ? 2 : 1);
        // The search window is never opened by a viewer.
        EXPECT_EQ(search.isLoaded(), c.searchOpen);
        // Leaves the search window closed, so the next case starts from its own searchOpen value.
        search.unload();
    }
    ResourceViewer::setSearchRowRelease(nullptr);
}

} // namespace
