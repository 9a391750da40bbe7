#pragma once
#include "physics/Collider.h"

/// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(int(a) | int(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(int(a) & int(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when `flags` has any of the bits of `which`.
inline bool HasFlag(CollisionFlags flags, CollisionFlags which) {
    return (int(flags) & int(which)) != 0;
}

/// An upright capsule moved by explicit motion vectors. Move sweeps it against static colliders,
/// kinematic bodies and other controllers and slides it along what it hits; it never falls on its
/// own (add gravity to the motion if wanted). Dynamic bodies do not stop it: it pushes them.
/// It enters trigger volumes like any collider (OnTriggerEnter on both objects at the next
/// physics step). The capsule does not turn with its Transform.
class CharacterController : public Collider {
public:
    CharacterController() : Collider(Shape::Character) {}

    Vector3 center{0, 0, 0};   ///< m, offset of the capsule's centre from the object's position
    float radius = 0.5f;       ///< m, > 0; scaled by the larger of lossyScale x and z
    float height = 2.0f;       ///< m, tip to tip; scaled by lossyScale y
    float slopeLimit = 45.0f;  ///< degrees: steeper surfaces are walls, not ground
    float stepOffset =
        0.3f;  ///< m: ledges up to this height are stepped onto while moving sideways
    float skinWidth = 0.01f;  ///< m, 0.001 .. radius/2: gap kept between the capsule and obstacles

    /// Moves by `motion` (m, world space), stopping at and sliding along obstacles.
    /// Does nothing while the controller is disabled or its object inactive.
    CollisionFlags Move(const Vector3& motion);
    /// The last Move touched ground (a surface within slopeLimit) below the capsule.
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    /// m/s: the distance the last Move actually covered, over the frame time.
    Vector3 velocity() const { return velocity_; }

private:
    friend struct physics_detail::Access;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_{0, 0, 0};
};
