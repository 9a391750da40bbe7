// A paced window idle in a menu, as a player runs it (no --frames): it shows the same picture as
// a run that draws every frame, while drawing again only what changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
/// "Frames drawn D of P" from the program's log: {D, P}, or {-1, -1}.
std::pair<long, long> FramesDrawn(const std::string& logFile) {
    std::ifstream in(logFile);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string log = ss.str();
    std::smatch m;
    if (!std::regex_search(log, m, std::regex("Frames drawn (\\d+) of (\\d+)"))) return {-1, -1};
    return {std::stol(m[1]), std::stol(m[2])};
}

TEST(IdleWindowE2eTest, TheMainMenuIdleShowsTheFullPictureAndTheStillPauseMenuIsNotRedrawn) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;
    TempDir dir;

    // The lobby's 主菜单 opens the main menu; a classmate keeps moving behind it. F12 at frame
    // 150 captures the paced window; the run with --frames draws every frame whole.
    const std::string click =
        "{\"frame\": 60, \"mouse\": {\"x\": 0.105, \"y\": 0.24, \"button\": 0, \"down\": true}}\n"
        "{\"frame\": 61, \"mouse\": {\"x\": 0.105, \"y\": 0.24, \"button\": 0, \"down\": false}}\n";
    std::ofstream(dir / "paced.jsonl") << click
                                       << "{\"frame\": 150, \"key\": \"F12\", \"down\": true}\n"
                                          "{\"frame\": 151, \"key\": \"F12\", \"down\": false}\n"
                                          "{\"frame\": 160, \"quit\": true}\n";
    std::ofstream(dir / "frames.jsonl") << click;
    ProgramResult paced = RunProgram({"--scene", "MainMenu", "--seed", "1", "--script",
                                      dir / "paced.jsonl", "--data-dir", dir / "paced"});
    ASSERT_EQ(paced.exitCode, 0) << paced.err;
    ProgramResult whole = RunProgram({"--scene", "MainMenu", "--seed", "1", "--frames", "150",
                                      "--script", dir / "frames.jsonl", "--screenshot",
                                      dir / "whole.png", "--data-dir", dir / "whole"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    // Named by the frame it was shown in: a loaded machine that catches up runs a few frames per
    // present, so F12 of frame 150 may be saved as a later one.
    std::filesystem::path shot;
    for (const auto& e : std::filesystem::directory_iterator(dir / "paced"))
        if (e.path().filename().string().rfind("screenshot-", 0) == 0) shot = e.path();
    ASSERT_FALSE(shot.empty()) << "F12 saved no screenshot";
    auto a = Texture2D::LoadPNG(shot, &error);
    ASSERT_TRUE(a) << error;
    auto b = Texture2D::LoadPNG(dir / "whole.png", &error);
    ASSERT_TRUE(b) << error;
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    // Drawn in parts the picture equals one drawn whole, but for edge pixels the software
    // rasteriser breaks ties differently in a target of its own, and the classmate, who may be
    // a frame apart when the slow machine catches up.
    long differ = 0;
    const auto& pa = a->rgba();
    const auto& pb = b->rgba();
    for (size_t i = 0; i < pa.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(pa[i + c]) - int(pb[i + c])) > 40) {
                ++differ;
                break;
            }
    EXPECT_LT(differ, long(pa.size() / 4 / 100)) << "pixels far from the picture drawn whole";
    auto [drawn, shown] = FramesDrawn(dir / "paced/flowercup.log");
    EXPECT_GT(shown, 0);
    EXPECT_LE(drawn, shown);

    // The pause menu stands still: after its first frames nothing is drawn again.
    std::ofstream(dir / "pause.jsonl") << "{\"frame\": 60, \"key\": \"Escape\", \"down\": true}\n"
                                          "{\"frame\": 61, \"key\": \"Escape\", \"down\": false}\n"
                                          "{\"frame\": 180, \"quit\": true}\n";
    ProgramResult pause = RunProgram({"--scene", "Gameplay", "--seed", "1", "--script",
                                      dir / "pause.jsonl", "--data-dir", dir / "pause"});
    ASSERT_EQ(pause.exitCode, 0) << pause.err;
    std::tie(drawn, shown) = FramesDrawn(dir / "pause/flowercup.log");
    ASSERT_GT(shown, 0) << pause.err;
    EXPECT_LT(drawn, shown / 2) << "drawn " << drawn << " of " << shown;
}
}  // namespace
