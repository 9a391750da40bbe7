#pragma once
#include <string>

/// Values that last for the whole run and are shared by the lobby, the match, the rewards and the
/// audio. Never stored by itself; every run starts from these values.
struct GlobalDatas {
    static inline int currentBoyColorID = 0;
    static inline int currentGirlColorID = 0;
    static inline bool isShowCharacterColor = false;
    static inline bool AddPowerLightning = false;
    static inline bool AddPowerFallenleaves = false;
    static inline bool AddPowersnow = false;
    static inline bool AddPowerTornado = false;
    static inline std::string currentRewardType;
    static inline int myCointGoalsScored = 0;
    static inline bool IsPlaySound = true;

    /// Back to the values of a fresh start (tests and benchmarks run many games in one process).
    static void ResetForNewRun();
};
