#pragma once
// A match with its six footballers, built in process from the authored content: pitch, ball,
// camera, coins, sound, the match controller and the PlayerCreator with the team catalogue.
// Isolate() stills every controller, so a test raises the commands itself and watches one
// player's state machine; without UsePhysics() bodies keep their velocities but do not move.
#include <memory>

#include "AudioManager.h"
#include "EngineFixture.h"
#include "GUI/Joystick.h"
#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/Ball.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "Match/MatchScene.h"
#include "Match/PlayerTemplates.h"
#include "MyAds/GlobalDatas.h"
#include "anim/Animation.h"
#include "anim/AnimationSystem.h"
#include "anim/Animator.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "prefs/PlayerPrefs.h"

class PlayersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
        Resources::SetRoot(FC_SOURCE_CONTENT);
        AnimationSystem::Install();
    }
    void TearDown() override {
        EngineTest::TearDown();
        if (physics) Engine::Get().RemoveSystem(physics.get());
        physics.reset();
        Input::Reset();
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
    }

    /// Simulates bodies (call before BuildMatch).
    void UsePhysics() {
        physics = std::make_unique<PhysicsSystem>();
        Engine::Get().AddSystem(physics.get());
    }

    /// Builds the match with teams `team1` and `team2` and runs its first frame.
    void BuildMatch(GameStates start = GameStates::Play, int team1 = 0, int team2 = 1) {
        PlayerPrefs::SetInt("Team1Num", team1);
        PlayerPrefs::SetInt("Team2Num", team2);
        PlayerPrefs::SetInt("MatchTime", 10);
        LoadScene("PlayersMatch", [start] {
            MatchParts parts;
            parts.start = start;
            parts.scenery = parts.hud = parts.menus = parts.sound = false;
            parts.balls = 1;
            ::BuildMatch(parts);
        });
        Frames(1);
        game = GameControl::GeneralGameControl;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->BallClass, nullptr);
        ball = game->BallClass;
        for (int i = 0; i < 6; ++i) {
            all[i] = game->AllPlayers[size_t(i)]
                         ? game->AllPlayers[size_t(i)]->GetComponent<Player>()
                         : nullptr;
            ASSERT_NE(all[i], nullptr);
            ASSERT_NE(all[i]->AIControl, nullptr);
        }
    }

    /// Player `index` (0 keeper, 1 attacker, 2 defender) of team 1 (human side) or 2.
    Player* P(int team, int index) const { return all[(team - 1) * 3 + index]; }

    /// Every controller stands still: both teams computer-driven and every job Idle, so only the
    /// commands a test raises reach the state machines. The ball is parked out of everyone's reach.
    void Isolate() {
        isolated = true;
        game->Team1->ControlType = ControlTypes::AI;
        for (Player* p : all) {
            p->ControlType = ControlTypes::AI;
            p->PlayerState = PlayerStates::Idle;
            p->MoveDirection = Vector3(0);
            p->myrigidbody->velocity = Vector3(0);
        }
        PlaceBall({0, 0.22f, 18});
    }

    /// Frees the ball and puts it at `p` with velocity `v`. Releasing the ball resets every job;
    /// an isolated match gets its Idle jobs back.
    void PlaceBall(const Vector3& p, const Vector3& v = Vector3(0)) {
        game->ReleaseBall();
        game->GameBall->transform->SetPosition(p);
        ball->body()->velocity = v;
        ball->body()->angularVelocity = Vector3(0);
        if (isolated)
            for (Player* q : all) q->AIControl->StartJob(Jobs::Idle, 0.0f);
    }

    /// Puts `p` at `pos` facing `forward`, at rest.
    static void Place(Player* p, const Vector3& pos, const Vector3& forward = Vec::forward) {
        p->transform->SetPosition(pos);
        p->transform->SetForward(forward);
        p->myrigidbody->velocity = Vector3(0);
    }

    /// Makes `p` own the ball the way a pick-up does, the ball pinned to its carry point.
    void GiveBall(Player* p) {
        game->GiveBallToPlayer(p);
        ball->Attach(p, false, false);
        game->GameBall->transform->SetPosition(p->BallBone->position());
    }

    /// Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    template <class F>
    int FramesUntil(F&& done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            Frames(1);
            ++n;
        }
        return n;
    }

    static std::vector<int> Sounds() {
        return AudioManager::Instance ? AudioManager::Instance->EffectsThisFrame()
                                      : std::vector<int>{};
    }

    std::unique_ptr<PhysicsSystem> physics;
    GameControl* game = nullptr;
    Ball* ball = nullptr;
    Player* all[6] = {};
    bool isolated = false;
};
