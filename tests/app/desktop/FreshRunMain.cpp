// A fresh run (a child started by its parent test, which names the screen) runs on an X desktop of
// its own, with a window manager, started before the toolkit and ended after it. The parent needs
// no desktop: it only starts the children and counts what they saw.
#include "XDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* screen = std::getenv("Q5_DESKTOP_SCREEN");
    if (screen) {
        int width = 0;
        int height = 0;
        if (std::sscanf(screen, "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "Q5_DESKTOP_SCREEN is WIDTHxHEIGHT, not %s\n", screen);
            return 1;
        }
        QString why;
        if (!XDesktop::Start(true, &why, QSize(width, height))) {
            std::fprintf(stderr, "No X desktop for the tests: %s\n", qPrintable(why));
            return 1;
        }
    }
    const int result = RUN_ALL_TESTS();
    XDesktop::Stop();
    return result;
}
