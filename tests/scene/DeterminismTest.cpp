// A seeded bot match is the same match every time: the state of a whole match, sampled every ten
// seconds, hashes to a pinned value. A change of behaviour changes the hash; if the change is
// meant, pin the new value (the failure prints it).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/MatchEnums.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "Harness/HeadlessMatch.h"
#include "core/Transform.h"
#include "physics/Rigidbody.h"

namespace {

// The pinned hash of seed 7's match. Update it on purpose, in the commit that changes the match.
constexpr uint64_t kPinnedHash = 0xd70461ffd985aedf;

constexpr uint64_t kSeed = 7;
constexpr long kFrames = 3L * 60 * 60;  // the whole three-minute match
constexpr long kSampleEvery = 600;

std::string ContentDir() {
    return (std::filesystem::path(FLOWERCUP_BIN).parent_path() / "content").string();
}

/// Clock (ms), scores, the ball and every player (mm), as text: whole numbers, so that
/// the last bits of a float do not decide.
std::string MatchState() {
    const GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->BallClass || !g->Team1 || !g->Team2) return "no match";
    char buf[160];
    auto milli = [](float v) { return std::lround(double(v) * 1000.0); };
    auto v3 = [&](const char* what, const Vector3& v) {
        std::snprintf(buf, sizeof buf, " %s(%ld %ld %ld)", what, milli(v.x), milli(v.y),
                      milli(v.z));
        return std::string(buf);
    };
    std::snprintf(buf, sizeof buf, "%s clock %ld score %d-%d", ToString(g->GameState),
                  milli(g->MatchTime), g->Team1->Score, g->Team2->Score);
    std::string s = buf;
    const Ball& ball = *g->BallClass;
    s += v3("ball", ball.transform->position());
    if (const Rigidbody* body = ball.body()) s += v3("v", body->velocity);
    for (const TeamControl* team : {g->Team1, g->Team2})
        for (const Player* p : team->PlayersClass) {
            if (!p) continue;
            s += "\n  " + p->PlayerName + " " + ToString(p->PlayerState) +
                 (p->OwnBall ? " owns" : "") + v3("at", p->transform->position());
        }
    return s;
}

uint64_t Fnv1a(uint64_t h, const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

struct Trace {
    uint64_t hash = 0xcbf29ce484222325ull;
    std::string last;
    int replayFrames = 0;  ///< frames a goal replay was on show
    int coins = 0;         ///< the balance at the end
};

/// Seed 7's match; `change` alters the options first.
Trace PlayTheMatch(void (*change)(HeadlessMatchOptions&) = nullptr) {
    HeadlessMatchOptions options;
    options.seed = kSeed;
    options.contentDir = ContentDir();
    if (change) change(options);
    HeadlessMatch match(options);
    Trace run;
    for (long f = 1; f <= kFrames; ++f) {
        match.Frame();
        const GameControl* g = GameControl::GeneralGameControl;
        run.replayFrames += g && g->Replay && g->Replay->playing() ? 1 : 0;
        if (f % kSampleEvery == 0) {
            run.last = "frame " + std::to_string(f) + ": " + MatchState();
            run.hash = Fnv1a(run.hash, run.last);
        }
    }
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld)
        run.coins = world->PlayerAllCoin;
    return run;
}

std::string Hex(uint64_t h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%016" PRIx64, h);
    return buf;
}

TEST(DeterminismTest, SeededBotMatchHashesToThePinnedValue) {
    const Trace first = PlayTheMatch();
    const Trace second = PlayTheMatch();
    ASSERT_EQ(Hex(second.hash), Hex(first.hash))
        << "the same seed played a different match: something reads the wall clock, an unseeded "
           "random source or the order of pointers.\nfirst:  "
        << first.last << "\nsecond: " << second.last;
    EXPECT_EQ(Hex(first.hash), Hex(kPinnedHash))
        << "seed " << kSeed << "'s match changed. If the match's behaviour changed on purpose, "
        << "pin the new value in " << __FILE__ << ": kPinnedHash = " << Hex(first.hash)
        << ";\nthe state at the end:\n"
        << first.last;
}

TEST(DeterminismTest, GoalReplaysChangeNothingButThePicture) {
    // Replays off, and replays drawn every frame (as in a window, where the figures, the ball's
    // stand-in and the camera are swapped around each draw): both the pinned match, with the
    // same coins.
    const Trace off = PlayTheMatch([](HeadlessMatchOptions& o) { o.replays = false; });
    EXPECT_EQ(off.replayFrames, 0);
    const Trace drawn = PlayTheMatch([](HeadlessMatchOptions& o) { o.render = true; });
    EXPECT_GT(drawn.replayFrames, 0) << "seed " << kSeed << "'s match needs a goal with a replay";
    for (const Trace* t : {&off, &drawn}) EXPECT_EQ(Hex(t->hash), Hex(kPinnedHash)) << t->last;
    EXPECT_EQ(off.coins, drawn.coins);
}

}  // namespace
