#pragma once
// Internal to the audio service (and its tests): the voice-level interface both backends share.
// A voice is one playing clip. Ids are unique for the life of the process; 0 means "none".
#include <map>
#include <memory>
#include <string>

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// "headless", or the SDL driver in use ("pulseaudio", "alsa", "dummy" ...).
    virtual std::string driver() const = 0;
    /// Starts `clip` from its beginning; 0 when it could not start.
    int Start(const AudioClip& clip, float volume, bool loop);
    void Stop(int voice);
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, float volume);
    /// Started and neither finished nor stopped; a paused voice still counts.
    bool IsPlaying(int voice) const { return voices_.count(voice) != 0; }
    bool IsPaused(int voice) const;
    /// s into the clip.
    float Time(int voice) const;
    /// The volume the voice plays at now (as last started or set); 0 for no such voice.
    float Volume(int voice) const;
    /// One frame of the audio clock (unscaled game time); forgets voices that have finished.
    void Advance(double seconds);
    /// Stops everything and releases the device.
    virtual void Shutdown() { StopAll(); }
    void StopAll();
    size_t voiceCount() const { return voices_.size(); }

    /// The installed backend; a silent headless one until the service is installed. Null only
    /// while the process is tearing down its statics.
    static AudioBackend* Get();
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);
    static bool installed();

protected:
    struct Voice {
        double length = 0;    // s
        double position = 0;  // s into the clip
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        int channel = -1;  // device channel, -1 headless
        int tag = 0;       // device start serial: tells this voice from a later one on its channel
        bool waiting = false;  // the device is still preparing the clip; it starts when ready
    };
    /// Device hooks; the headless backend keeps the defaults.
    virtual bool DeviceStart(const AudioClip&, float /*volume*/, bool /*loop*/, Voice&) {
        return true;
    }
    virtual void DeviceStop(const Voice&) {}
    virtual void DevicePause(const Voice&, bool /*paused*/) {}
    virtual void DeviceVolume(const Voice&, float /*volume*/) {}
    /// A device voice ends when the device says so; the headless clock ends its own voices.
    virtual bool DeviceFinished(const Voice&) const { return false; }
    /// Once a frame for every voice, before DeviceFinished: starts voices that were waiting.
    virtual void DeviceUpdate(Voice&) {}
    virtual bool clockEndsVoices() const { return true; }

private:
    std::map<int, Voice> voices_;
};

/// Plays nothing; voices end when the audio clock passes their clip's length.
std::unique_ptr<AudioBackend> MakeHeadlessAudioBackend();
/// SDL_mixer on the default device, else SDL's dummy driver; null when neither opens.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error);
