// GeneralGUIControl: the match's shared skin and textures for floating texts and power bars.
#pragma once
#include "core/Component.h"
#include "core/Math.h"

struct GUISkin;
class Texture2D;

/// Holds the skin of the floating coin labels and of the players' power bars. No behaviour of
/// its own.
class GeneralGUIControl : public Component {
public:
    GeneralGUIControl() { GeneralGUI = this; }
    ~GeneralGUIControl() override {
        if (GeneralGUI == this) GeneralGUI = nullptr;
    }

    static inline GeneralGUIControl* GeneralGUI = nullptr;
    GUISkin* skin = nullptr;  ///< null = the default skin
    Texture2D* ScoreBack1 = nullptr;
    Texture2D* SimpleSquare = nullptr;

    /// Projects `world` with the match's main camera (GeneralWorldControl's, else Camera::main):
    /// pixels from the bottom left, z = distance in front. False without a camera or behind it.
    static bool MainCameraScreenPoint(const Vector3& world, Vector3& screen);
};
