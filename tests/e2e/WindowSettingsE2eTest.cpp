// The window settings in a real window: full screen and a smaller window size chosen on the
// settings screen, and a window place, are applied at once and found again at the next start.
// The private Xvfb is 1280 x 720 with no window manager, so its window sizes are 800 x 600,
// 1024 x 576 and 1280 x 720.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "XvfbDisplay.h"

namespace {
using nlohmann::json;

std::string Line(const json& j) {
    return j.dump() + "\n";
}
std::string Key(int frame, const char* key) {
    return Line({{"frame", frame}, {"key", key}, {"down", true}}) +
           Line({{"frame", frame + 1}, {"key", key}, {"down", false}});
}

std::vector<json> Dumps(const ProgramResult& r) {
    std::vector<json> dumps;
    for (const std::string& line : r.lines()) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(WindowSettingsE2eTest, FullScreenAndASmallerWindowAreAppliedAndRestoredAtTheNextStart) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;
    TempDir dir;
    // The settings screen from the SettingsTest panel; Down three times to the window size, Left to
    // 1024 x 576, Up to the display mode, Right to full screen. The place comes from the store,
    // as a window the player dragged there would leave it.
    const std::string first =
        Line({{"frame", 2}, {"prefs", {{"Settings.WindowX", 40}, {"Settings.WindowY", 30}}}}) +
        Line({{"frame", 4}, {"mouse", {{"x", 0.5}, {"y", 0.759}, {"button", 0}, {"down", true}}}}) +
        Line(
            {{"frame", 5}, {"mouse", {{"x", 0.5}, {"y", 0.759}, {"button", 0}, {"down", false}}}}) +
        Key(8, "Down") + Key(10, "Down") + Key(12, "Down") + Key(14, "Left") +
        Line({{"frame", 17}, {"dump", true}}) + Key(18, "Up") + Key(20, "Right") +
        Line({{"frame", 25}, {"dump", true}});
    ProgramResult r = RunProgram({"--scene", "SettingsTest", "--frames", "26", "--script",
                                  dir.Write("first.jsonl", first), "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<json> dumps = Dumps(r);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    EXPECT_EQ(dumps[0]["render"]["screen"], json::array({1024, 576})) << "the smaller window";
    EXPECT_EQ(dumps[0]["settings"]["window"]["position"], json::array({40, 30}));
    EXPECT_EQ(dumps[1]["render"]["screen"], json::array({1280, 720})) << "full screen";
    EXPECT_EQ(dumps[1]["render"]["fullScreen"], true);
    EXPECT_EQ(dumps[1]["settings"]["Settings.WindowWidth"], 1024);

    // Next start: full screen at once; F11 gives back the chosen window at its place.
    const std::string second = Line({{"frame", 3}, {"dump", true}}) + Key(5, "F11") +
                               Line({{"frame", 12}, {"dump", true}});
    r = RunProgram({"--scene", "SettingsTest", "--frames", "13", "--script",
                    dir.Write("second.jsonl", second), "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    dumps = Dumps(r);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    EXPECT_EQ(dumps[0]["render"]["fullScreen"], true);
    EXPECT_EQ(dumps[0]["render"]["screen"], json::array({1280, 720}));
    EXPECT_EQ(dumps[1]["render"]["fullScreen"], false);
    EXPECT_EQ(dumps[1]["render"]["screen"], json::array({1024, 576}));
    EXPECT_EQ(dumps[1]["settings"]["window"]["position"], json::array({40, 30}));
    EXPECT_EQ(dumps[1]["settings"]["Settings.Fullscreen"], 0) << "F11 is stored as well";
}

}  // namespace
