// A hundred rounds (twenty under the sanitizers) of the road lobby → loading screen → match →
// lobby in one process: each arrival holds what its first visit held, so no object, component,
// body, routine or sound of an earlier scene is left behind, and the resource cache holds each
// file once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Harness/HeadlessMatch.h"
#include "Harness/SceneRoad.h"
#include "core/Log.h"
#include "core/StateDump.h"

namespace {
using nlohmann::json;

std::string ContentDir() {
    return (std::filesystem::path(FLOWERCUP_BIN).parent_path() / "content").string();
}

// The sanitizer build runs the game several times slower; its leak checker watches there what a
// longer walk would add.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRounds = 20;
#else
constexpr int kRounds = 100;
#endif
#else
constexpr int kRounds = 100;
#endif

// Kinds a scene owns: gone with it, so every visit holds what the first one held.
const char* const kSceneKinds[] = {"objects",       "persistentObjects", "components",
                                   "physicsBodies", "coroutines",        "timers",
                                   "voices"};
// Kinds the resource cache keeps for the program's life (each file is read once; primitive
// meshes are made once): equal from the second visit on, once the whole road has been read.
const char* const kCachedKinds[] = {"textures", "meshes", "sounds", "cachedResources"};
// Kept across loads on purpose: the music, the timed utilities (MyTools.DelayAction outlives
// the scene that asked) and the rewarded videos' manager (one per run).
const json kKept = {"AudioManager", "MyTools", "MyAdsManager"};

TEST(SceneLoadsTest, RoundsFromTheLobbyToAMatchAndBackLeaveNothingBehind) {
    Log::SetQuiet(true);
    HeadlessMatchOptions options;
    options.scene = "MainMenu";
    options.autoplay = false;
    options.contentDir = ContentDir();
    HeadlessMatch run(options);

    std::map<std::string, json> first, second;
    int round = 0;
    std::string faults;
    SceneRoadOptions road;
    road.arrived = [&](const std::string& scene) {
        const json r = StateDump::Take()["resources"];
        const std::string at = "\"" + scene + "\" in round " + std::to_string(round) + ": ";
        if (r["persistent"] != kKept) faults += at + "kept " + r["persistent"].dump() + "\n";
        if (!first.count(scene)) {
            first[scene] = r;
            return;
        }
        if (!second.count(scene)) second[scene] = r;
        for (const char* kind : kSceneKinds)
            if (r[kind] != first[scene][kind])
                faults += at + kind + " " + r[kind].dump() + ", first visit " +
                          first[scene][kind].dump() + "\n";
        for (const char* kind : kCachedKinds)
            if (r[kind] != second[scene][kind])
                faults += at + kind + " " + r[kind].dump() + ", second visit " +
                          second[scene][kind].dump() + "\n";
    };
    // The first visit of the lobby is the program's own load of it, taken once the run's one-time
    // start is over (the rewarded videos' first load, 3 s after the service is up).
    for (int i = 0; i < road.settleFrames + 4 * 60; ++i) run.Frame();
    road.arrived("MainMenu");
    for (; round < kRounds && faults.empty(); ++round) {
        std::string error;
        ASSERT_TRUE(RunLobbyMatchLobby(run, road, error)) << "round " << round << ": " << error;
    }
    EXPECT_EQ(faults, "");
    ASSERT_EQ(second.size(), 3u) << "every scene of the road was visited twice";
    const json& lobby = first["MainMenu"];
    const json& match = first["Gameplay"];
    EXPECT_GT(match["physicsBodies"], 0) << "the counts see the match's bodies";
    EXPECT_GT(match["objects"], lobby["objects"]);
    EXPECT_GT(second["Gameplay"]["textures"], 0);
    EXPECT_GT(second["Gameplay"]["sounds"], 0);
}
}  // namespace
