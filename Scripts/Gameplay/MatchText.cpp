/*
 * Draws a picture at a place and size scaled from screen fractions, and books the removal of its
 * own object when it starts.
 */
#include "MatchText.h"

#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

void MatchText::Start() {
    StartTime = Time::time;
    Destroy(gameObject, kLifetime);
}

void MatchText::OnGUI() {
    const float w = float(Screen::width), h = float(Screen::height);
    GUI::DrawTexture(Rect(Position.x * w - 0.5f * Size.x * w, Position.y * h - 0.5f * Size.y * h,
                          Size.x * w, Size.y * h),
                     Image);
}
