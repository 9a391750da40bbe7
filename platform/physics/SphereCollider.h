#pragma once
#include "physics/Collider.h"

/// A ball around `center`. The radius is scaled by the largest axis of the Transform's lossyScale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    Vector3 center{0, 0, 0};  ///< m, in the object's local space
    float radius = 0.5f;      ///< m, > 0
};
