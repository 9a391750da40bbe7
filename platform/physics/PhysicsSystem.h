#pragma once
#include <memory>

#include "core/Engine.h"

namespace physics_detail {
class World;
}

/// Runs the physics world of the active scene: one world per scene, created when the scene is,
/// stepped once per logic frame by the scaled frame time (not at all while it is 0), destroyed
/// with the scene. Contact and trigger callbacks are sent right after the step; see
/// docs/physics.md. Only one may exist at a time; the game installs it at start-up.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void PhysicsStep(float dt) override;
    void SceneCreated(Scene& scene) override;
    void SceneUnloaded(Scene& scene) override;

    /// Collision objects in the current world (bodies, static colliders, triggers, controllers).
    int objectCount() const;
    /// Physics steps run since the system was created (steps skipped while paused do not count).
    long stepCount() const { return steps_; }

private:
    void EnsureWorld();
    std::unique_ptr<physics_detail::World> world_;
    Scene* scene_ = nullptr;
    long steps_ = 0;
};
