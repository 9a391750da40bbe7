// The program's command line: which options are accepted and how a bad one is refused.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
// Gives ParseCommandLine one long valid argument list and checks the options it fills in, then
// gives it a row of bad lists that must each fail with a message.
TEST(CommandLineTest, AcceptsOptionsAndRejectsBadOnes) {
    AppOptions o;
    std::string err;
    std::vector<ExtraFlag> extra{{"autoplay", "bot"}};
    // Both spellings of a value are covered: a separate argument, as in --frames 600, and an
    // equals sign, as in --seed=1.
    ASSERT_TRUE(
        ParseCommandLine({"--headless", "--frames", "600", "--seed=1", "--screen", "800x600",
                          "--platform", "android", "--clock", "2026-12-22T19:30:00", "--autoplay"},
                         extra, o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.screenW, 800);
    EXPECT_EQ(o.platform, "android");
    EXPECT_TRUE(o.flags["autoplay"]);
    // A value must be valid as a whole: 12x is not read as 12, February 30 is no calendar day, and
    // a seed too large for its type is refused, not wrapped.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--frames"},
                                               {"--frames", "-1"},
                                               {"--frames", "12x"},
                                               {"--screen", "100"},
                                               {"--screen", "10x10"},
                                               {"--platform", "ios"},
                                               {"--clock", "2026-02-30"},
                                               {"--headless=1"},
                                               {"--seed", "99999999999999999999999"},
                                               {"--screenshot", "a.png"}}) {
        // Fresh objects for each case, so a message left by an earlier one cannot satisfy the
        // check below.
        AppOptions x;
        std::string e;
        EXPECT_FALSE(ParseCommandLine(bad, extra, x, e)) << bad[0];
        EXPECT_FALSE(e.empty());
    }
}
}  // namespace
