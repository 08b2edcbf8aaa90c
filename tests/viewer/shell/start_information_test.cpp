// The information screens of the help menu: a click, any key or another window of the viewer
// closes them; turning to another program does not.

#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/frm_about.h"
#include "viewer/shell/frm_dikaiomata.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using platform::Form;

namespace {

// Runs the two information screens through the same checks: screens() fetches both shared forms,
// show() opens one and makes it the active window, and each test then sends a click, a key or a
// change of active window and looks at whether the form is still loaded. The forms are shared
// objects that outlive a single check, so TearDown destroys them and the next test starts with new
// ones.
class StartInformation : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The active window is cleared first, so that no screen is still active while the forms
        // are destroyed.
        QApplication::setActiveWindow(nullptr);
        Form::destroySharedForms();
    }

    // Both screens, each to be shown (and made active) in turn by show().
    static QList<InformationScreen *> screens()
    {
        return { &Form::shared<frmAbout>(), &Form::shared<frmDikaiomata>() };
    }
    static void show(InformationScreen *screen)
    {
        screen->show();
        // The screens close when another window of the viewer becomes active, so the test sets the
        // active window itself instead of relying on the desktop to do it after show().
        QApplication::setActiveWindow(screen);
    }

    // Fixes the scale at 15 twips per pixel, so that expected pixel sizes do not depend on the
    // display of the machine.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
};

TEST_F(StartInformation, AFullScreenPictureOutOfTheTaskBar)
{
    for (InformationScreen *screen : screens()) {
        SCOPED_TRACE(screen->objectName().toStdString());
        show(screen);
        EXPECT_EQ(screen->size(), QSize(800, 600));
        // Qt::Tool shares bits with other window types, so the type is masked out and compared
        // whole; the frameless hint is a separate bit and can be tested alone.
        EXPECT_EQ(screen->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(screen->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(screen->picture().toImage(), ormelina::picture(screen->objectName()).toImage());
    }
}

TEST_F(StartInformation, AClickOrAnyReleasedKeyClosesIt)
{
    const struct
    {
        const char *what;
        std::function<void(QWidget *)> act;
    } cases[] = {
        { "left click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(400, 300)); } },
        { "right click", [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(10, 10)); } },
        { "Escape", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); } },
        { "a letter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_A); } },
        { "F1", [](QWidget *w) { QTest::keyClick(w, Qt::Key_F1); } },
        { "Shift alone", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Shift); } },
    };
    for (const auto &c : cases) {
        for (InformationScreen *screen : screens()) {
            SCOPED_TRACE(std::string(c.what) + " on " + screen->objectName().toStdString());
            show(screen);
            // Without this check, a screen that had failed to open would pass the two expectations
            // below.
            ASSERT_TRUE(screen->isVisible());
            c.act(screen);
            EXPECT_FALSE(screen->isLoaded());
            EXPECT_FALSE(screen->isVisible());
        }
    }
}

TEST_F(StartInformation, AKeyOnlyPressedLeavesItOpen)
{
    for (InformationScreen *screen : screens()) {
        show(screen);
        // keyClick sends a press and a release together; sending them apart shows that the release
        // is what closes the screen.
        QTest::keyPress(screen, Qt::Key_A);
        EXPECT_TRUE(screen->isLoaded());
        QTest::keyRelease(screen, Qt::Key_A);
        EXPECT_FALSE(screen->isLoaded());
    }
}

TEST_F(StartInformation, AnotherWindowOfTheViewerClosesItAnotherProgramDoesNot)
{
    // A plain widget is enough: being in the same process, it can become the application's active
    // window, whereas nullptr means that no window of the viewer is active.
    QWidget workspace;
    workspace.show();
    for (InformationScreen *screen : screens()) {
        SCOPED_TRACE(screen->objectName().toStdString());
        show(screen);
        QApplication::setActiveWindow(nullptr); // the student turns to another program
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_TRUE(screen->isVisible());

        QApplication::setActiveWindow(screen); // back from the other program
        EXPECT_TRUE(screen->isLoaded());
        QApplication::setActiveWindow(&workspace);
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_FALSE(screen->isVisible());
    }
}

TEST_F(StartInformation, OneScreenGivesWayToTheOther)
{
    // Showing the rights notice makes it the active window, which closes the authors screen.
    show(&Form::shared<frmAbout>());
    show(&Form::shared<frmDikaiomata>());
    EXPECT_FALSE(Form::shared<frmAbout>().isLoaded());
    EXPECT_TRUE(Form::shared<frmDikaiomata>().isVisible());
}

TEST_F(StartInformation, ShownAgainItIsLoadedAfresh)
{
    auto &about = Form::shared<frmAbout>();
    about.show();
    // The key goes straight to the widget, so this test need not make it the active window.
    QTest::keyClick(&about, Qt::Key_Space);
    ASSERT_FALSE(about.isLoaded());
    about.show();
    EXPECT_TRUE(about.isLoaded());
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmAbout")), &about);
}

} // namespace
