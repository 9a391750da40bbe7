#pragma once
// Internal to the render library: what the render system hands a device each frame.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"
#include "render/Camera.h"
#include "render/Overlay.h"

class Mesh;
class Material;
class ParticleSystem;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model{1.0f};
    float distance = 0.0f;                ///< m from the camera to the bounds centre
    float radius = 0.0f;                  ///< m, bounding sphere
    Vector3 center{0, 0, 0};              ///< the bounding sphere's centre, world space
    const std::string* object = nullptr;  ///< the renderer's object name, for the stats
    int queue = 0;                        ///< the material's effective render queue, read once
};

struct ShadowItem {
    Vector3 center;  ///< on the shadow plane
    float radius = 0.5f;
    float alpha = 0.5f;
};

struct ParticleBatch {
    const ParticleSystem* system = nullptr;
    float distance = 0.0f;
};

/// Blended things in draw order: an index into `blended` or `particles`.
struct BlendedRef {
    bool particles = false;
    size_t index = 0;
};

struct CameraView {
    Matrix4x4 view{1.0f}, proj{1.0f};
    Vector3 position{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    Rect viewport;  ///< pixels, origin bottom-left
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<ParticleBatch> particles;
    std::vector<BlendedRef> blendedOrder;
    std::vector<ShadowItem> shadows;

    void Clear() {
        opaque.clear();
        blended.clear();
        particles.clear();
        blendedOrder.clear();
        shadows.clear();
    }
};

struct FrameDesc {
    int width = 0, height = 0;  ///< pixels
    // Lighting
    bool hasLight = false;
    Vector3 toLight{0, 1, 0};  ///< unit vector from surfaces towards the light
    Color lightColor;          ///< colour x intensity
    Color ambient;
    // Fog (mode 0 = off)
    int fogMode = 0;
    Color fogColor;
    float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
    // Sky and shadows
    Color sky, horizon, ground, shadowColor;
    float shadowPlane = 0.0f;
    int quality = 1;  ///< QualitySettings level
    // Post-processing
    bool post = false;
    int msaa = 0;
    bool bloom = false;
    float bloomIntensity = 0, bloomThreshold = 1, bloomKnee = 0.5f, bloomDiffusion = 1;
    Color bloomColor;
    bool lgg = false;
    Vector3 lift{0, 0, 0}, gamma{1, 1, 1}, gain{1, 1, 1};
    // Retained scene: the scene is kept in a target of its own from frame to frame and only
    // `redraw` (pixels, origin bottom-left; may be empty) is drawn again, the rest of the
    // target being the last frame's. The views then hold at least every draw that reaches it.
    bool retained = false;
    Rect redraw;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void BeginFrame(const FrameDesc& frame) = 0;
    virtual void DrawView(const CameraView& view, const FrameDesc& frame) = 0;
    /// After the last camera: post-processing into the final image.
    virtual void EndScene(const FrameDesc& frame) = 0;
    virtual void DrawOverlay(const std::vector<OverlayQuad>& quads, const FrameDesc& frame) = 0;
    /// A retained scene whose window keeps its picture: copies part `frame.redraw` of the scene
    /// into the window and draws the GUI quads over it there, leaving the rest of the window.
    virtual void ComposePart(const std::vector<OverlayQuad>& quads, const FrameDesc& frame) = 0;
};
