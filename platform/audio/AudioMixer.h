#pragma once
// The player's volume per kind of sound: every source belongs to a group, and the group's volume
// multiplies into each of its sounds, on top of the source's own volume and mute.

/// What a source's sounds count as. Every source is an effect unless it says otherwise.
enum class AudioGroup { Effects, Music };

class AudioMixer {
public:
    /// Clamped to [0, 1] (NaN reads as 0); reaches every sound of the group at once, playing
    /// clips and one-shots included. Both groups start at 1.
    static void SetVolume(AudioGroup group, float volume);
    static float Volume(AudioGroup group);
    /// "effects" or "music" (dumps, logs).
    static const char* Name(AudioGroup group);
};
