#pragma once
// The schoolyard around the match pitch, built from its content numbers (see SchoolyardConfig.h):
// everything is decoration, merged into a handful of meshes, one per region of the yard and per
// material, so the whole yard costs about a dozen draw calls and regions behind the camera are
// culled.
#include "Content/SchoolyardConfig.h"

class GameObject;

namespace schoolyard {

/// Sets sky, fog and light, and builds the yard under one root object "Schoolyard"; returns it.
GameObject* Build(const Config& config);

/// The yard as the match scene has it: content/schoolyard.json, with the middle of the outer
/// grass left to the pitch's own ground.
GameObject* BuildAroundPitch();

}  // namespace schoolyard
