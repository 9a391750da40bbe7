// State-dump section of the store: what the catalogue holds and where the store screen is.
// The screen's buttons appear in "menus" like every other menu's.
#include "GUI/ButtonNew.h"
#include "GUI/StoreControl.h"
#include "GUI/StoreMenu.h"
#include "Harness.h"
#include "core/Engine.h"
#include "core/StateDump.h"

namespace {
nlohmann::json DumpStore() {
    StoreControl* store = StoreControl::GeneralStore;
    if (!store || !store->alive()) return nullptr;
    // The store screen, shown or hidden.
    StoreMenu* menu = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (!menu && go->alive()) menu = go->GetComponent<StoreMenu>();
    });
    const ButtonNew* counter = menu ? menu->ButtonAt(11) : nullptr;
    return {
        {"ItemType", menu ? nlohmann::json(menu->ItemType) : nlohmann::json(nullptr)},
        {"ItemNum", menu ? nlohmann::json(menu->ItemNum) : nlohmann::json(nullptr)},
        {"ItemMaxNum", menu ? nlohmann::json(menu->ItemMaxNum) : nlohmann::json(nullptr)},
        {"BallsEnable", store->BallsEnable},
        {"CourtsEnable", store->CourtsEnable},
        {"BallPrices", store->BallPrices},
        {"CourtPrices", store->CourtPrices},
        {"TotalScore", store->TotalScore},
        {"giftCounter", counter ? nlohmann::json(counter->Text) : nlohmann::json(nullptr)},
        {"giftGiven", menu ? menu->GiftGiven() : false},
    };
}
}  // namespace

void RegisterStoreDumps() {
    StateDump::Register("store", DumpStore);
}
