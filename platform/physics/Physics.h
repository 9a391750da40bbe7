#pragma once
// The physics service: world-wide settings and queries. Including this header brings in every
// physics component.
#include <limits>

#include "core/Math.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

class Transform;

/// The first collider a ray met.
struct RaycastHit {
    Vector3 point{0, 0, 0};   ///< m, world space
    Vector3 normal{0, 0, 0};  ///< unit, the surface normal at `point`
    float distance = 0.0f;    ///< m, from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, null when static
    Transform* transform = nullptr;  ///< the collider's Transform
};

class Physics {
public:
    /// m/s², applied to every body with useGravity; read at each step.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    /// Stops (or, with ignore = false, restores) contacts and trigger entries between two
    /// colliders. The exemption lasts until either collider is switched off and on again.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    /// Casts a ray against every enabled non-trigger collider of the current world, as of the
    /// last physics step (colliders created since are included; moves since are not).
    /// `direction` need not be unit length. Returns false when nothing is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        RaycastHit* hit = nullptr);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                        float maxDistance = std::numeric_limits<float>::infinity()) {
        return Raycast(origin, direction, maxDistance, hit);
    }
};
