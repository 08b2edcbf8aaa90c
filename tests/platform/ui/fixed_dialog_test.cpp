// Dialogs of fixed size, message boxes and input boxes have a title and a close box only: no
// system menu, no minimise or maximise button, and a size the window manager cannot change.

#include "platform/ui/fixed_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLayout>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// (The toolkit adds the system menu hint to any window with a close box; it only puts the
// window's icon in the title bar.)
constexpr Qt::WindowFlags kNotOnAFixedDialog
    = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;

// What a window manager reads from a shown window: its flags and whether its size is fixed.
struct Frame
{
    Qt::WindowFlags flags;
    bool fixedSize = false;
};

Frame frameOf(const QWidget &window)
{
    return { window.windowFlags(),
        !window.minimumSize().isEmpty() && window.minimumSize() == window.maximumSize() };
}

void expectTitleAndCloseBoxOnly(const Frame &frame)
{
    EXPECT_EQ(frame.flags & kNotOnAFixedDialog, Qt::WindowFlags()) << frame.flags;
    EXPECT_TRUE(
        frame.flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint))
        << frame.flags;
    EXPECT_TRUE(frame.fixedSize);
}

// Reads the frame of the modal box that the call opens and closes it again. Laid out again first
// when asked, as a change of font, style or screen lays a shown window out again.
template <typename Call> Frame frameOfModalBox(Call call, bool layOutAgain = false)
{
    Frame frame;
    QTimer::singleShot(0, [&frame, layOutAgain] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (layOutAgain && box->layout()) {
                box->layout()->invalidate();
                box->layout()->activate();
            }
            frame = frameOf(*box);
            box->reject();
        }
    });
    call();
    return frame;
}

class FixedForm : public platform::Form
{
};

} // namespace

TEST(FixedDialogs, MessageBoxesAndInputBoxesHaveATitleAndACloseBoxOnly)
{
    SCOPED_TRACE("message box");
    expectTitleAndCloseBoxOnly(frameOfModalBox([] {
        platform::MessageService::show(
            QStringLiteral("Το κείμενο αποθηκεύτηκε."), platform::MessageButtons::YesNo);
    }));
    SCOPED_TRACE("input box");
    expectTitleAndCloseBoxOnly(frameOfModalBox([] {
        platform::MessageService::input(
            { QStringLiteral("Όνομα της νέας βάσης:"), QStringLiteral("Νέα βάση"), QString() });
    }));
}

// Shown, a box lays itself out again; its size stays fixed (a box whose greatest size were free
// again could be maximised and sized by the window manager).
TEST(FixedDialogs, MessageBoxesAndInputBoxesStayFixedWhenLaidOutAgain)
{
    SCOPED_TRACE("message box");
    expectTitleAndCloseBoxOnly(frameOfModalBox(
        [] {
            platform::MessageService::show(QStringLiteral("Δεν επιτρέπεται η διαγραφή της Αρχαϊκής Βάσης"),
                platform::MessageButtons::Ok);
        },
        true));
    SCOPED_TRACE("input box");
    expectTitleAndCloseBoxOnly(frameOfModalBox(
        [] {
            platform::MessageService::input({ QStringLiteral("Δώστε μία περιγραφή για την βάση σας."),
                QStringLiteral("Δημιουργία βάσης"), QStringLiteral("Περιγραφή βάσης") });
        },
        true));
}

TEST(FixedDialogs, AnInputBoxKeepsTheSizeItWasGiven)
{
    const std::unique_ptr<QInputDialog> box(
        platform::makeInputBox({ QStringLiteral("Δώστε μία περιγραφή για την βάση σας."),
                                   QStringLiteral("Δημιουργία βάσης"), QStringLiteral("Περιγραφή βάσης") },
            nullptr));
    const QSize given = box->size();
    box->show();
    box->layout()->invalidate();
    box->layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(box->size(), given);
    EXPECT_EQ(box->minimumSize(), given);
    EXPECT_EQ(box->maximumSize(), given);
}

TEST(FixedDialogs, AFormOfFixedSizeShowsATitleAndACloseBoxWhateverItsFlagsSaid)
{
    const struct
    {
        const char *what;
        Qt::WindowFlags flags;
    } cases[] = {
        { "a plain dialog", Qt::Dialog },
        { "a dialog with every button",
            Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FixedForm form;
        form.setWindowFlags(c.flags);
        form.setFixedSize(300, 120);
        form.show();
        EXPECT_TRUE(form.isVisible());
        expectTitleAndCloseBoxOnly(frameOf(form));
        form.unload();
    }
}

TEST(FixedDialogs, OtherWindowsKeepTheirFrames)
{
    const struct
    {
        const char *what;
        Qt::WindowFlags flags;
        bool fixed;
    } cases[] = {
        { "a dialog the user sizes", Qt::Dialog | Qt::WindowMinMaxButtonsHint, false },
        { "a main window of fixed size",
            Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                | Qt::WindowCloseButtonHint,
            true },
        { "a frameless screen", Qt::Dialog | Qt::FramelessWindowHint, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FixedForm form;
        form.setWindowFlags(c.flags);
        if (c.fixed)
            form.setFixedSize(300, 120);
        form.show();
        EXPECT_EQ(form.windowFlags() & c.flags, c.flags) << form.windowFlags();
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        form.unload();
    }
}

TEST(FixedDialogs, AToolWindowStaysAToolWindow)
{
    EXPECT_EQ(
        platform::fixedDialogFlags(Qt::Tool | Qt::WindowMinimizeButtonHint) & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(platform::fixedDialogFlags(Qt::Window) & Qt::WindowType_Mask, Qt::Dialog);
}
