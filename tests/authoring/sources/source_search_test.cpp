/*
 * Drives the source search window as a user would, from its menu command through its filter lists
 * to a double-click on a result, over database rows that the tests insert. The fixture's source()
 * adds a row and returns its ID; openSearch() brings up the window; choose() and doubleClick()
 * then act on it, while listed() reads back what it shows. Rows normally go in before the window
 * opens, and a row added or changed later is seen only after another search. Editors opened by a
 * double-click are fetched from the main window by name and asked which source they show.
 */
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/ui/geometry.h"
#include "tests/authoring/support/editor_test_support.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/search/resource_search_results.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeView>

using namespace editortest;
using platform::Geometry;

namespace {

class SourceSearch : public EditorTest
{
protected:
    // Puts in the lookup rows that the sources refer to. The two place IDs must be set here,
    // before a test calls source(), which falls back on athens.
    SourceSearch()
    {
        athens = rows->addPlace(QStringLiteral("Αθήνα"));
        crete = rows->addPlace(QStringLiteral("Κρήτη"));
        rows->addPeriod(QStringLiteral("Κλασική"));
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"));
    }
    // Adds a source of type 1 (pictorial), 2 (written), 5 (map) or 6 (mixed) and returns its ID.
    // The title becomes the book for type 2 and the caption for the others, since that is the text
    // the result list shows for them. A place of 0 means none was given and becomes athens, so a
    // source without a place cannot be made through this helper.
    int source(int type, const QString &title, const QVariant &author = {}, const QVariant &museum = {},
        int place = 0)
    {
        contenttest::Resource row;
        row.type = type;
        (type == 2 ? row.book : row.caption) = title;
        row.author = author;
        row.museum = museum;
        row.place = place ? place : athens;
        return rows->addResource(row);
    }
    // The cast is to a reference, so a child window of another class throws std::bad_cast and
    // fails the test at once.
    frmSearchResources &openSearch()
    {
        QAction *command = main().findChild<QAction *>(QStringLiteral("mnuSearchDB"));
        EXPECT_TRUE(command);
        command->trigger();
        return dynamic_cast<frmSearchResources &>(*main().childWindow(QStringLiteral("frmSearchResources")));
    }
    // Picks the entry with exactly this text; an empty text picks the blank entry. A text not in
    // the list fails the test but only leaves this helper, so the caller runs on with the old
    // choice.
    static void choose(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << qPrintable(text);
        list->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand.
        emit list->activated(index);
    }
    // Gives one string per row in the model's order, the text and then the icon key, as in "Χάρτης
    // xartis", so that one comparison checks order, text and picture together.
    QStringList listed(frmSearchResources &window)
    {
        QStringList texts;
        QAbstractItemModel *model = window.lvwResources()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            texts << model->index(i, 0).data().toString() + QLatin1Char(' ')
                    + model->index(i, 0).data(ResourceSearchResults::IconKeyRole).toString();
        return texts;
    }
    void doubleClick(frmSearchResources &window, int resourceId)
    {
        const QModelIndex item = window.findRowByTag(QString::number(resourceId));
        ASSERT_TRUE(item.isValid());
        QTreeView *list = window.lvwResources();
        // visualRect gives a place outside the viewport for a row scrolled out of sight, and the
        // clicks would then miss it.
        list->scrollTo(item);
        QWidget *viewport = list->viewport();
        const QPoint at = list->visualRect(item).center();
        const QPoint global = viewport->mapToGlobal(at);
        // The events follow the order of a real double-click: press, release, double-click,
        // release. The first press is needed because Qt's item views treat a double-click on an
        // item not pressed before as a mere press.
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

    int athens = 0;
    int crete = 0;
};

// Opening lists every source by type (pictorial, written, map, mixed), then book, then caption, with
// the authoring pictures; the type list offers all four types, each found exactly.
TEST_F(SourceSearch, ListsEverySourceAndTakesTypesAsTheyStand)
{
    // The rows go in against the expected order, so insertion order cannot pass for sorting.
    // "άγαλμα" must come before "Αμφορέας" although its first letter has the higher code point, so
    // captions compare without regard to case and accent.
    source(6, QStringLiteral("Μεικτή πηγή"));
    source(5, QStringLiteral("Χάρτης"));
    source(2, QStringLiteral("Ιστορίαι"), QStringLiteral("Ηρόδοτος"));
    source(1, QStringLiteral("Αμφορέας"));
    source(1, QStringLiteral("άγαλμα"));
    frmSearchResources &window = openSearch();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.mdiArea(), main().clientArea());
    EXPECT_EQ(listed(window),
        QStringList(
            { "άγαλμα foto", "Αμφορέας foto", "Ιστορίαι keimeno", "Χάρτης xartis", "Μεικτή πηγή foto" }));
    QStringList types;
    for (int i = 0; i < window.cmbResType()->count(); ++i)
        types << window.cmbResType()->itemText(i);
    EXPECT_EQ(types, QStringList({ "", "Γραπτή", "Εικονική", "Μεικτή", "Χάρτης" }));

    // The mixed source has the same "foto" picture as the pictorial ones, yet must not be listed
    // with them.
    choose(window.cmbResType(), QStringLiteral("Εικονική"));
    EXPECT_EQ(listed(window), QStringList({ "άγαλμα foto", "Αμφορέας foto" }));
    choose(window.cmbResType(), QStringLiteral("Μεικτή"));
    EXPECT_EQ(listed(window), QStringList({ "Μεικτή πηγή foto" }));

    // It stands in the middle of the main window.
    const QSize area = platform::clientAreaSize(main().clientArea());
    const QRect outer = window.outerGeometry();
    // One pixel of tolerance allows for halving an odd difference: 201 spare pixels give 100 here,
    // where the window may have rounded to 101.
    EXPECT_NEAR(outer.left(), (area.width() - outer.width()) / 2, 1);
    EXPECT_NEAR(outer.top(), (area.height() - outer.height()) / 2, 1);
}

// Each case starts with both filters set, picks a type and checks which of the two is left. A
// cleared author also leaves its list with no current entry, index -1, rather than on the blank
// one.
TEST_F(SourceSearch, ATypeClearsTheAuthorOrTheMuseumAsItSays)
{
    source(2, QStringLiteral("Βιβλίο"), QStringLiteral("Παυσανίας"), QStringLiteral("Μουσείο Ακρόπολης"));
    frmSearchResources &window = openSearch();
    const struct
    {
        const char *type;
        bool authorKept;
        bool museumKept;
    } cases[] = {
        { "Εικονική", false, true },
        { "Γραπτή", true, false },
        { "Χάρτης", false, false },
        { "Μεικτή", true, true },
        { "", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Moves to a type other than the one under test, so that choosing that one is a real
        // change. Blank and "Μεικτή" both keep the two filters, which are then set again after the
        // previous case may have cleared them.
        choose(
            window.cmbResType(), QString::fromUtf8(c.type).isEmpty() ? QStringLiteral("Μεικτή") : QString());
        choose(window.cmbAuthor(), QStringLiteral("Παυσανίας"));
        choose(window.cmbMuseum(), QStringLiteral("Μουσείο Ακρόπολης"));
        // Created after the preparing choices, so it counts only the search for the type. The
        // count of 1 also shows that clearing a filter starts no search of its own.
        QSignalSpy searches(&window, &frmSearchResources::searchRun);
        choose(window.cmbResType(), QString::fromUtf8(c.type));
        EXPECT_EQ(searches.count(), 1);
        EXPECT_EQ(window.filters().author.isEmpty(), !c.authorKept);
        EXPECT_EQ(window.filters().museum.isEmpty(), !c.museumKept);
        EXPECT_EQ(window.cmbAuthor()->currentIndex() >= 0, c.authorKept);
        // Choosing the applied type again searches no more.
        choose(window.cmbResType(), QString::fromUtf8(c.type));
        EXPECT_EQ(searches.count(), 1);
    }
}

// Filters combine; an author with an apostrophe is found; each search asks the database, so a source
// changed in an editor meanwhile is found where it now stands.
TEST_F(SourceSearch, FiltersNarrowTheListOverTheDatabaseAsItIsNow)
{
    const int apostrophe = source(2, QStringLiteral("Λόγοι"), QStringLiteral("Ο Αθηναίος τ' Αριστείδης"));
    const int inCrete = source(1, QStringLiteral("Πίθος"), {}, {}, crete);
    const int inAthens = source(1, QStringLiteral("Κρατήρας"));
    const int keyword = rows->addKeyword(QStringLiteral("κεραμική"), { inCrete, inAthens });
    frmSearchResources &window = openSearch();
    choose(window.cmbAuthor(), QStringLiteral("Ο Αθηναίος τ' Αριστείδης"));
    EXPECT_EQ(listed(window), QStringList({ "Λόγοι keimeno" }));
    choose(window.cmbAuthor(), QString());
    EXPECT_EQ(listed(window).size(), 3);

    choose(window.cmbKeyWord(), QStringLiteral("κεραμική"));
    choose(window.cmbPlace(), QStringLiteral("Κρήτη"));
    EXPECT_EQ(listed(window), QStringList({ "Πίθος foto" }));
    // Moves the second source behind the window's back. Going to Athens and back to Crete makes
    // the place change and the search run again, with the keyword filter still in force.
    rows->exec(QStringLiteral("UPDATE Resources SET PlaceID = ? WHERE ResourceID = ?"), { crete, inAthens });
    choose(window.cmbPlace(), QStringLiteral("Αθήνα"));
    choose(window.cmbPlace(), QStringLiteral("Κρήτη"));
    EXPECT_EQ(listed(window), QStringList({ "Κρατήρας foto", "Πίθος foto" }));
    Q_UNUSED(apostrophe);
    Q_UNUSED(keyword);
}

// Eight rows are the last count without room for a scroll bar, and the ninth brings it. The margin
// grows from 90 to 315 twips, which at 96 pixels an inch is from 6 to 21 pixels.
TEST_F(SourceSearch, TheColumnLeavesRoomForTheScrollBarAboveEightRows)
{
    for (int i = 0; i < 8; ++i)
        source(5, QStringLiteral("Χάρτης %1").arg(i));
    frmSearchResources &window = openSearch();
    QTreeView *list = window.lvwResources();
    EXPECT_EQ(list->columnWidth(0), list->width() - Geometry::twipsToPixelsX(90));
    source(5, QStringLiteral("Χάρτης 9"));
    // The ninth source is not in the open list until a search runs; choosing the type runs one
    // that finds all nine maps.
    choose(window.cmbResType(), QStringLiteral("Χάρτης"));
    EXPECT_EQ(list->columnWidth(0), list->width() - Geometry::twipsToPixelsX(315));
}

// A double-click opens the source's editor on it: a mixed source in the picture editor, a written one
// in the text editor, a map in the map editor; a source deleted since the search opens nothing.
TEST_F(SourceSearch, DoubleClickOpensTheEditorOnTheSource)
{
    // Both written sources share an author and this one's title sorts first, so an editor that
    // merely opened on its first source would not pass for one that went to the row clicked.
    const int first = source(2, QStringLiteral("Α πρώτο"), QStringLiteral("κάποιος"));
    const int written = source(2, QStringLiteral("Β δεύτερο"), QStringLiteral("κάποιος"));
    const int mixed = source(6, QStringLiteral("Μεικτή"));
    const int map = source(5, QStringLiteral("Χάρτης"));
    const int gone = source(5, QStringLiteral("Χαμένος"));
    frmSearchResources &window = openSearch();

    doubleClick(window, written);
    auto &texts = dynamic_cast<frmSrcText &>(*main().childWindow(QStringLiteral("frmSrcText")));
    ASSERT_TRUE(texts.isVisible());
    EXPECT_EQ(texts.shownResourceId(), written);
    EXPECT_EQ(texts.Text2()->toPlainText(), QStringLiteral("Β δεύτερο"));

    doubleClick(window, mixed);
    auto &pictures = dynamic_cast<frmSrcImages &>(*main().childWindow(QStringLiteral("frmSrcImages")));
    EXPECT_TRUE(pictures.isVisible());
    EXPECT_EQ(pictures.shownResourceId(), mixed);

    doubleClick(window, map);
    auto &maps = dynamic_cast<frmSrcXartes &>(*main().childWindow(QStringLiteral("frmSrcXartes")));
    EXPECT_EQ(maps.shownResourceId(), map);

    // The row is deleted only in the database. The list still holds it from the last search, so it
    // can be double-clicked, and the map editor must stay on its earlier source.
    rows->exec(QStringLiteral("DELETE FROM Resources WHERE ResourceID = ?"), { gone });
    doubleClick(window, gone);
    EXPECT_EQ(maps.shownResourceId(), map);
    EXPECT_FALSE(window.results()->isGhosted(window.findRowByTag(QString::number(written)).row()));

    // Nothing selected opens nothing.
    window.lvwResources()->clearSelection();
    // Called directly, because a double-click would select a row by its own first press.
    window.OpenSelected();
    EXPECT_EQ(texts.shownResourceId(), written);

    // An editor in the middle of an edit stays on its source and says why.
    press(texts, QStringLiteral("modify"));
    // Drops the messages gathered so far, so that the last check sees only what the refused
    // double-click says.
    clearMessages();
    doubleClick(window, first);
    EXPECT_EQ(texts.shownResourceId(), written);
    EXPECT_TRUE(texts.InModifyMode);
    EXPECT_EQ(messageTexts(), QStringList { SourceEditorWindow::kFinishEditFirst });
}

} // namespace
