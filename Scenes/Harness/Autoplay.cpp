// --autoplay: a bot plays the human team through the keyboard, for demos, soak runs and
// benchmarks. It presses the same keys a player would (arrows, Z, X, C, D, Return) and reads the
// match only through the game's static slots, so a bot match exercises the real input path.
//
// Timing: the bot looks at the match after a frame has ended and queues its key changes then;
// the engine's input system turns them into key state at the start of the next frame, before
// any component runs. (Queuing in BeginFrame would race the input system, which the program
// adds before the game's setup runs.)
#include <array>
#include <cmath>
#include <cstdint>

#include "ControlBindings.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "Harness.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "input/Input.h"

namespace {

/// A small generator of its own, so the bot's choices depend only on --seed and the match.
class BotRandom {
public:
    void Seed(uint64_t seed) {
        state_ = seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t shifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) {
        return lo + (hi - lo) * float(Next() >> 8) * (1.0f / 16777216.0f);
    }
    /// Uniform integer in [lo, hi].
    int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

private:
    uint64_t state_ = 0;
};

enum BotKey { kLeft, kRight, kUp, kDown, kPass, kSwitch, kShoot, kSprint, kConfirm, kKeyCount };
// The bot presses the keys the player bound, so it plays under any bindings.
constexpr std::array<BindAction, kKeyCount> kActions = {
    BindAction::Left,  BindAction::Right,  BindAction::Up,
    BindAction::Down,  BindAction::Pass,   BindAction::Dribble,
    BindAction::Shoot, BindAction::Sprint, BindAction::Confirm};

// Decision numbers, in frames (60 per second) and metres.
constexpr int kIntroSkipMin = 30, kIntroSkipMax = 90;    // a player watches the flight a little
constexpr int kRestartMin = 25, kRestartMax = 80;        // looks up before taking a restart
constexpr int kShotChargeMin = 10, kShotChargeMax = 28;  // 2 charge per second: 0.33-0.93
constexpr int kTackleCooldown = 70;                      // a tackle costs the player 2 s anyway
constexpr int kSwitchCooldown = 90;
constexpr int kPassCooldown = 75;  // the pass bar needs 1 s between kicks
constexpr int kRetry = 60;
constexpr float kShootRangeMin = 9.0f, kShootRangeMax = 19.0f;
constexpr float kPressure = 3.0f;  // an opponent this close is in the way
constexpr float kTackleRange = 2.2f;
constexpr float kSwitchGap = 6.0f;  // switch when the other player is this much nearer

/// Plays team 1 while a match runs; does nothing in other scenes.
class AutoplayBot : public EngineSystem {
public:
    void Start(uint64_t seed) {
        rng_.Seed(seed);
        ForgetMatch();
    }

    void SceneCreated(Scene&) override {
        ForgetMatch();
        ReleaseAll();
    }

    void EndFrame() override {
        want_.fill(false);
        if (GameControl* g = Match()) Think(*g);
        Apply();
    }

private:
    // ---- Finding the match ----------------------------------------------------------------------

    /// The running match controller, or null. The static slots outlive their scene, so the
    /// controller is found once per scene and held through a handle that notices its end.
    GameControl* Match() {
        if (!game_) {
            Scene* scene = Engine::Get().activeScene();
            if (!scene || scene->name() != "Gameplay" || ++searchWait_ % 30 != 1) return nullptr;
            game_ = FindObjectOfType<GameControl>();
        }
        GameControl* g = game_.get();
        // It has started (and so owns the slot) once it created the teams and the ball.
        if (!g || g != GameControl::GeneralGameControl || !g->Team1 || !g->Team2 || !g->BallClass)
            return nullptr;
        return g;
    }

    void ForgetMatch() {
        game_.reset();
        searchWait_ = 0;
        lastState_ = GameStates::Showoff;
        stateFrames_ = 0;
        waitFrames_ = -1;
        shotFrames_ = 0;
        tackleCooldown_ = switchCooldown_ = passCooldown_ = 0;
        dither_ = 0.0f;
        carrier_ = nullptr;
    }

    // ---- Deciding
    // ---------------------------------------------------------------------------------

    void Think(GameControl& g) {
        if (g.Pause) return;
        if (g.GameState != lastState_) {
            lastState_ = g.GameState;
            stateFrames_ = 0;
            waitFrames_ = -1;
            shotFrames_ = 0;
            carrier_ = nullptr;
        }
        ++stateFrames_;
        if (tackleCooldown_ > 0) --tackleCooldown_;
        if (switchCooldown_ > 0) --switchCooldown_;
        if (passCooldown_ > 0) --passCooldown_;

        switch (g.GameState) {
            case GameStates::EnterField:
                if (waitFrames_ < 0) waitFrames_ = rng_.Range(kIntroSkipMin, kIntroSkipMax);
                if (stateFrames_ >= waitFrames_) {
                    want_[kConfirm] = true;
                    waitFrames_ = stateFrames_ + kRetry;
                }
                break;
            case GameStates::ReadyToStart:
            case GameStates::GoalKick:
                TakeRestart(g);
                break;
            case GameStates::Play:
                Play(g);
                break;
            default:
                break;  // goal and out pauses, the end: hands off
        }
    }

    /// The human kick-taker passes after a short look; the computer takes its own restarts.
    void TakeRestart(GameControl& g) {
        Player* me = Controlled(g);
        if (!me || !me->OwnBall || !g.Team1->Attack) return;
        if (waitFrames_ < 0) waitFrames_ = rng_.Range(kRestartMin, kRestartMax);
        if (stateFrames_ >= waitFrames_) {
            want_[kPass] = true;
            waitFrames_ = stateFrames_ + kRetry;  // a press the game did not take is tried again
        }
    }

    void Play(GameControl& g) {
        Player* me = Controlled(g);
        if (!me) return;
        Ball& ball = *g.BallClass;
        if (me->OwnBall)
            WithTheBall(g, *me);
        else if (!ball.OwnerPlayer)
            Steer(*me, ball.LandPosition, 0.6f);
        else if (ball.OwnerPlayer->PlayerTeam != g.Team1)
            Defend(g, *me, *ball.OwnerPlayer);
        else
            Steer(*me, ball.OwnerPlayer->transform->position() + g.Team1->AttackDirection * 8.0f,
                  1.5f);
        if (!me->OwnBall) {
            carrier_ = nullptr;
            shotFrames_ = 0;
        }
    }

    void WithTheBall(GameControl& g, Player& me) {
        const Vector3 p = me.transform->position();
        if (carrier_ != &me) {  // a new possession: pick this run's plan
            carrier_ = &me;
            shootRange_ = rng_.Range(kShootRangeMin, kShootRangeMax);
            aimSide_ = rng_.Range(-7.0f, 7.0f);
            weave_ = rng_.Range(-6.0f, 6.0f);
            possessionFrames_ = 0;
            waitFrames_ = rng_.Range(kRestartMin, kRestartMax);
        }
        ++possessionFrames_;

        // A keeper with the ball in the hands cannot walk: it looks up, then throws it out.
        if (me.PlayerRole == PlayerRoles::GoalKeeper &&
            me.PlayerState == PlayerStates::BallInHand) {
            Steer(me, p + g.Team1->AttackDirection * 10.0f + Vector3(0, 0, weave_), 0.5f);
            if (possessionFrames_ >= waitFrames_) {
                want_[kPass] = true;
                waitFrames_ = possessionFrames_ + kRetry;
            }
            return;
        }

        const Vector3 goal = g.Team2->GoalCenter;
        const Vector3 aim = goal + Vector3(0, 0, aimSide_);
        const float toGoal = Vec::Distance(p, goal);
        const Player* rival = NearestOpponent(g, p, /*fieldOnly=*/true);
        const float rivalDistance = rival ? Vec::Distance(rival->transform->position(), p) : 1e9f;

        if (shotFrames_ > 0) {  // charging: keep facing the goal, let go when the bar is right
            Steer(me, aim, 0.0f);
            if (--shotFrames_ > 0) want_[kShoot] = true;
            return;
        }
        bool inRange =
            toGoal < shootRange_ || (toGoal < shootRange_ + 5.0f && rivalDistance < 1.5f);
        bool facingGoal =
            Vec::Dot(Vec::Normalize(me.transform->forward()), Vec::Normalize(aim - p)) > 0.8f;
        if (inRange && facingGoal && possessionFrames_ > 12) {
            shotFrames_ = rng_.Range(kShotChargeMin, kShotChargeMax);
            want_[kShoot] = true;
            Steer(me, aim, 0.0f);
            return;
        }

        // Under pressure a team-mate ahead gets the ball now and then; a turn past the rival
        // at other times. Without pressure: run at the goal, weaving, sprinting in space.
        if (rivalDistance < kPressure && passCooldown_ == 0 && possessionFrames_ > 20) {
            if (me.TargetPlayer && rng_.Chance(0.04f)) {
                want_[kPass] = true;
                passCooldown_ = kPassCooldown;
            } else if (me.SprintPower > 0.85f && rng_.Chance(0.02f)) {
                want_[kSwitch] = true;  // with the ball: the dribble turn
            }
        } else if (me.TargetPlayer && passCooldown_ == 0 && possessionFrames_ > 90 &&
                   rng_.Chance(0.006f)) {
            want_[kPass] = true;
            passCooldown_ = kPassCooldown;
        }
        Vector3 target = toGoal > 16.0f ? goal + Vector3(0, 0, weave_) : aim;
        Steer(me, target, 0.0f);
        if (rivalDistance > 6.0f && me.SprintPower > 0.7f && toGoal > 20.0f) want_[kSprint] = true;
    }

    void Defend(GameControl& g, Player& me, const Player& owner) {
        const Vector3 p = me.transform->position();
        const Vector3 o = owner.transform->position();
        const float d = Vec::Distance(p, o);
        Steer(me, o, 0.3f);
        if (d < kTackleRange && tackleCooldown_ == 0 && !g.Team1->Attack) {
            want_[kPass] = true;  // without the ball, Z tackles
            tackleCooldown_ = kTackleCooldown;
            return;
        }
        // Hand over to the team-mate who is much nearer the ball.
        if (switchCooldown_ == 0 && !g.Team1->Attack)
            for (Player* mate : g.Team1->PlayersClass)
                if (mate && mate != &me && mate->PlayerRole != PlayerRoles::GoalKeeper &&
                    Vec::Distance(mate->transform->position(), o) + kSwitchGap < d) {
                    want_[kSwitch] = true;
                    switchCooldown_ = kSwitchCooldown;
                    break;
                }
        if (d > 8.0f && me.SprintPower > 0.8f) want_[kSprint] = true;
    }

    // ---- Helpers
    // ------------------------------------------------------------------------------------

    static Player* Controlled(GameControl& g) {
        for (Player* p : g.Team1->PlayersClass)
            if (p && p->ControlType == ControlTypes::Player) return p;
        return nullptr;
    }

    static const Player* NearestOpponent(GameControl& g, const Vector3& p, bool fieldOnly) {
        const Player* best = nullptr;
        float bestD = 0.0f;
        for (Player* q : g.Team2->PlayersClass) {
            if (!q || (fieldOnly && q->PlayerRole == PlayerRoles::GoalKeeper)) continue;
            float d = Vec::Distance(q->transform->position(), p);
            if (!best || d < bestD) {
                best = q;
                bestD = d;
            }
        }
        return best;
    }

    /// Holds the arrows that run `me` toward `target`. The keys give eight directions; the bot
    /// alternates between the two nearest so that, over a few frames, it runs the direction it
    /// means.
    void Steer(const Player& me, const Vector3& target, float arrive) {
        Vector3 d = target - me.transform->position();
        d.y = 0.0f;
        if (Vec::Magnitude(d) <= arrive) return;
        float sector =
            std::atan2(d.z, d.x) / (Mathf::PI / 4.0f);  // 0 = +x, counter-clockwise seen from above
        float base = std::floor(sector);
        dither_ += sector - base;
        int s = int(base);
        if (dither_ >= 1.0f) {
            dither_ -= 1.0f;
            ++s;
        }
        s = ((s % 8) + 8) % 8;
        static constexpr int kH[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        static constexpr int kV[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        if (kH[s] > 0) want_[kRight] = true;
        if (kH[s] < 0) want_[kLeft] = true;
        if (kV[s] > 0) want_[kUp] = true;
        if (kV[s] < 0) want_[kDown] = true;
    }

    // ---- Keys
    // -----------------------------------------------------------------------------------------

    /// Queues the changes since the last frame, as a keyboard reports presses and releases.
    void Apply() {
        for (int k = 0; k < kKeyCount; ++k)
            if (want_[k] != held_[k]) {
                Input::QueueKey(ControlBindings::Key(kActions[size_t(k)]), want_[k]);
                held_[k] = want_[k];
            }
    }

    void ReleaseAll() {
        want_.fill(false);
        Apply();
    }

    BotRandom rng_;
    std::array<bool, kKeyCount> want_{}, held_{};
    Ref<GameControl> game_;
    int searchWait_ = 0;
    GameStates lastState_ = GameStates::Showoff;
    int stateFrames_ = 0;
    int waitFrames_ = -1;
    int shotFrames_ = 0;
    int tackleCooldown_ = 0, switchCooldown_ = 0, passCooldown_ = 0;
    float dither_ = 0.0f;
    const Player* carrier_ = nullptr;  // compared only, never followed
    int possessionFrames_ = 0;
    float shootRange_ = 14.0f, aimSide_ = 0.0f, weave_ = 0.0f;
};

}  // namespace

void InstallAutoplay(const AppOptions& options) {
    static AutoplayBot bot;
    auto flag = options.flags.find("autoplay");
    if (flag == options.flags.end() || !flag->second) {
        Engine::Get().RemoveSystem(&bot);  // setup can run again in one process (tests)
        return;
    }
    // Without --seed the game is not reproducible anyway; the bot then draws from the game's
    // generator.
    bot.Start(options.seedGiven ? options.seed
                                : (uint64_t(Random::NextU32()) << 32 | Random::NextU32()));
    Engine::Get().AddSystem(&bot);
    if (options.platform == "android")
        Log::Warning(
            "--autoplay presses keys, but with --platform android the match reads touch: the bot "
            "idles");
    else
        Log::Info("Autoplay: a bot plays team 1");
}
