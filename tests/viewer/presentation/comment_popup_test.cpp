// The comment pop-up window: what it shows and offers to copy, its size, place and shape, and the
// ways it closes.

#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/hot_word_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

// The tests work on the one instance that shared() hands out, so a reference kept from an earlier
// show() still names the pop-up after a later one.
class CommentPopUp : public hwtest::ContentTest
{
public:
    frmToolTips &tip() { return platform::Form::shared<frmToolTips>(); }

    // Sets the four values while the pop-up is closed and shows it.
    frmToolTips &show(const QString &text, const QString &picture, QPoint anchorTwips = QPoint(6000, 3000))
    {
        // The setters run before show(), since the layout, the mask and the menu entries are
        // checked straight after it. A test that shows twice through this helper unloads in
        // between.
        frmToolTips &popUp = tip();
        popUp.setTipLeft(anchorTwips.x());
        popUp.setTipTop(anchorTwips.y());
        popUp.setTipText(text);
        popUp.setTipPicture(picture);
        popUp.show();
        return popUp;
    }

    // Looks the action up by object name. findChild gives null for an unknown name and the callers
    // dereference the result directly, so a renamed action crashes the test instead of failing an
    // expectation.
    QAction *entry(const char *name) { return tip().findChild<QAction *>(QString::fromLatin1(name)); }

    void TearDown() override
    {
        // A test may end with the copy menu still open, as the right-click one does; it is hidden
        // before the base class tears down.
        if (QMenu *menu = tip().popUpMenu())
            menu->hide();
        ContentTest::TearDown();
    }
};

TEST_F(CommentPopUp, APictureAloneIsFramedByTwelvePixelsAndOffersOnlyItsCopy)
{
    frmToolTips &popUp
        = show(QString(), writePhoto(QStringLiteral("C1.png"), QSize(100, 80), QColor(10, 120, 30)));
    ASSERT_TRUE(popUp.isVisible());
    // 12 pixels of margin on both sides make a body of 124 x 104, and the window is 20 pixels
    // larger each way for the shadow: 144 x 124.
    EXPECT_EQ(popUp.size(), QSize(100 + 24 + 20, 80 + 24 + 20));
    EXPECT_TRUE(entry("mnuCopyPicture")->isVisible());
    EXPECT_FALSE(entry("mnuCopyText")->isVisible());
    EXPECT_EQ(entry("mnuCopyText")->text(), QStringLiteral("Αντιγραφή κειμένου"));
    EXPECT_EQ(entry("mnuCopyPicture")->text(), QStringLiteral("Αντιγραφή εικόνας"));
    // The picture fills columns 12 to 111 and rows 12 to 91, so these are its first and last
    // pixels, and (112, 92) lies just past its corner.
    EXPECT_EQ(popUp.surface().pixelColor(12, 12), QColor(10, 120, 30));
    EXPECT_EQ(popUp.surface().pixelColor(111, 91), QColor(10, 120, 30));
    EXPECT_NE(popUp.surface().pixelColor(112, 92), QColor(10, 120, 30));
}

TEST_F(CommentPopUp, TextAloneOffersOnlyItsCopyAndTextWithAPictureOffersBoth)
{
    frmToolTips &popUp = show(QStringLiteral("Ο Όμηρος λέει την Κόρινθο «αφνειόν»."), QString());
    ASSERT_TRUE(popUp.isVisible());
    EXPECT_TRUE(entry("mnuCopyText")->isVisible());
    EXPECT_FALSE(entry("mnuCopyPicture")->isVisible());
    // "0" is what TipPicture reads back when there is no picture to show.
    EXPECT_EQ(popUp.TipPicture(), QStringLiteral("0"));
    EXPECT_GT(popUp.tipLayout().text.height(), 0);
    // The text is shorter than 200 characters, so it falls in the narrowest wrap width, 200
    // pixels.
    EXPECT_LE(popUp.tipLayout().text.width(), 200);
    popUp.unload();

    show(QStringLiteral("Κείμενο"), writePhoto(QStringLiteral("C2.png"), QSize(30, 20)));
    EXPECT_TRUE(entry("mnuCopyText")->isVisible());
    EXPECT_TRUE(entry("mnuCopyPicture")->isVisible());
    EXPECT_NE(popUp.TipPicture(), QStringLiteral("0"));
    // The picture stands 12 pixels under the text.
    EXPECT_EQ(popUp.tipLayout().picture.top, popUp.tipLayout().text.bottom + 12);
}

TEST_F(CommentPopUp, IsCutToTheBodyAndItsShadowWithTheFrameAndTheGreyBand)
{
    // 76 + 24 by 56 + 24 gives a round 100 x 80 body, which the pixel positions below rely on.
    frmToolTips &popUp = show(QString(), writePhoto(QStringLiteral("C1.png"), QSize(76, 56)));
    const QSize body = popUp.tipLayout().bodyPixels();
    ASSERT_EQ(body, QSize(100, 80));
    EXPECT_EQ(popUp.mask(), QRegion(0, 0, 100, 80).united(QRegion(7, 7, 100, 80)));
    const QImage &surface = popUp.surface();
    const QColor frame(51, 51, 51);
    const QColor grey(128, 128, 128);
    // The frame rectangle starts at (-1, -1) with the body's size, so its right edge is column 98
    // and its bottom edge row 78, one short of the body's last ones.
    EXPECT_EQ(surface.pixelColor(98, 3), frame);
    EXPECT_EQ(surface.pixelColor(3, 78), frame);
    // The grey band takes the body's last column and row, 99 and 79, and ends at (105, 85).
    EXPECT_EQ(surface.pixelColor(99, 10), grey);
    EXPECT_EQ(surface.pixelColor(105, 85), grey);
    EXPECT_EQ(surface.pixelColor(50, 79), grey);
    const QColor background = surface.pixelColor(3, 3);
    EXPECT_NE(background, frame);
    // Two places inside the mask that the band misses: column 99 above row 6, where the band
    // starts, and the outline's very last pixel.
    EXPECT_EQ(surface.pixelColor(99, 3), background);
    EXPECT_EQ(surface.pixelColor(106, 86), background);
}

TEST_F(CommentPopUp, StandsCentredBelowTheAnchorAndKeepsToTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString picture = writePhoto(QStringLiteral("C1.png"), QSize(76, 56));

    frmToolTips &popUp = show(QString(), picture, QPoint(300 * 15, 200 * 15));
    // Only the body is centred, not the shadow: half of 100 pixels goes left. The drop of 200
    // twips is 13 whole pixels, so the top is 213.
    EXPECT_EQ(popUp.pos(), QPoint(300 - 50, 200 + 200 / 15));
    popUp.unload();

    show(QString(), picture, QPoint((screen.width() - 10) * 15, 200 * 15));
    // Centring would put the body's right edge 40 pixels past the screen; it is moved back until
    // it touches the edge, and the shadow is not counted.
    EXPECT_EQ(popUp.x() + 100, screen.width());
    popUp.unload();

    show(QString(), picture, QPoint(300 * 15, (screen.height() - 10) * 15));
    // The body ends 450 twips, or 30 pixels, above the bottom of the screen. The comparison is in
    // twips.
    EXPECT_EQ(popUp.y() * 15 + 80 * 15, screen.height() * 15 - 450);
}

TEST_F(CommentPopUp, EscALeftClickInsideAndAnotherWindowBecomingActiveCloseIt)
{
    QWidget other;
    other.show();
    const struct
    {
        const char *name;
        std::function<void(frmToolTips &)> act;
    } cases[] = {
        { "Esc", [](frmToolTips &t) { QTest::keyClick(&t, Qt::Key_Escape); } },
        { "LeftClickInside",
            [](frmToolTips &t) { QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(20, 20)); } },
        { "MiddleClickInside",
            [](frmToolTips &t) { QTest::mouseClick(&t, Qt::MiddleButton, {}, QPoint(20, 20)); } },
        { "AnotherWindowActive",
            [&other](frmToolTips &t) {
                // The pop-up has to be active first, or activating the other window would take
                // nothing away from it.
                QApplication::setActiveWindow(&t);
                QApplication::setActiveWindow(&other);
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmToolTips &popUp = show(QStringLiteral("σχόλιο"), QString());
        ASSERT_TRUE(popUp.isVisible());
        c.act(popUp);
        // Closing unloads the form and does not merely hide it, so both states are checked.
        EXPECT_FALSE(popUp.isLoaded());
        EXPECT_FALSE(popUp.isVisible());
    }
}

TEST_F(CommentPopUp, ARightClickOpensTheCopyMenuAndCopyingLeavesItOpen)
{
    const QString picture = writePhoto(QStringLiteral("C1.png"), QSize(30, 20), QColor(200, 10, 10));
    frmToolTips &popUp = show(QStringLiteral("Το σχόλιο."), picture);
    QTest::mouseClick(&popUp, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(popUp.popUpMenu()->isVisible());
    EXPECT_TRUE(popUp.isLoaded());

    // The actions are triggered directly, without a click in the menu, so only their own effect on
    // the clipboard and the pop-up is seen.
    entry("mnuCopyText")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Το σχόλιο."));
    entry("mnuCopyPicture")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(30, 20));
    EXPECT_EQ(copied.pixelColor(5, 5), QColor(200, 10, 10));
    EXPECT_TRUE(popUp.isLoaded());
    EXPECT_TRUE(popUp.isVisible());
}

TEST_F(CommentPopUp, AReleaseOutsideTheWindowDoesNothing)
{
    frmToolTips &popUp = show(QStringLiteral("σχόλιο"), QString());
    // Positions are relative to the window. The first release is beyond its right edge, the second
    // above its top, each with the other coordinate inside.
    QTest::mouseRelease(&popUp, Qt::LeftButton, {}, QPoint(popUp.width() + 30, 10));
    QTest::mouseRelease(&popUp, Qt::LeftButton, {}, QPoint(10, -5));
    EXPECT_TRUE(popUp.isVisible());
}

TEST_F(CommentPopUp, NeitherTextNorPictureShowsTheMessageAndNoWindow)
{
    const struct
    {
        const char *name;
        QString picture;
    } cases[] = {
        { "NoPicture", QString() },
        { "MissingPicture", QStringLiteral("/nowhere/C404.jpg") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up across the cases, so they are cleared for the count of one to hold each
        // time.
        platform::MessageService::clearShown();
        frmToolTips &popUp = show(QString(), c.picture);
        EXPECT_FALSE(popUp.isLoaded());
        EXPECT_FALSE(popUp.isVisible());
        // This must be an ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front().text, QStringLiteral("ΔΕΝ υπάρχει ΟΥΤΕ εικόνα ΟΥΤΕ κείμενο"));
        EXPECT_EQ(messages().front().buttons, platform::MessageButtons::Ok);
    }
}

TEST_F(CommentPopUp, AMissingOrDamagedPictureLeavesTheTextAlone)
{
    // This file exists but cannot be read as an image, so loading fails at a later point than with
    // the missing path.
    QFile damaged(programFolder + QStringLiteral("/Ormelina/Photos/C9.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xff\xd8 not a picture");
    damaged.close();
    for (const QString &picture : { QStringLiteral("/nowhere/C404.jpg"), damaged.fileName() }) {
        frmToolTips &popUp = show(QStringLiteral("σχόλιο"), picture);
        EXPECT_TRUE(popUp.isVisible());
        EXPECT_EQ(popUp.TipPicture(), QStringLiteral("0"));
        EXPECT_FALSE(entry("mnuCopyPicture")->isVisible());
        popUp.unload();
    }
    // With text to show, a failed picture is dropped silently; the message is kept for when
    // nothing is left.
    EXPECT_TRUE(messages().empty());
}

TEST_F(CommentPopUp, ANewCommentReplacesTheOneOnShow)
{
    colHotWords words;
    const CHotWord *first = words.Add(0, 0, QStringLiteral("α"), QStringLiteral("πρώτο"), {}, 1, 3, {});
    const CHotWord *second = words.Add(0, 0, QStringLiteral("β"), QStringLiteral("δεύτερο"), {}, 1, 3, {});
    HotWordActions::open(*first, QPoint(100, 100));
    ASSERT_TRUE(tip().isVisible());
    // No unload comes between the two calls, so open() itself has to replace the comment on show.
    HotWordActions::open(*second, QPoint(400, 300));
    EXPECT_TRUE(tip().isVisible());
    EXPECT_EQ(tip().TipText(), QStringLiteral("δεύτερο"));
    EXPECT_EQ(tip().TipLeft(), 400 * 15);
    // The window has to move to the new layout's place as well as change its text.
    EXPECT_EQ(tip().pos(), tip().tipLayout().positionPixels());
}

} // namespace
