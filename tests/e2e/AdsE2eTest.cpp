// The rewarded video in a real window: a press on the lightning button of the rewards panel
// covers the whole screen with the showcase (night sky above, pitch below, the blue action bar)
// and nothing of the panel shows through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
std::string Mouse(int frame, double x, double y, bool down) {
    return nlohmann::json{{"frame", frame},
                          {"mouse", {{"x", x}, {"y", y}, {"button", 0}, {"down", down}}}}
               .dump() +
           "\n";
}

TEST(AdsE2eTest, RewardedVideoCoversTheScreen) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    TempDir dir;
    std::string png = dir / "ad.png";
    // The video has loaded by frame 215; the lightning button is the panel's second.
    std::string script = Mouse(240, 0.496, 0.289, true) + Mouse(241, 0.496, 0.289, false);
    ProgramResult r =
        RunProgram({"--scene", "AdsTest", "--frames", "400", "--seed", "1", "--script",
                    dir.Write("s.jsonl", script), "--screenshot", png, "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto img = Texture2D::LoadPNG(png, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width(), 1280);

    Color sky = img->GetPixel(640, 300);  // between the beams, above the pitch
    EXPECT_LT(sky.r + sky.g, 0.9f);
    EXPECT_GT(sky.b, sky.g);
    Color pitch = img->GetPixel(60, 690);
    EXPECT_GT(pitch.g, pitch.r + 0.1f);
    EXPECT_GT(pitch.g, pitch.b + 0.1f);
    Color bar = img->GetPixel(460, 640);  // the action bar's edge, clear of its text
    EXPECT_GT(bar.b, 0.7f);
    EXPECT_LT(bar.r, 0.4f);
    // Where the panel's pink colour button was, the overlay is drawn instead.
    Color under = img->GetPixel(250, 180);
    EXPECT_FALSE(under.r > 0.7f && under.g < 0.5f && under.b > 0.45f) << "panel shows through";
}
}  // namespace
