/*
 * Plays music on one source and one-shot effects on another, choosing clips by index. Awake keeps
 * the first instance across scene loads and creates missing sources, so it has to run before the
 * playback methods, which use the sources unchecked. Start then begins track 0 if the saved sound
 * setting is 1. GlobalDatas::IsPlaySound gates PlayMusic and PlaySFX, while stopping, pausing,
 * resuming and fading ignore it.
 */
#include "AudioManager.h"

#include "MyAds/GlobalDatas.h"
#include "SavedState.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"

void AudioManager::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject);
    if (!musicSource) musicSource = gameObject->AddComponent<AudioSource>();
    if (!sfxSource) sfxSource = gameObject->AddComponent<AudioSource>();
    musicSource->volume = musicVolume;
    sfxSource->volume = sfxVolume;
    // The player's music and effects volumes apply on top of these.
    musicSource->group = AudioGroup::Music;
    sfxSource->group = AudioGroup::Effects;
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the surviving instance.
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
    // A duplicate left Awake before it got its sources, so it must not reach the calls below.
    if (Instance != this || isOneInit) return;
    isOneInit = true;
    if (SavedState::GetInt(SavedState::GameSettingsSound) == 1)
        PlayMusic(0, true);
    else
        musicSource->Stop();
}

void AudioManager::PlayMusic(int index, bool loop) {
    if (!GlobalDatas::IsPlaySound) return;
    if (index < 0 || index >= int(musicClips.size())) {
        Log::Warning("音乐索引超出范围");
        return;
    }
    musicSource->clip = musicClips[index];
    musicSource->loop = loop;
    musicSource->Play();
}

void AudioManager::PlaySFX(int index) {
    if (!GlobalDatas::IsPlaySound) return;
    if (index < 0 || index >= int(sfxClips.size())) {
        Log::Warning("音效索引超出范围");
        return;
    }
    sfxSource->PlayOneShot(sfxClips[index], sfxVolume);
    // The first effect of a new frame empties the list, so several effects in one frame collect
    // together.
    if (lastSfxFrame != Time::frameCount) {
        lastSfxFrame = Time::frameCount;
        lastSfx.clear();
    }
    lastSfx.push_back(index);
}

void AudioManager::StopMusic() {
    musicSource->Stop();
}
void AudioManager::PauseMusic() {
    musicSource->Pause();
}
void AudioManager::ResumeMusic() {
    musicSource->UnPause();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    musicSource->volume = musicVolume;
}

void AudioManager::SetSFXVolume(float volume) {
    sfxVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioManager::MusicFadeIn(float duration) {
    StartCoroutine(FadeIn(duration));
}
void AudioManager::MusicFadeOut(float duration) {
    StartCoroutine(FadeOut(duration));
}

// Each step adds deltaTime / duration, so duration is the time for a full 0 to 1 sweep: with
// musicVolume 0.5 and duration 2 the target is reached after about 1 second.
Coroutine AudioManager::FadeIn(float duration) {
    musicSource->volume = 0.0f;
    musicSource->Play();
    while (musicSource->volume < musicVolume) {
        musicSource->volume += Time::deltaTime / duration;
        co_await NextFrame{};
    }
    musicSource->volume = musicVolume;
}

Coroutine AudioManager::FadeOut(float duration) {
    float start = musicSource->volume;
    while (musicSource->volume > 0.0f) {
        musicSource->volume -= Time::deltaTime / duration;
        co_await NextFrame{};
    }
    musicSource->Stop();
    // Restored after the stop so that a later Play is not silent.
    musicSource->volume = start;
}

int AudioManager::CurrentMusicIndex() const {
    if (!musicSource || !musicSource->clip) return -1;
    for (size_t i = 0; i < musicClips.size(); ++i)
        if (musicClips[i] == musicSource->clip) return int(i);
    return -1;
}

std::vector<int> AudioManager::EffectsThisFrame() const {
    // A list left from an earlier frame counts as empty.
    return lastSfxFrame == Time::frameCount ? lastSfx : std::vector<int>{};
}
