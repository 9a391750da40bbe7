// SDL_mixer playback. Each voice is one mixer channel; clips are converted to the device format
// once per device session and cached on the clip.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "core/Log.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kMaxChannels = 256;
int g_session = 0;  // bumped at every device open: older cached chunks are in another format

bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() {
        ++g_session;
        channels_ = Mix_AllocateChannels(32);
        owners_.assign(size_t(channels_), 0);
        const char* d = SDL_GetCurrentAudioDriver();
        driver_ = d ? d : "unknown";
    }
    ~SdlAudioBackend() override { SdlAudioBackend::Shutdown(); }

    std::string driver() const override { return driver_; }

    void Shutdown() override {
        if (!open_) return;
        StopAll();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

protected:
    bool DeviceStart(const AudioClip& clip, float volume, bool loop, Voice& v) override {
        if (!open_) return true;  // closed at exit: keep time only
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return false;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 && channels_ < kMaxChannels) {
            // Every channel is busy with overlapping one-shots: make room rather than drop the
            // sound.
            channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
            owners_.resize(size_t(channels_), 0);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0) {
            if (!warnedFull_) Log::Warning("Audio: no free mixer channel, a sound was dropped");
            warnedFull_ = true;
            return false;
        }
        Mix_Volume(ch, ToMixVolume(volume));
        v.channel = ch;
        v.tag = ++nextTag_;
        owners_[size_t(ch)] = v.tag;
        return true;
    }
    void DeviceStop(const Voice& v) override {
        if (Owns(v)) {
            Mix_HaltChannel(v.channel);
            owners_[size_t(v.channel)] = 0;
        }
    }
    void DevicePause(const Voice& v, bool paused) override {
        if (!Owns(v)) return;
        if (paused)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
    void DeviceVolume(const Voice& v, float volume) override {
        if (Owns(v)) Mix_Volume(v.channel, ToMixVolume(volume));
    }
    bool DeviceFinished(const Voice& v) const override {
        return open_ && v.channel >= 0 && !Owns(v);
    }
    bool clockEndsVoices() const override { return !open_; }

private:
    static int ToMixVolume(float v) {
        return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // A voice owns its channel until the channel falls silent or a later start takes it over.
    bool Owns(const Voice& v) const {
        if (!open_ || v.channel < 0 || v.channel >= channels_) return false;
        return owners_[size_t(v.channel)] == v.tag && Mix_Playing(v.channel);
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (clip.deviceData && clip.deviceSession == g_session)
            return static_cast<Mix_Chunk*>(clip.deviceData.get());
        std::vector<uint8_t> wav = clip.ToWAV();
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) {
            Log::Error("Audio: cannot prepare clip '", clip.name,
                       "' for the device: ", Mix_GetError());
            return nullptr;
        }
        // Freeing a chunk also silences any channel still playing it; safe after the device closed.
        clip.deviceData = std::shared_ptr<void>(
            chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
        clip.deviceSession = g_session;
        return chunk;
    }

    std::string driver_;
    int channels_ = 0;
    std::vector<int> owners_;  // voice tag per channel
    int nextTag_ = 0;
    bool open_ = true;
    bool warnedFull_ = false;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error) {
    std::string first;
    if (!OpenMixer(first)) {
        // No sound card, no server: SDL's dummy driver keeps the game and its timing running.
        Log::Warning("Audio: no sound device (", first, "); continuing without sound");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string second;
        if (!OpenMixer(second)) {
            if (error) *error = first + "; dummy driver: " + second;
            return nullptr;
        }
    }
    return std::make_unique<SdlAudioBackend>();
}
