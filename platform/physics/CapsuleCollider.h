#pragma once
#include "physics/Collider.h"

/// A cylinder with half-sphere caps along one local axis, `height` long from cap tip to cap tip.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}

    Vector3 center{0, 0, 0};  ///< m, in the object's local space
    float radius = 0.5f;      ///< m, > 0; scaled by the larger of the two cross axes
    float height = 2.0f;      ///< m, tip to tip; below 2 x radius the capsule is a sphere
    int direction = 1;        ///< local axis of the capsule: 0 = x, 1 = y, 2 = z
};
