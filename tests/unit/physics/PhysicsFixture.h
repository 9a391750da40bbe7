/*
 * Gives each physics test its own PhysicsSystem, registered with the engine in SetUp, and static
 * builders that create ready-made colliders and bodies. A test calls the builders inside its scene
 * callback, runs frames, and reads the results through Rec, which finds the Recorder that Ball and
 * Capsule attach. Box attaches none, so a test that wants one on a box adds it itself.
 */
#pragma once
// A fresh engine with its own physics system, plus small builders for test scenes.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"

/// Remembers every contact and trigger entry its object receives.
struct Recorder : Component {
    struct Hit {
        std::string other;  // the other object's name
        std::string tag;    // the other object's tag
        Vector3 relativeVelocity{0};
        Vector3 normal{0};
        int frame = 0;
    };
    std::vector<Hit> collisions;
    std::vector<Hit> triggers;
    void OnCollisionEnter(const Collision& c) override {
        // Name and tag are stored as strings of their own, so a hit stays readable after the other
        // object is destroyed. The normal comes from the first contact point alone.
        collisions.push_back({c.gameObject->name, c.gameObject->tag, c.relativeVelocity,
                              c.GetContact(0).normal, Time::frameCount});
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(
            {other.gameObject->name, other.gameObject->tag, {}, {}, Time::frameCount});
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Gravity is static and some tests set it to zero, so it is restored both here and in
        // TearDown.
        Physics::gravity = {0, -9.81f, 0};
        Time::timeScale = 1;
        system = std::make_unique<PhysicsSystem>();
        Engine::Get().AddSystem(system.get());
    }
    void TearDown() override {
        // The engine was handed a raw pointer to the system, so the base teardown runs while the
        // system still exists and the system is released afterwards.
        EngineTest::TearDown();
        system.reset();
        Physics::gravity = {0, -9.81f, 0};
    }

    static GameObject* Box(const std::string& name, Vector3 pos, Vector3 size,
                           bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform->SetPosition(pos);
        // No Rigidbody is added, so the box is static scenery unless the caller adds one.
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    /// A 40 x 40 m floor whose top is at y = 0.
    static GameObject* Ground(float bounciness = 0) {
        // A 1 m thick box centred at y = -0.5 has its top at y = 0 and reaches 20 m out from the
        // origin in x and z.
        GameObject* g = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        g->GetComponent<Collider>()->material.bounciness = bounciness;
        return g;
    }
    static Rigidbody* Ball(Vector3 pos, float radius = 0.25f, float bounciness = 0) {
        GameObject* go = GameObject::Create("Ball");
        go->tag = "Ball";
        go->transform->SetPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        s->material.bounciness = bounciness;
        go->AddComponent<Recorder>();
        return go->AddComponent<Rigidbody>();
    }
    /// An upright capsule 2 m tall standing with its feet at `feet`.
    static CapsuleCollider* Capsule(const std::string& name, Vector3 feet, const std::string& tag) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform->SetPosition(feet);
        auto* c = go->AddComponent<CapsuleCollider>();
        // Lifts the shape by half its height of 2 m, so that the object's position is at the feet
        // and not at the middle.
        c->center = {0, 1, 0};
        c->radius = 0.4f;
        c->height = 2;
        go->AddComponent<Recorder>();
        return c;
    }
    static Recorder* Rec(Component* c) { return c->gameObject->GetComponent<Recorder>(); }
    static Recorder* Rec(GameObject* go) { return go->GetComponent<Recorder>(); }

    std::unique_ptr<PhysicsSystem> system;
};
