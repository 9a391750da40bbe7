// One physics step of a small pitch: ground, four goal posts, two goal triggers, six players
// and a moving ball. Target: under 25 us per step.
#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "core/Time.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"

namespace {

// Times a hand-driven PhysicsSystem on a small scene. BuildPitch stores the bodies in a Pitch
// while the scene loads; the play lambda then writes velocities through those pointers and
// advances physics one step, without running engine frames. The velocity updates are therefore
// part of the measured time. The scene owns the bodies, so the pointers serve only until the
// engine is reset.
struct Pitch {
    Rigidbody* ball = nullptr;
    std::vector<Rigidbody*> players;
};

void BuildPitch(Pitch& p) {
    GameObject* ground = GameObject::Create("Ground");
    // A box one unit thick centred at -0.5 puts the top surface at y = 0, the level the players
    // and ball start on.
    ground->transform->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {44, 1, 26};
    for (float x : {-20.0f, 20.0f})
        for (float z : {-3.0f, 3.0f}) {
            GameObject* post = GameObject::Create("Post");
            post->tag = "Post";
            post->transform->SetPosition({x, 1.2f, z});
            auto* c = post->AddComponent<CapsuleCollider>();
            c->radius = 0.1f;
            c->height = 2.4f;
        }
    for (float x : {-21.0f, 21.0f}) {
        GameObject* goal = GameObject::Create("GoalTrigger");
        goal->transform->SetPosition({x, 1.2f, 0});
        auto* box = goal->AddComponent<BoxCollider>();
        // Two deep and centred at 21, the box spans x from 20 to 22, starting at the posts' line
        // and filling the six units between them.
        box->size = {2, 2.4f, 6};
        box->isTrigger = true;
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* pl = GameObject::Create("Player");
        pl->tag = "Player";
        // Players start 5 apart along x on alternating sides: i = 3 stands at (3, 0, 4).
        pl->transform->SetPosition({-12.0f + 5.0f * i, 0, i % 2 ? 4.0f : -4.0f});
        auto* c = pl->AddComponent<CapsuleCollider>();
        // Raised by half the height, so the transform's position is at the feet.
        c->center = {0, 0.9f, 0};
        c->radius = 0.35f;
        c->height = 1.8f;
        auto* rb = pl->AddComponent<Rigidbody>();
        // Keeps the capsules upright when they collide.
        rb->freezeRotation = true;
        rb->mass = 60;
        p.players.push_back(rb);
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->tag = "Ball";
    ball->transform->SetPosition({0, 0.22f, 0});
    auto* s = ball->AddComponent<SphereCollider>();
    s->radius = 0.22f;
    s->material.bounciness = 0.6f;
    p.ball = ball->AddComponent<Rigidbody>();
    p.ball->mass = 0.45f;
    p.ball->drag = 0.2f;
}

void BM_PhysicsStepPitch(benchmark::State& state) {
    SceneManager::ClearBuild();
    Engine::Get().Reset();
    PhysicsSystem physics;
    Engine::Get().AddSystem(&physics);
    Pitch pitch;
    Engine::Get().LoadSceneNow(SceneManager::AddToBuild("Pitch", [&] { BuildPitch(pitch); }));
    const float dt = Time::kFrameSeconds;
    long step = 0;
    auto play = [&] {
        // The game's per-frame pushes: players chase the ball with damped velocity, the ball is
        // kicked every two seconds in a different direction.
        Vector3 target = pitch.ball->transform->position();
        for (Rigidbody* p : pitch.players) {
            Vector3 d = Vec::Normalize(Vector3(target.x, 0, target.z) - p->transform->position());
            // Damping caps the speed: along a steady direction it goes 4, 6.4, 7.84 and approaches
            // 4 / (1 - 0.6) = 10. The y component is left to the physics.
            p->velocity.x = p->velocity.x * 0.6f + d.x * 4;
            p->velocity.z = p->velocity.z * 0.6f + d.z * 4;
        }
        if (step % 120 == 0) {
            const int turn = step / 120;
            // Each kick turns 0.7 radians further: step 240 gives turn 2, angle 1.4 and a velocity
            // of about (3.1, 6, 11.8).
            float a = 0.7f * float(turn);
            pitch.ball->velocity = {18 * std::cos(a), 6, 12 * std::sin(a)};
        }
        ++step;
        physics.PhysicsStep(dt);
    };
    for (int i = 0; i < 240; ++i) play();  // settle into a running match
    for (auto _ : state) play();
    state.counters["objects"] = physics.objectCount();
    Engine::Get().Reset();
    // The system is a local variable, so the engine must drop its pointer before this function
    // returns.
    Engine::Get().RemoveSystem(&physics);
}
BENCHMARK(BM_PhysicsStepPitch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
