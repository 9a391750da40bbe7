#pragma once
// A sound source on a GameObject: one clip at a time (music) plus any number of overlapping
// one-shots (kicks, goal cheers). Sound follows unscaled time, so a match paused with
// Time::timeScale = 0 keeps its music going unless the game pauses the source itself.
// Disabling the source, deactivating its object or destroying it stops its sounds. Until
// AudioSystem::Install runs, sources play on a silent backend whose clock stands still.
#include <vector>

#include "AudioMixer.h"
#include "core/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// Volume in [0, 1]. Reads like a float; assignments are clamped and reach the playing clip
    /// at once. One-shots keep the volume they started with.
    class Volume {
    public:
        explicit Volume(AudioSource* s) : s_(s) {}
        Volume& operator=(float v);
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies the value only
        Volume& operator=(const Volume& o) { return *this = float(o); }
        Volume& operator+=(float d) { return *this = v_ + d; }
        Volume& operator-=(float d) { return *this = v_ - d; }
        operator float() const { return v_; }

    private:
        AudioSource* s_;
        float v_ = 1.0f;
    };
    /// Silences the source's clip and one-shots without stopping them. Reads like a bool.
    class Mute {
    public:
        explicit Mute(AudioSource* s) : s_(s) {}
        Mute& operator=(bool m);
        // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies the value only
        Mute& operator=(const Mute& o) { return *this = bool(o); }
        operator bool() const { return v_; }

    private:
        AudioSource* s_;
        bool v_ = false;
    };
    /// Seconds into the playing clip; 0 when nothing plays. Reads like a float.
    class PlaybackTime {
    public:
        explicit PlaybackTime(const AudioSource* s) : s_(s) {}
        operator float() const;

    private:
        const AudioSource* s_;
    };

    AudioClip* clip = nullptr;  ///< what Play() plays; a new clip takes effect at the next Play()
    bool loop = false;          ///< read by Play(): a looping clip plays until stopped
    bool playOnAwake = false;   ///< play `clip` whenever the source becomes enabled
    /// Whose volume setting applies (AudioMixer). Set it before playing: a change reaches
    /// sounds already playing only at the next volume change.
    AudioGroup group = AudioGroup::Effects;
    Volume volume{this};
    Mute mute{this};
    PlaybackTime time{this};

    /// Plays `clip` from its start, replacing whatever clip this source was playing (one-shots
    /// continue). Ignored with a warning on a disabled source or inactive object.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Holds the clip and the one-shots where they are; UnPause continues them.
    void Pause();
    void UnPause();
    /// The clip is playing and not paused (one-shots do not count).
    bool isPlaying() const;
    /// Plays `clip` once at volume x `volumeScale`, overlapping everything else on this source.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// One-shots of this source still sounding.
    int oneShotCount() const;
    /// What the clip sounds at now: its volume after mute and its group's volume; 0 when no clip
    /// plays.
    float heardVolume() const;

    /// Every live source in creation order (state dump, tests).
    static const std::vector<AudioSource*>& Instances();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float volume;
    };
    float EffectiveVolume(float v) const { return mute ? 0.0f : v * AudioMixer::Volume(group); }
    void ApplyVolume();
    void DropFinishedOneShots() const;
    friend class AudioMixer;
    bool CanPlay(const char* what) const;

    int voice_ = 0;
    bool paused_ = false;
    mutable std::vector<OneShot> oneShots_;
    mutable bool warnedInactive_ = false;
};
