/*
 * Drives a real push button widget through synthetic mouse and key events and checks its pixels,
 * signals, size and saved properties. Most tests build a button, attach signal spies once the
 * setup is done so that setup notices are not counted, send events straight to the widget, then
 * compare counts and a sampled pixel. Events are delivered synchronously, so results can be read
 * on the next line without running the event loop. Expected sizes depend on the twips-per-pixel
 * scale in force, which is why a scale object is declared ahead of the button.
 */
#include "controls/buttons/btn.h"
#include "platform/ui/geometry.h"
#include "tests/controls/control_test_support.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using controls::Btn;
using controls::Picture;
using controls::PropertyBag;
using namespace controltest;

namespace {

// The pictures are filled with one flat colour, so a single sampled pixel is enough to tell which
// picture is on screen.
const QColor kFace(200, 0, 0);
const QColor kPressed(0, 0, 200);

// A shown button with a 44 x 34 face and a pressed picture of the same size.
struct ShownBtn
{
    ShownBtn()
    {
        // Runs before the setters because it puts the defaults in place; the pictures set
        // afterwards replace them.
        btn.initProperties();
        btn.setPicture(solid(44, 34, kFace));
        btn.setDownPicture(solid(44, 34, kPressed));
        btn.show();
        // Lets the events queued by showing the window be handled here, so that they do not arrive
        // in the middle of a test.
        QCoreApplication::processEvents();
    }
    // Declared before the button on purpose: members are built in order and destroyed in reverse,
    // so the scale exists for the whole life of the button.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    Btn btn;
};

} // namespace

TEST(Btn, NewButtonIs1050By765Twips)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    Btn btn;
    EXPECT_EQ(btn.sizeTwips(), QSize(1050, 765));
    // The pixel size is the twips size divided by the scale: 1050 / 15 = 70 and 765 / 15 = 51.
    EXPECT_EQ(btn.size(), QSize(70, 51));
}

TEST(Btn, FacePictureSizesTheButton)
{
    // The pixel size follows the picture at any scale listed here, while the twips size is pixels
    // times scale: 44 x 34 gives 660 x 510 at 15 but 528 x 408 at 12.
    const struct
    {
        double twipsPerPixel;
        QSize picture;
        QSize twips;
    } cases[] = {
        { 15, { 44, 34 }, { 660, 510 } },
        { 15, { 35, 29 }, { 525, 435 } },
        { 12, { 44, 34 }, { 528, 408 } },
    };
    for (const auto &c : cases) {
        platform::ScopedTwipsPerPixel twips(c.twipsPerPixel, c.twipsPerPixel);
        Btn btn;
        btn.setPicture(solid(c.picture.width(), c.picture.height(), kFace));
        EXPECT_EQ(btn.sizeTwips(), c.twips) << c.picture.width() << " at " << c.twipsPerPixel;
        EXPECT_EQ(btn.size(), c.picture);
    }
}

TEST(Btn, PictureWithoutBitmapKeepsTheSize)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    const struct
    {
        const char *what;
        Picture picture;
    } cases[] = {
        { "nothing", Picture() },
        { "empty picture", Picture::empty() },
        { "missing file", Picture::load(QStringLiteral("/no/such/folder/face.bmp")) },
        { "missing resource", Picture::load(QStringLiteral(":/no/such/picture")) },
    };
    for (const auto &c : cases) {
        Btn btn;
        // Gives the button a size other than its initial 1050 x 765, so that keeping 660 x 510 can
        // be told apart from falling back to the size of a new button.
        btn.setPicture(solid(44, 34, kFace));
        // Attached after the first picture, so the single expected notice belongs to the second
        // setter call.
        QSignalSpy changed(&btn, &Btn::propertyChanged);
        btn.setPicture(c.picture);
        EXPECT_EQ(btn.sizeTwips(), QSize(660, 510)) << c.what;
        EXPECT_FALSE(btn.picture().hasBitmap()) << c.what;
        EXPECT_NE(shownAt(btn), kFace) << c.what << ": the old face is gone";
        // An assertion rather than an expectation, because the next line reads the first recorded
        // signal and would index an empty list.
        ASSERT_EQ(changed.count(), 1) << c.what;
        EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Picture"));
    }
}

TEST(Btn, PressShowsThePressedPictureBeforeMouseDownAndReleaseShowsTheFaceBeforeMouseUp)
{
    const struct
    {
        Qt::MouseButton button;
        // The button number the signals carry: 1 for left, 2 for right and 4 for middle. These are
        // the values compared with downButton and upButton below.
        int bit;
    } cases[] = { { Qt::LeftButton, 1 }, { Qt::RightButton, 2 }, { Qt::MiddleButton, 4 } };
    for (const auto &c : cases) {
        ShownBtn shown;
        Btn &btn = shown.btn;
        QColor duringDown, duringUp;
        int downButton = 0, upButton = 0;
        // The colour is sampled inside the handler, while the signal is still being emitted.
        // Sampling after press() returns could not show whether the picture changed before or
        // after the signal. The reference captures are valid because the button and the locals
        // live in the same loop pass.
        QObject::connect(&btn, &Btn::MouseDown, [&](int button, int, float, float) {
            downButton = button;
            duringDown = shownAt(btn);
        });
        QObject::connect(&btn, &Btn::MouseUp, [&](int button, int, float, float) {
            upButton = button;
            duringUp = shownAt(btn);
        });
        press(btn, { 10, 5 }, c.button);
        EXPECT_EQ(shownAt(btn), kPressed) << c.bit;
        release(btn, { 10, 5 }, c.button);
        EXPECT_EQ(duringDown, kPressed) << c.bit;
        // The face must already be back when the release signal is raised, so a handler that looks
        // at the button sees it unpressed.
        EXPECT_EQ(duringUp, kFace) << c.bit;
        EXPECT_EQ(shownAt(btn), kFace) << c.bit;
        EXPECT_EQ(downButton, c.bit);
        EXPECT_EQ(upButton, c.bit);
    }
}

TEST(Btn, MouseEventsCarryTwipsAndShiftState)
{
    ShownBtn shown;
    QSignalSpy down(&shown.btn, &Btn::MouseDown);
    QSignalSpy moved(&shown.btn, &Btn::MouseMove);
    press(shown.btn, { 10, 5 }, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    move(shown.btn, { 20, 7 }, Qt::LeftButton);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(0).at(1).toInt(), 3); // Shift 1 + Ctrl 2
    // Positions are reported in twips relative to the button: pixel (10, 5) at 15 twips per pixel
    // gives 150 and 75.
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 150.0f);
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), 75.0f);
    ASSERT_EQ(moved.count(), 1);
    // A move has no button of its own, so the first argument holds the buttons held down: 1 here
    // for left, and 0 for the later move with none held.
    EXPECT_EQ(moved.at(0).at(0).toInt(), 1);
    EXPECT_FLOAT_EQ(moved.at(0).at(2).toFloat(), 300.0f);
    // Moves without a button held are reported too.
    move(shown.btn, { 21, 7 });
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 0);
}

TEST(Btn, ClickOnlyForALeftReleaseOverTheButton)
{
    const struct
    {
        const char *what;
        Qt::MouseButton button;
        QPointF releaseAt;
        int clicks;
    } cases[] = {
        { "left over the button", Qt::LeftButton, { 10, 5 }, 1 },
        { "right over the button", Qt::RightButton, { 10, 5 }, 0 },
        { "left released elsewhere", Qt::LeftButton, { 300, 200 }, 0 },
    };
    for (const auto &c : cases) {
        ShownBtn shown;
        QSignalSpy clicked(&shown.btn, &Btn::Click);
        QSignalSpy up(&shown.btn, &Btn::MouseUp);
        press(shown.btn, { 10, 5 }, c.button);
        move(shown.btn, c.releaseAt, c.button);
        release(shown.btn, c.releaseAt, c.button);
        EXPECT_EQ(clicked.count(), c.clicks) << c.what;
        EXPECT_EQ(up.count(), 1) << c.what << ": the release reaches the button that was pressed";
        EXPECT_EQ(shownAt(shown.btn), kFace) << c.what;
    }
}

TEST(Btn, DisablingRepaintsAtOnceEnablingDoesNot)
{
    ShownBtn shown;
    Btn &btn = shown.btn;
    // Left pressed on purpose, without a release, so that disabling has a pressed overlay to
    // remove.
    press(btn, { 10, 5 });
    ASSERT_EQ(shownAt(btn), kPressed);

    PaintCounter paints(btn);
    QSignalSpy changed(&btn, &Btn::propertyChanged);
    btn.setEnabled(false);
    // Read before any call to shownAt(), because grabbing the widget paints it and would raise the
    // count. No events are processed after setEnabled(), so a paint counted here happened inside
    // that call.
    EXPECT_GE(paints.count, 1);
    EXPECT_EQ(btn.overlay(), Btn::Overlay::None);
    EXPECT_EQ(shownAt(btn), kFace) << "a disabled button keeps showing its face";
    // Clears the paints caused by disabling and by the grab in the line above.
    paints.count = 0;
    btn.setEnabled(true);
    // Shows that enabling does not paint within the call. A repaint that was merely queued would
    // not be counted, since the event loop does not run in between.
    EXPECT_EQ(paints.count, 0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Enabled"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("Enabled"));
}

TEST(Btn, DisabledButtonRaisesNothing)
{
    ShownBtn shown;
    Btn &btn = shown.btn;
    // Comes before the spies and the input, so the whole press, move, release and key sequence
    // meets a disabled button.
    btn.setEnabled(false);
    QSignalSpy down(&btn, &Btn::MouseDown);
    QSignalSpy up(&btn, &Btn::MouseUp);
    QSignalSpy moved(&btn, &Btn::MouseMove);
    QSignalSpy clicked(&btn, &Btn::Click);
    QSignalSpy keys(&btn, &Btn::KeyDown);
    press(btn, { 10, 5 });
    EXPECT_EQ(shownAt(btn), kFace);
    move(btn, { 11, 5 }, Qt::LeftButton);
    release(btn, { 11, 5 });
    QTest::keyClick(&btn, Qt::Key_A);
    // Counts cannot be negative, so a sum of zero means that each of the five signals stayed
    // silent.
    EXPECT_EQ(down.count() + up.count() + moved.count() + clicked.count() + keys.count(), 0);
}

TEST(Btn, KeysAreReportedWithVirtualKeyCodes)
{
    // The key code and the character are separate values. Return has 13 for both, F1 and Left have
    // a code but no text and so give no KeyPress, and the Greek letter has no code (0) yet still
    // reports its character, 0x3B1. The shift value adds 1 for Shift, 2 for Ctrl and 4 for Alt.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int keyCode;
        int shift;
        QString text;
        int keyAscii; // 0: no KeyPress
    } cases[] = {
        { Qt::Key_A, Qt::ShiftModifier, 65, 1, QStringLiteral("A"), 65 },
        { Qt::Key_Return, Qt::NoModifier, 13, 0, QStringLiteral("\r"), 13 },
        { Qt::Key_F1, Qt::AltModifier, 112, 4, QString(), 0 },
        { Qt::Key_Left, Qt::ControlModifier, 37, 2, QString(), 0 },
        { static_cast<Qt::Key>(0x0391), Qt::NoModifier, 0, 0, QStringLiteral("α"), 0x3B1 },
    };
    for (const auto &c : cases) {
        ShownBtn shown;
        QSignalSpy down(&shown.btn, &Btn::KeyDown);
        QSignalSpy pressed(&shown.btn, &Btn::KeyPress);
        QSignalSpy up(&shown.btn, &Btn::KeyUp);
        // Built by hand so that the text can be set independently of the key. This one Qt press
        // event is the source of both KeyDown and, when there is text, KeyPress.
        QKeyEvent keyDown(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QKeyEvent keyUp(QEvent::KeyRelease, c.key, c.modifiers, c.text);
        QCoreApplication::sendEvent(&shown.btn, &keyDown);
        QCoreApplication::sendEvent(&shown.btn, &keyUp);
        ASSERT_EQ(down.count(), 1) << c.keyCode;
        EXPECT_EQ(down.at(0).at(0).toInt(), c.keyCode);
        EXPECT_EQ(down.at(0).at(1).toInt(), c.shift);
        ASSERT_EQ(up.count(), 1);
        EXPECT_EQ(up.at(0).at(0).toInt(), c.keyCode);
        if (c.keyAscii) {
            ASSERT_EQ(pressed.count(), 1) << c.keyCode;
            EXPECT_EQ(pressed.at(0).at(0).toInt(), c.keyAscii);
        } else {
            EXPECT_EQ(pressed.count(), 0) << c.keyCode;
        }
    }
}

TEST(Btn, PressWithoutPressedBitmapLeavesTheFace)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    Btn btn;
    // Leaves the pressed picture at its default, which has no bitmap, so the press has nothing to
    // draw over the face.
    btn.initProperties();
    btn.setPicture(solid(44, 34, kFace));
    btn.show();
    QSignalSpy down(&btn, &Btn::MouseDown);
    press(btn, { 5, 5 });
    EXPECT_EQ(shownAt(btn), kFace);
    EXPECT_EQ(down.count(), 1);
}

TEST(Btn, SmallerPressedPictureCoversOnlyItsOwnBlock)
{
    ShownBtn shown;
    // Replaces the 44 x 34 pressed picture with a 10 x 10 one. Pixel (2, 2) falls inside that
    // block, while (30, 20) lies outside it and must still show the face.
    shown.btn.setDownPicture(solid(10, 10, kPressed));
    press(shown.btn, { 5, 5 });
    EXPECT_EQ(shownAt(shown.btn, 2, 2), kPressed);
    EXPECT_EQ(shownAt(shown.btn, 30, 20), kFace);
}

TEST(Btn, SavesOnlyWhatDiffersFromTheDefaults)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    Btn fresh;
    fresh.initProperties();
    PropertyBag bag;
    fresh.writeProperties(bag);
    // A new button's pressed picture is an empty picture, not nothing.
    EXPECT_EQ(bag.keys(), QStringList { QStringLiteral("DownPicture") });

    Btn btn;
    btn.initProperties();
    btn.setPicture(solid(44, 34, kFace));
    btn.setDownPicture(solid(44, 34, kPressed));
    btn.setMouseIcon(solid(16, 16, Qt::black));
    btn.setMousePointer(controls::kCustomPointer);
    btn.setEnabled(false);
    // Drops the entry left by the fresh button, so the keys compared next come from this button
    // alone.
    bag.clear();
    btn.writeProperties(bag);
    EXPECT_EQ(bag.keys(),
        (QStringList { QStringLiteral("Picture"), QStringLiteral("DownPicture"), QStringLiteral("Enabled"),
            QStringLiteral("MouseIcon"), QStringLiteral("MousePointer") }));

    // Enabled again: the saved False is replaced by the default, which is not stored.
    btn.setEnabled(true);
    // Writes into the same bag without clearing it, so this also checks that storing a default
    // removes an older entry instead of leaving a stale False behind.
    btn.writeProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("Enabled")));
}

TEST(Btn, RestoresWhatWasSaved)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    Btn saved;
    saved.initProperties();
    saved.setPicture(solid(35, 29, kFace));
    saved.setDownPicture(solid(35, 29, kPressed));
    saved.setMousePointer(11);
    PropertyBag bag;
    saved.writeProperties(bag);

    Btn restored;
    // Reading takes the place of initProperties() here. The size is not among the saved keys; it
    // follows from the restored 35 x 29 picture: 525 x 435 twips.
    restored.readProperties(bag);
    EXPECT_EQ(restored.sizeTwips(), QSize(525, 435));
    EXPECT_EQ(restored.picture(), saved.picture());
    EXPECT_EQ(restored.downPicture(), saved.downPicture());
    EXPECT_EQ(restored.mousePointer(), 11);
    EXPECT_EQ(restored.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(restored.isEnabled());
}

TEST(Btn, RestoredDisabledWithoutRepaintOrNotice)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    PropertyBag bag;
    // The last argument is the default. False differs from it, so the entry is stored; writing
    // True here would leave the bag without it.
    bag.writeBool(QStringLiteral("Enabled"), false, true);
    Btn btn;
    btn.show();
    // Handles the first paints of the shown window before the counter is installed, otherwise they
    // could be mistaken for a repaint caused by reading.
    QCoreApplication::processEvents();
    PaintCounter paints(btn);
    QSignalSpy changed(&btn, &Btn::propertyChanged);
    btn.readProperties(bag);
    EXPECT_FALSE(btn.isEnabled());
    EXPECT_EQ(paints.count, 0);
    // Notices for other properties are allowed while reading; just the one for Enabled is ruled
    // out.
    for (const auto &notice : changed)
        EXPECT_NE(notice.at(0).toString(), QStringLiteral("Enabled"));
}

TEST(Btn, PointerShapes)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    QWidget host;
    // The host owns the button and deletes it when it goes out of scope, so there is no delete
    // here. The button is a child widget, and without a cursor of its own it takes the one of its
    // parent.
    Btn &btn = *new Btn(&host);
    btn.setMousePointer(controls::kCustomPointer);
    EXPECT_FALSE(btn.testAttribute(Qt::WA_SetCursor)) << "the custom shape without an icon is the default";
    btn.setMouseIcon(solid(16, 16, Qt::black));
    EXPECT_EQ(btn.cursor().shape(), Qt::BitmapCursor);
    btn.setMousePointer(2);
    EXPECT_EQ(btn.cursor().shape(), Qt::CrossCursor);
    btn.setMousePointer(controls::kDefaultPointer);
    // Checks the attribute and not the shape: it tells a button with no cursor of its own from one
    // that was explicitly given an arrow.
    EXPECT_FALSE(btn.testAttribute(Qt::WA_SetCursor));
}

TEST(Btn, DoubleClickIsOneClick)
{
    ShownBtn shown;
    Btn &btn = shown.btn;
    QSignalSpy down(&btn, &Btn::MouseDown);
    QSignalSpy up(&btn, &Btn::MouseUp);
    QSignalSpy clicked(&btn, &Btn::Click);
    press(btn, { 10, 5 });
    release(btn, { 10, 5 });
    // The platform reports the second press as a double click.
    sendMouse(btn, QEvent::MouseButtonDblClick, { 10, 5 }, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shownAt(btn), kFace);
    release(btn, { 10, 5 });
    // The first press and release give one down, one up and one click. The double click event adds
    // no down and no pressed picture, and its release adds an up but no click, hence 1, 2 and 1.
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}
