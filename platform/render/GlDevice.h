#pragma once
// Internal to the render library: the OpenGL 3.3 core device. Needs a current context; draws
// into the window's back buffer (through an offscreen target when post-processing).
#include <memory>
#include <string>

#include "RenderDevice.h"

class GlDevice : public RenderDevice {
public:
    /// Null (with a message in `error`) when the context lacks what the renderer needs.
    static std::unique_ptr<GlDevice> Create(std::string& error);
    ~GlDevice() override;

    void BeginFrame(const FrameDesc& frame) override;
    void DrawView(const CameraView& view, const FrameDesc& frame) override;
    void EndScene(const FrameDesc& frame) override;
    void DrawOverlay(const std::vector<OverlayQuad>& quads, const FrameDesc& frame) override;
    void ComposePart(const std::vector<OverlayQuad>& quads, const FrameDesc& frame) override;

    /// The window's image, rows from the top, alpha 255: the back buffer (before the swap) or
    /// the front buffer (after it). False when nothing has been drawn yet.
    bool ReadWindow(bool front, std::vector<uint8_t>& rgba, int& width, int& height);

    struct Impl;

private:
    GlDevice();
    std::unique_ptr<Impl> impl_;
};
