#pragma once
#include <algorithm>
#include <vector>

#include "core/Component.h"

class AudioSource;
class AudioClip;

/// Plays every music track and sound effect of the game by index. Persistent singleton.
class AudioManager : public Component {
public:
    static inline AudioManager* Instance = nullptr;

    AudioSource* musicSource = nullptr;
    AudioSource* sfxSource = nullptr;
    std::vector<AudioClip*> musicClips;  ///< 0 menus and lobby, 1 classroom, 2 match
    std::vector<AudioClip*> sfxClips;  ///< 0 hard kick, 1 pass kick, 2 and 4 goal, 3 sliding tackle
    float musicVolume = 0.5f;          ///< [0, 1]
    float sfxVolume = 0.5f;            ///< [0, 1], the one-shot volume scale

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayMusic(int index, bool loop);
    void PlaySFX(int index);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void MusicFadeIn(float duration);
    void MusicFadeOut(float duration);

    /// Index of the music clip on the music source, or -1 (state dumps).
    int CurrentMusicIndex() const;
    /// Effect indices started in the current frame (state dumps).
    std::vector<int> EffectsThisFrame() const;

private:
    Coroutine FadeIn(float duration);
    Coroutine FadeOut(float duration);
    bool isOneInit = false;
    int lastSfxFrame = -1;
    std::vector<int> lastSfx;
};
