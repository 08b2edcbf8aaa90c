// The presentation viewer's resource buttons: their bitmap sets and numeral, the file check, the
// viewers they open centred and captioned by themselves, maps, and viewers that do not open.

#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace prtest {
namespace {

using presentation::MDIForm1;

// Unlike the picture window's fixture, this one stores the activity without opening it. The
// buttons are made from the linked rows when the window opens, so each test adds its resources
// first and calls open() or openActivity afterwards.
class ResourceIconTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
    }

    // The activity's buttons, in order, once the window is open.
    QList<frmSmallButton *> open() { return openActivity(1, 1).ResourceButtons(); }

    // Stores a picture file and a linked row with caption, book and legend all filled in. The
    // order number stays null, and the tests expect the buttons in the order in which the rows
    // were added.
    int picture(int type, const QString &file, const QVariant &caption = QStringLiteral("Αμφορέας"))
    {
        writePicture(QStringLiteral("Pictures"), file, QSize(120, 80));
        const int id
            = addResource({ type, caption, QStringLiteral("Βιβλίο"), file, {}, QStringLiteral("Λεζάντα") });
        link(1, id);
        return id;
    }
    // The row has both a caption and a book, and they differ, so a test can tell which of the two
    // the button or the viewer shows.
    int text(const QString &file, const QVariant &book = QStringLiteral("Παυσανίας"))
    {
        writeFile(
            QStringLiteral("Piges"), file, hwtest::rtfFromMarkup(QStringLiteral("Ο δίολκος του Ισθμού.")));
        const int id = addResource({ kWrittenResource, QStringLiteral("Επιγραφή"), book, {}, file });
        link(1, id);
        return id;
    }
    // Found by object name, as the button's labels are reached from outside only to click them or
    // read their look.
    static QLabel *numeral(frmSmallButton *button)
    {
        return button->findChild<QLabel *>(QStringLiteral("Label1"));
    }
    static QLabel *image(frmSmallButton *button)
    {
        return button->findChild<QLabel *>(QStringLiteral("Image1"));
    }
};

// The map's file is not written, yet its button is expected: files are checked when a button is
// used, not when it is made.
TEST_F(ResourceIconTest, OneBitmapSetPerKindAndTheBookAsEveryTextsTooltip)
{
    picture(kPictorialResource, QStringLiteral("P1.png"));
    picture(kMixedResource, QStringLiteral("P2.png"), QStringLiteral("Αγγείο με λεζάντα"));
    text(QStringLiteral("R1.rtf"));
    const int map = addResource({ kMapResource, QStringLiteral("Η Κορινθία"), {}, QStringLiteral("M.png") });
    link(1, map);
    exec(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (2, 'Νομίσματα')"));
    // Rows of type 1 are given a kind of picture, and the expected table still has the same set
    // for both pictures: the kind has no say in the bitmap.
    exec(QStringLiteral("UPDATE Resources SET Kind = 2 WHERE ResTypeID = 1"));

    const QList<frmSmallButton *> buttons = open();
    ASSERT_EQ(buttons.size(), 4);
    const struct
    {
        const char *set;
        const char *toolTip;
    } expected[] = {
        { "AGEIA", "Αμφορέας" },
        { "AGEIA", "Αγγείο με λεζάντα" },
        { "KEIMENO", "Παυσανίας" }, // the book, though the text has a caption
        { "XARTIS", "Η Κορινθία" },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(buttons[i]->NormalBitmap(), QString::fromLatin1(expected[i].set));
        // The other two names are built from the set's name: KEIMENO is the normal bitmap,
        // KEIMENO1 the open one and KEIMENO2 the visited one.
        EXPECT_EQ(buttons[i]->OpenBitmap(), QString::fromLatin1(expected[i].set) + QLatin1Char('1'));
        EXPECT_EQ(buttons[i]->VisitedBitmap(), QString::fromLatin1(expected[i].set) + QLatin1Char('2'));
        EXPECT_EQ(buttons[i]->shownBitmap(), QString::fromLatin1(expected[i].set));
        // Image and numeral carry the same tooltip, so that it appears wherever the pointer rests
        // on the button.
        EXPECT_EQ(image(buttons[i])->toolTip(), QString::fromUtf8(expected[i].toolTip));
        EXPECT_EQ(numeral(buttons[i])->toolTip(), QString::fromUtf8(expected[i].toolTip));
    }
}

TEST_F(ResourceIconTest, TheNumeralStandsAtTheCornerInTheHighlightColourUnderTheNormalPointer)
{
    text(QStringLiteral("R1.rtf"));
    frmSmallButton *button = open().first();
    QLabel *label = numeral(button);
    EXPECT_EQ(label->pos(), QPoint(0, 0));
    // This is the family that was asked for, not the one the system matched to it, so the check
    // passes without that font being installed.
    EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);
    EXPECT_TRUE(label->font().bold());
    // Compared with the label's own highlight colour rather than a fixed one, so it holds under
    // any colour scheme.
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
        label->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(image(button)->cursor().shape(), Qt::ArrowCursor);
}

// Follows one button through its states: opened by a click on the numeral (KEIMENO1), closed
// (KEIMENO2), then opened again by a click on the image (KEIMENO1). Both labels must pass the
// click on.
TEST_F(ResourceIconTest, AClickOpensTheViewerCentredAndItsClosingLeavesTheVisitedBitmap)
{
    text(QStringLiteral("R1.rtf"), QStringLiteral("Θουκυδίδης"));
    MDIForm1 &window = openActivity(1, 1);
    frmSmallButton *button = window.ResourceButtons().first();
    QTest::mouseClick(numeral(button), Qt::LeftButton);
    ResourceViewer *viewer = button->viewer();
    ASSERT_TRUE(viewer && viewer->isVisible());
    EXPECT_TRUE(button->ViewerOpen());
    EXPECT_EQ(button->shownBitmap(), QStringLiteral("KEIMENO1"));
    // The viewer's own caption: the book, without the numeral.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Θουκυδίδης"));
    // The outer frame is what is centred, title bar included, within the visible part of the
    // client area. One pixel is allowed for a remainder that does not halve.
    const QRect frame = viewer->outerGeometry();
    const QSize client = window.clientArea()->viewport()->size();
    EXPECT_LE(std::abs(frame.left() - (client.width() - frame.width()) / 2), 1);
    EXPECT_LE(std::abs(frame.top() - (client.height() - frame.height()) / 2), 1);

    // Closes the viewer from its own side; the button has to learn of it to change its state and
    // its bitmap.
    viewer->unload();
    EXPECT_FALSE(button->ViewerOpen());
    EXPECT_EQ(button->shownBitmap(), QStringLiteral("KEIMENO2"));
    QTest::mouseClick(image(button), Qt::LeftButton);
    EXPECT_EQ(button->shownBitmap(), QStringLiteral("KEIMENO1"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ResourceIconTest, ASecondClickGivesTheOpenViewerTheFocus)
{
    text(QStringLiteral("R1.rtf"));
    picture(kPictorialResource, QStringLiteral("P1.png"));
    MDIForm1 &window = openActivity(1, 1);
    frmSmallButton *textButton = window.ResourceButtons()[0];
    frmSmallButton *pictureButton = window.ResourceButtons()[1];
    textButton->openViewer();
    pictureButton->openViewer();
    // The viewer opened last is the active one. Without this check the change of focus below could
    // not be put down to the second click.
    ASSERT_EQ(window.clientArea()->activeSubWindow(), pictureButton->viewer()->subWindow());
    textButton->openViewer();
    EXPECT_EQ(window.clientArea()->activeSubWindow(), textButton->viewer()->subWindow());
    EXPECT_EQ(textButton->shownBitmap(), QStringLiteral("KEIMENO1"));
}

// Five rows: a text whose file disappears later, a text and a picture without a file name, a
// picture named with a path, and a mixed resource that lacks its legend only. The first four must
// be reported and the fifth must open.
TEST_F(ResourceIconTest, AMissingFileIsReportedOnEachClick)
{
    text(QStringLiteral("R1.rtf"));
    const int emptyText = addResource({ kWrittenResource, {}, QStringLiteral("Χωρίς αρχείο") });
    link(1, emptyText);
    const int emptyPicture = addResource({ kPictorialResource, QStringLiteral("Χωρίς εικόνα") });
    link(1, emptyPicture);
    const int pathName
        = addResource({ kPictorialResource, QStringLiteral("Διαδρομή"), {}, QStringLiteral("../P.png") });
    // A picture called P.png does lie in the Pictures folder, so a check that dropped the path
    // from ../P.png would find it and wrongly pass the row.
    writePicture(QStringLiteral("Pictures"), QStringLiteral("P.png"), QSize(10, 10));
    link(1, pathName);
    const int mixed = picture(kMixedResource, QStringLiteral("P2.png"));
    // The helper leaves the text path null, so the missing legend file is written into the row
    // afterwards.
    exec(QStringLiteral("UPDATE Resources SET TextPath = 'missing.rtf' WHERE ResourceID = ?"), { mixed });

    const QList<frmSmallButton *> buttons = open();
    ASSERT_EQ(buttons.size(), 5);
    // The viewer is opened while the file is still there, so that the loop also covers a button
    // whose viewer is already open.
    buttons[0]->openViewer();
    ASSERT_TRUE(buttons[0]->ViewerOpen());
    platform::MessageService::clearShown();
    // The text's file goes while its viewer is open: the next click says so instead of focusing.
    QFile::remove(contentFolder + QStringLiteral("/Piges/R1.rtf"));
    for (int i : { 0, 1, 2, 3 }) {
        SCOPED_TRACE(i + 1);
        platform::MessageService::clearShown();
        // The first button shows its open bitmap and the other three their normal one; a refused
        // click must leave either as it was.
        const QString before = buttons[i]->shownBitmap();
        buttons[i]->openViewer();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Η πηγή δεν είναι δυνατό να βρεθεί!!!"));
        EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Information);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));
        EXPECT_EQ(buttons[i]->shownBitmap(), before);
    }
    // A mixed resource whose picture is there passes, its legend file missing or not.
    platform::MessageService::clearShown();
    buttons[4]->openViewer();
    EXPECT_TRUE(buttons[4]->ViewerOpen());
}

// The board must be handed the picture through showMapPicture and not takeMapPicture, which is
// what asOriginal tells apart. The size of 160 by 90 shows that the map from the file arrived.
TEST_F(ResourceIconTest, AMapOpensOnTheBoardUnderItsCaptionAlone)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("map.png"), QSize(160, 90), Qt::darkBlue);
    const int map
        = addResource({ kMapResource, QStringLiteral("Η Κορινθία"), {}, QStringLiteral("map.png") });
    link(1, map);
    frmSmallButton *button = open().first();
    button->openViewer();
    // Boards are listed as they are created, so this is the one the click above made, or null if
    // it made none.
    FakeBoard *board = lastBoard();
    ASSERT_TRUE(board && board->isVisible());
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Η Κορινθία"));
    EXPECT_EQ(board->map.size(), QSize(160, 90));
    EXPECT_FALSE(board->asOriginal);
    EXPECT_EQ(button->shownBitmap(), QStringLiteral("XARTIS1"));
}

// All three files exist and so pass the button's check; the failure comes when the viewer reads
// them. Text, picture and map must behave alike: one message, no open viewer, and the normal
// bitmap again, not the visited one.
TEST_F(ResourceIconTest, AViewerThatDoesNotOpenPutsTheBitmapBackAndSaysWhy)
{
    writeFile(QStringLiteral("Piges"), QStringLiteral("R1.rtf"), QByteArrayLiteral("{\\rtf1 {{{ cut"));
    const int damaged
        = addResource({ kWrittenResource, {}, QStringLiteral("Κομμένο"), {}, QStringLiteral("R1.rtf") });
    link(1, damaged);
    writeFile(QStringLiteral("Pictures"), QStringLiteral("P.png"), QByteArrayLiteral("not a picture"));
    const int picture
        = addResource({ kPictorialResource, QStringLiteral("Χαλασμένη"), {}, QStringLiteral("P.png") });
    link(1, picture);
    writeFile(QStringLiteral("Pictures"), QStringLiteral("M.png"), QByteArrayLiteral("not a map"));
    const int map = addResource({ kMapResource, QStringLiteral("Χάρτης"), {}, QStringLiteral("M.png") });
    link(1, map);

    const QList<frmSmallButton *> buttons = open();
    ASSERT_EQ(buttons.size(), 3);
    for (frmSmallButton *button : buttons) {
        SCOPED_TRACE(qPrintable(button->NormalBitmap()));
        platform::MessageService::clearShown();
        button->openViewer();
        EXPECT_FALSE(button->ViewerOpen());
        // The button still gives access to its viewer after the failure, but that viewer has not
        // stayed loaded.
        EXPECT_FALSE(button->viewer()->isLoaded());
        EXPECT_EQ(button->shownBitmap(), button->NormalBitmap());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_FALSE(messages()[0].text.isEmpty());
    }
    // A file that cannot be read is reported and must not end the program.
    EXPECT_EQ(ends.calls(), 0);
}

TEST_F(ResourceIconTest, ClosingTheActivityWindowClosesTheViewersAndLeavesTheVisitedBitmap)
{
    text(QStringLiteral("R1.rtf"));
    MDIForm1 &window = openActivity(1, 1);
    frmSmallButton *button = window.ResourceButtons().first();
    button->openViewer();
    // Leaves the activity through the toolbar's own command, with the viewer still open, so the
    // closing has to reach the viewer and the button by itself.
    window.ButtonClick(QStringLiteral("prev"));
    // The button has been unloaded but not destroyed, so its state can still be read: the viewer
    // counts as closed and the resource as visited.
    EXPECT_FALSE(button->isLoaded());
    EXPECT_FALSE(button->ViewerOpen());
    EXPECT_EQ(button->shownBitmap(), QStringLiteral("KEIMENO2"));
}

} // namespace
} // namespace prtest
