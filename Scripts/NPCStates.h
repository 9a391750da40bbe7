#pragma once
#include <string>

#include "core/Component.h"

/// A classroom extra's team, authored and read by nothing.
class NPCStates : public Component {
public:
    std::string team;
};
