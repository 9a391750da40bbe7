// The renderer seen from outside: the program opens a real window under Xvfb, draws the render
// check scene with Mesa's software renderer and writes a screenshot, whose pixels are checked.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
struct Rgb {
    float r = 0, g = 0, b = 0;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

/// Mean colour over a pixel rectangle (x, y from the top-left).
Rgb Mean(const Texture2D& img, int x0, int y0, int x1, int y1) {
    Rgb m;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = img.GetPixel(x, y);
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
            ++n;
        }
    if (n) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

std::string Describe(const Rgb& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}

class RenderE2eTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        if (!xvfb.Start(error)) startError = error;
    }
    static void TearDownTestSuite() { xvfb.Stop(); }
    void SetUp() override {
        ASSERT_TRUE(startError.empty()) << startError << ": scripts/setup installs Xvfb";
        xvfb.UseForChildren();
        // In sanitizer builds: the GL driver's own allocations are not ours to chase.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    }

    /// Runs a scene for 30 frames in a window and loads its screenshot.
    std::unique_ptr<Texture2D> Shot(const std::string& scene) {
        std::string png = dir / (scene + ".png");
        ProgramResult r = RunProgram({"--scene", scene, "--frames", "30", "--seed", "1",
                                      "--screenshot", png, "--data-dir", dir / "data"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string error;
        auto img = Texture2D::LoadPNG(png, &error);
        EXPECT_NE(img, nullptr) << error << "\n" << r.err;
        return img;
    }

    static inline XvfbDisplay xvfb;
    static inline std::string startError;
    TempDir dir;
};

TEST_F(RenderE2eTest, NormalQualityShowsSkyFogGroundAndTheLitSphere) {
    auto img = Shot("RenderTest");
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width(), 1280);
    ASSERT_EQ(img->height(), 720);
    Rgb sky = Mean(*img, 0, 0, 1280, 60);
    Rgb horizon = Mean(*img, 0, 290, 300, 298);  // distant ground, deep in the fog
    Rgb ground = Mean(*img, 100, 640, 1180, 720);
    Rgb sphere = Mean(*img, 610, 350, 670, 410);
    Rgb beside = Mean(*img, 760, 440, 800, 480);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky " << Describe(sky);
    EXPECT_GT(sky.Luma(), 0.5f) << "sky " << Describe(sky);
    EXPECT_GT(ground.g, ground.r + 0.15f) << "grass " << Describe(ground);
    EXPECT_GT(ground.g, ground.b + 0.15f) << "grass " << Describe(ground);
    // Fog: far ground turns towards the fog colour (0.72, 0.80, 0.88), near ground stays green.
    EXPECT_GT(horizon.b, ground.b + 0.2f) << "horizon " << Describe(horizon);
    EXPECT_GT(sphere.Luma(), 0.75f) << "sphere " << Describe(sphere);
    EXPECT_GT(sphere.Luma(), beside.Luma() + 0.25f)
        << Describe(sphere) << " vs " << Describe(beside);
    EXPECT_GT(sphere.r, sphere.b + 0.2f) << "the sphere is yellow " << Describe(sphere);
}

TEST_F(RenderE2eTest, HighQualityBloomBrightensAroundHighlights) {
    auto normal = Shot("RenderTest");
    auto high = Shot("RenderTestHigh");
    ASSERT_TRUE(normal && high);
    // Just above the sphere's lit top and beside its bright flank: sky and grass at the normal
    // level, lit up by the glow at the high one.
    for (auto [x0, y0, x1, y1] : {std::array{620, 262, 680, 280}, std::array{742, 340, 760, 380}}) {
        Rgb n = Mean(*normal, x0, y0, x1, y1), h = Mean(*high, x0, y0, x1, y1);
        EXPECT_GT(h.Luma(), n.Luma() + 0.05f)
            << x0 << "," << y0 << ": " << Describe(h) << " vs " << Describe(n);
    }
    // Far from any highlight bloom adds nothing; only the mild grading differs.
    Rgb cornerNormal = Mean(*normal, 0, 0, 200, 60);
    Rgb cornerHigh = Mean(*high, 0, 0, 200, 60);
    EXPECT_NEAR(cornerHigh.Luma(), cornerNormal.Luma(), 0.06f)
        << Describe(cornerHigh) << " vs " << Describe(cornerNormal);
}

TEST_F(RenderE2eTest, ALargeMeshDrawnInSeenRunsLooksTheSameAsWhole) {
    // The same triangles as one large mesh, whose runs outside the view are left out, and as
    // strips that are drawn whole: every pixel the same, and the field fills the lower screen.
    auto runs = Shot("RenderRuns");
    auto strips = Shot("RenderRunsSplit");
    ASSERT_TRUE(runs && strips);
    ASSERT_EQ(runs->rgba().size(), strips->rgba().size());
    size_t differ = 0;
    for (size_t i = 0; i < runs->rgba().size(); ++i) differ += runs->rgba()[i] != strips->rgba()[i];
    EXPECT_EQ(differ, 0u);
    Rgb field = Mean(*runs, 0, 400, 1280, 720), sky = Mean(*runs, 0, 0, 1280, 40);
    EXPECT_GT(field.g, sky.g - 0.1f) << Describe(field);
    EXPECT_GT(sky.b, field.b + 0.2f) << Describe(sky) << " vs " << Describe(field);
}

TEST(RenderE2eNoDisplayTest, NoWindowExitsThreeWithAHint) {
    setenv("DISPLAY", ":4321", 1);  // no server there
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    ProgramResult r =
        RunProgram({"--scene", "RenderTest", "--frames", "5", "--data-dir", dir / "data"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}
}  // namespace
