#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class Prefab;
class Texture2D;

/// Keeps the coin balance, the daily free-coin counter and the cup-unlock flag in memory and writes
/// them back after every change. One per scene; the newest instance holds the slot.
class GeneralWorldControl : public Component {
public:
    GeneralWorldControl();
    ~GeneralWorldControl() override;

    int VideoCountSeen = 0;
    int LastDayVideoSeen = 0;
    int PlayerAllCoin = 0;
    bool CupEnable = false;
    GameObject* MainCamera = nullptr;
    static inline GeneralWorldControl* GeneralWorld = nullptr;
    const Prefab* ScorePointPrefab = nullptr;  ///< coin pop-up template (carries a ScorePointText)
    std::vector<Texture2D*> CourtTextures;     ///< court surfaces by court index 0-5

    void Start() override;

    void LoadStoreData();
    /// Writes all four values whole, then flushes.
    void SaveStoreData();
    /// A floating "+Coin" label at a world position. Does not change the balance: the caller does.
    void CreateScorePoint(const Vector3& position, int Coin);
    bool CheckInternet();
    static int BoolToInt(bool b) { return b ? 1 : 0; }

    /// The most coins a balance holds. Additions stop there instead of wrapping round to a
    /// negative balance, and a loaded balance is kept within [0, CoinCeiling].
    static constexpr int CoinCeiling = 999999999;
    /// `balance + amount`, saturated to [0, CoinCeiling]; the one way every coin change is made.
    static int AddCoins(int balance, int amount);
};
