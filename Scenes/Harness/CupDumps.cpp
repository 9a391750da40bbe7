// State-dump section of the cup: its keys in the store and the bracket as the bracket screen
// holds it (its fields once it has been shown, the store's values before).
#include "Cup/CupGraphMenu.h"
#include "Harness.h"
#include "SavedState.h"
#include "core/Engine.h"
#include "core/StateDump.h"
#include "prefs/PlayerPrefs.h"

namespace {
nlohmann::json DumpCup() {
    CupGraphMenu* menu = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (!menu && go->alive()) menu = go->GetComponent<CupGraphMenu>();
    });
    // A screen never shown holds nothing yet: read the cup as the screen would.
    CupGraphMenu fromStore;
    const CupGraphMenu* view = menu && menu->teamNum != 0 ? menu : &fromStore;
    if (view == &fromStore) fromStore.ReadCup();

    nlohmann::json graph = nlohmann::json::object();
    for (int level = 1; level <= 4; ++level) {
        nlohmann::json positions = nlohmann::json::array();
        for (int p = 0; p < view->LevelTeamNum[size_t(level)]; ++p)
            positions.push_back(CupGraphMenu::GraphAt(level, p));
        graph[std::to_string(level)] = positions;
    }
    const auto next = view->NextMatch();
    return {
        {"HaveCup", SavedState::GetInt(SavedState::HaveCup)},
        {"CupLevel", view->CupLevel},
        {"teamNum", view->teamNum},
        {"Teams", view->Teams},
        {"CupGraph", graph},
        {"PlayedCupMatch", SavedState::GetInt(SavedState::PlayedCupMatch)},
        {"CupPlayedGameWinner", SavedState::GetInt(SavedState::CupPlayedGameWinner)},
        {"Eliminate", view->Eliminate},
        {"nextMatch", next ? nlohmann::json(*next) : nlohmann::json(nullptr)},
    };
}
}  // namespace

void RegisterCupDumps() {
    StateDump::Register("cup", DumpCup);
}
