// The full-screen picture: where the picture goes (scaled to 97.5 % of the fitting size, centred),
// the window that draws it on black and restores the pointer, and its closing on any key or click.

#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"
#include "tests/viewer/presentation/picture_viewers_support.h"
#include "viewer/presentation/frm_max_photo.h"

#include <QApplication>
#include <QTest>

using platform::Form;

namespace {

// The picture is enlarged or reduced by the smaller of the two side ratios times 0.975, whole
// pixels are kept, and the rest is halved for the margins. For 400 x 200 in 800 x 600 the ratios
// are 2 and 3, so the factor is 1.95: 780 x 390 with margins of 10 and 105. For 4000 x 10 it is
// 0.195, so the height of 1.95 is cut to 1 and the top margin of 299.5 to 299.
TEST(FullPictureDestination, ScalesTo97AndAHalfPercentOfTheFittingSizeAndCentres)
{
    const struct
    {
        const char *what;
        QSize client;
        QSize picture;
        QRect expected;
    } cases[] = {
        { "wide picture, enlarged", { 800, 600 }, { 400, 200 }, { 10, 105, 780, 390 } },
        { "large picture, reduced, equal ratios", { 800, 600 }, { 1600, 1200 }, { 10, 7, 780, 585 } },
        // 6 x 0.975 kept in single precision is a hair under 5.85: 584 whole pixels.
        { "square picture in a wide area", { 800, 600 }, { 100, 100 }, { 108, 8, 584, 584 } },
        { "tall picture", { 800, 600 }, { 100, 400 }, { 327, 8, 146, 584 } },
        { "one pixel", { 800, 600 }, { 1, 1 }, { 107, 7, 585, 585 } },
        { "very wide picture", { 800, 600 }, { 4000, 10 }, { 10, 299, 780, 1 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect drawn = fullPictureDestination(c.client, c.picture);
        EXPECT_EQ(drawn, c.expected);
        // Centred: the margins on either side differ by one pixel at most.
        EXPECT_LE(std::abs(drawn.left() - (c.client.width() - drawn.right() - 1)), 1);
        // QRect::bottom() is top + height - 1, hence the extra 1. The one-pixel picture has 7 rows
        // above it and 600 - 591 - 1 = 8 below, which is why a difference of one is allowed.
        EXPECT_LE(std::abs(drawn.top() - (c.client.height() - drawn.bottom() - 1)), 1);
    }
}

TEST(FullPictureDestination, NothingIsDrawnWithoutAPictureOrAnArea)
{
    EXPECT_TRUE(fullPictureDestination({ 800, 600 }, { 0, 0 }).isEmpty());
    // One side of zero is enough to count as no picture, even though the other side is 50.
    EXPECT_TRUE(fullPictureDestination({ 800, 600 }, { 0, 50 }).isEmpty());
    EXPECT_TRUE(fullPictureDestination({ 0, 0 }, { 40, 30 }).isEmpty());
}

class FullPicture : public pvtest::PresentationTest
{
protected:
    // Opens through the same function the program calls, then runs the pending events so that
    // showing and drawing are done before a test looks. The tests count on Form::shared giving the
    // same object after an unload: a reference taken earlier is used again after a second openOn.
    frmMaxPhoto &openOn(const QString &path)
    {
        openFullPicture(path);
        QApplication::processEvents();
        return Form::shared<frmMaxPhoto>();
    }
};

TEST_F(FullPicture, DrawsThePictureCentredOnBlackAndRestoresThePointer)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(400, 200), QColor(220, 20, 20));
    frmMaxPhoto &window = openOn(file);

    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(window.backColor(), QColor(Qt::black));

    // The maximised size depends on the screen the test runs on, so the expected place is worked
    // out from the window's real size instead of fixed numbers.
    const QRect expected = fullPictureDestination(window.size(), QSize(400, 200));
    // Without this check two empty rectangles would compare equal and the pixel checks below would
    // mean nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(window.drawnAt(), expected);
    const QImage &canvas = window.canvas();
    // Equal sizes let window coordinates be used directly as canvas pixels.
    ASSERT_EQ(canvas.size(), window.size());
    EXPECT_EQ(canvas.pixelColor(expected.center()), QColor(220, 20, 20));
    // Together with the bottom right corner this proves that the colour fills the whole rectangle
    // and not only its middle.
    EXPECT_EQ(canvas.pixelColor(expected.topLeft()), QColor(220, 20, 20));
    EXPECT_EQ(canvas.pixelColor(expected.bottomRight()), QColor(220, 20, 20));
    // Outside the picture the background shows.
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(canvas.width() - 1, canvas.height() - 1), QColor(Qt::black));
}

TEST_F(FullPicture, ActivatedAgainItDrawsThePictureAgainAtTheSamePlace)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(300, 300), QColor(20, 20, 220));
    frmMaxPhoto &window = openOn(file);
    const QRect first = window.drawnAt();
    // A copy, not a reference: it keeps the first drawing to compare with after the window has
    // drawn again.
    const QImage before = window.canvas();

    // Set busy by hand, so that the last check can only pass if the activation itself restores the
    // pointer.
    platform::ScreenPointer::setBusy(true);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so no event loop and no real change of the
    // active window are needed.
    QApplication::sendEvent(&window, &activate);

    EXPECT_EQ(window.drawnAt(), first);
    EXPECT_EQ(window.canvas(), before);
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

TEST_F(FullPicture, AnyKeyClosesIt)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(40, 30));
    for (const Qt::Key key :
        { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_F1 }) {
        SCOPED_TRACE(key);
        // Each key unloads the window, so every round opens it anew.
        frmMaxPhoto &window = openOn(file);
        ASSERT_TRUE(window.isLoaded());
        QTest::keyClick(&window, key);
        EXPECT_FALSE(window.isLoaded());
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(FullPicture, AClickAnywhereClosesIt)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(40, 30));
    for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton }) {
        // Both points of the inner loop are computed while the window is open, before the first
        // click unloads it.
        frmMaxPhoto &window = openOn(file);
        // On the picture and on the margin.
        for (const QPoint at : { window.drawnAt().center(), QPoint(1, 1) }) {
            // The click on the picture has closed the window by the second round, so it is opened
            // again for the click on the margin.
            if (!window.isLoaded())
                openOn(file);
            QTest::mouseClick(&window, button, Qt::NoModifier, at);
            EXPECT_FALSE(window.isLoaded());
        }
    }
}

TEST_F(FullPicture, ClosingReleasesThePictureAndTheNextOpeningShowsTheNewOne)
{
    const QString red = writePicture(QStringLiteral("r.png"), QSize(40, 30), Qt::red);
    // The two pictures differ in size as well as colour, so a leftover of the first would show in
    // either check.
    const QString green = writePicture(QStringLiteral("g.png"), QSize(30, 60), Qt::green);
    frmMaxPhoto &window = openOn(red);
    window.unload();
    EXPECT_TRUE(window.picture().isNull());
    EXPECT_TRUE(window.canvas().isNull());

    openOn(green);
    EXPECT_EQ(window.picture().size(), QSize(30, 60));
    EXPECT_EQ(window.canvas().pixelColor(window.drawnAt().center()), QColor(Qt::green));
}

// No picture to draw (an empty path, a missing file, a file that is no picture): a black window
// that closes on a click like any other, and the default pointer.
TEST_F(FullPicture, WithoutAPictureItShowsBlackAndStillClosesAndRestoresThePointer)
{
    const QString notAPicture
        = writePictureBytes(QStringLiteral("x.png"), QByteArrayLiteral("not a picture"));
    for (const QString &path :
        { QString(), programFolder + QStringLiteral("/Ormelina/Pictures/none.png"), notAPicture }) {
        SCOPED_TRACE(qPrintable(path));
        frmMaxPhoto &window = openOn(path);
        EXPECT_TRUE(window.isLoaded());
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        EXPECT_TRUE(window.drawnAt().isEmpty());
        // The middle of the window is where a centred picture would be, so black there means that
        // nothing was drawn.
        EXPECT_EQ(window.canvas().pixelColor(window.width() / 2, window.height() / 2), QColor(Qt::black));
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(window.isLoaded());
    }
}

TEST_F(FullPicture, SettingThePictureNeitherLoadsNorShowsTheWindow)
{
    const QString file = writePicture(QStringLiteral("p.png"), QSize(40, 30));
    // Takes the form without openFullPicture. The picture is readable at once after setThePicture,
    // while the window is still unloaded.
    frmMaxPhoto &window = Form::shared<frmMaxPhoto>();
    window.setThePicture(file);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.picture().size(), QSize(40, 30));
}

} // namespace
