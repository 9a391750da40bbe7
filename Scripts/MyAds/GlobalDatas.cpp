/*
 * Puts the run-wide values back to the defaults the header gives them, so both lists must agree.
 */
#include "GlobalDatas.h"

void GlobalDatas::ResetForNewRun() {
    currentBoyColorID = 0;
    currentGirlColorID = 0;
    isShowCharacterColor = false;
    AddPowerLightning = false;
    AddPowerFallenleaves = false;
    AddPowersnow = false;
    AddPowerTornado = false;
    currentRewardType.clear();
    myCointGoalsScored = 0;
    IsPlaySound = true;
}
