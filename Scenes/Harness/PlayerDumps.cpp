// State-dump section "players": the six footballers in the match controller's AllPlayers order.
#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "Harness.h"
#include "core/GameObject.h"
#include "core/StateDump.h"
#include "physics/Rigidbody.h"

namespace {
using nlohmann::json;

json Vec(const Vector3& v) {
    return StateDump::Vec3(v.x, v.y, v.z);
}

// Team and index come from the slot, not from the player's own fields: slot 4 gives team 2, index
// 1.
json PlayerEntry(int slot, const Player& p) {
    // The target is written as its index in the player's own team, 0 to 2. It stays null without a
    // target or a team, or when the target is not in that team's list.
    json target = nullptr;
    if (p.TargetPlayer && p.PlayerTeam)
        for (int i = 0; i < 3; ++i)
            if (p.PlayerTeam->PlayersClass[size_t(i)] == p.TargetPlayer) target = i;
    // A player without an AI control is written with job "None" and a delay of 0, so both fields
    // are present in every entry.
    const AIPlayerControl* ai = p.AIControl.get();
    return {{"team", slot < 3 ? 1 : 2},
            {"index", slot % 3},
            {"PlayerRole", ToString(p.PlayerRole)},
            {"PlayerName", p.PlayerName},
            {"position", Vec(p.transform->position())},
            {"forward", Vec(p.transform->forward())},
            {"velocity", Vec(p.myrigidbody ? Vector3(p.myrigidbody->velocity) : Vector3(0))},
            {"PlayerState", ToString(p.PlayerState)},
            {"PlayerNextState", ToString(p.PlayerNextState)},
            {"Job", ai ? ToString(ai->Job) : "None"},
            {"JobDelay", ai ? ai->JobDelay : 0.0f},
            {"ControlType", ToString(p.ControlType)},
            {"OwnBall", p.OwnBall},
            {"SprintPower", p.SprintPower},
            {"TackleEnergy", p.TackleEnergy},
            {"ShotPower", p.ShotPower},
            {"TargetPlayer", target},
            {"visual", p.VisualState()}};
}

json PlayersSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->alive()) return nullptr;
    json out = json::array();
    for (int i = 0; i < 6; ++i) {
        GameObject* go = g->AllPlayers[size_t(i)];
        Player* p = go ? go->GetComponent<Player>() : nullptr;
        // An empty slot or an object without a Player adds null instead of being skipped, so the
        // array keeps six entries and a place in it matches the AllPlayers slot.
        out.push_back(p ? PlayerEntry(i, *p) : json(nullptr));
    }
    return out;
}

}  // namespace

void RegisterPlayerDumps() {
    StateDump::Register("players", PlayersSection);
}
