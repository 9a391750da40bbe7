// State-dump sections of the school lobby: the visual state and panels, the toggle, the walking
// character, the start button, lock markers, goal label and message; the run-wide GlobalDatas;
// and every visible retained-UI element, so scripts can click lobby buttons by their rectangle.
#include "Harness.h"
#include "MyAds/GlobalDatas.h"
#include "MyPlayerMoveController.h"
#include "UIManager.h"
#include "anim/Animator.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/StateDump.h"
#include "gui/GUISystem.h"
#include "gui/Text.h"
#include "gui/VisualStateMachine.h"

namespace {
using nlohmann::json;

json Vec(const Vector3& v) {
    return StateDump::Vec3(v.x, v.y, v.z);
}

// Starts with every key null and fills in what it finds, so the shape stays the same without a
// character. Position and direction come from the controller's own transform, the clip from
// whichever child model is active.
json CharacterSection() {
    json out = {
        {"active", nullptr}, {"position", nullptr}, {"forward", nullptr}, {"clip", nullptr}};
    MyPlayerMoveController* root = FindObjectOfType<MyPlayerMoveController>();
    if (!root) return out;
    out["position"] = Vec(root->transform->position());
    out["forward"] = Vec(root->transform->forward());
    // The first active model wins, so "boy" is reported if both are on. With neither on, active
    // and clip stay null while position and forward are still filled in.
    for (const char* name : {"boy", "girl"})
        if (Transform* t = root->transform->Find(name); t && t->gameObject->activeSelf()) {
            out["active"] = name;
            if (auto* a = t->gameObject->GetComponent<Animator>())
                out["clip"] = a->GetCurrentStateName();
            break;
        }
    return out;
}

// Null as a whole without a live UIManager. Otherwise each element is looked up by name under its
// transform, and one that isn't found gives null or false instead of stopping the dump.
json LobbySection() {
    UIManager* ui = UIManager::Instance;
    if (!ui || !ui->alive()) return nullptr;
    json out;
    VisualStateMachine* sm = ui->stateMachine.get();
    out["state"] = sm ? json(sm->currentState()) : json(nullptr);
    out["panels"] = sm ? json(sm->VisiblePanels()) : json::array();
    out["lastTrigger"] = sm && !sm->lastTrigger().empty() ? json(sm->lastTrigger()) : json(nullptr);
    out["toggle"] = ui->ToggleWord().empty() ? json(nullptr) : json(ui->ToggleWord());
    out["character"] = CharacterSection();
    // The name must match the scene object exactly; after a rename the lookup finds nothing and
    // startButton reads false.
    Transform* start = ui->transform->Find("开始比赛按钮");
    out["startButton"] = start && start->gameObject->activeInHierarchy();
    // Tests the object's own active flag, not its parents', so a lock marker counts as shown even
    // inside a hidden panel. The start button above is held to the stricter test of the whole
    // hierarchy.
    auto shown = [ui](const char* path) {
        Transform* t = ui->transform->Find(path);
        return t && t->gameObject->activeSelf();
    };
    out["locks"] = {{"xx1", shown(UIManager::kLockBoy)}, {"xx2", shown(UIManager::kLockGirl)}};
    Transform* goal = ui->transform->Find(UIManager::kGoalLabel);
    Text* goalText = goal ? goal->gameObject->GetComponent<Text>() : nullptr;
    // The label's text is given whether or not the label is visible.
    out["goalLabel"] = goalText ? json(goalText->text) : json(nullptr);
    Transform* tips = ui->transform->Find(UIManager::kTips);
    Transform* tipsText = tips ? tips->Find("Text") : nullptr;
    Text* message = tipsText ? tipsText->gameObject->GetComponent<Text>() : nullptr;
    // The message counts only while the tips object is visible in the hierarchy, so text left in a
    // hidden one is not reported as current.
    out["message"] = tips && tips->gameObject->activeInHierarchy() && message ? json(message->text)
                                                                              : json(nullptr);
    return out;
}

// Reads only static fields, so it needs no lobby object and gives values even when the lobby
// section is null.
json GlobalsSection() {
    return {{"currentBoyColorID", GlobalDatas::currentBoyColorID},
            {"currentGirlColorID", GlobalDatas::currentGirlColorID},
            {"isShowCharacterColor", GlobalDatas::isShowCharacterColor},
            {"AddPowerLightning", GlobalDatas::AddPowerLightning},
            {"AddPowerFallenleaves", GlobalDatas::AddPowerFallenleaves},
            {"AddPowersnow", GlobalDatas::AddPowersnow},
            {"AddPowerTornado", GlobalDatas::AddPowerTornado},
            {"currentRewardType", GlobalDatas::currentRewardType},
            {"myCointGoalsScored", GlobalDatas::myCointGoalsScored},
            {"IsPlaySound", GlobalDatas::IsPlaySound}};
}
}  // namespace

void RegisterLobbyDumps() {
    StateDump::Register("lobby", LobbySection);
    StateDump::Register("globals", GlobalsSection);
    // An empty array, not null, stands for no GUI system, so a script can loop over the result in
    // either case.
    StateDump::Register("ui", [] {
        GUISystem* g = GUISystem::Current();
        return g ? g->DumpRetained() : json::array();
    });
}
