// The picture viewer: the row it reads when its id is set and the messages of a failed read, its
// layout under the picture, the legend, a missing or damaged picture, and the viewer contract.

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"
#include "tests/support/test_env.h"
#include "tests/viewer/presentation/picture_viewers_support.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mod_global.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using platform::Geometry;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Adds one helper to the shared fixture. Setting the id already reads the row, so a test can look
// at the read's outcome before the window, and with it the picture file, comes into play.
class PictureViewer : public pvtest::PresentationTest
{
protected:
    // A viewer in the workspace area with its id set, not shown.
    std::unique_ptr<frmResPhoto> viewerOf(int id)
    {
        auto viewer = std::make_unique<frmResPhoto>();
        viewer->setMdiArea(&area());
        // The row is read inside this call, so a message about a failed read is recorded before
        // the helper returns. A test that wants to count only the messages of the later show must
        // clear them in between.
        viewer->setResourceID(id);
        return viewer;
    }
};

TEST_F(PictureViewer, ReadsItsRowWhenTheIdIsSet)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(40, 30));
    const int id = addResource(
        { 1, QStringLiteral("p.png"), QStringLiteral("Αγγείο"), QStringLiteral("Κορινθιακός αρύβαλλος") });

    auto viewer = viewerOf(id);

    // Reading the row does not load the window: the texts and the path are there while the viewer
    // is still unloaded.
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_TRUE(viewer->OK);
    EXPECT_EQ(viewer->ResourceID(), id);
    EXPECT_EQ(viewer->PhotoPath(), file);
    EXPECT_EQ(viewer->PhotoCaption(), QStringLiteral("Αγγείο"));
    EXPECT_EQ(viewer->PhotoLezanda(), QStringLiteral("Κορινθιακός αρύβαλλος"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PictureViewer, NullCaptionAndLegendReadAsEmptyText)
{
    // No picture file is written here, yet OK is true and no message appears. The read takes the
    // file's name from the row and leaves a missing file to be reported when the window is shown.
    const int id = addResource({ 1, QStringLiteral("p.png"), QVariant(), QVariant() });
    auto viewer = viewerOf(id);
    EXPECT_TRUE(viewer->OK);
    EXPECT_TRUE(viewer->PhotoCaption().isEmpty());
    EXPECT_TRUE(viewer->PhotoLezanda().isEmpty());
    EXPECT_TRUE(messages().empty());
}

// The failures of the read: which message (if any) is shown, once, when the id is set.
TEST_F(PictureViewer, AFailedReadIsReportedWhenTheIdIsSetAndLeavesTheViewerEmpty)
{
    // This row exists, so the search for the id succeeds, but its picture name is Null. The read
    // then ends with OK false and, unlike the other failures, without a message.
    const int noPicture
        = addResource({ 1, QVariant(), QStringLiteral("Χωρίς εικόνα"), QStringLiteral("λεζάντα") });
    // The callback creates no table and returns no error, so the result is a database file that
    // opens normally but has no Resources table. createFile gives back an error on failure, hence
    // the ASSERT_FALSE.
    const QString noTables = testenv::freshDir(QStringLiteral("empty")) + QStringLiteral("/empty.sqlite");
    ASSERT_FALSE(platform::Database::createFile(noTables, [](platform::Database &) { return std::nullopt; }));

    const struct
    {
        const char *what;
        int id;
        int database; // 0 the content database, 1 none, 2 one without the table
        QString message; // empty: no message
    } cases[] = {
        { "no row has the id", 9999, 0, QStringLiteral("Δεν μπορώ να βρώ την συγκεκριμένη Πηγή") },
        { "a row without a picture file name", noPicture, 0, QString() },
        { "no database", 1, 1, QStringLiteral("Δεν μπορώ να ανοίξω τον πίνακα των Πηγών") },
        { "a database without the table", 1, 2, QStringLiteral("Δεν μπορώ να ανοίξω τον πίνακα των Πηγών") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<platform::Database> saved;
        // Moving the pointer out leaves ContentDatabase null, which is all that case 1 needs; case
        // 2 then puts the database without tables in its place. The fixture's connection stays
        // open in saved until the end of the round.
        if (c.database != 0)
            saved = std::move(modGlobal::ContentDatabase);
        if (c.database == 2)
            modGlobal::ContentDatabase = platform::Database::open(noTables, platform::OpenMode::ReadOnly);
        clearMessages();

        auto viewer = viewerOf(c.id);
        EXPECT_FALSE(viewer->OK);
        EXPECT_TRUE(viewer->PhotoPath().isEmpty());
        EXPECT_TRUE(viewer->PhotoCaption().isEmpty());
        EXPECT_TRUE(viewer->PhotoLezanda().isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().empty());
        } else {
            // An assertion that stops the test, because the lines below index the first message.
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.message);
            EXPECT_EQ(messages()[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(messages()[0].icon, MessageIcon::None);
            EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));
        }

        // Shown afterwards: no picture, an empty legend, and nothing more to say.
        clearMessages();
        // The database is still absent or without its table at this point, so a second attempt to
        // read during show would bring a second message. None is expected.
        viewer->show();
        EXPECT_TRUE(viewer->isLoaded());
        EXPECT_FALSE(viewer->Image1()->hasPicture());
        EXPECT_TRUE(viewer->rtfLezanda()->toPlainText().isEmpty());
        EXPECT_TRUE(messages().empty());
        viewer->unload();

        // Put back only after show and unload, so that both run under the same failure as the
        // read. The assignment also destroys the connection that case 2 opened, and the next round
        // starts from the content database again.
        if (c.database != 0)
            modGlobal::ContentDatabase = std::move(saved);
    }
}

TEST_F(PictureViewer, AFailedReadKeepsWhatTheLastGoodReadFound)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(40, 30));
    const int id
        = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("Αγγείο"), QStringLiteral("λεζάντα") });
    auto viewer = viewerOf(id);
    clearMessages();

    // The second read fails on a viewer that already holds a good row. Only OK changes; the path,
    // caption and legend of the first row stay, whereas a new viewer has them empty after the same
    // failure. Code that uses these texts must therefore look at OK to know whether they belong to
    // the last id set.
    viewer->setResourceID(9999);

    EXPECT_FALSE(viewer->OK);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(viewer->PhotoPath(), file);
    EXPECT_EQ(viewer->PhotoCaption(), QStringLiteral("Αγγείο"));
    EXPECT_EQ(viewer->PhotoLezanda(), QStringLiteral("λεζάντα"));
}

TEST_F(PictureViewer, APictureNameThatIsNoBareFileNameCountsAsAMissingPicture)
{
    writePicture(QStringLiteral("p.png"), QSize(40, 30));
    // Resolved from the Pictures folder, this name leads to the file just written. The picture
    // counts as missing because of the form of its name, not because there is no such file.
    const int id = addResource({ 1, QStringLiteral("../Pictures/p.png"), QStringLiteral("Αγγείο") });
    auto viewer = viewerOf(id);
    EXPECT_TRUE(viewer->PhotoPath().isEmpty());

    viewer->show();
    EXPECT_FALSE(viewer->Image1()->hasPicture());
    // Nothing was cleared since the test began, so the count of one also shows that setting the id
    // was silent. The message quotes the name as the row has it, since PhotoPath is empty.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Δεν μπορώ να ανοίξω την εικόνα «../Pictures/p.png»."));
}

TEST_F(PictureViewer, LaysOutTheLegendUnderThePictureAndTheWindowAroundBoth)
{
    writePicture(QStringLiteral("p.png"), QSize(300, 200));
    const int id
        = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("Αγγείο"), QStringLiteral("λεζάντα") });
    auto viewer = viewerOf(id);
    viewer->show();
    // Lets the pending layout and resize events run before anything is measured.
    QApplication::processEvents();

    QWidget *frame = viewer->subWindow();
    ASSERT_NE(frame, nullptr);
    QTextEdit *legend = viewer->rtfLezanda();
    EXPECT_EQ(viewer->Image1()->geometry(), QRect(0, 0, 300, 200));
    // The outer width is exactly the picture's: 4500 twips.
    EXPECT_EQ(Geometry::pixelsToTwipsX(frame->width()), 4500);
    EXPECT_EQ(legend->x(), 0);
    EXPECT_EQ(legend->y(), 200);
    // The legend fills the viewer's own width, which is measured inside the MDI frame; the 4500
    // twips above are the outer width, 300 pixels at 15 twips each.
    EXPECT_EQ(legend->width(), viewer->width());
    // 930 twips are 62 pixels at 15 twips per pixel. With the picture's 200 pixels above it, the
    // viewer comes to a height of 262.
    EXPECT_EQ(Geometry::pixelsToTwipsY(legend->height()), 930);
    EXPECT_EQ(viewer->height(), legend->y() + legend->height());
}

TEST_F(PictureViewer, ALongLegendKeepsTheBoxAndTheWindowAtTheirHeight)
{
    writePicture(QStringLiteral("p.png"), QSize(120, 80));
    QString longText;
    // Two hundred lines cannot fit into a box 62 pixels high, so a box that grew with its text
    // would show up in the sizes compared below.
    for (int i = 0; i < 200; ++i)
        longText += QStringLiteral("Γραμμή %1 της λεζάντας.\n").arg(i);
    const int shortId
        = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("α"), QStringLiteral("λίγα") });
    const int longId = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("β"), longText });

    auto shortViewer = viewerOf(shortId);
    auto longViewer = viewerOf(longId);
    shortViewer->show();
    longViewer->show();
    QApplication::processEvents();

    EXPECT_EQ(Geometry::pixelsToTwipsY(longViewer->rtfLezanda()->height()), 930);
    // Both viewers have the same picture, so the text is the only thing that could make their
    // windows differ.
    EXPECT_EQ(longViewer->subWindow()->size(), shortViewer->subWindow()->size());
    EXPECT_EQ(longViewer->rtfLezanda()->toPlainText(), longText);
}

TEST_F(PictureViewer, TheLegendIsLeftAlignedAndIndentedBy100Twips)
{
    writePicture(QStringLiteral("p.png"), QSize(120, 80));
    // Two line breaks make three paragraphs. Each must carry the indent itself, because the margin
    // is a property of the text block and not of the whole box.
    const int id = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("α"),
        QStringLiteral("Πρώτη παράγραφος\nΔεύτερη\nΤρίτη") });
    auto viewer = viewerOf(id);
    viewer->show();

    QTextEdit *legend = viewer->rtfLezanda();
    int blocks = 0;
    for (QTextBlock block = legend->document()->begin(); block.isValid(); block = block.next(), ++blocks) {
        // 100 twips are about 6.67 pixels. The margin is kept as a fraction; rounded to 7 it would
        // fail here.
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 100.0 / 15.0) << blocks;
        EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignLeft) << blocks;
    }
    // Without this count the loop above would pass on a document with fewer paragraphs than the
    // text has.
    EXPECT_EQ(blocks, 3);
    // Filling and formatting the text must leave the cursor at the start with nothing selected, so
    // that the legend opens at its first line and unmarked.
    EXPECT_EQ(legend->textCursor().position(), 0);
    EXPECT_FALSE(legend->textCursor().hasSelection());
}

// A missing or unreadable picture file at load: the student is told, and the window still opens
// with an empty picture area and the legend.
TEST_F(PictureViewer, AMissingOrDamagedPictureIsReportedAndTheWindowOpensWithoutIt)
{
    // Three ways to fail: this file begins as a PNG does but holds no image data, the next has no
    // bytes at all, and missing.png is never written. All three must end in the same message and
    // layout.
    writePictureBytes(QStringLiteral("damaged.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\nnot really"));
    writePictureBytes(QStringLiteral("empty.jpg"), QByteArray());
    for (const QString &name :
        { QStringLiteral("missing.png"), QStringLiteral("damaged.png"), QStringLiteral("empty.jpg") }) {
        SCOPED_TRACE(qPrintable(name));
        const int id = addResource({ 1, name, QStringLiteral("Αγγείο"), QStringLiteral("η λεζάντα") });
        auto viewer = viewerOf(id);
        // The row was found and names a picture, which is enough for OK. The state of the file
        // does not count until show.
        EXPECT_TRUE(viewer->OK);
        clearMessages();

        viewer->show();

        EXPECT_TRUE(viewer->isLoaded());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Δεν μπορώ να ανοίξω την εικόνα «%1».").arg(name));
        EXPECT_FALSE(viewer->Image1()->hasPicture());
        // Without a picture the area has a size of its own: 5715 by 1770 twips, which is 381 by
        // 118 pixels. The legend then starts at y 118.
        EXPECT_EQ(viewer->Image1()->size(), Geometry::twipsToPixels(QSize(5715, 1770)));
        EXPECT_EQ(viewer->rtfLezanda()->toPlainText(), QStringLiteral("η λεζάντα"));
        EXPECT_EQ(viewer->rtfLezanda()->y(), viewer->Image1()->height());
    }
}

TEST_F(PictureViewer, ShownAgainItLaysOutWhatWasReadWhenTheIdWasSet)
{
    writePicture(QStringLiteral("p.png"), QSize(120, 80));
    const int id = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("α"), QStringLiteral("πρώτη") });
    auto viewer = viewerOf(id);
    viewer->show();
    viewer->unload();
    // The row changes between the two shows while the id is not set again. The old legend must
    // come back, which proves that show uses what the viewer holds and does not query the table.
    exec(QStringLiteral("UPDATE Resources SET Lezanda = 'δεύτερη' WHERE ResourceID = ?"), { id });

    viewer->show();

    EXPECT_TRUE(viewer->isLoaded());
    EXPECT_EQ(viewer->rtfLezanda()->toPlainText(), QStringLiteral("πρώτη"));
    EXPECT_TRUE(viewer->Image1()->hasPicture());
}

TEST_F(PictureViewer, TheLegendCannotBeChangedSoADragOutOfItOnlyCopies)
{
    writePicture(QStringLiteral("p.png"), QSize(120, 80));
    const int id
        = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("α"), QStringLiteral("λεζάντα") });
    auto viewer = viewerOf(id);
    viewer->show();
    QTextEdit *legend = viewer->rtfLezanda();

    // With the whole text selected, typing, Delete and Ctrl+X would each replace or remove it if
    // the box accepted changes.
    legend->selectAll();
    QTest::keyClicks(legend, QStringLiteral("xyz"));
    QTest::keyClick(legend, Qt::Key_Delete);
    QTest::keyClick(legend, Qt::Key_X, Qt::ControlModifier);

    EXPECT_EQ(legend->toPlainText(), QStringLiteral("λεζάντα"));
    // The rich-edit box offers a move only for text it may change.
    EXPECT_FALSE(legend->textInteractionFlags() & Qt::TextEditable);
    // Selecting by mouse has to stay possible, or there would be nothing to drag or copy out of
    // the legend.
    EXPECT_TRUE(legend->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(PictureViewer, TheResourceButtonMakesAPictureViewerThatHasReadItsRow)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(50, 40));
    const int id
        = addResource({ 1, QStringLiteral("p.png"), QStringLiteral("Αγγείο"), QStringLiteral("λεζάντα") });
    // Tells the button which class to make for a picture resource. Declared before the button, it
    // is also destroyed after it.
    ScopedViewerCreator creator(kPictorialResource, [] { return std::make_unique<frmResPhoto>(); });

    frmSmallButton button;
    ASSERT_TRUE(button.setResourceID(*modGlobal::ContentDatabase, id));

    // The cast gives null for any other class, so the check below proves the type of the viewer as
    // well as its existence.
    auto *viewer = qobject_cast<frmResPhoto *>(button.MyPhotoForm());
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_EQ(viewer->PhotoPath(), file);
    EXPECT_TRUE(viewer->OK);
}

} // namespace
