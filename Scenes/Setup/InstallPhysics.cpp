// Puts the physics service into the frame loop at program start.
#include "Services.h"
#include "core/Engine.h"
#include "physics/PhysicsSystem.h"

void InstallPhysics(const AppOptions&) {
    static PhysicsSystem system;
    Engine::Get().AddSystem(&system);
}
