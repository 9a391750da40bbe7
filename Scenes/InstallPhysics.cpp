// Puts the physics service into the frame loop at program start.
#include "Registry.h"
#include "core/Engine.h"
#include "physics/PhysicsSystem.h"

namespace {
SetupStep installPhysics(1, "physics", [](const AppOptions&) {
    static PhysicsSystem system;
    Engine::Get().AddSystem(&system);
});
}  // namespace
