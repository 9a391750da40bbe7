#pragma once
// What the last rendered frame drew. Filled the same way by the OpenGL and the headless renderer,
// so tests can check what a player would see without a GPU.
#include <string>
#include <vector>

#include "core/Math.h"

class Texture2D;

struct RenderStats {
    /// One mesh draw (a renderer's submesh with its material), in draw order.
    struct Draw {
        std::string object;    ///< the renderer's object name
        std::string material;  ///< material name
        Color color;           ///< material colour
        const Texture2D* texture =
            nullptr;  ///< main texture (may be dangling after the frame: compare only)
        int submesh = 0;
        bool transparent = false;
    };

    long framesRendered = 0;  ///< Render() calls so far
    int cameras = 0;          ///< cameras drawn in the last frame
    int meshDraws = 0;        ///< mesh draw calls, all cameras
    int opaqueDraws = 0;
    int transparentDraws = 0;
    int particleSystems = 0;  ///< particle systems drawn (one draw call each)
    int particles = 0;        ///< particles drawn
    int blobShadows = 0;
    int overlayQuads = 0;  ///< screen quads drawn after the scene (GUI)
    int msaaSamples = 0;
    bool postProcessing = false;
    bool bloom = false;          ///< an active bloom override was applied
    bool liftGammaGain = false;  ///< an active lift/gamma/gain override was applied
    std::vector<Draw> draws;

    /// Draws of objects with this name.
    int CountDrawsOf(const std::string& objectName) const {
        int n = 0;
        for (auto& d : draws) n += d.object == objectName;
        return n;
    }
};
