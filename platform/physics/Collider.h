#pragma once
#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "physics/Bounds.h"
#include "physics/PhysicMaterial.h"

class Rigidbody;
namespace physics_detail {
struct ColliderState;
struct Access;
}  // namespace physics_detail

/// Base of every collision shape (sphere, capsule, box and the character controller's capsule).
///
/// A collider whose object (or a parent) carries an enabled Rigidbody moves with that body;
/// otherwise it is static and follows its Transform when game code moves it. Sizes are scaled by
/// the Transform's lossyScale. Switching `enabled` off takes the collider out of every contact;
/// switching it on again ends every collision exemption (Physics::IgnoreCollision) it had, and
/// touching colliders report OnCollisionEnter / OnTriggerEnter afresh.
class Collider : public Component {
public:
    enum class Shape { Sphere, Capsule, Box, Character };

    ~Collider() override;

    /// A trigger has no collision response; it reports OnTriggerEnter once per entry instead.
    /// Triggers react to colliders that move (a Rigidbody or a CharacterController on either side).
    bool isTrigger = false;
    /// Read when a contact starts; changes apply to contacts that start later.
    PhysicMaterial material;

    /// The enabled Rigidbody on this object or its nearest parent that has one, or null (static).
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider, from its current Transform and sizes.
    Bounds bounds() const;
    Shape shape() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Shape shape);

private:
    friend struct physics_detail::Access;
    Shape shape_;
    std::unique_ptr<physics_detail::ColliderState> state_;
};
