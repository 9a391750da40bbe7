/*
 * Runs a match from scene setup to the result screen. Start builds the ball, teams, camera flight
 * and replay; from then on Update advances the match state and its clock, and LateUpdate looks for
 * goals and balls leaving the field, then frames the camera. GameState decides which steps run,
 * StateStartTime with StateDelay times the pauses, and OwnerTeam carries the side that restarts
 * from one state to the next. The ownership functions keep players, ball and teams in agreement,
 * so possession changes should go through them. Pause stops both per-frame steps.
 */
#include "GameControl.h"

#include <string>

#include "AudioManager.h"
#include "ControlBindings.h"
#include "GUI/Joystick.h"
#include "GUI/Menu.h"
#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/Ball.h"
#include "Gameplay/FadeSystem.h"
#include "Gameplay/GameCamera.h"
#include "Gameplay/Goal.h"
#include "Gameplay/GoalReplay.h"
#include "Gameplay/MatchGUI.h"
#include "Gameplay/PlayField.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/TeamControl.h"
#include "Gameplay/TimeControl.h"
#include "GeneralWorldControl.h"
#include "MyAds/GlobalDatas.h"
#include "SavedState.h"
#include "anim/Animator.h"
#include "core/Application.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "core/Time.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "prefs/PlayerPrefs.h"
#include "render/ParticleSystem.h"
#include "render/PostProcessVolume.h"
#include "render/QualitySettings.h"

namespace {
// Equals the length of the goal camera flight, which GoalScored starts at speed 0.2 (1 / 0.2 = 5
// s). Change the two together.
constexpr float kGoalPause = 5.0f;        // s
constexpr float kOutPause = 1.0f;         // s
constexpr float kCupExtraPeriod = 60.0f;  // s, played while a cup match is level
constexpr int kGoalCoins = 20;
constexpr int kWinCoins = 50;
constexpr int kCupWinCoins = 100;
constexpr float kCrowdRestDelay = 8.0f;  // s
constexpr int kCrowdGroupSize = 10;      // figures 0-9; figure 10 stays out of it
}  // namespace

GameControl::GameControl() {
    // Instace is set on construction, GeneralGameControl only in Start, so code running before
    // Start finds just the first.
    Instace = this;
    // Invoke finds its target by these strings: CrowdReaction asks for "SetDefAnim" and GoalScored
    // for "TimerCloseNumber". Renaming one here means renaming it there too.
    RegisterInvoke("SetDefAnim", [this] { SetDefAnim(); });
    RegisterInvoke("TimerCloseNumber", [this] { TimerCloseNumber(); });
}

GameControl::~GameControl() {
    // The slots outlive the scene otherwise; a later reader must see "no match", not freed memory.
    if (Instace == this) Instace = nullptr;
    // The split outlives this object, so the match that switched it on has to switch it off again.
    if (TwoPlayers) Input::SetSplitPads(false);
    if (GeneralGameControl == this) GeneralGameControl = nullptr;
}

// ---- Start of the match ------------------------------------------------------------------

void GameControl::Start() {
    if (AudioManager::Instance) AudioManager::Instance->PlayMusic(2, true);

    TwoPlayers = SavedState::GetOneOf(SavedState::MatchPlayers, {1, 2}, 1) == 2;
    // A match between two people at one machine is never a cup match.
    IsCupGame = !TwoPlayers && SavedState::GetFlag(SavedState::CupGameEnable);
    Input::SetSplitPads(TwoPlayers);  // a second gamepad drives team 2
    GeneralGameControl = this;

    MainCamera = GameObject::Find("Main Camera");
    if (GeneralWorldControl::GeneralWorld)
        GeneralWorldControl::GeneralWorld->MainCamera = MainCamera;
    MainCameraClass = MainCamera ? MainCamera->GetComponent<GameCamera>() : nullptr;

    CelebrateParticle = GameObject::Find("CelebrateParticle");
    if (CelebrateParticle) CelebrateParticle->SetActive(false);
    if (GameObject* canvas = GameObject::Find("Canvas"))
        if (Transform* text = canvas->transform->Find("Text")) goalNotice = text->gameObject;

    if (!Balls.empty()) {
        int ball = SavedState::GetIndex(SavedState::BallNum, int(Balls.size()));
        GameBall = Instantiate(Balls[ball]);
    }
    BallClass = GameBall ? GameBall->GetComponent<Ball>() : nullptr;
    if (GameObject* marker = Instantiate(LandPointPrefab)) LandPoint = marker->transform;

    if (GameObject* fieldObject = GameObject::FindWithTag("Field"))
        Field = fieldObject->GetComponent<PlayField>();
    // Goal1 is the goal team 1 defends: LateUpdate credits a ball in it to team 2, and a ball in
    // Goal2 to team 1.
    if (Field && Field->GoalTrigger1) Goal1 = Field->GoalTrigger1->GetComponent<Goal>();
    if (Field && Field->GoalTrigger2) Goal2 = Field->GoalTrigger2->GetComponent<Goal>();

    // Has to run before the replay is filled below, because it is what puts the players into
    // AllPlayers.
    CreateTeams();

    Replay = std::make_unique<GoalReplay>();
    Replay->enabled = SavedState::GetInt(SavedState::ReplayEnable) != 0;
    // Body 0 is the ball, 1-3 are team 1 and 4-6 are team 2, following the order of AllPlayers.
    Replay->bodies[0] = GameBall;
    for (int i = 0; i < 6; ++i) Replay->bodies[1 + size_t(i)] = AllPlayers[size_t(i)];
    Replay->camera = MainCamera ? MainCamera->transform : nullptr;
    if (goalNotice) Replay->overlays.emplace_back(goalNotice);

    // Clears in 1 / 0.4 = 2.5 s, well inside the opening camera flight.
    if (FadeSystem* fade = FadeSystem::CurrentFadeSystem) {
        fade->state = 1;
        fade->fadeSpeed = 0.4f;
        fade->alpha = 1.0f;
    }

    // The flight from point 0 to point 1 takes 1 / 0.1 = 10 s. EnterFieldStep takes the camera's
    // return to Free as the end of the intro.
    if (MainCamera && Field && Field->CameraPoints.size() > 1 && Field->CameraPoints[0]) {
        MainCamera->transform->SetPositionAndRotation(Field->CameraPoints[0]->position(),
                                                      Field->CameraPoints[0]->rotation());
        if (MainCameraClass) MainCameraClass->StartCameraMove(Field->CameraPoints[1], 0.1f);
    }

    // The setting is in minutes, the clock in seconds: 3 becomes 180. MatchTime counts down from
    // here while MatchLimitTime keeps the full length.
    MatchTime = MatchLimitTime =
        float(SavedState::GetOneOf(SavedState::MatchTime, {3, 5, 10}, 3) * 60);

    if (SavedState::GetInt(SavedState::GameSettingsQuiet) == 1) {
        QualitySettings::SetQualityLevel(1);
        SetSFXVolume(false);
    } else {
        QualitySettings::SetQualityLevel(2);
        SetSFXVolume(true);
    }
}

// Creates both teams from one prefab and tells them apart by their settings. Control type, input
// and team number are all written before SetupPlayers is called, and AllPlayers is filled after
// it. If either team fails to appear, the function returns with OwnerTeam and AllPlayers
// untouched, which is why other functions test them for null.
void GameControl::CreateTeams() {
    GameObject* t1 = Instantiate(TeamPrefab1);
    GameObject* t2 = Instantiate(TeamPrefab1);
    Team1 = t1 ? t1->GetComponent<TeamControl>() : nullptr;
    Team2 = t2 ? t2->GetComponent<TeamControl>() : nullptr;
    if (!Team1 || !Team2) return;

    Team1->ControlType = ControlTypes::Player;
    Team1->InputType = Application::platform() == RuntimePlatform::Android
                           ? ControlInputTypes::Touch
                           : ControlInputTypes::Keyboard;
    Team1->Attack = true;
    Team1->OtherTeam = Team2;
    Team2->ControlType = ControlTypes::AI;
    Team2->Attack = false;
    Team2->OtherTeam = Team1;
    // Against a person there is no computer level: what plays is the normal job system.
    MatchDifficulty = TwoPlayers ? Difficulty::Normal : StoredDifficulty();
    if (TwoPlayers) {
        // The second human drives one of team 2's players; the computer keeps the others, at
        // the normal level.
        Team2->ControlType = ControlTypes::Player;
        Team2->InputType = ControlInputTypes::Joy2;
    } else {
        Team2->AI = AIParams::For(MatchDifficulty);
    }

    PlayerCreator* creator = PlayerCreator::GeneralCreator;
    // The creator's own team list sets the range of valid team numbers; the fixed count serves
    // only when there is no creator or its list is empty.
    int teams =
        creator && !creator->Teams.empty() ? int(creator->Teams.size()) : SavedState::kTeamCount;
    if (IsCupGame) {
        Team1->TeamNumber = SavedState::GetIndex(SavedState::CupGameTeam1, teams);
        Team2->TeamNumber = SavedState::GetIndex(SavedState::CupGameTeam2, teams);
    } else {
        Team1->TeamNumber = SavedState::GetIndex(SavedState::Team1Num, teams);
        Team2->TeamNumber = SavedState::GetIndex(SavedState::Team2Num, teams);
    }

    Team1->SetupPlayers(1);
    Team2->SetupPlayers(-1);
    OwnerTeam = Team1;  // the human team kicks off first
    for (int i = 0; i < 3; ++i) {
        AllPlayers[i] = Team1->Players[i];
        AllPlayers[3 + i] = Team2->Players[i];
    }
}

void GameControl::SetSFXVolume(bool request) {
    PostProcessVolume* volume = FindObjectOfType<PostProcessVolume>();
    if (!volume || !volume->profile) return;
    Bloom* bloom = nullptr;
    // Each effect is looked up and switched separately, so a profile with only one of them still
    // works.
    if (volume->profile->TryGetSettings(bloom)) bloom->active = request;
    LiftGammaGain* grading = nullptr;
    if (volume->profile->TryGetSettings(grading)) grading->active = request;
}

// ---- Per-frame step ----------------------------------------------------------------------

void GameControl::Update() {
    if (Pause) return;
    switch (GameState) {
        case GameStates::Showoff:
            break;
        case GameStates::EnterField:
            EnterFieldStep();
            break;
        case GameStates::ReadyToStart:
            CameraDistanceFactor = 0.5f;
            break;
        case GameStates::Play:
            CameraDistanceFactor = 1.0f;
            PlayStep();
            break;
        case GameStates::Goal:
            // The replay steps before the test below, so playing() already reflects this frame
            // when the pause is about to end.
            if (Replay) Replay->Step(Time::time);
            // A replay still on show holds the pause until it ends or is skipped.
            if (Time::time > StateStartTime + StateDelay && !(Replay && Replay->playing())) {
                if (Replay) Replay->Clear();
                // Restart order matters: the state changes first, the camera is taken back from
                // the goal flight or its idle sway, and only then does SetupMatchStart place the
                // ball and the teams. OwnerTeam is the conceding side, set in GoalScored.
                GameState = GameStates::ReadyToStart;
                if (MainCameraClass) MainCameraClass->CameraState = CameraStates::FollowBall;
                SetupMatchStart();
                if (FadeSystem* fade = FadeSystem::CurrentFadeSystem) {
                    fade->state = 1;
                    fade->fadeSpeed = 0.4f;
                    fade->alpha = 1.0f;
                }
            }
            break;
        case GameStates::Out:
            CameraDistanceFactor = 0.5f;
            // BallOut stored the state to enter and the team to restart. The ball is placed before
            // the teams because ResetBall clears every player's OwnBall and job; called
            // afterwards, it would wipe whatever the goal kick setup had just handed out.
            if (Time::time > StateStartTime + StateDelay) {
                GameState = NextState;
                if (GameState == GameStates::GoalKick && OwnerTeam && OwnerTeam->OtherTeam) {
                    CameraDistanceFactor = 0.5f;
                    ResetBall(OwnerTeam->KeeperCenterPos + 2.0f * OwnerTeam->AttackDirection +
                              Vector3(0, 0.2f, 0));
                    OwnerTeam->SetupForGoalKick(true);
                    OwnerTeam->OtherTeam->SetupForGoalKick(false);
                }
            }
            break;
        default:
            break;  // states above Out are set pieces or the end: nothing advances here
    }
}

void GameControl::EnterFieldStep() {
    // The intro ends when the camera flight does, or earlier on confirm or a touch. Without a
    // camera component flightOver stays false, so only the player's input moves the match on.
    bool flightOver = MainCameraClass && MainCameraClass->CameraState == CameraStates::Free;
    if (!flightOver && !ControlBindings::Pressed(BindAction::Confirm) && Input::touchCount() == 0)
        return;
    GameState = GameStates::ReadyToStart;
    if (MainCameraClass) MainCameraClass->CameraState = CameraStates::FollowBall;
    if (FadeSystem* fade = FadeSystem::CurrentFadeSystem) {
        fade->state = 1;
        fade->fadeSpeed = 0.5f;
        fade->alpha = 1.0f;
    }
    SetupMatchStart();
}

// Possession is credited to OwnerTeam, which stays the kicking side while the ball is loose. The
// clock runs on game time, and only in the Play state, so goal pauses and restarts do not use it
// up.
void GameControl::PlayStep() {
    Stats.Tick(TeamSlot(OwnerTeam), Time::deltaTime);
    MatchTime -= Time::deltaTime;
    if (MatchTime < 0.0f) EndMatch();
}

void GameControl::EndMatch() {
    if (Instace) Instace->PlayWinFx();
    MatchTime = 0.0f;
    if (!Team1 || !Team2) return;

    // Returning with GameState still at Play keeps the match running, and PlayStep calls this
    // function again when the 60 s are used up. At 1-1 another period follows; at 2-1 the code
    // below ends the match. A goal during the period does not cut it short.
    if (IsCupGame && Team1->Score == Team2->Score) {
        // A cup match goes on in 60-second periods until one ends with a team ahead.
        MatchTime = kCupExtraPeriod;
        if (MatchGUI::GeneralMatchGUI) MatchGUI::GeneralMatchGUI->CreateText(2);
        return;
    }

    // Leaving Play keeps PlayStep from running again, so the result is recorded and the coins are
    // paid once. It also means a ball that enters a goal in this same frame no longer counts,
    // since LateUpdate looks for goals only during Play.
    GameState = GameStates::End;
    Stats.Stopped();
    if (!TwoPlayers) RecordResult();  // the record is player 1's against the computer
    ReleaseBall();
    // Point 4 is the final view, reached in 1 / 0.4 = 2.5 s.
    if (MainCameraClass && Field && Field->CameraPoints.size() > 4)
        MainCameraClass->StartCameraMove(Field->CameraPoints[4], 0.4f);
    if (MatchGUI* gui = MatchGUI::GeneralMatchGUI) {
        auto& menus = gui->Menus;
        if (menus.size() > 2 && menus[2]) menus[2]->Show();
        if (menus.size() > 1 && menus[1]) menus[1]->Disable();
        if (!menus.empty() && menus[0]) menus[0]->Disable();
    }

    // Team 1 is always player 1's side. A draw leaves this false, so the branches below compare
    // the scores again to tell a draw from a defeat.
    bool humanWon = Team1->Score > Team2->Score;
    if (humanWon) {
        Team1->SetGoalCelebrate();
        Team2->SetPlayersSad();
        AwardCoins(kWinCoins);
    } else if (Team2->Score > Team1->Score) {
        Team2->SetGoalCelebrate();
        Team1->SetPlayersSad();
    } else {
        Team1->SetPlayersSad();
        Team2->SetPlayersSad();
    }

    if (IsCupGame) {
        // The result is written before the award's flush, so the two keys always reach storage
        // together.
        PlayerPrefs::SetInt(SavedState::PlayedCupMatch, 1);
        // Writing 2 for "not won" is exact here: a level cup match has already returned above, so
        // team 2 must be ahead. A cup win pays this award on top of the ordinary one, 50 + 100 =
        // 150 coins.
        PlayerPrefs::SetInt(SavedState::CupPlayedGameWinner, humanWon ? 1 : 2);
        // A lost match has no award to flush the result with; quitting on the result screen
        // must not lose it either.
        if (humanWon)
            AwardCoins(kCupWinCoins);
        else
            PlayerPrefs::Save();
    }
}

// ---- After-frame step --------------------------------------------------------------------

void GameControl::LateUpdate() {
    // UpdateJoystick is not reached while paused, so the stick is hidden here; the first frame
    // after resuming shows it again if the state calls for it.
    if (Pause) {
        if (Joystick* stick = Joystick::GeneralJoystick; stick && stick->gameObject->activeSelf())
            stick->gameObject->SetActive(false);
        return;
    }
    // Recording comes before the goal test, which leaves Play, so the frame in which the ball
    // enters the goal is part of the replay.
    if (GameState == GameStates::Play && Replay) Replay->Record();
    if (GameState == GameStates::Play && Team1 && Team2) {
        // Goals are tested before the border, because a ball in the goal may also be outside the
        // field rectangle and must not become a goal kick. At most one of these outcomes happens
        // per frame.
        if (Goal1 && Goal1->BallInGoal) {
            GoalScored(Team2, 2);
        } else if (Goal2 && Goal2->BallInGoal) {
            GoalScored(Team1, 3);
        } else if (!IsBallInsideTheField()) {
            BallOut();
        }
    }
    // Cleared in every unpaused frame whatever the state, so a ball rolling into the goal during a
    // celebration cannot score once play resumes.
    if (Goal1) Goal1->BallInGoal = false;
    if (Goal2) Goal2->BallInGoal = false;
    if (MainCameraClass && MainCameraClass->CameraState == CameraStates::FollowBall)
        UpdateCameraFraming();
    UpdateJoystick();
}

void GameControl::GoalScored(TeamControl* scorer, int cameraPoint) {
    TeamControl* conceder = scorer->OtherTeam;
    // ReleaseBall clears both teams' Attack flags, so it has to come before the lines that set
    // them for the kick-off. It also makes the body non-kinematic, which lets the slowed velocity
    // further down take effect.
    ReleaseBall();
    GameState = GameStates::Goal;
    StateStartTime = Time::time;
    StateDelay = kGoalPause;
    scorer->Score += 1;
    Stats.Goal(TeamSlot(scorer));
    if (Replay) Replay->GoalScored(Time::time, conceder->GoalCenter);
    OwnerTeam = conceder;  // the team that conceded kicks off
    conceder->Attack = true;
    scorer->Attack = false;
    scorer->SetGoalCelebrate();
    conceder->SetPlayersSad();
    if (MainCameraClass && Field && int(Field->CameraPoints.size()) > cameraPoint)
        MainCameraClass->StartCameraMove(Field->CameraPoints[cameraPoint], 0.2f);
    if (MatchGUI::GeneralMatchGUI) MatchGUI::GeneralMatchGUI->CreateText(0);
    if (BallClass) {
        BallClass->CreateGoalParticle();
        // The ball keeps a fifth of its speed: a 20 m/s shot rolls on at 4 m/s.
        if (Rigidbody* rb = BallClass->body()) rb->velocity = rb->velocity * 0.2f;
    }
    // A goal by the computer ends here, without notice or coins. With two players team 2 gets past
    // this line, but the notice and the lifetime goal count belong to team 1 alone, and AwardCoins
    // pays nothing in such a match.
    if (scorer->ControlType != ControlTypes::Player) return;
    if (scorer == Team1) {
        if (goalNotice) {
            goalNotice->SetActive(true);
            // Outlasts the 5 s goal pause, so the notice can still be showing when the teams line
            // up again.
            Invoke("TimerCloseNumber", 7.0f);
        }
        GlobalDatas::myCointGoalsScored += 1;
        PlayerPrefs::SetInt(SavedState::myCointGoalsScored, GlobalDatas::myCointGoalsScored);
        PlayerPrefs::Save();
    }
    AwardCoins(kGoalCoins);
}

void GameControl::BallOut() {
    Stats.Stopped();
    if (Replay) Replay->ForgetRecording();  // a goal after the restart replays from it on
    // Comes before the new owner is chosen, since it clears the Attack flags set at the end of
    // this function. The caller has already checked that both teams exist.
    ReleaseBall();
    Vector3 ball = BallPosition();
    // Every ball leaving the field is a goal kick for the team in whose half it left.
    OwnerTeam = ball.x > 0.0f ? Team1 : Team2;
    GameState = GameStates::Out;
    NextState = GameStates::GoalKick;
    LastBallPosition = ball;
    // Update waits kOutPause from this moment, then enters NextState and sets up the goal kick for
    // OwnerTeam.
    StateStartTime = Time::time;
    StateDelay = kOutPause;
    OwnerTeam->Attack = true;
    OwnerTeam->OtherTeam->Attack = false;
}

int GameControl::TeamSlot(const TeamControl* team) const {
    // The null test comes first so that a missing team gives -1 instead of matching a Team1 that
    // is itself null.
    return team && team == Team1 ? 0 : team && team == Team2 ? 1 : -1;
}

void GameControl::RecordResult() {
    // The player's lifetime record, kept beside the goal count; written with the match's last
    // save (the win award's, or the one below).
    const int us = Team1->Score, them = Team2->Score;
    // Reads the stored total and adds to it, so this must run once per match. A 2-1 win adds one
    // match, one win, two goals for and one against.
    auto add = [](const std::string& key, int n) {
        PlayerPrefs::SetInt(key, SavedState::GetInt(key) + n);
    };
    add(SavedState::RecordMatches, 1);
    add(us > them    ? SavedState::RecordWins
        : us == them ? SavedState::RecordDraws
                     : SavedState::RecordLosses,
        1);
    add(SavedState::RecordGoalsFor, us);
    add(SavedState::RecordGoalsAgainst, them);
    PlayerPrefs::Save();
}

void GameControl::TimerCloseNumber() {
    if (goalNotice) goalNotice->SetActive(false);
}

void GameControl::UpdateCameraFraming() {
    if (!MainCamera) return;
    Vector3 b = BallPosition();
    float dt = Time::deltaTime;
    Vector3 fromBall = CameraTarget - b;
    // CameraTarget trails the ball. With the ball 5 m away the target is pulled in to exactly 2 m;
    // inside that circle it closes a share of 2 * dt per frame, 4 % at 0.02 s, so small touches
    // barely move the view.
    if (Vec::Magnitude(fromBall) > 2.0f) {
        CameraTarget = b + 2.0f * Vec::Normalize(fromBall);  // dragged along at 2 m
    } else {
        CameraTarget = Vec::Lerp(CameraTarget, b, 2.0f * dt);
    }
    // Eases the zoom toward the factor Update picks for each state. Going from 0.5 to 1.0 at 0.02
    // s per frame, the first step gives 0.5 + 0.04 * 0.5 = 0.52.
    FinalCameraDistanceFactor += 2.0f * dt * (CameraDistanceFactor - FinalCameraDistanceFactor);
    CameraFinalPosition =
        CameraTarget + CameraOffset * (FinalCameraDistanceFactor * CameraDistance);
    Vector3 pos = CameraFinalPosition;
    if (pos.z < -20.0f) pos.z = -20.0f;  // never further back than the stands allow
    MainCamera->transform->SetPosition(pos);
    Vector3 e = Vec::Normalize(CameraTarget - pos);
    // Half the sideways turn: along the length of the field the camera only leans toward the ball.
    MainCamera->transform->SetForward(Vector3(0.5f * e.x, e.y, e.z));
}

void GameControl::UpdateJoystick() {
    Joystick* stick = Joystick::GeneralJoystick;
    if (!stick) return;
    bool want = GameState == GameStates::ReadyToStart || GameState == GameStates::Play ||
                GameState == GameStates::GoalKick;
    // SetActive is called only when the visibility has to change, not every frame.
    if (stick->gameObject->activeSelf() != want) stick->gameObject->SetActive(want);
}

// ---- Ball ownership ----------------------------------------------------------------------

Vector3 GameControl::BallPosition() const {
    return GameBall ? GameBall->transform->position() : Vector3(0);
}

// Takes a plain function pointer, so a lambda that captures variables will not fit. Empty slots
// and objects without a Player are skipped.
void GameControl::ForEachPlayer(void (*fn)(Player&)) {
    for (GameObject* go : AllPlayers)
        if (go)
            if (Player* p = go->GetComponent<Player>()) fn(*p);
}

// Ownership of the ball changes only in the functions below: the owner's OwnBall, the ball's
// Owner, OwnerPlayer and LastPlayer and the match's OwnerTeam move together.

static void FreePlayerFromBall(Player& p) {
    p.OwnBall = false;
    // Job None with no delay makes the player's next ChangeJobControl choose afresh from the new
    // situation.
    if (p.AIControl) p.AIControl->StartJob(Jobs::None, 0.0f);
}

// Stops the ball, moves it and leaves it without an owner, but does not detach it: a ball still
// attached would be pulled back to its player by the next Ball::Update. After a goal or an out,
// ReleaseBall has already detached it. OwnerTeam is kept, because the restart code reads it next.
void GameControl::ResetBall(const Vector3& pos) {
    if (BallClass) {
        if (Rigidbody* rb = BallClass->body()) {
            rb->velocity = Vector3(0);
            rb->angularVelocity = Vector3(0);
        }
        GameBall->transform->SetPosition(pos);
        ClearBallOwner();
    }
    ForEachPlayer(FreePlayerFromBall);
}

// Frees the ball from everyone and lets physics move it again. LastPlayer and OwnerTeam stay as
// they were; callers that need an attacking side must set Attack afterwards.
void GameControl::ReleaseBall() {
    ForEachPlayer(FreePlayerFromBall);
    if (Team1) Team1->Attack = false;
    if (Team2) Team2->Attack = false;
    if (!BallClass) return;
    ClearBallOwner();
    // Switching the collider off and on ends the exemption from the last owner's collider.
    if (Collider* c = BallClass->ballCollider()) {
        c->enabled = false;
        c->enabled = true;
    }
    BallClass->Dettach();
}

void GameControl::ClearBallOwner() {
    BallClass->Owner = nullptr;
    BallClass->OwnerPlayer = nullptr;
}

// Ends the kicker's ownership but leaves OwnerTeam and both Attack flags alone, so the kicking
// side still counts as attacking while a pass or shot is on its way.
void GameControl::BallKickedBy(Player& kicker) {
    kicker.OwnBall = false;
    if (!BallClass) return;
    if (Replay) Replay->Kicked(BallClass->transform->position());
    ClearBallOwner();
    BallClass->LastPlayer = kicker.gameObject;
}

void GameControl::GiveBallToPlayer(Player* player) {
    if (!player || !BallClass) return;
    BallClass->Owner = player->gameObject;
    BallClass->OwnerPlayer = player;
    BallClass->LastPlayer = player->gameObject;
    player->OwnBall = true;
    Stats.PickUp(TeamSlot(player->PlayerTeam), player->PlayerRole == PlayerRoles::GoalKeeper);
    OwnerTeam = player->PlayerTeam;
    if (OwnerTeam) {
        OwnerTeam->Attack = true;
        if (OwnerTeam->OtherTeam) OwnerTeam->OtherTeam->Attack = false;
    }
    if (Collider* c = BallClass->ballCollider()) {
        // The toggle drops the exemption held for the previous owner and must come before
        // IgnoreCollision; the other way round it would drop the new owner's as well.
        c->enabled = false;
        c->enabled = true;
        // The ball passes through its owner.
        if (Collider* pc = player->GetComponent<Collider>()) Physics::IgnoreCollision(c, pc);
    }
    // Takes the pace off a received ball: 10 m/s becomes 3. A kinematic body is not moved by its
    // velocity, so it is left alone.
    if (Rigidbody* rb = BallClass->body(); rb && !rb->isKinematic)
        rb->velocity = rb->velocity * 0.3f;
}

void GameControl::SetupMatchStart() {
    ResetBall(Vector3(0, 0.2f, 0));
    if (MainCamera) MainCamera->transform->SetPosition(0.8f * BallPosition() + Vector3(0, 10, -11));
    if (OwnerTeam && OwnerTeam->OtherTeam) {
        OwnerTeam->SetupForMatchStart(true);
        OwnerTeam->OtherTeam->SetupForMatchStart(false);
    }
    // A goal flag raised before the ball was moved back to the centre must not count against the
    // new kick-off.
    if (Goal1) Goal1->BallInGoal = false;
    if (Goal2) Goal2->BallInGoal = false;
}

bool GameControl::IsBallInsideTheField() {
    if (!Field) return true;
    const Rect& r = Field->FieldBorder;
    Vector3 b = BallPosition();
    // FieldBorder is a rectangle on the ground, so its y and height stand for world z. The lower
    // edges count as inside and the upper ones as outside. With no field the ball is always inside
    // and no goal kick is given.
    return r.x <= b.x && b.x < r.x + r.width && r.y <= b.z && b.z < r.y + r.height;
}

Vector3 GameControl::BallBorderPosition() {
    Vector3 b = BallPosition();
    Vector3 s = Field ? Field->transform->localScale() : Vector3(0);
    // Uses the field's scale as half its size. With a scale of 20 by 10, a ball at (25, 1, 3)
    // gives (20, 0, 3).
    return {Mathf::Clamp(b.x, -s.x, s.x), 0.0f, Mathf::Clamp(b.z, -s.z, s.z)};
}

// ---- Pause -------------------------------------------------------------------------------

void GameControl::PauseGame() {
    Pause = true;
    TimeControl::Delta = 0.01f;  // the menu buttons keep animating at a fixed step
    // With time stopped, deltaTime is zero and the goal and out pauses, which compare against
    // Time::time, stand still until ResumeGame.
    Time::timeScale = 0.0f;
}

void GameControl::ResumeGame() {
    Pause = false;
    Time::timeScale = 1.0f;
}

// ---- Crowd -------------------------------------------------------------------------------

void GameControl::CrowdReaction(const char* firstGroup, int firstCount, const char* secondGroup,
                                int secondCount) {
    int n = int(WinAnimators.size());
    // Each figure plays a state named after its group plus a random number, so a count of 3 uses
    // the variants 1 to 3. The second loop starts at 11, which leaves figure 10 as it is.
    for (int i = 0; i < kCrowdGroupSize && i < n; ++i)
        if (WinAnimators[i])
            WinAnimators[i]->Play(std::string(firstGroup) +
                                  std::to_string(Random::Range(1, firstCount + 1)));
    for (int i = kCrowdGroupSize + 1; i < n; ++i)
        if (WinAnimators[i])
            WinAnimators[i]->Play(std::string(secondGroup) +
                                  std::to_string(Random::Range(1, secondCount + 1)));
    Invoke("SetDefAnim", kCrowdRestDelay);
}

void GameControl::SelectWin() {
    // The text is the start of an animator state name (沮丧 is dejection, 胜利 is victory) and must
    // match the states exactly. Here figures 0-9 are dejected and those from 11 up cheer;
    // SelectLose swaps the two.
    CrowdReaction("沮丧", 3, "胜利", 2);
}

void GameControl::SelectLose() {
    CrowdReaction("胜利", 3, "沮丧", 2);
}

void GameControl::PlayWinFx() {
    for (ParticleSystem* ps : ParticleSystems)
        if (ps) ps->Play();
}

void GameControl::SetDefAnim() {
    // Resets every figure, number 10 included, to its animator's starting state.
    for (Animator* a : WinAnimators)
        if (a) a->Rebind();
}

void GameControl::AwardCoins(int coins) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world || TwoPlayers) return;  // a two-player match pays nothing
    world->CreateScorePoint(BallPosition(), coins);
    world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, coins);
    // The save here is what EndMatch relies on to flush a cup win's result keys, so it must stay
    // part of paying an award.
    world->SaveStoreData();
}
