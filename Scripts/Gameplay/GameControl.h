#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Gameplay/AIParams.h"
#include "Gameplay/MatchEnums.h"
#include "Gameplay/MatchStats.h"
#include "core/Component.h"
#include "core/Math.h"

class Animator;
class Ball;
class GameCamera;
class GameObject;
class Goal;
class GoalReplay;
class ParticleSystem;
class PlayField;
class Player;
class Prefab;
class TeamControl;

/// The match controller: starts the match from the saved settings, runs the match states and the
/// clock, detects goals and balls leaving the field after every frame, starts the restarts, frames
/// the ball-following camera, ends the match with its result and coin awards, and owns the crowd
/// reactions and pause.
class GameControl : public Component {
public:
    GameControl();
    ~GameControl() override;

    static inline GameControl* Instace = nullptr;  ///< set on creation; the goal triggers use it
    GameStates GameState = GameStates::Play;
    GameStates NextState = GameStates::Play;  ///< entered when the Out pause ends
    const Prefab* TeamPrefab1 = nullptr;      ///< team template; carries a TeamControl
    GameObject* MainCamera = nullptr;
    GameCamera* MainCameraClass = nullptr;
    GameObject* CelebrateParticle = nullptr;  ///< shown by the match-end menu after a won cup final
    std::vector<const Prefab*> Balls;         ///< ball templates by "BallNum"
    GameObject* GameBall = nullptr;
    Ball* BallClass = nullptr;
    PlayField* Field = nullptr;
    Goal* Goal1 = nullptr;  ///< goal team 1 defends: a ball in it counts for team 2
    Goal* Goal2 = nullptr;  ///< goal team 2 defends: a ball in it counts for team 1
    const Prefab* LandPointPrefab = nullptr;
    Transform* LandPoint = nullptr;  ///< the landing marker; the ball moves it every frame
    float MatchTime = 0.0f;          ///< s left on the clock
    float MatchLimitTime = 5.0f;     ///< s, full length of the match
    static inline GameControl* GeneralGameControl =
        nullptr;                              ///< set when the controller first runs
    TeamControl* Team1 = nullptr;             ///< the human team, defends +x
    TeamControl* Team2 = nullptr;             ///< the computer team, defends -x
    TeamControl* OwnerTeam = nullptr;         ///< has the ball or takes the next restart
    std::array<GameObject*, 6> AllPlayers{};  ///< team 1's players 0-2, then team 2's
    float StateDelay = 0.0f;                  ///< s, length of the current timed state
    float StateStartTime = 0.0f;              ///< s, engine time the timed state began
    Vector3 LastBallPosition{0, 0, 0};        ///< where the ball last left the field
    Vector3 CameraTarget{0, 0, 0};            ///< look point; trails the ball
    Vector3 CameraOffset{0, 0.5f, -1.0f};     ///< direction from target to camera before scaling
    float CameraDistance = 15.0f;             ///< m
    float CameraDistanceFactor = 1.0f;        ///< zoom wanted by the match state
    float FinalCameraDistanceFactor = 1.0f;   ///< zoom in use; eases toward CameraDistanceFactor
    Vector3 CameraFinalPosition{0, 0, 0};
    std::vector<ParticleSystem*> ParticleSystems;  ///< celebration effects
    bool Pause = false;
    bool IsCupGame = false;
    Difficulty MatchDifficulty = Difficulty::Normal;  ///< the computer team's level, from the store
    MatchStats Stats;                                 ///< the numbers of the result screen
    bool TwoPlayers = false;  ///< "MatchPlayers" 2: a second human plays team 2; no coins, no cup
    std::unique_ptr<GoalReplay> Replay;   ///< the goal replay; created at the start
    std::vector<Animator*> WinAnimators;  ///< crowd figures; [10] never reacts

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void ResetBall(const Vector3& pos);
    void ReleaseBall();
    void GiveBallToPlayer(Player* player);
    /// A kick: `kicker` lets the ball go and is remembered as the last player on it.
    void BallKickedBy(Player& kicker);
    void SetupMatchStart();
    bool IsBallInsideTheField();
    Vector3 BallBorderPosition();
    void PauseGame();
    void ResumeGame();
    void SelectWin();
    void SelectLose();
    void PlayWinFx();
    void SetDefAnim();
    /// Switches the post-processing effects (bloom, lift-gamma-gain); no sound is touched.
    void SetSFXVolume(bool request);
    void TimerCloseNumber();
    /// 0 for team 1, 1 for team 2, -1 for anything else: the index of Stats.teams.
    int TeamSlot(const TeamControl* team) const;

private:
    void CreateTeams();
    void EnterFieldStep();
    void PlayStep();
    void EndMatch();
    void RecordResult();
    void GoalScored(TeamControl* scorer, int cameraPoint);
    void BallOut();
    void UpdateCameraFraming();
    void UpdateJoystick();
    void AwardCoins(int coins);
    void ForEachPlayer(void (*fn)(Player&));
    void ClearBallOwner();
    void CrowdReaction(const char* firstGroup, int firstCount, const char* secondGroup,
                       int secondCount);
    Vector3 BallPosition() const;
    GameObject* goalNotice = nullptr;  ///< "Canvas/Text", shown after a human goal
};
