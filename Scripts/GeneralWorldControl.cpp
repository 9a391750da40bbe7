#include "GeneralWorldControl.h"

#include <algorithm>

#include "Gameplay/ScorePointText.h"
#include "SavedState.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/Prefab.h"
#include "prefs/PlayerPrefs.h"

GeneralWorldControl::GeneralWorldControl() {
    GeneralWorld = this;
}
// The slot must not outlive its object: code that runs after the scene is gone sees null.
GeneralWorldControl::~GeneralWorldControl() {
    if (GeneralWorld == this) GeneralWorld = nullptr;
}

void GeneralWorldControl::Start() {
    MainCamera = GameObject::Find("Main Camera");
    LoadStoreData();
}

void GeneralWorldControl::LoadStoreData() {
    VideoCountSeen = PlayerPrefs::GetInt(SavedState::VideoCountSeen, 0);
    LastDayVideoSeen = PlayerPrefs::GetInt(SavedState::LastDayVideoSeen, 0);
    // Only an edited or damaged save holds a balance outside the range; it is brought back in.
    PlayerAllCoin = AddCoins(PlayerPrefs::GetInt(SavedState::PlayerAllCoin, 0), 0);
    CupEnable = PlayerPrefs::GetInt(SavedState::CupEnable, 0) == 1;
}

int GeneralWorldControl::AddCoins(int balance, int amount) {
    long long sum = (long long)balance + (long long)amount;  // cannot overflow in 64 bits
    return int(std::clamp<long long>(sum, 0, CoinCeiling));
}

void GeneralWorldControl::SaveStoreData() {
    PlayerPrefs::SetInt(SavedState::VideoCountSeen, VideoCountSeen);
    PlayerPrefs::SetInt(SavedState::LastDayVideoSeen, LastDayVideoSeen);
    PlayerPrefs::SetInt(SavedState::CupEnable, BoolToInt(CupEnable));
    PlayerPrefs::SetInt(SavedState::PlayerAllCoin, PlayerAllCoin);
    PlayerPrefs::Save();
}

void GeneralWorldControl::CreateScorePoint(const Vector3& position, int Coin) {
    GameObject* go = Instantiate(ScorePointPrefab);
    if (!go) return;
    go->transform->SetPosition(position);
    if (auto* label = go->GetComponent<ScorePointText>()) label->Score = Coin;
}

bool GeneralWorldControl::CheckInternet() {
    auto r = Application::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}
