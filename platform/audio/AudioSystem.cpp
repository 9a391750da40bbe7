/*
 * Connects audio to the engine. Install chooses a backend, then registers the clip loader, the
 * state-dump section, the live counters and the frame hook. From then on, BeginFrame empties the
 * log and advances the backend's clock at each frame, while DumpSection gathers its report from
 * the log, the live sources and the mixer.
 */
#include "AudioSystem.h"

#include <cmath>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "AudioLog.h"
#include "AudioMixer.h"
#include "AudioSource.h"
#include "core/GameObject.h"
#include "core/LiveCounts.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/StateDump.h"
#include "core/Time.h"

namespace {
// A static instance, so the address given to AddSystem stays valid until the program exits.
AudioSystem& System() {
    static AudioSystem s;
    return s;
}

std::unique_ptr<AudioClip> LoadClip(const std::string& path) {
    std::string file = Resources::FindFile(path, {".wav"});
    if (file.empty()) return nullptr;  // Resources reports the missing path once
    std::string error;
    // Checks the file and keeps only its format and length; the samples are read on first use. A
    // file that does not parse is logged and gives null.
    auto clip = AudioClip::OpenWAV(file, &error);
    if (!clip) Log::Error("Audio: '", file, "' is not a usable WAV file: ", error);
    return clip;
}

// Four decimals, in double, so dumps read 0.1667 rather than a float's binary tail.
double Rounded(float v) {
    // For example, 1/6 becomes 1666.67, rounds to 1667 and reads 0.1667.
    return std::round(double(v) * 10000.0) / 10000.0;
}

nlohmann::json DumpSection() {
    nlohmann::json started = nlohmann::json::array();
    for (const AudioPlay& p : AudioLog::lastFrame())
        started.push_back({{"clip", p.clip},
                           {"source", p.source},
                           {"volume", Rounded(p.volume)},
                           {"oneShot", p.oneShot},
                           {"loop", p.loop}});
    nlohmann::json playing = nlohmann::json::array();
    for (const AudioSource* s : AudioSource::Instances()) {
        // Paused sources are left out too. The clip needs its own test because it can be set to
        // null while its voice still plays, and its name is read below.
        if (!s->isPlaying() || !s->clip) continue;
        // The volume here is the source's own setting; mute and group volume are reported
        // separately.
        playing.push_back({{"source", s->gameObject ? s->gameObject->name : std::string()},
                           {"clip", s->clip->name},
                           {"time", Rounded(s->time)},
                           {"volume", Rounded(s->volume)},
                           {"group", AudioMixer::Name(s->group)},
                           {"loop", s->loop},
                           {"mute", bool(s->mute)}});
    }
    nlohmann::json groups;
    for (AudioGroup g : {AudioGroup::Music, AudioGroup::Effects})
        groups[AudioMixer::Name(g)] = Rounded(AudioMixer::Volume(g));
    return {{"driver", AudioSystem::driver()},
            {"started", started},
            {"playing", playing},
            {"groupVolumes", groups}};
}
}  // namespace

void AudioSystem::Install(AudioBackendKind kind) {
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device) {
        AudioBackend::SetCurrent(nullptr);  // a device backend being replaced closes first
        std::string error;
        backend = MakeSdlAudioBackend(&error);
        if (!backend) Log::Warning("Audio: no sound output at all (", error, "); playing silently");
    }
    // Reached for the headless kind and after a device failure, so backend is not null when its
    // driver is logged. That log must come before the move, which empties the pointer.
    if (!backend) backend = MakeHeadlessAudioBackend();
    Log::Info("Audio: ", backend->driver(), " output");
    AudioBackend::SetCurrent(std::move(backend));
    Resources::RegisterLoader<AudioClip>(LoadClip);
    StateDump::Register("audioSources",
                        DumpSection);  // the game's "audio" section is by clip index
    LiveCounts::Register("sounds", [] { return InstanceCounter<AudioClip>::live(); });
    // Looks up the backend at each count, so the number follows a later switch.
    LiveCounts::Register("voices", [] {
        AudioBackend* b = AudioBackend::Get();
        return b ? long(b->voiceCount()) : 0L;
    });
    Engine::Get().AddSystem(&System());
}

void AudioSystem::Shutdown() {
    // The backend stays current afterwards, and sources can still call it; the SDL one then only
    // keeps time.
    if (AudioBackend* b = AudioBackend::Get()) b->Shutdown();
}

std::string AudioSystem::driver() {
    AudioBackend* b = AudioBackend::Get();
    return b ? b->driver() : std::string("none");
}

void AudioSystem::BeginFrame() {
    // Clearing comes at the start of the frame, so the last frame's sounds stay readable between
    // frames.
    AudioLog::BeginFrame();
    if (AudioBackend* b = AudioBackend::Get()) b->Advance(Time::unscaledDeltaTime);
}
