// Adds the animation step (clip sets, state players and their figures) to the frame.
#include "Registry.h"
#include "anim/AnimationSystem.h"

namespace {
SetupStep installAnim(6, "anim", [](const AppOptions&) { AnimationSystem::Install(); });
}  // namespace
