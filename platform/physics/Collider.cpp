/*
 * Ties a collider's enabling, disabling and destruction to the physics registry, and computes its
 * world-space box. The callbacks forward to the registration functions, which keep their
 * bookkeeping in the state object the constructor allocates. The box is worked out afresh on each
 * call from the Transform and sizes, so it needs neither registration nor a physics world.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicsInternal.h"

using namespace physics_detail;

Collider::Collider(Shape shape) : shape_(shape), state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
    ColliderDestroyed(*this);
}

void Collider::OnEnable() {
    ColliderEnabled(*this);
}
void Collider::OnDisable() {
    ColliderDisabled(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A character capsule never belongs to a body, even when its object or a parent carries a
    // Rigidbody.
    if (shape_ == Shape::Character) return nullptr;
    return NearestBody(*this);
}

Bounds Collider::bounds() const {
    const Vector3 scale = transform->lossyScale();
    // Sizes use the absolute scale so extents stay non-negative; centre offsets keep the signed
    // scale so mirroring moves them correctly.
    const Vector3 s = glm::abs(scale);
    const Quaternion rot = transform->rotation();
    const Vector3 pos = transform->position();
    auto maxOf = [](float a, float b) { return std::max(a, b); };
    switch (shape_) {
        case Shape::Sphere: {
            auto& c = static_cast<const SphereCollider&>(*this);
            float r = std::fabs(c.radius) * maxOf(s.x, maxOf(s.y, s.z));
            return Bounds(pos + rot * (c.center * scale), Vector3(2 * r));
        }
        case Shape::Capsule: {
            auto& c = static_cast<const CapsuleCollider&>(*this);
            int d = std::clamp(c.direction, 0, 2);
            float r = std::fabs(c.radius) * maxOf(s[(d + 1) % 3], s[(d + 2) % 3]);
            // Half the straight section without caps: height 2, radius 0.5 and scale 1 give 0.5; a
            // short capsule clamps to 0, a sphere.
            float half = std::max(0.0f, 0.5f * std::fabs(c.height) * s[d] - r);
            Vector3 axis(0);
            axis[d] = 1;
            Vector3 ext = glm::abs(rot * axis) * half + Vector3(r);
            return Bounds(pos + rot * (c.center * scale), ext * 2.0f);
        }
        case Shape::Box: {
            auto& c = static_cast<const BoxCollider&>(*this);
            Vector3 half = glm::abs(c.size) * s * 0.5f;
            glm::mat3 m = glm::mat3_cast(rot);
            Vector3 ext(0);
            // Adds each rotated half edge's absolute reach per world axis: a unit cube turned 45
            // degrees about y reaches about 0.707 in x and z.
            for (int col = 0; col < 3; ++col) ext += glm::abs(m[col]) * half[col];
            return Bounds(pos + rot * (c.center * scale), ext * 2.0f);
        }
        case Shape::Character: {
            auto& c = static_cast<const CharacterController&>(*this);
            float r = std::fabs(c.radius) * maxOf(s.x, s.z);
            float h = std::max(std::fabs(c.height) * s.y, 2 * r);
            return Bounds(pos + c.center * scale, Vector3(2 * r, h, 2 * r));
        }
    }
    return Bounds(pos, Vector3(0));
}
