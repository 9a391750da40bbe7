// FC_ASSERT is on in every build: it aborts in tests and logs once per place in a player's build.
#include <gtest/gtest.h>

#include "core/Contract.h"
#include "core/Log.h"

namespace {
// Checks both ways a broken contract can behave, through one helper that holds a single FC_ASSERT,
// so breaks from different tests come from the same place. The tests start in aborting mode; a
// ContractLogScope turns that into logging while it lives, and the failure counter and a
// LogCapture show what was counted and what was written.
void NeedsPositive(int n) {
    FC_ASSERT(n > 0, "pass a positive count");
}
}  // namespace

TEST(ContractTest, BrokenContractAbortsWithTheConditionPlaceAndFix) {
    ASSERT_EQ(Contracts::mode(), ContractMode::Abort) << "the test main turns aborting on";
    // The pattern takes any line number, so moving the helper within the file does not break the
    // test.
    EXPECT_DEATH(NeedsPositive(0),
                 "contract broken: n > 0 at tests/unit/core/ContractTest.cpp:[0-9]+: "
                 "pass a positive count");
}

TEST(ContractTest, KeptContractSaysNothing) {
    LogCapture log;
    // The counter is shared by the whole program, so the test compares with its earlier value, not
    // with zero.
    const int before = Contracts::FailureCount();
    NeedsPositive(3);
    EXPECT_EQ(Contracts::FailureCount(), before);
    EXPECT_EQ(log.errors, 0);
}

TEST(ContractTest, LogModeReportsOncePerPlaceAndCarriesOn) {
    LogCapture log;
    {
        ContractLogScope scope;
        NeedsPositive(0);
        NeedsPositive(-1);
        EXPECT_EQ(scope.failures(), 2) << "every break counts";
        EXPECT_EQ(log.errors, 1) << "but one place logs once";
        // With 0 as its last argument rfind can only match at the start, so a result of 0 means
        // the message begins with this text.
        EXPECT_EQ(log.last.rfind("contract broken: n > 0 at tests/unit/core/ContractTest.cpp:", 0),
                  0u)
            << "the place is named from the repository root: " << log.last;
        EXPECT_NE(log.last.find("pass a positive count"), std::string::npos) << log.last;
    }
    EXPECT_EQ(Contracts::mode(), ContractMode::Abort) << "the scope restores the mode";
    ContractLogScope again;
    NeedsPositive(0);
    EXPECT_EQ(log.errors, 2) << "a new scope lets the place report again";
}
