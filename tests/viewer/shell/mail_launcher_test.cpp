// The mail launcher: the desktop's mail program started on an empty message, and the workspace's
// report when there is none.

#include "tests/viewer/shell/theme_test_support.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_mail.h"

using platform::Launcher;
using platform::LaunchKind;
using platform::MessageService;

namespace {

using MailLauncher = themetest::ScreensTest;

TEST_F(MailLauncher, StartsTheDesktopsMailProgramOnAnEmptyMessage)
{
    // The one call sits in the launcher's record, so the checks below read what was asked of the
    // desktop: its kind, its target and its arguments.
    EXPECT_TRUE(modMail::StartMailProgram());
    ASSERT_EQ(Launcher::calls().size(), 1u);
    EXPECT_EQ(Launcher::calls().front().kind, LaunchKind::Mail);
    // The link goes as it is: no address, no subject.
    EXPECT_EQ(Launcher::calls().front().target, modMail::GetMailtoCommand());
    // The target is compared with the command and the command with its literal text, so a change
    // on either side shows.
    EXPECT_EQ(modMail::GetMailtoCommand(), QStringLiteral("mailto:"));
    EXPECT_TRUE(Launcher::calls().front().arguments.isEmpty());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(MailLauncher, WithoutAMailProgramTheResultIsFalseAndNothingIsShown)
{
    // One scripted result makes the next start fail. The attempt is still recorded, hence one call
    // beside the false result.
    Launcher::scriptResults({ false });
    EXPECT_FALSE(modMail::StartMailProgram());
    EXPECT_EQ(Launcher::calls().size(), 1u);
    EXPECT_TRUE(MessageService::shown().empty());
}

// StartMailProgram only returns its result; the message comes from the workspace's button handler,
// which this test goes through.
TEST_F(MailLauncher, TheWorkspaceReportsAMissingMailProgramOnce)
{
    struct Row
    {
        bool started;
        int messages;
    };
    for (const Row row : { Row { false, 1 }, Row { true, 0 } }) {
        SCOPED_TRACE(row.started);
        // Shown messages pile up across rows. Without clearing, the second row would count the
        // first row's message and find 1 where it expects 0.
        MessageService::clearShown();
        Launcher::scriptResults({ row.started });
        MDIForm1::instance().ButtonClick(QStringLiteral("e-mail"));

        ASSERT_EQ(MessageService::shown().size(), std::size_t(row.messages));
        // With no message there is no front() to read, so the successful row ends here.
        if (row.messages == 0)
            continue;
        const platform::Message &message = MessageService::shown().front();
        EXPECT_EQ(message.text,
            QStringLiteral(
                "Δεν μπορώ να βρώ κάποιο πρόγραμμα αποστολής e-mail\nεγκατεστημένο στον υπολογιστή σας"));
        EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
    }
}

} // namespace
