// CPU particles: bursts, rate, life, stopping and determinism.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/Random.h"
#include "render/Camera.h"
#include "render/ParticleSystem.h"

namespace {
// Steps particle systems frame by frame and compares live counts, positions and colours with
// values worked out by hand. MakeSystem gives a one-shot baseline, and the tests change its fields
// inside the LoadScene callback, before the first frame runs. Frames advances at sixty to the
// second, which is what the frame counts rely on. Random state and Time::timeScale are global, so
// the determinism test seeds before each run and puts the time scale back before its second one.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 1.0f;
        // With no steady rate, the burst of ten at time 0 is the sole source of particles unless a
        // test adds another.
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 10}};
        ps->startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenTheSystemStopsAndCanDestroyItsObject) {
    ParticleSystem* ps = nullptr;
    LoadScene("S", [&] { ps = MakeSystem(); });
    ps->stopAction = ParticleStopAction::Destroy;
    // Turns false once the object is destroyed, whereas the bare ps must not be used after that.
    Ref<GameObject> go = ps->gameObject;
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    Frames(28);  // 29 frames < 0.5 s
    EXPECT_EQ(ps->particleCount(), 10);
    // Now 31 frames, about 0.517 s, just past the 0.5 s lifetime; 29 frames were about 0.483 s.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    // 71 frames in all, about 1.18 s, so the cycle is over and no particle is left to wait for.
    Frames(40);  // the non-looping cycle ends at 1 s
    EXPECT_FALSE(go) << "stopAction Destroy removes the object once the system is done";
}

TEST_F(ParticleTest, RateOverTimeAndLoopingBursts) {
    ParticleSystem* ps = nullptr;
    LoadScene("S", [&] {
        ps = MakeSystem();
        ps->loop = true;
        ps->bursts = {{0.5f, 5}};
        ps->rateOverTime = 30.0f;
        // Far longer than the two seconds run here, so nothing dies and the live count equals the
        // number emitted.
        ps->startLifetime = 100.0f;
    });
    Frames(60);  // one second: 30 from the rate, one burst of 5
    EXPECT_EQ(ps->particleCount(), 35);
    // The second cycle adds 30 from the rate and repeats the burst at 1.5 s: 35 + 35 = 70.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 70);
    ps->Stop();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 70) << "stopping ends emission, not the live particles";
    EXPECT_FALSE(ps->isEmitting());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    // Emitting by hand works on a stopped system, and the count of exactly 3 also shows that the
    // clear removed the other seventy.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, PausedTimeFreezesParticlesAndTheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Seeded before the scene is built, so each random draw from there on comes in the same
        // order in both runs.
        Random::InitState(seed);
        ParticleSystem* ps = nullptr;
        LoadScene("S", [&] {
            ps = MakeSystem();
            ps->shape = ParticleShape::Sphere;
            ps->startSpeed = {1.0f, 3.0f};
            ps->gravityModifier = 1.0f;
        });
        Frames(10);
        return ps;
    };
    ParticleSystem* a = run(7);
    // Positions are copied out because the second run loads a new scene; a is not touched after
    // that.
    std::vector<Vector3> first;
    for (auto& p : a->particles()) first.push_back(p.position);
    Time::timeScale = 0.0f;
    Frames(5);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(a->particles()[i].position, first[i]);
    Time::timeScale = 1.0f;
    ParticleSystem* b = run(7);
    ASSERT_EQ(b->particleCount(), int(first.size()));
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(b->particles()[i].position, first[i]);
    // The start speed is at most 3, so no particle can begin with more upward velocity than that,
    // and gravity then takes some away.
    EXPECT_LT(b->particles()[0].velocity.y, 3.0f) << "gravity pulls";
}

TEST_F(ParticleTest, GradientBlendsBetweenKeys) {
    // The keys are given out of order on purpose of the check: Evaluate has to go by their times,
    // not by their place in the list.
    Gradient g({{1.0f, {0, 0, 1, 0}}, {0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}});
    struct Case {
        float t;
        Color c;
    } cases[] = {{-1, {1, 0, 0, 1}},
                 {0.25f, {0.5f, 0.5f, 0, 1}},
                 {0.5f, {0, 1, 0, 1}},
                 {0.75f, {0, 0.5f, 0.5f, 0.5f}},
                 {2, {0, 0, 1, 0}}};
    // Times outside 0 to 1 take the nearest end key. At 0.75, halfway from opaque green to clear
    // blue, alpha is blended as well and comes to 0.5.
    for (auto& c : cases) {
        Color e = g.Evaluate(c.t);
        EXPECT_NEAR(e.r, c.c.r, 1e-5f) << c.t;
        EXPECT_NEAR(e.g, c.c.g, 1e-5f) << c.t;
        EXPECT_NEAR(e.b, c.c.b, 1e-5f) << c.t;
        EXPECT_NEAR(e.a, c.c.a, 1e-5f) << c.t;
    }
    // With no keys at all the result is white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}
}  // namespace
