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

struct PlacementCase
{
    const char *name;
    QPoint glossary;
    QRect button;
    QSize popup;
    QSize screen;
    QPoint expected;
};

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

class GlossaryPictureTest : public gstest::GlossarySearchTest
{
protected:
    void SetUp() override
    {
        gstest::GlossarySearchTest::SetUp();
        addEntry({ 3, QStringLiteral("Αμφορέας"), QStringLiteral("Αγγείο."), QStringLiteral("amfora.png") });
        addEntry({ 3, QStringLiteral("Κρατήρας"), QStringLiteral("Αγγείο ανάμειξης.") });
        addEntry(
            { 3, QStringLiteral("Λήκυθος"), QStringLiteral("Για λάδι."), QStringLiteral("lekythos.png") });
        writePicture(QStringLiteral("Photos"), QStringLiteral("amfora.png"), QSize(120, 90));
    }

    frmIndx &glossaryAt(const QString &term)
    {
        frmIndx &glossary = platform::Form::shared<frmIndx>();
        glossary.show();
        glossary.move(100, 80);
        QTest::mouseClick(glossary.ImgTerms(0), Qt::LeftButton);
        glossary.TxtEnnoia()->setText(term);
        return glossary;
    }

    static frmFoto *popup() { return platform::Form::sharedIfCreated<frmFoto>(); }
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
    EXPECT_EQ(
        popup()->pos(), QPoint(100 + button.left() + button.width() / 2 - 60, 80 + button.bottom() + 1));
    // The button keeps its pressed look while the picture is open.
    EXPECT_TRUE(glossary.imgFoto()->isDown());
    EXPECT_TRUE(messages().empty());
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
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!"));
    EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Ορμελίνα"));

    // A file that is there but is no picture is reported the same way.
    writeContentFile(QStringLiteral("Photos"), QStringLiteral("lekythos.png"), "not a picture");
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(GlossaryPictureTest, ClosingTheGlossaryClosesItsPicture)
{
    frmIndx &glossary = glossaryAt(QStringLiteral("Αμφ"));
    QTest::mouseClick(glossary.imgFoto(), Qt::LeftButton);
    ASSERT_TRUE(popupOpen());
    QTest::mouseClick(glossary.imgExit(), Qt::LeftButton);
    EXPECT_FALSE(glossary.isLoaded());
    EXPECT_FALSE(popupOpen());
    EXPECT_FALSE(modGlobal::OpenWindowFlags[2]);
}

} // namespace
