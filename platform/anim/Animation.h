#pragma once
// Clip sets: named timing clips with a length, a playback speed and an elapsed time, advanced by
// the AnimationSystem after the coroutines of each frame, on scaled time.
//
// The game times kicks by reading a clip's `time` against its `length` while it crossfades to
// that same clip every frame, so these rules matter:
//  - a Once clip that reaches its end stops (IsPlaying is false) but keeps time == length until
//    another clip takes over; a clip that another clip takes over (faded out, stopped by Play)
//    is rewound to 0;
//  - CrossFade to the current clip continues it, even after it finished; CrossFade to any other
//    clip starts that clip from time 0. Re-entering a kick state therefore times a whole clip
//    again, because some other clip was requested in between.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"

/// What a clip does when its time reaches its length.
enum class WrapMode {
    Once,          ///< stops; time stays at the length
    Loop,          ///< wraps to the start and keeps playing
    ClampForever,  ///< time stays at the length and the clip keeps playing
};

/// One clip of an Animation and its playback state.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    float length = 0.0f;  ///< s of content, >= 0
    float speed =
        1.0f;  ///< playback rate: time advances by frame time x speed (negative plays back)
    float time = 0.0f;    ///< s of elapsed playback, within [0, length]
    float weight = 0.0f;  ///< [0, 1]; moves linearly during a CrossFade
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  ///< advancing; true while the clip plays or fades out

    /// time / length; 0 for an empty clip.
    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length; }

    /// Optional: runs after every advance of this clip while it is enabled, so a clip can drive a
    /// property (a fade, a scale) from its time and weight.
    std::function<void(const AnimationState&)> onSample;

private:
    friend class Animation;
    std::string name_;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0 = not fading
};

/// The clip set of one object.
class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    /// Default clip: played when the component starts if `playAutomatically` and nothing was
    /// played before. Set by the first AddClip when empty.
    std::string clip;
    bool playAutomatically = true;
    bool useUnscaledTime = false;  ///< advance on unscaled frame time (keeps running while paused)

    /// Adds a clip, or redefines the length and wrap mode of an existing one. A negative or
    /// non-finite length is content at fault: it is logged and taken as 0.
    AnimationState* AddClip(const std::string& name, float length,
                            WrapMode wrapMode = WrapMode::Once);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return int(states_.size()); }

    /// The clip's state, or null with one warning per unknown name.
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    /// Whether the clip exists, without a warning.
    bool HasClip(std::string_view name) const { return Index(name) >= 0; }

    /// Plays the default clip. False when there is none.
    bool Play();
    /// Plays `name` at full weight at once and stops (and rewinds) every other clip. A clip already
    /// playing continues; one that is not (new, stopped or finished) starts from time 0.
    /// False (with one warning) for an unknown name.
    bool Play(std::string_view name);
    /// Fades `name` in and every other clip out over `fadeLength` seconds (0: at once).
    /// The current clip continues, even a finished Once clip; any other clip starts from 0.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    /// Stops every clip and rewinds it; there is no current clip afterwards.
    void Stop();
    /// Stops and rewinds one clip.
    void Stop(std::string_view name);
    /// Sets the clip's time back to its start without changing whether it plays.
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    /// True while any clip plays.
    bool isPlaying() const;
    /// The clip most recently played or crossfaded to ("" after Stop or before any).
    const std::string& currentClip() const;

    void Start() override;
    /// Advances every enabled clip by dt seconds of its clock. The AnimationSystem calls this.
    void Sample(float dt);

private:
    int Index(std::string_view name) const;
    int IndexOrWarn(std::string_view name) const;
    void StartFromBeginning(AnimationState& s) const;

    std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
    int current_ = -1;
    mutable std::set<std::string, std::less<>> warned_;
};
