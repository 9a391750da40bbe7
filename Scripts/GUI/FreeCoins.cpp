/*
 * Pays free coins and keeps their limit in the world object's VideoCountSeen and LastDayVideoSeen.
 * Grant counts up and, at the limit, stores today's day number; TimeCalculation compares that
 * number with today to lock or reopen the button.
 */
#include "FreeCoins.h"

#include "GUI/ButtonNew.h"
#include "GeneralWorldControl.h"
#include "core/Application.h"

namespace FreeCoins {

std::string CountdownText(const DateTime& now) {
    // On the full hour the minutes read 60: 14:00 gives "60mins  and 9hours".
    return std::to_string(60 - now.minute) + "mins  and " + std::to_string(23 - now.hour) + "hours";
}

void TimeCalculation(ButtonNew* button) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world || !button) return;
    const DateTime now = Application::Now();
    if (now.DayOfYear() == world->LastDayVideoSeen) {
        button->InActive = true;
        button->Text = CountdownText(now);
    } else if (world->VideoCountSeen >= kGrantsPerDay) {
        world->VideoCountSeen = 0;
        world->SaveStoreData();
        button->InActive = false;
        button->Text = kOpenText;
    }
}

void Grant(ButtonNew* button) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world) return;
    world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, kCoins);
    world->SaveStoreData();
    world->VideoCountSeen += 1;
    world->SaveStoreData();
    // Grants one to six stop here and leave the button as it is.
    if (world->VideoCountSeen < kGrantsPerDay) return;
    if (button) button->InActive = true;
    world->LastDayVideoSeen = Application::Now().DayOfYear();
    world->SaveStoreData();
    // The day stored above is today, so this takes the locked branch and writes the countdown.
    TimeCalculation(button);
}

void GrantUnlimited() {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world) return;
    world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, kCoins);
    world->SaveStoreData();
}

}  // namespace FreeCoins
