// The author's-books window: the books each author shelf lists (the author's text matched anywhere,
// quotes and LIKE wildcards taken literally), the inscriptions, the selected-but-not-loaded first
// item, the text loaded black and indented, a missing or damaged text, and the layout.

#include "platform/database/database.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/ui/form.h"
#include "tests/viewer/presentation/picture_viewers_support.h"
#include "viewer/presentation/frm_books.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/viewer_contract.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

using platform::Geometry;

namespace {

// One line of the list as the tests compare it: the visible title and the key behind it, which is
// the name of the text file. The defaulted comparison needs both to match.
struct Listed
{
    QString title;
    QString key;
    bool operator==(const Listed &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Listed. It makes a failed list comparison readable.
void PrintTo(const Listed &item, std::ostream *out)
{
    *out << '(' << item.title.toStdString() << ", " << item.key.toStdString() << ')';
}

// The base class supplies the content database, the text files and the recorded messages; these
// helpers add what concerns the books window. They go through the window's single instance, so a
// test and its helpers look at the same list and view.
class AuthorBooks : public pvtest::PresentationTest
{
protected:
    // Adds a written resource. An argument given as QVariant() is stored as Null, which differs
    // from an empty string; the caption is Null unless a test passes one.
    int addBook(const QVariant &author, const QVariant &book, const QVariant &textPath,
        const QVariant &caption = QVariant())
    {
        return addResource({ kWrittenResource, QVariant(), caption, QVariant(), textPath, author, book });
    }

    // Reads the list from top to bottom, so comparing the result also checks the order.
    std::vector<Listed> listed() const
    {
        std::vector<Listed> items;
        QTreeWidget *list = frmAuthorSources::instance().lvwSrc();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items.push_back(
                { list->topLevelItem(i)->text(0), frmAuthorSources::itemKey(list->topLevelItem(i)) });
        return items;
    }

    void clickItem(int index)
    {
        QTreeWidget *list = frmAuthorSources::instance().lvwSrc();
        QTreeWidgetItem *item = list->topLevelItem(index);
        ASSERT_NE(item, nullptr);
        const QRect at = list->visualItemRect(item);
        // The click goes to the viewport, because item rectangles are in its coordinates. The
        // window has to be shown first, or the item has no place to click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    }

    QTextEdit *view() const { return frmAuthorSources::instance().rtbTextResource(); }
};

TEST_F(AuthorBooks, EachShelfListsTheBooksOfItsAuthorInTheOrderRead)
{
    // Several entries come in pairs in which the second is a decoy that a wrong match would also
    // list: "1000 Ηρόδοτοι" if the percent sign were a wildcard, "ΣυγγραφέαςΧΑ" if the underscore
    // were one, and "ΑΒ" if the backslash were swallowed as an escape.
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Ελλάδος Περιήγησις Α"), QStringLiteral("p1.rtf"));
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Ιστορίαι Α"), QStringLiteral("t1.rtf"));
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Ελλάδος Περιήγησις Β"), QStringLiteral("p2.rtf"));
    addBook(QStringLiteral("Πλούταρχος ο Χαιρωνεύς"), QStringLiteral("Βίοι"), QStringLiteral("pl1.rtf"));
    addBook(QStringLiteral("Ο'Κόνορ"), QStringLiteral("Η αγορά"), QStringLiteral("o1.rtf"));
    addBook(QStringLiteral("Ο Κόνορ"), QStringLiteral("Άλλο βιβλίο"), QStringLiteral("o2.rtf"));
    addBook(QStringLiteral("100% Ηρόδοτος"), QStringLiteral("Ιστορίη"), QStringLiteral("h1.rtf"));
    addBook(QStringLiteral("1000 Ηρόδοτοι"), QStringLiteral("Όχι αυτό"), QStringLiteral("h2.rtf"));
    addBook(QStringLiteral("Συγγραφέας_Α"), QStringLiteral("Με κάτω παύλα"), QStringLiteral("u1.rtf"));
    addBook(QStringLiteral("ΣυγγραφέαςΧΑ"), QStringLiteral("Χωρίς παύλα"), QStringLiteral("u2.rtf"));
    addBook(QStringLiteral("Α\\Β"), QStringLiteral("Με ανάποδη κάθετο"), QStringLiteral("b1.rtf"));
    addBook(QStringLiteral("ΑΒ"), QStringLiteral("Χωρίς κάθετο"), QStringLiteral("b2.rtf"));
    // A Null author matches no shelf, so this book must not turn up in any of the cases.
    addBook(QVariant(), QStringLiteral("Ανώνυμο"), QStringLiteral("n1.rtf"));

    // The capitals case also needs the final sigma to match: "Παυσανίας" ends in ς where the shelf
    // name has Σ. The SQL case would list the whole table if the name were pasted into the
    // statement.
    const struct
    {
        const char *what;
        QString shelf;
        std::vector<Listed> expected;
    } cases[] = {
        { "an author's books, in the order read", QStringLiteral("Παυσανίας"),
            { { QStringLiteral("Ελλάδος Περιήγησις Α"), QStringLiteral("p1.rtf") },
                { QStringLiteral("Ελλάδος Περιήγησις Β"), QStringLiteral("p2.rtf") } } },
        { "another author", QStringLiteral("Θουκυδίδης"),
            { { QStringLiteral("Ιστορίαι Α"), QStringLiteral("t1.rtf") } } },
        { "a shelf name within a longer author field", QStringLiteral("Πλούταρχος"),
            { { QStringLiteral("Βίοι"), QStringLiteral("pl1.rtf") } } },
        { "letter case and accents aside", QStringLiteral("ΠΑΥΣΑΝΙΑΣ"),
            { { QStringLiteral("Ελλάδος Περιήγησις Α"), QStringLiteral("p1.rtf") },
                { QStringLiteral("Ελλάδος Περιήγησις Β"), QStringLiteral("p2.rtf") } } },
        { "an apostrophe", QStringLiteral("Ο'Κόνορ"),
            { { QStringLiteral("Η αγορά"), QStringLiteral("o1.rtf") } } },
        { "a percent sign is no wildcard", QStringLiteral("100%"),
            { { QStringLiteral("Ιστορίη"), QStringLiteral("h1.rtf") } } },
        { "an underscore is no wildcard", QStringLiteral("Συγγραφέας_"),
            { { QStringLiteral("Με κάτω παύλα"), QStringLiteral("u1.rtf") } } },
        { "a backslash stands for itself", QStringLiteral("Α\\Β"),
            { { QStringLiteral("Με ανάποδη κάθετο"), QStringLiteral("b1.rtf") } } },
        { "an author without books", QStringLiteral("Ξενοφών"), {} },
        { "SQL in the name is only text", QStringLiteral("' OR ''='"), {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The window is filled again without being closed, so an entry left over from the previous
        // case would show up in the comparison.
        frmAuthorSources::instance().FillBooksOFAuthor(c.shelf);
        EXPECT_EQ(listed(), c.expected);
        EXPECT_TRUE(view()->toPlainText().isEmpty());
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(AuthorBooks, TheInscriptionsShelfListsTheCaptionsThatNameTheCollection)
{
    addBook(QStringLiteral("Άγνωστος"), QStringLiteral("Επιγραφή"), QStringLiteral("ig1.rtf"),
        QStringLiteral("Inscriptiones Graecae I³ 1"));
    // A decoy: the collection stands in the author field and not in the caption, so the entry must
    // stay out of the list.
    addBook(QStringLiteral("Inscriptiones Graecae"), QStringLiteral("Βιβλίο με τέτοιον συγγραφέα"),
        QStringLiteral("x.rtf"), QStringLiteral("Άλλη λεζάντα"));
    // With neither author nor book, the entry is found by its caption, which names the collection
    // in the middle, and the caption also serves as its title.
    addBook(QVariant(), QVariant(), QStringLiteral("ig2.rtf"),
        QStringLiteral("Ψήφισμα, Inscriptiones Graecae II² 43"));

    frmAuthorSources::instance().ShowEpigrafi(QStringLiteral("Inscriptiones Graecae"));

    const std::vector<Listed> expected { { QStringLiteral("Inscriptiones Graecae I³ 1"),
                                             QStringLiteral("ig1.rtf") },
        { QStringLiteral("Ψήφισμα, Inscriptiones Graecae II² 43"), QStringLiteral("ig2.rtf") } };
    EXPECT_EQ(listed(), expected);
}

TEST_F(AuthorBooks, AFillLoadsTheWindowSelectsTheFirstItemAndLeavesTheViewEmpty)
{
    // The file of the first entry exists and is readable. The empty view at the end therefore
    // means that nothing was loaded, not that loading failed.
    writeRtf(QStringLiteral("p1.rtf"), pvtest::rtfDocument(QStringLiteral("Κείμενο\\par")));
    addBook(QStringLiteral("Παυσανίας"), QVariant(), QStringLiteral("p1.rtf"));
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Β"), QStringLiteral("p2.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    // Obtaining the instance does not load the window; the fill does.
    EXPECT_FALSE(window.isLoaded());

    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));

    EXPECT_TRUE(window.isLoaded());
    // Filling leaves the window hidden, so showing it is up to the caller.
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(window.lvwSrc()->topLevelItemCount(), 2);
    // A Null book is listed with an empty title.
    EXPECT_EQ(window.lvwSrc()->topLevelItem(0)->text(0), QString());
    // The first item is both current and selected, yet selecting it in code must not load its text
    // as a click would.
    EXPECT_EQ(window.lvwSrc()->currentItem(), window.lvwSrc()->topLevelItem(0));
    EXPECT_TRUE(window.lvwSrc()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(view()->toPlainText().isEmpty());
}

TEST_F(AuthorBooks, ClickingAnItemShowsItsTextBlackAndIndentedWhateverTheFileHolds)
{
    // The first paragraph brings an indent of 900 twips and two colours, and \pard sets the second
    // back to no indent. Both must come out alike, so the window has to override the file's
    // formatting in either direction.
    writeRtf(QStringLiteral("p1.rtf"),
        pvtest::rtfDocument(QStringLiteral("\\li900\\cf1 Κόκκινο\\cf2  μπλε\\par\\pard Δεύτερη\\par")));
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Α"), QStringLiteral("p1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));
    window.show();

    clickItem(0);

    QTextDocument *text = view()->document();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Κόκκινο μπλε\nΔεύτερη"));
    // Checked run by run, because a colour kept in one part of a paragraph would not show in the
    // paragraph as a whole.
    for (const platform::RichTextRun &run : platform::richTextRuns(*text))
        EXPECT_EQ(run.colour, QColor(Qt::black)) << run.start;
    // The indent is 200 twips, at 15 twips per pixel 13.33 pixels, so it is compared as a fraction
    // and not as whole pixels.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 200.0 / 15.0);
    // The cursor is back at the start with nothing selected, so no trace of the formatting pass
    // over the text is left.
    EXPECT_EQ(view()->textCursor().position(), 0);
    EXPECT_FALSE(view()->textCursor().hasSelection());
    EXPECT_TRUE(view()->isReadOnly());
    EXPECT_TRUE(messages().empty());

    // Clicking it again reads the file again.
    writeRtf(QStringLiteral("p1.rtf"), pvtest::rtfDocument(QStringLiteral("Νέο κείμενο\\par")));
    // The item is already current, so this click changes no selection; the text must be read again
    // all the same.
    clickItem(0);
    EXPECT_EQ(view()->toPlainText(), QStringLiteral("Νέο κείμενο"));
}

// The keys that move to an entry show its text as a click does, once; a key that moves nowhere
// reads nothing.
TEST_F(AuthorBooks, TheKeysChooseAnEntryAsAClickDoes)
{
    writeRtf(QStringLiteral("p1.rtf"), pvtest::rtfDocument(QStringLiteral("Πρώτο\\par")));
    writeRtf(QStringLiteral("p2.rtf"), pvtest::rtfDocument(QStringLiteral("Δεύτερο\\par")));
    addBook(QStringLiteral("Α"), QStringLiteral("πρώτο"), QStringLiteral("p1.rtf"));
    addBook(QStringLiteral("Α"), QStringLiteral("δεύτερο"), QStringLiteral("p2.rtf"));
    // Its file is not written, so reaching this last entry has to produce a message.
    addBook(QStringLiteral("Α"), QStringLiteral("χαμένο"), QStringLiteral("none.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Α"));
    window.show();
    window.activateWindow();
    // Key presses follow the focus, and a widget gets the focus only in an active window, so the
    // test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.lvwSrc()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window.lvwSrc());

    const struct
    {
        Qt::Key key;
        QString text;
        // The messages counted since the test began, not those of this key alone.
        size_t messages;
    } cases[] = {
        { Qt::Key_Down, QStringLiteral("Δεύτερο"), 0 },
        { Qt::Key_Down, QString(), 1 },
        { Qt::Key_Down, QString(), 1 },
        { Qt::Key_Home, QStringLiteral("Πρώτο"), 1 },
    };
    // The fill left the first entry current, so the first Down reaches the second. The next Down
    // reaches the missing file, and the count becomes 1. The third Down cannot move, and a second
    // message would show that the file was tried again. Home then shows the first text, and the
    // count stays at 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(view()->toPlainText(), c.text);
        EXPECT_EQ(messages().size(), c.messages);
    }
}

TEST_F(AuthorBooks, TheChosenTextIsPaintedIndentedAtOnce)
{
    // RTF gives font sizes in half-points, so \fs40 is 20 points: large letters that leave plenty
    // of dark pixels to count.
    writeRtf(QStringLiteral("p1.rtf"), pvtest::rtfDocument(QStringLiteral("\\fs40 ΜΕΓΑΛΟ ΚΕΙΜΕΝΟ\\par")));
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Α"), QStringLiteral("p1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));
    window.show();
    // Lets the empty view be laid out and painted first, so that the click has to update a view
    // already on the screen.
    QApplication::processEvents();

    clickItem(0);

    // What the view paints now, without a resize: dark text, starting inside the indent.
    const QImage painted = view()->viewport()->grab().toImage();
    int darkPixels = 0;
    int leftmost = painted.width();
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            // Grey values run from 0 for black to 255 for white; below 96 counts as text, which
            // leaves out the paler edges of smoothed letters.
            if (qGray(painted.pixel(x, y)) < 96) {
                ++darkPixels;
                leftmost = std::min(leftmost, x);
            }
        }
    }
    // Needed beside the next check: leftmost starts at the image's width, so on a blank view the
    // indent check alone would pass.
    EXPECT_GT(darkPixels, 100);
    EXPECT_GE(leftmost, Geometry::twipsToPixelsX(200));
}

TEST_F(AuthorBooks, ARefillEmptiesTheViewAndReplacesTheList)
{
    writeRtf(QStringLiteral("p1.rtf"), pvtest::rtfDocument(QStringLiteral("Κείμενο\\par")));
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Α"), QStringLiteral("p1.rtf"));
    // Its file is not written; the refill must not open it, so that does no harm.
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Β"), QStringLiteral("t1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));
    window.show();
    clickItem(0);
    // Makes sure there is a text to clear before the refill is tested.
    ASSERT_FALSE(view()->toPlainText().isEmpty());

    window.FillBooksOFAuthor(QStringLiteral("Θουκυδίδης"));

    EXPECT_TRUE(view()->toPlainText().isEmpty());
    EXPECT_EQ(listed(), (std::vector<Listed> { { QStringLiteral("Β"), QStringLiteral("t1.rtf") } }));
}

// The file of an entry that cannot be shown: the student is told why and the view stays empty, or
// shows what could be read of a damaged file.
TEST_F(AuthorBooks, AnEntryWhoseTextCannotBeReadIsReported)
{
    // The file breaks off inside a bold group and both closing braces are missing, yet "Begin" and
    // "bold" can still be read.
    writeRtf(QStringLiteral("cut.rtf"), QByteArrayLiteral("{\\rtf1\\ansi Begin\\par {\\b bold"));
    addBook(QStringLiteral("Α"), QStringLiteral("missing"), QStringLiteral("none.rtf"));
    addBook(QStringLiteral("Α"), QStringLiteral("no file name"), QVariant());
    // Ends in the name of a file that does exist, but an entry with folders in its name is refused
    // and not followed, so the view stays empty.
    addBook(QStringLiteral("Α"), QStringLiteral("a path"), QStringLiteral("../RTFs/cut.rtf"));
    addBook(QStringLiteral("Α"), QStringLiteral("damaged"), QStringLiteral("cut.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Α"));
    window.show();
    ASSERT_EQ(window.lvwSrc()->topLevelItemCount(), 4);

    const struct
    {
        // The entries of this table follow the order of the addBook calls, since the list keeps
        // the order read and the loop uses one index for both.
        const char *what;
        QString text;
    } cases[] = { { "missing", QString() }, { "no file name", QString() }, { "a path", QString() },
        { "damaged", QStringLiteral("Begin\nbold") } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        // Cleared in each round, so that the count below belongs to this click alone.
        clearMessages();
        clickItem(i);
        // The damaged file gives a message as well, although part of its text is shown.
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(view()->toPlainText(), cases[i].text);
    }
}

TEST_F(AuthorBooks, TwoEntriesWithOneFileBothShowIt)
{
    // Both entries carry the same key, so nothing that looks up an item by its file name could
    // tell them apart.
    writeRtf(QStringLiteral("same.rtf"), pvtest::rtfDocument(QStringLiteral("Κοινό\\par")));
    addBook(QStringLiteral("Α"), QStringLiteral("πρώτο"), QStringLiteral("same.rtf"));
    addBook(QStringLiteral("Α"), QStringLiteral("δεύτερο"), QStringLiteral("same.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Α"));
    window.show();
    ASSERT_EQ(window.lvwSrc()->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Emptied before the click, so that the text seen afterwards must come from this entry and
        // not from the one before.
        view()->clear();
        clickItem(i);
        EXPECT_EQ(view()->toPlainText(), QStringLiteral("Κοινό"));
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(AuthorBooks, AQueryThatFailsIsReportedWithAnEmptyList)
{
    addBook(QStringLiteral("Παυσανίας"), QStringLiteral("Α"), QStringLiteral("p1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));
    ASSERT_EQ(window.lvwSrc()->topLevelItemCount(), 1);
    // Taking the connection out leaves the program without a content database, so the next query
    // fails. It has to be put back at the end. The checks in between are EXPECT and not ASSERT,
    // because an ASSERT that failed would return before the database was restored.
    auto saved = std::move(modGlobal::ContentDatabase);

    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));

    // The entry listed by the first fill must be gone as well, so that the student does not see
    // books of an earlier query beside the error.
    EXPECT_EQ(window.lvwSrc()->topLevelItemCount(), 0);
    EXPECT_EQ(messages().size(), 1u);
    modGlobal::ContentDatabase = std::move(saved);
}

TEST_F(AuthorBooks, LoadsAt6010By5245TwipsAndLaysOutTheListOverTheText)
{
    frmAuthorSources &window = frmAuthorSources::instance();
    // Matches no author, so the window loads with an empty list and its plain layout can be
    // measured.
    window.FillBooksOFAuthor(QStringLiteral("κανείς"));
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ορμελίνα"));
    // The measure is that of the outer window with its frame. It is compared in pixels, because
    // neither number is a multiple of 15: 5245 / 15 is 349.67.
    EXPECT_EQ(window.outerGeometry().size(), Geometry::twipsToPixels(QSize(6010, 5245)));
    QTreeWidget *list = window.lvwSrc();
    EXPECT_EQ(list->pos(), QPoint(0, 0));
    // 1530 twips are exactly 102 pixels, so this one can be compared in twips.
    EXPECT_EQ(Geometry::pixelsToTwipsY(list->height()), 1530);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Πηγές"));
    // The list takes its width from the outer window less 120 twips, while the text view below
    // uses the inner width. The column is narrower than the list by another 350 twips.
    EXPECT_EQ(list->width(), window.outerGeometry().width() - Geometry::twipsToPixelsX(120));
    EXPECT_EQ(list->columnWidth(0), list->width() - Geometry::twipsToPixelsX(350));
    EXPECT_EQ(view()->geometry(), QRect(0, list->height(), window.width(), window.height() - list->height()));
}

// The view wraps its text 450 twips inside its right edge; a view of 450 twips or less wraps at
// its edge.
TEST_F(AuthorBooks, TheTextWrapsInsideTheViewUnlessTheViewIsTooNarrow)
{
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("κανείς"));
    window.show();

    const struct
    {
        // The widths are multiples of 15, so converting them to pixels and back loses nothing.
        int widthTwips;
        QTextEdit::LineWrapMode mode;
        // The width less 450: 6000 gives 5550, and 465 still leaves 15, a single pixel. At 450
        // nothing would be left, so the view's own edge takes over and the 0 is not looked at.
        int wrapTwips;
    } cases[] = { { 6000, QTextEdit::FixedPixelWidth, 5550 }, { 465, QTextEdit::FixedPixelWidth, 15 },
        { 450, QTextEdit::WidgetWidth, 0 }, { 300, QTextEdit::WidgetWidth, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widthTwips);
        // The view is as wide as the window's inside, so resizing the window sets the width of the
        // case.
        window.resize(Geometry::twipsToPixelsX(c.widthTwips), window.height());
        EXPECT_EQ(Geometry::pixelsToTwipsX(view()->width()), c.widthTwips);
        EXPECT_EQ(view()->lineWrapMode(), c.mode);
        if (c.mode == QTextEdit::FixedPixelWidth) {
            EXPECT_EQ(Geometry::pixelsToTwipsX(view()->lineWrapColumnOrWidth()), c.wrapTwips);
        }
    }
}

TEST_F(AuthorBooks, AShelfClickRestoresAMinimisedWindowWithTheNewList)
{
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Β"), QStringLiteral("t1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    // No book of this author was added, so the list is empty before the window is minimised and
    // the entry seen later must come from the second fill.
    window.FillBooksOFAuthor(QStringLiteral("Παυσανίας"));
    window.show();
    window.showMinimized();
    QApplication::processEvents();

    // What the library does on a shelf click.
    window.FillBooksOFAuthor(QStringLiteral("Θουκυδίδης"));
    window.show();
    // Showing a minimised window does not restore it; resetting the window state does.
    window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();

    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listed(), (std::vector<Listed> { { QStringLiteral("Β"), QStringLiteral("t1.rtf") } }));
}

TEST_F(AuthorBooks, ClosedAndFilledAgainItLoadsAgain)
{
    addBook(QStringLiteral("Θουκυδίδης"), QStringLiteral("Β"), QStringLiteral("t1.rtf"));
    frmAuthorSources &window = frmAuthorSources::instance();
    window.FillBooksOFAuthor(QStringLiteral("Θουκυδίδης"));
    window.show();
    // Closing unloads the window, but the instance stays valid, so the same reference is used
    // again below.
    window.close();
    EXPECT_FALSE(window.isLoaded());

    // Loads it through the other way in, so both fills have to be able to start from an unloaded
    // window.
    window.ShowEpigrafi(QStringLiteral("Inscriptiones Graecae"));
    EXPECT_TRUE(window.isLoaded());
    // The only book has no caption and so does not match; an entry here would be left over from
    // before the window was closed.
    EXPECT_EQ(window.lvwSrc()->topLevelItemCount(), 0);
}

// A plain text function, tested without the fixture, as it needs neither a window nor a database.
TEST(ContainsPattern, EscapesTheWildcardsAndTheEscapeCharacter)
{
    EXPECT_EQ(containsPattern(QStringLiteral("Παυσανίας")), QStringLiteral("%Παυσανίας%"));
    // Without the C++ escapes, 50%_a\b'c becomes %50\%\_a\\b'c%. The percent sign, the underscore
    // and the backslash each get a backslash in front, the apostrophe stays as it is, and the
    // outer percent signs remain real wildcards.
    EXPECT_EQ(containsPattern(QStringLiteral("50%_a\\b'c")), QStringLiteral("%50\\%\\_a\\\\b'c%"));
    // An empty text leaves just the two wildcards, a pattern that matches any text but not Null.
    EXPECT_EQ(containsPattern(QString()), QStringLiteral("%%"));
}

} // namespace
