/*
 * Covers the screen with a black tint that starts opaque and loses opacity each frame until the
 * fade goes idle.
 */
#include "FadeSystem.h"

#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

void FadeSystem::StartFadeIn(float fadeS) {
    alpha = 1.0f;
    state = 1;
    fadeSpeed = fadeS;
}

void FadeSystem::Update() {
    if (state != 1) return;
    alpha -= fadeSpeed * Time::deltaTime;
    // Alpha can end slightly below zero; state 0 keeps OnGUI from drawing with it.
    if (alpha <= 0.0f) state = 0;
}

void FadeSystem::OnGUI() {
    if (state == 0) return;
    // Depth 1 keeps the heads-up display (depth 0) readable over the fade.
    GUI::depth = 1;
    GUI::color = Color(0, 0, 0, alpha);
    GUI::DrawTexture(Rect(0, 0, float(Screen::width), float(Screen::height)), Image);
    GUI::color = Color::white();
}
