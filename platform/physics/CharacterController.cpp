/*
 * Hands a requested motion to the physics world and keeps the touched sides and achieved velocity,
 * which the getters report until the next Move.
 */
#include "physics/CharacterController.h"

#include "core/Contract.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "physics/PhysicsInternal.h"

using namespace physics_detail;

CollisionFlags CharacterController::Move(const Vector3& motion) {
    FC_ASSERT(Vec::IsFinite(motion), "CharacterController::Move needs a finite motion");
    if (!Vec::IsFinite(motion) || !Access::State(*this).registered) {
        flags_ = CollisionFlags::None;
        velocity_ = Vector3(0);
        return flags_;
    }
    Vector3 moved = motion;
    if (World* w = Reg().world) {
        flags_ = w->MoveCharacter(*this, motion, moved);
    } else {
        transform->Translate(motion);  // no physics world: nothing to run into
        flags_ = CollisionFlags::None;
    }
    // With no frame time the velocity is zero, avoiding a division by zero; 0.1 m covered in 0.02
    // s gives 5 m/s.
    velocity_ = Time::deltaTime > 0.0f ? moved / Time::deltaTime : Vector3(0);
    return flags_;
}
