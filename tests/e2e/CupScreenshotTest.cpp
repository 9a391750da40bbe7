// The cup's bracket in a real window: the player's slots are gold at every level it reached,
// slots still to be played are plain and empty, and the lines join each pair to its winner.
#include <gtest/gtest.h>

#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
/// Pixels of the slot around (fx, fy) (fractions of the screen) that pass `test`.
template <class F>
int InSlot(const Texture2D& img, float fx, float fy, F test) {
    const int w = 80, h = 80;  // inside the 90-pixel slot
    const int x0 = int(fx * 1280) - w / 2, y0 = int((1 - fy) * 720) - h / 2;
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return n;
}

TEST(CupScreenshotTest, TheBracketShowsThePlayersWayInGold) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    TempDir dir;
    // An 8-team cup at level 2: participant 0 won its first match from position 0.
    const std::string script = dir.Write(
        "s.jsonl",
        "{\"frame\": 1, \"prefs\": {\"HaveCup\": 1, \"CupTeamNum\": 8, \"CupLevel\": 2, "
        "\"CupTeam0\": 3, \"CupTeam1\": 0, \"CupTeam2\": 1, \"CupTeam3\": 2, \"CupTeam4\": 4, "
        "\"CupTeam5\": 5, \"CupTeam6\": 6, \"CupTeam7\": 7, \"CupGraph10\": 0, \"CupGraph11\": 1, "
        "\"CupGraph12\": 2, \"CupGraph13\": 3, \"CupGraph14\": 4, \"CupGraph15\": 5, "
        "\"CupGraph16\": 6, \"CupGraph17\": 7, \"CupGraph20\": 0, \"CupGraph21\": 3, "
        "\"CupGraph22\": 4, \"CupGraph23\": 7}}\n"
        "{\"frame\": 5, \"mouse\": {\"x\": 0.5, \"y\": 0.65, \"button\": 0, \"down\": true}}\n"
        "{\"frame\": 6, \"mouse\": {\"x\": 0.5, \"y\": 0.65, \"button\": 0, \"down\": false}}\n");
    const std::string png = dir / "cup.png";
    ProgramResult r = RunProgram({"--scene", "CupTest", "--frames", "40", "--seed", "1", "--script",
                                  script, "--screenshot", png, "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto img = Texture2D::LoadPNG(png, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width(), 1280);

    // GetPixel counts rows from the bottom; InSlot takes top-left fractions.
    auto gold = [](const Color& c) {
        return c.r > 0.9f && c.g > 0.45f && c.g < 0.9f && c.b < 0.4f;
    };
    auto pale = [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_GT(InSlot(*img, 0.08f, 0.27f, gold), 150) << "level 1, position 0: the player";
    EXPECT_GT(InSlot(*img, 0.24f, 0.35f, gold), 150) << "level 2, position 0: the player";
    EXPECT_LT(InSlot(*img, 0.08f, 0.43f, gold), 40) << "level 1, position 1: a rival";
    EXPECT_LT(InSlot(*img, 0.39f, 0.51f, gold), 40) << "the final is not played yet";
    EXPECT_GT(InSlot(*img, 0.39f, 0.51f, pale), 3000) << "an empty slot is a plain card";
    EXPECT_LT(InSlot(*img, 0.08f, 0.43f, pale), 3000) << "a rival's slot carries its logo";
    // The line from the first slot runs right, toward its pair's joint.
    const Color line = img->GetPixel(int(0.135f * 1280), int((1 - 0.27f) * 720));
    EXPECT_TRUE(pale(line)) << line.r << " " << line.g << " " << line.b;
}
}  // namespace
