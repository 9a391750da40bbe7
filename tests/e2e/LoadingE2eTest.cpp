// The loading scene in a real window under a private Xvfb: the schoolyard backdrop, and the
// bar filling from the left as the match is prepared, full once it is ready.
#include <gtest/gtest.h>

#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
bool Gold(const Color& c) {
    return c.r > 0.8f && c.g > 0.45f && c.b < 0.35f;
}

/// The share of the bar's middle row (its fill area, 1280 x 720) that is gold.
float GoldShare(const Texture2D& img) {
    const int y = int((0.83f + 0.0225f) * 720), x0 = 200, x1 = 1080;
    int gold = 0;
    for (int x = x0; x < x1; ++x) gold += Gold(img.GetPixel(x, y)) ? 1 : 0;
    return float(gold) / float(x1 - x0);
}

TEST(LoadingE2eTest, TheBarFillsFromTheLeftOverTheSchoolyard) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    TempDir dir;
    float share[2] = {0, 0};
    const int frames[2] = {4, 40};
    for (int i = 0; i < 2; ++i) {
        std::string png = dir / ("loading" + std::to_string(i) + ".png");
        ProgramResult r =
            RunProgram({"--scene", "Loading", "--frames", std::to_string(frames[i]), "--seed", "1",
                        "--screenshot", png, "--data-dir", dir / "data"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto img = Texture2D::LoadPNG(png, &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->width(), 1280);
        share[i] = GoldShare(*img);
        const Color sky = img->GetPixel(40, 20);
        EXPECT_TRUE(sky.b > 0.8f && sky.b > sky.r) << "the sky of the backdrop";
        const Color pitch = img->GetPixel(300, 450);
        EXPECT_TRUE(pitch.g > pitch.r && pitch.g > pitch.b) << "the pitch";
        if (i == 0) {
            EXPECT_TRUE(Gold(img->GetPixel(210, 613))) << "filled from the left";
            EXPECT_FALSE(Gold(img->GetPixel(1070, 613))) << "not yet at the right";
        }
    }
    EXPECT_GT(share[0], 0.1f);
    EXPECT_LT(share[0], 0.6f) << "a few frames in, the match is still being prepared";
    EXPECT_GT(share[1], 0.97f) << "full once the match is ready";
}

}  // namespace
