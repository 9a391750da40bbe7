// Rebinding run whole by the program: the controls page driven by keys, the change kept across a
// restart, and the match's player shooting with the new key and no longer with the old one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {
using nlohmann::json;

// `event` is spliced in as raw JSON text, so it must be one or more complete members without the
// outer braces, such as "dump": true.
std::string Line(int frame, const std::string& event) {
    return "{\"frame\": " + std::to_string(frame) + ", " + event + "}\n";
}
// The release comes one frame after the press, so two taps of the same key need starts at least
// two frames apart to count as separate presses.
std::string Tap(int frame, const char* key) {
    const std::string k = std::string("\"key\": \"") + key + "\"";
    return Line(frame, k + ", \"down\": true") + Line(frame + 1, k + ", \"down\": false");
}

// One launch of the program per object: Start appends to `dumps` and At returns the first match,
// so a second Start on the same object could answer with the earlier run's frames.
struct GameRun {
    ProgramResult result;
    std::vector<json> dumps;
    void Start(TempDir& dir, const char* scene, const std::string& script, int frames) {
        // The data folder lies inside the caller's `dir`, so runs given the same TempDir share
        // their saves; that is how a restart is played here.
        result = RunProgram({"--headless", "--scene", scene, "--frames", std::to_string(frames),
                             "--seed", "3", "--script", dir.Write("s.jsonl", script), "--data-dir",
                             dir / "data"});
        for (const std::string& line : result.lines()) dumps.push_back(json::parse(line));
    }
    const json& At(int frame) const {
        for (const json& d : dumps)
            if (d["frame"] == frame) return d;
        // Static, because the function returns a reference that must outlive the call.
        static const json none;
        ADD_FAILURE() << "no dump at frame " << frame;
        return none;
    }
};

// With seed 3 and the kick-off passed at frame 20, team 1's second player has the ball from
// about frame 125; holding shoot from 130 to 150 charges a shot released at 150.
std::string MatchWithShootKey(const char* key) {
    // Each line carries its own frame, so the dump for 149 can be written after the release at
    // 150. It catches the key on its last held frame, and the one at 160 looks ten frames past the
    // release.
    return Tap(10, "Return") + Tap(20, "Z") +
           Line(130, std::string("\"key\": \"") + key + "\", \"down\": true") +
           Line(150, std::string("\"key\": \"") + key + "\", \"down\": false") +
           Line(149, "\"dump\": true") + Line(160, "\"dump\": true");
}

// The result points into `dump`, so the run that owns the dump must stay alive while it is used.
const json& Shooter(const json& dump) {
    for (const json& p : dump["players"])
        if (p["team"] == 1 && p["ControlType"] == "Player") return p;
    static const json none;
    ADD_FAILURE() << "no human-controlled player";
    return none;
}

TEST(ControlsSceneTest, ShootReboundOnThePageShootsWithTheNewKeyAfterARestart) {
    TempDir dir;
    // The page opens on the first row; six steps down is shoot.
    std::string page;
    // The presses fall at 20, 24, up to 40, each released before the next, and the last is up at
    // 41, ahead of Return at 50.
    for (int i = 0; i < 6; ++i) page += Tap(20 + 4 * i, "Down");
    page +=
        Tap(50, "Return") + Line(70, "\"dump\": true") + Tap(80, "V") + Line(90, "\"dump\": true");
    GameRun setup;
    setup.Start(dir, "ControlsTest", page, 95);
    ASSERT_EQ(setup.result.exitCode, 0) << setup.result.err;
    bool prompted = false;
    for (const json& label : setup.At(70)["gui"])
        prompted = prompted || label["text"] == "请按下新的按键";
    EXPECT_TRUE(prompted) << "the page asks for the new key";
    // Only the key changes; the pad button keeps its binding.
    EXPECT_EQ(setup.At(90)["settings"]["bindings"]["Shoot"], json({{"key", "V"}, {"pad", "b"}}));
    EXPECT_EQ(setup.At(90)["prefs"]["Settings.Bind.Shoot.Key"], "V");

    GameRun match;  // a new start on the same saves
    match.Start(dir, "Gameplay", MatchWithShootKey("V"), 160);
    ASSERT_EQ(match.result.exitCode, 0) << match.result.err;
    // V is still held at 149, so the third entry, the one for shoot, is set.
    EXPECT_EQ(match.At(149)["input"]["ButtonDown"], json::array({false, false, true, false}));
    const json& shot = Shooter(match.At(160));
    EXPECT_EQ(shot["PlayerState"], "Shoot");
    EXPECT_GT(shot["ShotPower"].get<double>(), 0.5);

    GameRun old;
    // Same folder again, so the stored V binding applies while the script holds C.
    old.Start(dir, "Gameplay", MatchWithShootKey("C"), 160);
    ASSERT_EQ(old.result.exitCode, 0) << old.result.err;
    EXPECT_EQ(old.At(149)["input"]["ButtonDown"], json::array({false, false, false, false}));
    EXPECT_NE(Shooter(old.At(160))["PlayerState"], "Shoot") << "C no longer shoots";
}

TEST(ControlsSceneTest, TheBindEventSwapsAndTheHintsFollow) {
    TempDir dir;
    GameRun run;
    // Shoot gives up b when it takes x, and Dribble receives that b in exchange. Z is never
    // pressed, so the kick-off is still pending at 14 and its hint is on screen.
    run.Start(dir, "Gameplay",
              Line(1, R"("bind": {"action": "Pass", "key": "A"})") +
                  Line(1, R"("bind": {"action": "Pass", "pad": "y"})") +
                  Line(2, R"("bind": {"action": "Shoot", "pad": "x"})") + Tap(10, "Return") +
                  Line(14, "\"dump\": true"),
              14);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const json& d = run.At(14);
    EXPECT_EQ(d["settings"]["bindings"]["Pass"], json({{"key", "A"}, {"pad", "y"}}));
    EXPECT_EQ(d["settings"]["bindings"]["Shoot"]["pad"], "x");
    EXPECT_EQ(d["settings"]["bindings"]["Dribble"]["pad"], "b") << "swapped with shoot";
    const auto shows = [&](const char* text) {
        for (const json& label : d["gui"])
            if (label["text"] == text) return true;
        return false;
    };
    EXPECT_TRUE(shows("按 A (手柄 Y) 开球")) << "the kick-off hint names the bound key and button";
    EXPECT_TRUE(shows("A 传球")) << "the on-screen button's caption too";
    // Only the pad button of shoot was rebound, so its caption still names C.
    EXPECT_TRUE(shows("C 射门"));
}
}  // namespace
