/*
 * Creates the audio and reward-ad objects at the scene's root, adding their components and filling
 * the audio manager's clip lists.
 */
#include "SharedTemplates.h"

#include "AudioManager.h"
#include "MyAds/AdBridge.h"
#include "MyAds/MyAdsManager.h"
#include "audio/AudioClip.h"
#include "core/Engine.h"
#include "core/Resources.h"

GameObject* CreateAudioManager() {
    GameObject* go = GameObject::Create("AudioManager");
    auto* am = go->AddComponent<AudioManager>();
    // List order sets the clip index: music_classroom is musicClips[1], and goal1 below is
    // sfxClips[2]. Add new clips at the end to keep the existing indices.
    for (const char* name : {"Sounds/music_menu", "Sounds/music_classroom", "Sounds/music_match"})
        am->musicClips.push_back(Resources::Load<AudioClip>(name));
    for (const char* name : {"Sounds/kick_hard", "Sounds/kick_pass", "Sounds/goal1",
                             "Sounds/tackle_slide", "Sounds/goal2"})
        am->sfxClips.push_back(Resources::Load<AudioClip>(name));
    return go;
}

GameObject* CreateAdsManager() {
    GameObject* go = GameObject::Create("MyAdsManager");
    go->AddComponent<AdBridge>();
    go->AddComponent<MyAdsManager>();
    return go;
}
