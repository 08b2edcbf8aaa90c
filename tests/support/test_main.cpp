#include "platform/rtf/picture_bounds.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace testenv {
void setUp();
void tearDown();
} // namespace testenv

int main(int argc, char **argv)
{
    // Headless, and never the user's own home, registry or data folder.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(__SANITIZE_ADDRESS__)
    // The print support plugin's CUPS library keeps thread-local data; when the plugin is unloaded
    // at the end, LeakSanitizer's walk of the main thread's dynamic TLS meets the freed block and
    // crashes. Loaded here for good, the library outlives that walk.
    dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
    testenv::setUp();
    int result = 0;
    {
        QApplication app(argc, argv);
        // The fonts the layouts name are drawn in the faces the programs draw them in, so that what
        // a test measures is what the user sees.
        platform::Fonts::install();
        // Pictures are decoded within the bounds that the programs set at their start.
        platform::allowPicturesWithinBounds();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    testenv::tearDown();
    return result;
}
