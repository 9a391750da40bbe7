// Player: one footballer. Its behaviour is split by responsibility over three files:
//   Player.cpp             lifecycle, the state machine and its animation, the character model
//   PlayerBall.cpp         possession, movement toward targets, pass targets and aim, kicks
//   PlayerHumanControl.cpp the human's commands from the input devices, the charge/stamina bars
// PlayerRules.h holds the rule numbers they share.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/InputControl.h"
#include "Gameplay/MatchEnums.h"
#include "core/Component.h"
#include "core/Math.h"

class Animation;
class Animator;
class Ball;
class GameControl;
class GameObject;
class Renderer;
class Rigidbody;
class TeamControl;
class Texture2D;

/// One footballer. Each frame it picks its pass target, lets its controller (the job system or the
/// human's input) raise one-frame commands, turns them into state changes, handles possession and
/// then runs its current state, which pushes the body, plays both animation channels and releases
/// kicks at the right moment of the timing clips.
class Player : public Component {
public:
    Player();
    ~Player() override;

    bool ShowName = false;              ///< front-end line-up figures only; the match ignores it
    bool OwnBall = false;               ///< this player owns the ball
    std::array<bool, 16> Commandes{};   ///< one-frame command flags, indexed by PlayerCommandes
    Vector3 MoveDirection{0, 0, 0};     ///< wanted direction of travel: horizontal, unit or zero
    Vector3 MoveTarget{0, 0, 0};        ///< point MoveTowardTarget steers to
    Vector3 AltMoveDirection{0, 0, 0};  ///< dive direction of a keeper's tackle
    Vector3 LookTarget{0, 0, 0};        ///< facing after a kick; look point of one job
    Vector3 ShotDirection{0, 0, 0};     ///< direction of the next kick
    Vector3 ShotTarget{0, 0, 0};        ///< the human's aim point
    float ShotPower = 0.0f;  ///< kick strength: 0-1 while prepared, rescaled by KickBall, 0 after
    int shotPowerValue = 0;  ///< m/s, launch speed drawn for an untargeted cross
    float ShotChargePower = 0.0f;  ///< human shot charge, 0-1
    float PassChargePower = 0.0f;  ///< human pass charge, 0-1
    float PowerBarUseTime = 0.0f;  ///< s, game time of the last charged release
    float Speed = 4.0f;            ///< m/s of push per frame while running
    float SprintPower = 1.0f;      ///< sprint stamina, 0-1
    /// Stamina a sprint needs and keeps; below it a sprint ends and the stamina bar is empty.
    static constexpr float kSprintThreshold = 0.5f;
    Transform* BallBone = nullptr;     ///< carry point of the ball on the skeleton
    GameObject* PlayerMark = nullptr;  ///< ground marker, shown while the player is controlled
    Renderer* PlayerMarkRenderer = nullptr;
    GameObject* PlayerShadow = nullptr;
    PlayerRoles PlayerRole = PlayerRoles::GoalKeeper;
    TeamControl* PlayerTeam = nullptr;
    ControlTypes ControlType = ControlTypes::AI;
    float LoseBallTime = 0.0f;    ///< s, last game time this player held the ball
    float CatchBallDelay = 2.0f;  ///< s after losing the ball without pick-ups or tackles
    PlayerStates PlayerState = PlayerStates::Idle;
    PlayerStates PlayerNextState = PlayerStates::Idle;  ///< entered when PreKick has turned
    std::unique_ptr<AIPlayerControl> AIControl;         ///< job controller, created at start
    std::unique_ptr<InputControl> inputControl;         ///< input sampler, created at start
    Animation* Anim = nullptr;                          ///< timing clip set
    Animator* playerAnimator = nullptr;                 ///< state player of the character model
    float AnimStartTime = 0.0f;                         ///< s, game time the timed state began
    float BlendLenght = 0.0f;                           ///< s, crossfade of the Idle clip
    Texture2D* PowerBar = nullptr;                      ///< image of the charge and stamina bars
    bool ShowJobDebug = false;                          ///< draw the job and state labels
    Player* TargetPlayer = nullptr;                     ///< pass target chosen this frame, or none
    Vector3 AttackPosition{0, 0, 0};                    ///< formation point in attack
    Vector3 DefendPosition{0, 0, 0};                    ///< formation point in defence
    float TackleEnergy = 0.0f;                ///< s of tackle cool-down; tackles start at 0
    GameObject* BodyMeshObject = nullptr;     ///< holder of the body mesh (4 slots)
    Transform* HeadBone = nullptr;            ///< head bone of the skeleton
    GameObject* Head = nullptr;               ///< head instance on HeadBone
    Quaternion HeadInitRotation{1, 0, 0, 0};  ///< HeadBone's world rotation at creation
    std::string PlayerName;
    int PlayerNumber = 0;  ///< index within the team, 0-2
    Rigidbody* myrigidbody = nullptr;
    bool isJusang = false;  ///< a dejected state has been picked for this Sad
    bool isKaixin = false;  ///< a victory state has been picked for this Celebrate

    // ---- Lifecycle and states (Player.cpp) ----------------------------------------------------

    void Awake() override;
    void Start() override;
    void Update() override;
    /// The head look: turns HeadBone toward the ball after the animation has posed the figure.
    void LateUpdate() override;
    /// Runs the current state once (a no-op while there is no state player).
    void UpdateStates();
    /// Enters `state` and stamps AnimStartTime with the current game time.
    void StartState(PlayerStates state);
    void StartState(PlayerStates state, PlayerStates next);
    /// Tells the state player to show the visual state `name`.
    void PlayAnimationRnado(std::string_view name);
    /// A random integer from 1 to `number`, both included.
    int GetRandomAnimationIndex(int number);

    /// The visual state shown now ("" without a state player).
    const std::string& VisualState() const;

    /// Raises a one-frame command.
    void Raise(PlayerCommandes c) { Commandes[size_t(ToInt(c))] = true; }
    bool Raised(PlayerCommandes c) const { return Commandes[size_t(ToInt(c))]; }

    // ---- Possession, movement and kicks (PlayerBall.cpp) ----------------------------------------

    /// Steers toward MoveTarget, around an opponent in the way; raises Move when there is a
    /// direction.
    void MoveTowardTarget();
    /// Turns toward `pos` by one frame's step; true when the player counts as facing it (the
    /// unnormalised horizontal offset dotted with the facing is at least 0.97, or the point is
    /// nearer than 0.97 m).
    bool RotateTowardPosition(const Vector3& pos);
    /// Faces `pos` at once, horizontally.
    void LookAtTarget(const Vector3& pos);
    /// Arrival distance: horizontal offset plus the player's own height.
    float HDistanceToPosition(const Vector3& pos) const;
    /// Where the ball is for this player: 0 out of reach, 1 at the feet, 2 at head height.
    int BallToPlayerPosition() const;
    /// Chooses TargetPlayer: the team-mate closest to the facing, within 80 (computer: 120)
    /// degrees.
    void FindTargetPlayer();
    /// The human's aim point and shot direction from the facing.
    void UpdateShotAim();
    /// Releases and launches the ball: 0 pass, 1 cross, 2 shot or header. Only for the owner.
    void KickBall(int KickType);
    /// All six players wait 0.2 s facing the ball, then choose afresh.
    void ResetPlayersJob();

    // ---- Human control (PlayerHumanControl.cpp) -------------------------------------------------

    /// The human's commands for this frame, from the sampled keyboard or touch input.
    void HumanControl();
    /// The human's restart: a plain pass with the pass button.
    void HumanFreeKickControl();
    /// Charge and stamina bars over the human-controlled player, and the optional debug labels.
    void OnGUI() override;

    // ---- Character model (Player.cpp) ---------------------------------------------------------

    /// Attaches the character model "Prefabs/Players/<charType>/<playerNum>" and takes its state
    /// player.
    void CreateMyPlayerModel(int playerNum, const std::string& charType);

    /// Body material slot a figure part wears by its object name: "Kit" 0, "Hands" 1, "Skin" 2,
    /// "Shoes" 3; -1 for any other part (hair, eyes).
    static int BodySlotOf(const std::string& partName);
    /// Makes every named part under `root` share the body renderer's own material of its slot,
    /// so dressing the body dresses the whole figure.
    static void WearBodyMaterials(Transform* root, Renderer* body);

private:
    // Player.cpp
    void RunStateRow();
    void TurnTowardVelocity();
    void Push(const Vector3& v, bool sink);
    void ClipAt(const char* clip, float speed, float fade);
    bool ClipPlayedThrough(const char* clip) const;
    bool After(float seconds) const;
    Vector3 Facing() const;
    void SetFacing(const Vector3& f);
    // PlayerBall.cpp
    void UpdatePossession();
    void KeepBall();
    void ChallengeForBall();
    void PickUp(int zone);
    void KickCommands();
    void AwardCoins(int coins);
    bool IsGoalkeeper() const { return PlayerRole == PlayerRoles::GoalKeeper; }
    float DistanceToOwnGoal() const;
};
