// The resource search window as the student uses it: its first listing, the filter lists and the
// one search per real change, the type's clearing of author and museum, opening resources in new
// viewers, the dimmed rows and their release when a viewer closes.

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "tests/support/label_fit.h"
#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/resource_search_host.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/search/resource_search_results.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using gstest::Resource;

// Drives the shared search window through the workspace, with fake viewers in place of the real
// ones. The base fixture's viewers list records each fake viewer that a double-click creates.
class SearchWindowTest : public gstest::GlossarySearchTest
{
protected:
    // The fakes are registered after the base set-up and before any test body runs, since opening
    // a row needs a viewer for the resource's type.
    void SetUp() override
    {
        gstest::GlossarySearchTest::SetUp();
        registerFakeViewers();
    }

    // Gives the one shared window whether or not it is open. A test can therefore attach a signal
    // spy before the first opening, and a reference taken earlier still holds after the window was
    // unloaded.
    frmSearchResources &search() { return platform::Form::shared<frmSearchResources>(); }

    // Opens the window by the toolbar command, as the student does, so the workspace's handling of
    // the button is tested along with it. Add the resources before this call: the first listing is
    // read during it.
    frmSearchResources &openSearch()
    {
        openWorkspace().ButtonClick(QStringLiteral("SearchResources"));
        return search();
    }

    // The student picks the entry with the text (an empty text picks the empty entry).
    static void choose(QComboBox *list, const QString &text)
    {
        // The texts must match as a whole; a looser match for an empty text could stop at any
        // entry.
        const int index = list->findText(text, Qt::MatchExactly);
        // A missing entry ends only this helper, since a fatal assertion returns from the function
        // it stands in. The test goes on and may report further failures that follow from this
        // one.
        ASSERT_GE(index, 0) << qPrintable(text);
        list->setCurrentIndex(index);
        // Setting the index from code does not raise activated, which Qt keeps for the user's own
        // choice. It is emitted by hand, after the index, so that the window finds the new entry
        // already current.
        emit list->activated(index);
    }

    // Reads the model and not the screen, so rows scrolled out of sight are included.
    QStringList rows()
    {
        QStringList texts;
        QAbstractItemModel *list = search().lvwResources()->model();
        for (int i = 0; i < list->rowCount(); ++i)
            texts << list->index(i, 0).data().toString();
        return texts;
    }

    // Finds the row by the resource id kept as its tag. Look it up again after each search instead
    // of keeping the index, because a search fills the list anew.
    QModelIndex row(int resourceId) { return search().findRowByTag(QString::number(resourceId)); }

    // Opens a resource through real mouse events on the list. The events are sent, not posted, so
    // the window has finished reacting when this returns and the test can check the viewer at
    // once.
    void doubleClick(int resourceId)
    {
        const QModelIndex item = row(resourceId);
        ASSERT_TRUE(item.isValid());
        QTreeView *list = search().lvwResources();
        // The row has to be inside the visible part first, or its rectangle would lie outside the
        // viewport that receives the click.
        list->scrollTo(item);
        // Press, release, double-click, release: what the platform delivers for a double-click.
        QWidget *viewport = list->viewport();
        // The events go to the viewport, so the point is in its coordinates, as visualRect gives
        // them.
        const QPoint at = list->visualRect(item).center();
        const QPoint global = viewport->mapToGlobal(at);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        QMouseEvent twice(
            QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &twice);
        QApplication::sendEvent(viewport, &release);
    }

    // The list counts the viewers created, not those still open, and its entries are guarded
    // pointers. The result is therefore null before the first viewer and also after the newest one
    // was deleted.
    gstest::FakeViewer *lastViewer() { return viewers.empty() ? nullptr : viewers.back().data(); }
};

// The resources are added out of order and cover each icon, a caption that must stay hidden behind
// its book and a picture without a caption.
TEST_F(SearchWindowTest, OpeningListsEveryResourceAfterOneSearchWithEveryFilterUnset)
{
    addResource({ 5, {}, QStringLiteral("Χάρτης της Κορίνθου") });
    addResource({ 2, QStringLiteral("Ηρόδοτος"), QStringLiteral("λεζάντα που δεν φαίνεται") });
    addResource({ 6, {}, QStringLiteral("Κούρος") });
    addResource({ 1, {}, QStringLiteral("Αμφορέας") });
    addResource({ 2, QStringLiteral("Inscriptiones Graecae IV") });
    addResource({ 1, {}, QVariant() });
    // The spy is attached before the window opens, so it also catches a search run while the lists
    // are being filled. Exactly one may come through.
    QSignalSpy searches(&search(), &frmSearchResources::searchRun);
    frmSearchResources &window = openSearch();

    EXPECT_EQ(searches.count(), 1);
    EXPECT_TRUE(window.SearchEnabled());
    EXPECT_EQ(window.filters(), ResourceSearchFilters());
    // Pictures come first, with the missing caption ahead as an empty row, then texts by book, the
    // map and the mixed resource. The written resource shows its book; its caption appears
    // nowhere.
    EXPECT_EQ(rows(),
        (QStringList { QString(), QStringLiteral("Αμφορέας"), QStringLiteral("Inscriptiones Graecae IV"),
            QStringLiteral("Ηρόδοτος"), QStringLiteral("Χάρτης της Κορίνθου"), QStringLiteral("Κούρος") }));
    QAbstractItemModel *list = window.lvwResources()->model();
    QStringList icons;
    for (int i = 0; i < list->rowCount(); ++i)
        icons << frmSearchResources::rowIconKey(list->index(i, 0));
    EXPECT_EQ(icons,
        (QStringList { QStringLiteral("agio"), QStringLiteral("agio"), QStringLiteral("epigrafi"),
            QStringLiteral("keimeno"), QStringLiteral("xartis"), QStringLiteral("agio") }));
    // Row 0 is the one with no text: its icon is all the student sees of it.
    EXPECT_FALSE(list->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Πηγές"));

    // The number lists open on their empty entry, whose number 0 means no filter.
    for (QComboBox *numbers :
        { window.cmbPlace(), window.cmbTime(), window.cmbKeyWord(), window.cmbResType() }) {
        SCOPED_TRACE(qPrintable(numbers->objectName()));
        EXPECT_EQ(numbers->currentIndex(), 0);
        EXPECT_TRUE(numbers->itemText(0).isEmpty());
        EXPECT_EQ(numbers->itemData(0).toInt(), 0);
    }
    // The text lists open with nothing selected, although they too have an empty entry at the top.
    // An index of -1 is also how a cleared author or museum is recognised further down.
    for (QComboBox *texts : { window.cmbAuthor(), window.cmbMuseum() }) {
        EXPECT_EQ(texts->currentIndex(), -1);
        EXPECT_TRUE(texts->itemText(0).isEmpty());
    }
    // The mixed type is not offered: the pictorial one finds it.
    EXPECT_EQ(window.cmbResType()->findText(QStringLiteral("Μεικτή")), -1);
    // The empty entry and the types 1, 2 and 5.
    EXPECT_EQ(window.cmbResType()->count(), 4);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Αναζήτηση"));
}

// One search per change means that picking the same entry again leaves the count alone, while
// going back to the empty entry is a change like any other.
TEST_F(SearchWindowTest, AFilterSearchesOncePerRealChangeAndNotForTheSameEntryAgain)
{
    const int athens = addPlace(QStringLiteral("Αθήνα"));
    addResource({ 1, {}, QStringLiteral("Αθηναϊκό αγγείο"), {}, {}, athens });
    addResource({ 1, {}, QStringLiteral("Κορινθιακό αγγείο") });
    frmSearchResources &window = openSearch();
    // Created after the opening, so the first listing is not counted.
    QSignalSpy searches(&window, &frmSearchResources::searchRun);

    choose(window.cmbPlace(), QString()); // the entry already in force
    EXPECT_EQ(searches.count(), 0);
    choose(window.cmbPlace(), QStringLiteral("Αθήνα"));
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Αθηναϊκό αγγείο") });
    EXPECT_EQ(window.filters().place, athens);
    choose(window.cmbPlace(), QStringLiteral("Αθήνα"));
    EXPECT_EQ(searches.count(), 1);
    choose(window.cmbPlace(), QString());
    EXPECT_EQ(searches.count(), 2);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(window.filters().place, 0);
}

// Picking a type may change three filters at once, yet the list must be searched only once, with
// all of them already in their final state.
TEST_F(SearchWindowTest, ChoosingATypeClearsTheFiltersThatDoNotApplyAndSearchesOnce)
{
    addResource({ 2, QStringLiteral("Ιστορίαι"), {}, QStringLiteral("Ηρόδοτος"), QStringLiteral("Μουσείο") });
    addResource({ 1, {}, QStringLiteral("Αγγείο"), QStringLiteral("Ηρόδοτος"), QStringLiteral("Μουσείο") });
    frmSearchResources &window = openSearch();
    struct Case
    {
        const char *type;
        bool authorCleared;
        bool museumCleared;
    };
    const Case cases[] = {
        { "Εικονική", true, false },
        { "Γραπτή", false, true },
        { "Χάρτης", true, true },
        { "", false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Start from a type other than the one to choose, with an author and a museum chosen.
        choose(
            window.cmbResType(), QString::fromUtf8(c.type).isEmpty() ? QStringLiteral("Χάρτης") : QString());
        // Author and museum are chosen after the starting type. The other way round, a starting
        // type of Χάρτης would clear them again before the case begins.
        choose(window.cmbAuthor(), QStringLiteral("Ηρόδοτος"));
        choose(window.cmbMuseum(), QStringLiteral("Μουσείο"));
        // A new spy for each case leaves the searches of the preparation above out of the count.
        QSignalSpy searches(&window, &frmSearchResources::searchRun);
        choose(window.cmbResType(), QString::fromUtf8(c.type));
        EXPECT_EQ(searches.count(), 1);
        // The combo box and the filter behind it must change together: -1 in the list goes with
        // empty text in the filter, and a filter that applies to the type keeps both.
        EXPECT_EQ(window.cmbAuthor()->currentIndex() == -1, c.authorCleared);
        EXPECT_EQ(window.filters().author.isEmpty(), c.authorCleared);
        EXPECT_EQ(window.cmbMuseum()->currentIndex() == -1, c.museumCleared);
        EXPECT_EQ(window.filters().museum.isEmpty(), c.museumCleared);
        // Whatever holds back searching while the lists are cleared must be lifted again, or later
        // choices would have no effect.
        EXPECT_TRUE(window.SearchEnabled());
        // A cleared list was cleared for good: picking its entry again is a change and searches.
        if (c.authorCleared) {
            choose(window.cmbAuthor(), QStringLiteral("Ηρόδοτος"));
            EXPECT_EQ(searches.count(), 2);
        }
    }
}

TEST_F(SearchWindowTest, ThePictorialTypeListsMixedResourcesWithThePictureIcon)
{
    addResource({ 6, {}, QStringLiteral("Μεικτό") });
    addResource({ 1, {}, QStringLiteral("Εικόνα") });
    addResource({ 2, QStringLiteral("Κείμενο") });
    frmSearchResources &window = openSearch();
    choose(window.cmbResType(), QStringLiteral("Εικονική"));
    EXPECT_EQ(rows(), (QStringList { QStringLiteral("Εικόνα"), QStringLiteral("Μεικτό") }));
    // Row 1 is the mixed resource, which follows the picture because types are listed in the order
    // of their numbers.
    EXPECT_EQ(
        frmSearchResources::rowIconKey(window.lvwResources()->model()->index(1, 0)), QStringLiteral("agio"));
}

// Filters add up: the author leaves Α and Β, and the keyword then takes Β away. The apostrophes in
// the names must survive the way from the list entry to the search.
TEST_F(SearchWindowTest, KeywordAuthorAndMuseumNarrowTheList)
{
    const int a = addResource({ 2, QStringLiteral("Α"), {}, QStringLiteral("Ο' Ηρόδοτος") });
    const int b = addResource({ 2, QStringLiteral("Β"), {}, QStringLiteral("Ο' Ηρόδοτος") });
    addResource({ 2, QStringLiteral("Γ"), {}, QStringLiteral("Θουκυδίδης") });
    addResource({ 1, {}, QStringLiteral("Δ"), {}, QStringLiteral("Εθνικό 'Μουσείο'") });
    addKeyword(QStringLiteral("Πόλεμος"), { a });
    addKeyword(QStringLiteral("Ειρήνη"), { b });
    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("Ο' Ηρόδοτος"));
    EXPECT_EQ(rows(), (QStringList { QStringLiteral("Α"), QStringLiteral("Β") }));
    choose(window.cmbKeyWord(), QStringLiteral("Πόλεμος"));
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Α") });
    // Author and keyword are unset first. The museum's only resource has neither, so any filter
    // left over would empty the list.
    choose(window.cmbAuthor(), QString());
    choose(window.cmbKeyWord(), QString());
    choose(window.cmbMuseum(), QStringLiteral("Εθνικό 'Μουσείο'"));
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Δ") });
}

// The column is narrower than the list by 6 pixels up to eight rows and by 21 from the ninth on,
// which leaves 15 more for the scroll bar. At the layout's list width of 586 pixels that is 580
// and then 565.
TEST_F(SearchWindowTest, TheColumnLeavesRoomForTheScrollBarAboveEightRows)
{
    for (int i = 1; i <= 8; ++i)
        addResource({ 2, QStringLiteral("Βιβλίο %1").arg(i) });
    frmSearchResources &window = openSearch();
    QTreeView *list = window.lvwResources();
    EXPECT_EQ(list->model()->rowCount(), 8);
    EXPECT_EQ(list->columnWidth(0), list->width() - 6); // 90 twips
    // The database of the viewer does not change while it runs: the search window reads it anew
    // when it opens again.
    addResource({ 2, QStringLiteral("Βιβλίο 9") });
    ASSERT_TRUE(window.unload(platform::UnloadMode::UserClosing));
    openSearch();
    // The list pointer taken before the close is still good, since unloading the shared window
    // does not destroy its controls.
    EXPECT_EQ(list->model()->rowCount(), 9);
    EXPECT_EQ(list->columnWidth(0), list->width() - 21); // 315 twips
}

// The window must not hold on to the connection it opened with. Each pass replaces the connection
// and adds one resource through the new one, so the new row can appear only if the search goes
// there.
TEST_F(SearchWindowTest, AReplacedConnectionIsSearchedFromTheNextSearchOn)
{
    addResource({ 2, QStringLiteral("Α"), {}, QStringLiteral("Ηρόδοτος") });
    frmSearchResources &window = openSearch();
    ASSERT_EQ(rows(), QStringList { QStringLiteral("Α") });
    // Taken while the connection exists; the loop destroys it before it needs the path.
    const QString path = modGlobal::ContentDatabase->name();

    // A program that reopens its database: the window searches the new connection, whether or
    // not the program asks for the index at once.
    for (const bool askAtOnce : { false, true }) {
        SCOPED_TRACE(askAtOnce);
        // The old connection is let go before the file is opened again, because the new one asks
        // for exclusive use.
        modGlobal::ContentDatabase.reset();
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Exclusive);
        ASSERT_TRUE(modGlobal::ContentDatabase);
        addResource(
            { 2, askAtOnce ? QStringLiteral("Γ") : QStringLiteral("Β"), {}, QStringLiteral("Ηρόδοτος") });
        if (askAtOnce)
            window.rebuildIndex();
        choose(window.cmbAuthor(), QStringLiteral("Ηρόδοτος"));
        EXPECT_EQ(rows(),
            askAtOnce ? (QStringList { QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ") })
                      : (QStringList { QStringLiteral("Α"), QStringLiteral("Β") }));
        // Back to no author, so that choosing the same author in the next pass is a change again
        // and runs a search.
        choose(window.cmbAuthor(), QString());
    }

    // Without a database the list is empty.
    modGlobal::ContentDatabase.reset();
    // The entry can still be chosen because the type list was filled while there was a database.
    // The search it starts must cope with a null connection.
    choose(window.cmbResType(), QStringLiteral("Γραπτή"));
    EXPECT_TRUE(rows().isEmpty());
}

// The outer frame, title bar included, is what gets centred, while the size checked at the end is
// that of the form inside it.
TEST_F(SearchWindowTest, TheWindowIsCentredInTheWorkspace)
{
    frmSearchResources &window = openSearch();
    ASSERT_NE(window.subWindow(), nullptr);
    const QRect outer = window.subWindow()->geometry();
    const QSize client = MDIForm1::instance().clientArea()->viewport()->size();
    // One pixel of play allows for halving an odd difference.
    EXPECT_LE(std::abs((client.width() - outer.width()) / 2 - outer.left()), 1);
    EXPECT_LE(std::abs((client.height() - outer.height()) / 2 - outer.top()), 1);
    // At 15 twips to the pixel this is 594 by 391.
    EXPECT_EQ(window.size(), platform::Geometry::twipsToPixels(QSize(8910, 5865)));
}

// One double-click has to do all of this: create the right kind of viewer, give it the resource,
// mark it, show it in the workspace, dim the row and set the pointer back from busy.
TEST_F(SearchWindowTest, DoubleClickOpensANewViewerMarkedAsOpenedFromTheSearchAndDimsTheRow)
{
    const int text = addResource({ 2, QStringLiteral("Ηρόδοτος, Ιστορίαι") });
    const int picture = addResource({ 1, {}, QStringLiteral("Αμφορέας") });
    openSearch();

    doubleClick(text);
    ASSERT_EQ(viewers.size(), 1u);
    gstest::FakeViewer *viewer = lastViewer();
    EXPECT_EQ(viewer->type, kWrittenResource);
    EXPECT_EQ(viewer->ResourceID(), text);
    EXPECT_TRUE(viewer->LoadedFromTheFormSearchResources);
    // The viewer takes its title from the row's text, here the book.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Ηρόδοτος, Ιστορίαι"));
    EXPECT_TRUE(viewer->isLoaded());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->mdiArea(), MDIForm1::instance().clientArea());
    EXPECT_TRUE(frmSearchResources::isGhosted(row(text)));
    EXPECT_FALSE(frmSearchResources::isGhosted(row(picture)));
    // The host must know the new viewer as well, since it is what the rest of the program asks for
    // the newest viewer of a type.
    EXPECT_EQ(viewerResourceSearch().newestViewer(kWrittenResource), viewer);
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    // The dimmed row opens nothing more.
    doubleClick(text);
    // Dimming is what blocks a second viewer for the same row, and the refused double-click must
    // not leave the pointer busy either.
    EXPECT_EQ(viewers.size(), 1u);
    EXPECT_FALSE(platform::ScreenPointer::isBusy());

    doubleClick(picture);
    ASSERT_EQ(viewers.size(), 2u);
    EXPECT_EQ(lastViewer()->type, kPictorialResource);
    EXPECT_EQ(viewerResourceSearch().openViewerCount(), 2);
}

TEST_F(SearchWindowTest, DoubleClickWithNoRowSelectedOpensNothing)
{
    addResource({ 2, QStringLiteral("Α") });
    frmSearchResources &window = openSearch();
    // OpenSelected is called directly, because a real double-click would first select the row
    // under it and never meet the empty selection.
    window.lvwResources()->clearSelection();
    window.OpenSelected();
    EXPECT_TRUE(viewers.empty());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

// The row follows the viewer's actual closing and not the attempt: a refused close changes
// nothing, a completed one un-dims the row at once.
TEST_F(SearchWindowTest, ClosingAViewerUnDimsItsRowAndTheViewerGoes)
{
    const int id = addResource({ 2, QStringLiteral("Α") });
    openSearch();
    doubleClick(id);
    QPointer<gstest::FakeViewer> viewer = lastViewer();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(frmSearchResources::isGhosted(row(id)));

    viewer->refuseClose = true; // a board that keeps itself open keeps its row dimmed
    EXPECT_FALSE(viewer->unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(frmSearchResources::isGhosted(row(id)));

    viewer->refuseClose = false;
    ASSERT_TRUE(viewer->unload(platform::UnloadMode::UserClosing));
    EXPECT_FALSE(frmSearchResources::isGhosted(row(id)));
    // The viewer object is deleted only when the pending events run. The row is plain before that,
    // but the guarded pointer becomes null only after this call.
    gstest::processEvents();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(viewerResourceSearch().openViewerCount(), 0);

    // The row opens again.
    doubleClick(id);
    // Two viewers created in all, although the first no longer exists.
    EXPECT_EQ(viewers.size(), 2u);
}

// A closing viewer reports back to un-dim its row. With the search window gone there is no row,
// and the report must not load the window again just to look for one.
TEST_F(SearchWindowTest, AViewerClosedAfterTheSearchWindowLeavesTheSearchWindowClosed)
{
    const int id = addResource({ 2, QStringLiteral("Α") });
    frmSearchResources &window = openSearch();
    doubleClick(id);
    QPointer<gstest::FakeViewer> viewer = lastViewer();
    ASSERT_TRUE(window.unload(platform::UnloadMode::UserClosing));
    // The viewers that the search opened stay open.
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isLoaded());

    ASSERT_TRUE(viewer->unload(platform::UnloadMode::UserClosing));
    EXPECT_FALSE(window.isLoaded());
    // Looked up by name as well, so that a window loaded anew behind the reference would be
    // noticed.
    EXPECT_EQ(platform::Form::findLoaded(QStringLiteral("frmSearchResources")), nullptr);
    gstest::processEvents();
    EXPECT_TRUE(viewer.isNull());
}

// Dimming belongs to the listed rows and not to the resource: a new search lists it plain, even
// with a viewer open, so the same resource can have two viewers.
TEST_F(SearchWindowTest, AfterANewSearchAnOpenResourceIsPlainAndCanBeOpenedAgain)
{
    const int id = addResource({ 2, QStringLiteral("Α") });
    addResource({ 1, {}, QStringLiteral("Β") });
    frmSearchResources &window = openSearch();
    doubleClick(id);
    QPointer<gstest::FakeViewer> first = lastViewer();
    choose(window.cmbResType(), QStringLiteral("Γραπτή"));
    EXPECT_FALSE(frmSearchResources::isGhosted(row(id)));
    doubleClick(id);
    ASSERT_EQ(viewers.size(), 2u);
    QPointer<gstest::FakeViewer> second = lastViewer();
    EXPECT_TRUE(first->isLoaded());
    EXPECT_TRUE(frmSearchResources::isGhosted(row(id)));
    // Whichever viewer closes first un-dims the row.
    first->unload();
    // The second viewer still shows the resource, yet the row is plain again: there is no count of
    // viewers per row.
    EXPECT_FALSE(frmSearchResources::isGhosted(row(id)));
    EXPECT_TRUE(second->isLoaded());
    // Closing the older viewer must not take the newer one's place in the host.
    EXPECT_EQ(viewerResourceSearch().newestViewer(kWrittenResource), second.data());
}

// Three maps: one with its picture, one whose file does not exist and one whose name leads out of
// the picture folder. The last two open all the same, on an empty board.
TEST_F(SearchWindowTest, AMapOpensOnANewDrawingBoardWithItsPictureAndAMissingPictureGivesAnEmptyBoard)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("korinthos.png"), QSize(64, 48));
    const int map = addResource(
        { 5, {}, QStringLiteral("Χάρτης της Κορίνθου"), {}, {}, 1, 1, QStringLiteral("korinthos.png") });
    const int lost
        = addResource({ 5, {}, QStringLiteral("Χαμένος χάρτης"), {}, {}, 1, 1, QStringLiteral("lost.png") });
    // Followed literally from the Pictures folder, this name leads back to the picture written
    // above. The empty board therefore comes from the name itself and not from a missing file.
    const int outside = addResource(
        { 5, {}, QStringLiteral("Χάρτης αλλού"), {}, {}, 1, 1, QStringLiteral("../Pictures/korinthos.png") });
    openSearch();

    doubleClick(map);
    ASSERT_NE(lastViewer(), nullptr);
    EXPECT_EQ(lastViewer()->type, kMapResource);
    // The size written above identifies the picture that was loaded.
    EXPECT_EQ(lastViewer()->mapPicture.size(), QSize(64, 48));
    EXPECT_EQ(lastViewer()->windowTitle(), QStringLiteral("Χάρτης της Κορίνθου"));
    EXPECT_EQ(lastViewer()->mdiArea(), MDIForm1::instance().clientArea());

    // A board without its picture is still an open viewer: it has its resource id, is visible and
    // dims its row.
    for (int id : { lost, outside }) {
        doubleClick(id);
        EXPECT_EQ(lastViewer()->ResourceID(), id);
        EXPECT_TRUE(lastViewer()->mapPicture.isNull());
        EXPECT_TRUE(lastViewer()->isVisible());
        EXPECT_TRUE(frmSearchResources::isGhosted(row(id)));
    }
    EXPECT_EQ(viewerResourceSearch().newestViewer(kMapResource), lastViewer());
    // The student gets no message about the missing pictures.
    EXPECT_TRUE(messages().empty());
}

TEST_F(SearchWindowTest, AResourceGoneSinceTheSearchOpensNothingAndItsRowIsNotLeftDimmed)
{
    const int id = addResource({ 2, QStringLiteral("Α") });
    openSearch();
    // Deleted behind the window's back: the row is still listed, but the resource can no longer be
    // read when it is opened.
    exec(QStringLiteral("DELETE FROM Resources WHERE ResourceID = ?"), { id });
    doubleClick(id);
    EXPECT_TRUE(viewers.empty());
    // Only closing a viewer un-dims a row, apart from a new search. A row dimmed for a viewer that
    // never opened would stay blocked until then.
    EXPECT_FALSE(frmSearchResources::isGhosted(row(id)));
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

// The same window object is used again, so whatever the last use left in its lists and its memory
// of chosen values has to be reset when it opens.
TEST_F(SearchWindowTest, ReopeningAfterACloseStartsWithEveryFilterUnset)
{
    addResource({ 2, QStringLiteral("Α"), {}, QStringLiteral("Ηρόδοτος"), QStringLiteral("Μουσείο") });
    addResource({ 1, {}, QStringLiteral("Β") });
    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("Ηρόδοτος"));
    choose(window.cmbPlace(), QStringLiteral("Κόρινθος"));
    ASSERT_EQ(rows().size(), 1);
    ASSERT_TRUE(window.unload(platform::UnloadMode::UserClosing));

    QSignalSpy searches(&window, &frmSearchResources::searchRun);
    // The workspace is already open, so the button is pressed directly instead of going through
    // openSearch.
    MDIForm1::instance().ButtonClick(QStringLiteral("SearchResources"));
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(window.filters(), ResourceSearchFilters());
    EXPECT_EQ(window.cmbAuthor()->currentIndex(), -1);
    EXPECT_EQ(window.cmbPlace()->currentIndex(), 0);
    // The author chosen before the close is a new choice again.
    choose(window.cmbAuthor(), QStringLiteral("Ηρόδοτος"));
    // Had the window kept its last author across the close, this choice would count as no change
    // and the list would stay unfiltered.
    EXPECT_EQ(searches.count(), 2);
}

// The counterpart of reopening after a close: while the window is loaded, the button must neither
// search nor reset, and the student's filter and list stay as they were.
TEST_F(SearchWindowTest, ShowingTheOpenWindowAgainOnlyBringsItForward)
{
    addResource({ 2, QStringLiteral("Α") });
    addResource({ 1, {}, QStringLiteral("Β") });
    frmSearchResources &window = openSearch();
    choose(window.cmbResType(), QStringLiteral("Γραπτή"));
    QSignalSpy searches(&window, &frmSearchResources::searchRun);
    MDIForm1::instance().ButtonClick(QStringLiteral("SearchResources"));
    EXPECT_EQ(searches.count(), 0);
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Α") });
}

TEST_F(SearchWindowTest, ClosingTheWorkspaceClosesTheViewersOpenedFromTheSearch)
{
    const int id = addResource({ 2, QStringLiteral("Α") });
    openSearch();
    doubleClick(id);
    QPointer<gstest::FakeViewer> viewer = lastViewer();
    // Leaving by this button asks a question; the answer has to be waiting before the click, since
    // the click does not return until the closing is done.
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    MDIForm1::instance().ButtonClick(QStringLiteral("exit"));
    EXPECT_FALSE(MDIForm1::instance().isLoaded());
    EXPECT_FALSE(search().isLoaded());
    gstest::processEvents();
    EXPECT_TRUE(viewer.isNull());
}

// Tiling gives the window sizes its fixed layout was not made for. It must rearrange its filters
// to fit, and return to the layout once it is opened afresh.
TEST_F(SearchWindowTest, TiledBesideOtherWindowsItShowsEveryFilterAndTheListInsideItsFrame)
{
    frmSearchResources &window = openSearch();
    MDIForm1 &workspace = MDIForm1::instance();
    workspace.show();
    // Two plain windows give the tiling something to share the space with. As local objects they
    // are destroyed when the test body ends, before the fixture is taken down.
    QWidget first;
    QWidget second;
    workspace.clientArea()->addSubWindow(&first)->show();
    workspace.clientArea()->addSubWindow(&second)->show();
    // Triggers the menu action by its object name. A name that matches no action does nothing and
    // reports nothing, so a renamed action shows only through the checks that follow.
    const auto tile = [&](const char *command) {
        for (QAction *action : workspace.findChildren<QAction *>()) {
            if (action->objectName() == QLatin1String(command))
                action->trigger();
        }
    };
    const struct
    {
        const char *command;
        bool oneColumn;
    } cases[] = {
        { "mnuTileHorizontal", true }, // a narrow column: the filters stand one above the other
        { "mnuTileVertical", false }, // a wide strip: the layout's two columns
        { "mnuCascade", true }, // two thirds of the workspace
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        tile(c.command);
        QWidget *frame = window.subWindow();
        ASSERT_NE(frame, nullptr);
        // The form fills the inside of its frame exactly, so what fits the form also fits what the
        // student sees.
        EXPECT_EQ(window.geometry(), frame->contentsRect());
        const QStringList problems = labelfit::whatDoesNotFit(window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        // The museum list shares its left edge with the place list only when the filters stand in
        // one column; in two columns it lies further right.
        EXPECT_EQ(window.cmbMuseum()->x() == window.cmbPlace()->x(), c.oneColumn);
        for (QComboBox *list : { window.cmbPlace(), window.cmbTime(), window.cmbKeyWord(),
                 window.cmbResType(), window.cmbAuthor(), window.cmbMuseum() })
            EXPECT_GE(list->width(), 60) << qPrintable(list->objectName());
        // The list has to move down when the filters stack up and their frame grows taller.
        EXPECT_GT(window.lvwResources()->y(), window.Frame1()->geometry().bottom());
    }

    // Opened again, it has the layout's size and places.
    window.unload();
    openSearch();
    // The tiled size must not survive the close. In pixels, the filter frame is back at 6, 6 with
    // 580 by 112, and the list starts at 126, eight below the frame's end at 118.
    EXPECT_EQ(window.size(), platform::Geometry::twipsToPixels(QSize(8910, 5865)));
    EXPECT_EQ(window.Frame1()->geometry(), platform::Geometry::twipsToPixels(QRect(90, 90, 8700, 1680)));
    EXPECT_EQ(
        window.lvwResources()->geometry(), platform::Geometry::twipsToPixels(QRect(45, 1890, 8790, 3930)));
    // Pixel 357, 75: the second column of the layout.
    EXPECT_EQ(window.cmbMuseum()->pos(), platform::Geometry::twipsToPixels(QPoint(5355, 1125)));
}

} // namespace
