#pragma once
#include "core/Component.h"

class GameObject;

/// Fades and locks everything under its object: alphas multiply down the hierarchy, and a group
/// that is not interactable (or does not block raycasts) makes its whole subtree so.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;               ///< 0..1, multiplies the colour alpha of every element below
    bool interactable = true;         ///< false: buttons and sliders below ignore presses
    bool blocksRaycasts = true;       ///< false: presses pass through the subtree
    bool ignoreParentGroups = false;  ///< true: groups above this one do not apply

    /// No enabled group at or above `go` forbids interaction.
    static bool AllowsInteraction(const GameObject* go);
};
