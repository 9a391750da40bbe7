#pragma once
// The renderer as an engine system: simulates particles during Animate and draws every enabled
// camera, then the GUI overlay, during Render. Without a render device (headless, or before
// the window opened) it does all the same bookkeeping and records RenderStats, and never
// touches OpenGL.
#include <memory>

#include "core/Engine.h"
#include "render/RenderStats.h"

class RenderDevice;

class RenderSystem : public EngineSystem {
public:
    /// `headless`: never expects a device. Tests create one on the stack and add it to the engine.
    explicit RenderSystem(bool headless);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The most recently created system that is still alive, or null.
    static RenderSystem* Get();
    /// Creates the program's system (replacing one made by an earlier call) and adds it to the
    /// engine.
    static RenderSystem& Install(bool headless);

    bool headless() const { return headless_; }
    /// The last rendered frame.
    const RenderStats& stats() const { return stats_; }

    void Animate(float dt) override;
    void Render() override;
    void EndFrame() override;
    void SceneCreated(Scene&) override;

    // ---- Render library internals (window presenter) ----
    void SetDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool headless_;
    RenderDevice* device_ = nullptr;
    RenderStats stats_;
};
