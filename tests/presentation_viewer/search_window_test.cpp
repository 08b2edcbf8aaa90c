// The presentation viewer's resource search: the database opened again at each loading, every type
// offered and matched as it stands, the inscription icon of one book, viewers of every kind
// centred and ghosting their rows, maps on new boards, and what cannot be opened.

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "presentation_viewer/frm_res_photo.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/wal_witness.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/search/resource_search_results.h"
#include "viewer/tools/drawing_surface_widget.h"

#include "viewer/shell/mdi_form1.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace prtest {
namespace {

using presentation::MDIForm1;
using presentation::modGlobal;

// Drives the resource search window as a user would and checks what it lists, filters and opens.
// Tests write resources into the fixture's database, open the window through the activity window's
// button, then read the rows back or set the filter lists by hand. Rows are found by the
// resource's ID, which each row carries as its tag. The window is one shared object: a reference
// to it stays usable after unload(), and several tests rely on that. The list is filled at
// loading, so a row written later is expected only after the window has been unloaded and opened
// again.
class PresentationSearchTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
    }

    frmSearchResources &search() { return platform::Form::shared<frmSearchResources>(); }
    // Goes through the button of activity 1, the one SetUp adds, so the test runs the same loading
    // path as the program.
    frmSearchResources &openSearch()
    {
        openActivity(1, 1).ButtonClick(QStringLiteral("SearchResources"));
        return search();
    }

    // Writes straight to the table, so call it before openSearch(). The QVariant parameters let a
    // caller pass {} for a column that gets no value.
    void setAuthorAndMuseum(int id, const QVariant &author, const QVariant &museum)
    {
        exec(QStringLiteral("UPDATE Resources SET Author = ?, Museum = ? WHERE ResourceID = ?"),
            { author, museum, id });
    }

    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand after the index is set. An empty text picks the list's blank entry, which is
    // how a filter is removed.
    static void choose(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text, Qt::MatchExactly);
        // A fatal assertion leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_GE(index, 0) << qPrintable(text);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Returns the texts in the order shown, so comparing with a QStringList checks the sorting as
    // well as the content.
    QStringList rows()
    {
        QStringList texts;
        ResourceSearchResults *results = search().results();
        for (int i = 0; i < results->rowCount(); ++i)
            texts << results->textAt(i);
        return texts;
    }
    QString iconOf(int id)
    {
        return frmSearchResources::rowIconKey(search().findRowByTag(QString::number(id)));
    }
    bool ghosted(int id) { return frmSearchResources::isGhosted(search().findRowByTag(QString::number(id))); }

    // OpenSelected takes no argument and works on the list's current row, so the row must be made
    // current first.
    void open(int id)
    {
        QTreeView *list = search().lvwResources();
        const QModelIndex item = search().findRowByTag(QString::number(id));
        ASSERT_TRUE(item.isValid()) << id;
        list->setCurrentIndex(item);
        search().OpenSelected();
    }

    // Whether the window's frame stands in the middle of the activity window's client area.
    static bool centredInActivityWindow(platform::Form &window)
    {
        const QRect outer = window.outerGeometry();
        const QSize client = platform::clientAreaSize(MDIForm1::instance().clientArea());
        // Halving an odd difference loses half a pixel, hence the tolerance of 1. With a client
        // width of 801 and a frame 300 wide, 501 / 2 gives 250, and a left edge of 249, 250 or 251
        // is accepted.
        return std::abs((client.width() - outer.width()) / 2 - outer.left()) <= 1
            && std::abs((client.height() - outer.height()) / 2 - outer.top()) <= 1;
    }

    // Adds a written resource together with its RTF file. The row and the viewer's title show the
    // book, not the caption, so the book is what a test looks for.
    int text(const QString &file, const QString &book)
    {
        writeFile(QStringLiteral("Piges"), file, hwtest::rtfFromMarkup(QStringLiteral("Ο δίολκος.")));
        return addResource({ kWrittenResource, QStringLiteral("Επιγραφή"), book, {}, file });
    }
    // Adds a resource whose picture file really exists, so its viewer has something to load. The
    // type is a parameter because pictorial and mixed resources are set up alike.
    int picture(int type, const QString &file, const QString &caption)
    {
        writePicture(QStringLiteral("Pictures"), file, QSize(120, 80));
        return addResource({ type, caption, QStringLiteral("Βιβλίο"), file, {}, QStringLiteral("Λεζάντα") });
    }
};

TEST_F(PresentationSearchTest, EachLoadingOpensTheDatabaseAgainAndListsEveryResourceInOrder)
{
    // The rows are added out of order on purpose. The expected list groups by type first and sorts
    // within each type: «Αγγείο με λεζάντα» would come first by alphabet alone, but as the mixed
    // resource it comes last.
    addResource({ kMapResource, QStringLiteral("Χάρτης"), {}, QStringLiteral("m.png") });
    addResource({ kMixedResource, QStringLiteral("Αγγείο με λεζάντα") });
    addResource({ kWrittenResource, QStringLiteral("x"), QStringLiteral("Στράβων") });
    addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    addResource({ kWrittenResource, QStringLiteral("y"), QStringLiteral("Παυσανίας") });
    addResource({ kPictorialResource, QStringLiteral("Αμφορέας") });
    // Kept only to compare addresses. It must not be dereferenced after the window loads, because
    // the connection it points to may be gone by then.
    const platform::Database *before = modGlobal::ContentDatabase.get();

    frmSearchResources &window = openSearch();
    EXPECT_NE(modGlobal::ContentDatabase.get(), before);
    ASSERT_TRUE(modGlobal::ContentDatabase);
    // The viewer context must report the same serial as the global connection; replacing one
    // without handing it to the other would fail here.
    EXPECT_EQ(modGlobal::ContentDatabase->serial(), ViewerContext::current().database()->serial());
    EXPECT_EQ(rows(),
        QStringList({ QStringLiteral("Αμφορέας"), QStringLiteral("Κούρος"), QStringLiteral("Παυσανίας"),
            QStringLiteral("Στράβων"), QStringLiteral("Χάρτης"), QStringLiteral("Αγγείο με λεζάντα") }));
    // Every type is offered, the mixed type too; author and museum start blank.
    QStringList types;
    for (int i = 0; i < window.cmbResType()->count(); ++i)
        types << window.cmbResType()->itemData(i).toString();
    EXPECT_TRUE(types.contains(QStringLiteral("6"))) << qPrintable(types.join(QLatin1Char(',')));
    EXPECT_EQ(window.cmbAuthor()->currentIndex(), -1);
    EXPECT_EQ(window.cmbMuseum()->currentIndex(), -1);
    EXPECT_TRUE(centredInActivityWindow(window));

    // The rows written since are found at the next loading, over a connection opened again.
    addResource({ kPictorialResource, QStringLiteral("Βάση κίονα") });
    const platform::Database *first = modGlobal::ContentDatabase.get();
    // The window has to be unloaded first, so that opening it again is a new loading. The list
    // then holds the six earlier rows and the new one, seven in all.
    window.unload();
    openSearch();
    EXPECT_NE(modGlobal::ContentDatabase.get(), first);
    EXPECT_EQ(rows().size(), 7);
    EXPECT_TRUE(messages().empty());
}

// The window tells by the file's stamp whether the index it keeps still holds. On a database in
// write-ahead-log mode held open, loading it twice (the index read, then taken again) leaves the
// engine's lock: an outside SQLite program's open and close afterwards leaves the log in place.
TEST_F(PresentationSearchTest, LoadingKeepsTheEnginesLocksOnADatabaseWithAWriteAheadLog)
{
    addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    // The test's connection is dropped before the journal mode is switched and opened again
    // afterwards, so that the connection held during the loadings is one made on the database in
    // its new mode.
    modGlobal::ContentDatabase.reset();
    dbtest::switchToWal(databasePath);
    modGlobal::ContentDatabase = platform::Database::open(databasePath, platform::OpenMode::Shared);
    ASSERT_TRUE(modGlobal::ContentDatabase);
    // SQLite touches the log and takes its shared lock at the first read, not when the connection
    // is created, so a query is needed for the lock to exist at all.
    exec(QStringLiteral("SELECT count(*) FROM Resources"));

    frmSearchResources &window = openSearch();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    // An empty text means that the log stayed. On POSIX systems, closing any descriptor of a file
    // drops all the locks the process holds on it, so a loading that opened and closed the
    // database file by itself would lose the engine's lock. The outside program would then take
    // itself for the last user and remove the log.
    EXPECT_EQ(dbtest::outsideClientLeavesLog(databasePath).toStdString(), "");
    window.unload();
    openSearch();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    EXPECT_EQ(dbtest::outsideClientLeavesLog(databasePath).toStdString(), "");
    EXPECT_TRUE(messages().empty());
}

// Shows that choosing a type narrows the list by that type alone and leaves the author and museum
// already chosen in force.
TEST_F(PresentationSearchTest, ATypeMatchesItselfAloneAndEmptiesNoOtherFilter)
{
    const int picture = addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    const int mixed = addResource({ kMixedResource, QStringLiteral("Αγγείο") });
    // Both resources get the same author and museum, so only the type can tell them apart.
    setAuthorAndMuseum(picture, QStringLiteral("Φειδίας"), QStringLiteral("Εθνικό"));
    setAuthorAndMuseum(mixed, QStringLiteral("Φειδίας"), QStringLiteral("Εθνικό"));
    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("Φειδίας"));
    choose(window.cmbMuseum(), QStringLiteral("Εθνικό"));

    // The spy is attached after author and museum have been chosen, so it counts only the searches
    // caused by the type list.
    QSignalSpy searches(&window, &frmSearchResources::searchRun);
    // The entry is found by its type number and then chosen by whatever text it shows, so the test
    // does not depend on the wording of the type names.
    const int mixedEntry = window.cmbResType()->findData(kMixedResource);
    ASSERT_GE(mixedEntry, 0);
    choose(window.cmbResType(), window.cmbResType()->itemText(mixedEntry));
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Αγγείο") });
    EXPECT_EQ(window.cmbAuthor()->currentText(), QStringLiteral("Φειδίας"));
    EXPECT_EQ(window.cmbMuseum()->currentText(), QStringLiteral("Εθνικό"));
    EXPECT_EQ(window.filters().author, QStringLiteral("Φειδίας"));

    const int pictorialEntry = window.cmbResType()->findData(kPictorialResource);
    choose(window.cmbResType(), window.cmbResType()->itemText(pictorialEntry));
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    EXPECT_EQ(window.filters().museum, QStringLiteral("Εθνικό"));

    // The entry in force again searches nothing; the empty entry removes the filter.
    choose(window.cmbResType(), window.cmbResType()->itemText(pictorialEntry));
    EXPECT_EQ(searches.count(), 2);
    // Two searches have run so far, for the mixed and the pictorial type. Removing the filter is
    // the third, and both rows return because they still match the author and the museum.
    choose(window.cmbResType(), QString());
    EXPECT_EQ(searches.count(), 3);
    EXPECT_EQ(rows().size(), 2);
}

// Each filter cuts the list further: the author keeps all three rows, the museum drops Β, and the
// keyword drops Γ. Β has the keyword but not the museum and Γ the reverse, so only a search that
// applies every filter together leaves Α alone. The quotes in the names would break a query or
// filter that pasted them in unescaped.
TEST_F(PresentationSearchTest, ApostrophesAndAKeywordWithOtherFiltersNarrowTheList)
{
    const int a = addResource({ kPictorialResource, QStringLiteral("Α") });
    const int b = addResource({ kPictorialResource, QStringLiteral("Β") });
    const int c = addResource({ kPictorialResource, QStringLiteral("Γ") });
    setAuthorAndMuseum(a, QStringLiteral("O'Neil"), QStringLiteral("Μουσείο 'Ακρόπολη'"));
    setAuthorAndMuseum(b, QStringLiteral("O'Neil"), QStringLiteral("Άλλο"));
    setAuthorAndMuseum(c, QStringLiteral("O'Neil"), QStringLiteral("Μουσείο 'Ακρόπολη'"));
    exec(QStringLiteral("INSERT INTO Keywords (KeywordID, Keyword) VALUES (7, 'Εμπόριο')"));
    for (int id : { a, b })
        exec(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (7, ?)"), { id });

    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("O'Neil"));
    EXPECT_EQ(rows().size(), 3);
    choose(window.cmbMuseum(), QStringLiteral("Μουσείο 'Ακρόπολη'"));
    EXPECT_EQ(rows(), QStringList({ QStringLiteral("Α"), QStringLiteral("Γ") }));
    choose(window.cmbKeyWord(), QStringLiteral("Εμπόριο"));
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Α") });
    EXPECT_TRUE(messages().empty());
}

TEST_F(PresentationSearchTest, OnlyTheExactBookOfTheInscriptionShowsItsIcon)
{
    // The first book is the only one that earns the inscription icon. The others differ by a
    // comma, by the case of the first letter, by a trailing blank or by being cut short, so
    // trimming, ignoring case or matching a prefix would each be caught.
    const struct
    {
        const char *book;
        const char *icon;
    } cases[] = {
        { "Inscriptiones Graeca,e, XII 5, 444", "epigrafi" },
        { "Inscriptiones Graecae, XII 5, 444", "keimeno" },
        { "inscriptiones Graeca,e, XII 5, 444", "keimeno" },
        { "Inscriptiones Graeca,e, XII 5, 444 ", "keimeno" },
        { "Inscriptiones Graecae", "keimeno" },
    };
    // Filled in the order of the cases, so ids[i] belongs to cases[i] in the loop that checks the
    // icons.
    std::vector<int> ids;
    for (const auto &row : cases)
        ids.push_back(addResource({ kWrittenResource, {}, QString::fromUtf8(row.book) }));
    openSearch();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(iconOf(ids[i]), QString::fromLatin1(cases[i].icon)) << cases[i].book;
}

TEST_F(PresentationSearchTest, ASearchLeavesTheFocusWhereItWas)
{
    addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    frmSearchResources &window = openSearch();
    // Qt reports a focus widget only within the active window, so the activity window is activated
    // before the focus is set. The assertion below confirms this starting point; without it the
    // final check could fail for the wrong reason.
    QApplication::setActiveWindow(&MDIForm1::instance());
    window.cmbPlace()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window.cmbPlace());
    choose(window.cmbPlace(), QStringLiteral("Κόρινθος"));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window.cmbPlace());
}

// Opens one resource of each type from the list, checks each viewer and its row while it is open,
// then closes them and checks the rows again.
TEST_F(PresentationSearchTest, EveryKindOfViewerOpensCentredWithoutHourglassAndGhostsItsRowWhileOpen)
{
    const int pictorial = picture(kPictorialResource, QStringLiteral("p.png"), QStringLiteral("Κούρος"));
    const int mixed = picture(kMixedResource, QStringLiteral("q.png"), QStringLiteral("Αγγείο"));
    const int written = text(QStringLiteral("t.rtf"), QStringLiteral("Παυσανίας"));
    writePicture(QStringLiteral("Pictures"), QStringLiteral("korinthos.png"), QSize(300, 200), Qt::blue);
    const int map = addResource(
        { kMapResource, QStringLiteral("Χάρτης της Κορίνθου"), {}, QStringLiteral("korinthos.png") });
    // The hourglass is never on while a viewer is made.
    std::vector<bool> busyWhileCreating;
    // Replaces the creator of pictorial viewers while this object lives and notes the pointer's
    // state at the moment of creation. The vector is declared first so that it outlives the lambda
    // that refers to it.
    ScopedViewerCreator watch(kPictorialResource, [&busyWhileCreating] {
        busyWhileCreating.push_back(platform::ScreenPointer::isBusy());
        return std::make_unique<presentation::frmResPhoto>();
    });
    openSearch();

    // Each type appears once, so newestViewer(type) is certain to give the viewer of that row, in
    // the closing loop too. Pictorial and mixed resources share one viewer class, and the written
    // one is titled by its book.
    const struct
    {
        int id;
        int type;
        const char *metaClass;
        QString caption;
    } cases[] = {
        { pictorial, kPictorialResource, "presentation::frmResPhoto", QStringLiteral("Κούρος") },
        { mixed, kMixedResource, "presentation::frmResPhoto", QStringLiteral("Αγγείο") },
        { written, kWrittenResource, "frmTextResource", QStringLiteral("Παυσανίας") },
        { map, kMapResource, "presentation::frmDrawing", QStringLiteral("Χάρτης της Κορίνθου") },
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.id);
        open(one.id);
        ResourceViewer *viewer = presentation::presentationResourceSearch().newestViewer(one.type);
        ASSERT_NE(viewer, nullptr);
        EXPECT_STREQ(viewer->metaObject()->className(), one.metaClass);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->ResourceID(), one.id);
        EXPECT_TRUE(viewer->LoadedFromTheFormSearchResources);
        EXPECT_EQ(viewer->mdiArea(), MDIForm1::instance().clientArea());
        EXPECT_TRUE(centredInActivityWindow(*viewer));
        EXPECT_EQ(viewer->windowTitle(), one.caption);
        EXPECT_TRUE(ghosted(one.id));
    }
    // One entry is expected although four viewers open, because only the pictorial creator is
    // watched. An empty vector would fail too, so this also proves that the creator was used.
    EXPECT_EQ(busyWhileCreating, std::vector<bool>({ false }));
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));

    // The map is the board's picture, from the database's Pictures folder, and nothing else.
    auto *board = qobject_cast<presentation::frmDrawing *>(
        presentation::presentationResourceSearch().newestViewer(kMapResource));
    ASSERT_NE(board, nullptr);
    // The map was written as 300 by 200 in blue, while the other pictures are 120 by 80, so size
    // and colour together show that the board holds the right file.
    EXPECT_EQ(board->picture().image().size(), QSize(300, 200));
    EXPECT_EQ(board->picture().image().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_TRUE(board->OriginalPicture().isEmpty());
    EXPECT_TRUE(board->BackupPicture().isEmpty());

    // Closing each viewer un-ghosts its row alone.
    for (const auto &one : cases) {
        SCOPED_TRACE(one.id);
        ResourceViewer *viewer = presentation::presentationResourceSearch().newestViewer(one.type);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->unload(platform::UnloadMode::UserClosing));
        EXPECT_FALSE(ghosted(one.id));
    }
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

// Closing a viewer un-ghosts its row in the search window. When that window has been closed first,
// this must not load it again.
TEST_F(PresentationSearchTest, AViewerClosedAfterTheSearchWindowLeavesItClosed)
{
    const int pictorial = picture(kPictorialResource, QStringLiteral("p.png"), QStringLiteral("Κούρος"));
    frmSearchResources &window = openSearch();
    open(pictorial);
    ResourceViewer *viewer = presentation::presentationResourceSearch().newestViewer(kPictorialResource);
    ASSERT_NE(viewer, nullptr);
    window.unload();
    EXPECT_TRUE(viewer->isVisible());
    viewer->unload();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(platform::Form::findLoaded(QStringLiteral("frmSearchResources")), nullptr);
}

// Covers three failures: a map whose picture was never written, a text whose file was never
// written, and a resource whose record has disappeared.
TEST_F(PresentationSearchTest, WhatCannotBeOpenedIsSaidAndItsRowIsNotLeftGhosted)
{
    const int lostMap
        = addResource({ kMapResource, QStringLiteral("Χαμένος χάρτης"), {}, QStringLiteral("lost.png") });
    const int lostText = addResource(
        { kWrittenResource, {}, QStringLiteral("Χαμένο κείμενο"), {}, QStringLiteral("no.rtf") });
    const int gone = addResource({ kPictorialResource, QStringLiteral("Διαγραμμένη") });
    openSearch();
    // Deleted after the window has loaded, so the row is still listed and can be opened although
    // its record is gone.
    exec(QStringLiteral("DELETE FROM Resources WHERE ResourceID = ?"), { gone });

    for (int id : { lostMap, lostText, gone }) {
        SCOPED_TRACE(id);
        // Cleared for each row, so that the count below means exactly one message per failed
        // opening and not a running total.
        platform::MessageService::clearShown();
        open(id);
        EXPECT_FALSE(ghosted(id));
        EXPECT_EQ(messages().size(), 1u);
    }
    // A failed opening must leave nothing behind: no viewer counted as open, and no drawing board
    // still loaded.
    EXPECT_EQ(presentation::presentationResourceSearch().openViewerCount(), 0);
    EXPECT_EQ(platform::Form::findLoaded(QStringLiteral("frmDrawing")), nullptr);
}

TEST_F(PresentationSearchTest, ADatabaseThatCannotBeOpenedAgainIsSaidAndTheSearchGoesOnOverTheOpenOne)
{
    addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    const platform::Database *before = modGlobal::ContentDatabase.get();
    // Nothing is created at this path, and it is set after the fixture has its connection, so only
    // the reopening done by the loading can fail.
    modGlobal::DatabasePath = contentFolder + QStringLiteral("/moved.sqlite");

    frmSearchResources &window = openSearch();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Exclamation);
    // The same object must still be in place: the old connection may be given up only once a new
    // one has been opened.
    EXPECT_EQ(modGlobal::ContentDatabase.get(), before);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    choose(window.cmbPlace(), QStringLiteral("Κόρινθος"));
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(PresentationSearchTest, OpeningAgainAfterACloseOnAnAuthorListsEveryResource)
{
    const int a = addResource({ kPictorialResource, QStringLiteral("Α") });
    addResource({ kPictorialResource, QStringLiteral("Β") });
    setAuthorAndMuseum(a, QStringLiteral("Φειδίας"), {});
    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("Φειδίας"));
    EXPECT_EQ(rows().size(), 1);
    // Unloaded while the author filter is in force. The next loading must start without it, both
    // in the list box and in the filters the search uses.
    window.unload();
    openSearch();
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(window.cmbAuthor()->currentIndex(), -1);
    EXPECT_TRUE(window.filters().author.isEmpty());
}

// The window reads the whole database only when it changed since the last loading; a change made by
// another program, even one that leaves the file's size as it was, is always found.
TEST_F(PresentationSearchTest, WhatAnotherProgramWroteIsSearchedWhenTheWindowOpensAgain)
{
    const int kouros = addResource({ kPictorialResource, QStringLiteral("Κούρος") });
    frmSearchResources &window = openSearch();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    window.unload();
    // Nothing was written between these two loadings, so this one covers the unchanged database
    // before the outside changes begin.
    openSearch();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κούρος") });
    window.unload();

    platform::DbError error;
    // A second connection of its own stands in for the other program; its writes do not pass
    // through the connection the window uses.
    std::unique_ptr<platform::Database> other
        = platform::Database::open(databasePath, platform::OpenMode::Shared, &error);
    ASSERT_TRUE(other) << qPrintable(error.description);
    // A caption of the same length, in place.
    ASSERT_FALSE(other->execute(
        QStringLiteral("UPDATE Resources SET Caption = 'Κρόνος' WHERE ResourceID = ?"), { kouros }));
    // Both names have six Greek letters, 12 bytes in UTF-8, so the record keeps its length. A
    // check by file size alone would miss the change and still list «Κούρος».
    openSearch();
    EXPECT_EQ(rows(), QStringList { QStringLiteral("Κρόνος") });
    window.unload();

    // A row added.
    ASSERT_FALSE(other->execute(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, "
                                               "Caption) VALUES (1, 1, 1, 'Αμφορέας')")));
    openSearch();
    EXPECT_EQ(rows(), QStringList({ QStringLiteral("Αμφορέας"), QStringLiteral("Κρόνος") }));
    // The row added from outside has to be found by its place as well as listed, so the filter
    // must still leave both rows.
    choose(window.cmbPlace(), QStringLiteral("Κόρινθος"));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(messages().empty());
}

} // namespace
} // namespace prtest
