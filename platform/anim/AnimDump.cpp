/*
 * Turns the current playback state of an animator or a clip set into small JSON objects, with
 * non-finite times written as 0.
 */
#include "AnimDump.h"

#include <cmath>

#include "Animation.h"
#include "Animator.h"

namespace {
// Four decimals, like the rest of the dump, so replays compare equal.
double Round(float v) {
    return std::isfinite(v) ? std::round(double(v) * 1e4) / 1e4 : 0.0;
}
}  // namespace

nlohmann::json AnimDump::State(const Animator* a) {
    if (!a) return nullptr;
    return {{"state", a->GetCurrentStateName()}, {"time", Round(a->GetCurrentStateTime())}};
}

nlohmann::json AnimDump::Clip(const Animation* a) {
    if (!a) return nullptr;
    const std::string& name = a->currentClip();
    // With no current clip the lookup is skipped, since GetState would log a warning for the
    // unknown name.
    const AnimationState* s = name.empty() ? nullptr : a->GetState(name);
    return {{"clip", name},
            {"time", Round(s ? s->time : 0.0f)},
            {"length", Round(s ? s->length : 0.0f)},
            {"playing", s && s->enabled}};
}
