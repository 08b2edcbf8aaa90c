// The museum's library: each shelf fills the author's-books window with that author's books (the
// inscriptions shelf with the inscriptions), the window restored when minimised and refilled by the
// next shelf, the library staying underneath; and the shelves matched against the demo content.

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "resources/tour/museum_layout.h"
#include "tests/support/test_env.h"
#include "tests/viewer/tour/tour_test_support.h"
#include "viewer/presentation/frm_books.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mod_global.h"
#include "viewer/tour/frm_bibliothiki.h"
#include "viewer/tour/picture_box.h"

#include <QFileInfo>
#include <QTextEdit>
#include <QTreeWidget>

using platform::Form;
using namespace tourtest;

namespace {

// Entry i must name the author on shelf i, because the tests compare it with Tag(i) and use it as
// the Author value of the books they insert. Reordering the library's regions therefore means
// reordering this list. Too many names do not compile, but too few do, and leave null pointers at
// the end. Entry 21 names a collection rather than an author, so the tests treat
// museumlayout::kInscriptionsShelf separately.
const char *const kShelfAuthors[museumlayout::kShelfCount] = { "Όμηρος", "Ησίοδος", "Πίνδαρος", "Ηρόδοτος",
    "Θουκυδίδης", "Στράβων", "Παυσανίας", "Αριστοτέλης", "Πλούταρχος", "Ξενοφών", "Διόδωρος Σικελιώτης",
    "Νικόλαος Δαμασκηνός", "Πλίνιος ο Πρεσβύτερος", "Πλάτων", "Ε. Ανδρέου - Κ. Νικολάου", "Σόλων", "Θέογνις",
    "Ισοκράτης", "Αρχίλοχος", "Βιτρούβιος", "Σοφοκλής", "Inscriptiones Graecae", "Απολλόδωρος" };

// Gives each test a new content database on disk, installed in the global
// modGlobal::ContentDatabase. Tests add rows with addBook(), click a shelf and read the result
// back with listed(), so a check covers the whole way from the table to the window.
class Library : public TourTest
{
protected:
    // A fatal failure in here, including one inside exec(), makes GoogleTest skip the test body,
    // so no test runs against a half-built database.
    void SetUp() override
    {
        TourTest::SetUp();
        const QString path = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
        // The file and its tables have to exist before the database is opened for the inserts
        // below.
        ASSERT_TRUE(CreateContentDatabase(path));
        platform::DbError error;
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Exclusive, &error);
        ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
        // Both lookup rows get the ID 1 because addBook() writes PlaceID 1 and ChronologicalID 1
        // into every resource.
        exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
        exec(QStringLiteral(
            "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        // The values fill the question marks in order. A failed assertion returns from exec()
        // only, so a caller carries on with its next statement although the test is already marked
        // as failed.
        const auto error = modGlobal::ContentDatabase->execute(sql, values);
        ASSERT_FALSE(error) << qPrintable(error->description);
    }

    // A written resource.
    void addBook(const QVariant &author, const QVariant &book, const QString &textPath,
        const QVariant &caption = QVariant())
    {
        // The bound values follow the column list (caption, path, author, book), not the order of
        // this method's parameters. Swapping two of them would still run and put the text in the
        // wrong column.
        exec(QStringLiteral(
                 "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Caption, TextPath, Author, "
                 "Book) VALUES (2, 1, 1, ?, ?, ?, ?)"),
            { caption, textPath, author, book });
    }

    // Turns each top-level row into "text | key", for example "Ιστορίαι | T.rtf", in the order
    // shown. One comparison then checks the visible title, the key stored with it and the sorting.
    static QStringList listed()
    {
        QStringList items;
        QTreeWidget *list = frmAuthorSources::instance().lvwSrc();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items << list->topLevelItem(i)->text(0) + QStringLiteral(" | ")
                    + frmAuthorSources::itemKey(list->topLevelItem(i));
        return items;
    }
};

TEST_F(Library, TheShelvesHoldTheirAuthorsAndLieWhereTheLayoutPutsThem)
{
    frmBibliothiki &library = Form::shared<frmBibliothiki>();
    library.show();
    // Fatal on purpose: the loop below indexes the regions up to kShelfCount.
    ASSERT_EQ(library.regionCount(), museumlayout::kShelfCount);
    for (int i = 0; i < museumlayout::kShelfCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(library.Tag(i), QString::fromUtf8(kShelfAuthors[i]));
        EXPECT_EQ(library.Image1(i)->parentWidget(), library.Picture1());
    }
    // A sample of shelves rather than all of them. At 15 twips per pixel, shelf 0 at (360, 1080)
    // with 1275 x 1125 twips becomes (24, 72) with 85 x 75 pixels.
    const struct
    {
        int index;
        QRect twips;
    } places[] = { { 0, { 360, 1080, 1275, 1125 } }, { 7, { 10380, 1080, 1365, 1215 } },
        { 14, { 360, 4920, 1395, 1095 } }, { 15, { 1920, 4950, 1395, 1095 } },
        { 21, { 9000, 2520, 2715, 2175 } }, { 22, { 360, 4080, 2715, 585 } } };
    for (const auto &place : places)
        EXPECT_EQ(library.Image1(place.index)->geometry(), platform::Geometry::twipsToPixels(place.twips))
            << place.index;
}

// Every shelf lists the books of its own author and no other; the inscriptions shelf lists the
// resources whose caption names the collection, not the books of an "author" of that name.
TEST_F(Library, EachShelfFillsTheBooksWindowWithItsAuthorsBooks)
{
    // The shelf number goes into both titles and both paths, so a book that turns up on a wrong
    // shelf shows where it came from.
    for (int i = 0; i < museumlayout::kShelfCount; ++i) {
        if (i == museumlayout::kInscriptionsShelf)
            continue;
        const QString author = QString::fromUtf8(kShelfAuthors[i]);
        addBook(author, QStringLiteral("Βιβλίο %1 α").arg(i), QStringLiteral("R%1a.rtf").arg(i));
        addBook(author, QStringLiteral("Βιβλίο %1 β").arg(i), QStringLiteral("R%1b.rtf").arg(i));
    }
    // Two inscriptions, listed by caption, and a book whose author field names the collection.
    addBook(QStringLiteral("Άγνωστος"), QStringLiteral("Το επίγραμμα"), QStringLiteral("IG1.rtf"),
        QStringLiteral("Inscriptiones Graecae I³ 1240"));
    // This row has no author at all, so it can only be found through its caption.
    addBook(QVariant(), QStringLiteral("Ο κατάλογος"), QStringLiteral("IG2.rtf"),
        QStringLiteral("Inscriptiones Graecae I³ 1031"));
    // No caption is given here, so the inscriptions shelf must leave this row out although its
    // author field matches the shelf's name.
    addBook(QStringLiteral("Inscriptiones Graecae"), QStringLiteral("Όχι επιγραφή"), QStringLiteral("X.rtf"));

    frmBibliothiki &library = Form::shared<frmBibliothiki>();
    library.show();
    // The books window is not closed between shelves, so each pass also proves that the previous
    // author's list was replaced and not added to.
    for (int i = 0; i < museumlayout::kShelfCount; ++i) {
        SCOPED_TRACE(testing::Message() << "shelf " << i << " " << kShelfAuthors[i]);
        click(library.Image1(i));
        QStringList expected;
        if (i == museumlayout::kInscriptionsShelf) {
            // 1240 was inserted before 1031 and is expected first; sorting by caption would turn
            // the two round and fail here.
            expected = { QStringLiteral("Inscriptiones Graecae I³ 1240 | IG1.rtf"),
                QStringLiteral("Inscriptiones Graecae I³ 1031 | IG2.rtf") };
        } else {
            expected = { QStringLiteral("Βιβλίο %1 α | R%1a.rtf").arg(i),
                QStringLiteral("Βιβλίο %1 β | R%1b.rtf").arg(i) };
        }
        EXPECT_EQ(listed(), expected);
        frmAuthorSources &books = frmAuthorSources::instance();
        EXPECT_TRUE(books.isVisible());
        // The first row is current after filling, yet its text must not have been loaded: the text
        // box stays empty.
        EXPECT_TRUE(books.rtbTextResource()->toPlainText().isEmpty());
        EXPECT_EQ(books.lvwSrc()->currentItem(), books.lvwSrc()->topLevelItem(0));
        // The library stays on screen behind it.
        EXPECT_TRUE(library.isVisible());
        EXPECT_FALSE(books.isModal());
    }
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(Library, AMinimisedBooksWindowComesBackWithTheNewList)
{
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Ιστορίαι"), QStringLiteral("T.rtf"));
    addBook(QStringLiteral("Σόλων"), QStringLiteral("Ελεγεία"), QStringLiteral("S.rtf"));
    frmBibliothiki &library = Form::shared<frmBibliothiki>();
    library.show();
    click(library.Image1(4));
    frmAuthorSources &books = frmAuthorSources::instance();
    ASSERT_EQ(listed(), QStringList { QStringLiteral("Ιστορίαι | T.rtf") });

    books.showMinimized();
    // Without this check the test could pass on a window that was never minimised.
    ASSERT_TRUE(books.windowState() & Qt::WindowMinimized);
    // Shelf 15 is Σόλων, a different author from shelf 4, so the new list can be told from the old
    // one.
    click(library.Image1(15));
    EXPECT_FALSE(books.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(books.isVisible());
    EXPECT_EQ(listed(), QStringList { QStringLiteral("Ελεγεία | S.rtf") });
}

TEST_F(Library, AnAuthorWithoutBooksGivesAnEmptyList)
{
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Ιστορίαι"), QStringLiteral("T.rtf"));
    frmBibliothiki &library = Form::shared<frmBibliothiki>();
    library.show();
    click(library.Image1(4));
    // Text is planted by hand so that the empty text box further down proves the click cleared it.
    frmAuthorSources::instance().rtbTextResource()->setPlainText(QStringLiteral("κείμενο"));
    click(library.Image1(19)); // Βιτρούβιος: none in this database
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(frmAuthorSources::instance().rtbTextResource()->toPlainText().isEmpty());
    EXPECT_TRUE(messageTexts().empty());
}

// The display names on the shelves must be found in the author fields of the content that ships:
// every shelf of the demo content lists something.
TEST_F(Library, EveryShelfListsBooksOfTheDemoContent)
{
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else. When
    // the file is absent the test is reported as skipped, not as passed.
    const QString demo = QStringLiteral(ORMELINA_DEMO_AUTHORING_DIR) + QStringLiteral("/ormelina.sqlite");
    if (!QFileInfo::exists(demo))
        GTEST_SKIP() << "the demo content has not been built";
    platform::DbError error;
    // Takes the place of the database SetUp() installed, for this test only. Read-only mode keeps
    // the test from changing the demo content.
    modGlobal::ContentDatabase = platform::Database::open(demo, platform::OpenMode::ReadOnly, &error);
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);

    frmBibliothiki &library = Form::shared<frmBibliothiki>();
    library.show();
    for (int i = 0; i < museumlayout::kShelfCount; ++i) {
        SCOPED_TRACE(testing::Message() << "shelf " << i << " " << kShelfAuthors[i]);
        click(library.Image1(i));
        // Not fatal, so a single run names every shelf that finds nothing.
        EXPECT_FALSE(listed().isEmpty());
    }
    EXPECT_TRUE(messageTexts().empty());
}

} // namespace
