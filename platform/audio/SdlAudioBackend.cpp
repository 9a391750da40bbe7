// SDL_mixer playback. Each voice is one mixer channel; clips are converted to the device format
// once per device session and cached on the clip. Converting a piece of music (resampling half a
// minute) takes tens of milliseconds, so long clips are converted on a worker thread and their
// voices start a frame or a few later instead of holding up the frame that asked.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <vector>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "core/Log.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kMaxChannels = 256;
int g_session = 0;  // bumped at every device open: older cached chunks are in another format
constexpr double kConvertAsideSeconds = 15.0;  // clips at least this long convert on a worker

/// A clip in the device's format, maybe still being converted. Freeing the chunk also silences
/// any channel still playing it; safe after the device closed.
struct PreparedChunk {
    std::shared_future<Mix_Chunk*> chunk;
    bool ready() const {
        return chunk.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    ~PreparedChunk() {
        if (Mix_Chunk* c = chunk.valid() ? chunk.get() : nullptr) Mix_FreeChunk(c);
    }
};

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
        for (auto& c : converting_) c.wait();  // a conversion reads the open device's format
        converting_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

protected:
    bool DeviceStart(const AudioClip& clip, float volume, bool loop, Voice& v) override {
        if (!open_) return true;  // closed at exit: keep time only
        std::shared_ptr<PreparedChunk> prepared = Prepare(clip);
        if (!prepared) return false;
        if (!prepared->ready()) {
            v.waiting = true;
            v.tag = ++nextTag_;
            waiting_[v.tag] = {prepared, volume, loop};
            return true;
        }
        Mix_Chunk* chunk = prepared->chunk.get();
        return chunk && PlayChunk(chunk, volume, loop, v);
    }
    void DeviceUpdate(Voice& v) override {
        if (!v.waiting) return;
        auto it = waiting_.find(v.tag);
        if (it == waiting_.end()) {
            v.waiting = false;
            return;
        }
        std::shared_ptr<PreparedChunk> prepared = it->second.prepared.lock();
        if (prepared && !prepared->ready()) return;
        Waiting w = it->second;
        waiting_.erase(it);
        v.waiting = false;
        Mix_Chunk* chunk = prepared ? prepared->chunk.get() : nullptr;
        if (!chunk) {
            if (prepared)
                Log::Error("Audio: cannot prepare a clip for the device: ", Mix_GetError());
            v.channel = kGone;
            return;
        }
        if (!PlayChunk(chunk, w.volume, w.loop, v)) {
            v.channel = kGone;
            return;
        }
        if (v.paused) Mix_Pause(v.channel);
    }
    void DeviceStop(const Voice& v) override {
        if (v.waiting) waiting_.erase(v.tag);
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
        if (v.waiting) {
            if (auto it = waiting_.find(v.tag); it != waiting_.end()) it->second.volume = volume;
        }
        if (Owns(v)) Mix_Volume(v.channel, ToMixVolume(volume));
    }
    bool DeviceFinished(const Voice& v) const override {
        if (v.channel == kGone) return true;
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

    static constexpr int kGone = -2;  // a waiting voice whose clip could not be prepared

    /// The clip in the device's format, cached on the clip; long ones still converting.
    std::shared_ptr<PreparedChunk> Prepare(const AudioClip& clip) {
        if (clip.deviceData && clip.deviceSession == g_session)
            return std::static_pointer_cast<PreparedChunk>(clip.deviceData);
        auto prepared = std::make_shared<PreparedChunk>();
        auto convert = [](std::vector<uint8_t> wav) {
            return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        };
        const double seconds =
            clip.frequency() > 0 ? double(clip.samples()) / clip.frequency() : 0.0;
        if (seconds >= kConvertAsideSeconds) {
            prepared->chunk = std::async(std::launch::async, convert, clip.ToWAV()).share();
            converting_.push_back(prepared->chunk);
        } else {
            std::promise<Mix_Chunk*> now;
            now.set_value(convert(clip.ToWAV()));
            prepared->chunk = now.get_future().share();
            if (!prepared->chunk.get()) {
                Log::Error("Audio: cannot prepare clip '", clip.name,
                           "' for the device: ", Mix_GetError());
                return nullptr;
            }
        }
        clip.deviceData = prepared;
        clip.deviceSession = g_session;
        return prepared;
    }

    bool PlayChunk(Mix_Chunk* chunk, float volume, bool loop, Voice& v) {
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

    struct Waiting {
        std::weak_ptr<PreparedChunk> prepared;  // the clip may go before its voice starts
        float volume;
        bool loop;
    };
    std::map<int, Waiting> waiting_;                          // by voice tag
    std::vector<std::shared_future<Mix_Chunk*>> converting_;  // finished before the device closes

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
