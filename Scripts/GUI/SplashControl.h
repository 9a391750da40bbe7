// SplashControl: the full-screen splash pictures shown before the menu scene.
#pragma once
#include <vector>

#include "core/Component.h"

class Texture2D;

/// Shows Screens[0] for 4 s, then Screens[1] while "MainMenu" loads, each time restarting the
/// screen fade.
class SplashControl : public Component {
public:
    std::vector<Texture2D*> Screens;  ///< full-screen pictures; at least two
    int ScreenNum = 0;                ///< the picture drawn
    float StartTime = 0.0f;           ///< s, when the current picture came up

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void RestartFade();
    bool loading_ = false;  // "MainMenu" has been asked for
};
