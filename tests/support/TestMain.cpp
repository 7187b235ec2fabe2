// The main of every test program: GoogleTest with the test kit's isolation installed.
#include <gtest/gtest.h>

#include "support/TestKit.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testkit::installTestKit();
    return RUN_ALL_TESTS();
}
