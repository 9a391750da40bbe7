// FadeSystem: the screen fader of the match and the menus.
#pragma once
#include "core/Component.h"

class Texture2D;

/// The screen fader: from opaque black to clear in 1 / fadeSpeed seconds of game time.
class FadeSystem : public Component {
public:
    FadeSystem() { CurrentFadeSystem = this; }
    ~FadeSystem() override {
        if (CurrentFadeSystem == this) CurrentFadeSystem = nullptr;
    }

    static inline FadeSystem* CurrentFadeSystem = nullptr;
    Texture2D* Image = nullptr;  ///< drawn over the whole screen in the fading tint; null = none
    int state = 0;               ///< 1 while fading, 0 when idle
    float fadeSpeed = 0.0f;      ///< alpha lost per second
    float alpha = 0.0f;          ///< current opacity, 1 at the start of a fade

    /// Starts a fade from opaque: alpha 1, fading at `fadeS` per second.
    void StartFadeIn(float fadeS);

    void Update() override;
    void OnGUI() override;
};
