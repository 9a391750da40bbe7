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
    /// A paced window leaves a frame undrawn when everything the device would be given equals
    /// what the last drawn frame was given (cameras, draws, materials, texture and mesh
    /// versions, shadows, GUI quads, lighting): the window still shows that picture. A frame
    /// with live particles is always drawn. Changes under still cameras that go on frame after
    /// frame are drawn every other frame. Off unless asked for: tests and measuring runs draw
    /// every frame.
    void SetSkipUnchangedFrames(bool on);
    /// True when the last Render left the device alone because nothing had changed.
    bool lastFrameUnchanged() const { return unchanged_; }
    /// The window lost its picture (exposed, resized): the next frame is drawn.
    void InvalidateFrame();
    /// The window can show parts of its back buffer, which then keeps its picture: a frame whose
    /// cameras stand still then draws and shows only the parts that changed.
    void SetPartialPresent(bool on);
    /// The parts of the window the last frame changed (pixels, origin bottom-left) when it was
    /// drawn in parts, to be shown; empty when it was drawn whole or not at all.
    const std::vector<Rect>& changedParts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool headless_;
    RenderDevice* device_ = nullptr;
    RenderStats stats_;
    bool unchanged_ = false;
};
