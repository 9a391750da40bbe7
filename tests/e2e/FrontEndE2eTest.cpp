// The start screen and the main menu in a real window: Return on the start screen leads to the
// menu scene's lobby, whose 主菜单 button opens the main menu; its screenshot shows the title's
// ribbon, the menu buttons where the layout puts them and the coin balance plate.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
template <class F>
int Count(const Texture2D& img, int x0, int y0, int w, int h, F test) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return n;
}

TEST(FrontEndE2eTest, FromTheStartScreenThroughTheLobbyToTheMainMenuWithItsButtonsAndTitle) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    // The start button shows from 2 s; Return at 2.5 s leaves a second later. The lobby's
    // 主菜单 (top left, under the goal count) opens the main menu; the menu scene's fade-in
    // (2.5 s) is over by frame 420.
    TempDir dir;
    const std::string script = dir.Write("s.jsonl",
                                         "{\"frame\": 150, \"key\": \"Return\", \"down\": true}\n"
                                         "{\"frame\": 151, \"key\": \"Return\", \"down\": false}\n"
                                         "{\"frame\": 240, \"mouse\": {\"x\": 0.105, \"y\": "
                                         "0.24, \"button\": 0, \"down\": true}}\n"
                                         "{\"frame\": 241, \"mouse\": {\"x\": 0.105, \"y\": "
                                         "0.24, \"button\": 0, \"down\": false}}\n"
                                         "{\"frame\": 420, \"dump\": true}\n");
    const std::string png = dir / "menu.png";
    ProgramResult r = RunProgram({"--frames", "420", "--seed", "1", "--script", script,
                                  "--screenshot", png, "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json dump = nlohmann::json::parse(r.lines().at(0));
    EXPECT_EQ(dump["scene"], "MainMenu");
    EXPECT_EQ(dump["frontend"]["menus"], nlohmann::json::array({0}));
    EXPECT_EQ(dump["lobby"]["state"], "主菜单");

    auto img = Texture2D::LoadPNG(png, &error);
    ASSERT_TRUE(img) << error;
    auto blue = [](const Color& c) { return c.b > 0.75f && c.r < 0.5f && c.g > 0.45f; };
    auto red = [](const Color& c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; };
    auto gold = [](const Color& c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.3f; };
    // Quick match at (0.36, 0.56), 0.22 x 0.11 of the screen: a blue button face.
    EXPECT_GT(Count(*img, 400, 380, 120, 40, blue), 2000) << "the quick-match button";
    EXPECT_GT(Count(*img, 860, 380, 120, 40, blue), 2000) << "the cup-unlock button";
    // The title's red ribbon and gold letters across the top middle.
    EXPECT_GT(Count(*img, 420, 180, 440, 80, red), 1500) << "the title ribbon";
    EXPECT_GT(Count(*img, 420, 180, 440, 80, gold), 1500) << "the title letters";
    // The coin in the top-left corner.
    EXPECT_GT(Count(*img, 13, 7, 64, 57, gold), 800) << "the coin beside the balance";
}
}  // namespace
