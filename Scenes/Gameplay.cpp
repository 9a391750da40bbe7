// The match scene: pitch, goals, camera, ball templates, crowd, effects and the match controller.
// Also the match's state-dump sections and the test-only "ball" script event.
#include <cmath>

#include "Gameplay/Ball.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/PlayField.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GameplayContent.h"
#include "GeneralWorldControl.h"
#include "Registry.h"
#include "SaveStatusLine.h"
#include "SavedState.h"
#include "SharedTemplates.h"
#include "app/CommandLine.h"
#include "app/Script.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/StateDump.h"
#include "gui/Canvas.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "physics/Rigidbody.h"
#include "prefs/PlayerPrefs.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/PostProcessVolume.h"
#include "render/RenderSettings.h"
#include "render/Texture2D.h"

namespace {
using nlohmann::json;

// ---- Quick-match defaults ---------------------------------------------------------------------

/// Started directly (no menu before it), the match still needs its settings: the keys the menus
/// would have written are filled in as a quick match, and keys already stored are left alone.
void WriteQuickMatchDefaults() {
    auto fill = [](const std::string& key, int value) {
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
    };
    fill(SavedState::Team1Num, 0);
    fill(SavedState::Team2Num, 1);
    fill(SavedState::MatchTime, 3);
    fill(SavedState::BallNum, 0);
    fill(SavedState::CourtNum, 0);
    fill(SavedState::CupGameEnable, 0);
}

// ---- State dumps ------------------------------------------------------------------------------

json Vec(const Vector3& v) {
    return StateDump::Vec3(v.x, v.y, v.z);
}

int TeamIndex(const GameControl& g, const TeamControl* t) {
    return t == nullptr ? 0 : (t == g.Team1 ? 1 : (t == g.Team2 ? 2 : 0));
}

/// [team, index] of a player object, or null.
json PlayerRef(const GameControl& g, const GameObject* go) {
    for (int i = 0; i < 6; ++i)
        if (go && g.AllPlayers[i] == go) return json::array({i < 3 ? 1 : 2, i % 3});
    return nullptr;
}

json TeamSection(const TeamControl* t) {
    if (!t) return nullptr;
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
            {"OwnerTeam", owner ? json(owner) : json(nullptr)},
            {"Team1", TeamSection(g->Team1)},
            {"Team2", TeamSection(g->Team2)}};
}

json BallSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->BallClass) return nullptr;
    Ball& b = *g->BallClass;
    Rigidbody* rb = b.body();
    return {{"position", Vec(b.transform->position())},
            {"velocity", Vec(rb ? Vector3(rb->velocity) : Vector3(0))},
            {"owner", PlayerRef(*g, b.Owner)},
            {"lastPlayer", PlayerRef(*g, b.LastPlayer)},
            {"LandPosition", Vec(b.LandPosition)},
            {"AttachEnable", b.AttachEnable},
            {"AttachByPhysics", b.AttachByPhysics},
            {"isKinematic", rb ? bool(rb->isKinematic) : false},
            {"marker", g->LandPoint ? Vec(g->LandPoint->position()) : json(nullptr)}};
}

json CameraSection() {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->MainCameraClass) return nullptr;
    GameCamera& c = *g->MainCameraClass;
    return {{"CameraState", ToString(c.CameraState)},
            {"position", Vec(c.transform->position())},
            {"CameraLerp", c.CameraLerp},
            {"FinalCameraDistanceFactor", g->FinalCameraDistanceFactor}};
}

SetupStep dumps(21, "match dumps", [](const AppOptions&) {
    StateDump::Register("match", MatchSection);
    StateDump::Register("ball", BallSection);
    StateDump::Register("camera", CameraSection);
});

// ---- Test-only script event: {"frame": N, "ball": {"position": [x,y,z], "velocity": [x,y,z]}}
// ----

// Every number is checked after conversion to float: the ball stays within the schoolyard and
// moves no faster than a kick could send it, so nothing non-finite reaches physics, the landing
// prediction or a dump.
// Over the ground (120 m by 90 m in content/field.json), with a margin; goal lines are at 32.
constexpr float kWorldHalfX = 55.0f;    // m
constexpr float kWorldHalfZ = 40.0f;    // m
constexpr float kWorldTop = 40.0f;      // m above the ground
constexpr float kMaxBallSpeed = 80.0f;  // m/s; the strongest charged shot is some 60

bool ReadVec3(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // A double beyond the float range has no float value (the conversion is undefined).
        if (!(std::fabs(d) <= 1e6)) return false;
        v[i] = float(d);
    }
    out = {v[0], v[1], v[2]};
    return true;
}

std::string ValidateBallEvent(const json& j) {
    Vector3 p, v;
    if (!j.is_object()) return "must be an object with \"position\" and \"velocity\"";
    if (!j.contains("position") || !ReadVec3(j["position"], p))
        return "needs \"position\": three numbers, each within a million";
    if (!j.contains("velocity") || !ReadVec3(j["velocity"], v))
        return "needs \"velocity\": three numbers, each within a million";
    for (const auto& [key, value] : j.items())
        if (key != "position" && key != "velocity")
            return "has an unknown field " + QuoteValue(key);
    if (std::fabs(p.x) > kWorldHalfX || std::fabs(p.z) > kWorldHalfZ || p.y < 0.0f ||
        p.y > kWorldTop)
        return "\"position\" must lie over the ground: x within 55 m of the centre, z within 40 m, "
               "y from 0 to 40 m";
    if (!(Vec::Magnitude(v) <= kMaxBallSpeed)) return "\"velocity\" must be at most 80 m/s";
    return "";
}

// Only in Play: a set piece or a restart waits for its taker's kick, and a ball taken from him
// would leave it waiting for good. Refused with a warning there; the match goes on.
void ApplyBallEvent(const json& j) {
    GameControl* g = GameControl::GeneralGameControl;
    if (!g || !g->BallClass) {
        Log::Warning("Script line ", CurrentScriptLine(),
                     ": \"ball\" event before the match has a ball; ignored");
        return;
    }
    if (g->GameState != GameStates::Play) {
        Log::Warning("Script line ", CurrentScriptLine(), ": \"ball\" event refused in ",
                     ToString(g->GameState), "; the ball can be placed only in Play");
        return;
    }
    Vector3 position, velocity;
    ReadVec3(j["position"], position);
    ReadVec3(j["velocity"], velocity);
    g->ReleaseBall();
    g->GameBall->transform->SetPosition(position);
    if (Rigidbody* rb = g->BallClass->body()) {
        rb->velocity = velocity;
        rb->angularVelocity = Vector3(0);  // a placed ball starts without spin
    }
}

struct BallScriptEvent {
    BallScriptEvent() { RegisterScriptEvent("ball", {ValidateBallEvent, ApplyBallEvent}); }
} ballScriptEvent;

// ---- The scene --------------------------------------------------------------------------------

void BuildEnvironment() {
    RenderSettings::ambientLight = Color(0.46f, 0.48f, 0.52f, 1);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform->SetRotation(Quat::Euler(50, -30, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f, 1);
    light->intensity = 1.05f;

    GameObject* post = GameObject::Create("PostProcessVolume");
    auto* volume = post->AddComponent<PostProcessVolume>();
    auto* bloom = volume->profile->AddSettings<Bloom>();
    bloom->intensity = 0.6f;
    bloom->threshold = 0.9f;
    auto* grading = volume->profile->AddSettings<LiftGammaGain>();
    grading->gamma = {1.05f, 1.04f, 1.0f};
    grading->gain = {1.04f, 1.02f, 0.98f};
}

void BuildWorld() {
    Prefab::Register("ScorePoint", [] {
        GameObject* go = GameObject::Create("ScorePoint");
        go->AddComponent<ScorePointText>();
        return go;
    });
    GameObject* go = GameObject::Create("GeneralWorldControl");
    auto* world = go->AddComponent<GeneralWorldControl>();
    world->ScorePointPrefab = Prefab::Get("ScorePoint");
    for (int i = 0; i < SavedState::kCourtCount; ++i) {
        std::string path = "Textures/Courts/court" + std::to_string(i);
        world->CourtTextures.push_back(Resources::FindFile(path, {".png"}).empty()
                                           ? nullptr
                                           : Resources::Load<Texture2D>(path));
    }
    GameObject::Create("TimeControl")->AddComponent<TimeControl>();
    GameObject::Create("SaveStatus")->AddComponent<SaveStatusLine>();
}

/// The goal notice shown for 7 seconds after a goal of the human team.
void BuildGoalNotice(const std::string& wording) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->referenceHeight = 720.0f;
    GameObject* text = GameObject::Create("Text", canvas->transform);
    text->AddComponent<RectTransform>()->SetFractions(Rect(0.2f, 0.3f, 0.6f, 0.2f));
    auto* label = text->AddComponent<Text>();
    label->text = wording;
    label->fontSize = 72;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(1.0f, 0.85f, 0.1f, 1);
    text->SetActive(false);
}

void BuildGameplay() {
    WriteQuickMatchDefaults();
    const gameplay::FieldConfig field = gameplay::LoadFieldConfig();
    const gameplay::GameplayConfig config = gameplay::LoadGameplayConfig();

    CreateAudioManager();  // the persistent copy of an earlier scene keeps playing instead
    BuildEnvironment();
    BuildWorld();
    gameplay::RegisterBallTemplates(config);
    Prefab::Register("TeamPrefab1", [] {
        GameObject* go = GameObject::Create("Team");
        go->AddComponent<TeamControl>();
        return go;
    });

    PlayField* pitch = gameplay::BuildPitch(field);

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    if (!pitch->CameraPoints.empty())
        camera->transform->SetPositionAndRotation(pitch->CameraPoints[0]->position(),
                                                  pitch->CameraPoints[0]->rotation());
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = 50.0f;
    lens->clearFlags = CameraClearFlags::SolidColor;
    lens->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
    camera->AddComponent<GameCamera>();

    std::vector<Animator*> crowd = gameplay::BuildCrowd(config);
    std::vector<ParticleSystem*> fireworks = gameplay::BuildCelebration(config);
    gameplay::BuildCelebrateParticle(config);
    BuildGoalNotice(config.goalNotice);

    GameObject* controller = GameObject::Create("GameControl");
    auto* game = controller->AddComponent<GameControl>();
    game->GameState = GameStates::EnterField;  // the intro flight opens the match
    game->TeamPrefab1 = Prefab::Get("TeamPrefab1");
    for (int i = 0; i < SavedState::kBallCount; ++i)
        game->Balls.push_back(Prefab::Get("Ball" + std::to_string(i)));
    game->LandPointPrefab = Prefab::Get("LandPoint");
    game->ParticleSystems = fireworks;
    game->WinAnimators = crowd;
}

SceneEntry gameplay(30, "Gameplay", BuildGameplay);
}  // namespace
