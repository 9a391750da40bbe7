/*
 * Collects pushes and moves in BodyState instead of applying them to velocity or the Transform at
 * once. Pushes add up, while a new move target replaces the last. The pose getters prefer a
 * pending target over the Transform.
 */
#include "physics/Rigidbody.h"

#include "core/Contract.h"
#include "core/Transform.h"
#include "physics/PhysicsInternal.h"

using namespace physics_detail;

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Runs before state_ is destroyed, so the body's state still exists during this call.
    BodyDisabled(*this);
}

void Rigidbody::OnEnable() {
    BodyEnabled(*this);
}
void Rigidbody::OnDisable() {
    BodyDisabled(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    FC_ASSERT(Vec::IsFinite(force), "Rigidbody::AddForce needs a finite vector");
    if (!Vec::IsFinite(force)) return;
    BodyState& b = *state_;
    // With mass 2, a force of 10 adds 5; zero or negative mass gives 0, so Force and Impulse add
    // nothing.
    const float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            b.pendingAcceleration += force * invMass;
            break;
        case ForceMode::Acceleration:
            b.pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            b.pendingVelocity += force * invMass;
            break;
        case ForceMode::VelocityChange:
            b.pendingVelocity += force;
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& p) {
    FC_ASSERT(Vec::IsFinite(p), "Rigidbody::MovePosition needs a finite position");
    if (!Vec::IsFinite(p)) return;
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    state_->hasMoveRotation = true;
    state_->moveRotation = q;
}

Vector3 Rigidbody::position() const {
    // Code that calls MovePosition reads its own target back while the flag is set.
    return state_->hasMovePosition ? state_->movePosition : transform->position();
}

Quaternion Rigidbody::rotation() const {
    return state_->hasMoveRotation ? state_->moveRotation : transform->rotation();
}
