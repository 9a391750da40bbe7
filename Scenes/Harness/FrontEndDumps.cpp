// State-dump section of the menu scene's front end: which of MainMenuControl.Menus are visible,
// the team choice, the match options and the preview line-up.
#include "GUI/MainMenuControl.h"
#include "GUI/MatchOptionMenu.h"
#include "GUI/TeamSelectMenu.h"
#include "Gameplay/Player.h"
#include "Harness.h"
#include "core/StateDump.h"

namespace {
using nlohmann::json;

// Gives the menu at this index as a T, or null when the index is out of range, the slot is empty,
// the menu is dead or it is of another type. Callers therefore need one test for all four cases.
template <class T>
T* MenuOf(const MainMenuControl& control, int index) {
    if (index < 0 || index >= int(control.Menus.size())) return nullptr;
    Menu* menu = control.Menus[size_t(index)];
    return menu && menu->alive() ? dynamic_cast<T*>(menu) : nullptr;
}

json FrontEnd() {
    const MainMenuControl* control = MainMenuControl::MenuControl;
    if (!control || !control->alive()) return nullptr;
    json out;
    out["menus"] = control->VisibleMenus();
    json teams = nullptr;
    // The menus are found by their place in Menus, 1 here and 3 below. If that order changes, the
    // cast fails and the entry stays null.
    if (const auto* t = MenuOf<TeamSelectMenu>(*control, 1))
        teams = {{"Team1", t->Team1}, {"Team2", t->Team2}};
    out["teamSelect"] = teams;
    json options = nullptr;
    if (const auto* o = MenuOf<MatchOptionMenu>(*control, 3))
        options = {{"TimeNum", o->TimeNum}, {"BallNum", o->BallNum}, {"CourtNum", o->CourtNum},
                   {"Cup", o->Cup},         {"Level", o->Level},     {"Players", o->Players},
                   {"Replay", o->Replay}};
    out["matchOption"] = options;
    json preview = json::array();
    // The three Preview arrays are read with the index of Players and no bounds check, so they
    // must be at least as long. Skipped players leave gaps: with slot 1 empty, the entries carry
    // slots 0 and 2.
    for (size_t i = 0; i < control->Players.size(); ++i) {
        const Player* p = control->Players[i];
        if (!p || !p->alive()) continue;
        preview.push_back({{"slot", int(i)},
                           {"team", control->PreviewTeam[i]},
                           {"index", control->PreviewIndex[i]},
                           {"PlayerName", p->PlayerName},
                           {"clip", control->PreviewClip[i]}});
    }
    out["preview"] = preview;
    return out;
}
}  // namespace

void RegisterFrontEndDumps() {
    StateDump::Register("frontend", FrontEnd);
}
