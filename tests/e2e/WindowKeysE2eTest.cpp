// F11 and F12 from an automation script act as the window's keys do: full screen and back to the
// windowed size (with no window manager to restore it), and a numbered screenshot in the data
// folder. The private Xvfb is 1280 x 720, so a 640 x 480 window shows both sizes apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {

TEST(WindowKeysE2eTest, ScriptedF11TogglesFullScreenAndBackAndF12SavesAScreenshot) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;
    TempDir dir;
    std::ofstream(dir / "keys.jsonl") << R"({"frame": 5, "dump": true}
{"frame": 10, "key": "F11", "down": true}
{"frame": 11, "key": "F11", "down": false}
{"frame": 20, "dump": true}
{"frame": 22, "key": "F12", "down": true}
{"frame": 23, "key": "F12", "down": false}
{"frame": 30, "key": "F11", "down": true}
{"frame": 31, "key": "F11", "down": false}
{"frame": 40, "dump": true}
{"frame": 50, "key": "F12", "down": true}
{"frame": 51, "key": "F12", "down": false}
)";
    ProgramResult r = RunProgram({"--frames", "60", "--screen", "640x480", "--script",
                                  dir / "keys.jsonl", "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : r.lines()) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 3u) << r.out;
    const auto screen = [](const nlohmann::json& d) { return d["render"]["screen"]; };
    EXPECT_EQ(screen(dumps[0]), nlohmann::json::array({640, 480}));
    EXPECT_EQ(dumps[0]["render"]["fullScreen"], false);
    EXPECT_EQ(screen(dumps[1]), nlohmann::json::array({1280, 720})) << "full screen";
    EXPECT_EQ(dumps[1]["render"]["fullScreen"], true);
    EXPECT_EQ(screen(dumps[2]), nlohmann::json::array({640, 480})) << "the windowed size again";
    EXPECT_EQ(dumps[2]["render"]["fullScreen"], false);

    // The picture fills the whole screen in full screen: without a window manager the request
    // alone left the surface at its windowed size, drawn into the bottom-left corner.
    const std::string full = dir / "data/screenshot-22.png";
    ASSERT_TRUE(std::filesystem::exists(full)) << r.err;
    auto fullImg = Texture2D::LoadPNG(full, &error);
    ASSERT_TRUE(fullImg) << error;
    ASSERT_EQ(fullImg->width(), 1280);
    int lit = 0;
    for (int y = 20; y < 340; y += 8)
        for (int x = 700; x < 1260; x += 8) {
            const Color c = fullImg->GetPixel(x, y);
            lit += c.r + c.g + c.b > 0.1f ? 1 : 0;
        }
    EXPECT_GT(lit, 2000) << "the top-right of the full-screen picture is drawn";

    const std::string shot = dir / "data/screenshot-50.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.err;
    auto img = Texture2D::LoadPNG(shot, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width(), 640);
    EXPECT_EQ(img->height(), 480);
}

}  // namespace
