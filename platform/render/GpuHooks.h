#pragma once
// Internal to the render library: lets CPU-side resources free their GPU copies when they die.
// The GL device sets these while it owns a context and clears them before the context goes.
#include <cstdint>

namespace GpuHooks {
inline void (*releaseTexture)(uint32_t gpuId) = nullptr;
inline void (*releaseMesh)(uint32_t gpuId) = nullptr;
}  // namespace GpuHooks
