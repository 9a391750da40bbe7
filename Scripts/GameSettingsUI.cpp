/*
 * Links the settings panel to the stored sound and quality choices. Start replays the stored
 * quality through the matching button handler and sets the sound flags and label; the button
 * handlers apply a change at once and store it.
 */
#include "GameSettingsUI.h"

#include "AudioManager.h"
#include "MyAds/GlobalDatas.h"
#include "SavedState.h"
#include "ScreenEffects.h"
#include "audio/AudioSource.h"
#include "core/Engine.h"
#include "gui/Text.h"
#include "prefs/PlayerPrefs.h"
#include "render/QualitySettings.h"

void GameSettingsUI::Start() {
    // Any value other than 1 takes the high branch, and the handler called writes its level back
    // to the store.
    if (SavedState::GetInt(SavedState::GameSettingsQuiet) == 1)
        OnClickBtnnormalQuality();
    else
        OnClickBtnHighQuality();
    // Sets the flags and label without starting or stopping music; the toggle does that.
    bool on = SavedState::GetInt(SavedState::GameSettingsSound) == 1;
    ShowSoundLabel(on);
    isSoundOn = on;
    GlobalDatas::IsPlaySound = on;
}

void GameSettingsUI::OnclickBtnSoundOpenAndClose() {
    isSoundOn = !isSoundOn;
    if (!isSoundOn) {
        GlobalDatas::IsPlaySound = false;
        ShowSoundLabel(false);
        // Off is stored as 2, and Start reads 1 alone as on.
        PlayerPrefs::SetInt(SavedState::GameSettingsSound, 2);
        if (AudioManager::Instance) AudioManager::Instance->StopMusic();
    } else {
        GlobalDatas::IsPlaySound = true;
        ShowSoundLabel(true);
        PlayerPrefs::SetInt(SavedState::GameSettingsSound, 1);
        if (AudioManager::Instance) AudioManager::Instance->PlayMusic(0, true);
    }
}

void GameSettingsUI::OnClickBtnnormalQuality() {
    QualitySettings::SetQualityLevel(1, true);
    SetSFXVolume(false);
    PlayerPrefs::SetInt(SavedState::GameSettingsQuiet, 1);
}

void GameSettingsUI::OnClickBtnHighQuality() {
    QualitySettings::SetQualityLevel(2, true);
    SetSFXVolume(true);
    PlayerPrefs::SetInt(SavedState::GameSettingsQuiet, 2);
}

void GameSettingsUI::SetSFXVolume(bool request) {
    SetScreenEffects(request);
}

void GameSettingsUI::ShowSoundLabel(bool on) {
    // A missing label object or Text component is skipped, so the setting still works without it.
    if (Transform* t = transform->Find(kSoundLabelPath))
        if (auto* label = t->gameObject->GetComponent<Text>()) label->text = on ? "开" : "闭";
}
