// The tests of this program run on an X desktop of their own (see XDesktop.h), started before
// the toolkit and ended after it.
#include "XDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QString why;
    if (!XDesktop::Start(true, &why)) {
        std::fprintf(stderr, "No X desktop for the tests: %s\n", qPrintable(why));
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    XDesktop::Stop();
    return result;
}
