// FogController: a scene's fog, authored on an object of the scene and applied when it runs.
#pragma once
#include "core/Component.h"
#include "core/Math.h"
#include "render/RenderSettings.h"

class FogController : public Component {
public:
    bool isFogActive = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0.0f;  ///< m, linear fog
    float fogEndDistance = 300.0f;  ///< m, linear fog

    void Start() override { SetFog(); }
    void SetFog() {
        RenderSettings::fog = isFogActive;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogMode = fogMode;
        RenderSettings::fogStartDistance = fogStartDistance;
        RenderSettings::fogEndDistance = fogEndDistance;
    }
};
