// InvisibaleAtStart: hides its object's renderer when the object first runs.
#pragma once
#include "core/Component.h"

/// Switches off its object's renderer at start; the object stays in the scene, invisible
/// (triggers and markers that only matter to the code).
class InvisibaleAtStart : public Component {
public:
    void Start() override;
};
