#pragma once
// A match without players: pitch, goals, camera points, ball, marker, camera, coins and the
// controller, built from the authored numbers. The edge cases of the match flow, the ball and the
// camera are checked here, in process and without the players' own behaviour getting in the way.
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "GUI/Joystick.h"
#include "Gameplay/Ball.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Goal.h"
#include "Gameplay/PlayField.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "Match/MatchScene.h"
#include "MyAds/GlobalDatas.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "input/Input.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "prefs/PlayerPrefs.h"
#include "render/ParticleSystem.h"

/// Turns queued input into the frame's input state, as the program's input system does.
class MatchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Get().AddSystem(&input);
        Input::Reset();
        FreshStore();
        GlobalDatas::ResetForNewRun();
        PlayerCreator::GeneralCreator = nullptr;  // no players in these matches
        Resources::SetRoot(FC_SOURCE_CONTENT);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Get().RemoveSystem(&input);
        if (physics) Engine::Get().RemoveSystem(physics.get());
        physics.reset();
        Input::Reset();
        PlayerPrefs::DeleteAll();
        GlobalDatas::ResetForNewRun();
    }

    /// An empty store holding the settings of a quick match, as the menus leave them.
    static void FreshStore() {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Team1Num", 0);
        PlayerPrefs::SetInt("Team2Num", 1);
        PlayerPrefs::SetInt("MatchTime", 3);
    }

    /// Simulates the ball (call before BuildBareMatch). Without it, whatever is placed stays put.
    void UsePhysics() {
        physics = std::make_unique<PhysicsSystem>();
        Engine::Get().AddSystem(physics.get());
    }

    /// Builds the match and runs its first frame, so GameControl has started in `start`.
    /// `extra` adds objects to the scene before the controller is created.
    void BuildBareMatch(GameStates start = GameStates::Play,
                        const std::function<void()>& extra = nullptr) {
        LoadScene("BareMatch", [start, extra] {
            MatchParts parts;
            parts.start = start;
            parts.scenery = parts.players = parts.hud = parts.menus = parts.sound = false;
            parts.balls = 1;
            parts.extra = extra;
            BuildMatch(parts);
        });
        Frames(1);
        game = GameControl::GeneralGameControl;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->BallClass, nullptr);
        ASSERT_NE(game->Team1, nullptr);
        ball = game->BallClass;
        body = ball->body();
    }

    /// Frees the ball and puts it at `p` with velocity `v`, as the harness's "ball" event does.
    void PlaceBall(const Vector3& p, const Vector3& v = Vector3(0)) {
        game->ReleaseBall();
        game->GameBall->transform->SetPosition(p);
        body->velocity = v;
        body->angularVelocity = Vector3(0);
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
    int Coins() const { return GeneralWorldControl::GeneralWorld->PlayerAllCoin; }
    /// A particle system that waits to be played.
    static ParticleSystem* IdleEffect() {
        GameObject* go = GameObject::Create("Fx");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        go->SetActive(true);
        return ps;
    }

    InputPump input;
    std::unique_ptr<PhysicsSystem> physics;
    GameControl* game = nullptr;
    Ball* ball = nullptr;
    Rigidbody* body = nullptr;
};
