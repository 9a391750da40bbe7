// StoreControl: the catalogue of balls and courts — prices, ownership and pictures.
#pragma once
#include <array>

#include "SavedState.h"
#include "core/Component.h"

class Texture2D;

/// The shop's catalogue. Ownership is loaded from the saved state when the component first runs
/// and written back after every change; ball 0 and court 0 are always owned. The store screen and
/// the match options reach it through GeneralStore.
class StoreControl : public Component {
public:
    static constexpr int kBalls = SavedState::kBallCount;    // 7
    static constexpr int kCourts = SavedState::kCourtCount;  // 6
    /// Ball 6 costs less than ball 5: that is the catalogue as the game sells it.
    static constexpr std::array<int, kBalls> kBallPrices{100, 2000, 2500, 3000, 3500, 4000, 3500};
    static constexpr std::array<int, kCourts> kCourtPrices{200, 900, 1000, 1500, 1500, 2000};

    StoreControl();
    ~StoreControl() override;

    static inline StoreControl* GeneralStore = nullptr;

    std::array<int, kBalls> BallPrices = kBallPrices;
    std::array<int, kCourts> CourtPrices = kCourtPrices;
    std::array<bool, kBalls> BallsEnable{};
    std::array<bool, kCourts> CourtsEnable{};
    int TotalScore = 0;  ///< "TotalScore" as loaded, written back on every save
    std::array<Texture2D*, kBalls> BallImages{};  ///< store and match-option pictures
    std::array<Texture2D*, kCourts> CourtImages{};

    void Start() override;

    /// Fresh prices and ownership from the saved state, then ball 0 and court 0 owned.
    void LoadData();
    /// WriteData, then flushes.
    void SaveData();
    /// Writes "BallsEnable"/"CourtsEnable" = 1 for each owned item (never a 0) and "TotalScore",
    /// without flushing, so that a purchase commits the ownership with the balance in one save.
    void WriteData() const;

    /// Category 0 = balls, 1 = courts; false for any other category or index.
    bool IsOwned(int type, int num) const;
    /// The catalogue price; 0 for any other category or index.
    int PriceOf(int type, int num) const;
    /// The picture; null for any other category or index.
    Texture2D* ImageOf(int type, int num) const;
    /// Marks the item owned in memory (no save).
    void SetOwned(int type, int num);
};
