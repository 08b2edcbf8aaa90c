/*
 * Checks a button that has a third picture for its disabled state and otherwise reacts to the
 * mouse like the push button. The tests revolve around the difference between the face being shown
 * and the normal picture that is kept and saved: setEnabled() chooses the face from the stored
 * pictures, while setPicture() replaces both the normal picture and the current face. Each state
 * is told apart by the colour of one pixel, and saved properties are passed through a bag to a
 * second button.
 */
#include "controls/buttons/dis_btn.h"
#include "platform/ui/geometry.h"
#include "tests/controls/control_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using controls::DisBtn;
using controls::Picture;
using controls::PropertyBag;
using namespace controltest;

namespace {

const QColor kNormal(0, 160, 0);
const QColor kPressed(0, 0, 200);
const QColor kDisabled(128, 128, 128);
// Differs from the three colours of the fixture, so a picture set during a test cannot be confused
// with one that was there before.
const QColor kOther(250, 200, 0);

// The Go button of the navigation window: 35 x 29 pictures.
struct GoButton
{
    GoButton()
    {
        btn.initProperties();
        btn.setPicture(solid(35, 29, kNormal));
        btn.setDownPicture(solid(35, 29, kPressed));
        btn.setDisabledPicture(solid(35, 29, kDisabled));
        btn.show();
        QCoreApplication::processEvents();
    }
    // Comes before the button so that the scale is in place when the button is built and is
    // destroyed after it.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    DisBtn btn;
};

} // namespace

TEST(DisBtn, NewButtonIs4800By3600TwipsUntilAFaceSizesIt)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    DisBtn btn;
    // At 15 twips per pixel this is 320 x 240 pixels, a placeholder area that the first face
    // replaces: 35 x 29 pixels become 525 x 435 twips.
    EXPECT_EQ(btn.sizeTwips(), QSize(4800, 3600));
    btn.setPicture(solid(35, 29, kNormal));
    EXPECT_EQ(btn.sizeTwips(), QSize(525, 435));
}

TEST(DisBtn, DisablingShowsTheDisabledPictureAndEnablingTheNormalOne)
{
    GoButton go;
    QSignalSpy changed(&go.btn, &DisBtn::propertyChanged);
    go.btn.setEnabled(false);
    EXPECT_EQ(shownAt(go.btn), kDisabled);
    go.btn.setEnabled(true);
    EXPECT_EQ(shownAt(go.btn), kNormal);
    EXPECT_EQ(changed.count(), 2);
}

TEST(DisBtn, PictureSetWhileDisabledIsTheFaceAtOnceAndTheNormalPictureLater)
{
    GoButton go;
    go.btn.setEnabled(false);
    // Disabling has already put the disabled picture on the face. This setter overrides it
    // although the button stays disabled, and the new picture is also remembered as the normal
    // one.
    go.btn.setPicture(solid(35, 29, kOther));
    EXPECT_EQ(shownAt(go.btn), kOther);
    // Each setting switches the face, also to the same state.
    go.btn.setEnabled(false);
    EXPECT_EQ(shownAt(go.btn), kDisabled);
    // The face comes from the stored normal picture, which is now kOther and no longer the kNormal
    // of the fixture.
    go.btn.setEnabled(true);
    EXPECT_EQ(shownAt(go.btn), kOther);
}

TEST(DisBtn, DisabledPictureSetterLeavesTheFace)
{
    GoButton go;
    QSignalSpy changed(&go.btn, &DisBtn::propertyChanged);
    // Stores the picture for later use. The button is enabled, so the visible face must not change
    // until the next setEnabled(false).
    go.btn.setDisabledPicture(solid(35, 29, kOther));
    EXPECT_EQ(shownAt(go.btn), kNormal);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("DisabledPicture"));
    go.btn.setEnabled(false);
    EXPECT_EQ(shownAt(go.btn), kOther);
}

TEST(DisBtn, DisabledButtonRaisesNothingAndKeepsItsDisabledPicture)
{
    GoButton go;
    go.btn.setEnabled(false);
    QSignalSpy down(&go.btn, &DisBtn::MouseDown);
    QSignalSpy up(&go.btn, &DisBtn::MouseUp);
    QSignalSpy clicked(&go.btn, &DisBtn::Click);
    // A press must not draw the pressed picture either, so the pixel is checked between press and
    // release and not just at the end.
    press(go.btn, { 5, 5 });
    EXPECT_EQ(shownAt(go.btn), kDisabled);
    release(go.btn, { 5, 5 });
    EXPECT_EQ(down.count() + up.count() + clicked.count(), 0);
}

TEST(DisBtn, PressAndReleaseAsThePushButton)
{
    GoButton go;
    QColor duringDown;
    QObject::connect(
        &go.btn, &DisBtn::MouseDown, [&](int, int, float, float) { duringDown = shownAt(go.btn); });
    QSignalSpy clicked(&go.btn, &DisBtn::Click);
    press(go.btn, { 5, 5 });
    release(go.btn, { 5, 5 });
    EXPECT_EQ(duringDown, kPressed);
    EXPECT_EQ(shownAt(go.btn), kNormal);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(DisBtn, SavedEnabledWithAllThreePicturesAndRestored)
{
    GoButton go;
    PropertyBag bag;
    go.btn.writeProperties(bag);
    // Enabled is missing from the list because its value is the default, True, which is not
    // stored.
    EXPECT_EQ(bag.keys(),
        (QStringList {
            QStringLiteral("Picture"), QStringLiteral("DownPicture"), QStringLiteral("DisabledPicture") }));

    DisBtn restored;
    restored.readProperties(bag);
    EXPECT_EQ(restored.sizeTwips(), QSize(525, 435));
    // The restored button is never shown; grabbing renders a hidden widget as well.
    EXPECT_EQ(shownAt(restored), kNormal);
    restored.setEnabled(false);
    EXPECT_EQ(shownAt(restored), kDisabled);
}

TEST(DisBtn, SavingWhileDisabledKeepsTheNormalPicture)
{
    GoButton go;
    go.btn.setEnabled(false);
    PropertyBag bag;
    go.btn.writeProperties(bag);
    // The face is the disabled picture at this point. Saving the face instead of the normal
    // picture would lose the normal one for good after a round trip.
    EXPECT_EQ(bag.readPicture(QStringLiteral("Picture")), go.btn.normalPicture());

    DisBtn restored;
    restored.readProperties(bag);
    EXPECT_FALSE(restored.isEnabled());
    // Restoring applies the state without switching the face; the host's next setting does.
    EXPECT_EQ(shownAt(restored), kNormal);
    restored.setEnabled(true);
    EXPECT_EQ(shownAt(restored), kNormal);
}
