// The match scene: pitch, goals, camera, ball templates, crowd, effects, the match controller, and
// the players, HUD and menus built by their own files.
#include "MatchScene.h"

#include "AudioManager.h"
#include "Common/SharedTemplates.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/PlayField.h"
#include "Gameplay/ScorePointText.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "MatchHud.h"
#include "MatchMenus.h"
#include "MatchPieces.h"
#include "MyAds/GlobalDatas.h"
#include "MyScripts/VisualStates.h"
#include "PlayerTemplates.h"
#include "SaveStatusLine.h"
#include "SavedState.h"
#include "Schoolyard.h"
#include "audio/AudioClip.h"
#include "core/Engine.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "gui/Canvas.h"
#include "gui/RectTransform.h"
#include "gui/Text.h"
#include "prefs/PlayerPrefs.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/PostProcessVolume.h"
#include "render/RenderSettings.h"
#include "render/Texture2D.h"

namespace {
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

/// Stands in for the game's audio manager where nothing may be heard: five empty effect slots.
void CreateSilentAudioManager() {
    GameObject::Create("AudioManager")->AddComponent<AudioManager>()->sfxClips.assign(5, nullptr);
}
}  // namespace

void BuildMatch(const MatchParts& parts) {
    DefineVisualStates();  // the footballers and the crowd are told the game's state names
    // Started directly, no lobby has read the lifetime goal count: the goals of this match add
    // to the stored count instead of starting it over from 0. Absent match settings read as a
    // quick match (SavedState::DefaultOf) and nothing is written.
    GlobalDatas::myCointGoalsScored = PlayerPrefs::GetInt(SavedState::myCointGoalsScored, 0);
    const gameplay::FieldConfig field = gameplay::LoadFieldConfig();
    const gameplay::GameplayConfig config = gameplay::LoadGameplayConfig();

    // The persistent copy of an earlier scene keeps playing instead.
    if (parts.sound)
        CreateAudioManager();
    else
        CreateSilentAudioManager();
    if (parts.scenery) BuildEnvironment();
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

    std::vector<Animator*> crowd;
    std::vector<ParticleSystem*> fireworks;
    if (parts.scenery) {
        crowd = gameplay::BuildCrowd(config);
        fireworks = gameplay::BuildCelebration(config);
        gameplay::BuildCelebrateParticle(config);
    }
    BuildGoalNotice(config.goalNotice);
    if (parts.extra) parts.extra();

    GameObject* controller = GameObject::Create("GameControl");
    auto* game = controller->AddComponent<GameControl>();
    game->GameState = parts.start;
    game->TeamPrefab1 = Prefab::Get("TeamPrefab1");
    for (int i = 0; i < std::min(parts.balls, SavedState::kBallCount); ++i)
        game->Balls.push_back(Prefab::Get("Ball" + std::to_string(i)));
    game->LandPointPrefab = Prefab::Get("LandPoint");
    game->ParticleSystems = fireworks;
    game->WinAnimators = crowd;

    if (parts.scenery) schoolyard::BuildAroundPitch();
    if (parts.players) players::BuildPlayerCreator();
    if (parts.hud)
        BuildHud();
    else
        BuildBareHud();
    if (parts.menus) BuildMatchMenus();
}
