/*
 * Asks the living UIManager for a rewarded video each time it is enabled.
 */
#include "ToCheatPanel.h"

#include "UIManager.h"

void ToCheatPanel::OnEnable() {
    if (UIManager* ui = UIManager::Instance; ui && ui->alive()) ui->LoadRewardVideoAd();
}
