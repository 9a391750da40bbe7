/*
 * Keeps the shop's tables in memory and carries ownership and the score to and from the saved
 * state. The constructor publishes the instance through GeneralStore, and Start fills the tables.
 * The lookups check category and index themselves, so callers may pass any pair.
 */
#include "StoreControl.h"

#include "prefs/PlayerPrefs.h"

StoreControl::StoreControl() {
    GeneralStore = this;
}

StoreControl::~StoreControl() {
    // The pointer is cleared only if it is still this one, so a newer instance stays published.
    if (GeneralStore == this) GeneralStore = nullptr;
}

void StoreControl::Start() {
    LoadData();
}

void StoreControl::LoadData() {
    BallPrices = kBallPrices;
    CourtPrices = kCourtPrices;
    BallsEnable = {};
    CourtsEnable = {};
    TotalScore = SavedState::GetInt(SavedState::TotalScore);
    for (int i = 0; i < kCourts; ++i)
        CourtsEnable[i] = SavedState::GetFlag(SavedState::CourtsEnable(i));
    for (int i = 0; i < kBalls; ++i)
        BallsEnable[i] = SavedState::GetFlag(SavedState::BallsEnable(i));
    // Set after the loops, which would otherwise overwrite the two starting items with their saved
    // flags.
    BallsEnable[0] = true;
    CourtsEnable[0] = true;
}

void StoreControl::WriteData() const {
    // Items not owned are skipped, so a flag already saved as 1 is not taken back.
    for (int i = 0; i < kCourts; ++i)
        if (CourtsEnable[i]) PlayerPrefs::SetInt(SavedState::CourtsEnable(i), 1);
    for (int i = 0; i < kBalls; ++i)
        if (BallsEnable[i]) PlayerPrefs::SetInt(SavedState::BallsEnable(i), 1);
    PlayerPrefs::SetInt(SavedState::TotalScore, TotalScore);
}

void StoreControl::SaveData() {
    WriteData();
    PlayerPrefs::Save();
}

bool StoreControl::IsOwned(int type, int num) const {
    if (type == 0 && num >= 0 && num < kBalls) return BallsEnable[num];
    if (type == 1 && num >= 0 && num < kCourts) return CourtsEnable[num];
    return false;
}

int StoreControl::PriceOf(int type, int num) const {
    if (type == 0 && num >= 0 && num < kBalls) return BallPrices[num];
    if (type == 1 && num >= 0 && num < kCourts) return CourtPrices[num];
    return 0;
}

Texture2D* StoreControl::ImageOf(int type, int num) const {
    if (type == 0 && num >= 0 && num < kBalls) return BallImages[num];
    if (type == 1 && num >= 0 && num < kCourts) return CourtImages[num];
    return nullptr;
}

void StoreControl::SetOwned(int type, int num) {
    if (type == 0 && num >= 0 && num < kBalls) BallsEnable[num] = true;
    if (type == 1 && num >= 0 && num < kCourts) CourtsEnable[num] = true;
}
