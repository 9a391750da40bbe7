/*
 * Owns the physics world and ties its life to the active scene. A new scene other than the
 * persistent one replaces the world, unloading the scene drops it, and a step creates one on
 * demand. A step then syncs components into Bullet, simulates, pulls the results back and sends
 * events, in that order. The shared registry's world pointer is cleared before the world is
 * destroyed, so nothing finds a dying world through it.
 */
#include "physics/PhysicsSystem.h"

#include <cmath>

#include "core/Contract.h"
#include "core/LiveCounts.h"
#include "physics/PhysicsInternal.h"

using namespace physics_detail;

PhysicsSystem::PhysicsSystem() {
    FC_ASSERT(!Reg().system, "Only one PhysicsSystem may exist: the game installs one at start-up");
    Reg().system = this;
    LiveCounts::Register("physicsBodies",
                         [] { return long(Reg().system ? Reg().system->objectCount() : 0); });
}

PhysicsSystem::~PhysicsSystem() {
    Engine::Get().RemoveSystem(this);
    Reg().world = nullptr;
    world_.reset();
    if (Reg().system == this) Reg().system = nullptr;
}

void PhysicsSystem::EnsureWorld() {
    if (world_) return;
    world_ = std::make_unique<World>();
    Reg().world = world_.get();
    Reg().structureDirty = true;
    if (!scene_) scene_ = Engine::Get().activeScene();
}

void PhysicsSystem::SceneCreated(Scene& scene) {
    if (&scene == Engine::Get().persistentScene()) return;
    Reg().world = nullptr;
    world_.reset();
    scene_ = &scene;
    EnsureWorld();
}

void PhysicsSystem::SceneUnloaded(Scene& scene) {
    if (&scene != scene_) return;
    Reg().world = nullptr;
    world_.reset();
    scene_ = nullptr;
}

void PhysicsSystem::PhysicsStep(float dt) {
    EnsureWorld();
    // Written as !(dt > 0) so that NaN is caught as well as zero and negative times.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        world_->SyncStructure();  // queries see new colliders; nothing moves, nothing is sent
        return;
    }
    world_->Sync(dt);
    world_->Step(dt);
    world_->Pull();
    ++steps_;
    world_->DispatchEvents();
}

int PhysicsSystem::objectCount() const {
    return world_ ? world_->objectCount() : 0;
}
