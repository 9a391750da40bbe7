#include <gtest/gtest.h>

#include "core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::SetQuiet(true);  // tests read warnings through LogCapture
    return RUN_ALL_TESTS();
}
