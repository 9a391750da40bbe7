// Whole three-minute matches played by the bot, in process, with the match checked after every
// frame: nothing non-finite, one owner, no coins lost, and no player stuck with the ball (a hold
// longer than 30 s of running clock, or one pre-kick turn longer than 2 s). CI plays a few;
// scripts/soak plays many more in the sanitizer build (FLOWERCUP_SOAK_MATCHES,
// FLOWERCUP_SOAK_FIRST_SEED).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Gameplay/Ball.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "Harness/HeadlessMatch.h"
#include "core/Engine.h"

namespace {

constexpr long kFramesPerMatch = 3L * 60 * 60;  // three minutes at 60 frames per second
constexpr float kMaxHold = 30.0f;               // s of running clock one player may keep the ball
constexpr float kMaxPreKick = 2.0f;             // s one pre-kick turn may last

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

/// Watches for a player who keeps the ball: how long the same player has owned it while the
/// clock ran, and how long each player has stayed in one pre-kick turn.
class StuckWatch {
public:
    std::string Check() {
        GameControl* g = GameControl::GeneralGameControl;
        const float clock = g->MatchTime;
        const float ran = std::max(0.0f, lastClock_ - clock);  // the clock only counts down
        lastClock_ = clock;
        Player* owner = g->BallClass->OwnerPlayer;
        hold_ = owner && owner == holder_ ? hold_ + ran : 0.0f;
        holder_ = owner;
        longestHold = std::max(longestHold, hold_);
        if (hold_ > kMaxHold)
            return owner->PlayerName + " has held the ball for " + std::to_string(hold_) +
                   " s of running clock";
        for (TeamControl* team : {g->Team1, g->Team2})
            for (Player* p : team->PlayersClass) {
                float& turn = preKick_[p];
                turn = p->PlayerState == PlayerStates::PreKick ? turn + 1.0f / 60.0f : 0.0f;
                longestPreKick = std::max(longestPreKick, turn);
                if (turn > kMaxPreKick)
                    return p->PlayerName + " has turned before a kick for " + std::to_string(turn) +
                           " s";
            }
        return "";
    }

    float longestHold = 0;     // s of running clock
    float longestPreKick = 0;  // s

private:
    float lastClock_ = 1e9f;
    Player* holder_ = nullptr;
    float hold_ = 0;
    std::map<Player*, float> preKick_;
};

TEST(SoakTest, BotMatchesKeepTheMatchConsistentAfterEveryFrame) {
    const long matches = EnvNumber("FLOWERCUP_SOAK_MATCHES", 10);
    const long firstSeed = EnvNumber("FLOWERCUP_SOAK_FIRST_SEED", 1);
    int goalsFor = 0, goalsAgainst = 0;
    float longestHold = 0, longestPreKick = 0;
    for (long m = 0; m < matches; ++m) {
        const uint64_t seed = uint64_t(firstSeed + m);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        HeadlessMatchOptions options;
        options.seed = seed;
        options.contentDir = ContentDir();
        HeadlessMatch match(options);
        MatchChecker checker;
        StuckWatch stuck;
        std::string fault;
        for (long f = 1; f <= kFramesPerMatch && fault.empty(); ++f) {
            match.Frame();
            fault = checker.Check();
            if (fault.empty()) fault = stuck.Check();
            if (fault.empty() && f % 600 == 0) fault = MatchChecker::CheckAllObjects();
            if (!fault.empty()) fault.insert(0, "frame " + std::to_string(f) + ": ");
        }
        EXPECT_EQ(fault, "");
        GameControl* g = GameControl::GeneralGameControl;
        ASSERT_NE(g, nullptr);
        goalsFor += g->Team1->Score;
        goalsAgainst += g->Team2->Score;
        longestHold = std::max(longestHold, stuck.longestHold);
        longestPreKick = std::max(longestPreKick, stuck.longestPreKick);
        std::printf(
            "soak: seed %llu  %d-%d  %s  coins %d  hold %.1f s  pre-kick %.2f s\n",
            (unsigned long long)seed, g->Team1->Score, g->Team2->Score, ToString(g->GameState),
            GeneralWorldControl::GeneralWorld ? GeneralWorldControl::GeneralWorld->PlayerAllCoin
                                              : 0,
            stuck.longestHold, stuck.longestPreKick);
    }
    std::printf(
        "soak: %ld matches, goals %d for the bot, %d against; longest hold %.1f s of running "
        "clock, longest pre-kick turn %.2f s\n",
        matches, goalsFor, goalsAgainst, longestHold, longestPreKick);
}

}  // namespace
