/*
 * Drives the toolbar as a host does: the fixture registers the library, HostWindow creates the
 * control by its class identifier and docks it, and the mouse events go to the window so that Qt
 * finds the button under the point. Button i is the child named img followed by i, counted from
 * the left. What it shows is compared with the library's bitmaps, number 2000 + i for the normal
 * face and 1000 + i for the pressed one. Positions are in twips, at 15 to the pixel unless a test
 * sets another scale.
 */
#include "tests/toolbar_control/toolbar_fixture.h"

#include <QFile>
#include <QtEndian>

using namespace toolbartest;

using ToolBar = RegisteredLibrary;

TEST_F(ToolBar, HostCreatesItThroughRegistrationAndReceivesEachKey)
{
    HostWindow host;
    ASSERT_TRUE(host.create()) << qPrintable(host.site->errorDescription());
    EXPECT_EQ(host.toolbar()->parentWidget(), &host.window);
    for (int i = 0; i < 11; ++i)
        host.click(i);
    EXPECT_EQ(host.keys, expectedKeys());
}

TEST_F(ToolBar, ButtonsStandAtTheirPlacesWithTheirTooltips)
{
    const struct
    {
        // Twips from the bar's left edge. Close neighbours stand 720 apart, 660 of button and 60
        // of gap (120 to 840); between groups the step is 1050, which leaves a gap of 390 (1560 to
        // 2610).
        int left;
        const char *toolTip;
    } buttons[] = {
        { 120, "'Εξοδος" },
        { 840, "Θέματα" },
        { 1560, "Προηγούμενη οθόνη" },
        { 2610, "Πλοήγηση" },
        { 3660, "Δίκτυο" },
        { 4380, "Ηλεκτρονικό ταχυδρομείο" },
        { 5430, "Ήχος" },
        { 6480, "Ευρετήριο" },
        { 7200, "Σημειωματάριο" },
        { 7920, "Σχεδιαστήριο" },
        { 8970, "Αναζήτηση στη βάση δεδομένων" },
    };
    HostWindow host;
    ASSERT_TRUE(host.create());
    for (int i = 0; i < 11; ++i) {
        QWidget *img = host.img(i);
        ASSERT_NE(img, nullptr) << i;
        // 660 by 510 twips are 44 by 34 pixels at the fixture's 15 twips per pixel, and the top at
        // 75 twips is pixel 5.
        EXPECT_EQ(platform::Geometry::pixelsToTwips(img->geometry()), QRect(buttons[i].left, 75, 660, 510))
            << i;
        EXPECT_EQ(img->toolTip(), QString::fromUtf8(buttons[i].toolTip)) << i;
    }
    // The bar makes itself as tall as a button and 90 twips, and docks across the window.
    EXPECT_EQ(platform::Geometry::pixelsToTwipsY(host.toolbar()->height()), 600);
    EXPECT_EQ(host.toolbar()->width(), host.window.width());
}

TEST_F(ToolBar, PositionsFollowTheScreensTwipsPerPixel)
{
    // 44 pixels at 12 twips per pixel are 528 twips: the second button stands at 120 + 528 + 60.
    platform::ScopedTwipsPerPixel twelve(12, 12);
    // Created after the scale is set, because the control works out its places from the scale in
    // force. The pictures keep their 44 by 34 pixels; the places and the gaps are what the scale
    // changes.
    HostWindow host;
    ASSERT_TRUE(host.create());
    EXPECT_EQ(host.img(0)->geometry(), QRect(10, 6, 44, 34)); // 120 and 75 twips to the nearest pixel
    EXPECT_EQ(host.img(1)->x(), 59); // 708 twips
    EXPECT_EQ(host.toolbar()->height(), 42); // 408 + 90 twips, 41.5 to the even 42
}

TEST_F(ToolBar, ButtonsShowTheirNormalPictures)
{
    HostWindow host;
    ASSERT_TRUE(host.create());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(shown(host.img(i)), bitmap(2000 + i)) << i;
}

TEST_F(ToolBar, AnyMouseButtonShowsThePressedPictureUntilTheRelease)
{
    const struct
    {
        Qt::MouseButton button;
        // How many keys the host receives: the right and middle buttons change the picture but
        // report no click.
        int clicks;
    } cases[] = { { Qt::LeftButton, 1 }, { Qt::RightButton, 0 }, { Qt::MiddleButton, 0 } };
    for (const auto &c : cases) {
        // A new host for each case, so that the key count starts at zero.
        HostWindow host;
        ASSERT_TRUE(host.create());
        QTest::mousePress(host.window.windowHandle(), c.button, Qt::NoModifier, host.centreOf(3));
        EXPECT_EQ(shown(host.img(3)), bitmap(1003)) << c.button;
        // The neighbour keeps its normal face, so the press reaches one button and not the whole
        // bar.
        EXPECT_EQ(shown(host.img(4)), bitmap(2004)) << c.button;
        QTest::mouseRelease(host.window.windowHandle(), c.button, Qt::NoModifier, host.centreOf(3));
        EXPECT_EQ(shown(host.img(3)), bitmap(2003)) << c.button;
        EXPECT_EQ(host.keys.size(), c.clicks) << c.button;
    }
}

TEST_F(ToolBar, ReleaseAwayFromThePressedButtonRestoresItWithoutAClick)
{
    HostWindow host;
    ASSERT_TRUE(host.create());
    const QPoint away = host.centreOf(9) + QPoint(0, 100); // below the bar
    QTest::mousePress(host.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, host.centreOf(5));
    QTest::mouseMove(host.window.windowHandle(), away);
    QTest::mouseRelease(host.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, away);
    EXPECT_EQ(shown(host.img(5)), bitmap(2005));
    EXPECT_TRUE(host.keys.isEmpty());
}

TEST_F(ToolBar, NormalPictureIsBackWhenTheHostHandlesTheClick)
{
    HostWindow host;
    ASSERT_TRUE(host.create());
    QImage duringClick;
    // The lambda runs inside the emission of the signal, so it records what the button shows at
    // the moment the host handles the click, not afterwards.
    QObject::connect(host.site, &component::ControlSite::ButtonClick,
        [&](const QString &) { duringClick = shown(host.img(10)); });
    host.click(10);
    EXPECT_EQ(host.keys, QStringList { QStringLiteral("SearchResources") });
    EXPECT_EQ(duringClick, bitmap(2010));
}

TEST_F(ToolBar, DoubleClickReportsOneClick)
{
    HostWindow host;
    ASSERT_TRUE(host.create());
    // A double click contains two presses and two releases, yet the host must receive a single
    // key.
    QTest::mouseDClick(host.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, host.centreOf(8));
    EXPECT_EQ(host.keys, QStringList { QStringLiteral("Notes") });
    EXPECT_EQ(shown(host.img(8)), bitmap(2008));
}

TEST_F(ToolBar, EtchedRightLineOnlyWhenTheBarIsWiderThanItsButtons)
{
    // The last button ends at 9630 twips, 642 pixels.
    const struct
    {
        // Pixels. At 642 the bar ends exactly with its last button and has no room for the line;
        // at 643 one column is left over, and that is where the line goes.
        int width;
        bool rightLine;
    } cases[] = { { 642, false }, { 600, false }, { 643, true }, { 800, true } };
    const QColor background(128, 0, 0);
    for (const auto &c : cases) {
        HostWindow host;
        ASSERT_TRUE(host.create());
        QWidget *bar = host.toolbar();
        // Without a parent the bar no longer belongs to the window, which is why the loop deletes
        // it at its end.
        bar->setParent(nullptr); // undocked, so that its width is the case's
        bar->resize(c.width, bar->height());
        const QImage image = shown(bar);
        // The buttons begin at pixel row 5 (75 twips), so row 3 crosses none of them and shows
        // just the background and the vertical lines.
        const int middle = 3; // between the top line and the buttons
        EXPECT_EQ(image.pixelColor(c.width - 1, middle) != background, c.rightLine) << c.width;
        // Top and left lines start one pixel in; the first column and the bottom stay plain.
        EXPECT_EQ(image.pixelColor(0, middle), background) << c.width;
        EXPECT_NE(image.pixelColor(1, middle), background) << c.width;
        EXPECT_NE(image.pixelColor(c.width / 2, 0), background) << c.width;
        EXPECT_EQ(image.pixelColor(c.width / 2 + 3, bar->height() - 1), background) << c.width;
        delete bar;
    }
}

TEST_F(ToolBar, LibraryCarriesTwentyTwoButtonBitmaps)
{
    QList<QImage> normals;
    for (int i = 0; i < 11; ++i) {
        // The pressed and the normal bitmap of one button.
        for (const int number : { 1000 + i, 2000 + i }) {
            QFile file(QStringLiteral(":/Pelindra/bitmaps/%1.bmp").arg(number));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << number;
            const QByteArray bytes = file.readAll();
            // A 14-byte file header and a 4,528-byte bitmap: header, 34 rows of 132 bytes.
            ASSERT_EQ(bytes.size(), 14 + 4528) << number;
            // In a BMP file the width is at byte 18, the height at 22 and the bits per pixel at
            // 28, little-endian. 44 pixels of 3 bytes give rows of 132 bytes, already a multiple
            // of four, and 40 + 34 * 132 = 4528.
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), 44) << number;
            EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), 34) << number;
            EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << number;
        }
        EXPECT_NE(bitmap(1000 + i), bitmap(2000 + i))
            << "the pressed face differs from the normal one: " << i;
        // Compared with the normal pictures gathered so far, which by the end has compared every
        // pair once.
        for (const QImage &other : normals)
            EXPECT_NE(bitmap(2000 + i), other) << i;
        normals << bitmap(2000 + i);
    }
}
