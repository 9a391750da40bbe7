// SDL_mixer playback. Each voice is one mixer channel that plays the clip's own samples,
// converted to the device's format as the device asks for them: a channel plays a short silent
// chunk (looped as long as the clip lasts) and an effect on the channel writes the converted
// samples over it. Nothing is converted ahead, so a piece of music costs its samples only
// instead of a device-format copy several times their size, and it starts at once.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "core/Log.h"

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kMaxChannels = 256;
constexpr int kSilentFrames = 1024;  // a one-shot's channel ends at most this late (23 ms)
constexpr int kFeedFrames = 2048;    // source frames handed to the converter at a time

/// One voice's samples on their way to the device; owned by the channel's effect, which runs
/// on the audio thread and frees it when the channel stops.
struct ClipStream {
    std::shared_ptr<const std::vector<int16_t>> samples;
    int channels = 1;
    bool loop = false;
    size_t next = 0;  // the next source value to feed
    bool flushed = false;
    uint8_t silence = 0;
    SDL_AudioStream* stream = nullptr;
    ~ClipStream() {
        if (stream) SDL_FreeAudioStream(stream);
    }

    void Feed() {
        const std::vector<int16_t>& src = *samples;
        if (next >= src.size()) {
            if (loop && !src.empty()) {
                next = 0;
            } else {
                SDL_AudioStreamFlush(stream);
                flushed = true;
                return;
            }
        }
        size_t n = std::min(src.size() - next, size_t(kFeedFrames) * size_t(channels));
        SDL_AudioStreamPut(stream, src.data() + next, int(n * sizeof(int16_t)));
        next += n;
    }
    void Fill(uint8_t* out, int len) {
        while (len > 0) {
            if (!flushed && SDL_AudioStreamAvailable(stream) < len) {
                Feed();
                continue;
            }
            int got = SDL_AudioStreamGet(stream, out, len);
            if (got <= 0) {
                std::memset(out, silence, size_t(len));  // the clip is over: the channel ends soon
                return;
            }
            out += got;
            len -= got;
        }
    }
    static void Effect(int, void* stream, int len, void* self) {
        static_cast<ClipStream*>(self)->Fill(static_cast<uint8_t*>(stream), len);
    }
    static void Done(int, void* self) { delete static_cast<ClipStream*>(self); }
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
        channels_ = Mix_AllocateChannels(32);
        owners_.assign(size_t(channels_), 0);
        const char* d = SDL_GetCurrentAudioDriver();
        driver_ = d ? d : "unknown";
        Uint16 format = AUDIO_S16SYS;
        Mix_QuerySpec(&frequency_, &format, &deviceChannels_);
        format_ = format;
        frameBytes_ = int(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
        silence_ = (format_ == AUDIO_U8 || format_ == AUDIO_U16LSB || format_ == AUDIO_U16MSB)
                       ? uint8_t(0x80)
                       : uint8_t(0);
        silentBytes_.assign(size_t(kSilentFrames) * size_t(frameBytes_), silence_);
        silent_ = Mix_QuickLoad_RAW(silentBytes_.data(), Uint32(silentBytes_.size()));
    }
    ~SdlAudioBackend() override { SdlAudioBackend::Shutdown(); }

    std::string driver() const override { return driver_; }

    void Shutdown() override {
        if (!open_) return;
        StopAll();
        Mix_HaltChannel(-1);
        if (silent_) Mix_FreeChunk(silent_);
        silent_ = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

protected:
    bool DeviceStart(const AudioClip& clip, float volume, bool loop, Voice& v) override {
        if (!open_) return true;  // closed at exit: keep time only
        if (!silent_) return false;
        auto stream = std::make_unique<ClipStream>();
        stream->samples = clip.sharedData();
        stream->channels = clip.channels();
        stream->loop = loop;
        stream->silence = silence_;
        stream->stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(clip.channels()), clip.frequency(),
                                            format_, Uint8(deviceChannels_), frequency_);
        if (!stream->stream) {
            Log::Error("Audio: cannot convert clip '", clip.name,
                       "' for the device: ", SDL_GetError());
            return false;
        }
        int ch = FreeChannel();
        if (ch < 0) {
            if (!warnedFull_) Log::Warning("Audio: no free mixer channel, a sound was dropped");
            warnedFull_ = true;
            return false;
        }
        // The effect goes on before the channel starts, so the first buffer already has the
        // clip; from here the channel owns the stream and frees it when it stops.
        ClipStream* raw = stream.release();
        if (!Mix_RegisterEffect(ch, ClipStream::Effect, ClipStream::Done, raw)) {
            delete raw;
            Log::Error("Audio: cannot play clip '", clip.name, "': ", Mix_GetError());
            return false;
        }
        // A one-shot's channel lasts the clip (plus the converter's tail) in silent chunks.
        int loops = -1;
        if (!loop) {
            double frames = double(clip.samples()) * frequency_ / clip.frequency();
            loops = int(std::ceil(frames / kSilentFrames));
        }
        Mix_Volume(ch, ToMixVolume(volume));
        if (Mix_PlayChannel(ch, silent_, loops) < 0) {
            Mix_UnregisterAllEffects(ch);  // frees the stream
            Log::Error("Audio: cannot play clip '", clip.name, "': ", Mix_GetError());
            return false;
        }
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

    /// A channel that plays nothing; more channels when overlapping one-shots took them all,
    /// rather than drop the sound. -1 when there are already as many as allowed.
    int FreeChannel() {
        int ch = Mix_GroupAvailable(-1);
        if (ch < 0 && channels_ < kMaxChannels) {
            int before = channels_;
            channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
            owners_.resize(size_t(channels_), 0);
            ch = channels_ > before ? before : -1;
        }
        return ch;
    }

    std::string driver_;
    int frequency_ = kFrequency;
    int deviceChannels_ = 2;
    SDL_AudioFormat format_ = AUDIO_S16SYS;
    int frameBytes_ = 4;
    uint8_t silence_ = 0;
    std::vector<uint8_t> silentBytes_;
    Mix_Chunk* silent_ = nullptr;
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
