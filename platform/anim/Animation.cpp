/*
 * Keeps a set of named timing clips and moves their times and fade weights forward; callers read
 * the results or receive them through onSample. Play, CrossFade and Stop change the playback state
 * at once, and Sample then advances whatever is enabled. The index current_ marks the clip last
 * requested and can point at one that has already finished, which is how CrossFade tells a
 * repeated request from a new one.
 */
#include "Animation.h"

#include <cmath>

#include "AnimationSystem.h"
#include "core/Contract.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {
const std::string kEmpty;
}

Animation::Animation() {
    AnimationSystem::Register(this);
}
Animation::~Animation() {
    AnimationSystem::Unregister(this);
}

int Animation::Index(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name_ == name) return int(i);
    return -1;
}

int Animation::IndexOrWarn(std::string_view name) const {
    int i = Index(name);
    // The insert succeeds only the first time a name enters warned_, so a lookup repeated every
    // frame logs once per Animation object.
    if (i < 0 && warned_.insert(std::string(name)).second)
        Log::Warning("Animation on '", gameObject ? gameObject->name : std::string(),
                     "' has no clip '", name, "'");
    return i;
}

AnimationState* Animation::AddClip(const std::string& name, float length, WrapMode wrapMode) {
    if (!(std::isfinite(length) && length >= 0.0f)) {
        Log::Warning("Animation clip '", name, "' has length ", length, "; using 0");
        length = 0.0f;
    }
    int i = Index(name);
    if (i < 0) {
        states_.push_back(std::make_unique<AnimationState>());
        i = int(states_.size()) - 1;
        states_[i]->name_ = name;
    }
    AnimationState& s = *states_[i];
    s.length = length;
    s.wrapMode = wrapMode;
    // A redefined clip keeps its place, but its time is cut to the new length: time 0.8 with
    // length 0.5 becomes 0.5.
    s.time = std::fmin(s.time, length);
    if (clip.empty()) clip = name;
    return &s;
}

void Animation::RemoveClip(std::string_view name) {
    int i = Index(name);
    if (i < 0) return;
    // Erasing destroys the AnimationState, so pointers handed out for it earlier dangle. Later
    // entries shift down by one and current_ must follow: removing index 1 turns a current_ of 3
    // into 2.
    states_.erase(states_.begin() + i);
    if (current_ == i)
        current_ = -1;
    else if (current_ > i)
        --current_;
}

AnimationState* Animation::GetState(std::string_view name) {
    int i = IndexOrWarn(name);
    return i < 0 ? nullptr : states_[i].get();
}

const AnimationState* Animation::GetState(std::string_view name) const {
    int i = IndexOrWarn(name);
    return i < 0 ? nullptr : states_[i].get();
}

void Animation::StartFromBeginning(AnimationState& s) const {
    // Backward playback starts at the end; from 0, a Once clip would meet its stop test on the
    // first Sample.
    s.time = s.speed < 0.0f ? s.length : 0.0f;
    if (!s.enabled) s.weight = 0.0f;  // a clip still fading out keeps its weight: no pop
    s.enabled = true;
}

bool Animation::Play() {
    return !clip.empty() && Play(clip);
}

bool Animation::Play(std::string_view name) {
    int i = IndexOrWarn(name);
    if (i < 0) return false;
    for (int k = 0; k < int(states_.size()); ++k) {
        AnimationState& s = *states_[k];
        if (k == i) continue;
        // A finished Once clip is disabled but can still be current_, so the second test is what
        // rewinds it.
        if (s.enabled || k == current_) s.time = 0.0f;  // taken over: rewound
        s.enabled = false;
        s.weight = s.targetWeight_ = s.fadeRate_ = 0.0f;
    }
    AnimationState& s = *states_[i];
    // A clip caught while fading out is still enabled, so it carries on from its present time and
    // jumps to full weight.
    if (!s.enabled) StartFromBeginning(s);
    s.weight = s.targetWeight_ = 1.0f;
    s.fadeRate_ = 0.0f;
    current_ = i;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    FC_ASSERT(std::isfinite(fadeLength),
              "CrossFade: pass a finite fade length in seconds (0 = at once)");
    int i = IndexOrWarn(name);
    if (i < 0) return;
    AnimationState& target = *states_[i];
    // Repeating the same name every frame skips the restart. A finished old clip needs its own
    // rewind here, because the loop below passes over disabled clips.
    if (i != current_) {
        // A finished Once clip keeps its end time only until another clip takes over.
        if (current_ >= 0 && !states_[current_]->enabled) states_[current_]->time = 0.0f;
        StartFromBeginning(target);
    }
    current_ = i;
    bool instant = !(fadeLength > 0.0f);
    // Weight per second: a 0.25 s fade gives 4, so going from 0 to 1 takes 0.25 s and a clip
    // caught at weight 0.5 arrives in half that.
    float rate = instant ? 0.0f : 1.0f / fadeLength;
    for (int k = 0; k < int(states_.size()); ++k) {
        AnimationState& s = *states_[k];
        if (k == i) {
            if (!s.enabled) continue;  // a finished Once clip holds its end
            s.targetWeight_ = 1.0f;
            if (instant) s.weight = 1.0f;
            s.fadeRate_ = rate;
        } else if (s.enabled) {
            s.targetWeight_ = 0.0f;
            s.fadeRate_ = rate;
            if (instant) {
                s.enabled = false;
                s.weight = 0.0f;
                s.time = 0.0f;
            }
        }
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
        s->weight = s->targetWeight_ = s->fadeRate_ = 0.0f;
    }
    current_ = -1;
}

void Animation::Stop(std::string_view name) {
    int i = IndexOrWarn(name);
    if (i < 0) return;
    AnimationState& s = *states_[i];
    s.enabled = false;
    s.time = 0.0f;
    s.weight = s.targetWeight_ = s.fadeRate_ = 0.0f;
    if (current_ == i) current_ = -1;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->time = s->speed < 0.0f ? s->length : 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    int i = Index(name);
    return i >= 0 && states_[i]->enabled;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled) return true;
    return false;
}

const std::string& Animation::currentClip() const {
    return current_ >= 0 ? states_[current_]->name_ : kEmpty;
}

void Animation::Start() {
    // HasClip is asked first so that a default name with no clip behind it stays silent, where
    // Play would warn.
    if (playAutomatically && current_ < 0 && !clip.empty() && HasClip(clip)) Play(clip);
}

void Animation::Sample(float dt) {
    if (!(dt > 0.0f)) return;  // paused: times and fades hold
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        switch (s.wrapMode) {
            case WrapMode::Loop:
                if (s.length > 0.0f) {
                    // The result of fmod keeps the sign of the time, so backward play needs the
                    // shift: length 2 and time -0.5 give 1.5.
                    s.time = std::fmod(s.time, s.length);
                    if (s.time < 0.0f) s.time += s.length;
                } else {
                    s.time = 0.0f;
                }
                break;
            case WrapMode::ClampForever:
                s.time = Mathf::Clamp(s.time, 0.0f, s.length);
                break;
            case WrapMode::Once: {
                // Reaching the end (the start, played backwards) stops the clip; the time stays
                // there for callers to read.
                bool forward = s.speed >= 0.0f;
                if (forward ? s.time >= s.length : s.time <= 0.0f) {
                    s.time = forward ? s.length : 0.0f;
                    s.enabled = false;
                    s.weight = s.targetWeight_ = s.fadeRate_ = 0.0f;
                }
                break;
            }
        }
        if (s.fadeRate_ > 0.0f && s.enabled) {
            s.weight = Mathf::MoveTowards(s.weight, s.targetWeight_, s.fadeRate_ * dt);
            if (s.weight == s.targetWeight_) {
                s.fadeRate_ = 0.0f;
                if (s.targetWeight_ == 0.0f) {  // faded out: stopped and rewound
                    s.enabled = false;
                    s.time = 0.0f;
                }
            }
        }
        // A clip disabled during this pass still gets one last call, with weight 0. The callback
        // must not add or remove clips, because that would invalidate the loop over states_.
        if (s.onSample) s.onSample(s);
    }
}
