// Adds the animation step (clip sets, state players and their figures) to the frame, and the
// game's visual states to the pose library.
#include "MyScripts/VisualStates.h"
#include "Services.h"
#include "anim/AnimationSystem.h"

void InstallAnim(const AppOptions&) {
    AnimationSystem::Install();
    DefineVisualStates();
}
