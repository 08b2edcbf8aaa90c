/*
 * Drives a HotBtn with simulated moves, presses and releases, and checks what it draws, which
 * signals it raises and whether it holds the mouse. Every picture is one solid colour, so the
 * colour read back from the button tells which picture is showing. Tests of a visible button go
 * through ShownHotBtn, which sets the scale, loads the pictures and shows the button. The mouse
 * grabber is shared by the whole program, so that helper gives it back at the end.
 */
#include "controls/buttons/hot_btn.h"
#include "platform/ui/geometry.h"
#include "tests/controls/control_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using controls::HotBtn;
using controls::Picture;
using controls::PropertyBag;
using namespace controltest;

namespace {

const QColor kFace(200, 0, 0);
const QColor kPressed(0, 0, 200);
const QColor kHover(250, 200, 0);

struct ShownHotBtn
{
    ShownHotBtn()
    {
        btn.initProperties();
        btn.setPicture(solid(44, 34, kFace));
        btn.setDownPicture(solid(44, 34, kPressed));
        btn.setUpPicture(solid(44, 34, kHover));
        btn.show();
        QCoreApplication::processEvents();
    }
    ~ShownHotBtn()
    {
        // A button that still holds the mouse at the end of a test would pass that state on to the
        // next one. The destructor body runs before btn is destroyed, so the grabber is still a
        // live widget here.
        if (QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
    }
    // Declared before btn, so the scale is set before the button is built and outlives it. At 15
    // twips per pixel the 44 x 34 pictures measure 660 x 510 twips.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    HotBtn btn;
};

} // namespace

TEST(HotBtn, NewButtonHasTheCustomPointerShape)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    HotBtn btn;
    // At 15 twips per pixel this is 70 x 51 pixels.
    EXPECT_EQ(btn.sizeTwips(), QSize(1050, 765));
    EXPECT_EQ(btn.mousePointer(), controls::kCustomPointer);
    EXPECT_EQ(btn.maskColor(), controls::kButtonFaceColor);
}

TEST(HotBtn, HoverDrawsTheUpPictureAndHoldsTheMouseUntilTheMoveOutside)
{
    ShownHotBtn shown;
    HotBtn &btn = shown.btn;
    QSignalSpy moved(&btn, &HotBtn::MouseMove);

    move(btn, { 10, 10 });
    EXPECT_EQ(shownAt(btn), kHover);
    EXPECT_EQ(QWidget::mouseGrabber(), &btn);

    move(btn, { 60, 10 });
    EXPECT_EQ(shownAt(btn), kFace);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The move that leaves the button is reported as well.
    EXPECT_EQ(moved.count(), 2);
}

TEST(HotBtn, PointOnTheEdgeCountsAsInside)
{
    // 44 x 34 pixels are 660 x 510 twips; x = 44 pixels is x = 660 twips.
    const struct
    {
        QPointF at;
        bool inside;
    } cases[] = { { { 44, 34 }, true }, { { 0, 0 }, true }, { { 45, 10 }, false }, { { 10, 35 }, false },
        { { -1, 10 }, false } };
    // A fresh button for each case keeps the hover of one from leaking into the next. The first
    // move starts the hover and the second is the one judged: x = 45 is 675 twips, past 660, and y
    // = 35 is 525, past 510.
    for (const auto &c : cases) {
        ShownHotBtn shown;
        move(shown.btn, { 10, 10 });
        move(shown.btn, c.at);
        EXPECT_EQ(shown.btn.overlay() == HotBtn::Overlay::Hover, c.inside) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(QWidget::mouseGrabber() == &shown.btn, c.inside) << c.at.x() << "," << c.at.y();
    }
}

TEST(HotBtn, MovesWithAButtonHeldDrawNothingAndRaiseNothing)
{
    ShownHotBtn shown;
    HotBtn &btn = shown.btn;
    QSignalSpy moved(&btn, &HotBtn::MouseMove);
    QColor duringDown;
    // Reads the colour inside the handler, which shows that the pressed picture is in place by the
    // time MouseDown is raised.
    QObject::connect(&btn, &HotBtn::MouseDown, [&](int, int, float, float) { duringDown = shownAt(btn); });

    press(btn, { 10, 10 });
    EXPECT_EQ(duringDown, kPressed);
    EXPECT_EQ(QWidget::mouseGrabber(), &btn);
    move(btn, { 12, 10 }, Qt::LeftButton);
    // x = 100 lies far outside the 44 pixels, yet the pressed picture stays.
    move(btn, { 100, 10 }, Qt::LeftButton);
    EXPECT_EQ(shownAt(btn), kPressed);
    EXPECT_EQ(moved.count(), 0);
}

TEST(HotBtn, AfterAReleaseTheFaceShowsUntilTheNextMove)
{
    ShownHotBtn shown;
    HotBtn &btn = shown.btn;
    QSignalSpy clicked(&btn, &HotBtn::Click);
    move(btn, { 10, 10 });
    press(btn, { 10, 10 });
    release(btn, { 10, 10 });
    EXPECT_EQ(shownAt(btn), kFace);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QWidget::mouseGrabber(), &btn) << "the mouse stays held until a move outside";
    move(btn, { 11, 10 });
    EXPECT_EQ(shownAt(btn), kHover);
}

TEST(HotBtn, EnabledSetterDoesNotRepaint)
{
    ShownHotBtn shown;
    PaintCounter paints(shown.btn);
    QSignalSpy changed(&shown.btn, &HotBtn::propertyChanged);
    shown.btn.setEnabled(false);
    shown.btn.setEnabled(true);
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST(HotBtn, SavesAndRestoresItsProperties)
{
    ShownHotBtn shown;
    HotBtn &btn = shown.btn;
    PropertyBag bag;
    btn.writeProperties(bag);
    // The custom pointer differs from the saved default 0; the mask colour is the default.
    EXPECT_EQ(bag.keys(),
        (QStringList { QStringLiteral("Picture"), QStringLiteral("MousePointer"),
            QStringLiteral("DownPicture"), QStringLiteral("UpPicture") }));

    btn.setMaskColor(0x00FF00FFu);
    btn.setMaskPicture(solid(44, 34, Qt::white));
    btn.setEnabled(false);
    // Writes into the same bag again, so values that have since left their defaults join those
    // already stored.
    btn.writeProperties(bag);
    HotBtn restored;
    restored.readProperties(bag);
    EXPECT_FALSE(restored.isEnabled());
    // No size is among the saved keys; it follows from the 44 x 34 picture.
    EXPECT_EQ(restored.sizeTwips(), QSize(660, 510));
    EXPECT_EQ(restored.maskColor(), 0x00FF00FFu);
    EXPECT_EQ(restored.maskPicture(), btn.maskPicture());
    EXPECT_EQ(restored.upPicture(), btn.upPicture());
    EXPECT_EQ(restored.downPicture(), btn.downPicture());
    EXPECT_EQ(restored.mousePointer(), controls::kCustomPointer);

    // Without a saved pointer shape, a restored button takes the default 0.
    HotBtn bare;
    bare.readProperties(PropertyBag());
    EXPECT_EQ(bare.mousePointer(), controls::kDefaultPointer);
}
