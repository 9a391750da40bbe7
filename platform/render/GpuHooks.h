#pragma once
// Internal to the render library: lets CPU-side resources free their GPU copies when they die.
// The GL device sets these while it owns a context and clears them before the context goes.
#include <atomic>
#include <cstdint>

namespace GpuHooks {
inline void (*releaseTexture)(uint32_t gpuId) = nullptr;
inline void (*releaseMesh)(uint32_t gpuId) = nullptr;
}  // namespace GpuHooks

/// A content version no texture or mesh of this process has had before. A new object or a change
/// takes a fresh one, so an (object, version) pair names one content even when a freed object's
/// address is reused: the renderer can tell an unchanged frame from a look-alike.
inline uint32_t NextContentVersion() {
    static std::atomic<uint32_t> last{0};
    return ++last;
}
