// The school lobby in a real window under a private Xvfb: the start panel shows its title ribbon,
// the two preview characters and the focused classroom button; after a walk to the door the
// green start button stands in the lower right.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "XvfbDisplay.h"
#include "render/Texture2D.h"

namespace {
/// Pixels in (x0, y0, w, h) that pass `test`.
template <class F>
int Count(const Texture2D& img, int x0, int y0, int w, int h, F test) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += test(img.GetPixel(x, y)) ? 1 : 0;
    return n;
}
bool Gold(const Color& c) {
    return c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
}
bool Blue(const Color& c) {
    return c.b > 0.7f && c.r < 0.5f;
}
bool Green(const Color& c) {
    return c.g > 0.55f && c.r < 0.6f && c.b < 0.5f;
}
bool Orange(const Color& c) {
    return c.r > 0.85f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
}

std::unique_ptr<Texture2D> Shot(const std::string& script, int frames, TempDir& dir) {
    std::string png = dir / "lobby.png", error;
    std::vector<std::string> args = {
        "--scene", "LobbyTest",    "--frames", std::to_string(frames), "--seed",
        "1",       "--screenshot", png,        "--data-dir",           dir / "data"};
    if (!script.empty()) args.insert(args.end(), {"--script", dir.Write("s.jsonl", script)});
    ProgramResult r = RunProgram(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto img = Texture2D::LoadPNG(png, &error);
    EXPECT_TRUE(img) << error;
    return img;
}

TEST(LobbyE2eTest, StartPanelAndTheDoorsStartButtonLookRight) {
    XvfbDisplay x;
    std::string error;
    ASSERT_TRUE(x.StartForChildren(error)) << error;

    TempDir dir;
    auto start = Shot("", 20, dir);
    ASSERT_TRUE(start);
    EXPECT_GT(Count(*start, 384, 18, 512, 60, Orange), 5000) << "the title ribbon";
    EXPECT_GT(Count(*start, 520, 600, 240, 60, Blue), 3000) << "the 进入课堂 button";
    // The focus frame runs round that button: its left and top edges are gold.
    EXPECT_GT(Count(*start, 488, 590, 12, 90, Gold), 150) << "focus frame, left side";
    EXPECT_GT(Count(*start, 500, 580, 280, 8, Gold), 500) << "focus frame, top side";
    // Something other than floor stands where the two characters are.
    auto notFloor = [](const Color& c) { return c.b > c.r * 0.8f || (c.r > 0.9f && c.g > 0.8f); };
    EXPECT_GT(Count(*start, 280, 250, 140, 140, notFloor), 2000) << "the boy";
    EXPECT_GT(Count(*start, 860, 250, 140, 140, notFloor), 2000) << "the girl";

    const std::string walk =
        "{\"frame\": 10, \"key\": \"Return\", \"down\": true}\n"
        "{\"frame\": 11, \"key\": \"Return\", \"down\": false}\n"
        "{\"frame\": 190, \"key\": \"Right\", \"down\": true}\n"
        "{\"frame\": 228, \"key\": \"Right\", \"down\": false}\n"
        "{\"frame\": 230, \"key\": \"Up\", \"down\": true}\n"
        "{\"frame\": 305, \"key\": \"Up\", \"down\": false}\n";
    TempDir dir2;
    auto door = Shot(walk, 320, dir2);
    ASSERT_TRUE(door);
    EXPECT_GT(Count(*door, 960, 575, 250, 60, Green), 5000) << "the start-match button";
}
}  // namespace
