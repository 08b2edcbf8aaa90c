/*
 * Checks a control that reports the pointer entering and leaving, and that can size itself to its
 * picture. It learns of the pointer from move events alone: the first move inside raises the enter
 * signal and grabs the mouse, and the first one outside raises the leave signal and releases the
 * grab. The grab is state shared by the whole application, so the fixture clears it after each
 * test that uses it. Other tests follow automatic sizing, the back colour and saving, where the
 * order of the setters affects the resulting size.
 */
#include "controls/buttons/enter_btn.h"
#include "platform/ui/geometry.h"
#include "tests/controls/control_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using controls::EnterBtn;
using controls::Picture;
using controls::PropertyBag;
using namespace controltest;

namespace {

struct ShownEnterBtn
{
    ShownEnterBtn()
    {
        btn.initProperties();
        btn.show();
        QCoreApplication::processEvents();
    }
    // A test may end with the pointer still inside and the mouse grabbed, as the first test using
    // this fixture does. The body runs before the members are destroyed, so the button is still
    // alive when it is released, and the next test starts without a grab.
    ~ShownEnterBtn()
    {
        if (QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
    }
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    EnterBtn btn;
};

} // namespace

TEST(EnterBtn, NewControlIs510By510Twips)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    EnterBtn btn;
    btn.initProperties();
    EXPECT_EQ(btn.sizeTwips(), QSize(510, 510));
    EXPECT_TRUE(btn.autoSize());
    EXPECT_FALSE(btn.pointerInside());
}

TEST(EnterBtn, ManyMovesInsideRaiseOneEnterAndLeavingOneLeave)
{
    ShownEnterBtn shown;
    EnterBtn &btn = shown.btn; // 34 x 34 pixels
    QSignalSpy entered(&btn, &EnterBtn::MouseEnter);
    QSignalSpy left(&btn, &EnterBtn::MouseLeave);
    // Sends eight moves, from x = 1 to x = 29, and just the first may raise the enter signal.
    for (int x = 1; x < 30; x += 4)
        move(btn, { double(x), 10 });
    // On the right and bottom edge: still inside.
    move(btn, { 34, 34 });
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(btn.pointerInside());
    EXPECT_EQ(QWidget::mouseGrabber(), &btn);

    // The control is 510 / 15 = 34 pixels wide and 34 still counts as inside, so 35 is the first
    // whole position beyond the edge.
    move(btn, { 35, 10 });
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(btn.pointerInside());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is let go when the pointer leaves";

    move(btn, { 5, 5 });
    EXPECT_EQ(entered.count(), 2) << "coming back enters again";
}

TEST(EnterBtn, AutoSizeSizesToThePictureInHimetric)
{
    // 96 x 48 pixels at 15 twips per pixel are 2540 x 1270 HIMETRIC units: one inch by half an inch.
    const struct
    {
        const char *what;
        bool autoSize;
        Picture picture;
        QSize twips;
    } cases[] = {
        { "auto size", true, solid(96, 48, Qt::blue), { 1440, 720 } },
        { "no auto size", false, solid(96, 48, Qt::blue), { 510, 510 } },
        { "empty picture", true, Picture::empty(), { 510, 510 } },
        { "nothing", true, Picture(), { 510, 510 } },
    };
    for (const auto &c : cases) {
        platform::ScopedTwipsPerPixel twips(15, 15);
        // HIMETRIC has 2540 units to the inch and twips have 1440. So 96 pixels are 96 x 15 = 1440
        // twips, or 2540 units, and converting back must give 1440 again without a rounding loss.
        EXPECT_EQ(solid(96, 48, Qt::blue).sizeHimetric(), QSize(2540, 1270));
        EnterBtn btn;
        btn.initProperties();
        // Set before the picture, because automatic sizing is on by default and would already have
        // resized the control in the case that expects 510 x 510.
        btn.setAutoSize(c.autoSize);
        btn.setPicture(c.picture);
        EXPECT_EQ(btn.sizeTwips(), c.twips) << c.what;
    }
}

TEST(EnterBtn, TurningAutoSizeOnSizesToThePictureItHas)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    EnterBtn btn;
    btn.initProperties();
    // Keeps the control at its initial size while the picture is set, so the resize seen later can
    // come only from turning the option on.
    btn.setAutoSize(false);
    btn.setPicture(solid(96, 48, Qt::blue));
    QSignalSpy changed(&btn, &EnterBtn::propertyChanged);
    btn.setAutoSize(true);
    EXPECT_EQ(btn.sizeTwips(), QSize(1440, 720));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("AutoSize"));
}

TEST(EnterBtn, RestoringKeepsTheSizeTheHostSaved)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    EnterBtn saved;
    saved.initProperties();
    saved.setAutoSize(false);
    saved.setPicture(solid(96, 48, Qt::blue));
    saved.setAutoSize(true); // now 1440 x 720, saved with AutoSize True
    saved.setBackColor(0x0000FFu);
    PropertyBag bag;
    saved.writeProperties(bag);
    // AutoSize is True when saved, which is the default, so it leaves no entry and reading has to
    // fall back to True.
    EXPECT_EQ(bag.keys(), (QStringList { QStringLiteral("BackColor"), QStringLiteral("Picture") }));

    EnterBtn restored;
    // Sized before reading, as a host would do. Although the restored control has a 1440 x 720
    // picture and automatic sizing on, reading must not resize it.
    restored.resizeTwips(600, 300); // the host's saved size
    restored.readProperties(bag);
    EXPECT_EQ(restored.sizeTwips(), QSize(600, 300));
    EXPECT_TRUE(restored.autoSize());
    EXPECT_EQ(restored.backColor(), 0x0000FFu);
    // Blue is the colour of the picture. The back colour 0x0000FF is red, since the lowest byte of
    // a colour number is red, so this pixel proves that the picture covers the background.
    EXPECT_EQ(shownAt(restored, 1, 1), QColor(0, 0, 255)) << "the face is drawn";
}

TEST(EnterBtn, BackColorShowsWhereThereIsNoPicture)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    EnterBtn btn;
    btn.initProperties();
    btn.setBackColor(0x0000FFu); // red as a colour number
    EXPECT_EQ(shownAt(btn, 5, 5), QColor(255, 0, 0));
    // This value is not a plain colour number: it stands for the button colour of the widget's
    // palette, so the expected colour is read from there.
    btn.setBackColor(controls::kButtonFaceColor);
    EXPECT_EQ(shownAt(btn, 5, 5), btn.palette().color(QPalette::Button));
}

TEST(EnterBtn, PressReleaseAndClickAreReportedWithoutDrawing)
{
    ShownEnterBtn shown;
    EnterBtn &btn = shown.btn;
    btn.setBackColor(0x00FF00u);
    QSignalSpy down(&btn, &EnterBtn::MouseDown);
    QSignalSpy up(&btn, &EnterBtn::MouseUp);
    QSignalSpy clicked(&btn, &EnterBtn::Click);
    press(btn, { 4, 2 }, Qt::RightButton);
    // Sampled while the button is held down, to show that a press does not alter the face.
    EXPECT_EQ(shownAt(btn, 5, 5), QColor(0, 255, 0));
    release(btn, { 4, 2 }, Qt::RightButton);
    press(btn, { 4, 2 });
    release(btn, { 4, 2 });
    ASSERT_EQ(down.count(), 2);
    // The right button is reported as 2, and pixel (4, 2) at 15 twips per pixel as 60 and 30.
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 60.0f);
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), 30.0f);
    EXPECT_EQ(up.count(), 2);
    // Both buttons give a down and an up, but the right one gives no click, so two presses make
    // one click.
    EXPECT_EQ(clicked.count(), 1);
}
