/*
 * Maps each source's clip and one-shots onto numbered voices of the current AudioBackend, with 0
 * meaning no voice, and logs what it starts. Changes to volume, mute or group volume go through
 * ApplyVolume, which sends a fresh effective volume to the source's voices. A shared registry of
 * live sources lets AudioMixer reach those of one group.
 */
#include "AudioSource.h"

#include <algorithm>

#include "AudioBackend.h"
#include "AudioClip.h"
#include "AudioLog.h"
#include "core/GameObject.h"
#include "core/Log.h"

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> r;
    return r;
}
// Indexed by the enum's value, so a new group needs its own entry here.
float g_groupVolume[2] = {1.0f, 1.0f};  // by AudioGroup

std::string ObjectName(const AudioSource* s) {
    return s->gameObject ? s->gameObject->name : std::string();
}
}  // namespace

AudioSource::Volume& AudioSource::Volume::operator=(float v) {
    v_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN becomes 0 as well
    s_->ApplyVolume();
    return *this;
}

AudioSource::Mute& AudioSource::Mute::operator=(bool m) {
    v_ = m;
    s_->ApplyVolume();
    return *this;
}

AudioSource::PlaybackTime::operator float() const {
    AudioBackend* b = AudioBackend::Get();
    return b && s_->voice_ ? b->Time(s_->voice_) : 0.0f;
}

AudioSource::AudioSource() {
    Registry().push_back(this);
}

AudioSource::~AudioSource() {
    // Without this, AudioMixer::SetVolume and Instances() would meet a destroyed source.
    std::erase(Registry(), this);
    if (AudioBackend* b = AudioBackend::Get()) {
        b->Stop(voice_);
        for (auto& o : oneShots_) b->Stop(o.voice);
    }
}

const std::vector<AudioSource*>& AudioSource::Instances() {
    return Registry();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    if (!warnedInactive_)
        Log::Warning("AudioSource.", what, ": the source on '", ObjectName(this),
                     "' is disabled or its object inactive; enable it before playing");
    // Not reset anywhere, so a source warns once in its lifetime, whichever call came first.
    warnedInactive_ = true;
    return false;
}

void AudioSource::Play() {
    AudioBackend* b = AudioBackend::Get();
    if (!b || !CanPlay("Play")) return;
    // The old voice stops before the clip is checked, so Play() with a null clip leaves the source
    // silent.
    b->Stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip) return;
    float v = EffectiveVolume(volume);
    voice_ = b->Start(*clip, v, loop);
    AudioLog::Record({clip->name, ObjectName(this), v, false, loop});
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    AudioBackend* b = AudioBackend::Get();
    if (!b || !CanPlay("PlayOneShot")) return;
    if (!shot) {
        Log::Warning("AudioSource.PlayOneShot on '", ObjectName(this), "' was given no clip");
        return;
    }
    DropFinishedOneShots();
    // A negative scale counts as 0 and the product is capped: 0.8 x 2 gives 1. The value is stored
    // without mute and group volume, so ApplyVolume can work those out anew: 0.5 sounds at 0.2
    // while the group is at 0.4, and at 0.5 again once it returns to 1.
    float v = std::clamp(float(volume) * std::max(volumeScale, 0.0f), 0.0f, 1.0f);
    int id = b->Start(*shot, EffectiveVolume(v), false);
    if (id) {
        oneShots_.push_back({id, v});
        // A one-shot started on a paused source waits for UnPause like the others.
        if (paused_) b->SetPaused(id, true);
    }
    AudioLog::Record({shot->name, ObjectName(this), EffectiveVolume(v), true, false});
}

void AudioSource::Stop() {
    AudioBackend* b = AudioBackend::Get();
    if (!b) return;
    b->Stop(voice_);
    voice_ = 0;
    // Left set, this would hold back one-shots started after the stop.
    paused_ = false;
    for (auto& o : oneShots_) b->Stop(o.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioBackend* b = AudioBackend::Get();
    if (!b) return;
    paused_ = true;
    b->SetPaused(voice_, true);
    for (auto& o : oneShots_) b->SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    AudioBackend* b = AudioBackend::Get();
    if (!b) return;
    paused_ = false;
    b->SetPaused(voice_, false);
    for (auto& o : oneShots_) b->SetPaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = AudioBackend::Get();
    return b && voice_ && b->IsPlaying(voice_) && !b->IsPaused(voice_);
}

float AudioSource::heardVolume() const {
    AudioBackend* b = AudioBackend::Get();
    return b && voice_ ? b->Volume(voice_) : 0.0f;
}

int AudioSource::oneShotCount() const {
    DropFinishedOneShots();
    return int(oneShots_.size());
}

// Const because oneShotCount() needs it; the list is mutable. Without a backend, every entry goes.
void AudioSource::DropFinishedOneShots() const {
    AudioBackend* b = AudioBackend::Get();
    std::erase_if(oneShots_, [b](const OneShot& o) { return !b || !b->IsPlaying(o.voice); });
}

void AudioSource::ApplyVolume() {
    AudioBackend* b = AudioBackend::Get();
    if (!b) return;
    b->SetVolume(voice_, EffectiveVolume(volume));
    // Uses each one-shot's stored volume, so mute and group changes reach it but a new source
    // volume does not.
    for (auto& o : oneShots_) b->SetVolume(o.voice, EffectiveVolume(o.volume));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    // NaN fails the comparison and becomes 0. The value must be stored before the loop, since
    // ApplyVolume reads it back.
    g_groupVolume[int(group)] = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    for (AudioSource* s : Registry())
        if (s->group == group) s->ApplyVolume();
}

float AudioMixer::Volume(AudioGroup group) {
    return g_groupVolume[int(group)];
}

const char* AudioMixer::Name(AudioGroup group) {
    return group == AudioGroup::Music ? "music" : "effects";
}
