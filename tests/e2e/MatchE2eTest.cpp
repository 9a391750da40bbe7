// The Gameplay scene in a real window under a private Xvfb, played the way a person starts a
// match: the intro skipped with Return, the kick-off taken with Z, a few seconds of play. The
// screenshots at the kick-off and during play must show the score bar and the clock in their
// places, the pitch in the middle of the frame and players on it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {

struct Box {
    int x, y, w, h;
};

template <class F>
float Share(const Texture2D& img, Box b, F test) {
    int n = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return float(n) / float(b.w * b.h);
}

bool Grass(const Color& c) {
    return c.g > 0.3f && c.g > c.r * 1.3f && c.g > c.b * 1.3f;
}
bool White(const Color& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
// The HUD panels are a slate blue; grass, sky and walls are not.
bool Panel(const Color& c) {
    return c.b > c.g + 0.08f && c.b > c.r + 0.12f && c.b > 0.3f;
}
// Kit colours of the two default teams: red (小红花队) and yellow (向日葵队), the yellow as
// dark as it shades on a shirt turned from the light.
bool Kit(const Color& c) {
    bool red = c.r > 0.4f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
    bool yellow = c.r > 0.5f && c.g > 0.4f && c.g < c.r && c.b < 0.5f * c.g;
    return red || yellow;
}

// At 1280 x 720: the score bar's label (6 %-16 % of the width, 1 %-9 % of the height), the
// clock's (80 %-92 %), and the pitch in the middle, clear of the touch controls at the sides.
constexpr Box kScore{77, 7, 128, 58}, kScorePanel{20, 2, 240, 60};
constexpr Box kClock{1024, 7, 154, 58}, kClockPanel{1030, 2, 140, 60};
constexpr Box kMiddle{320, 120, 560, 330};

class MatchE2eTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(x_.StartForChildren(error)) << error;
        std::ofstream(dir_ / "play.jsonl") << R"({"frame": 120, "key": "Return", "down": true}
{"frame": 122, "key": "Return", "down": false}
{"frame": 190, "dump": true}
{"frame": 200, "key": "Z", "down": true}
{"frame": 203, "key": "Z", "down": false}
{"frame": 500, "dump": true}
)";
    }

    /// Runs the match's first `frames` frames with the script; returns the screenshot and the
    /// dumps.
    std::unique_ptr<Texture2D> Run(int frames, std::vector<nlohmann::json>& dumps) {
        std::string png = dir_ / ("match" + std::to_string(frames) + ".png");
        ProgramResult r =
            RunProgram({"--scene", "Gameplay", "--frames", std::to_string(frames), "--seed", "1",
                        "--script", dir_ / "play.jsonl", "--screenshot", png, "--data-dir",
                        dir_ / ("data" + std::to_string(frames))});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        for (const std::string& line : r.lines()) dumps.push_back(nlohmann::json::parse(line));
        std::string error;
        auto img = Texture2D::LoadPNG(png, &error);
        EXPECT_TRUE(img) << error;
        return img;
    }

    static void ExpectMatchPicture(const Texture2D& img, const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(img.width(), 1280);
        ASSERT_EQ(img.height(), 720);
        EXPECT_GT(Share(img, kScorePanel, Panel), 0.6f) << "the score bar's panel";
        EXPECT_GT(Share(img, kScore, White), 0.04f) << "the score's digits";
        EXPECT_GT(Share(img, kClockPanel, Panel), 0.6f) << "the clock's panel";
        EXPECT_GT(Share(img, kClock, White), 0.04f) << "the clock's digits";
        EXPECT_GT(Share(img, kMiddle, Grass), 0.6f) << "the pitch fills the middle";
        EXPECT_GT(Share(img, kMiddle, Kit), 0.0005f) << "players in kit on the pitch";
    }

    XvfbDisplay x_;
    TempDir dir_;
};

TEST_F(MatchE2eTest, IntroSkippedKickOffTakenAndPlayShowHudPitchAndPlayers) {
    std::vector<nlohmann::json> dumps;
    auto kickoff = Run(190, dumps);
    ASSERT_TRUE(kickoff);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["match"]["GameState"], "ReadyToStart")
        << "Return skipped the intro to the kick-off";
    ExpectMatchPicture(*kickoff, "at the kick-off");

    dumps.clear();
    auto play = Run(500, dumps);
    ASSERT_TRUE(play);
    ASSERT_EQ(dumps.size(), 2u);
    const nlohmann::json& m = dumps[1]["match"];
    EXPECT_EQ(m["GameState"], "Play") << "Z took the kick-off";
    EXPECT_LT(m["MatchTime"].get<float>(), 180.0f) << "the clock runs";
    ExpectMatchPicture(*play, "during play");
}

}  // namespace
