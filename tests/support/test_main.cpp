#include "platform/ui/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace testenv {
void setUp();
void tearDown();
} // namespace testenv

int main(int argc, char **argv)
{
    // Headless, and never the user's own home, registry or data folder.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testenv::setUp();
    int result = 0;
    {
        QApplication app(argc, argv);
        // The fonts the layouts name are drawn in the faces the programs draw them in, so that what
        // a test measures is what the user sees.
        platform::Fonts::install();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    testenv::tearDown();
    return result;
}
