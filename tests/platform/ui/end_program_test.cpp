/*
 * Checks that a test can catch the call that ends the program, and that without a catcher the
 * process ends at once with the given exit code. The window in use writes a file when it is asked
 * or told about closing, so a missing file shows that it heard nothing.
 */
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"

#include "tests/support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A window that leaves a mark when it is asked or told about its closing.
class MarkingForm : public Form
{
public:
    explicit MarkingForm(QString mark)
        : m_mark(std::move(mark))
    {
    }

protected:
    bool onQueryUnload(UnloadMode) override
    {
        QFile file(m_mark);
        file.open(QIODevice::WriteOnly);
        return false;
    }
    void onUnload() override
    {
        QFile file(m_mark);
        file.open(QIODevice::WriteOnly);
    }

private:
    QString m_mark;
};

} // namespace

TEST(EndProgram, TestsInterceptTheCall)
{
    {
        ScopedEndProgramInterceptor interceptor;
        Form form;
        form.show();
        endProgram();
        endProgram(3);
        EXPECT_EQ(interceptor.calls(), 2);
        EXPECT_EQ(interceptor.lastExitCode(), 3);
        EXPECT_TRUE(form.isLoaded()) << "an intercepted end touches no window";
        form.unload();
    }
}

TEST(EndProgramDeathTest, EndsAtOnceWithoutAskingAnyWindow)
{
    const QString mark = testenv::freshDir(QStringLiteral("end")) + QStringLiteral("/asked");
    // The statement runs in a child process whose memory this one cannot read, so the mark is a
    // file and not a member.
    EXPECT_EXIT(
        {
            MarkingForm form(mark);
            form.show();
            endProgram(7);
            // Never reached: the program has ended.
            std::exit(0);
        },
        testing::ExitedWithCode(7), "");
    EXPECT_FALSE(QFile::exists(mark)) << "the window was asked or told about its closing";
}
