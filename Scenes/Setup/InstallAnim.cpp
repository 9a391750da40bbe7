// Adds the animation step (clip sets, state players and their figures) to the frame.
#include "Services.h"
#include "anim/AnimationSystem.h"

void InstallAnim(const AppOptions&) {
    AnimationSystem::Install();
}
