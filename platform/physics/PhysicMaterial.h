#pragma once
// Surface response of a collider: how much it bounces and how much it grips.

/// How two touching surfaces mix a value. When the two sides ask for different rules, the one
/// later in this list wins: Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

/// Bounciness and friction of a collider. A contact mixes the two sides' values with the
/// combine rule above (defaults: the average of both sides).
struct PhysicMaterial {
    float bounciness = 0.0f;  ///< restitution, 0 (dead stop) .. 1 (keeps all its normal speed)
    float friction = 0.6f;    ///< Coulomb coefficient, >= 0
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
};
