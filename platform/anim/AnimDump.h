#pragma once
// State-dump pieces for the automation harness; game sections (players, crowd) embed them.
#include <nlohmann/json.hpp>

class Animator;
class Animation;

namespace AnimDump {
/// {"state": current state name, "time": s in that state}; null for a null animator.
nlohmann::json State(const Animator* animator);
/// {"clip": current clip name, "time": s, "length": s, "playing": bool}; null for a null clip set.
nlohmann::json Clip(const Animation* animation);
}  // namespace AnimDump
