// State-dump sections of the match: "match", "ball" (with the picture it wears), "camera", and
// the HUD's "input", "joystick" and "fade".
#include <array>
#include <cmath>

#include "GUI/Joystick.h"
#include "GUI/JoystickButton.h"
#include "Gameplay/Ball.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/InputControl.h"
#include "Gameplay/TeamControl.h"
#include "Harness.h"
#include "SavedState.h"
#include "core/GameObject.h"
#include "core/StateDump.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Texture2D.h"

namespace {
using nlohmann::json;

json Vec(const Vector3& v) {
    return StateDump::Vec3(v.x, v.y, v.z);
}

// Gives 1 or 2 for the controller's Team1 or Team2, and 0 both for null and for a team that is
// neither; MatchSection writes that 0 as null.
int TeamIndex(const GameControl& g, const TeamControl* t) {
    return t == nullptr ? 0 : (t == g.Team1 ? 1 : (t == g.Team2 ? 2 : 0));
}

/// [team, index] of a player object, or null.
json PlayerRef(const GameControl& g, const GameObject* go) {
    // AllPlayers keeps team 1 in slots 0 to 2 and team 2 in slots 3 to 5, so slot 4 gives [2, 1].
    // A null object, or one outside the six, falls through to null.
    for (int i = 0; i < 6; ++i)
        if (go && g.AllPlayers[i] == go) return json::array({i < 3 ? 1 : 2, i % 3});
    return nullptr;
}

json TeamSection(const TeamControl* t) {
    if (!t) return nullptr;
    // The closest player is written as its slot in PlayersClass, 0 to 2. It stays null when none
    // is set or the one set is not in that list.
    json closest = nullptr;
    for (int i = 0; i < 3; ++i)
        if (t->ClosestPlayerToBall && t->PlayersClass[i] == t->ClosestPlayerToBall) closest = i;
    return {{"Score", t->Score},
            {"Attack", t->Attack},
            {"TeamNumber", t->TeamNumber},
            {"ControlType", ToString(t->ControlType)},
            {"ClosestPlayerToBall", closest}};
}

json MatchSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g) return nullptr;
    int owner = TeamIndex(*g, g->OwnerTeam);
    return {{"GameState", ToString(g->GameState)},
            {"NextState", ToString(g->NextState)},
            {"MatchTime", g->MatchTime},
            {"MatchLimitTime", g->MatchLimitTime},
            {"Pause", g->Pause},
            {"IsCupGame", g->IsCupGame},
            {"difficulty", ToString(g->MatchDifficulty)},
            {"OwnerTeam", owner ? json(owner) : json(nullptr)},
            {"Team1", TeamSection(g->Team1)},
            {"Team2", TeamSection(g->Team2)}};
}

/// The power-up effect a human shot switched on (it shows for a few seconds), or null.
json BallEffect(Ball& b) {
    // The names are tried in this order, so with both sand and snow active the result is "sand". A
    // missing child is passed over, and activeSelf looks at the child's own switch, not at its
    // parents'.
    for (const char* name : {"lightning", "sand", "snow", "tornado"})
        if (Transform* fx = b.transform->Find(name); fx && fx->gameObject->activeSelf())
            return name;
    return nullptr;
}

/// The picture on the ball ("ball3"): which of the store's balls is on the pitch.
json BallSkin(Ball& b) {
    const auto* renderer = b.GetComponent<MeshRenderer>();
    const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    // A missing renderer, material or texture ends in null alike, so a null skin does not tell
    // which of them was absent.
    if (!material || !material->mainTexture) return nullptr;
    return material->mainTexture->name;
}

// The slot counts from 0, unlike the team numbers 1 and 2 used elsewhere in the dump: StatsSection
// passes 0 for Team1 and 1 for Team2.
json TeamStatsJson(const GameControl& g, int slot) {
    const TeamStats& t = g.Stats.teams[size_t(slot)];
    return {{"goals", t.goals},
            {"shots", t.shots},
            {"shotsOnTarget", t.shotsOnTarget},
            {"possession", g.Stats.PossessionPercent(slot)},
            {"passes", t.passes},
            {"passesCompleted", t.passesCompleted},
            {"tacklesWon", t.tacklesWon}};
}

// The team entries describe the current match, while the record comes from stored values; even so,
// without a match controller the whole section is null, record included.
json StatsSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g) return nullptr;
    json record = json::object();
    // Each string serves twice, as the key read from SavedState and as the field name in the dump,
    // so changing a stored key also renames its field.
    for (const std::string* key :
         {&SavedState::RecordMatches, &SavedState::RecordWins, &SavedState::RecordDraws,
          &SavedState::RecordLosses, &SavedState::RecordGoalsFor, &SavedState::RecordGoalsAgainst})
        record[*key] = SavedState::GetInt(*key);
    return {{"Team1", TeamStatsJson(*g, 0)}, {"Team2", TeamStatsJson(*g, 1)}, {"record", record}};
}

json ReplaySection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->Replay) return nullptr;
    const GoalReplay& r = *g->Replay;
    // The length is asked for only while a replay plays, and 0 stands in otherwise. Outside a
    // replay these three fields are the whole section.
    json out = {
        {"playing", r.playing()}, {"t", r.t()}, {"length", r.playing() ? r.length() : 0.0f}};
    if (!r.playing()) return out;
    // What is on show: the camera chosen for the shot and each footballer's recorded state.
    out["view"] = ToString(r.view());
    out["shotFrom"] = Vec(r.shotFrom());
    json figures = json::array();
    // Body 0 is left out, so figures[0] describes body 1 and the array has kBodies - 1 entries.
    for (int i = 1; i < GoalReplay::kBodies; ++i) {
        const ReplayPose& p = r.Shown(i);
        // The time is rounded to thousandths in double: 1.23456 becomes 1234.56, then 1235, then
        // 1.235. Dividing in float would bring back a tail of digits once the value is stored as a
        // JSON number.
        figures.push_back({{"position", Vec(p.position)},
                           {"state", r.StateName(p.state)},
                           {"time", std::round(double(p.stateTime) * 1000.0) / 1000.0}});
    }
    out["figures"] = figures;
    return out;
}

json BallSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->BallClass) return nullptr;
    Ball& b = *g->BallClass;
    // The body may be missing; velocity is then written as zero and isKinematic as false, the same
    // as for a resting ball that is not kinematic.
    Rigidbody* rb = b.body();
    return {{"position", Vec(b.transform->position())},
            {"velocity", Vec(rb ? Vector3(rb->velocity) : Vector3(0))},
            {"owner", PlayerRef(*g, b.Owner)},
            {"lastPlayer", PlayerRef(*g, b.LastPlayer)},
            {"LandPosition", Vec(b.LandPosition)},
            {"AttachEnable", b.AttachEnable},
            {"AttachByPhysics", b.AttachByPhysics},
            {"isKinematic", rb ? bool(rb->isKinematic) : false},
            {"marker", g->LandPoint ? Vec(g->LandPoint->position()) : json(nullptr)},
            {"effect", BallEffect(b)},
            {"skin", BallSkin(b)}};
}

json CameraSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->MainCameraClass) return nullptr;
    GameCamera& c = *g->MainCameraClass;
    // The distance factor is read from the match controller, not from the camera object like the
    // values beside it.
    return {{"CameraState", ToString(c.CameraState)},
            {"position", Vec(c.transform->position())},
            {"CameraLerp", c.CameraLerp},
            {"FinalCameraDistanceFactor", g->FinalCameraDistanceFactor}};
}

// ---- HUD ---------------------------------------------------------------------------------------

json Bools(const std::array<bool, 4>& a) {
    return json::array({a[0], a[1], a[2], a[3]});
}

json InputSection() {
    const GameControl* game = GameControl::GeneralGameControl;
    if (!game || !game->Team1 || !game->Team1->inputControl) return nullptr;
    const InputControl& in = *game->Team1->inputControl;
    const Vector3& m = in.MoveDirection;
    return {{"MoveDirection", StateDump::Vec3(m.x, m.y, m.z)},
            {"ButtonDown", Bools(in.ButtonDown)},
            {"ButtonPressed", Bools(in.ButtonPressed)}};
}

json Input2Section() {
    const GameControl* game = GameControl::GeneralGameControl;
    // Needs TwoPlayers as well as a second team with an input control, so a one-player match gives
    // null here even if Team2 has one.
    if (!game || !game->TwoPlayers || !game->Team2 || !game->Team2->inputControl) return nullptr;
    const InputControl& in = *game->Team2->inputControl;
    const Vector3& m = in.MoveDirection;
    return {{"MoveDirection", StateDump::Vec3(m.x, m.y, m.z)},
            {"ButtonDown", Bools(in.ButtonDown)},
            {"ButtonPressed", Bools(in.ButtonPressed)}};
}

json JoystickSection() {
    const Joystick* stick = Joystick::GeneralJoystick;
    if (!stick) return nullptr;
    json buttons = json::object();
    // The arrays slots and names run in parallel: the same index must mean the same button in
    // both, or a state lands under the wrong name.
    const JoystickButton* slots[4] = {stick->ButtonA, stick->ButtonB, stick->ButtonC,
                                      stick->ButtonD};
    const char* names[4] = {"ButtonA", "ButtonB", "ButtonC", "ButtonD"};
    // An unassigned button keeps its field, with null as the value.
    for (int i = 0; i < 4; ++i)
        buttons[names[i]] = slots[i]
                                ? json{{"Hold", slots[i]->Hold}, {"Pressed", slots[i]->Pressed}}
                                : json(nullptr);
    return {{"visible", stick->gameObject->activeInHierarchy()},
            {"StickOffset", json::array({stick->StickOffset.x, stick->StickOffset.y})},
            {"isTouching", stick->isTouching},
            {"touchId", stick->touchId},
            {"buttons", buttons}};
}

json FadeSection() {
    const FadeSystem* fade = FadeSystem::CurrentFadeSystem;
    if (!fade) return nullptr;
    return {{"state", fade->state}, {"alpha", fade->alpha}};
}
}  // namespace

// Only the functions are handed over. Each looks up its objects when called and returns null if
// they are missing, so registering needs no match, joystick or fade to exist.
void RegisterMatchDumps() {
    StateDump::Register("match", MatchSection);
    StateDump::Register("ball", BallSection);
    StateDump::Register("camera", CameraSection);
    StateDump::Register("stats", StatsSection);
    StateDump::Register("replay", ReplaySection);
    StateDump::Register("input2", Input2Section);
    StateDump::Register("input", InputSection);
    StateDump::Register("joystick", JoystickSection);
    StateDump::Register("fade", FadeSection);
}
