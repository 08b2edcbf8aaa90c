// A long session leaks no files: windows that open the database again each time they are shown
// give every connection's file back when they close.

#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/process_usage.h"
#include "viewer/search/frm_search_resources.h"

namespace prtest {
namespace {

using testenv::openDescriptors;

class PresentationOpenFilesTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
    }
};

TEST_F(PresentationOpenFilesTest, TheSearchWindowOpenedManyTimesLeavesNoFileOpen)
{
    addResource({ 2, QStringLiteral("Κούρος") });
    presentation::MDIForm1 &activity = openActivity(1, 1);
    const auto openAndClose = [&activity] {
        activity.ButtonClick(QStringLiteral("SearchResources"));
        frmSearchResources &search = platform::Form::shared<frmSearchResources>();
        ASSERT_TRUE(search.isVisible());
        search.unload();
    };
    openAndClose(); // the first opening may load what stays for the run
    const int before = openDescriptors();
    for (int round = 0; round < 200; ++round)
        openAndClose();
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(messages().empty()) << messageTexts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace prtest
