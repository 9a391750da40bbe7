// Whole three-minute matches played by the bot, in process, with the match checked after every
// frame. CI plays a few; scripts/soak plays many more in the sanitizer build
// (FLOWERCUP_SOAK_MATCHES, FLOWERCUP_SOAK_FIRST_SEED).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Gameplay/Ball.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "HeadlessMatch.h"
#include "core/Engine.h"

namespace {

constexpr long kFramesPerMatch = 3L * 60 * 60;  // three minutes at 60 frames per second

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n >= 0 ? n : fallback;
}

std::string ContentDir() {
    return (std::filesystem::path(FLOWERCUP_BIN).parent_path() / "content").string();
}

/// What one frame of a match must never show; empty when all is well.
class MatchChecker {
public:
    std::string Check() {
        GameControl* g = GameControl::GeneralGameControl;
        if (!g || !g->BallClass || !g->Team1 || !g->Team2)
            return "the match has no controller, ball or teams";
        Ball& ball = *g->BallClass;
        if (!Vec::IsFinite(ball.transform->position())) return "the ball's position is not finite";
        if (g->MainCameraClass && !Vec::IsFinite(g->MainCameraClass->transform->position()))
            return "the camera's position is not finite";

        int humans = 0;
        for (TeamControl* team : {g->Team1, g->Team2})
            for (Player* p : team->PlayersClass) {
                if (!p) return "a team is missing a player";
                if (!Vec::IsFinite(p->transform->position()))
                    return "player " + p->PlayerName + "'s position is not finite";
                if (team == g->Team1 && p->ControlType == ControlTypes::Player) ++humans;
            }
        if (humans > 1) return std::to_string(humans) + " players of team 1 are human-controlled";

        if (Player* owner = ball.OwnerPlayer) {
            if (!owner->OwnBall)
                return "the ball's owner " + owner->PlayerName + " does not own the ball";
            if (ball.Owner != owner->gameObject)
                return "the ball's owner object is not its owning player";
        }

        int coins = GeneralWorldControl::GeneralWorld
                        ? GeneralWorldControl::GeneralWorld->PlayerAllCoin
                        : 0;
        if (coins < coins_)
            return "the coin balance fell from " + std::to_string(coins_) + " to " +
                   std::to_string(coins);
        coins_ = coins;
        return "";
    }

    /// Every object of the scene, now and then: a NaN anywhere spreads.
    static std::string CheckAllObjects() {
        std::string bad;
        Engine::Get().ForEachObject([&](GameObject* go) {
            if (bad.empty() && go->alive() && !Vec::IsFinite(go->transform->position()))
                bad = "object '" + go->name + "' has a non-finite position";
        });
        return bad;
    }

private:
    int coins_ = 0;
};

TEST(SoakTest, BotMatchesKeepTheMatchConsistentAfterEveryFrame) {
    const long matches = EnvNumber("FLOWERCUP_SOAK_MATCHES", 3);
    const long firstSeed = EnvNumber("FLOWERCUP_SOAK_FIRST_SEED", 1);
    int goalsFor = 0, goalsAgainst = 0;
    for (long m = 0; m < matches; ++m) {
        const uint64_t seed = uint64_t(firstSeed + m);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        HeadlessMatchOptions options;
        options.seed = seed;
        options.contentDir = ContentDir();
        HeadlessMatch match(options);
        MatchChecker checker;
        std::string fault;
        for (long f = 1; f <= kFramesPerMatch && fault.empty(); ++f) {
            match.Frame();
            fault = checker.Check();
            if (fault.empty() && f % 600 == 0) fault = MatchChecker::CheckAllObjects();
            if (!fault.empty()) fault.insert(0, "frame " + std::to_string(f) + ": ");
        }
        EXPECT_EQ(fault, "");
        GameControl* g = GameControl::GeneralGameControl;
        ASSERT_NE(g, nullptr);
        goalsFor += g->Team1->Score;
        goalsAgainst += g->Team2->Score;
        std::printf("soak: seed %llu  %d-%d  %s  coins %d\n", (unsigned long long)seed,
                    g->Team1->Score, g->Team2->Score, ToString(g->GameState),
                    GeneralWorldControl::GeneralWorld
                        ? GeneralWorldControl::GeneralWorld->PlayerAllCoin
                        : 0);
    }
    std::printf("soak: %ld matches, goals %d for the bot, %d against\n", matches, goalsFor,
                goalsAgainst);
}

}  // namespace
