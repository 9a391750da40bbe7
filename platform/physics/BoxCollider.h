#pragma once
#include "physics/Collider.h"

/// A box around `center`, aligned with the object's local axes.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    Vector3 center{0, 0, 0};  ///< m, in the object's local space
    Vector3 size{1, 1, 1};    ///< m, full edge lengths, > 0
};
