#pragma once
#include <vector>

#include "core/Math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    Vector3 point{0, 0, 0};  ///< m, world space, between the two surfaces
    Vector3 normal{0, 0,
                   0};  ///< unit, world space, pointing from the other collider toward this one
    float separation = 0.0f;  ///< m, negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter receives: the other side of a contact that has just begun.
/// The pointers are valid during the callback; keep a Ref if you need them later.
class Collision {
public:
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other collider's Rigidbody, null when static
    Transform* transform = nullptr;    ///< the other collider's Transform
    /// m/s: the other body's velocity minus this body's, as they met (before the contact was
    /// resolved). Its length is the impact speed; for a ball landing on the ground it points up.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;  ///< at least one

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const;
};
