/*
 * Runs a timed picture sequence: Update compares the clock with StartTime, moves ScreenNum on and
 * requests the menu scene, while OnGUI draws the picture ScreenNum points to.
 */
#include "SplashControl.h"

#include "Gameplay/FadeSystem.h"
#include "core/Engine.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

namespace {
constexpr float kScreenTime = 4.0f;  // s each picture stands
constexpr float kFadeSpeed = 0.5f;
}  // namespace

void SplashControl::Start() {
    StartTime = Time::time;
    ScreenNum = 0;
    RestartFade();
}

void SplashControl::Update() {
    if (Time::time <= StartTime + kScreenTime) return;
    StartTime = Time::time;
    ScreenNum += 1;
    RestartFade();
    if (ScreenNum >= 1) {
        // Later timeouts raise the number to 2 again while the scene loads, so it is held at the
        // second picture.
        ScreenNum = 1;
        // The second picture stays up while the menu scene loads; one request is enough.
        if (!loading_) SceneManager::LoadScene("MainMenu");
        loading_ = true;
    }
}

void SplashControl::RestartFade() {
    if (FadeSystem* fade = FadeSystem::CurrentFadeSystem) fade->StartFadeIn(kFadeSpeed);
}

void SplashControl::OnGUI() {
    // An index with no picture draws nothing.
    if (ScreenNum < 0 || ScreenNum >= int(Screens.size())) return;
    GUI::depth = 5;
    GUI::DrawTexture(Rect(0, 0, float(Screen::width), float(Screen::height)), Screens[ScreenNum]);
}
