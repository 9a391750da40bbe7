#include <gtest/gtest.h>

#include "core/Contract.h"
#include "core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::SetQuiet(true);  // tests read warnings through LogCapture
    // A broken contract fails the test; tests of the fallback behind one use ContractLogScope.
    Contracts::SetMode(ContractMode::Abort);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
