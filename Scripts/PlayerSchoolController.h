#pragma once
#include "core/Component.h"

/// Carried by the classroom character; it has no behaviour of its own.
class PlayerSchoolController : public Component {
public:
    void Start() override {}
    void Update() override {}
};
