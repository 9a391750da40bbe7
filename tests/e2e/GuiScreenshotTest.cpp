// The GUI test scene in a real window under a private Xvfb: the screenshot shows both labels, the
// texture, the retained button and the half-transparent panel where they were placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
bool Near(const Color& a, const Color& b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

/// Pixels in `r` (x, y, width, height) that pass `test`.
template <class F>
int Count(const Texture2D& img, int x0, int y0, int w, int h, F test) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return n;
}

TEST(GuiScreenshotTest, LabelsTextureButtonAndFadedPanelAppearWherePlaced) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    TempDir dir;
    std::string png = dir / "gui.png";
    ProgramResult r = RunProgram({"--scene", "GuiTest", "--frames", "5", "--seed", "1",
                                  "--screenshot", png, "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto img = Texture2D::LoadPNG(png, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width(), 1280);
    ASSERT_EQ(img->height(), 720);

    const Color bg = img->GetPixel(10, 10);  // the camera's clear colour, outside every element
    auto differs = [&](const Color& c) { return !Near(c, bg, 0.25f); };

    // Chinese label at (40, 40, 700, 80): white ink along the whole string, none outside.
    EXPECT_GT(Count(*img, 40, 40, 300, 80, differs), 300) << "left part of 小红花队 2 : 1 向日葵队";
    EXPECT_GT(Count(*img, 340, 40, 300, 80, differs), 300) << "right part of the Chinese label";
    EXPECT_EQ(Count(*img, 40, 0, 700, 30, differs), 0) << "nothing above the label";

    // Latin label at (40, 140, 600, 80) in yellow.
    auto yellow = [](const Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b < 0.35f; };
    EXPECT_GT(Count(*img, 40, 140, 600, 80, yellow), 200) << "Flower Cup 1:05";

    // Orange square at (800, 40, 160, 160).
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    for (auto [px, py] : {std::pair{805, 45}, {880, 120}, {955, 195}})
        EXPECT_TRUE(Near(img->GetPixel(px, py), orange, 0.08f)) << px << "," << py;
    EXPECT_FALSE(Near(img->GetPixel(970, 120), orange, 0.2f)) << "the square ends at x = 960";

    // Retained button (blue, at 5 % / 60 % of the screen) and the white panel at half alpha.
    EXPECT_TRUE(Near(img->GetPixel(70, 440), Color(0.15f, 0.35f, 0.85f), 0.08f));
    Color half{bg.r * 0.5f + 0.5f, bg.g * 0.5f + 0.5f, bg.b * 0.5f + 0.5f};
    EXPECT_TRUE(Near(img->GetPixel(716, 408), half, 0.08f))
        << "panel under a canvas group at alpha 0.5";
}
}  // namespace
