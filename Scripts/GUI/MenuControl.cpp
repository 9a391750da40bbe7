/*
 * Prepares the front end when it first runs, starting the fade-in and moving coins left in
 * TotalScore into the saved balance.
 */
#include "MenuControl.h"

#include "Gameplay/FadeSystem.h"
#include "GeneralWorldControl.h"
#include "SavedState.h"
#include "core/GameObject.h"
#include "prefs/PlayerPrefs.h"

namespace {
constexpr float kFadeSpeed = 0.4f;
}

void MenuControl::Start() {
    MainCamera = GameObject::Find("Main Camera");
    if (FadeSystem* fade = FadeSystem::CurrentFadeSystem) fade->StartFadeIn(kFadeSpeed);
    const int carried = PlayerPrefs::GetInt(SavedState::TotalScore, 0);
    if (carried == 0) return;
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld) {
        // The balance must be loaded before the credit lands on it.
        world->LoadStoreData();
        world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, carried);
        world->SaveStoreData();
    }
    // Zeroed after the credit and saved, so the next Start reads 0 and returns early instead of
    // paying the same coins again.
    PlayerPrefs::SetInt(SavedState::TotalScore, 0);
    PlayerPrefs::Save();
}
