// The glossary picture pop-up: where it opens, how it closes, the shared open flag and the photo
// button's look.

#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/frm_glossary_picture.h"
#include "viewer/presentation/frm_indx.h"
#include "viewer/shell/mod_global.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// All measures are in twips, 15 to a pixel. The button's rectangle is relative to the glossary
// window, while the expected point is on the screen.
struct PlacementCase
{
    const char *name;
    QPoint glossary;
    QRect button;
    QSize popup;
    QSize screen;
    QPoint expected;
};

// The pop-up is first centred under the button, then moved to keep its right and bottom limits,
// and last held at zero. "near the right" starts at 9000 + 4080 + 262 - 2000 = 11342 and is moved
// back to 8000. "too tall" gets 9000 - 8700 - 450 = -150 and therefore opens at 0, so the top left
// corner wins when both ends cannot fit.
TEST(GlossaryPicturePlacement, OpensUnderThePhotoButtonAndStaysOnTheScreen)
{
    const QRect button(4080, 840, 525, 435);
    const QSize screen(12000, 9000);
    const PlacementCase cases[] = {
        // Centred under the button: 2000 + 4080 + 262 - 1500, top 1000 + 840 + 435.
        { "fits", { 2000, 1000 }, button, { 3000, 2000 }, screen, { 4842, 2275 } },
        // Odd widths are halved with the remainder dropped.
        { "odd widths", { 0, 0 }, QRect(100, 0, 501, 0), { 301, 10 }, screen, { 100 + 250 - 150, 0 } },
        // Near the bottom the pop-up is lifted 450 twips above the screen's bottom edge.
        { "near the bottom", { 2000, 5000 }, button, { 3000, 3000 }, screen, { 4842, 9000 - 3000 - 450 } },
        // Near the right edge it moves left to end at the screen's edge.
        { "near the right", { 9000, 1000 }, button, { 4000, 2000 }, screen, { 12000 - 4000, 2275 } },
        // Wider than the screen: at the left edge. Taller than the screen less 450: at the top.
        { "too wide", { 2000, 1000 }, button, { 15000, 2000 }, screen, { 0, 2275 } },
        { "too tall", { 2000, 1000 }, button, { 3000, 8700 }, screen, { 4842, 0 } },
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(glossaryPicturePosition(c.glossary, c.button, c.popup, c.screen), c.expected);
    }
}

// The smaller side ratio decides and fractions are dropped: 6000 x 4000 has 0.32 and 0.2625, which
// gives 1575 x 1050, and 5000 x 300 has 0.384, so its height of 115.2 becomes 115. A side never
// falls below one pixel, as 1 x 20000 shows, and a picture that fits, such as 120 x 90, is not
// enlarged.
TEST(GlossaryPictureSize, APictureLargerThanTheRoomIsShownAsLargeAsFitsWithItsShape)
{
    const QSize room(1920, 1050);
    const struct
    {
        QSize picture;
        QSize shown;
    } cases[] = {
        { { 6000, 4000 }, { 1575, 1050 } },
        { { 8000, 6000 }, { 1400, 1050 } },
        { { 5000, 300 }, { 1920, 115 } },
        { { 300, 5000 }, { 63, 1050 } },
        { { 1, 20000 }, { 1, 1050 } },
        { { 1920, 1050 }, { 1920, 1050 } },
        { { 1921, 1050 }, { 1920, 1049 } },
        { { 120, 90 }, { 120, 90 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(glossaryPictureShownSize(c.picture, room), c.shown)
            << c.picture.width() << " x " << c.picture.height();
    // Without a screen to measure, the picture keeps its size.
    EXPECT_EQ(glossaryPictureShownSize(QSize(6000, 4000), QSize()), QSize(6000, 4000));
}

class GlossaryPictureTest : public gstest::GlossarySearchTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the folders and opens the database that the
        // lines below write to.
        gstest::GlossarySearchTest::SetUp();
        addEntry({ 3, QStringLiteral("Αμφορέας"), QStringLiteral("Αγγείο."), QStringLiteral("amfora.png") });
        addEntry({ 3, QStringLiteral("Κρατήρας"), QStringLiteral("Αγγείο ανάμειξης.") });
        // This entry names a picture file that is not written here. The missing-file test relies
        // on that, and the test of large pictures writes the file itself.
        addEntry(
            { 3, QStringLiteral("Λήκυθος"), QStringLiteral("Για λάδι."), QStringLiteral("lekythos.png") });
        writePicture(QStringLiteral("Photos"), QStringLiteral("amfora.png"), QSize(120, 90));
    }

    // Leaves the glossary with the entry that begins with the given text on display; typing into
    // the box is enough to select it. The window is moved to a fixed place, 100 and 80, because
    // the pop-up's expected position is counted from there.
    frmIndx &glossaryAt(const QString &term)
    {
        frmIndx &glossary = platform::Form::shared<frmIndx>();
        glossary.show();
        glossary.move(100, 80);
        QTest::mouseClick(glossary.ImgTerms(0), Qt::LeftButton);
        glossary.TxtEnnoia()->setText(term);
        return glossary;
    }

    // Looks for the form without creating it, so asking has no effect of its own. The result is
    // null until the picture has been opened once.
    static frmFoto *popup() { return platform::Form::sharedIfCreated<frmFoto>(); }
    // The null check has to stand first, since the other two calls need a form.
    static bool popupOpen() { return popup() && popup()->isLoaded() && popup()->isVisible(); }
};

TEST_F(GlossaryPictureTest, ThePhotoButtonOpensThePictureAtItsSizeUnderTheButton)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    ASSERT_TRUE(glossary.imgFoto()->isVisible());
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);

    ASSERT_TRUE(popupOpen());
    EXPECT_TRUE(modGlobal::OpenWindowFlags[2]);
    EXPECT_EQ(popup()->parentWidget(), &glossary);
    EXPECT_EQ(popup()->size(), QSize(120, 90));
    EXPECT_EQ(popup()->Image1()->geometry(), QRect(0, 0, 120, 90));
    const QRect button = glossary.imgFoto()->geometry();
    // Half of the picture's width of 120 is the 60 taken off to centre it. QRect::bottom() is the
    // button's last row, so 1 is added to start right below it.
    EXPECT_EQ(
        popup()->pos(), QPoint(100 + button.left() + button.width() / 2 - 60, 80 + button.bottom() + 1));
    // The button keeps its pressed look while the picture is open.
    EXPECT_TRUE(glossary.imgFoto()->isDown());
    EXPECT_TRUE(messages().empty());
}

// A picture larger than the screen opens whole on the screen, shown as large as the work area lets it
// be with its proportions, under the photo button as far as it can; a click closes it.
TEST_F(GlossaryPictureTest, APictureLargerThanTheScreenOpensWholeOnTheScreen)
{
    // One ordinary shape, one very wide and one very tall, so that either side of the screen can
    // be the one that limits the size.
    const QSize sizes[] = { { 6000, 4000 }, { 5000, 300 }, { 300, 5000 } };
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // Overwrites the file of the round before; the glossary then has to read the new picture
        // under the same name.
        writePicture(QStringLiteral("Photos"), QStringLiteral("lekythos.png"), size);
        frmIndx &glossary = glossaryAt(QStringLiteral("Λήκ"));
        QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
        ASSERT_TRUE(popupOpen());
        // Inside the work area, its bottom 450 twips (30 pixels) above the screen's bottom edge.
        const QRect workArea = popup()->screen()->availableGeometry();
        // The lower of the two limits on the screen depends on the desktop: a taskbar higher than
        // 30 pixels makes the work area's end decide, otherwise the 30 pixels do.
        const int bottom = std::min(workArea.bottom(), popup()->screen()->geometry().bottom() - 30);
        EXPECT_TRUE(workArea.contains(popup()->frameGeometry()));
        EXPECT_LE(popup()->frameGeometry().bottom(), bottom);
        const QSize shown = popup()->size();
        EXPECT_EQ(popup()->Image1()->geometry(), QRect(QPoint(0, 0), shown));
        EXPECT_EQ(popup()->Image1()->pixmap().size(), shown);
        // As large as fits means that at least one side fills its room. The 1 is added because
        // both the top and the bottom row count.
        EXPECT_TRUE(shown.width() == workArea.width() || shown.height() == bottom - workArea.top() + 1);
        const double ratio = double(size.width()) / size.height();
        // Whole pixels distort the proportions a little, and more so the shorter the smaller side
        // is. The tolerance is two pixels of that side: for 5000 x 300 shown 60 high it is 16.67 x
        // 2 / 60, about 0.56.
        EXPECT_NEAR(double(shown.width()) / shown.height(), ratio,
            ratio * 2.0 / std::min(shown.width(), shown.height()));
        EXPECT_TRUE(messages().empty());
        // Clicks near the far corner, which shows that the picture takes clicks over its whole
        // area and not only at its middle.
        QTest::mouseClick(
            popup()->Image1(), Qt::LeftButton, {}, QPoint(shown.width() - 2, shown.height() - 2));
        EXPECT_FALSE(popupOpen());
        EXPECT_FALSE(glossary.imgFoto()->isDown());
    }
}

TEST_F(GlossaryPictureTest, AClickOnThePictureClosesItAndRaisesThePhotoButton)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    ASSERT_TRUE(popupOpen());
    QTest::mouseClick(popup()->Image1(), Qt::LeftButton);
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
    EXPECT_FALSE(glossary.imgFoto()->isDown());
}

TEST_F(GlossaryPictureTest, AnotherWindowBecomingActiveClosesThePicture)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    ASSERT_TRUE(popupOpen());
    // Sent by hand, so the test does not depend on how the desktop hands the activation to another
    // window.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup(), &deactivate);
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
}

TEST_F(GlossaryPictureTest, ATabClickOrAHotWordTermClosesThePicture)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    struct Case
    {
        const char *name;
        std::function<void()> act;
    };
    const Case cases[] = {
        { "tab", [&] { QTest::mouseClick(glossary.ImgPerson(0), Qt::LeftButton); } },
        { "DisplayTerm",
            [&] { glossary.DisplayTerm(QStringLiteral("Κρατήρας"), QString(), QString(), QString()); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The action of the round before has left the glossary at another tab or term, so the list
        // is brought back before the picture is opened again.
        glossary.DisplayNotions();
        glossary.TxtEnnoia()->setText(QStringLiteral("Αμφ"));
        QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
        ASSERT_TRUE(popupOpen());
        c.act();
        EXPECT_FALSE(popupOpen());
        EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
    }
}

TEST_F(GlossaryPictureTest, AMissingPictureFileIsReportedAndNothingOpens)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Λήκ"));
    ASSERT_TRUE(glossary.imgFoto()->isVisible());
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
    EXPECT_FALSE(glossary.imgFoto()->isDown());
    // Stops the test here if there is no message, since the lines below read the first one.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!"));
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));

    // A file that is there but is no picture is reported the same way.
    writeContentFile(QStringLiteral("Photos"), QStringLiteral("lekythos.png"), "not a picture");
    // The messages are not cleared in between, so the second report brings the count to two.
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(GlossaryPictureTest, ClosingTheGlossaryClosesItsPicture)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    ASSERT_TRUE(popupOpen());
    // Closing by the glossary's own exit button must take the pop-up along and clear its flag, or
    // the flag would still report an open picture.
    QTest::mouseClick(glossary.imgExit(), Qt::LeftButton);
    EXPECT_FALSE(glossary.isLoaded());
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
}

} // namespace
