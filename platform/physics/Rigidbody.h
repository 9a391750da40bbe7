#pragma once
#include <memory>

#include "core/Component.h"
#include "core/Math.h"

namespace physics_detail {
struct BodyState;
struct Access;
}  // namespace physics_detail

/// How AddForce's vector is applied at the next physics step.
enum class ForceMode {
    Force,          ///< N: changes velocity by force x dt / mass
    Acceleration,   ///< m/s²: changes velocity by accel x dt, whatever the mass
    Impulse,        ///< N·s: changes velocity by impulse / mass
    VelocityChange  ///< m/s: added to the velocity as is
};

/// A simulated body. Game code reads and writes `velocity` and `angularVelocity` directly:
/// the physics step takes them before it runs and writes the results back after it, together
/// with the Transform's position and rotation.
///
/// Setting the Transform's position or rotation teleports the body (its velocity is kept).
/// A kinematic body is not simulated: it follows its Transform (or MovePosition), pushes dynamic
/// bodies out of its way and keeps its pose when switched back to dynamic; its velocity fields
/// are left as game code set them and are used again when it turns dynamic.
/// The body's colliders are those on its object and on children without a Rigidbody of their own.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity{0, 0, 0};         ///< m/s, world space
    Vector3 angularVelocity{0, 0, 0};  ///< rad/s, world space
    float mass = 1.0f;                 ///< kg, > 0
    float drag = 0.0f;                 ///< 1/s, >= 0; v *= 1 / (1 + drag x dt) each step
    float angularDrag = 0.05f;         ///< 1/s, >= 0; the same for the angular velocity
    float maxAngularVelocity = 7.0f;   ///< rad/s, > 0; faster spins are clamped each step
    bool useGravity = true;            ///< falls with Physics::gravity
    bool isKinematic = false;          ///< moved by game code only; read each step
    bool freezeRotation = false;       ///< the simulation never turns it (game code still may)

    /// Queues a push for the next step; `velocity` does not change until then.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` at the next step. A kinematic body travels there with the
    /// matching velocity (it pushes what is in its way); a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    /// World position of the body: a pending MovePosition, else its Transform's position.
    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    std::unique_ptr<physics_detail::BodyState> state_;
};
